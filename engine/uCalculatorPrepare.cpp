// Preparation of expression text: spaces removed, then every operator name replaced by its row's code, one name
// after the other in the substitution order.
#include "uCalculatorPrepare.h"

#include <array>
#include <cstddef>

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

namespace {

// A preparation that keeps no origins.
struct TNoOrigins {
    void Copy(size_t, size_t) {}
    void Replace(size_t, size_t, size_t) {}
    void Done() {}
};

// Follows a replacement's pieces: the origins of the copied bytes as they were, and for each byte put in, the
// span of the whole occurrence it replaces.
class TTrackedOrigins {
public:
    explicit TTrackedOrigins(TTextOrigins& origins) : FOrigins(origins) {}
    void Copy(size_t from, size_t count) {
        FNext.insert(FNext.end(), FOrigins.begin() + static_cast<ptrdiff_t>(from),
                     FOrigins.begin() + static_cast<ptrdiff_t>(from + count));
    }
    void Replace(size_t at, size_t length, size_t count) {
        const TTextSpan whole{FOrigins[at].Start, FOrigins[at + length - 1].End};
        FNext.insert(FNext.end(), count, whole);
    }
    void Done() {
        FOrigins.swap(FNext);
        FNext.clear();
    }

private:
    TTextOrigins& FOrigins;
    TTextOrigins FNext;
};

template <class TOrigins>
std::string ReplaceTracked(std::string_view Text, std::string_view Pattern, std::string_view NewText,
                           uint8_t Options, TOrigins& origins) {
    const bool ignoreCase = (Options & rfIgnoreCase) != 0;
    size_t found = FindFrom(Text, Pattern, 0, ignoreCase);
    if (found == std::string_view::npos) return std::string(Text);
    std::string result;
    result.reserve(Text.size());
    size_t rest = 0;  // the part of Text not yet copied, which is also what is left to search
    while (found != std::string_view::npos) {
        result.append(Text.substr(rest, found - rest));
        origins.Copy(rest, found - rest);
        result.append(NewText);
        origins.Replace(found, Pattern.size(), NewText.size());
        rest = found + Pattern.size();
        if ((Options & rfReplaceAll) == 0) break;
        found = FindFrom(Text, Pattern, rest, ignoreCase);
    }
    result.append(Text.substr(rest));
    origins.Copy(rest, Text.size() - rest);
    origins.Done();
    return result;
}

template <class TOrigins>
std::string PrepareTracked(std::string_view Text, TOrigins& origins) {
    std::string working = ReplaceTracked(Text, " ", "", rfReplaceAll, origins);
    const uint64_t present = NameBytesMask(working);  // replacements put in only codes, which no name holds
    for (uint8_t row : SubstitutionOrder) {
        if ((NameMasks[row] & ~present) != 0) continue;
        const TOperatorRec& op = OperatorTable[row];
        working = ReplaceTracked(working, op.Name, std::string_view(&op.Code, 1), rfReplaceAll | rfIgnoreCase,
                                 origins);
    }
    return working;
}

}  // namespace

std::string ReplaceText(std::string_view Text, std::string_view Pattern, std::string_view NewText, uint8_t Options) {
    TNoOrigins none;
    return ReplaceTracked(Text, Pattern, NewText, Options, none);
}

std::string PrepareExpression(std::string_view Text) {
    TNoOrigins none;
    return PrepareTracked(Text, none);
}

std::string PrepareExpression(std::string_view Text, TTextOrigins& Origins) {
    Origins.clear();
    Origins.reserve(Text.size());
    for (uint32_t at = 0; at < Text.size(); ++at) Origins.push_back(TTextSpan{at, at + 1});
    TTrackedOrigins tracked(Origins);
    return PrepareTracked(Text, tracked);
}

TTextSpan HostSpan(const TTextOrigins& Origins, uint32_t HostSize, TTextSpan Place) {
    if (Place.Start >= Origins.size()) return TTextSpan{HostSize, HostSize};
    if (Place.End <= Place.Start) return TTextSpan{Origins[Place.Start].Start, Origins[Place.Start].Start};
    return TTextSpan{Origins[Place.Start].Start, Origins[Place.End - 1].End};
}
