// The tagged value that the stacks hold. Integers (operator indexes) and doubles (operands) stay apart.
#ifndef EXPRCALC_UVARIANT_H
#define EXPRCALC_UVARIANT_H

#include <cstdint>
#include <variant>

using Variant = std::variant<std::monostate, int32_t, double>;

inline bool VarIsEmpty(const Variant& v) { return std::holds_alternative<std::monostate>(v); }

#endif
