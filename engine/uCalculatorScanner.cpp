// The scanner and the precedence engine: one left-to-right pass over the prepared text, one character at a
// time, with an operator stack and an operand stack.
#include <charconv>
#include <system_error>

#include "uCalculator.h"
#include "uCalculatorFloat.h"
#include "uCalculatorTable.h"
#include "uException.h"

namespace {

[[noreturn]] void RaiseInvalidNumber() { throw Exception(kInvalidNumberMessage); }

// True when the token's digits before the point are all zeros, so that its value is below 1.
bool IsBelowOne(std::string_view token) {
    for (char c : token) {
        if (c == '.') return true;
        if (c != '0') return false;
    }
    return true;
}

// A token of digits with at most one point, read with the point as decimal separator whatever the locale.
// Points alone and values beyond the double range do not convert; values too small for a double give the
// nearest one (0 or a subnormal).
double ConvertNumber(std::string_view token) {
    int points = 0;
    for (char c : token) points += (c == '.') ? 1 : 0;
    if (points > 1 || token.size() == static_cast<size_t>(points)) RaiseInvalidNumber();
    double value = 0.0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range && IsBelowOne(token)) return 0.0;
    if (error != std::errc() || end != token.data() + token.size()) RaiseInvalidNumber();
    return value;
}

}  // namespace

// A character's class: a number character continues a name but starts or continues a number; an operator code
// is an operator; anything else belongs to a name.
TScanState TCalculator::ClassifyChar(char ch) const {
    if (NumberChars.Contains(ch)) return FScanState == TScanState::ssName ? TScanState::ssName : TScanState::ssNumber;
    if (FindOperator(ch) < kOperatorCount) return TScanState::ssOperator;
    return TScanState::ssName;
}

// An operator character completes the pending token and then goes through the precedence step; any other
// character extends the token.
void TCalculator::ProcessChar(char ch) {
    const TScanState previous = FScanState;
    FScanState = ClassifyChar(ch);
    if (FScanState != TScanState::ssOperator) {
        FToken.push_back(ch);
        return;
    }
    CompleteToken(previous);
    FToken.clear();
    if (!PushOperator(FindOperator(ch))) throw Exception(kInvalidOperatorMessage);
}

// A number is converted and pushed; a name pushes its parameter's value, or nothing when no parameter has it.
void TCalculator::CompleteToken(TScanState state) {
    if (state == TScanState::ssNumber) {
        if (!PushValue(ConvertNumber(FToken))) throw std::bad_alloc();
    } else if (state == TScanState::ssName) {
        PushParamValue(FToken);
    }
}

// Applies every stacked operator back to the nearest '(' whose rank is at most the new one's (a smaller rank binds
// tighter, equal ranks go left to right), then stacks the new one. ')' removes its '('; the comma is not stacked.
bool TCalculator::PushOperator(uint8_t index) {
    const uint8_t rank = OperatorTable[index].Priority;
    while (FOperators.Count() > 0) {
        const uint8_t top = PeekOperator();
        if (top == kOpenIndex || rank < OperatorTable[top].Priority) break;
        ApplyTopOperator();
    }
    if (index == kCloseIndex) {
        PopOperator();  // the '(' that stopped the loop; with none open, the stack's error
        return true;
    }
    if (index == kCommaIndex) return true;
    return FOperators.Push(Variant{static_cast<int32_t>(index)});
}

// Removes the top operator and applies it; parentheses are dropped.
void TCalculator::ApplyTopOperator() {
    const uint8_t index = PopOperator();
    if (index == kOpenIndex || index == kCloseIndex) return;
    double value = 0.0;
    switch (OperatorTable[index].ArgCount) {
        case 1: value = EvalUnary(index); break;
        case 2: value = EvalBinary(index); break;
        default: break;
    }
    if (!PushValue(value)) throw std::bad_alloc();
}

double TCalculator::EvalUnary(uint8_t index) {
    const double x = PopValue();
    const TUnaryFn rule = OperatorTable[index].Unary;
    return rule != nullptr ? rule(x) : 0.0;
}

// b is on top of the operand stack, a beneath it.
double TCalculator::EvalBinary(uint8_t index) {
    const double b = PopValue();
    const double a = PopValue();
    const TBinaryFn rule = OperatorTable[index].Binary;
    return rule != nullptr ? rule(a, b) : 0.0;
}

bool TCalculator::PushValue(double value) { return FOperands.Push(Variant{value}); }

double TCalculator::PopValue() { return std::get<double>(FOperands.Pop()); }

uint8_t TCalculator::PopOperator() { return static_cast<uint8_t>(std::get<int32_t>(FOperators.Pop())); }

uint8_t TCalculator::PeekOperator() const { return static_cast<uint8_t>(std::get<int32_t>(FOperators.Peek())); }
