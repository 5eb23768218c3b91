// The second interface: parameters by position, many rows per call, the names an expression reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "uRowsCheck.h"
#include "uTestCalculator.h"

namespace {

using RowsCheck::TRowsCalculator;

TEST(Rows, EveryTableRowOverRandomColumnsMatchesTheSequence) {
    RowsCheck::ExpectEveryTableRowMatchesTheSequence(&CalcIntf);
}

TEST(Rows, ResultsOverAColumnMatchTheSequence) {
    RowsCheck::ExpectResultsOverAColumnMatchTheSequence(&CalcIntf);
}

TEST(Rows, OneRowOfEachColumnCountMatchesTheSequence) {
    RowsCheck::ExpectOneRowOfEachColumnCountMatchesTheSequence(&CalcIntf);
}

// The fused steps that no row of the table makes, over blocks of rows: sums with a parameter's power, cubes in
// and out of their exact range.
TEST(Rows, FusedPowersMatchTheSequence) {
    std::mt19937 random(7);
    for (const char* text : {"x+big^2", "tiny+x^3", "x^2+big^3+x^2", "x-tiny^3", "nan+x^2"})
        RowsCheck::ExpectRowsOfEveryKindMatchTheSequence(&CalcIntf, text, 600, random);
}

// CalculateRows of text over columns of stride 1 (each a parameter's name and its values, of one length), each
// result bit for bit as its row's Calculate gives it.
void ExpectColumnsMatchTheSequence(const char* text, std::initializer_list<std::pair<const char*, const double*>> named,
                                   uint32_t count) {
    SCOPED_TRACE(text);
    TRowsCalculator bulk(&CalcIntf), sequence(&CalcIntf);
    bulk.Calc->SetExpression(text);
    sequence.Calc->SetExpression(text);
    std::vector<TCalcColumn> columns;
    for (const auto& [name, values] : named) columns.push_back({bulk.Rows->ParamIndex(name), 1, values});
    std::vector<double> results(count);
    ASSERT_EQ(bulk.Rows->CalculateRows(count, columns.data(), static_cast<uint32_t>(columns.size()), results.data(),
                                       nullptr),
              CALC_S_OK);
    for (uint32_t r = 0; r < count; ++r) {
        for (const TCalcColumn& column : columns) sequence.Rows->SetParamValue(column.ParamIndex, column.Values[r]);
        const double expected = sequence.Calc->Calculate();
        ASSERT_TRUE(RowsCheck::SameBits(results[r], expected)) << r << ": " << results[r] << " vs " << expected;
    }
}

// Blocks whose every value lies in the exact cube's range, ordinary values of every magnitude from 2^-299 to
// 2^299, and one row outside it in the last block: each cube as its row's Calculate gives it.
TEST(Rows, ExactCubesOverWholeBlocksMatchTheSequence) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> fraction(-2.0, 2.0);
    std::uniform_int_distribution<int> exponent(-298, 298);
    constexpr uint32_t kCount = 1030;
    std::vector<double> xs(kCount);
    for (double& x : xs) x = std::ldexp(fraction(random), exponent(random));
    xs[kCount - 3] = 0x1p-400;
    for (const char* text : {"x^3", "big+x^3", "(x+1)^3-x"})
        ExpectColumnsMatchTheSequence(text, {{"x", xs.data()}}, kCount);
}

// A sum, difference or product of two parameters that the next step takes from the stack, which computes it as it
// reads it (a sum, difference or product: a check comes before any other kind of step), the last of them the
// step that gives the results; over blocks of ordinary values that pass, and a last one that fails on an infinity.
TEST(Rows, PairsReadByTheNextStepMatchTheSequence) {
    std::mt19937 random(19);
    std::uniform_real_distribution<double> ordinary(-4.0, 4.0);
    constexpr uint32_t kCount = 1100;
    std::vector<double> xs(kCount), bigs(kCount), tinies(kCount);
    for (uint32_t r = 0; r < kCount; ++r) {
        xs[r] = ordinary(random);
        bigs[r] = ordinary(random) * 1e3;
        tinies[r] = ordinary(random) * 1e-3;
    }
    bigs[kCount - 5] = kInf;
    for (const char* text : {"x*(big+tiny)", "x*(big-tiny)+1", "x+big*tiny", "x-big*tiny", "x-(big-tiny)*(x+tiny)",
                             "Max(x,big*tiny)+1", "(x>big+tiny) or (x<big-x)"})
        ExpectColumnsMatchTheSequence(text, {{"x", xs.data()}, {"big", bigs.data()}, {"tiny", tinies.data()}}, kCount);
}

