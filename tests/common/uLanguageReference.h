// docs/language.md read as a host would check it: its tables, and every example with its documented result run
// through a calculator. The Linux test and the Windows host test share it, so that both builds hold to it.
#ifndef EXPRCALC_TESTS_ULANGUAGEREFERENCE_H
#define EXPRCALC_TESTS_ULANGUAGEREFERENCE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "uCalcIntf.h"

namespace LanguageReference {

// One Markdown table: its header cells and its rows, cells trimmed and "\|" read as '|'.
struct TDocTable {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;

    int Column(const std::string& name) const {
        for (std::size_t i = 0; i < Header.size(); ++i)
            if (Header[i] == name) return static_cast<int>(i);
        return -1;
    }
};

inline std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (line[i] == '|') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

inline std::vector<TDocTable> ReadTables(const std::string& path) {
    std::ifstream file(path);
    std::vector<TDocTable> tables;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind("|", 0) != 0 || lines[i + 1].rfind("|---", 0) != 0) continue;
        TDocTable table{SplitCells(lines[i]), {}};
        for (i += 2; i < lines.size() && lines[i].rfind("|", 0) == 0; ++i) table.Rows.push_back(SplitCells(lines[i]));
        tables.push_back(table);
    }
    return tables;
}

// The texts between backticks, in order.
inline std::vector<std::string> CodeSpans(const std::string& cell) {
    std::vector<std::string> spans;
    for (auto open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const auto close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return spans;
}

// A documented result: a number as the tool prints it ("inf", "-inf", "nan" included), or a message in quotes.
struct TDocResult {
    double Value = 0;
    std::string Error;
};

inline TDocResult ParseResult(const std::string& cell) {
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') return {0, cell.substr(1, cell.size() - 2)};
    TDocResult result;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), result.Value);
    EXPECT_TRUE(error == std::errc() && end == cell.data() + cell.size()) << "not a result: " << cell;
    return result;
}

// Applies "AddParam("x", 2); ClearParams(false)" to the calculator.
inline void ApplyHostCalls(ICalculator& calc, const std::string& cell) {
    for (const std::string& call : CodeSpans(cell)) {
        std::istringstream steps(call);
        for (std::string step; std::getline(steps, step, ';');) {
            step = Trim(step);
            if (step == "ClearParams(false)" || step == "ClearParams(true)") {
                calc.ClearParams(step == "ClearParams(true)");
                continue;
            }
            const auto nameStart = step.find("AddParam(\"") + 10, nameEnd = step.find("\", ");
            ASSERT_TRUE(step.rfind("AddParam(\"", 0) == 0 && nameEnd != std::string::npos && step.back() == ')')
                << "not a host call: " << step;
            const std::string value = step.substr(nameEnd + 3, step.size() - nameEnd - 4);
            calc.AddParam(step.substr(nameStart, nameEnd - nameStart).c_str(), ParseResult(value).Value);
        }
    }
}

// The documented value exactly, on every platform.
inline bool SameResult(double expected, double actual) {
    if (std::isnan(expected) || std::isnan(actual)) return std::isnan(expected) && std::isnan(actual);
    return expected == actual;
}

using TCalcIntfFunction = void(CALC_EXPORT_CALL*)(ICalculator** Intf);

// Every example of the reference's tables gives its documented result and message, each on a fresh calculator.
inline void ExpectEveryExampleResult(TCalcIntfFunction calcIntf, const std::string& path) {
    const std::vector<TDocTable> tables = ReadTables(path);
    ASSERT_FALSE(tables.empty()) << "no tables in " << path;
    for (const TDocTable& table : tables) {
        const int example = table.Column("Example"), result = table.Column("Result");
        const int hostCalls = table.Column("Host calls");
        if (example < 0 || result < 0) continue;
        for (const auto& row : table.Rows) {
            const std::vector<std::string> spans = CodeSpans(row[example]);
            ASSERT_EQ(spans.size(), 1u) << "one example per row: " << row[example];
            SCOPED_TRACE(spans.front());
            ICalculator* calc = nullptr;
            calcIntf(&calc);
            if (hostCalls >= 0) ApplyHostCalls(*calc, row[hostCalls]);
            const double actual = calc->CalcExpression(spans.front().c_str());
            const TDocResult expected = ParseResult(row[result]);
            EXPECT_STREQ(calc->GetErrorText(), expected.Error.c_str());
            EXPECT_TRUE(SameResult(expected.Value, actual)) << "documented " << row[result] << ", got " << actual;
            calc->Release();
        }
    }
}

