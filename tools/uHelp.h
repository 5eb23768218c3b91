// The texts of --help, --version and the prompt's help.
#ifndef EXPRCALC_TOOLS_UHELP_H
#define EXPRCALC_TOOLS_UHELP_H

extern const char* const kHelpText;
// The prompt's "help": the language in a few lines, and the commands.
extern const char* const kPromptHelpText;
extern const char* const kVersionText;

#endif
