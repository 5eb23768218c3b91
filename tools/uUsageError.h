// A command line the tool cannot run; the tool reports it and exits with status 2.
#ifndef EXPRCALC_TOOLS_UUSAGEERROR_H
#define EXPRCALC_TOOLS_UUSAGEERROR_H

#include <stdexcept>

class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
