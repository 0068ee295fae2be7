/*
 * Checks that StringUtil::ClearEX releases what a container's slots hold and then empties it, or,
 * for a fixed array, returns each slot to its default. Shared pointers serve as the held objects,
 * and weak pointers or a recording deleter show when the last reference goes. The tests drop their
 * own local references first, so that only the containers keep the objects alive.
 */
#include "app/StringUtil.h"

#include "engine/core/Containers.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A slot reference: the object lives as long as some slot still holds it.
using Held = std::shared_ptr<int>;

// Mixes plain values, owning members and a reference; id and flag have no initialisers of their
// own, so they become zero only if the slot is value-initialised.
struct Record {
    std::int32_t id;
    bool flag;
    std::u16string name;
    std::vector<std::int32_t> values;
    Held ref;
};

// The casts give each null pointer the type that selects its overload; for these four calls,
// returning without a crash is the whole check.
TEST(ClearEXTest, MissingAndEmptyContainersAreLeftAlone) {
    StringUtil::ClearEX(static_cast<std::vector<Held>*>(nullptr));
    StringUtil::ClearEX(static_cast<std::unordered_map<int, Held>*>(nullptr));
    StringUtil::ClearEX(static_cast<engine::GrowList<Held>*>(nullptr));
    StringUtil::ClearEX(static_cast<std::array<Held, 2>*>(nullptr));

    std::vector<Held> list;
    std::unordered_map<int, Held> dic;
    StringUtil::ClearEX(&list);
    StringUtil::ClearEX(dic);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(dic.empty());
}

TEST(ClearEXTest, ListsLetGoOfEveryReference) {
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3);
    std::weak_ptr<int> wa = a, wb = b, wc = c;

    std::vector<Held> list = {a, b, c};
    engine::GrowList<Held> grow;
    for (const Held& h : {a, b, c}) grow.push(h);
    // Without these resets the local pointers would keep the objects alive, and the weak pointers
    // could never expire.
    a.reset();
    b.reset();
    c.reset();

    StringUtil::ClearEX(list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(wa.expired());  // the toolkit list still holds them

    // Its clear keeps the storage, so only the reset slots let go.
    StringUtil::ClearEX(grow);
    EXPECT_EQ(grow.size(), 0u);
    EXPECT_GE(grow.capacity(), 3u);
    EXPECT_TRUE(wa.expired());
    EXPECT_TRUE(wb.expired());
    EXPECT_TRUE(wc.expired());
}

TEST(ClearEXTest, DictionariesResetEachValueThenEmpty) {
    auto a = std::make_shared<int>(1);
    std::weak_ptr<int> wa = a;
    std::unordered_map<int, Held> hashed = {{1, a}, {2, a}, {3, a}};
    std::map<std::string, Held> sorted = {{"x", a}};
    engine::OrderedMap<std::uint16_t, Held> ordered;
    ordered[7] = a;
    ordered[3] = a;
    a.reset();

    StringUtil::ClearEX(hashed);
    StringUtil::ClearEX(sorted);
    // The two cleared maps have let go, but the ordered one still holds the object under keys 7
    // and 3.
    EXPECT_FALSE(wa.expired());
    StringUtil::ClearEX(&ordered);
    EXPECT_TRUE(hashed.empty());
    EXPECT_TRUE(sorted.empty());
    EXPECT_TRUE(ordered.empty());
    EXPECT_TRUE(wa.expired());
}

TEST(ClearEXTest, DictionaryValuesGoBeforeTheirEntries) {
    std::unordered_map<int, Held> dic;
    std::vector<std::size_t> entriesWhenReleased;
    for (int key = 1; key <= 3; ++key)
        dic[key] = Held(new int(key), [&](int* p) {
            // Notes how many entries the map still has at the moment a value is destroyed.
            entriesWhenReleased.push_back(dic.size());
            delete p;
        });
    StringUtil::ClearEX(dic);
    EXPECT_TRUE(dic.empty());
    // All three values went while the map still had three entries; erasing entry by entry would
    // have recorded falling sizes.
    EXPECT_EQ(entriesWhenReleased, (std::vector<std::size_t>{3, 3, 3}));
}

TEST(ClearEXTest, ArraysKeepTheirLengthWithDefaultSlots) {
    auto held = std::make_shared<int>(9);
    std::weak_ptr<int> watch = held;
    std::array<Record, 5> records;
    // The ids run from 1 to 5 and no member has its default value, so a slot that was skipped
    // would show.
    for (std::int32_t i = 0; i < 5; ++i) records[i] = Record{i + 1, true, u"name", {1, 2}, held};
    held.reset();

    StringUtil::ClearEX(records);
    EXPECT_EQ(records.size(), 5u);
    for (const Record& r : records) {
        EXPECT_EQ(r.id, 0);
        EXPECT_FALSE(r.flag);
        EXPECT_TRUE(r.name.empty());
        EXPECT_TRUE(r.values.empty());
        EXPECT_EQ(r.ref, nullptr);
    }
    EXPECT_TRUE(watch.expired());

    // Also covers an element type that holds no references: its slots must come back as zero
    // vectors.
    std::array<engine::Vec3, 2> points = {engine::Vec3{1, 2, 3}, engine::Vec3{4, 5, 6}};
    StringUtil::ClearEX(points);
    EXPECT_TRUE(engine::exactlyEqual(points[0], engine::Vec3::zero));
    EXPECT_TRUE(engine::exactlyEqual(points[1], engine::Vec3::zero));
}

}  // namespace
