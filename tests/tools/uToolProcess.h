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

// Runs the tool with the arguments, standard input read from input (never a terminal).
TToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "");

// Runs the tool without arguments on a terminal, types each line when the tool shows its prompt (and, with a line
// editor, has switched the terminal to read keys), ends the session with Ctrl-D and returns all the terminal
// showed.
TToolRun RunToolOnTerminal(const std::vector<std::string>& lines, bool lineEditor);

#endif
