// Where the library ignores letter case (operator names, parameter names, the registry's class names), only the
// ASCII letters fold; every other byte compares exactly, whatever the code page of the text.
#ifndef EXPRCALC_UASCIICASE_H
#define EXPRCALC_UASCIICASE_H

#include <cstddef>
#include <string_view>

constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Bytes that are equal need no folding: a name is nearly always written as it was given.
constexpr bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

#endif
