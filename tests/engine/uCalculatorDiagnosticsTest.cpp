#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "uCalcMessages.h"
#include "uDiagnosticsCases.h"
#include "uQueryInterfaceCheck.h"
#include "uTestCalculator.h"

using namespace DiagnosticsCases;

namespace {

// A calculator and its third interface, both released at the end.
class TDiagnosed {
public:
    TDiagnosed() : FDiagnostics(DiagnosticsOf(FCalc.get())) {}
    ~TDiagnosed() { FDiagnostics->Release(); }
    TDiagnosed(const TDiagnosed&) = delete;
    TDiagnosed& operator=(const TDiagnosed&) = delete;
    ICalculator* Calc() const { return FCalc.get(); }
    ICalculatorDiagnostics* operator->() const { return FDiagnostics; }
    ICalculatorDiagnostics* get() const { return FDiagnostics; }

private:
    TTestCalculator FCalc;
    ICalculatorDiagnostics* FDiagnostics;
};

std::vector<int32_t> FindingKinds(ICalculatorDiagnostics* diagnostics) {
    std::vector<int32_t> kinds;
    for (const TPlaced& placed : Placed(diagnostics, false, ~size_t{0})) kinds.push_back(placed.Kind);
    return kinds;
}

}  // namespace

TEST(Diagnostics, EveryRowHasItsFindingsNotesAndErrorPlace) {
    for (const TCase& row : Cases()) {
        TTestCalculator calc;
        ExpectCase(calc.get(), row);
    }
}

// The shared table's every row: the same bits and message through Explain as through Calculate, the place inside
// the text.
TEST(Diagnostics, ExplainEvaluatesAsCalculateDoesOnTheWholeTable) {
    TDiagnosed diagnosed;
    for (const TCaseParam& param : kCaseParams) diagnosed.Calc()->AddParam(param.Name, param.Value);
    for (const TExpressionCase& row : kExpressionCases) {
        SCOPED_TRACE(std::string_view(row.Text).substr(0, 80));
        ExpectExplainAsCalculate(diagnosed.Calc(), diagnosed.get(), row.Text);
    }
}

TEST(Diagnostics, FindingsFollowTheParameterList) {
    TDiagnosed diagnosed;
    diagnosed.Calc()->SetExpression("y+1");
    EXPECT_EQ(FindingKinds(diagnosed.get()),
              (std::vector<int32_t>{CALC_FINDING_UNKNOWN_NAME, CALC_FINDING_MISSING_OPERAND}));
    diagnosed.Calc()->AddParam("Y", 1);
    EXPECT_EQ(FindingKinds(diagnosed.get()), std::vector<int32_t>{});
    diagnosed.Calc()->ClearParams(true);
    EXPECT_EQ(FindingKinds(diagnosed.get()).size(), 2u);
    diagnosed.Calc()->SetExpression("1+2");
    EXPECT_EQ(FindingKinds(diagnosed.get()), std::vector<int32_t>{});
}

TEST(Diagnostics, QuestionsOutsideTheRangeOrWithoutRoomFail) {
    TDiagnosed diagnosed;
    diagnosed.Calc()->SetExpression("y");
    TCalcFinding finding{7, 7, 7, "kept"};
    EXPECT_EQ(diagnosed->GetFinding(2, &finding), CALC_E_INVALIDARG);
    EXPECT_EQ(finding.Kind, 7);
    EXPECT_EQ(diagnosed->GetFinding(0, nullptr), CALC_E_POINTER);
    EXPECT_EQ(diagnosed->Explain(), 0);
    EXPECT_EQ(diagnosed->GetNoteCount(), 1u);
    EXPECT_EQ(diagnosed->GetNote(1, &finding), CALC_E_INVALIDARG);
    EXPECT_EQ(diagnosed->GetNote(0, nullptr), CALC_E_POINTER);
    uint32_t start = 0;
    EXPECT_EQ(diagnosed->GetErrorPlace(&start, nullptr), CALC_E_POINTER);
    EXPECT_EQ(diagnosed->GetErrorPlace(nullptr, &start), CALC_E_POINTER);
}

