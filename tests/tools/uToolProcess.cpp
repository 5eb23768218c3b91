#include "uToolProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

// A file in the test's temporary directory, removed when the run is over.
class TTempFile {
public:
    explicit TTempFile(const std::string& content) {
        std::string pattern = TempDirectory() + "/exprcalc-tool-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("mkstemp failed");
        close(fd);
        FPath = pattern;
        std::ofstream(FPath, std::ios::binary) << content;
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    ~TTempFile() { unlink(FPath.c_str()); }

    const std::string& Path() const { return FPath; }
    std::string Read() const {
        std::ostringstream text;
        text << std::ifstream(FPath, std::ios::binary).rdbuf();
        return text.str();
    }

private:
    static std::string TempDirectory() {
        const char* dir = std::getenv("TMPDIR");
        return dir != nullptr && *dir != '\0' ? dir : "/tmp";
    }

    std::string FPath;
};

// The runner first where the tool needs one (wine for exprcalc.exe), then the tool.
std::vector<char*> ArgumentVector(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    if (*EXPRCALC_TOOL_RUNNER != '\0') argv.push_back(const_cast<char*>(EXPRCALC_TOOL_RUNNER));
    argv.push_back(const_cast<char*>(EXPRCALC_TOOL_PATH));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The exit status of a tool that should be ending; one still running after a minute is killed (status -1). The
// time is generous: under Wine on a loaded two-core machine a start alone can take several seconds.
int ExitStatusSoon(pid_t pid) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(10000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A line editor reads keys in non-canonical mode; a key typed before it switched would be echoed and read by the
// terminal's own line discipline instead.
bool ReadyForKeys(int fd, bool lineEditor) {
    termios mode{};
    return !lineEditor || (tcgetattr(fd, &mode) == 0 && (mode.c_lflag & ICANON) == 0);
}

bool EndsWith(const std::string& shown, const std::string& end) {
    return shown.size() >= end.size() && shown.compare(shown.size() - end.size(), end.size(), end) == 0;
}

// Reads what the terminal shows until it ends with `until` and the tool waits for keys, or, with nothing to wait
// for (empty), until the tool closes the terminal; at most a few seconds, so that a tool that hangs fails the test
// instead of blocking it.
std::string ReadTerminal(int fd, const std::string& until, bool lineEditor) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(10);
    std::string shown;
    pollfd poller{fd, POLLIN, 0};
    while (steady_clock::now() < deadline) {
        if (!until.empty() && EndsWith(shown, until) && ReadyForKeys(fd, lineEditor)) break;
        if (poll(&poller, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;  // the tool has exited and closed its side
        shown.append(buffer, static_cast<std::size_t>(n));
    }
    return shown;
}

void Type(int fd, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n <= 0) throw std::runtime_error("cannot type on the terminal");
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

bool ToolGetsTheseArguments(const std::vector<std::string>& args) {
    if (*EXPRCALC_TOOL_RUNNER == '\0') return true;
    for (const std::string& arg : args)
        for (char c : arg)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

namespace {

// The tool run with standard input from inputPath, or closed where it is null.
TToolRun RunToolFrom(const std::vector<std::string>& args, const char* inputPath, const char* outputPath) {
    const TTempFile out(""), err("");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (inputPath != nullptr) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath, O_RDONLY, 0);
    else posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath != nullptr ? outputPath : out.Path().c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.Path().c_str(), O_WRONLY | O_TRUNC, 0);
    std::vector<char*> argv = ArgumentVector(args);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " EXPRCALC_TOOL_PATH);

    TToolRun run;
    run.Status = ExitStatus(pid);
    run.Out = out.Read();
    run.Err = err.Read();
    return run;
}

}  // namespace

TToolRun RunTool(const std::vector<std::string>& args, const std::string& input, const char* outputPath) {
    const TTempFile in(input);
    return RunToolFrom(args, in.Path().c_str(), outputPath);
}

TToolRun RunToolWithInput(const std::vector<std::string>& args, const char* inputPath) {
    return RunToolFrom(args, inputPath, nullptr);
}

TToolRun RunToolOnTerminal(const TTerminalSession& session, bool lineEditor) {
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) throw std::runtime_error("forkpty failed");
    if (pid == 0) {
        setenv("TERM", "dumb", 1);
        for (const auto& [name, value] : session.Environment) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv = ArgumentVector(session.Args);
        execv(argv[0], argv.data());
        _exit(127);
    }
    TToolRun run;
    run.Out = ReadTerminal(terminal, "> ", lineEditor);
    for (const TTerminalSession::TStep& step : session.Steps) {
        Type(terminal, step.Keys);
        run.Out += ReadTerminal(terminal, step.Until, lineEditor);
    }
    if (session.EndWithCtrlD) Type(terminal, "\x04");
    run.Out += ReadTerminal(terminal, "", lineEditor);
    run.Status = ExitStatusSoon(pid);
    close(terminal);
    return run;
}

TToolRun RunToolOnTerminal(const std::vector<std::string>& lines, bool lineEditor) {
    TTerminalSession session;
    session.Args = {"--no-history"};  // the user's own history file is not the test's
    for (const std::string& line : lines) session.Steps.push_back({line + "\n"});
    return RunToolOnTerminal(session, lineEditor);
}
