#include "uCalculatorPrepare.h"

#include "uCalculator.h"
#include "uCalculatorTable.h"

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

}  // namespace

std::string ReplaceText(std::string_view Text, std::string_view Pattern, std::string_view NewText, uint8_t Options) {
    const bool ignoreCase = (Options & rfIgnoreCase) != 0;
    const std::string foldedText = ignoreCase ? UpperAscii(Text) : std::string();
    const std::string foldedPattern = ignoreCase ? UpperAscii(Pattern) : std::string();
    const std::string_view searchText = ignoreCase ? std::string_view(foldedText) : Text;
    const std::string_view searchPattern = ignoreCase ? std::string_view(foldedPattern) : Pattern;

    std::string result;
    result.reserve(Text.size());
    size_t rest = 0;  // the search copy and the rest advance together: both start here
    while (rest < Text.size()) {
        const size_t found = searchPattern.empty() ? std::string_view::npos : searchText.find(searchPattern, rest);
        if (found == std::string_view::npos) break;
        result.append(Text.substr(rest, found - rest));
        result.append(NewText);
        rest = found + Pattern.size();
        if ((Options & rfReplaceAll) == 0) break;
    }
    result.append(Text.substr(rest));
    return result;
}

std::string PrepareExpression(std::string_view Text) {
    std::string working = ReplaceText(Text, " ", "", rfReplaceAll);
    for (uint8_t row : SubstitutionOrder) {
        const TOperatorRec& op = OperatorTable[row];
        working = ReplaceText(working, op.Name, std::string_view(&op.Code, 1), rfReplaceAll | rfIgnoreCase);
    }
    return working;
}

void TCalculator::Prepare(std::string_view Text) {
    std::string expression(Text);
    std::string prepared = PrepareExpression(Text);
    FExpression.swap(expression);
    FPrepared.swap(prepared);
}
