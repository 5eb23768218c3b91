// The fuzzer's dictionary: the words and bytes of the expression language, taken from the operator table so that
// a new row reaches the fuzzer without a second list, plus the numbers and program bytes that mutations rarely find.
#ifndef EXPRCALC_FUZZ_UFUZZDICTIONARY_H
#define EXPRCALC_FUZZ_UFUZZDICTIONARY_H

#include <string>

// The dictionary in libFuzzer's -dict format, one quoted entry a line.
std::string FuzzDictionary();

#endif
