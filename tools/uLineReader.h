// Expressions from standard input, one a line. On a terminal the user gets a prompt, and with libedit a line
// history as well.
#ifndef EXPRCALC_TOOLS_ULINEREADER_H
#define EXPRCALC_TOOLS_ULINEREADER_H

#include <iostream>
#include <string>

class TLineReader {
public:
    explicit TLineReader(bool interactive) : FInteractive(interactive) {}

    // The next line without its line break; false at the end of input.
    bool ReadLine(std::string& line);

private:
    bool FInteractive;
};

// A line of standard input; a carriage return before the line break goes too, so that files written on Windows
// read the same.
inline bool ReadStandardInputLine(std::string& line) {
    if (!std::getline(std::cin, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

#endif