// Sums, products, squares and roots leave a value that is not finite untested until it meets another kind of step
// or the end: each chain here turns one into a finite value, or a finite one into NaN, where a block must still
// give the rows alone.
TEST(Rows, UntestedChainsMatchTheSequence) {
    std::mt19937 random(13);
    for (const char* text : {"x*big*big<1", "1/(x*x*big)", "Min(x*big,2)", "(x+big*big) and 1", "Sqt(x-tiny)*0",
                             "x*big-x*big", "Abs(x*big)/big", "not (nan+x)", "(x*big)^2>x", "Sin(x*big*big)"})
        RowsCheck::ExpectRowsOfEveryKindMatchTheSequence(&CalcIntf, text, 600, random);
}

// The rows that a block computes by a math routine's form over many arguments, alone, as a reciprocal and as the
// power row with its own cases (a square, a cube, a NaN operand), over blocks of rows with every kind of value.
TEST(Rows, FunctionRowsOverBlocksMatchTheSequence) {
    std::mt19937 random(11);
    for (const char* text : {"Sin(x)", "Cos(x*big)", "Tan(x)", "Csc(x)", "Sec(x)", "Cot(x)", "Ln(x)", "Log2(x*tiny)",
                             "Log10(x)", "x^big", "Pow(x,2.5)", "x^2.5+big^3", "Pow(big,x)-Ln(x)", "Sinh(x)",
                             "Cosh(x)", "Tanh(x*tiny)", "CscH(x)", "SecH(x)", "CotH(x)", "Hypot(x,big)",
                             "Hypot(x*tiny,3)", "ArcTan(x)", "ArcCot(x)", "ArcCot(x*big)",
                             "ArcSinh(x)", "ArcCosh(x)", "ArcTanh(x/10)", "ArcCscH(x)", "ArcSecH(x/10)", "ArcCotH(x)",
                             "ArcSin(x/10)", "ArcCos(x/10)", "ArcCsc(x)", "ArcSec(x)"})
        RowsCheck::ExpectRowsOfEveryKindMatchTheSequence(&CalcIntf, text, 1100, random);
}

