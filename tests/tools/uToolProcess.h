// Runs the built exprcalc as a process, the way a shell or a script does.
#ifndef EXPRCALC_TESTS_TOOLS_UTOOLPROCESS_H
#define EXPRCALC_TESTS_TOOLS_UTOOLPROCESS_H

#include <string>
#include <vector>

struct TToolRun {
    int Status = -1;  // the exit status; -1 if the tool did not exit normally
    std::string Out;
    std::string Err;
};

// Runs the tool with the arguments, standard input read from input (never a terminal). Standard output goes to
// outputPath when one is given (its content is then not read back), else to a file that Out returns.
TToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "", const char* outputPath = nullptr);

// Runs the tool with standard input opened from inputPath (a folder, say), or closed for a null one.
TToolRun RunToolWithInput(const std::vector<std::string>& args, const char* inputPath);

// Whether the tool receives these arguments byte for byte: always when it runs by itself; through Wine, only
// when they hold no control byte and no byte from 0x80 up, which Wine converts through the ANSI code page.
bool ToolGetsTheseArguments(const std::vector<std::string>& args);

// A session at the prompt: what is typed, step by step, and the tool's command line and environment.
struct TTerminalSession {
    // Each step's keys are typed when the terminal shows the end of the previous step (the prompt "> " unless
    // Until says otherwise) and, with a line editor, the tool has switched the terminal to read keys.
    struct TStep {
        std::string Keys;
        std::string Until = "> ";
    };
    std::vector<TStep> Steps;
    std::vector<std::string> Args;
    std::vector<std::pair<std::string, std::string>> Environment;  // an empty value unsets the variable
    bool EndWithCtrlD = true;  // false: the last step ends the session itself
};

// Runs the tool on a terminal through the session and returns all the terminal showed.
TToolRun RunToolOnTerminal(const TTerminalSession& session, bool lineEditor);

// Types each line (and its line break) at the prompt of exprcalc --no-history, then ends the session with Ctrl-D.
TToolRun RunToolOnTerminal(const std::vector<std::string>& lines, bool lineEditor);

#endif
