// The findings of an expression. Those of the reading (names, operands, groups, commas, the values left) come from
// a traced build, which hears them as the builder meets them, so that they follow the builder's rules and no copy
// of them; those of the preparation (spaces, names inside words, bytes from 0x80 up) from the origin of each
// prepared byte.
#include "uCalculatorFindings.h"

#include <algorithm>
#include <map>

#include "uCalcIntf.h"
#include "uCalculatorTable.h"

namespace {

constexpr const char* kUnknownNameText =
    "No parameter has this name, so it gives no value: alone it leaves the result 0, and beside an operator the "
    "evaluation fails; add the parameter or check the spelling.";
constexpr const char* kTwoValuesText =
    "The evaluation ends with more than one value, the second beginning here, so the result is 0 without an error: "
    "join the values with an operator (2*(3+4), not 2(3+4)).";
constexpr const char* kNoValueText =
    "The evaluation ends with no value, so the result is 0 without an error: give it a number or a known name.";
constexpr const char* kMissingOperandText =
    "This operator has no operand on one side, so the evaluation fails here; the language has no unary minus: "
    "write 0-3 for -3, and 2*(0-3) for 2*-3.";
constexpr const char* kMissingArgumentText =
    "This function finds no operand or fewer than it takes, so the evaluation fails here: give it all its "
    "arguments (Max(1,2)), and put a function's argument in parentheses (Sqr(Sqr(2)), not Sqr Sqr 2).";
constexpr const char* kExtraArgumentText =
    "This function is given more arguments than it takes, so the values left over make the result 0: Min and Max "
    "take two (Max(Max(1,2),3) for three).";
constexpr const char* kUnclosedGroupText =
    "This ( is never closed, so its group runs to the end of the text: add the ) where the group ends.";
constexpr const char* kUnopenedGroupText =
    "This ) has no ( before it, so the evaluation fails here: remove it or add its (.";
constexpr const char* kJoinedBySpaceText =
    "Spaces are removed before the text is read, so what stands on both sides of this space reads as one number "
    "or name (2 3 is 23): put an operator between the two.";
constexpr const char* kOperatorInNameText =
    "An operator's name is found inside this word, which is read as that operator and the rest (sqrt is Sqr and "
    "the name t): write the function's name alone (Sqt for the square root), and keep names free of operator "
    "names.";
constexpr const char* kOperatorByteText =
    "This byte from 0x80 up is an operator's code, as in the UTF-8 form of a multiplication sign or another "
    "symbol: write the operator in ASCII (*, /, <=).";
constexpr const char* kCommaOutsideText =
    "A comma outside a function's parentheses separates two values, which make the result 0 (1,000 is 1 and 0): "
    "write numbers without thousands separators, and with a point for decimals (12.5).";
constexpr const char* kOperandBeforeText =
    "This function or not has no operand after it and takes the value before it (5! is not 5, which is 0): write "
    "Fact(5) for a factorial and <> for not equal.";
constexpr const char* kInvalidNumberText =
    "This is no number (two points, points alone, or beyond the range of a double), so the evaluation fails here; "
    "the language has no exponent form: write 1000, not 1e3.";

bool IsTokenByte(char ch) { return FindOperator(ch) == kNoOperator; }

// A byte of a name: neither an operator's code nor a digit or point.
bool IsNameByte(char ch) { return IsTokenByte(ch) && !NumberChars.Contains(ch); }

// A row whose name is a word (Sin, and, Mod), which a longer word can hold.
bool HasWordName(uint8_t row) {
    const std::string_view name = OperatorTable[row].Name;
    return !name.empty() && UpperAscii(name[0]) >= 'A' && UpperAscii(name[0]) <= 'Z';
}

// What the builder meets, kept with its place in the prepared text.
class TReadingFindings final : public TBuildListener {
public:
    explicit TReadingFindings(std::vector<TPlacedText>& found) : FFound(found) {}

    void UnknownName(TTextSpan name) override { Add(CALC_FINDING_UNKNOWN_NAME, name, kUnknownNameText); }
    void Applied(uint8_t row, TTextSpan place, const TTextSpan* operands) override {
        // A function or not whose operand stands before it: it had none after it.
        if (IsFunctionRow(row) || OperatorTable[row].ArgCount == 1)
            if (operands != nullptr && operands[0].Start < place.Start)
                Add(CALC_FINDING_OPERAND_BEFORE, place, kOperandBeforeText);
    }
    void MissingOperand(uint8_t row, TTextSpan place) override {
        Add(CALC_FINDING_MISSING_OPERAND, place, IsFunctionRow(row) ? kMissingArgumentText : kMissingOperandText);
    }
    void UnopenedGroup(TTextSpan place) override { Add(CALC_FINDING_UNOPENED_GROUP, place, kUnopenedGroupText); }
    void InvalidNumber(TTextSpan place) override { Add(CALC_FINDING_INVALID_NUMBER, place, kInvalidNumberText); }
    void Comma(TTextSpan place, uint8_t function, TTextSpan functionPlace) override {
        if (function == kNoOperator) {
            Add(CALC_FINDING_COMMA_OUTSIDE, place, kCommaOutsideText);
            return;
        }
        // Each comma in a function's parentheses adds an argument; one past the function's count is reported.
        const int commas = ++FCommas[functionPlace.Start];
        if (commas == OperatorTable[function].ArgCount)
            Add(CALC_FINDING_EXTRA_ARGUMENT, functionPlace, kExtraArgumentText);
    }
    void UnclosedGroup(TTextSpan place) override { Add(CALC_FINDING_UNCLOSED_GROUP, place, kUnclosedGroupText); }
    void Ended(const std::vector<TTextSpan>& values) override {
        if (values.size() >= 2) Add(CALC_FINDING_VALUE_COUNT, values[1], kTwoValuesText);
        if (values.empty()) FNoValue = true;
    }

