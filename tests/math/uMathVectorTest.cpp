// The forms over many arguments give each argument the scalar routine's bits and fault flags, at every width that
// runs here: over the math table's arguments, each alone, and over seeded random ones side by side.
#include <gtest/gtest.h>

#include <iterator>

#include "uMathTable.h"
#include "uMathVectorCheck.h"

namespace {

// The form of each function of the math table that has one, by the table's index of the function.
const VectorCheck::TForm* FormOfTableFunction(int function) {
    constexpr int kTableFunctions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};  // in kForms' order
    static_assert(std::size(kTableFunctions) == std::size(VectorCheck::kForms));
    for (size_t i = 0; i < std::size(kTableFunctions); ++i)
        if (kTableFunctions[i] == function) return &VectorCheck::kForms[i];
    return nullptr;
}

TEST(VectorMath, EveryTableArgumentGivesTheRoutinesBitsAndFlagsAtEveryWidth) {
    int checked = 0, failures = 0;
    for (int lanes = 2; lanes <= 8; lanes *= 2) {
        const CalcMath::TVectorRoutines* routines = CalcMath::VectorRoutinesOfWidth(lanes);
        if (routines == nullptr) continue;
        for (const TMathCase& c : kMathCases) {
            const VectorCheck::TForm* form = FormOfTableFunction(c.Function);
            if (form == nullptr) continue;
            ++checked;
            const std::string failure = VectorCheck::CheckEachAlone(*routines, *form, DoubleOf(c.X), DoubleOf(c.Y));
            if (!failure.empty() && failures++ < 20) ADD_FAILURE() << failure;
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(failures, 0);
}

// Also with the results over the first operand, which the forms allow and read their arguments' bits from.
TEST(VectorMath, RandomArgumentsGiveTheRoutinesBitsAndFlagsAtEveryWidth) {
    for (const std::string& failure : VectorCheck::CheckRandom(20270102, 1 << 15, true)) ADD_FAILURE() << failure;
}

}  // namespace
