/*
 * Turns the prompt's history into the text of its file and back. Reading goes from ReadHistory,
 * which takes a bounded part of the file and splits it at line breaks, through DecodeHistoryLine
 * to Escape; writing goes from WriteHistory through FileText to EncodeHistoryLine, and ends with a
 * rename over the old file. The decoder accepts more escape forms than the encoder writes.
 * Failures are reported as warnings and never stop the caller.
 */
#include "uLineHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "uMessages.h"

namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The byte of a control escape's character: \^? is DEL, \^A to \^_ the control bytes.
std::optional<unsigned char> ControlByte(char c) {
    if (c == '?') return 0x7F;
    // The low five bits give the control byte: 'A' is 0x41 and gives 1, and 'a' (0x61) gives the
    // same. '@' gives 0, which DecodeHistoryLine refuses later.
    if (c >= '@' && c <= '_') return static_cast<unsigned char>(c & 0x1F);
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c & 0x1F);
    return std::nullopt;
}

// The escape at text[at] (just after its backslash): the byte it stands for and its length, or nothing.
std::optional<std::pair<unsigned char, std::size_t>> Escape(std::string_view text, std::size_t at) {
    // A backslash that ends the text leaves at equal to its size; substr then gives an empty view,
    // which is refused below.
    const std::string_view rest = text.substr(at);
    if (rest.empty()) return std::nullopt;
    if (rest[0] == '\\') return std::pair<unsigned char, std::size_t>{'\\', 1};
    // The first digit stops at 3 so that the value fits a byte: \377 is 3*64 + 7*8 + 7 = 255,
    // while \400 would be 256 and is refused.
    if (rest.size() >= 3 && rest[0] <= '3' && IsOctal(rest[0]) && IsOctal(rest[1]) && IsOctal(rest[2]))
        return std::pair<unsigned char, std::size_t>{
            static_cast<unsigned char>((rest[0] - '0') * 64 + (rest[1] - '0') * 8 + (rest[2] - '0')), 3};
    if (rest.size() >= 2 && rest[0] == '^') {
        const auto byte = ControlByte(rest[1]);
        if (byte) return std::pair<unsigned char, std::size_t>{*byte, 2};
    }
    if (rest.size() >= 3 && rest[0] == 'M' && rest[1] == '-')
        return std::pair<unsigned char, std::size_t>{static_cast<unsigned char>(rest[2] | 0x80), 3};
    // Both forms in one: \M^A is control byte 1 with the high bit set, 0x81.
    if (rest.size() >= 3 && rest[0] == 'M' && rest[1] == '^') {
        const auto byte = ControlByte(rest[2]);
        if (byte) return std::pair<unsigned char, std::size_t>{static_cast<unsigned char>(*byte | 0x80), 3};
    }
    return std::nullopt;
}

void WarnHistory(const std::string& what, const std::string& path, int error) {
    ReportMessage(what + " " + path + ": " + std::strerror(error), true);
}

// mkdir -p with mode 0700: the history holds what the user typed.
bool MakeFolders(const std::string& folder) {
    // The search starts at 1 to pass over the leading slash. "/a/b" makes "/a", then "/a/b" on the
    // round where no slash is left. A folder that exists already counts as made.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool WriteAll(int fd, const std::string& text) {
    // write may take only part of the text, so the loop goes on from where it stopped. A signal
    // only repeats the call; a result of 0 counts as failure, or the loop might not end.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FileText(const std::vector<std::string>& lines) {
    std::string text = std::string(kHistoryHeader) + '\n';
    for (const std::string& line : lines) text += EncodeHistoryLine(line) + '\n';
    return text;
}

}  // namespace

std::string EncodeHistoryLine(std::string_view line) {
    std::string text;
    for (char c : line) {
        // Compared as unsigned, bytes from 0x80 up pass through unchanged; as a signed char they
        // would be negative and fall under the 0x20 test. "a b" becomes "a\040b", and a line break
        // becomes \012, so an entry takes one line of the file.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            text += "\\\\";
        } else if (byte <= 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<std::string> DecodeHistoryLine(std::string_view text) {
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '\\') {
            line += text[at++];
            continue;
        }
        const auto escape = Escape(text, at + 1);
        if (!escape) return std::nullopt;
        line += static_cast<char>(escape->first);
        at += 1 + escape->second;
    }
    // Checked after decoding, since \000 and \012 bring these bytes in as escapes. The view's
    // length is given because the NUL would otherwise end the literal.
    if (line.find_first_of(std::string_view("\0\n", 2)) != std::string::npos) return std::nullopt;
    if (line.empty() || line.size() > kHistoryLineBytes) return std::nullopt;
    return line;
}

std::vector<std::string> ReadHistory(const std::string& path, bool& usable) {
    usable = true;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        // Only a missing file leaves usable true, so that the first session can create it.
        if (errno == ENOENT) return {};
        usable = false;
        WarnHistory("the history is not kept: cannot read", path, errno);
        return {};
    }
    // Checked before opening, because opening a named pipe could wait for a writer.
    if (!S_ISREG(status.st_mode)) {
        usable = false;
        ReportMessage("the history is not kept: " + path + " is not a regular file", true);
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        usable = false;
        WarnHistory("the history is not kept: cannot read", path, errno);
        return {};
    }
    std::string text(kHistoryFileBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last line break is not taken, so a line cut by the size limit is never kept
    // in half.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view raw = std::string_view(text).substr(start, end - start);
        // Only the first line is skipped as the header; the same text further down is an ordinary
        // entry.
        if (start == 0 && raw == kHistoryHeader) continue;
        if (auto line = DecodeHistoryLine(raw)) lines.push_back(std::move(*line));
    }
    if (lines.size() > kHistoryLines) lines.erase(lines.begin(), lines.end() - kHistoryLines);
    return lines;
}

void WriteHistory(const std::string& path, const std::vector<std::string>& lines) {
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!folder.empty() && !MakeFolders(folder)) return WarnHistory("cannot keep the history: cannot make", folder, errno);
    // The temporary file is in the same folder because rename replaces a file in one step only
    // within one file system. mkstemp puts the real name into this string, which the later calls
    // use.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return WarnHistory("cannot keep the history: cannot write beside", path, errno);
    // fsync comes before the rename, so that the new name never stands for data that has not
    // reached the disk.
    const bool written = WriteAll(fd, FileText(lines)) && fsync(fd) == 0;
    const int writeError = errno;
    if (close(fd) != 0 || !written) {
        // close may change errno, so the error of a failed write was saved before it; errno itself
        // counts only when close was the step that failed.
        const int error = written ? errno : writeError;
        unlink(temporary.c_str());
        return WarnHistory("cannot keep the history: cannot write", temporary, error);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        WarnHistory("cannot keep the history: cannot replace", path, error);
    }
}
