// Line input without libedit: a prompt on a terminal, no history, no completion.
#include <cstdio>
#include <iostream>

#include "uLineReader.h"

TLineReader::TLineReader(bool interactive, std::string /*historyPath*/) : FInteractive(interactive) {
    if (FInteractive) CatchInterrupts();
}

TLineReader::~TLineReader() = default;

void TLineReader::SetWords(std::vector<std::string> /*words*/) {}

TReadResult TLineReader::ReadLine(std::string& line) {
    for (;;) {
        if (FInteractive) std::cout << "> " << std::flush;
        const TReadResult result = ReadStandardInput(line, FReadError);
        const bool ended = result == TReadResult::End || result == TReadResult::Failed;
        if (!ended || !FInteractive) return result;
        std::cout << '\n';  // after Ctrl-C the next prompt, after Ctrl-D the shell's, starts on a line of its own
        if (!TakeInterrupt()) return result;
        // The interrupted read left the stream at its end, or in error; the terminal has more to give.
        std::cin.clear();
        std::clearerr(stdin);
    }
}
