// Robbery from the game server: the opponent, the battle's start and finish, the materials held and changed, the
// exchange and the pause time; with the fields checked in the store and the boxes' buttons run after another
// message came in between.

#include "battle/BattleSys.h"
#include "data/GRobTargets.h"
#include "net/LadderNetFixture.h"
#include "rules/GFunction.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <vector>

namespace {

// Feeds hand-built server messages of group 8 to the client's handlers and checks what they leave
// in the stores, the log, the message box and the requests sent back. Targets land in the robbery
// page's list, materials in GData and the battle's mode and serial in BattleSys, so a test sends a
// message and then reads those places directly. That state is static, so the fixture resets the
// page's part before and after each test. It also shows the page at the start, because some
// replies act differently without one.
class RobberyMessagesTest : public ladder_test::GameServerFixture {
protected:
    RobberyMessagesTest() {
        UI_Fight::ResetStatic();
        // Targets are stored only for materials in this table, so 31 and 44 must be entered before
        // any message names them. 45 is left out on purpose and serves as the unknown material.
        for (const std::int32_t mat : {31, 44}) GData::mRobItemDic.insert_or_assign(mat, TRobItem{});
        UI_Fight::Inst()->Show(true);
        t.step(1);
    }
    ~RobberyMessagesTest() override { UI_Fight::ResetStatic(); }
    UI_Fight* Fight() { return UI_Fight::Inst(); }
};

TEST_F(RobberyMessagesTest, OpponentAndBattleStartByResult) {
    // The id decides an entry's shape: 77 is followed by its card alone, while 10000 is followed
    // by a name, a level and then the card.
    Send(8, 20, wire::Writer().u8(0).u16(31).u8(2).u32(77).u16(5).u32(10000).text(u"Rin").u16(12).u16(6));
    ASSERT_TRUE(UI_Fight::mRobPlayerList.contains(31));
    const std::vector<TRobPlayer>& targets = UI_Fight::mRobPlayerList.at(31).pList;
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].playerID, 77u) << "an NPC: its card only";
    EXPECT_EQ(targets[0].cardID, 5);
    EXPECT_EQ(targets[1].name, u"Rin");
    EXPECT_EQ(targets[1].lv, 12);
    EXPECT_EQ(targets[1].cardID, 6);
    // A count past its bytes, a list cut short and a material not in the table change nothing.
    t.log().clear();
    // Three targets are announced but the bytes end after the first, so even that complete entry
    // must not be kept.
    Send(8, 20, wire::Writer().u8(0).u16(44).u8(3).u32(77).u16(5));
    Send(8, 20, wire::Writer().u8(0).u16(44).u8(1).u32(10001).text(u"Cut"));
    Send(8, 20, wire::Writer().u8(0).u16(45).u8(1).u32(77).u16(5));
    EXPECT_FALSE(UI_Fight::mRobPlayerList.contains(44));
    EXPECT_FALSE(UI_Fight::mRobPlayerList.contains(45));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "cut short"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "not in the table"));
    // Result 5 stores an empty list under the material, which keeps "nobody holds it" apart from
    // "no answer yet".
    Send(8, 20, wire::Writer().u8(5).u16(44));
    ASSERT_TRUE(UI_Fight::mRobPlayerList.contains(44));
    EXPECT_TRUE(UI_Fight::mRobPlayerList.at(44).pList.empty()) << "nobody holds it";
    UI_MsgBox::Inst()->Close();
    // Result 4 makes the client ask for its materials again, a request with one zero byte as
    // payload.
    Send(8, 20, wire::Writer().u8(4));
    ASSERT_EQ(SentOf(8, 23).size(), 1u);
    EXPECT_EQ(SentOf(8, 23)[0].payload, (std::vector<std::uint8_t>{0}));
    UI_MsgBox::Inst()->Close();
    Send(8, 20, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 90012);
    UI_MsgBox::Inst()->Close();
    Send(8, 20, wire::Writer().u8(3));
    EXPECT_EQ(BoxShown(), 0);

    HoldMission(0, 20, EMissionCond::DoRobberWar);
    // A known starting mode lets the refused start below show that it left the mode alone.
    BattleSys::mBattleMode = 0;
    Send(8, 21, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 90012);
    EXPECT_EQ(BattleSys::mBattleMode, 0);
    UI_MsgBox::Inst()->Close();
    // serial 5: six empty NPC places follow the result byte
    wire::Writer npcs;
    npcs.u8(0).u32(5);
    // Each place takes 2 + 2 + 1 = 5 bytes, so the six add 30 bytes to the result byte and the
    // four-byte serial.
    for (int i = 0; i < 6; ++i) npcs.u16(0).u16(0).u8(0);
    Send(8, 21, npcs);
    EXPECT_EQ(BattleSys::mBattleMode, 4);
    EXPECT_EQ(BattleSys::mBattleSN, 5u);
    // One report for two messages: the refused start counted nothing.
    EXPECT_EQ(MissionReports(), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{20, 1}}));
}

