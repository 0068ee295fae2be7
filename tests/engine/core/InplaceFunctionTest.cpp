#include "engine/core/InplaceFunction.h"

#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using Small = engine::InplaceFunction<int(int), 48>;

// Where the callable sits when it is called, and a share of `alive`, so that a lost or doubled callable shows in
// the count.
template <std::size_t Padding>
struct Probe {
    std::shared_ptr<int> alive;
    const void** seenAt;
    std::array<char, Padding> padding{};
    int operator()(int x) const {
        *seenAt = this;
        return x + *alive;
    }
};

bool inside(const void* p, const void* holder, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(holder);
    const auto* q = static_cast<const unsigned char*>(p);
    return q >= b && q < b + size;
}

// A callable that fits is kept in the holder itself (no heap), one that does not goes to the heap; both call,
// move (the source left empty) and end exactly once.
TEST(InplaceFunction, KeepsASmallCallableInsideAndALargeOneOnTheHeap) {
    struct Case {
        const char* name;
        bool fits;
    };
    for (const Case c : {Case{"small", true}, Case{"large", false}}) {
        SCOPED_TRACE(c.name);
        auto alive = std::make_shared<int>(10);
        const void* seenAt = nullptr;
        {
            Small f = c.fits ? Small(Probe<8>{alive, &seenAt}) : Small(Probe<200>{alive, &seenAt});
            EXPECT_EQ(alive.use_count(), 2);
            EXPECT_EQ(f(5), 15);
            EXPECT_EQ(inside(seenAt, &f, sizeof f), c.fits);

            Small g = std::move(f);
            EXPECT_FALSE(f);
            EXPECT_THROW(f(1), std::bad_function_call);
            EXPECT_EQ(alive.use_count(), 2);
            EXPECT_EQ(g(1), 11);
            EXPECT_EQ(inside(seenAt, &g, sizeof g), c.fits);

            // Moving onto a full holder ends what it held.
            auto other = std::make_shared<int>(0);
            Small h = [other](int x) { return x + *other; };
            EXPECT_EQ(other.use_count(), 2);
            h = std::move(g);
            EXPECT_EQ(other.use_count(), 1);
            EXPECT_EQ(h(2), 12);
            h = nullptr;
            EXPECT_EQ(alive.use_count(), 1);
        }
        EXPECT_EQ(alive.use_count(), 1);
    }
}

// A lambda holding a weak reference (whose copy is not trivial) stays inside, where std::function would take the heap.
TEST(InplaceFunction, KeepsAWeakReferenceInside) {
    const engine::Ref<engine::Object> ref;
    const void* seenAt = nullptr;
    engine::InplaceFunction<void(), 48> f = [ref, &seenAt] { seenAt = &ref; };
    f();
    EXPECT_TRUE(inside(seenAt, &f, sizeof f));
}

// Null function pointers and empty std::functions make empty holders, as they would make empty std::functions.
TEST(InplaceFunction, EmptySourcesMakeEmptyHolders) {
    int (*none)(int) = nullptr;
    const std::function<int(int)> empty;
    const std::function<int(int)> full = [](int x) { return x * 2; };
    EXPECT_FALSE(Small());
    EXPECT_FALSE(Small(nullptr));
    EXPECT_FALSE(Small(none));
    EXPECT_FALSE(Small(empty));
    EXPECT_TRUE(Small(nullptr) == nullptr);
    EXPECT_THROW(Small{empty}(1), std::bad_function_call);
    EXPECT_EQ(Small(full)(4), 8);
    EXPECT_EQ(Small(+[](int x) { return x - 1; })(4), 3);
}

}  // namespace