// Each kind of evaluation leaves its own outcome: the place of its failure, or none.
TEST(Diagnostics, TheErrorPlaceIsTheLastEvaluations) {
    TDiagnosed diagnosed;
    ICalculator* calc = diagnosed.Calc();
    const std::pair<uint32_t, uint32_t> none{kNoFailure, 0};
    EXPECT_EQ(ErrorPlace(diagnosed.get()), none);
    EXPECT_EQ(calc->CalcExpression("1 + Ln(0)"), 0);
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(4u, 2u));
    EXPECT_EQ(calc->Calculate(), 0);  // the same failure again, from the places made the first time
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(4u, 2u));
    calc->SetExpression("1+2");  // no evaluation yet: the failure stands, cut to the new text
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(3u, 0u));
    EXPECT_EQ(calc->Calculate(), 3);
    EXPECT_EQ(ErrorPlace(diagnosed.get()), none);
    EXPECT_FALSE(calc->CalcExpressionBool("0 or"));
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(2u, 2u));
    EXPECT_TRUE(calc->CalcExpressionBool("1 or 0"));
    EXPECT_EQ(ErrorPlace(diagnosed.get()), none);
    EXPECT_EQ(calc->CalcExpression("PI"), 3.141592653589793);  // a constant program, right after a failure
    calc->SetExpression("1)");
    EXPECT_EQ(diagnosed->Explain(), 0);
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(1u, 1u));
    calc->SetExpression("7");
    EXPECT_EQ(calc->Calculate(), 7);
    EXPECT_EQ(ErrorPlace(diagnosed.get()), none);
}

// The rows' last failure is the place: a row that succeeds after it does not take it away.
TEST(Diagnostics, CalculateRowsLeavesItsLastFailingRowsPlace) {
    TDiagnosed diagnosed;
    ICalculator* calc = diagnosed.Calc();
    calc->AddParam("a", 1);
    void* out = nullptr;
    ASSERT_EQ(calc->QueryInterface(IID_ICalculatorRows, &out), CALC_S_OK);
    auto* rows = static_cast<ICalculatorRows*>(out);
    calc->SetExpression("Ln(a) + Sqt(0-Ln(a-1))");
    const double values[] = {0, 1, 2, 3, 4, 5, 6, 7, 2, 3};
    const TCalcColumn column{rows->ParamIndex("a"), 1, values};
    double results[10];
    ASSERT_EQ(rows->CalculateRows(10, &column, 1, results, nullptr), CALC_S_OK);
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(14u, 2u));  // a = 1: the second Ln, of 0
    EXPECT_EQ(calc->Calculate(), results[9]);
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(kNoFailure, 0u));
    ASSERT_EQ(rows->CalculateRows(1, &column, 1, results, nullptr), CALC_S_OK);
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(0u, 2u));  // a = 0: the first Ln
    calc->SetExpression("a");
    ASSERT_EQ(rows->CalculateRows(3, &column, 1, results, nullptr), CALC_S_OK);
    EXPECT_EQ(ErrorPlace(diagnosed.get()), std::make_pair(kNoFailure, 0u));
    rows->Release();
}

// Notes stand until the next Explain or SetExpression; Calculate leaves them.
TEST(Diagnostics, NotesAreTheLastExplains) {
    TDiagnosed diagnosed;
    diagnosed.Calc()->SetExpression("0/0");
    EXPECT_EQ(diagnosed->GetNoteCount(), 0u);
    EXPECT_EQ(diagnosed->Explain(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(diagnosed->GetNoteCount(), 1u);
    EXPECT_EQ(diagnosed.Calc()->Calculate(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(diagnosed->GetNoteCount(), 1u);
    diagnosed.Calc()->SetExpression("0/0");  // the same text anew: its notes are for an Explain to give again
    EXPECT_EQ(diagnosed->GetNoteCount(), 0u);
}

TEST(Diagnostics, GetVersionGivesTheHeadersFourNumbers) {
    TDiagnosed diagnosed;
    uint32_t major = 9, minor = 9, patch = 9, build = 9;
    diagnosed->GetVersion(&major, &minor, &patch, &build);
    EXPECT_EQ(major, 2u);
    EXPECT_EQ(minor, 0u);
    EXPECT_EQ(patch, 0u);
    EXPECT_EQ(build, 1u);
    EXPECT_EQ(build, static_cast<uint32_t>(EXPRCALC_VERSION_BUILD));
    diagnosed->GetVersion(nullptr, &minor, nullptr, nullptr);  // a null pointer is skipped
}

TEST(Diagnostics, QueryInterfaceLeadsBetweenTheThreeInterfaces) {
    TTestCalculator calc;
    ExpectQueryInterfaceLeadsToDiagnostics(calc.get());
}
