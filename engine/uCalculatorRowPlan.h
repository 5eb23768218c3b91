// The row plan of CalculateRows: where each parameter that the program reads finds its values over a block of
// rows. A column of stride 1 is read in place; a column of another stride is gathered into a block of its own;
// a parameter that no column sets repeats its value over a block. Sized once for the program and the list; a
// steady state allocates nothing.
#ifndef EXPRCALC_UCALCULATORROWPLAN_H
#define EXPRCALC_UCALCULATORROWPLAN_H

#include <cstdint>
#include <vector>

#include "uCalcIntf.h"
#include "uCalculatorParamList.h"
#include "uCalculatorProgram.h"

class TRowPlan {
public:
    // The rows are handled in blocks of at most this many (TExecutor::RowsInBlock).
    static constexpr uint32_t kRowBlock = 512;

    // For each parameter the program reads: the last column that sets it (the one whose value a row keeps), or
    // none, and the blocks of those that no column sets. Throws std::bad_alloc when memory runs out.
    void Prepare(const TProgram& program, const TParamList& params, const TCalcColumn* Columns,
                 uint32_t ColumnCount);
    // Where each parameter the program reads finds the values of Count rows from First: row i reads parameter s
    // from the result's [s][i].
    const double* const* PointAtRows(uint32_t First, uint32_t Count, const TCalcColumn* Columns);

private:
    void Size(const TProgram& program, size_t paramCount);

    // In the order of FSlotsRead, the positions the program reads: the block of each, and the column that sets
    // it (-1 for none). FRowsOfSlot is by position, over the whole list.
    std::vector<uint32_t> FSlotsRead;
    std::vector<const double*> FRowsOfSlot;
    std::vector<double> FRowValues;
    std::vector<int32_t> FColumnOfSlot;
};

#endif
