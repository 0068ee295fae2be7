// The recorded skill effects' lists: filled again in place, and an emptied entry's target list taken up by the
// next entry made, so that recording and playing skills reuses the room of earlier ones.

#include "present/SkillEffLists.h"

#include <gtest/gtest.h>

#include <vector>

namespace SkillEffListsTest_cpp {

std::vector<TSkillEffInfo> Infos(std::initializer_list<TSkillEffInfo> infos) { return infos; }

TEST(SkillEffListsTest, AssignCopiesEntriesAndTakesUpTheRoomOfEmptiedOnes) {
    std::vector<TSkillEffInfo> list;
    // clang-format off
    const std::vector<std::vector<TSkillEffInfo>> rounds = {
        Infos({{40, {7, 8, 9}}, {41, {6}}}),
        Infos({{42, {10}}}),                          // shorter: the second entry goes
        Infos({{43, {}}, {44, {1, 2}}, {45, {3}}}),   // longer: new entries
        Infos({}),
    };
    // clang-format on
    for (const std::vector<TSkillEffInfo>& from : rounds) {
        SkillEffLists::assign(list, from);
        ASSERT_EQ(list.size(), from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            EXPECT_EQ(list[i].skillID, from[i].skillID);
            EXPECT_EQ(std::vector<std::uint8_t>(list[i].target.begin(), list[i].target.end()),
                      std::vector<std::uint8_t>(from[i].target.begin(), from[i].target.end()));
        }
    }
    SkillEffLists::assign(list, list);
    EXPECT_TRUE(list.empty());
}

TEST(SkillEffListsTest, AnEmptiedListsRoomGoesToTheNextEntry) {
    std::vector<TSkillEffInfo> list = Infos({{40, {7, 8, 9}}});
    list[0].target.reserve(20);
    const std::uint8_t* room = list[0].target.data();
    SkillEffLists::clear(list);
    EXPECT_TRUE(list.empty());
    engine::TableVec<std::uint8_t> next = SkillEffLists::takeTargets();
    EXPECT_TRUE(next.empty());
    EXPECT_EQ(next.data(), room) << "the kept list, emptied";
    SkillEffLists::giveBack(std::move(next));
}

}  // namespace SkillEffListsTest_cpp
