// CalculateRows held to the sequence it stands for, by one body on Linux and under Wine: for each row, the columns'
// SetParamValue and a Calculate. Results bit for bit, each row's message, the message left afterwards and the
// parameters' last values.
#ifndef EXPRCALC_TESTS_UROWSCHECK_H
#define EXPRCALC_TESTS_UROWSCHECK_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "uCalcIntf.h"
#include "uExpressionCases.h"

namespace RowsCheck {

using TCalcIntf = void(CALC_EXPORT_CALL*)(ICalculator** Intf);

// A calculator holding the defaults and the table's parameters, with its second interface.
struct TRowsCalculator {
    explicit TRowsCalculator(TCalcIntf calcIntf) {
        calcIntf(&Calc);
        for (const TCaseParam& param : kCaseParams) Calc->AddParam(param.Name, param.Value);
        void* rows = nullptr;
        Calc->QueryInterface(IID_ICalculatorRows, &rows);
        Rows = static_cast<ICalculatorRows*>(rows);
    }
    ~TRowsCalculator() {
        if (Rows != nullptr) Rows->Release();
        if (Calc != nullptr) Calc->Release();
    }
    TRowsCalculator(const TRowsCalculator&) = delete;
    TRowsCalculator& operator=(const TRowsCalculator&) = delete;

    ICalculator* Calc = nullptr;
    ICalculatorRows* Rows = nullptr;
};

// Values that make rows fail, give NaN or infinities, or hit the guards, beside ordinary ones.
inline double RandomValue(std::mt19937& random) {
    static const double kValues[] = {0.0, -0.0, 1.0, 2.0, -1.0, 0.5, 0.4, 3.7, 1e-11, 1e200, 1e308, 1e-320,
                                     9223372036854775808.0, kInf, -kInf, kNan,
                                     std::numeric_limits<double>::signaling_NaN()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kValues)));
    const int i = pick(random);
    if (i < static_cast<int>(std::size(kValues))) return kValues[i];
    return std::uniform_real_distribution<double>(-10.0, 10.0)(random);
}

// Any: the values above. Ordinary: finite, nonzero values of ordinary magnitudes, rows that no guard stops, so that
// whole blocks of them succeed and their results come from the blocks, not from the rows alone; Positive: those
// of them above zero, inside the domain of the logarithms and roots too.
enum class TValues { Any, Ordinary, Positive };

inline double OrdinaryValue(std::mt19937& random, bool positive) {
    const double fraction = std::uniform_real_distribution<double>(0.5, 1.0)(random);
    const int exponent = std::uniform_int_distribution<int>(-8, 8)(random);
    return std::ldexp(positive || random() % 2 == 0 ? fraction : -fraction, exponent);
}

inline double ValueOfKind(TValues kind, std::mt19937& random) {
    return kind == TValues::Any ? RandomValue(random) : OrdinaryValue(random, kind == TValues::Positive);
}

struct TColumnData {
    std::vector<double> Storage;
    TCalcColumn Column;
};

