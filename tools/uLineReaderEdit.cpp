// Line input through libedit: a prompt, and a history kept in a file from one session to the next.
#include <cstdlib>
#include <iostream>
#include <memory>

#include <editline/readline.h>

#include "uLineReader.h"

namespace {

// Enough to find the expressions of the last sessions, small enough to read at every start.
constexpr int kHistoryLines = 1000;

}  // namespace

TLineReader::TLineReader(bool interactive, std::string historyPath)
    : FInteractive(interactive), FHistoryPath(interactive ? std::move(historyPath) : std::string()) {
    if (!FInteractive) return;
    CatchInterrupts();
    using_history();
    stifle_history(kHistoryLines);
    if (!FHistoryPath.empty()) read_history(FHistoryPath.c_str());
}

TLineReader::~TLineReader() {
    if (!FHistoryPath.empty()) write_history(FHistoryPath.c_str());
}

TReadResult TLineReader::ReadLine(std::string& line) {
    if (!FInteractive) return ReadPlainLine(std::cin, line);
    for (;;) {
        std::cout.flush();  // results printed so far come before the prompt
        const std::unique_ptr<char, decltype(&std::free)> read(readline("> "), &std::free);
        if (read) {
            line = read.get();
            if (!line.empty()) add_history(read.get());
            return TReadResult::Line;
        }
        std::cout << '\n';  // after Ctrl-C the next prompt, after Ctrl-D the shell's, starts on a line of its own
        if (!TakeInterrupt()) return TReadResult::End;
    }
}
