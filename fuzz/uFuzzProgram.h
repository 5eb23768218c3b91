// The fuzzer's bytes read as a small program of calls on one calculator, with the invariants that every call must
// keep. The fuzz target runs it, the seed writer produces it, and the reliability tests replay the corpus with it.
//
// Format: a sequence of steps, each an operation byte (taken modulo the number of operations) and its operands.
// - text: the bytes up to the next 0x00, which is consumed, or to the end of the input;
// - double: a selector byte; below the number of special values it picks one (NaN and the infinities among them),
//   otherwise the next 8 bytes are the double's bits (little-endian);
// - Boolean: one byte, its lowest bit;
// - GUID: 16 bytes.
// A missing operand reads as empty, 0 or false, so every byte string is a valid program.
#ifndef EXPRCALC_FUZZ_UFUZZPROGRAM_H
#define EXPRCALC_FUZZ_UFUZZPROGRAM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class TFuzzOp : uint8_t {
    foAddParam,            // name (text), value (double)
    foAddNullParam,        // value (double); the name is a null pointer
    foClearParams,         // KeepDefaults (Boolean)
    foSetExpression,       // text
    foSetNullExpression,   // none
    foCalculate,           // none
    foCalculateBool,       // none
    foCalcExpression,      // text
    foCalcExpressionBool,  // text
    foCalcNullExpression,  // none
    foRenew,               // none: CalcIntf on the variable that holds the calculator
    foShareReference,      // GUID: QueryInterface with it, AddRef, and both references released again
    foSetFloatState,       // one byte: the caller's rounding, flags, traps and x87 precision from now on
    foSetParamValue,       // position (signed byte), value (double)
    foCalculateRows,       // rows (byte, up to 100), columns (byte, up to 3), Errors wanted (Boolean); per column a
                           // position (signed byte), a stride (byte: -1, 0, 1 or 2) and its values (doubles)
    foNames,               // none: GetNameCount, GetName and ParamIndex of every name
    foMathRoutine,         // one byte (which routine), x and y (double): an own math routine against the C library
    foDiagnose,            // none: the findings, Calculate and Explain, the notes and the error place
    foCount
};

// Runs the program on a new calculator. The empty text when every invariant held, else what went wrong and at
// which step. Each evaluation is also run on a fresh calculator holding the same parameters, and both must agree.
std::string RunFuzzProgram(const uint8_t* Data, size_t Size);

// Writes programs in the format above (the seed corpus, regression inputs).
class TFuzzProgramWriter {
public:
    TFuzzProgramWriter& AddParam(std::string_view Name, double Value);
    TFuzzProgramWriter& ClearParams(bool KeepDefaults);
    TFuzzProgramWriter& SetExpression(std::string_view Text) { return OpWithText(TFuzzOp::foSetExpression, Text); }
    TFuzzProgramWriter& Calculate() { return Op(TFuzzOp::foCalculate); }
    TFuzzProgramWriter& CalculateBool() { return Op(TFuzzOp::foCalculateBool); }
    TFuzzProgramWriter& CalcExpression(std::string_view Text) { return OpWithText(TFuzzOp::foCalcExpression, Text); }
    TFuzzProgramWriter& CalcExpressionBool(std::string_view Text) {
        return OpWithText(TFuzzOp::foCalcExpressionBool, Text);
    }
    TFuzzProgramWriter& Renew() { return Op(TFuzzOp::foRenew); }
    TFuzzProgramWriter& MathRoutine(uint8_t Routine, double X, double Y);
    TFuzzProgramWriter& Diagnose() { return Op(TFuzzOp::foDiagnose); }
    const std::string& Bytes() const { return FBytes; }

private:
    TFuzzProgramWriter& Op(TFuzzOp Op);
    TFuzzProgramWriter& OpWithText(TFuzzOp Op, std::string_view Text);
    TFuzzProgramWriter& RawDouble(double Value);
    std::string FBytes;
};

#endif