// A column over the parameter of the table named Name: stride 1, 0 (one value for every row), 2 or -1 (from the end
// of its storage backwards).
inline TColumnData RandomColumn(ICalculatorRows* rows, const char* name, uint32_t rowCount, std::mt19937& random,
                                TValues kind) {
    static const int32_t kStrides[] = {1, 0, 2, -1};
    const int32_t stride = kStrides[std::uniform_int_distribution<int>(0, 3)(random)];
    TColumnData data;
    data.Storage.resize(stride == 0 ? 1 : static_cast<size_t>(rowCount) * static_cast<size_t>(std::abs(stride)));
    for (double& v : data.Storage) v = ValueOfKind(kind, random);
    const double* values = stride < 0 ? data.Storage.data() + data.Storage.size() - 1 : data.Storage.data();
    data.Column = {rows->ParamIndex(name), stride, values};
    return data;
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One expression over rowCount rows of random columns: CalculateRows against the sequence on a second calculator,
// and each row's message against a fresh calculator in that row's state.
inline void ExpectRowsMatchTheSequence(TCalcIntf calcIntf, const char* text, uint32_t rowCount, std::mt19937& random,
                                       TValues kind = TValues::Any) {
    SCOPED_TRACE(text);
    TRowsCalculator bulk(calcIntf), sequence(calcIntf);
    ASSERT_NE(bulk.Rows, nullptr);
    static const char* const kBound[] = {"x", "nan", "big", "x", "tiny"};  // x twice: the later column wins
    const int columns = std::uniform_int_distribution<int>(0, static_cast<int>(std::size(kBound)))(random);
    std::vector<TColumnData> data;
    for (int c = 0; c < columns; ++c) data.push_back(RandomColumn(bulk.Rows, kBound[c], rowCount, random, kind));
    std::vector<TCalcColumn> cols;
    for (const TColumnData& d : data) cols.push_back(d.Column);

    bulk.Calc->SetExpression(text);
    sequence.Calc->SetExpression(text);
    std::vector<double> results(rowCount, -123.0);
    std::vector<const char*> errors(rowCount, "unset");
    ASSERT_EQ(bulk.Rows->CalculateRows(rowCount, cols.data(), static_cast<uint32_t>(cols.size()), results.data(),
                                       errors.data()),
              CALC_S_OK);
    for (uint32_t r = 0; r < rowCount; ++r) {
        for (const TCalcColumn& c : cols)
            sequence.Rows->SetParamValue(c.ParamIndex, c.Values[static_cast<ptrdiff_t>(r) * c.Stride]);
        const double expected = sequence.Calc->Calculate();
        ASSERT_TRUE(SameBits(results[r], expected)) << "row " << r << ": " << results[r] << " vs " << expected;
        TRowsCalculator fresh(calcIntf);
        for (const TCalcColumn& c : cols)
            fresh.Rows->SetParamValue(c.ParamIndex, c.Values[static_cast<ptrdiff_t>(r) * c.Stride]);
        fresh.Calc->CalcExpression(text);
        const std::string message = fresh.Calc->GetErrorText();
        if (message.empty()) {
            ASSERT_EQ(errors[r], nullptr) << "row " << r;
        } else {
            ASSERT_NE(errors[r], nullptr) << "row " << r;
            ASSERT_EQ(std::string(errors[r]), message) << "row " << r;
        }
    }
    EXPECT_STREQ(bulk.Calc->GetErrorText(), sequence.Calc->GetErrorText());
    // The parameters hold the last row's values.
    for (const char* name : kBound) {
        const double left = bulk.Calc->CalcExpression(name), right = sequence.Calc->CalcExpression(name);
        EXPECT_TRUE(SameBits(left, right) || (std::isnan(left) && std::isnan(right))) << name;
    }
}

// Over values of every kind, where nearly every block has a row that sends it to the rows alone, and over ordinary
// values and more rows than two of the widest blocks hold, where the blocks give the results.
inline void ExpectRowsOfEveryKindMatchTheSequence(TCalcIntf calcIntf, const char* text, uint32_t rowCount,
                                                  std::mt19937& random) {
    ExpectRowsMatchTheSequence(calcIntf, text, rowCount, random, TValues::Any);
    for (const TValues kind : {TValues::Ordinary, TValues::Positive})
        ExpectRowsMatchTheSequence(calcIntf, text, 1100, random, kind);
}

// Every row of the shared table, over many rows and as one row (a host's variables bound by address).
inline void ExpectEveryTableRowMatchesTheSequence(TCalcIntf calcIntf) {
    std::mt19937 random(20261225);
    for (const TExpressionCase& row : kExpressionCases) {
        ExpectRowsOfEveryKindMatchTheSequence(calcIntf, row.Text, 150, random);
        ExpectRowsMatchTheSequence(calcIntf, row.Text, 1, random);
    }
}

// One row over each count of columns from none to more than the call writes out on its own, each column on a
// parameter of its own (v0, v1, ...), for a program that reads them all, a constant one and one that fails (with no
// error slot): the sequence's result, message and parameters, also where the last column holds a signalling NaN or
// repeats the first one's position (the later wins), and nothing changed where the last column cannot be read.
inline void ExpectOneRowOfEachColumnCountMatchesTheSequence(TCalcIntf calcIntf) {
    constexpr uint32_t kMostColumns = 11;
    static const char* const kNames[kMostColumns] = {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"};
    enum TLast { lOrdinary, lSignallingNaN, lFirstPosition, lNoValues, lOutside };
    const struct {
        TLast Last;
        CalcStatus Status;
    } kCases[] = {{lOrdinary, CALC_S_OK},
                  {lSignallingNaN, CALC_S_OK},
                  {lFirstPosition, CALC_S_OK},
                  {lNoValues, CALC_E_POINTER},
                  {lOutside, CALC_E_INVALIDARG}};
    const char* const texts[] = {"v0+3*v1+5*v2+7*v3+9*v4+11*v5+13*v6+15*v7+17*v8+19*v9+21*v10", "6*7",
                                 "v3/(v0-v0)"};
    TRowsCalculator bulk(calcIntf), sequence(calcIntf);
    for (const char* name : kNames) {
        bulk.Calc->AddParam(name, -1.0);
        sequence.Calc->AddParam(name, -1.0);
    }
    double variables[kMostColumns];
    for (const char* text : texts) {
        const bool withErrors = text != texts[2];
        for (uint32_t count = 0; count <= kMostColumns; ++count) {
            for (const auto& c : kCases) {
                if (count == 0 && c.Last != lOrdinary) continue;
                SCOPED_TRACE(std::string(text) + ", " + std::to_string(count) + " columns, case " +
                             std::to_string(c.Last));
                bulk.Calc->SetExpression(text);
                sequence.Calc->SetExpression(text);
                std::vector<TCalcColumn> columns;
                for (uint32_t k = 0; k < count; ++k) {
                    variables[k] = 0.25 * (k + 1) + count + static_cast<int>(c.Last);  // new values for every call
                    columns.push_back({bulk.Rows->ParamIndex(kNames[k]), 0, &variables[k]});
                }
                if (count > 0) {
                    TCalcColumn& last = columns.back();
                    if (c.Last == lSignallingNaN) variables[count - 1] = std::numeric_limits<double>::signaling_NaN();
                    if (c.Last == lFirstPosition) last.ParamIndex = columns.front().ParamIndex;
                    if (c.Last == lNoValues) last.Values = nullptr;
                    if (c.Last == lOutside) last.ParamIndex = 1000;
                }
                double result = -123.0;
                const char* error = "unset";
                ASSERT_EQ(bulk.Rows->CalculateRows(1, columns.data(), count, &result, withErrors ? &error : nullptr),
                          c.Status);
                if (c.Status != CALC_S_OK) {
                    EXPECT_EQ(result, -123.0);
                } else {
                    for (const TCalcColumn& column : columns) sequence.Rows->SetParamValue(column.ParamIndex, *column.Values);
                    const double expected = sequence.Calc->Calculate();
                    EXPECT_TRUE(SameBits(result, expected)) << result << " vs " << expected;
                    const std::string message = sequence.Calc->GetErrorText();
                    if (withErrors) {
                        if (message.empty())
                            EXPECT_EQ(error, nullptr);
                        else
                            EXPECT_STREQ(error, message.c_str());
                    }
                    EXPECT_STREQ(bulk.Calc->GetErrorText(), message.c_str());
                }
                // The parameters hold the row's values, quieted, or what they held before.
                for (const char* name : kNames)
                    EXPECT_TRUE(SameBits(bulk.Calc->CalcExpression(name), sequence.Calc->CalcExpression(name))) << name;
            }
        }
    }
}

// Results that lie over a column's values: the call must give what the sequence gives, each row reading what the
// rows before it wrote. Each layout places the column of x and the results in one buffer (from its index
// kMargin, so that a column may run backwards); a second column, of big, lies apart. The sequence runs on a copy
// of the buffer; the buffers, each row's message and the parameters afterwards must agree.
struct TOverlap {
    const char* Name;
    int32_t Stride;
    ptrdiff_t Values;   // where the column of x starts, from the results; for a negative stride, its first row
    bool InRows;        // Values counts in rows (RowCount - 1 + Values), for a column that runs backwards
};

inline void ExpectResultsOverAColumnMatchTheSequence(TCalcIntf calcIntf) {
    static const TOverlap kLayouts[] = {
        {"in place", 1, 0, false},
        {"results one after", 1, -1, false},
        {"results one before", 1, 1, false},
        {"stride 0 on the third result", 0, 2, false},
        {"stride 0 before the results", 0, -1, false},
        {"stride 2 across the results", 2, -1, false},
        {"backwards over the results", -1, 0, true},
        {"apart", 1, 5000, false},
    };
    constexpr ptrdiff_t kMargin = 2000;
    // The last fails in a row of each block (x = 3), whose rows then read the column again.
    for (const char* text : {"x*2+1", "Ln(x)+big", "big/(x-3)"}) {
        for (const TOverlap& layout : kLayouts) {
            for (uint32_t rowCount : {1u, 3u, 5u, 300u, 700u}) {
                SCOPED_TRACE(std::string(text) + ", " + layout.Name + ", " + std::to_string(rowCount) + " rows");
                std::vector<double> buffer(8000), big(rowCount);
                for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = 0.5 + static_cast<double>(i % 89) * 0.25;
                for (uint32_t r = 0; r < rowCount; ++r) big[r] = 1.0 + static_cast<double>(r % 7);
                const ptrdiff_t values = kMargin + layout.Values + (layout.InRows ? rowCount - 1 : 0);
                std::vector<double> expected = buffer;

                TRowsCalculator bulk(calcIntf), sequence(calcIntf);
                bulk.Calc->SetExpression(text);
                sequence.Calc->SetExpression(text);
                const int32_t x = bulk.Rows->ParamIndex("x"), b = bulk.Rows->ParamIndex("big");
                const TCalcColumn columns[] = {{x, layout.Stride, buffer.data() + values}, {b, 1, big.data()}};
                std::vector<const char*> errors(rowCount, "unset");
                ASSERT_EQ(bulk.Rows->CalculateRows(rowCount, columns, 2, buffer.data() + kMargin, errors.data()),
                          CALC_S_OK);
                void* found = nullptr;
                sequence.Calc->QueryInterface(IID_ICalculatorDiagnostics, &found);
                auto* diagnostics = static_cast<ICalculatorDiagnostics*>(found);
                for (uint32_t r = 0; r < rowCount; ++r) {
                    sequence.Rows->SetParamValue(x, expected[static_cast<size_t>(values + static_cast<ptrdiff_t>(r) * layout.Stride)]);
                    sequence.Rows->SetParamValue(b, big[r]);
                    expected[static_cast<size_t>(kMargin + r)] = sequence.Calc->Calculate();
                    uint32_t start = 0, length = 0;
                    if (diagnostics->GetErrorPlace(&start, &length) == CALC_S_OK)
                        EXPECT_STREQ(errors[r], sequence.Calc->GetErrorText()) << "row " << r;
                    else
                        EXPECT_EQ(errors[r], nullptr) << "row " << r;
                }
                diagnostics->Release();
                for (size_t i = 0; i < buffer.size(); ++i)
                    ASSERT_TRUE(SameBits(buffer[i], expected[i])) << "index " << i << ": " << buffer[i] << " vs "
                                                                  << expected[i];
                EXPECT_STREQ(bulk.Calc->GetErrorText(), sequence.Calc->GetErrorText());
                EXPECT_TRUE(SameBits(bulk.Calc->CalcExpression("x"), sequence.Calc->CalcExpression("x")));
            }
        }
    }
}

}  // namespace RowsCheck

#endif
