/*
 * Keeps the throw out of line for Peek and Pop.
 */
#include "uStack.h"

#include "uException.h"

void RaiseEmptyStack() { throw Exception(kEmptyStackMessage); }