    bool NoValue() const { return FNoValue; }

private:
    void Add(int32_t kind, TTextSpan place, const char* text) { FFound.push_back(TPlacedText{kind, place, text}); }

    std::vector<TPlacedText>& FFound;
    std::map<uint32_t, int> FCommas;  // by the place of their function
    bool FNoValue = false;
};

// The UTF-8 character that the byte at `at` belongs to, where it is a continuation byte of a well-formed one;
// otherwise the byte alone.
TTextSpan CharacterAround(std::string_view host, uint32_t at) {
    const auto byte = [host](size_t i) { return static_cast<unsigned char>(host[i]); };
    const auto continues = [&](size_t i) { return i < host.size() && (byte(i) & 0xC0) == 0x80; };
    for (uint32_t back = 1; back <= 3 && back <= at; ++back) {
        const uint32_t lead = at - back;
        if (continues(lead)) continue;
        const unsigned first = byte(lead);
        const uint32_t length = first >= 0xF0 && first < 0xF5 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
        if (length <= back || first >= 0xF5) break;
        for (uint32_t i = lead + 1; i < lead + length; ++i)
            if (!continues(i)) return TTextSpan{at, at + 1};
        return TTextSpan{lead, lead + length};
    }
    return TTextSpan{at, at + 1};
}

void MapToHost(const TFindingSource& source, std::vector<TPlacedText>& found) {
    const auto hostSize = static_cast<uint32_t>(source.Host.size());
    for (TPlacedText& finding : found) finding.Place = HostSpan(source.Origins, hostSize, finding.Place);
}

// The spaces removed between two bytes of one number or name, and those inside an operator's name.
void FindJoiningSpaces(const TFindingSource& source, std::vector<TPlacedText>& found) {
    const TTextOrigins& origins = source.Origins;
    for (size_t at = 0; at < origins.size(); ++at) {
        const TTextSpan here = origins[at];
        if (!IsTokenByte(source.Prepared[at])) {
            // An operator's name written with spaces inside (Cos h): the first run of them.
            const std::string_view name = source.Host.substr(here.Start, here.End - here.Start);
            const size_t space = name.find(' ');
            if (space != std::string_view::npos) {
                const size_t end = std::min(name.find_first_not_of(' ', space), name.size());
                found.push_back(TPlacedText{CALC_FINDING_JOINED_BY_SPACE,
                                            TTextSpan{here.Start + static_cast<uint32_t>(space),
                                                      here.Start + static_cast<uint32_t>(end)},
                                            kJoinedBySpaceText});
            }
            continue;
        }
        if (at + 1 >= origins.size() || !IsTokenByte(source.Prepared[at + 1])) continue;
        if (origins[at + 1].Start > here.End)
            found.push_back(TPlacedText{CALC_FINDING_JOINED_BY_SPACE, TTextSpan{here.End, origins[at + 1].Start},
                                        kJoinedBySpaceText});
    }
}

// An operator's name written against the bytes of a name, and an operator's code that the host wrote itself.
void FindOperatorsInWords(const TFindingSource& source, std::vector<TPlacedText>& found) {
    const TTextOrigins& origins = source.Origins;
    const std::string_view prepared = source.Prepared;
    for (size_t at = 0; at < prepared.size(); ++at) {
        const uint8_t row = FindOperator(prepared[at]);
        if (row == kNoOperator) continue;
        const TTextSpan here = origins[at];
        if (here.End - here.Start == 1 && static_cast<unsigned char>(source.Host[here.Start]) >= 0x80) {
            found.push_back(
                TPlacedText{CALC_FINDING_OPERATOR_BYTE, CharacterAround(source.Host, here.Start), kOperatorByteText});
            continue;
        }
        if (!HasWordName(row) || here.End - here.Start < 2) continue;  // the code itself, as + for Plus
        const bool before = at > 0 && IsNameByte(prepared[at - 1]) && origins[at - 1].End == here.Start;
        const bool after =
            at + 1 < prepared.size() && IsNameByte(prepared[at + 1]) && origins[at + 1].Start == here.End;
        if (before || after) found.push_back(TPlacedText{CALC_FINDING_OPERATOR_IN_NAME, here, kOperatorInNameText});
    }
}

}  // namespace

void FindFindings(const TFindingSource& Source, TProgramBuilder& Builder, TProgram& Scratch,
                  std::vector<TPlacedText>& Findings) {
    Findings.clear();
    TReadingFindings reading(Findings);
    TBuildTrace trace;
    trace.Plain = true;
    trace.Listener = &reading;
    Builder.Build(Source.Prepared, Source.Params, Scratch, &trace);
    MapToHost(Source, Findings);
    // An empty text, or one of spaces alone, asks for nothing: its 0 is no surprise.
    if (reading.NoValue() && !Source.Prepared.empty()) {
        const auto end = static_cast<uint32_t>(Source.Host.size());
        Findings.push_back(TPlacedText{CALC_FINDING_VALUE_COUNT, TTextSpan{end, end}, kNoValueText});
    }
    FindJoiningSpaces(Source, Findings);
    FindOperatorsInWords(Source, Findings);
    // No two findings share a start, a kind and an end, so the order is the same on every platform.
    std::sort(Findings.begin(), Findings.end(), [](const TPlacedText& a, const TPlacedText& b) {
        if (a.Place.Start != b.Place.Start) return a.Place.Start < b.Place.Start;
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.Place.End < b.Place.End;
    });
}
