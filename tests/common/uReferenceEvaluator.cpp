/*
 * Evaluates an expression in one pass over its prepared text, with no program kept between calls.
 * ReferenceEvaluate prepares the text and feeds it character by character to a TReference, whose
 * scanner collects numbers and names into a token and pushes their values when an operator
 * character ends them. Operators wait on a second stack until one that binds no tighter arrives,
 * and each application checks the floating-point faults at once. A fault or a bad number leaves as
 * an exception, which ReferenceEvaluate turns into the message beside a result of 0.0.
 */
#include "uReferenceEvaluator.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "uAsciiCase.h"
#include "uCalcMessages.h"
#include "uCalculatorFaults.h"
#include "uCalculatorTolerance.h"
#include "uFloatGuard.h"
#include "uCalculatorPrepare.h"
#include "uCalculatorTable.h"
#include "uException.h"
#include "uStack.h"

namespace {

enum class TState { None, Operator, Number, Name };

// Good for one Run: operands left on the stack are not cleared. It keeps a reference to the
// parameters, so they must outlive it.
class TReference {
public:
    explicit TReference(const std::vector<TReferenceParam>& Params) : FParams(Params) {}

    double Run(const std::string& prepared) {
        for (char ch : prepared) ProcessChar(ch);
        // A token is pushed only when an operator follows it, so this closing comma flushes the
        // last one; in "2+3" the 3 would otherwise be lost.
        ProcessChar(',');
        while (FOperators.Count() > 0) ApplyTop();
        // No operand, or more than one left over, gives 0.0 without a message.
        double result = FOperands.Count() == 1 ? PopValue() : 0.0;
        return IsZero(result) ? 0.0 : result;
    }

private:
    void ProcessChar(char ch) {
        const TState previous = FState;
        if (NumberChars.Contains(ch))
            FState = FState == TState::Name ? TState::Name : TState::Number;
        else
            FState = FindOperator(ch) < kOperatorCount ? TState::Operator : TState::Name;
        if (FState != TState::Operator) {
            FToken.push_back(ch);
            return;
        }
        if (previous == TState::Number) FOperands.Push(Variant{Convert(FToken)});
        if (previous == TState::Name) PushParam(FToken);
        FToken.clear();
        PushOperator(FindOperator(ch));
    }

    static double Convert(const std::string& token) {
        int points = 0;
        for (char c : token) points += c == '.';
        // Rejects "1.2.3" for its two points and "." for having nothing else, while ".5" passes
        // with one point in two characters.
        if (points > 1 || points == static_cast<int>(token.size())) throw Exception(kInvalidNumberMessage);
        double value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error == std::errc::result_out_of_range && std::stod("0" + token) < 1) return 0.0;
        if (error != std::errc() || end != token.data() + token.size()) throw Exception(kInvalidNumberMessage);
        return value;
    }

    // A host's signalling NaN counts as NaN: it gives NaN without a fault.
    static double Quieted(double value) { return std::isnan(value) ? std::copysign(std::nan(""), value) : value; }

    // The first match wins, whatever its case. An unknown name pushes nothing, so the operand
    // count comes out short.
    void PushParam(const std::string& name) {
        for (const TReferenceParam& p : FParams) {
            if (SameTextIgnoringCase(p.Name, name)) {
                FOperands.Push(Variant{Quieted(p.Value)});
                return;
            }
        }
    }

    void PushOperator(uint8_t index) {
        while (FOperators.Count() > 0) {
            const auto top = static_cast<uint8_t>(std::get<int32_t>(FOperators.Peek()));
            // A smaller Priority binds tighter and leaves the top waiting; an equal one applies it
            // first, which groups from the left.
            if (top == kOpenIndex || OperatorTable[index].Priority < OperatorTable[top].Priority) break;
            ApplyTop();
        }
        if (index == kCloseIndex) {
            FOperators.Pop();
            return;
        }
        // A comma is never stored; it only applies what was waiting.
        if (index != kCommaIndex) FOperators.Push(Variant{static_cast<int32_t>(index)});
    }

    void ApplyTop() {
        const auto index = static_cast<uint8_t>(std::get<int32_t>(FOperators.Pop()));
        if (index == kOpenIndex || index == kCloseIndex) return;
        const TOperatorRec& row = OperatorTable[index];
        double value;
        ClearFaults();
        if (row.ArgCount == 1) {
            const double x = PopValue();
            value = row.Unary(x, TFaultCheck::fcEachStep);
        } else {
            // The right operand was pushed last, so it comes off first.
            const double b = PopValue();
            const double a = PopValue();
            value = row.Binary(a, b, TFaultCheck::fcEachStep);
        }
        // Settled runs before the body reads the flags, though the parameter itself is unused.
        RaiseIfFaulted(Settled(value));
        FOperands.Push(Variant{value});
    }

    // Every step is checked: its fault ends the evaluation with its message.
    static void RaiseIfFaulted(double) {
        switch (PendingFault()) {
        case TFault::fNone:
            return;
        case TFault::fInvalidOperation:
            throw Exception(kInvalidOperationMessage);
        case TFault::fDivisionByZero:
            throw Exception(kDivisionByZeroMessage);
        case TFault::fOverflow:
            throw Exception(kOverflowMessage);
        }
    }

    double PopValue() { return std::get<double>(FOperands.Pop()); }

    const std::vector<TReferenceParam>& FParams;
    TStack FOperators, FOperands;
    TState FState = TState::None;
    std::string FToken;
};

}  // namespace

std::pair<double, std::string> ReferenceEvaluate(std::string_view Text, const std::vector<TReferenceParam>& Params) {
    TFloatGuard guard;
    guard.RestoreOnLeave();  // every step is checked, so fault flags go up
    try {
        // Preparation runs inside the try as well, so its exceptions become messages too.
        return {TReference(Params).Run(PrepareExpression(Text)), ""};
    } catch (const std::exception& failure) {
        return {0.0, failure.what()};
    }
}
