// Preparation of expression text: spaces removed, then every operator name replaced by its row's code, one name
// after the other in the substitution order.
#include "uCalculatorPrepare.h"

#include <array>

#include "uCalculatorTable.h"

namespace {

bool MatchesAtIgnoringCase(std::string_view text, size_t at, std::string_view pattern) {
    return SameTextIgnoringCase(text.substr(at, pattern.size()), pattern);
}

// The first occurrence of pattern in text at or after from, or npos. An empty pattern is never found.
size_t FindFrom(std::string_view text, std::string_view pattern, size_t from, bool ignoreCase) {
    if (pattern.empty()) return std::string_view::npos;
    if (!ignoreCase) return text.find(pattern, from);
    for (size_t at = from; at + pattern.size() <= text.size(); ++at)
        if (MatchesAtIgnoringCase(text, at, pattern)) return at;
    return std::string_view::npos;
}

// The bytes that operator names are made of, folded to capitals, one bit each: a name whose bits are not all in
// a text's mask cannot occur in that text.
constexpr int NameByteBit(char c) {
    const char upper = UpperAscii(c);
    if (upper >= 'A' && upper <= 'Z') return upper - 'A';
    if (upper >= '0' && upper <= '9') return 26 + (upper - '0');
    if (upper == '<') return 36;
    if (upper == '>') return 37;
    if (upper == '=') return 38;
    return -1;
}

constexpr uint64_t NameBytesMask(std::string_view text) {
    uint64_t mask = 0;
    for (char c : text)
        if (const int bit = NameByteBit(c); bit >= 0) mask |= uint64_t{1} << bit;
    return mask;
}

constexpr auto NameMasks = [] {
    std::array<uint64_t, kOperatorCount> masks{};
    for (int row = 0; row < kOperatorCount; ++row) masks[row] = NameBytesMask(OperatorTable[row].Name);
    return masks;
}();

}  // namespace

std::string ReplaceText(std::string_view Text, std::string_view Pattern, std::string_view NewText, uint8_t Options) {
    const bool ignoreCase = (Options & rfIgnoreCase) != 0;
    size_t found = FindFrom(Text, Pattern, 0, ignoreCase);
    if (found == std::string_view::npos) return std::string(Text);
    std::string result;
    result.reserve(Text.size());
    size_t rest = 0;  // the part of Text not yet copied, which is also what is left to search
    while (found != std::string_view::npos) {
        result.append(Text.substr(rest, found - rest));
        result.append(NewText);
        rest = found + Pattern.size();
        if ((Options & rfReplaceAll) == 0) break;
        found = FindFrom(Text, Pattern, rest, ignoreCase);
    }
    result.append(Text.substr(rest));
    return result;
}

std::string PrepareExpression(std::string_view Text) {
    std::string working = ReplaceText(Text, " ", "", rfReplaceAll);
    const uint64_t present = NameBytesMask(working);  // replacements put in only codes, which no name holds
    for (uint8_t row : SubstitutionOrder) {
        if ((NameMasks[row] & ~present) != 0) continue;
        const TOperatorRec& op = OperatorTable[row];
        working = ReplaceText(working, op.Name, std::string_view(&op.Code, 1), rfReplaceAll | rfIgnoreCase);
    }
    return working;
}
