// Line input without libedit: a prompt on a terminal, no history.
#include "uLineReader.h"

bool TLineReader::ReadLine(std::string& line) {
    if (FInteractive) std::cout << "> " << std::flush;
    if (ReadStandardInputLine(line)) return true;
    if (FInteractive) std::cout << '\n';  // the shell's prompt starts on a line of its own after Ctrl-D
    return false;
}
