/*
 * Checks that Peek keeps the top item, that Pop removes it, and that both raise the same error on
 * an empty stack without changing its count.
 */
#include "uStack.h"

#include <gtest/gtest.h>

#include "uException.h"

namespace {

void ExpectEmptyStackError(auto&& operation) {
    try {
        operation();
        // Reached only if the operation did not throw. FAIL returns from the function, which
        // therefore has to be void.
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

