#include "uToolOptions.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "uNumberText.h"

namespace {

TParamSetting ParseParam(std::string_view text) {
    // The first '=' ends the name, so a name cannot contain one. Unlike the bounds of a table, the
    // value may be infinite or NaN.
    const auto equals = text.find('=');
    if (equals == 0 || equals == std::string_view::npos)
        throw TUsageError("-p wants NAME=VALUE: " + std::string(text));
    const std::optional<double> value = ParseNumber(text.substr(equals + 1));
    if (!value) throw TUsageError("-p: the value is not a number: " + std::string(text));
    return {std::string(text.substr(0, equals)), *value};
}

// Walks the arguments; an option's value is the rest of its own argument (-pX=1, --param=X=1) or the next one.
class TArgumentReader {
public:
    // Skips the program name; with an argc of 0 both ends are argv + 1, so the list is empty.
    TArgumentReader(int argc, const char* const* argv) : FArgs(argv + 1, argv + (argc > 0 ? argc : 1)) {}

    bool AtEnd() const { return FNext >= FArgs.size(); }
    // Requires !AtEnd(). The view points into argv, so whatever outlives the parse has to be
    // copied into a string.
    std::string_view Next() { return FArgs[FNext++]; }

    std::string_view ValueOf(std::string_view option, std::string_view attached) {
        if (!attached.empty()) return attached;
        if (AtEnd()) throw TUsageError("option " + std::string(option) + " needs a value");
        // The next argument is taken whatever it looks like, even with a leading '-', and the main
        // loop then never sees it.
        return Next();
    }

private:
    std::vector<std::string_view> FArgs;
    std::size_t FNext = 0;
};

// Splits "--name=value" into the option and its attached value, and "-pvalue" into "-p" and "value".
std::pair<std::string_view, std::string_view> SplitOption(std::string_view arg) {
    // Only the first '=' splits, so "--param=X=1" yields "X=1". The short form keeps everything
    // after two characters: "-p=X=1" yields "=X=1", which ParseParam refuses for its empty name.
    if (arg.substr(0, 2) == "--") {
        const auto equals = arg.find('=');
        if (equals == std::string_view::npos) return {arg, {}};
        return {arg.substr(0, equals), arg.substr(equals + 1)};
    }
    return {arg.substr(0, 2), arg.substr(2)};
}

// An option that calls ValueOf in ApplyOption must be listed here, or its attached form is
// rejected before its branch is reached.
bool TakesValue(std::string_view option) { return option == "-p" || option == "--param" || option == "--table"; }

// The options without a value, each with the setting it turns on.
struct TFlag {
    std::string_view Option;
    bool TToolOptions::*Setting;
};
constexpr TFlag kFlags[] = {
    {"--no-defaults", &TToolOptions::NoDefaults}, {"--bool", &TToolOptions::AsBool},
    {"--plot", &TToolOptions::Plot},              {"--strict", &TToolOptions::Strict},
    {"--no-history", &TToolOptions::NoHistory},   {"--keep-lines", &TToolOptions::KeepLines},
    {"--exponent", &TToolOptions::Exponent},      {"-q", &TToolOptions::Quiet},
    {"--quiet", &TToolOptions::Quiet},
};

struct TActionOption {
    std::string_view Option;
    TToolAction Action;
};
constexpr TActionOption kActions[] = {
    {"--functions", TToolAction::ShowFunctions},
    {"-h", TToolAction::ShowHelp},
    {"--help", TToolAction::ShowHelp},
    {"--version", TToolAction::ShowVersion},
};

// Whether the word is an option the tool has, whatever follows it.
bool IsKnownOption(std::string_view option) {
    if (TakesValue(option)) return true;
    for (const TFlag& flag : kFlags)
        if (flag.Option == option) return true;
    for (const TActionOption& action : kActions)
        if (action.Option == option) return true;
    return false;
}

void ApplyOption(TToolOptions& options, std::string_view option, std::string_view attached,
                 TArgumentReader& reader) {
    if (!TakesValue(option) && !attached.empty())
        throw TUsageError("option " + std::string(option) + " takes no value");
    if (option == "-p" || option == "--param") {
        options.Params.push_back(ParseParam(reader.ValueOf(option, attached)));
        return;
    }
    if (option == "--table") {
        if (options.Table) throw TUsageError("--table may be given once");
        options.Table = ParseRange(reader.ValueOf(option, attached));
        return;
    }
    for (const TFlag& flag : kFlags)
        if (flag.Option == option) options.*flag.Setting = true;
    for (const TActionOption& action : kActions)
        if (action.Option == option) options.Action = action.Action;
}

// An argument that no expression of the language can start with a minus sign and a digit, a point or a
// parenthesis ('-3', '-10%3', '-(1)'): the user meant an expression, and it is one.
bool LooksLikeExpression(std::string_view arg) {
    return arg.size() >= 2 && arg[0] == '-' && (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.' ||
                                                arg[1] == '(');
}

// The option an argument names, or a usage error that says how to give an expression that begins with '-'.
std::pair<std::string_view, std::string_view> OptionOf(std::string_view arg) {
    const auto [option, attached] = SplitOption(arg);
    const bool known = IsKnownOption(option) && (option.size() > 2 || attached.empty() || TakesValue(option));
    if (known) return {option, attached};
    if (arg.substr(0, 2) == "--") throw TUsageError("unknown option " + std::string(option));
    throw TUsageError("unknown option " + std::string(arg) +
                      " (an expression that begins with '-' goes after --: exprcalc -- '" + std::string(arg) + "')");
}

void CheckCombination(const TToolOptions& options) {
    if (options.Plot && !options.Table) throw TUsageError("--plot goes with --table");
    if (options.Table && options.Expressions.size() != 1)
        throw TUsageError("--table wants exactly one expression");
}

}  // namespace

TToolOptions ParseOptions(int argc, const char* const* argv) {
    TToolOptions options;
    TArgumentReader reader(argc, argv);
    bool optionsEnded = false;
    while (!reader.AtEnd()) {
        const std::string_view arg = reader.Next();
        if (optionsEnded || arg.size() < 2 || arg.front() != '-' || LooksLikeExpression(arg)) {
            options.Expressions.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else {
            const auto [option, attached] = OptionOf(arg);
            ApplyOption(options, option, attached, reader);
        }
    }
    if (options.Action == TToolAction::Evaluate) CheckCombination(options);
    return options;
}
