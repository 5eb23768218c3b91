// Line input through libedit: a prompt, a history kept in a file from one session to the next, and Tab
// completion of the words the session knows.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include <editline/readline.h>

#include "uAsciiCase.h"
#include "uLineHistory.h"
#include "uLineReader.h"

namespace {

// libedit calls its completion function with no context, so the words live here, set by the one reader.
std::vector<std::string> gWords;

bool StartsWithIgnoringCase(const std::string& word, const char* start, std::size_t length) {
    return word.size() >= length && SameTextIgnoringCase(std::string_view(word).substr(0, length), {start, length});
}

// libedit's generator: the state is 0 for the first match of a word, and the matches are malloc'd.
char* NextMatch(const char* text, int state) {
    static std::size_t next = 0;
    if (state == 0) next = 0;
    const std::size_t length = std::strlen(text);
    while (next < gWords.size()) {
        const std::string& word = gWords[next++];
        if (StartsWithIgnoringCase(word, text, length)) return strdup(word.c_str());
    }
    return nullptr;
}

char** CompleteWord(const char* text, int /*start*/, int /*end*/) {
    rl_attempted_completion_over = 1;  // never the file names that libedit would offer next
    return rl_completion_matches(text, NextMatch);
}

// The operators and punctuation end a word, so that "2*Hyp" completes "Hyp".
char kWordBreaks[] = " \t\n()+-*/^%,<>=&|!";

}  // namespace

TLineReader::TLineReader(bool interactive, std::string historyPath)
    : FInteractive(interactive), FHistoryPath(interactive ? std::move(historyPath) : std::string()) {
    if (!FInteractive) return;
    CatchInterrupts();
    using_history();
    stifle_history(static_cast<int>(kHistoryLines));
    rl_attempted_completion_function = CompleteWord;
    rl_completer_word_break_characters = kWordBreaks;
    rl_basic_word_break_characters = kWordBreaks;  // the one libedit reads
    if (FHistoryPath.empty()) return;
    bool usable = true;
    FHistory = ReadHistory(FHistoryPath, usable);
    if (!usable) FHistoryPath.clear();
    for (const std::string& line : FHistory) add_history(line.c_str());
}

TLineReader::~TLineReader() {
    if (!FHistoryPath.empty()) WriteHistory(FHistoryPath, FHistory);
}

void TLineReader::SetWords(std::vector<std::string> words) { gWords = std::move(words); }

TReadResult TLineReader::ReadLine(std::string& line) {
    if (!FInteractive) return ReadStandardInput(line, FReadError);
    for (;;) {
        std::cout.flush();  // results printed so far come before the prompt
        const std::unique_ptr<char, decltype(&std::free)> read(readline("> "), &std::free);
        if (read) {
            line = read.get();
            AddToHistory(line);
            return TReadResult::Line;
        }
        std::cout << '\n';  // after Ctrl-C the next prompt, after Ctrl-D the shell's, starts on a line of its own
        if (!TakeInterrupt()) return TReadResult::End;
    }
}

// A line is kept once however often it is repeated in a row, and a blank or overlong one not at all.
void TLineReader::AddToHistory(const std::string& line) {
    if (line.find_first_not_of(" \t") == std::string::npos || line.size() > kHistoryLineBytes) return;
    if (!FHistory.empty() && FHistory.back() == line) return;
    add_history(line.c_str());
    FHistory.push_back(line);
    if (FHistory.size() > kHistoryLines) FHistory.erase(FHistory.begin());
}
