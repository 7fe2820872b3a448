/*
 * Fills a SmallVector with inline room for three beside a std::vector and compares them, then
 * clears the original and appends to its copy to show that the two share no elements.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SmallVector.h"

using namespace um;

TEST(SmallVector, KeepsEveryElementInOrderInlineAndPastItsInlineRoom) {
  // Covers empty, partly filled, exactly full, one past the inline room and well past it.
  for (int count : {0, 1, 3, 4, 9}) {
    SCOPED_TRACE(count);
    SmallVector<int, 3> v;
    std::vector<int> want;
    for (int i = 0; i < count; ++i) {
      v.push_back(i * 10);
      want.push_back(i * 10);
    }
    EXPECT_EQ(std::vector<int>(v.begin(), v.end()), want);
    EXPECT_EQ(v.empty(), count == 0);
    if (count > 0) {
      EXPECT_EQ(v.front(), 0);
      EXPECT_EQ(v.back(), (count - 1) * 10);
    }
    SmallVector<int, 3> copy = v;
    v.clear();
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(std::vector<int>(copy.begin(), copy.end()), want) << "a copy owns its own elements";
    copy.push_back(99);
    EXPECT_EQ(copy.back(), 99);
    EXPECT_EQ(copy.size(), want.size() + 1);
  }
}
