#include "uParameterWarnings.h"

#include <iterator>
#include <optional>

#include "uCalcDefaults.h"
#include "uEvaluation.h"
#include "uMessages.h"

namespace {

std::string QuotedName(std::string_view name) { return '"' + std::string(name) + '"'; }

// A parameter of the list in the order the calculator holds it, with how the user gave it.
struct TListedName {
    std::string Name;
    std::string GivenAs;  // "the predefined PI", "-p x", "--table x"
};

std::vector<TListedName> ParameterList(const TToolOptions& options) {
    std::vector<TListedName> list;
    if (!options.NoDefaults)
        for (const TDefaultParam& param : kDefaultParams)
            list.push_back({param.Name, std::string("the predefined ") + param.Name});
    if (options.Table) list.push_back({options.Table->Name, "--table " + options.Table->Name});
    for (const TParamSetting& param : options.Params) list.push_back({param.Name, "-p " + param.Name});
    return list;
}

// "the name "t"", "the names "a" and "b"", "no name": what an expression reads where it gives a text.
std::string NamesText(const std::vector<std::string>& names) {
    if (names.empty()) return "no name";
    std::string text = names.size() == 1 ? "the name " : "the names ";
    for (std::size_t at = 0; at < names.size(); ++at)
        text += (at == 0 ? "" : at + 1 == names.size() ? " and " : ", ") + QuotedName(names[at]);
    return text;
}

// Why no expression reaches the entry at position in the list, as the library reads the name: an expression
// naming it reads other names, or finds an earlier entry. Nothing when one reaches it.
std::optional<std::string> Unreachable(const std::vector<TListedName>& list, std::size_t position,
                                       const TToolOptions& options) {
    const TEvaluationSettings settings = SettingsFrom(options);
    const TParamSetting leading{options.Table ? options.Table->Name : std::string(), 0};
    const TExpressionRunner probe(list[position].Name, settings, options.Table ? &leading : nullptr);
    const std::vector<std::string> read = probe.NamesRead();
    if (read.size() != 1 || read.front() != list[position].Name)
        return "an expression reads " + QuotedName(list[position].Name) + " as " + NamesText(read);
    const int32_t found = probe.PositionOf(list[position].Name);
    if (found >= 0 && static_cast<std::size_t>(found) < position)
        return list[static_cast<std::size_t>(found)].GivenAs + " comes first and hides it";
    return std::nullopt;
}

}  // namespace

std::vector<std::string> ParameterWarnings(const TToolOptions& options) {
    const std::vector<TListedName> list = ParameterList(options);
    std::vector<std::string> warnings;
    const std::size_t firstGiven = options.NoDefaults ? 0 : std::size(kDefaultParams);
    for (std::size_t at = firstGiven; at < list.size(); ++at) {
        const std::optional<std::string> reason = Unreachable(list, at, options);
        if (reason) warnings.push_back("no expression can reach " + list[at].GivenAs + ": " + *reason);
    }
    return warnings;
}

bool ReportParameterWarnings(const TToolOptions& options) {
    if (options.Quiet && !options.Strict) return false;
    const std::vector<std::string> warnings = ParameterWarnings(options);
    for (const std::string& warning : warnings) ReportMessage(warning, !options.Strict);
    return options.Strict && !warnings.empty();
}
