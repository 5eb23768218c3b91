// The host helpers: CalcPtr's reference counting, CalcLibrary's loading and its errors, and Evaluator's results
// told from failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "uCalcHost.h"
#include "uCalcMessages.h"
#include "uLoadError.h"

namespace {

using exprcalc::CalcPtr;
using exprcalc::Evaluator;

// A calculator that only counts its references; it is never destroyed by Release, so the test can read the count.
class TCountingCalculator : public ICalculator {
public:
    // Refuses each interface it is asked for, which is what the test of an Evaluator without the
    // rows interface relies on.
    CalcStatus QueryInterface(const GUID&, void**) override { return CALC_E_NOINTERFACE; }
    CalcCount AddRef() override { return ++Count; }
    // Only counts down and deletes nothing: the tests keep these objects on the stack and read
    // Count after it has reached 0.
    CalcCount Release() override { return --Count; }
    // This and the empty methods below exist to make the class concrete; the tests with this class
    // look at Count alone.
    void AddParam(const char*, double) override {}
    void ClearParams(bool) override {}
    const char* GetExpression() override { return ""; }
    void SetExpression(const char*) override {}
    double Calculate() override { return 0; }
    bool CalculateBool() override { return false; }
    double CalcExpression(const char*) override { return 0; }
    bool CalcExpressionBool(const char*) override { return false; }
    const char* GetErrorText() override { return ""; }

