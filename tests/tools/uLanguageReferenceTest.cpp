// docs/language.md against the library: every operator row documented with its spelling, rank and arity, and
// every example giving its documented result.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "uCalcIntf.h"
#include "uCalculatorTable.h"
#include "uLanguageReference.h"

namespace {

using LanguageReference::CodeSpans;
using LanguageReference::TDocTable;

const std::vector<TDocTable>& Reference() {
    static const std::vector<TDocTable> tables = LanguageReference::ReadTables(EXPRCALC_LANGUAGE_REFERENCE);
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

TEST(LanguageReference, EveryExampleGivesItsDocumentedResult) {
    LanguageReference::ExpectEveryExampleResult(&CalcIntf, EXPRCALC_LANGUAGE_REFERENCE);
}

// The section for users of other calculators: each rewrite gives what other calculators give for the example.
TEST(LanguageReference, EveryRewriteGivesItsDocumentedResult) {
    LanguageReference::ExpectEveryRewriteResult(&CalcIntf, EXPRCALC_LANGUAGE_REFERENCE);
}

// The rules that change a value and the note kinds held together, and every finding kind with its example.
TEST(LanguageReference, DocumentsEveryDiagnosticKindWithAnExampleAndItsPlace) {
    LanguageReference::ExpectEveryDiagnosticKindDocumented(&CalcIntf, EXPRCALC_LANGUAGE_REFERENCE);
}

}  // namespace
