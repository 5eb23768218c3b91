// Every message that the library stores for GetErrorText or raises inside, spelled once. Hosts and tests that
// compare a message compare it with these.
#ifndef EXPRCALC_UCALCMESSAGES_H
#define EXPRCALC_UCALCMESSAGES_H

// The text of a number that does not convert (two points, a point alone, beyond the double range).
inline constexpr const char* kInvalidNumberMessage = "Invalid Number Input!";
// The operator stack could not grow.
inline constexpr const char* kInvalidOperatorMessage = "Invalid Operator Input!";
// An operator found fewer operands than it takes, or a ')' found no '('.
inline constexpr const char* kEmptyStackMessage = "Error: There's no data in the Stack!";
// The IEEE faults of a step: invalid operation, division by zero, overflow.
inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kOverflowMessage = "Floating point overflow";
// Memory ran out during the evaluation, or during a SetExpression or AddParam before it.
inline constexpr const char* kOutOfMemoryMessage = "Out of memory";
// A singleton was asked for after ClearSingletons.
inline constexpr const char* kRegistryFreedMessage = "The singleton registry has been freed";
// A singleton was asked for with no class to make it of.
inline constexpr const char* kSingletonClassRequiredMessage = "A singleton class is required";

// Every message that GetErrorText may hold; the empty text only before the first failure.
inline constexpr const char* kStoredMessages[] = {
    kInvalidNumberMessage, kInvalidOperatorMessage, kEmptyStackMessage, kInvalidOperationMessage,
    kDivisionByZeroMessage, kOverflowMessage, kOutOfMemoryMessage,
};

#endif
