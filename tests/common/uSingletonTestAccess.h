// Get and release of a singleton class through the registry's one entry, for the tests.
#ifndef EXPRCALC_TESTS_USINGLETONTESTACCESS_H
#define EXPRCALC_TESTS_USINGLETONTESTACCESS_H

#include "uSingleton.h"

template <class T>
TSingleton* GetSingleton() {
    return SingletonAccess(SingletonClassOf<T>(), TSingletonMode::smGetInstance);
}

template <class T>
void ReleaseSingleton() {
    SingletonAccess(SingletonClassOf<T>(), TSingletonMode::smReleaseInstance);
}

#endif
