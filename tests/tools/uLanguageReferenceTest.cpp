// docs/language.md against the library: every operator row documented with its spelling, rank and arity, and
// every example giving its documented result.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "uCalcHost.h"
#include "uCalculatorTable.h"

namespace {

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

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> SplitCells(const std::string& line) {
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

std::vector<TDocTable> ReadTables(const std::string& path) {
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
std::vector<std::string> CodeSpans(const std::string& cell) {
    std::vector<std::string> spans;
    for (auto open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const auto close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return spans;
}

const std::vector<TDocTable>& Reference() {
    static const std::vector<TDocTable> tables = ReadTables(EXPRCALC_LANGUAGE_REFERENCE);
    return tables;
}

struct TDocOperator {
    std::string Rank;
    std::string Arity;
    std::string Example;
};

// The rows of the operator tables, keyed by their set of spellings.
std::map<std::set<std::string>, TDocOperator> DocumentedOperators() {
    std::map<std::set<std::string>, TDocOperator> operators;
    for (const TDocTable& table : Reference()) {
        const int spelling = table.Column("Spelling"), rank = table.Column("Rank"), arity = table.Column("Arity");
        const int example = table.Column("Example");
        if (spelling < 0 || rank < 0 || arity < 0 || example < 0) continue;
        for (const auto& row : table.Rows) {
            const std::vector<std::string> spans = CodeSpans(row[spelling]);
            const std::vector<std::string> examples = CodeSpans(row[example]);
            const std::set<std::string> key(spans.begin(), spans.end());
            EXPECT_EQ(operators.count(key), 0u) << row[spelling] << " is documented twice";
            operators[key] = {row[rank], row[arity], examples.empty() ? "" : examples.front()};
        }
    }
    return operators;
}

// How a row of the table is written: its name, and its code character where the text may use the code itself.
std::set<std::string> Spellings(const TOperatorRec& row) {
    std::set<std::string> spellings;
    if (!row.Name.empty()) spellings.insert(std::string(row.Name));
    if (static_cast<unsigned char>(row.Code) < 0x80) spellings.insert(std::string(1, row.Code));
    return spellings;
}

TEST(LanguageReference, DocumentsEveryOperatorWithItsSpellingRankAndArity) {
    const auto documented = DocumentedOperators();
    for (const TOperatorRec& row : OperatorTable) {
        const std::set<std::string> spellings = Spellings(row);
        const std::string shown = *spellings.rbegin();
        SCOPED_TRACE(shown);
        const auto found = documented.find(spellings);
        ASSERT_TRUE(found != documented.end()) << "no row with exactly the spellings of " << shown;
        EXPECT_EQ(found->second.Rank, std::to_string(row.Priority));
        EXPECT_EQ(found->second.Arity, std::to_string(row.ArgCount));
        EXPECT_FALSE(found->second.Example.empty()) << "no example";
    }
    EXPECT_EQ(documented.size(), OperatorTable.size()) << "rows that document no operator of the table";
}

// A documented result: a number as the tool prints it ("inf", "-inf", "nan" included), or a message in quotes.
struct TDocResult {
    double Value = 0;
    std::string Error;
};

TDocResult ParseResult(const std::string& cell) {
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') return {0, cell.substr(1, cell.size() - 2)};
    TDocResult result;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), result.Value);
    EXPECT_TRUE(error == std::errc() && end == cell.data() + cell.size()) << "not a result: " << cell;
    return result;
}

// Applies "AddParam("x", 2); ClearParams(false)" to the calculator.
void ApplyHostCalls(ICalculator& calc, const std::string& cell) {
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

bool SameResult(double expected, double actual) {
    if (std::isnan(expected) || std::isnan(actual)) return std::isnan(expected) && std::isnan(actual);
    if (expected == actual) return true;
    // The last bits of a transcendental function may differ between math libraries.
    return std::fabs(actual - expected) <= 1e-15 * std::fabs(expected);
}

TEST(LanguageReference, EveryExampleGivesItsDocumentedResult) {
    for (const TDocTable& table : Reference()) {
        const int example = table.Column("Example"), result = table.Column("Result");
        const int hostCalls = table.Column("Host calls");
        if (example < 0 || result < 0) continue;
        for (const auto& row : table.Rows) {
            const std::vector<std::string> spans = CodeSpans(row[example]);
            ASSERT_EQ(spans.size(), 1u) << "one example per row: " << row[example];
            SCOPED_TRACE(spans.front());
            const exprcalc::CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
            if (hostCalls >= 0) ApplyHostCalls(*calc, row[hostCalls]);
            const double actual = calc->CalcExpression(spans.front().c_str());
            const TDocResult expected = ParseResult(row[result]);
            EXPECT_STREQ(calc->GetErrorText(), expected.Error.c_str());
            EXPECT_TRUE(SameResult(expected.Value, actual)) << "documented " << row[result] << ", got " << actual;
        }
    }
}

// The section for users of other calculators: each rewrite gives what other calculators give for the example.
TEST(LanguageReference, EveryRewriteGivesItsDocumentedResult) {
    std::size_t rewrites = 0;
    for (const TDocTable& table : Reference()) {
        const int rewrite = table.Column("Write it here"), gives = table.Column("Gives");
        if (rewrite < 0 || gives < 0) continue;
        for (const auto& row : table.Rows) {
            const std::vector<std::string> spans = CodeSpans(row[rewrite]);
            ASSERT_EQ(spans.size(), 1u) << "one rewrite per row: " << row[rewrite];
            SCOPED_TRACE(spans.front());
            const exprcalc::CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
            const double actual = calc->CalcExpression(spans.front().c_str());
            EXPECT_STREQ(calc->GetErrorText(), "");
            EXPECT_TRUE(SameResult(ParseResult(row[gives]).Value, actual)) << "documented " << row[gives] << ", got " << actual;
            ++rewrites;
        }
    }
    EXPECT_GT(rewrites, 0u) << "no table with the columns \"Write it here\" and \"Gives\"";
}

}  // namespace
