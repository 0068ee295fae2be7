/*
 * Checks that GrowList separates its count from its storage: clear drops the count and keeps the
 * memory for refilling, while release gives the memory up. Access is bound to the count and throws
 * Error beyond it.
 */
#include "engine/core/Containers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(CoreGrowList, ClearKeepsStorage) {
    GrowList<std::string> list;
    for (int i = 0; i < 100; ++i) list.push(std::to_string(i));
    ASSERT_EQ(list.size(), 100u);
    const std::string* storage = list.data();
    std::size_t capacity = list.capacity();

    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_EQ(list.capacity(), capacity);

    // Refilling reuses the same storage.
    for (int i = 0; i < 100; ++i) list.push("x" + std::to_string(i));
    // The same address shows that 100 new elements fitted the old capacity without a new
    // allocation.
    EXPECT_EQ(list.data(), storage);
    EXPECT_EQ(list[0], "x0");
    EXPECT_EQ(list.back(), "x99");

    list.release();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.capacity(), 0u);
}

TEST(CoreGrowList, AccessEditAndIteration) {
    GrowList<int> list;
    for (int v : {5, 6, 7, 8}) list.push(v);
    std::vector<int> seen(list.begin(), list.end());
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 8}));

    list[1] = 60;
    EXPECT_TRUE(list.contains(60));
    // The order is kept when an element goes: 5, 60, 7, 8 becomes 60, 7, 8 and, without the 8, 60,
    // 7. remove reports whether it found the value.
    list.removeAt(0);
    EXPECT_TRUE(list.remove(8));
    EXPECT_FALSE(list.remove(42));
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{60, 7}));
    EXPECT_EQ(list.pop(), 7);
    EXPECT_EQ(list.size(), 1u);

    // Indexes past the count are errors even where old elements still sit in the storage.
    EXPECT_THROW(list[1], Error);
    list.clear();
    EXPECT_THROW(list[0], Error);
    EXPECT_THROW(list.back(), Error);
    EXPECT_THROW(list.pop(), Error);
    EXPECT_THROW(list.removeAt(0), Error);
}

}  // namespace
}  // namespace engine
