// Expressions from standard input, one a line. On a terminal the user gets a prompt where Ctrl-C drops the line
// being typed, and with libedit a line history that lasts from one session to the next.
#ifndef EXPRCALC_TOOLS_ULINEREADER_H
#define EXPRCALC_TOOLS_ULINEREADER_H

#include <cstddef>
#include <iosfwd>
#include <string>

// A line longer than this is not kept: it fails, and the tool goes on with the next one.
inline constexpr std::size_t kMaxLineBytes = std::size_t{16} << 20;

enum class TReadResult { Line, TooLong, End };

class TLineReader {
public:
    // historyPath: the file the prompt's history is read from and written to; empty for none.
    TLineReader(bool interactive, std::string historyPath);
    TLineReader(const TLineReader&) = delete;
    TLineReader& operator=(const TLineReader&) = delete;
    ~TLineReader();  // writes the history

    // The next line without its line break.
    TReadResult ReadLine(std::string& line);
    bool Interactive() const { return FInteractive; }

private:
    bool FInteractive;
    std::string FHistoryPath;
};

// A line of the stream, up to kMaxLineBytes; a carriage return before the line break goes too, so that files
// written on Windows read the same. The rest of a longer line is skipped.
TReadResult ReadPlainLine(std::istream& in, std::string& line);

// The history file: $XDG_STATE_HOME/exprcalc/history, else ~/.local/state/exprcalc/history, its folder made
// (private to the user) where it is missing; empty when neither variable gives an absolute folder.
std::string HistoryFilePath();

// The prompt's Ctrl-C: caught while a line is read, so that it drops that line instead of ending the tool.
void CatchInterrupts();
// Whether a Ctrl-C came since the last call.
bool TakeInterrupt();

#endif
