// Line input through libedit: a prompt and a history that lasts as long as the session.
#include <cstdlib>
#include <memory>

#include <editline/readline.h>

#include "uLineReader.h"

bool TLineReader::ReadLine(std::string& line) {
    if (!FInteractive) return ReadStandardInputLine(line);
    std::cout.flush();  // results printed so far come before the prompt
    const std::unique_ptr<char, decltype(&std::free)> read(readline("> "), &std::free);
    if (!read) {
        std::cout << '\n';  // the shell's prompt starts on a line of its own after Ctrl-D
        return false;
    }
    line = read.get();
    if (!line.empty()) add_history(read.get());
    return true;
}