// The section for users of other calculators: each rewrite gives what other calculators give for the example.
inline void ExpectEveryRewriteResult(TCalcIntfFunction calcIntf, const std::string& path) {
    std::size_t rewrites = 0;
    for (const TDocTable& table : ReadTables(path)) {
        const int rewrite = table.Column("Write it here"), gives = table.Column("Gives");
        if (rewrite < 0 || gives < 0) continue;
        for (const auto& row : table.Rows) {
            const std::vector<std::string> spans = CodeSpans(row[rewrite]);
            ASSERT_EQ(spans.size(), 1u) << "one rewrite per row: " << row[rewrite];
            SCOPED_TRACE(spans.front());
            ICalculator* calc = nullptr;
            calcIntf(&calc);
            const double actual = calc->CalcExpression(spans.front().c_str());
            EXPECT_STREQ(calc->GetErrorText(), "");
            EXPECT_TRUE(SameResult(ParseResult(row[gives]).Value, actual))
                << "documented " << row[gives] << ", got " << actual;
            calc->Release();
            ++rewrites;
        }
    }
    EXPECT_GT(rewrites, 0u) << "no table with the columns \"Write it here\" and \"Gives\"";
}

// Every kind of finding and note that the header declares, by its name.
struct TDiagnosticKind {
    const char* Name;
    int32_t Kind;
    bool IsNote;
};

inline constexpr TDiagnosticKind kDiagnosticKinds[] = {
    {"CALC_FINDING_UNKNOWN_NAME", CALC_FINDING_UNKNOWN_NAME, false},
    {"CALC_FINDING_VALUE_COUNT", CALC_FINDING_VALUE_COUNT, false},
    {"CALC_FINDING_MISSING_OPERAND", CALC_FINDING_MISSING_OPERAND, false},
    {"CALC_FINDING_EXTRA_ARGUMENT", CALC_FINDING_EXTRA_ARGUMENT, false},
    {"CALC_FINDING_UNCLOSED_GROUP", CALC_FINDING_UNCLOSED_GROUP, false},
    {"CALC_FINDING_UNOPENED_GROUP", CALC_FINDING_UNOPENED_GROUP, false},
    {"CALC_FINDING_JOINED_BY_SPACE", CALC_FINDING_JOINED_BY_SPACE, false},
    {"CALC_FINDING_OPERATOR_IN_NAME", CALC_FINDING_OPERATOR_IN_NAME, false},
    {"CALC_FINDING_OPERATOR_BYTE", CALC_FINDING_OPERATOR_BYTE, false},
    {"CALC_FINDING_COMMA_OUTSIDE", CALC_FINDING_COMMA_OUTSIDE, false},
    {"CALC_FINDING_OPERAND_BEFORE", CALC_FINDING_OPERAND_BEFORE, false},
    {"CALC_FINDING_INVALID_NUMBER", CALC_FINDING_INVALID_NUMBER, false},
    {"CALC_NOTE_DIVISOR_GUARD", CALC_NOTE_DIVISOR_GUARD, true},
    {"CALC_NOTE_ZERO_SNAP", CALC_NOTE_ZERO_SNAP, true},
    {"CALC_NOTE_ROUNDED_OPERAND", CALC_NOTE_ROUNDED_OPERAND, true},
    {"CALC_NOTE_ROOT_OF_MAGNITUDE", CALC_NOTE_ROOT_OF_MAGNITUDE, true},
    {"CALC_NOTE_EQUAL_WITHIN_TOLERANCE", CALC_NOTE_EQUAL_WITHIN_TOLERANCE, true},
    {"CALC_NOTE_TRUTH_OF_NUMBER", CALC_NOTE_TRUTH_OF_NUMBER, true},
    {"CALC_NOTE_FACTORIAL_RANGE", CALC_NOTE_FACTORIAL_RANGE, true},
    {"CALC_NOTE_VALUE_COUNT", CALC_NOTE_VALUE_COUNT, true},
};

