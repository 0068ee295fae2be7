#include "engine/core/TableMemory.h"

#include "engine/core/Containers.h"
#include "engine/core/SmallVec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#ifdef GAME_TABLEMEM_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

using engine::TableVec;
namespace tablemem = engine::tablemem;

TableVec<int> numbers(int n) {
    TableVec<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

int sum(const TableVec<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

TEST(TableMemoryTest, OnlySmallBlocksMadeInsideAScopeComeFromSlabs) {
    const TableVec<int> before = numbers(8);
    TableVec<int> small, large;
    {
        const tablemem::Scope scope;
        small = numbers(8);
        large = numbers(static_cast<int>(tablemem::kLargestPiece / sizeof(int)) + 1);
    }
    const TableVec<int> after = numbers(8);
    EXPECT_FALSE(tablemem::isSlabPiece(before.data()));
    EXPECT_TRUE(tablemem::isSlabPiece(small.data()));
    EXPECT_FALSE(tablemem::isSlabPiece(large.data())) << "a large block would waste the end of a slab";
    EXPECT_FALSE(tablemem::isSlabPiece(after.data()));
}

// A slab comes back once its last piece is freed, however the pieces left the table: a copy made later lives on the
// heap, a list moved out keeps its piece, and the piece outlives the table that was emptied.
TEST(TableMemoryTest, APieceOutlivesItsTableAndTheSlabComesBackWithTheLastPiece) {
    const std::size_t inUse = tablemem::usage().slabsInUse;
    TableVec<int> movedOut, copied;
    {
        engine::OrderedMap<int, TableVec<int>> table;
        {
            const tablemem::Scope scope;
            // Enough pieces to fill several slabs, so that at least one is given up while the scope is open.
            for (int id = 0; id < 2000; ++id) table.insert({id, numbers(100)});
        }
        EXPECT_GT(tablemem::usage().slabsInUse, inUse + 2);
        movedOut = std::move(table.at(7));
        copied = table.at(8);
        EXPECT_TRUE(tablemem::isSlabPiece(movedOut.data()));
        EXPECT_FALSE(tablemem::isSlabPiece(copied.data()));
        table.clear();
        // What is left: the slab that holds the moved list, and the one still being cut from.
        EXPECT_LE(tablemem::usage().slabsInUse, inUse + 2);
    }
    EXPECT_EQ(sum(movedOut), 5050);
    EXPECT_EQ(sum(copied), 5050);
    movedOut = TableVec<int>();
    EXPECT_LE(tablemem::usage().slabsInUse, inUse + 1);
}

TEST(TableMemoryTest, ListsGrowAndSmallListsSpillIntoSlabs) {
    TableVec<std::uint64_t> grown;
    engine::SmallVec<std::uint32_t, 2> spilled;
    {
        const tablemem::Scope scope;
        for (std::uint64_t i = 0; i < 300; ++i) grown.push_back(i * i);
        for (std::uint32_t i = 0; i < 40; ++i) spilled.push_back(i);
    }
    EXPECT_TRUE(tablemem::isSlabPiece(spilled.data()));
    for (std::uint64_t i = 0; i < 300; ++i) ASSERT_EQ(grown[i], i * i);
    for (std::uint32_t i = 0; i < 40; ++i) ASSERT_EQ(spilled[i], i);
    EXPECT_EQ(grown, (std::vector<std::uint64_t>(grown.begin(), grown.end())));
}

// A list that grows frees its old block inside the scope; the next block of that size takes its room again, and
// the count still comes out even when everything is freed (also in the sanitizer build, which does not reuse).
TEST(TableMemoryTest, RoomFreedInsideAScopeIsReusedAndCountedOnce) {
    const std::size_t inUse = tablemem::usage().slabsInUse;
    {
        std::vector<TableVec<int>> lists(4000);
        {
            const tablemem::Scope scope;
            const void* freed = nullptr;
            {
                const TableVec<int> temporary = numbers(24);
                freed = temporary.data();
            }
            if (tablemem::kReusesFreedPieces) {
                EXPECT_EQ(numbers(24).data(), freed);
            }
            for (TableVec<int>& list : lists)
                for (int i = 0; i < 24; ++i) list.push_back(i);
        }
        // 4000 lists of 24 ints end in blocks of 32 ints (128 bytes): eight slabs. Without the reuse, the blocks
        // they grew through would take seventeen.
        if (tablemem::kReusesFreedPieces) {
            EXPECT_LE(tablemem::usage().slabsInUse, inUse + 9);
        }
        for (const TableVec<int>& list : lists) ASSERT_EQ(list.size(), 24u);
    }
    EXPECT_LE(tablemem::usage().slabsInUse, inUse + 1);
}

// Pieces may be freed on a thread other than the one that cut them; the count stays exact.
TEST(TableMemoryTest, PiecesFreedOnAnotherThreadGiveTheirSlabBack) {
    const std::size_t inUse = tablemem::usage().slabsInUse;
    std::vector<TableVec<int>> lists;
    {
        const tablemem::Scope scope;
        for (int i = 0; i < 3000; ++i) lists.push_back(numbers(50));
    }
    std::thread([moved = std::move(lists)]() mutable { moved.clear(); }).join();
    EXPECT_LE(tablemem::usage().slabsInUse, inUse + 1);
}

// In the sanitizer build a slab that came back stays poisoned, so that reading through a pointer kept from a freed
// table is reported instead of reading zeros.
TEST(TableMemoryTest, AStalePointerIntoAReturnedSlabIsCaughtByTheSanitizer) {
#ifndef GAME_TABLEMEM_ASAN
    GTEST_SKIP() << "only the sanitizer build poisons";
#else
    const int* stale = nullptr;
    {
        std::vector<TableVec<int>> lists;
        {
            const tablemem::Scope scope;
            // Several slabs' worth, so that the first is given up while the scope is open.
            for (int i = 0; i < 1000; ++i) lists.push_back(numbers(100));
        }
        stale = lists.front().data();
        ASSERT_TRUE(tablemem::isSlabPiece(stale));
        EXPECT_FALSE(__asan_address_is_poisoned(stale));
    }
    // Every piece of the first list's slab is freed, and it is not the slab still being cut from: it came back. (How
    // many free slabs there are depends on the tests run before: the lists may take their slabs from the free ones.)
    ASSERT_NE(tablemem::detail::slabOf(stale), tablemem::detail::t_slab.slab);
    EXPECT_TRUE(__asan_address_is_poisoned(stale));
    EXPECT_TRUE(__asan_address_is_poisoned(stale + 50));
#endif
}

// The first scope publishes the range while other threads may free heap blocks. A thread that has seen only the
// range's end (its begin still 0) must not take every lower address for a slab piece.
TEST(TableMemoryTest, AHalfPublishedRangeHoldsNoHeapBlock) {
    namespace detail = tablemem::detail;
    const std::vector<int> heap(8);
    const std::uintptr_t begin = detail::g_rangeBegin.load();
    const std::uintptr_t end = detail::g_rangeEnd.load();
    detail::g_rangeBegin.store(0);
    detail::g_rangeEnd.store(~std::uintptr_t{0});
    const bool taken = tablemem::isSlabPiece(heap.data());
    detail::g_rangeEnd.store(end);
    detail::g_rangeBegin.store(begin);
    EXPECT_FALSE(taken);
}

}  // namespace
