// The prompt's history file, read and written by the tool itself, so that a file that is damaged, huge or not a
// file at all never reaches the line editor: the tool checks every line, and hands the editor only the lines it
// would have written itself.
#ifndef EXPRCALC_TOOLS_ULINEHISTORY_H
#define EXPRCALC_TOOLS_ULINEHISTORY_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines kept: enough to find the expressions of the last sessions, few enough to read at every start.
inline constexpr std::size_t kHistoryLines = 1000;
// A longer line is evaluated but not kept in the history.
inline constexpr std::size_t kHistoryLineBytes = 4096;
// At most this much of a file is read: its lines, each escaped, take no more.
inline constexpr std::size_t kHistoryFileBytes = kHistoryLines * (4 * kHistoryLineBytes + 1) + 16;

// The file's first line, as libedit writes it, so that a file of earlier versions of the tool reads the same.
inline constexpr std::string_view kHistoryHeader = "_HiStOrY_V2_";

// A line as the file holds it: backslashes, blanks and control bytes escaped as \ooo (as libedit does).
std::string EncodeHistoryLine(std::string_view line);
// The line a file's line stands for, or nothing for one the tool would not have written: an unknown escape, a
// NUL byte, a line too long to keep. libedit's \M-c and \^c forms are read too.
std::optional<std::string> DecodeHistoryLine(std::string_view text);

// The history file at path: the last kHistoryLines valid lines, oldest first. A missing file is an empty
// history; one that cannot be used (not a regular file, unreadable) gives a warning and sets usable to false,
// and the tool then leaves it as it is.
std::vector<std::string> ReadHistory(const std::string& path, bool& usable);

// Writes the lines to a temporary file beside path and renames it over path, so that a full disk or a crash
// never leaves a file cut in the middle; warns and leaves the old file when any step fails. Makes the folder
// (private to the user) where it is missing.
void WriteHistory(const std::string& path, const std::vector<std::string>& lines);

#endif
