// What both line readers share: plain lines from a stream, the history file's place, and Ctrl-C.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string_view>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "uLineReader.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

// Skips the rest of a line that is too long to keep.
TReadResult SkipRestOfLine(std::streambuf& in) {
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {}
    return TReadResult::TooLong;
}

#if !defined(_WIN32)
// An XDG folder is taken only when absolute; a relative one is to be ignored.
std::string AbsoluteFolder(const char* variable, std::string_view below) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') return "";
    return std::string(value) + std::string(below);
}

void OnInterrupt(int) { gInterrupted = 1; }
#else
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT) return FALSE;
    gInterrupted = 1;
    return TRUE;
}
#endif

}  // namespace

TReadResult ReadPlainLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf& buffer = *in.rdbuf();
    int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) {
        in.setstate(std::ios::eofbit);
        return TReadResult::End;
    }
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = buffer.sbumpc()) {
        if (line.size() >= kMaxLineBytes) return SkipRestOfLine(buffer);
        try {
            line.push_back(static_cast<char>(c));
        } catch (const std::bad_alloc&) {  // a line too long for memory fails like one over the limit
            line = std::string();
            return SkipRestOfLine(buffer);
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return TReadResult::Line;
}

TReadResult ReadStandardInput(std::string& line, int& error) {
    const TReadResult result = ReadPlainLine(std::cin, line);
    if (result != TReadResult::End || std::ferror(stdin) == 0) return result;
    error = errno;  // set by the read that failed, the last call before this one
    return TReadResult::Failed;
}

std::string HistoryFilePath() {
#if defined(_WIN32)
    return "";
#else
    std::string folder = AbsoluteFolder("XDG_STATE_HOME", "/exprcalc");
    if (folder.empty()) folder = AbsoluteFolder("HOME", "/.local/state/exprcalc");
    if (folder.empty()) return "";
    return folder + "/history";
#endif
}

void CatchInterrupts() {
#if defined(_WIN32)
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
#else
    // Without SA_RESTART, so that the read waiting for the line returns.
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
#endif
}

bool TakeInterrupt() {
    const bool interrupted = gInterrupted != 0;
    gInterrupted = 0;
    return interrupted;
}