TEST_F(RobberyMessagesTest, BattleFinishSettlesOrOffersOnlyTheRestart) {
    struct Case {
        std::uint8_t result;
        bool finished;
        bool win;
        std::uint16_t mat;
        std::int32_t box;
    };
    // Result 9 stands for a value with no case of its own and is expected to act like 3.
    for (const Case c : {Case{0, true, true, 12, 0}, Case{1, true, true, 0, 0}, Case{2, true, false, 0, 0},
                         Case{3, false, false, 0, 315}, Case{4, false, false, 0, 317}, Case{9, false, false, 0, 315}}) {
        SCOPED_TRACE(int(c.result));
        // Results 3 and 4 leave a restart box up, and such a box is not replaced, so 315 would
        // still be showing when 317 is expected.
        UI_MsgBox::Inst()->Close();
        t.log().clear();
        wire::Writer w;
        w.u8(c.result);
        // Only result 0 carries a material. Its log line is "robBattleFinish 1 12", while result 2
        // gives "robBattleFinish 0 0".
        if (c.result == 0) w.u16(12);
        net_test::EndReportSent(EBattle::Robbery, 8, 22);
        Send(8, 22, w);
        EXPECT_EQ(Logged(engine::LogLevel::Info, "robBattleFinish"), c.finished);
        if (c.finished) {
            EXPECT_TRUE(Logged(engine::LogLevel::Info,
                               "robBattleFinish " + std::to_string(int(c.win)) + " " + std::to_string(c.mat)));
        }
        EXPECT_EQ(BoxShown(), c.box);
        EXPECT_EQ(UI_MsgBox::Inst()->HoldsWayOn(), c.box != 0);
    }
}

TEST_F(RobberyMessagesTest, MaterialsKeepTheFirstEntryAndReportGains) {
    HoldMission(0, 21, EMissionCond::GetCollectItem, 7);
    // Material 99 is missing from the message, so its disappearance proves that the whole store is
    // replaced, not merged.
    GData::mPlayerRobMatItem[99] = 1;
    Send(8, 23, wire::Writer().u16(3).u16(7).u8(3).u16(8).u8(1).u16(7).u8(9));
    EXPECT_EQ(GData::mPlayerRobMatItem.size(), 2u);
    EXPECT_EQ(GData::mPlayerRobMatItem.at(7), 3) << "the first entry of a material wins";
    EXPECT_FALSE(GData::mPlayerRobMatItem.contains(99));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "refreshPage"));

    // Cut short: nothing changes.
    t.log().clear();
    // The second entry has an id but no count. Material 5, read whole before it, must not get in
    // either.
    Send(8, 23, wire::Writer().u16(2).u16(5).u8(1).u16(6));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "cut short"));
    EXPECT_EQ(GData::mPlayerRobMatItem.size(), 2u);

    // The message carries the new total, not the difference: 3 becomes 5, and the mission on
    // material 7 is credited with 2.
    Send(8, 24, wire::Writer().u16(7).u8(5));
    EXPECT_EQ(GData::mPlayerRobMatItem.at(7), 5);
    EXPECT_EQ(MissionReports(), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{21, 2}}));
    Send(8, 24, wire::Writer().u16(7).u8(2));
    EXPECT_EQ(GData::mPlayerRobMatItem.at(7), 2);
    EXPECT_TRUE(MissionReports().empty()) << "a loss reports nothing";
    Send(8, 24, wire::Writer().u16(40).u8(1));
    EXPECT_EQ(GData::mPlayerRobMatItem.at(40), 1);
    // A total of zero removes the entry, and for a material not held, such as 123 below, it must
    // not create one.
    Send(8, 24, wire::Writer().u16(8).u8(0));
    EXPECT_FALSE(GData::mPlayerRobMatItem.contains(8));
    Send(8, 24, wire::Writer().u16(123).u8(0));
    EXPECT_FALSE(GData::mPlayerRobMatItem.contains(123));

    Send(8, 27, wire::Writer().u32(600));
    EXPECT_GT(GData::mPvpData.robStopRecTime, 0);
}