// Whether the example's findings (or, for a note, its Explain's notes) hold `kind` placed on the text `placed`.
inline bool HasPlacedKind(ICalculator& calc, const TDiagnosticKind& kind, const std::string& example,
                          const std::string& placed) {
    void* out = nullptr;
    if (calc.QueryInterface(IID_ICalculatorDiagnostics, &out) != CALC_S_OK) return false;
    auto* diagnostics = static_cast<ICalculatorDiagnostics*>(out);
    calc.SetExpression(example.c_str());
    if (kind.IsNote) diagnostics->Explain();
    const uint32_t count = kind.IsNote ? diagnostics->GetNoteCount() : diagnostics->GetFindingCount();
    bool found = false;
    for (uint32_t i = 0; i < count; ++i) {
        TCalcFinding finding{};
        if (kind.IsNote) diagnostics->GetNote(i, &finding);
        else diagnostics->GetFinding(i, &finding);
        found = found || (finding.Kind == kind.Kind && example.substr(finding.Start, finding.Length) == placed);
    }
    diagnostics->Release();
    return found;
}

// The tables with a "Placed on" column: each row names a kind whose example has it on that text. Every finding
// kind has a row; every note kind has one in the table of the rules that change a value, which the section for
// users of other calculators holds, and no rule there goes without its note.
inline void ExpectEveryDiagnosticKindDocumented(TCalcIntfFunction calcIntf, const std::string& path) {
    std::vector<std::string> documented, rules;
    for (const TDocTable& table : ReadTables(path)) {
        const int example = table.Column("Example"), placed = table.Column("Placed on");
        const int kindColumn = table.Column("Kind") >= 0 ? table.Column("Kind") : table.Column("Note");
        if (example < 0 || placed < 0 || kindColumn < 0) continue;
        const bool ruleTable = table.Column("Rule that changes a value") >= 0;
        for (const auto& row : table.Rows) {
            const std::vector<std::string> names = CodeSpans(row[kindColumn]), places = CodeSpans(row[placed]);
            ASSERT_EQ(names.size(), 1u) << "one kind per row: " << row[kindColumn];
            ASSERT_EQ(places.size(), 1u) << "one place per row: " << row[placed];
            const std::string text = CodeSpans(row[example]).front();
            SCOPED_TRACE(names.front() + " of " + text);
            const TDiagnosticKind* kind = nullptr;
            for (const TDiagnosticKind& known : kDiagnosticKinds)
                if (names.front() == known.Name) kind = &known;
            ASSERT_NE(kind, nullptr) << "no such kind in uCalcIntf.h";
            EXPECT_EQ(kind->IsNote, ruleTable) << "notes in the rules' table, findings in the findings' table";
            ICalculator* calc = nullptr;
            calcIntf(&calc);
            EXPECT_TRUE(HasPlacedKind(*calc, *kind, text, places.front())) << "not placed on '" << places.front() << "'";
            calc->Release();
            documented.push_back(kind->Name);
        }
    }
    for (const TDiagnosticKind& known : kDiagnosticKinds)
        EXPECT_NE(std::find(documented.begin(), documented.end(), known.Name), documented.end())
            << known.Name << " has no row in " << path;
}

}  // namespace LanguageReference

#endif
