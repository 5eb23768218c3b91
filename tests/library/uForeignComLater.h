// The other order, in uForeignComLater.cpp: a host that includes the header first, with
// EXPRCALC_NO_GLOBAL_COM_NAMES, and declares its own global GUID and IUnknown afterwards.
#ifndef EXPRCALC_TESTS_LIBRARY_UFOREIGNCOMLATER_H
#define EXPRCALC_TESTS_LIBRARY_UFOREIGNCOMLATER_H

struct ICalculator;

double EvaluateWithForeignComNamesDeclaredLater(ICalculator& calc, const char* text);

#endif
