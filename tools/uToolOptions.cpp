/*
 * Turns the argument list into one options value in a single left-to-right pass. Each argument is
 * either kept as an expression or split into an option and its attached value, and an option that
 * needs a value may pull the following argument from the same reader. Checks that span several
 * options wait until the pass is over, so their order on the command line does not matter.
 */
#include "uToolOptions.h"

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

void ApplyOption(TToolOptions& options, std::string_view option, std::string_view attached,
                 TArgumentReader& reader) {
    if (!TakesValue(option) && !attached.empty())
        throw TUsageError("option " + std::string(option) + " takes no value");
    if (option == "-p" || option == "--param") {
        options.Params.push_back(ParseParam(reader.ValueOf(option, attached)));
    } else if (option == "--table") {
        if (options.Table) throw TUsageError("--table may be given once");
        options.Table = ParseRange(reader.ValueOf(option, attached));
    } else if (option == "--no-defaults") {
        options.NoDefaults = true;
    } else if (option == "--bool") {
        options.AsBool = true;
    } else if (option == "--plot") {
        options.Plot = true;
    } else if (option == "--strict") {
        options.Strict = true;
    } else if (option == "--no-history") {
        options.NoHistory = true;
    } else if (option == "--functions") {
        // The last of the action options wins, and parsing goes on, so a bad argument after it
        // still throws.
        options.Action = TToolAction::ShowFunctions;
    } else if (option == "-h" || option == "--help") {
        options.Action = TToolAction::ShowHelp;
    } else if (option == "--version") {
        options.Action = TToolAction::ShowVersion;
    } else {
        throw TUsageError("unknown option " + std::string(option));
    }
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
        // A lone "-" and an empty argument count as expressions. One such as "-2+3" would be read
        // as option "-2", so it has to follow "--".
        if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
            options.Expressions.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else {
            const auto [option, attached] = SplitOption(arg);
            ApplyOption(options, option, attached, reader);
        }
    }
    // The help, version and function listings skip this check, so "--plot --help" is accepted
    // without a table.
    if (options.Action == TToolAction::Evaluate) CheckCombination(options);
    return options;
}
