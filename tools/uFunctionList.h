// exprcalc --functions: every operator and function of the language with its rank, arity and meaning.
#ifndef EXPRCALC_TOOLS_UFUNCTIONLIST_H
#define EXPRCALC_TOOLS_UFUNCTIONLIST_H

#include <string>

// One line per row of the operator table, in its order, under a header line.
std::string FunctionList();

#endif
