// Expressions from standard input, one a line. On a terminal the user gets a prompt where Ctrl-C drops the line
// being typed, and with libedit a line history that lasts from one session to the next.
#ifndef EXPRCALC_TOOLS_ULINEREADER_H
#define EXPRCALC_TOOLS_ULINEREADER_H

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// A line longer than this is not kept: it fails, and the tool goes on with the next one.
inline constexpr std::size_t kMaxLineBytes = std::size_t{16} << 20;

// Failed: standard input ended in a read error (a folder, a closed descriptor), whose errno ReadError gives.
enum class TReadResult { Line, TooLong, End, Failed };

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
    int ReadError() const { return FReadError; }
    // The words that Tab completes at the prompt, where the line editor has completion.
    void SetWords(std::vector<std::string> words);

private:
    void AddToHistory(const std::string& line);

    bool FInteractive;
    std::string FHistoryPath;            // empty: no history is read or written
    std::vector<std::string> FHistory;   // the lines the history file will hold, oldest first
    int FReadError = 0;
};

// A line of the stream, up to kMaxLineBytes; a carriage return before the line break goes too, so that files
// written on Windows read the same. The rest of a longer line is skipped.
TReadResult ReadPlainLine(std::istream& in, std::string& line);

// ReadPlainLine of standard input, telling a read error (Failed, with its errno in error) from the end.
TReadResult ReadStandardInput(std::string& line, int& error);

// The history file: $XDG_STATE_HOME/exprcalc/history, else ~/.local/state/exprcalc/history; empty when neither
// variable gives an absolute folder.
std::string HistoryFilePath();

// The prompt's Ctrl-C: caught while a line is read, so that it drops that line instead of ending the tool.
void CatchInterrupts();
// Whether a Ctrl-C came since the last call.
bool TakeInterrupt();

#endif
