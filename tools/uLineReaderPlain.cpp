// Line input without libedit: a prompt on a terminal, no history.
#include <cstdio>
#include <iostream>

#include "uLineReader.h"

TLineReader::TLineReader(bool interactive, std::string /*historyPath*/) : FInteractive(interactive) {
    if (FInteractive) CatchInterrupts();
}

TLineReader::~TLineReader() = default;

TReadResult TLineReader::ReadLine(std::string& line) {
    for (;;) {
        if (FInteractive) std::cout << "> " << std::flush;
        const TReadResult result = ReadPlainLine(std::cin, line);
        if (result != TReadResult::End || !FInteractive) return result;
        std::cout << '\n';  // after Ctrl-C the next prompt, after Ctrl-D the shell's, starts on a line of its own
        if (!TakeInterrupt()) return result;
        std::cin.clear();  // the interrupted read left the stream at its end; the terminal has more to give
        std::clearerr(stdin);
    }
}