    CalcCount Count = 1;  // the reference that CalcIntf would hand out
};

// Adopt takes over the reference that Count starts with, so it stays at 1 while owner lives and
// drops to 0 at the end of the block.
TEST(CalcPtr, AdoptsTheReferenceItIsGivenAndReleasesItWhenDestroyed) {
    TCountingCalculator calc;
    {
        const CalcPtr owner = CalcPtr::Adopt(&calc);
        EXPECT_EQ(calc.Count, 1u);
        EXPECT_EQ(owner.get(), &calc);
    }
    EXPECT_EQ(calc.Count, 0u);
}

// The count runs 1, 2 with Share, 3 with the copy, and still 3 after the move. At the end of the
// block shared and moved release one each, and the emptied copy none, which leaves the 1 of calc
// itself.
TEST(CalcPtr, SharingAndCopyingAddAReferenceAndMovingDoesNot) {
    TCountingCalculator calc;
    {
        CalcPtr shared = CalcPtr::Share(&calc);
        EXPECT_EQ(calc.Count, 2u);
        CalcPtr copy = shared;
        EXPECT_EQ(calc.Count, 3u);
        CalcPtr moved = std::move(copy);
        EXPECT_EQ(calc.Count, 3u);
        EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from pointer is empty
        EXPECT_EQ(moved, shared);
    }
    EXPECT_EQ(calc.Count, 1u);
}

// Follows both counts through each kind of assignment: first goes from 1 to 0 when ptr lets go of
// it, second from 1 to 2 when ptr takes a copy, then back to 0.
TEST(CalcPtr, AssignmentReleasesTheOldReferenceAndSelfAssignmentKeepsIt) {
    TCountingCalculator first, second;
    CalcPtr ptr = CalcPtr::Adopt(&first);
    CalcPtr other = CalcPtr::Adopt(&second);
    ptr = other;
    EXPECT_EQ(first.Count, 0u);
    EXPECT_EQ(second.Count, 2u);
    // Taking the new reference and releasing the old one must cancel out here, with the pointer
    // still set.
    ptr = ptr;
    EXPECT_EQ(second.Count, 2u);
    // Both pointers hold second. ptr releases its own reference and takes over the one of other,
    // so 2 becomes 1.
    ptr = std::move(other);
    EXPECT_EQ(second.Count, 1u);
    ptr.reset();
    EXPECT_EQ(second.Count, 0u);
    EXPECT_FALSE(ptr);
}

// After detach the caller owns the reference: ptr is empty and its destructor will release
// nothing, so the count stays at 1.
TEST(CalcPtr, DetachHandsTheReferenceBackWithoutReleasingIt) {
    TCountingCalculator calc;
    CalcPtr ptr = CalcPtr::Adopt(&calc);
    ICalculator* raw = ptr.detach();
    EXPECT_EQ(raw, &calc);
    EXPECT_FALSE(ptr);
    EXPECT_EQ(calc.Count, 1u);
}

TEST(CalcPtr, ReleasesEveryReferenceWhenAnExceptionLeavesTheScope) {
    TCountingCalculator calc;
    try {
        const CalcPtr owner = CalcPtr::Adopt(&calc);
        // Three copies on top of the adopted reference make 4. Unwinding destroys the array and
        // then owner, which must bring the count to 0.
        const CalcPtr copies[] = {owner, owner, owner};
        EXPECT_EQ(calc.Count, 4u);
        throw std::runtime_error("host failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(calc.Count, 0u);
}

// The text that GetErrorText would leave is the same after each of two failures and after a success that follows:
// each outcome must still be that evaluation's own.
TEST(Evaluator, TellsEachFailureFromAResultOfZeroWhenTheSameMessageComesTwice) {
    Evaluator ln(exprcalc::NewCalculator(&CalcIntf), "Ln(x)");
    // Set by name adds x and returns its position, which the loop below passes to the overload
    // that takes an index.
    const int32_t x = ln.Set("x", 1);
    // The order matters: two equal failures in a row, then a success. Ln(1) is 0, the same value
    // that a failure gives, so only the error can tell them apart.
    const struct {
        double X;
        const char* Error;  // null for a success, whose value is Ln(X)
    } steps[] = {{1, nullptr}, {0, kDivisionByZeroMessage}, {0, kDivisionByZeroMessage}, {1, nullptr},
                 {-1, kInvalidOperationMessage}, {1, nullptr}, {std::exp(2.0), nullptr}};
    for (const auto& step : steps) {
        // Adds the step's X to a failure's output, since the assertions in the loop share the same
        // lines for all steps.
        SCOPED_TRACE(step.X);
        ASSERT_TRUE(ln.Set(x, step.X));
        const exprcalc::Result result = ln.Evaluate();
        EXPECT_EQ(result.ok(), step.Error == nullptr);
        EXPECT_EQ(static_cast<bool>(result), result.ok());
        if (step.Error != nullptr) {
            EXPECT_STREQ(result.error(), step.Error);
            EXPECT_EQ(result.value(), 0);
        } else {
            EXPECT_EQ(result.error(), nullptr);
            // Compares with == and no tolerance, so the library's Ln must give the same double as
            // std::log for 1 and exp(2).
            EXPECT_EQ(result.value(), std::log(step.X));
        }
    }
}

TEST(Evaluator, SetsAValueByNameOnceAndByItsPositionAfter) {
    CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
    Evaluator pay(calc, "rate*hours + 12");
    const int32_t rate = pay.Set("rate", 42.5);
    const int32_t hours = pay.Set("hours", 8);
    EXPECT_EQ(rate, 2);  // after INF and PI
    EXPECT_EQ(hours, 3);
    EXPECT_EQ(pay.Evaluate().value(), 352);
    EXPECT_TRUE(pay.Set(hours, 9));
    // 42.5*9 is 382.5, plus 12 is 394.5; the change made by position is what the expression reads.
    EXPECT_EQ(pay.Evaluate().value(), 394.5);
    EXPECT_EQ(pay.Set("RATE", 10), rate);  // the entry the expression reads; no second one that it would not
    // 10*9+12 is 102, which shows that "RATE" replaced the value of rate.
    EXPECT_EQ(pay.Evaluate().value(), 102);
    // The list holds INF, PI, rate and hours at 0 to 3, so 4 is the first position past its end
    // and -1 the one before its start.
    EXPECT_FALSE(pay.Set(4, 1));
    EXPECT_FALSE(pay.Set(-1, 1));
    EXPECT_EQ(pay.Set("", 1), -1);
    EXPECT_EQ(pay.Set(nullptr, 1), -1);
    EXPECT_EQ(pay.Set("pi", 3), 1);  // a predefined entry takes the value too, where adding one would be hidden
    // calc and pay share one object, so the expression set here reads the PI that pay changed to
    // 3.
    calc->SetExpression("PI");
    EXPECT_EQ(calc->Calculate(), 3);
}

// A name that no expression can read as that one name is refused: nothing is added, the expression stays.
TEST(Evaluator, RefusesANameThatNoExpressionCanRead) {
    CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
    Evaluator cost(calc, "cost*2");
    // Each name fails for its own reason: "cost" reads as Cos and t, others contain a space, an
    // operator or brackets, "12" is a number, byte 0x96 is the code of Sin, and "Sqrt" contains a
    // function's name.
    for (const char* name : {"cost", "my rate", "a-b", "12", "f(x)", "x\x96", "Sqrt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cost.Set(name, 4), -1);
        EXPECT_EQ(cost.Rows().ParamIndex(name), -1);
    }
    // Whatever Set does to test a name, the calculator must hold its own expression again
    // afterwards.
    EXPECT_STREQ(calc->GetExpression(), "cost*2");
    // These four are accepted and take positions 2 to 5 after INF and PI, which is why t gets 6
    // below.
    for (const char* name : {"x1", "2x", "a#b", "tab\t"}) EXPECT_GE(cost.Set(name, 1), 0) << name;
    EXPECT_EQ(cost.Set("t", 0), 6);  // the name that "cost" gives: Cos of t, then *2
    // Cos(0) is 1, times 2 is 2.
    EXPECT_EQ(cost.Evaluate().value(), 2);
}

// Each message as text, "" for none.
std::vector<std::string> Texts(const std::vector<const char*>& messages) {
    std::vector<std::string> texts;
    // A std::string must not be constructed from a null pointer, so null is turned into "" first.
    for (const char* message : messages) texts.emplace_back(message != nullptr ? message : "");
    return texts;
}

// Each row as Set and Evaluate would give it, with its own message; a column may repeat one value (stride 0).
TEST(Evaluator, EvaluatesRowsOverPointersAndOverSpans) {
    Evaluator div(exprcalc::NewCalculator(&CalcIntf), "Ln(x*y) + k");
    const int32_t x = div.Set("x", 0);
    const int32_t y = div.Set("y", 0);
    const int32_t k = div.Set("k", 0);
    // The products x*y are 2, 0, 12 and 0, so rows 1 and 3 ask for Ln(0) and fail while rows 0 and
    // 2 succeed.
    const std::vector<double> xs = {1, 2, 3, 4}, ys = {2, 0, 4, 0};
    const double kValue = 10;
    // With stride 0 each row reads the same double, so k needs one value and not an array of four.
    const TCalcColumn columns[] = {{x, 1, xs.data()}, {y, 1, ys.data()}, {k, 0, &kValue}};
    // The -1 here and "unset" below are values that no row gives, so a slot left unwritten would
    // be noticed.
    std::vector<double> results(4, -1);
    std::vector<const char*> errors(4, "unset");
    // Returns true although two rows fail: the return value is about the arguments, and a row's
    // failure shows only in its message.
    ASSERT_TRUE(div.EvaluateRows(columns, 3, results.data(), errors.data(), results.size()));
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(results[3], 0);
    EXPECT_EQ(Texts(errors), (std::vector<std::string>{"", kDivisionByZeroMessage, "", kDivisionByZeroMessage}));
    // Sets x and y but not k, so it counts on EvaluateRows having left 10 in k. With the 0 set at
    // the start, row 0 would give Ln(2) here instead of Ln(2)+10.
    for (std::size_t row = 0; row < xs.size(); ++row) {
        div.Set(x, xs[row]);
        div.Set(y, ys[row]);
        const exprcalc::Result alone = div.Evaluate();
        EXPECT_EQ(alone.value(), results[row]);
        EXPECT_EQ(Texts({alone.error()}), Texts({errors[row]}));
    }

    std::vector<double> spanResults(4, -1);
    ASSERT_TRUE(div.EvaluateRows(std::span<const TCalcColumn>(columns), spanResults));  // no messages wanted
    EXPECT_EQ(spanResults, results);
    // Three messages for four results: the span overload must refuse sizes that differ.
    std::vector<const char*> tooFew(3);
    EXPECT_FALSE(div.EvaluateRows(columns, spanResults, tooFew));
}

TEST(Evaluator, EvaluatesNothingForARowArgumentThatCalculateRowsRejects) {
    Evaluator sum(exprcalc::NewCalculator(&CalcIntf), "x+1");
    const int32_t x = sum.Set("x", 1);
    const double value = 5;
    double result = -1;
    // x is the last parameter, so x + 1 is the first index outside the list.
    const TCalcColumn outside[] = {{x + 1, 1, &value}};
    const TCalcColumn noValues[] = {{x, 1, nullptr}};
    EXPECT_FALSE(sum.EvaluateRows(outside, 1, &result, nullptr, 1));
    EXPECT_FALSE(sum.EvaluateRows(noValues, 1, &result, nullptr, 1));
    EXPECT_FALSE(sum.EvaluateRows(outside, 1, nullptr, nullptr, 1));
    // Still the -1 from above, so no rejected call wrote a result.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(sum.Evaluate().value(), 2);  // x kept its value
    // No rows and no columns is a valid request, even with null arrays.
    EXPECT_TRUE(sum.EvaluateRows(nullptr, 0, nullptr, nullptr, 0));
}

// An empty parameter list: the expression's names are all unknown, and each evaluation still reports its own message.
TEST(Evaluator, EvaluatesOnAnEmptyParameterList) {
    const CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
    // Removes INF and PI too, so PI in the next expression is an unknown name like any other.
    calc->ClearParams(false);
    Evaluator twice(calc, "PI*2");
    EXPECT_STREQ(twice.Evaluate().error(), kEmptyStackMessage);
    EXPECT_EQ(twice.UnknownNames(), std::vector<std::string>{"PI"});
    // Works on the same calculator as twice and replaces its expression, so twice must not be
    // evaluated after this.
    Evaluator constant(calc, "2*3");
    EXPECT_EQ(constant.Evaluate().value(), 6);
    double results[2] = {-1, -1};
    // Without columns each row evaluates the same expression; the second result shows that more
    // than the first row was written.
    ASSERT_TRUE(constant.EvaluateRows(nullptr, 0, results, nullptr, 2));
    EXPECT_EQ(results[1], 6);
}

TEST(Evaluator, NamesTheNamesThatTheExpressionReadsAndNoParameterHolds) {
    // The names come in the order of first reading, each once and in its first spelling: B stands
    // for b too. pi is predefined, and Sqrt(c) yields t as well as c.
    Evaluator names(exprcalc::NewCalculator(&CalcIntf), "a+B*b+pi+Sqrt(c)+a");
    names.Set("a", 1);
    EXPECT_EQ(names.UnknownNames(), (std::vector<std::string>{"B", "t", "c"}));
    // Set under the other case than the expression uses, "b" for B and "T" for t; both must still
    // count as known.
    names.Set("b", 1);
    names.Set("T", 1);
    EXPECT_EQ(names.UnknownNames(), (std::vector<std::string>{"c"}));
}

TEST(Evaluator, HoldsItsReferencesUntilDestroyedAndMovesThemWhole) {
    const CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
    {
        Evaluator first(calc, "1+1");
        // calc, the Evaluator's CalcPtr, its ICalculatorRows and ICalculatorDiagnostics, and this one
        EXPECT_EQ(calc->AddRef(), 5u);
        // AddRef is called only to read the count from its return value, so each such call needs
        // its own Release.
        calc->Release();
        // The move carries over all three references without adding any, which the count of 5
        // below confirms.
        Evaluator moved = std::move(first);
        EXPECT_EQ(moved.Evaluate().value(), 2);
        Evaluator other(exprcalc::NewCalculator(&CalcIntf), "2");
        other = std::move(moved);  // gives up its own calculator whole
        EXPECT_EQ(other.Evaluate().value(), 2);
        EXPECT_EQ(calc->AddRef(), 5u);
        calc->Release();
    }
    // The Evaluators are gone, so what remains is the reference of calc and the one that this call
    // adds.
    EXPECT_EQ(calc->AddRef(), 2u);
    calc->Release();
}

// A failure's place, the findings of the text and the names of the moment, Explain's notes: as the third
// interface gives them.
TEST(Evaluator, PlacesAFailureAndGivesTheFindingsAndTheNotes) {
    Evaluator rate(exprcalc::NewCalculator(&CalcIntf), "rate/(hours-8) + Ln(hours)");
    const std::vector<TCalcFinding> unknown = rate.Findings();
    ASSERT_EQ(unknown.size(), 3u);  // rate, hours, hours
    EXPECT_EQ(unknown[0].Kind, CALC_FINDING_UNKNOWN_NAME);
    EXPECT_EQ(unknown[0].Length, 4u);
    // With hours at 0 the division is 42/(0-8), which succeeds, so the failure comes from Ln(0) at
    // offset 17.
    const int32_t hours = rate.Set("hours", 0);
    rate.Set("rate", 42);
    EXPECT_TRUE(rate.Findings().empty());
    const exprcalc::Result failed = rate.Evaluate();
    EXPECT_STREQ(failed.error(), kDivisionByZeroMessage);
    EXPECT_EQ(failed.place().start, 17u);  // Ln of 0
    EXPECT_EQ(failed.place().length, 2u);
    EXPECT_STREQ(rate.Explain().error(), kDivisionByZeroMessage);
    EXPECT_EQ(rate.Explain().place().start, 17u);
    // Now hours-8 is 0 and Ln(8) is finite: the guarded division gives infinity instead of a
    // failure, and the sum stays infinite.
    rate.Set(hours, 8);
    const exprcalc::Result guarded = rate.Explain();
    EXPECT_TRUE(guarded.ok());
    EXPECT_EQ(guarded.value(), std::numeric_limits<double>::infinity());
    // A success has no place, so its length is 0.
    EXPECT_EQ(guarded.place().length, 0u);
    const std::vector<TCalcFinding> notes = rate.Notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].Kind, CALC_NOTE_DIVISOR_GUARD);
    // Offset 4 is the division sign, right after "rate".
    EXPECT_EQ(notes[0].Start, 4u);
    EXPECT_NE(rate.Diagnostics(), nullptr);
}

TEST(Evaluator, RefusesACalculatorWithoutTheRowsInterface) {
    TCountingCalculator old;
    // Share raises the count to 2 before the constructor throws; the check for 1 below shows that
    // the reference was released on the way out.
    EXPECT_THROW(Evaluator(CalcPtr::Share(&old), "1"), exprcalc::LibraryError);
    EXPECT_EQ(old.Count, 1u);
    // An empty pointer is the caller's mistake, so it gives another exception type than a library
    // that lacks an interface.
    EXPECT_THROW(Evaluator(CalcPtr(), "1"), std::invalid_argument);
}

// Leaves the caller's pointer unwritten, which NewCalculator must report as std::bad_alloc.
void CalcIntfThatMakesNothing(ICalculator**) {}

TEST(NewCalculator, ThrowsBadAllocWhenTheLibraryMakesNoCalculator) {
    EXPECT_THROW(exprcalc::NewCalculator(&CalcIntfThatMakesNothing), std::bad_alloc);
}

TEST(NewCalculator, CopiesOfTheLinkedLibrarysCalculatorShareOneObject) {
    const CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
    const CalcPtr copy = calc;
    // Added through the copy and read through calc: 1+2*4 is 9 only if both point to the same
    // object.
    copy->AddParam("x", 4);
    EXPECT_EQ(calc->CalcExpression("1+2*x"), 9);
}

TEST(CalcLibrary, LoadsTheLibraryAtRunTimeAndMakesWorkingCalculators) {
    // Loads the library from a path at run time, unlike the tests above, which pass the address of
    // the linked CalcIntf.
    exprcalc::CalcLibrary library(EXPRCALC_LIBRARY_PATH);
    {
        // The inner block releases both calculators before the library object is moved and its
        // singletons are cleared.
        const CalcPtr first = library.NewCalculator();
        const CalcPtr second = library.NewCalculator();
        EXPECT_NE(first, second);
        EXPECT_EQ(first->CalcExpression("1+2*3"), 7);
        EXPECT_EQ(second->CalcExpression("1+"), 0);
        EXPECT_STREQ(second->GetErrorText(), kEmptyStackMessage);
        // The failure was in second, so first must still have no message.
        EXPECT_STREQ(first->GetErrorText(), "");
    }
    const exprcalc::CalcLibrary moved = std::move(library);
    // The temporary calculator is released at the end of this statement, before ClearSingletons
    // runs.
    EXPECT_EQ(moved.NewCalculator()->CalcExpression("2^10"), 1024);
    moved.ClearSingletons();
}

// Checked at compile time: a handler for std::runtime_error must also catch LibraryError.
static_assert(std::is_base_of_v<std::runtime_error, exprcalc::LibraryError>, "hosts may catch std::runtime_error");

// Goes through three stages of failure: no file at the path, a library without CalcIntf, and one
// with CalcIntf alone. Each message must name what was missing.
TEST(CalcLibrary, NamesTheFileOrTheExportThatIsMissing) {
    const std::string missing = LoadError("/nonexistent/libexprcalc.so.2");
    EXPECT_NE(missing.find("cannot load the ExprCalc library '/nonexistent/libexprcalc.so.2'"), std::string::npos)
        << missing;
    const std::string noCalcIntf = LoadError(EXPRCALC_NO_EXPORTS_PATH);
    EXPECT_NE(noCalcIntf.find("has no export CalcIntf"), std::string::npos) << noCalcIntf;
    // CalcIntf is found here, so the message must name the second export, ClearSingletons.
    const std::string noClear = LoadError(EXPRCALC_ONLY_CALCINTF_PATH);
    EXPECT_NE(noClear.find("has no export ClearSingletons"), std::string::npos) << noClear;
}

}  // namespace
