/*
 * Checks that a shared list goes to one claim at a time: the busy flag marks it as taken, and a
 * claim made meanwhile gets an empty list of its own.
 */
#include "engine/core/ScratchClaim.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ScratchClaim;

TEST(ScratchClaim, ANestedCallGetsAFreshListAndTheOuterKeepsTheShared) {
    std::vector<int> shared{7};
    bool busy = false;
    {
        ScratchClaim<std::vector<int>> outer(shared, busy);
        EXPECT_EQ(&outer.get(), &shared);
        EXPECT_TRUE(busy);
        {
            ScratchClaim<std::vector<int>> inner(shared, busy);
            EXPECT_NE(&inner.get(), &shared);
            EXPECT_TRUE(inner.get().empty());
            // This goes into the inner claim's own list, so shared must still hold just the 7.
            inner.get().push_back(1);
        }
        EXPECT_TRUE(busy) << "the nested call's end leaves the outer one's hold";
        EXPECT_EQ(shared, std::vector<int>{7});
    }
    EXPECT_FALSE(busy);
    ScratchClaim<std::vector<int>> next(shared, busy);
    EXPECT_EQ(&next.get(), &shared) << "the shared list is handed out again once free";
}

}  // namespace