TEST(Rows, ArgumentsAreCheckedBeforeAnyRowAndThenNothingChanges) {
    TRowsCalculator calc(&CalcIntf);
    calc.Calc->SetExpression("x*10");
    const int32_t x = calc.Rows->ParamIndex("x");
    const double values[] = {5, 6};
    double results[2] = {-1, -1};
    const TCalcColumn good = {x, 1, values};
    const TCalcColumn noValues = {x, 1, nullptr};
    const TCalcColumn outside = {1000, 1, values};
    const TCalcColumn negative = {-1, 1, values};
    const struct {
        const char* Name;
        uint32_t Rows;
        std::vector<TCalcColumn> Columns;
        bool NullColumns;
        bool NullResults;
        CalcStatus Status;
    } cases[] = {
        {"results null", 2, {good}, false, true, CALC_E_POINTER},
        {"columns null", 2, {good}, true, false, CALC_E_POINTER},
        {"values null", 2, {good, noValues}, false, false, CALC_E_POINTER},
        {"position beyond the list", 2, {good, outside}, false, false, CALC_E_INVALIDARG},
        {"negative position", 2, {negative}, false, false, CALC_E_INVALIDARG},
        {"no rows", 0, {good}, false, true, CALC_S_OK},
        {"a null pointer before a position outside", 2, {outside, noValues}, false, false, CALC_E_POINTER},
        // One row takes a path of its own, which refuses the same.
        {"one row, results null", 1, {good}, false, true, CALC_E_POINTER},
        {"one row, columns null", 1, {good}, true, false, CALC_E_POINTER},
        {"one row, values null", 1, {good, noValues}, false, false, CALC_E_POINTER},
        {"one row, a position outside", 1, {good, outside}, false, false, CALC_E_INVALIDARG},
        {"one row, a null pointer before a position outside", 1, {outside, noValues}, false, false,
         CALC_E_POINTER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCalcColumn* columns = c.NullColumns ? nullptr : c.Columns.data();
        double* out = c.NullResults ? nullptr : results;
        EXPECT_EQ(calc.Rows->CalculateRows(c.Rows, columns, static_cast<uint32_t>(c.Columns.size()), out, nullptr),
                  c.Status);
        EXPECT_EQ(results[0], -1);  // nothing evaluated
        EXPECT_EQ(calc.Calc->Calculate(), 20);  // x still 2
    }
    EXPECT_EQ(calc.Rows->CalculateRows(2, &good, 1, results, nullptr), CALC_S_OK);
    EXPECT_EQ(results[0], 50);
    EXPECT_EQ(results[1], 60);
    EXPECT_EQ(calc.Calc->Calculate(), 60);  // the last row's value stays
}

// A host's variable bound by address, one row a call, changed between calls so that rows fail and succeed in
// turn: each call gives what SetParamValue and Calculate give, and so do the messages and places after it.
TEST(Rows, OneRowByAddressIsSetParamValueAndCalculate) {
    TRowsCalculator bound(&CalcIntf), sequence(&CalcIntf);
    bound.Calc->AddParam("y", 0);
    sequence.Calc->AddParam("y", 0);
    void* found = nullptr;
    bound.Calc->QueryInterface(IID_ICalculatorDiagnostics, &found);
    auto* boundPlaces = static_cast<ICalculatorDiagnostics*>(found);
    sequence.Calc->QueryInterface(IID_ICalculatorDiagnostics, &found);
    auto* sequencePlaces = static_cast<ICalculatorDiagnostics*>(found);
    for (const char* text : {"Ln(x)*y", "x/y+1", "6*7", "x+"}) {
        SCOPED_TRACE(text);
        bound.Calc->SetExpression(text);
        sequence.Calc->SetExpression(text);
        double x = 0, y = 0;
        const TCalcColumn columns[] = {{bound.Rows->ParamIndex("x"), 0, &x}, {bound.Rows->ParamIndex("y"), 0, &y}};
        const double xs[] = {2, 0, 3, -1, kInf, std::numeric_limits<double>::signaling_NaN(), 0.5, 0.5};
        const double ys[] = {3, 1, 0, 2, 0, 1, 1e-11, 4};
        for (size_t i = 0; i < std::size(xs); ++i) {
            x = xs[i];
            y = ys[i];
            double result = -1;
            const char* error = "unset";
            ASSERT_EQ(bound.Rows->CalculateRows(1, columns, 2, &result, &error), CALC_S_OK);
            sequence.Rows->SetParamValue(columns[0].ParamIndex, x);
            sequence.Rows->SetParamValue(columns[1].ParamIndex, y);
            const double expected = sequence.Calc->Calculate();
            EXPECT_TRUE(RowsCheck::SameBits(result, expected)) << i << ": " << result << " vs " << expected;
            uint32_t start = 7, length = 7, expectedStart = 9, expectedLength = 9;
            const CalcStatus place = boundPlaces->GetErrorPlace(&start, &length);
            EXPECT_EQ(place, sequencePlaces->GetErrorPlace(&expectedStart, &expectedLength)) << i;
            EXPECT_EQ(start, expectedStart) << i;
            EXPECT_EQ(length, expectedLength) << i;
            if (place == CALC_S_OK)
                EXPECT_STREQ(error, sequence.Calc->GetErrorText()) << i;
            else
                EXPECT_EQ(error, nullptr) << i;
            EXPECT_STREQ(bound.Calc->GetErrorText(), sequence.Calc->GetErrorText()) << i;
            // The parameters hold the row's values, quieted.
            EXPECT_TRUE(RowsCheck::SameBits(bound.Calc->CalcExpression("x"), sequence.Calc->CalcExpression("x")));
            bound.Calc->SetExpression(text);
            sequence.Calc->SetExpression(text);
        }
    }
    boundPlaces->Release();
    sequencePlaces->Release();
}

// A position is an index into the current parameter list. The defaults take 0 and 1, so the first
// added name gets 2; after ClearParams(false) the same name is added at 0. Positions kept from
// before a clear must therefore be asked for again.
TEST(Rows, PositionsFollowTheListAndItsFirstMatch) {
    TTestCalculator calc;
    void* out = nullptr;
    ASSERT_EQ(calc->QueryInterface(IID_ICalculatorRows, &out), CALC_S_OK);
    auto* rows = static_cast<ICalculatorRows*>(out);
    // An unknown, empty or null name gives -1, which SetParamValue and CalculateRows refuse as a
    // position.
    const struct {
        const char* Name;
        int32_t Position;
    } afterDefaults[] = {{"INF", 0}, {"pi", 1}, {"Pi", 1}, {"rate", -1}, {"", -1}, {nullptr, -1}};
    for (const auto& c : afterDefaults) EXPECT_EQ(rows->ParamIndex(c.Name), c.Position) << (c.Name ? c.Name : "null");
    calc->AddParam("rate", 1);
    calc->AddParam("RATE", 2);  // the first of equal names wins
    EXPECT_EQ(rows->ParamIndex("Rate"), 2);
    calc->ClearParams(false);
    EXPECT_EQ(rows->ParamIndex("INF"), -1);
    calc->AddParam("rate", 3);
    EXPECT_EQ(rows->ParamIndex("rate"), 0);
    // QueryInterface handed out a reference of its own, which is given back here while calc still
    // exists.
    rows->Release();
}

// A position outside the list, on either side, is refused and the stored 41 stays, so x+1 remains
// 42 after the failed calls.
TEST(Rows, SetParamValueReplacesTheValueAtAPositionOnly) {
    TRowsCalculator calc(&CalcIntf);
    calc.Calc->SetExpression("x+1");
    const int32_t x = calc.Rows->ParamIndex("x");
    EXPECT_EQ(calc.Rows->SetParamValue(x, 41), CALC_S_OK);
    EXPECT_EQ(calc.Calc->Calculate(), 42);
    EXPECT_EQ(calc.Rows->SetParamValue(-1, 1), CALC_E_INVALIDARG);
    EXPECT_EQ(calc.Rows->SetParamValue(1000, 1), CALC_E_INVALIDARG);
    // A signalling NaN does not change the outcome for a bad position: the status is still
    // CALC_E_INVALIDARG.
    EXPECT_EQ(calc.Rows->SetParamValue(-1, std::numeric_limits<double>::signaling_NaN()), CALC_E_INVALIDARG);
    EXPECT_EQ(calc.Calc->Calculate(), 42);
    // A signalling NaN is stored quieted: NaN in, NaN out, no fault.
    EXPECT_EQ(calc.Rows->SetParamValue(x, std::numeric_limits<double>::signaling_NaN()), CALC_S_OK);
    EXPECT_TRUE(std::isnan(calc.Calc->Calculate()));
    EXPECT_STREQ(calc.Calc->GetErrorText(), "");
}

// A column's signalling NaN gives what SetParamValue of it gives: the quieted NaN, also where it is the result.
TEST(Rows, ASignallingNaNInAColumnIsQuietedAsSetParamValueQuietsIt) {
    TRowsCalculator calc(&CalcIntf);
    const double values[] = {std::numeric_limits<double>::signaling_NaN()};
    const TCalcColumn column = {calc.Rows->ParamIndex("x"), 0, values};
    // In "x" and "(x)" no operator could quiet the value on its way to the result; "x+1" and "x>1"
    // send it through a step as well.
    for (const char* text : {"x", "(x)", "x+1", "x>1"}) {
        SCOPED_TRACE(text);
        calc.Calc->SetExpression(text);
        double bulk = 0;
        ASSERT_EQ(calc.Rows->CalculateRows(1, &column, 1, &bulk, nullptr), CALC_S_OK);
        calc.Rows->SetParamValue(column.ParamIndex, values[0]);
        const double alone = calc.Calc->Calculate();
        // The bytes are compared because a NaN is unequal even to itself, so EXPECT_EQ on the two
        // doubles would fail for equal results. This also catches a difference in the NaN's sign
        // or payload.
        EXPECT_EQ(std::memcmp(&bulk, &alone, sizeof bulk), 0);
    }
}

// Names are listed in order of first appearance and in the spelling of that first use. They are
// compared without case, so RATE adds nothing after Rate. A predefined parameter such as PI is
// listed like any other. A leading digit does not make a number: 2y and 1e5 count as names.
TEST(Rows, NamesAreTheDistinctNamesTheExpressionReads) {
    TRowsCalculator calc(&CalcIntf);
    const struct {
        const char* Text;
        std::vector<std::string> Names;
    } cases[] = {
        {"a+b*a", {"a", "b"}},
        {"Rate*x + RATE - rate2 + 2y", {"Rate", "x", "rate2", "2y"}},
        {"sqrt(16)", {"t"}},  // Sqr, then the unknown name t
        {"Max(1,2) + PI", {"PI"}},
        {"1e5", {"1e5"}},
        {"1+2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        calc.Calc->SetExpression(c.Text);
        ASSERT_EQ(calc.Rows->GetNameCount(), c.Names.size());
        for (uint32_t i = 0; i < c.Names.size(); ++i) EXPECT_EQ(calc.Rows->GetName(i), c.Names[i]);
        // The index just past the last name gives null; for "1+2", which reads no name, that is
        // already index 0.
        EXPECT_EQ(calc.Rows->GetName(static_cast<uint32_t>(c.Names.size())), nullptr);
    }
    calc.Calc->SetExpression("rate2");
    EXPECT_LT(calc.Rows->ParamIndex(calc.Rows->GetName(0)), 0);  // how a host finds the unknown ones
}

// Many distinct names, each written again in another case: each counts once, in order of first appearance.
TEST(Rows, NamesOfALongExpressionAreEachCountedOnce) {
    TRowsCalculator calc(&CalcIntf);
    std::string text = "0";
    for (int i = 0; i < 3000; ++i) text += "+v" + std::to_string(i);
    for (int i = 2999; i >= 0; i -= 7) text += "+V" + std::to_string(i);
    calc.Calc->SetExpression(text.c_str());
    ASSERT_EQ(calc.Rows->GetNameCount(), 3000u);
    for (uint32_t i = 0; i < 3000; ++i) ASSERT_EQ(calc.Rows->GetName(i), "v" + std::to_string(i));
}

// A name added after SetExpression makes the program anew at the first row, which must still read its own values.
TEST(Rows, TheFirstRowAfterANewNameReadsItsOwnValues) {
    TRowsCalculator calc(&CalcIntf);
    calc.Calc->SetExpression("rate*2");
    // The value 1 would give 2, which is none of the expected results, so a first row that read
    // the list's value instead of its column's would be noticed.
    calc.Calc->AddParam("rate", 1);
    const double values[] = {10, 20, 30};
    const TCalcColumn column = {calc.Rows->ParamIndex("rate"), 1, values};
    double results[3];
    ASSERT_EQ(calc.Rows->CalculateRows(3, &column, 1, results, nullptr), CALC_S_OK);
    EXPECT_EQ(results[0], 20);
    EXPECT_EQ(results[1], 40);
    EXPECT_EQ(results[2], 60);
}

TEST(Rows, AConstantOrFailingProgramGivesEveryRowItsOutcome) {
    TRowsCalculator calc(&CalcIntf);
    const double values[] = {1, 2, 3};
    const TCalcColumn column = {calc.Rows->ParamIndex("x"), 1, values};
    double results[3];
    // The entries start uninitialised, so the later checks for null also show that CalculateRows
    // writes an entry for a row without an error.
    const char* errors[3];
    calc.Calc->SetExpression("6*7");
    ASSERT_EQ(calc.Rows->CalculateRows(3, &column, 1, results, errors), CALC_S_OK);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(results[r], 42);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(errors[r], nullptr);
    calc.Calc->SetExpression("x+");
    // The call itself still returns CALC_S_OK: a failing expression is reported through each row's
    // error entry, not through the status.
    ASSERT_EQ(calc.Rows->CalculateRows(3, &column, 1, results, errors), CALC_S_OK);
    for (int r = 0; r < 3; ++r) EXPECT_STREQ(errors[r], kEmptyStackMessage);
    // The column's last value, 3, stays in x even though the constant program never read it and
    // the failing one gave no result.
    EXPECT_EQ(calc.Calc->CalcExpression("x"), 3);
    // No parameter at all, and no column.
    calc.Calc->ClearParams(false);
    calc.Calc->SetExpression("(1+2)*3");
    // A null column pointer is accepted together with a count of 0; with a count of 1 it is
    // refused with CALC_E_POINTER, as the argument test shows.
    ASSERT_EQ(calc.Rows->CalculateRows(3, nullptr, 0, results, errors), CALC_S_OK);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(results[r], 9);
}

}  // namespace
