// The third interface through the DLL: the shared table's findings, notes and places, the same as on Linux, and
// Explain held to Calculate on the expression table.
#include <gtest/gtest.h>

#include <string_view>

#include "uDiagnosticsCases.h"
#include "uExpressionCases.h"
#include "uHostLibrary.h"
#include "uQueryInterfaceCheck.h"

namespace {

using Diagnostics = THostTest;
using namespace DiagnosticsCases;

TEST_F(Diagnostics, EveryRowHasItsFindingsNotesAndErrorPlace) {
    for (const TCase& row : Cases()) {
        ICalculator* calc = NewCalculator();
        ExpectCase(calc, row);
        EXPECT_EQ(calc->Release(), 0u);
    }
}

TEST_F(Diagnostics, ExplainEvaluatesAsCalculateDoesOnTheWholeTable) {
    ICalculator* calc = NewCalculator();
    ICalculatorDiagnostics* diagnostics = DiagnosticsOf(calc);
    for (const TCaseParam& param : kCaseParams) calc->AddParam(param.Name, param.Value);
    for (const TExpressionCase& row : kExpressionCases) {
        SCOPED_TRACE(std::string_view(row.Text).substr(0, 80));
        ExpectExplainAsCalculate(calc, diagnostics, row.Text);
    }
    diagnostics->Release();
    EXPECT_EQ(calc->Release(), 0u);
}

TEST_F(Diagnostics, QueryInterfaceLeadsBetweenTheThreeInterfaces) {
    ICalculator* calc = NewCalculator();
    ExpectQueryInterfaceLeadsToDiagnostics(calc);
    EXPECT_EQ(calc->Release(), 0u);
}

}  // namespace
