#include "engine/core/SmallVec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using engine::SmallVec;

// Long enough that every element owns heap memory: a lost or doubled element shows under the sanitizers.
std::string item(int i) { return "element number " + std::to_string(i) + " with a tail past inline storage"; }

template <std::size_t N>
void expectSame(const SmallVec<std::string, N>& a, const std::vector<std::string>& b, int step) {
    ASSERT_EQ(a.size(), b.size()) << "step " << step;
    for (std::size_t i = 0; i < b.size(); ++i) ASSERT_EQ(a[i], b[i]) << "step " << step << " index " << i;
}

// The same random operations on a SmallVec and a std::vector give the same lists, across the move from inline
// storage to the heap and back through copies and moves.
TEST(SmallVec, FollowsStdVectorThroughRandomOperations) {
    std::mt19937 rng(7);
    SmallVec<std::string, 3> a;
    std::vector<std::string> b;
    for (int step = 0; step < 4000; ++step) {
        const int op = static_cast<int>(rng() % 10);
        const std::size_t n = b.size();
        switch (op) {
            case 0:
            case 1:
                a.push_back(item(step));
                b.push_back(item(step));
                break;
            case 2:
                if (n) {
                    a.push_back(a[0]);  // an element of the list itself, also when it grows
                    b.push_back(b[0]);
                }
                break;
            case 3:
                if (n) {
                    const std::size_t at = rng() % n;
                    a.erase(a.begin() + at);
                    b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                }
                break;
            case 4: {
                const std::size_t at = n ? rng() % (n + 1) : 0;
                a.insert(a.begin() + at, item(-step));
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), item(-step));
                break;
            }
            case 5: {
                const std::size_t size = rng() % 8;
                a.resize(size, item(step));
                b.resize(size, item(step));
                break;
            }
            case 6: {
                SmallVec<std::string, 3> copy = a;  // copy, then move back in
                a = std::move(copy);
                break;
            }
            case 7: {
                SmallVec<std::string, 3> moved(std::move(a));
                EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move)
                a = moved;
                break;
            }
            case 8:
                if (n) {
                    a.pop_back();
                    b.pop_back();
                }
                break;
            default:
                if (rng() % 4 == 0) {
                    a.clear();
                    b.clear();
                }
                break;
        }
        expectSame(a, b, step);
    }
}

TEST(SmallVec, StaysInlineUpToItsCapacity) {
    SmallVec<int, 2> v{1, 2};
    const int* inlineAt = v.data();
    EXPECT_EQ(v.capacity(), 2u);
    v.push_back(3);
    EXPECT_NE(v.data(), inlineAt);
    EXPECT_GE(v.capacity(), 3u);
    EXPECT_EQ(v, (SmallVec<int, 2>{1, 2, 3}));
    v.assign(1, 9);
    EXPECT_EQ(v, (SmallVec<int, 2>{9}));
    EXPECT_THROW(v.at(1), std::out_of_range);
    v.resize(4);
    EXPECT_EQ(v, (SmallVec<int, 2>{9, 0, 0, 0}));
}

}  // namespace