TEST_F(RobberyMessagesTest, ExchangeShowsTheItemOrAsksForTheMaterialsAgain) {
    Send(8, 26, wire::Writer().u8(0).u8(6).u8(2).i32(3001).i32(4));
    ASSERT_EQ(UI_LuckyBag::mBagContentList.size(), 1u) << "the reward is queued alone";
    const TCommItemData got = UI_LuckyBag::mBagContentList[0].at(0);
    EXPECT_EQ(got.itemKind, 6);
    EXPECT_EQ(got.itemRarity, 2);
    EXPECT_EQ(got.itemPraAy, (std::array<std::int32_t, 2>{3001, 4}));
    UI_LuckyBag::ResetData();

    // The refusal's button asks for the materials, also after other messages came in.
    Send(8, 26, wire::Writer().u8(2));
    EXPECT_EQ(BoxShown(), 90018);
    Send(8, 24, wire::Writer().u16(7).u8(5));
    Send(8, 27, wire::Writer().u32(60));
    // The refusal only opens the box; the request goes out when the button is pressed.
    EXPECT_TRUE(SentOf(8, 23).empty());
    ASSERT_TRUE(PressOk());
    t.step(2);
    EXPECT_EQ(SentOf(8, 23).size(), 1u);
    Send(8, 26, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 0);
}

// With no robbery page up the replies keep what they bring and make no hidden page: the targets wait in their
// store, and the exchange's reward opens the lucky bag at once.
TEST_F(RobberyMessagesTest, WithNoRobberyPageUpTheTargetsAreKeptAndTheRewardOpensAtOnce) {
    // The fixture opened the page, so it has to be destroyed here, not just hidden, before the
    // replies arrive.
    UI_Fight::CloseAndDestroy();
    t.step(2);
    ASSERT_FALSE(UI_Fight::IsExist());
    Send(8, 20, wire::Writer().u8(0).u16(31).u8(1).u32(10002).text(u"Kai").u16(9).u16(4));
    Send(8, 20, wire::Writer().u8(5).u16(44));
    ASSERT_NE(GRobTargets::Find(31), nullptr);
    EXPECT_EQ(GRobTargets::Find(31)->pList.at(0).name, u"Kai");
    EXPECT_EQ(GData::mPlayerNameCacheDic.at(10002), u"Kai");
    ASSERT_NE(GRobTargets::Find(44), nullptr);
    EXPECT_TRUE(GRobTargets::Find(44)->pList.empty());
    EXPECT_EQ(BoxShown(), 0) << "nobody to tell that nobody holds the material";

    Send(8, 26, wire::Writer().u8(0).u8(6).u8(2).i32(3001).i32(4));
    t.step(2);
    EXPECT_FALSE(UI_Fight::IsExist()) << "no hidden robbery page";
    EXPECT_TRUE(UI_LuckyBag::ExistAndVisible());
    ASSERT_EQ(UI_LuckyBag::mBagContentList.size(), 1u);
    EXPECT_EQ(UI_LuckyBag::mBagContentList[0].at(0).itemPraAy, (std::array<std::int32_t, 2>{3001, 4}));
}

// A restart box is never replaced: a box asked for meanwhile waits until it has closed.
TEST_F(RobberyMessagesTest, TheRestartBoxHoldsAgainstLaterBoxes) {
    net_test::EndReportSent(EBattle::Robbery, 8, 22);
    Send(8, 22, wire::Writer().u8(3));
    EXPECT_EQ(BoxShown(), 315);
    // This asks for box 90018 and the next message for 90012. Only one box can wait, so 90012
    // takes the place of 90018 and is the one that opens after the press.
    Send(8, 26, wire::Writer().u8(2));
    Send(8, 21, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 315);
    EXPECT_EQ(UI_MsgBox::Inst()->WaitingCount(), 1u) << "the later box replaced the earlier one in waiting";
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(BoxShown(), 90012) << "the box asked for last opens once the restart box has closed";
}

}  // namespace
