// The texts of --help and --version.
#ifndef EXPRCALC_TOOLS_UHELP_H
#define EXPRCALC_TOOLS_UHELP_H

extern const char* const kHelpText;
extern const char* const kVersionText;

#endif
