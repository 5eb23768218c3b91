// The library's one failure type: an exception that carries one of the language's English messages.
#ifndef EXPRCALC_UEXCEPTION_H
#define EXPRCALC_UEXCEPTION_H

#include <stdexcept>

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
