// The texts of --help, --version and the prompt's help.
#ifndef EXPRCALC_TOOLS_UHELP_H
#define EXPRCALC_TOOLS_UHELP_H

#include <string>

extern const char* const kHelpText;
// The prompt's "help": the language in a few lines, and the commands.
extern const char* const kPromptHelpText;

// The tool's version and the library's, as the library it runs with gives it.
std::string VersionText();

#endif
