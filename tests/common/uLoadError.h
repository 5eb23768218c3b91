// What CalcLibrary says when it cannot open a library, for the host-helper tests on both platforms.
#ifndef EXPRCALC_TESTS_ULOADERROR_H
#define EXPRCALC_TESTS_ULOADERROR_H

#include <string>

#include "uCalcHost.h"

// The what() text of the LibraryError that opening path throws, or "no error".
inline std::string LoadError(const std::string& path) {
    try {
        exprcalc::CalcLibrary library(path);
    } catch (const exprcalc::LibraryError& error) {
        return error.what();
    }
    return "no error";
}

#endif
