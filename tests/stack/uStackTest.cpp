/*
 * Checks the stack of variants: last in, first out order, the kind of each value, and the error
 * raised when it is empty. The tests push values, then compare what Peek and Pop return with the
 * count left behind.
 */
#include "uStack.h"

#include <gtest/gtest.h>

#include "uException.h"

namespace {

// FAIL returns from the enclosing function, which must therefore return void. An exception of
// another type passes through and fails the calling test.
void ExpectEmptyStackError(auto&& operation) {
    try {
        operation();
        FAIL() << "expected the empty-stack error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), kEmptyStackMessage);
    }
}

}  // namespace

TEST(Stack, NewStackIsEmptyAndPeekAndPopRaise) {
    TStack stack;
    EXPECT_EQ(stack.Count(), 0);
    ExpectEmptyStackError([&] { stack.Peek(); });
    ExpectEmptyStackError([&] { stack.Pop(); });
    // The failed Pop must not have taken the count below zero.
    EXPECT_EQ(stack.Count(), 0);
}

TEST(Stack, PeekLeavesTheItemAndPopRemovesIt) {
    TStack stack;
    ASSERT_TRUE(stack.Push(Variant{2.5}));
    EXPECT_EQ(std::get<double>(stack.Peek()), 2.5);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(std::get<double>(stack.Pop()), 2.5);
    EXPECT_EQ(stack.Count(), 0);
    ExpectEmptyStackError([&] { stack.Pop(); });
}

TEST(Stack, ValuesComeBackInReverseOrderWithTheirKind) {
    TStack stack;
    // The integer 7 and the double 7.0 are numerically equal, so checking the held alternative is
    // what shows that neither was converted.
    stack.Push(Variant{int32_t{7}});
    stack.Push(Variant{7.0});
    stack.Push(Variant{});
    EXPECT_TRUE(VarIsEmpty(stack.Pop()));
    const Variant asDouble = stack.Pop();
    ASSERT_TRUE(std::holds_alternative<double>(asDouble));
    EXPECT_EQ(std::get<double>(asDouble), 7.0);
    const Variant asInteger = stack.Pop();
    ASSERT_TRUE(std::holds_alternative<int32_t>(asInteger));
    EXPECT_EQ(std::get<int32_t>(asInteger), 7);
}

TEST(Stack, DeepStackKeepsEveryItemInOrder) {
    TStack stack;
    constexpr int kDepth = 100000;
    for (int i = 0; i < kDepth; ++i) ASSERT_TRUE(stack.Push(Variant{i}));
    EXPECT_EQ(stack.Count(), kDepth);
    // Pops run from 99999 down to 0; ASSERT stops at the first mismatch, which avoids a flood of
    // failures.
    for (int i = kDepth - 1; i >= 0; --i) ASSERT_EQ(std::get<int32_t>(stack.Pop()), i);
    EXPECT_EQ(stack.Count(), 0);
}
