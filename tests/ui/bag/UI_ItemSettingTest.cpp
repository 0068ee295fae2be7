// The battle items pop-up against the game server: refill, drops through the pointer, the (5,3) request as sent,
// the way back from the bag, and an answer that stores nothing.

#include "engine/render/Texture2D.h"
#include "engine/testkit/UiDriver.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ItemStacks.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_ItemSetting.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using IS = UI_ItemSetting;
using Bytes = std::vector<std::uint8_t>;

// Fixture that plays both ends of the pop-up: tests write the store and the bag's answer by hand,
// drive the pop-up through taps or its own methods, and read the requests it sends back as bytes.
// Pop-up and bag hand data to each other through static members, so SetUp clears these before
// anything is opened; otherwise one test's flags or chosen item would reach the next.
class UI_ItemSettingTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        IS::ResetStatics();
        UI_Bag2::Get_BattleItem = {};
        Row(301, 5);
        Row(302, 3);
        Row(303, 2);
        GData::mCommonStrDic.insert_or_assign(50241, TTextData{50241, u"nothing stored"});
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        // A failed ASSERT ends SetUp here, and gtest then skips the test body, so no test runs
        // without its connection.
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        IS::CloseAndDestroy();
        // Two frames pass before the statics and the store are cleared, so the closed windows are
        // stepped while their data is still there.
        t.step(2);
        IS::ResetStatics();
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // The blank picture is registered under the name GetItemHeadPicName gives for the id, so the
    // drag test can expect a texture without any art being loaded.
    void Row(std::uint16_t id, std::uint8_t takeMax) {
        TItem row;
        row.itemID = id;
        row.takeMax = takeMax;
        row.picID = id;
        GData::mItemDic.insert_or_assign(id, row);
        const std::string name = GFunction::GetItemHeadPicName(id);
        RMSPreLoadMgr::AddResObj(name, engine::AssetRef<engine::render::Texture2D>::make(
                                           name, engine::render::Texture2D::create(4, 4, 4, false)));
    }
    static std::int32_t Own(std::uint16_t id, std::uint16_t count) { return ui_test::OwnItem(id, count); }
    // Writes straight into the store, so neither the carry maximum nor the held count is checked.
    // Slots count from 0 here and from 1 in the scene: slot 0 is Item_1.
    void Carry(std::size_t slot, std::int32_t index, std::uint8_t count) {
        GData::PlayerBattleItemBag[slot] = TBattleItemData{index, count};
    }
    // Uses EXPECT because ASSERT needs a function returning void. The reference is good only until
    // the pop-up closes; a test that reopens it must call this again.
    IS& Open() {
        IS::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return IS::Inst()->IsLoaded(); }, 300));
        t.step(30);
        return *IS::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &IS::Inst()->object()); }
    static std::string P(const std::string& path) { return "UI_ItemSetting/ItemSetting/" + path; }
    // Requests add up over a test, so a second OK shows as size 2 with the newer payload last.
    std::vector<Bytes> Requests() {
        std::vector<Bytes> out;
        for (const wire::ClientFrame& f : SentAs(5, 3)) out.push_back(f.payload);
        return out;
    }
    // Steps 20 frames before looking, also when the caller expects the pop-up to stay open.
    bool Closed() {
        t.step(20);
        return !IS::IsExist();
    }
};

TEST_F(UI_ItemSettingTest, OkWithNothingChangedClosesWithoutARequest) {
    Carry(0, Own(301, 9), 3);
    Open();
    EXPECT_EQ(Ui().text(P("Item_1/Count")), u"X3");
    EXPECT_FALSE(Ui().activeSelf(P("Item_2/Count"))) << "an empty slot shows no texts";
    ASSERT_TRUE(Ui().tap(P("B_OK")));
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(UI_ItemSettingTest, RefillTopsSlotsUpToTheCarryMaximumAndFlagsOnlyChanges) {
    Carry(0, Own(301, 10), 3);  // max 5, 10 held: 5
    Carry(1, Own(301, 4), 3);   // max 5, 4 held: 4
    Carry(2, Own(302, 9), 3);   // at its maximum: untouched
    IS& s = Open();
    ASSERT_TRUE(Ui().tap(P("B_AddItem")));
    EXPECT_EQ(s.Slots()[0].itemCount, 5);
    EXPECT_EQ(s.Slots()[1].itemCount, 4);
    EXPECT_EQ(s.Slots()[2].itemCount, 3);
    EXPECT_EQ(s.Slots()[3].bagIndex, 0) << "empty as the store keeps it";
    // One flag per slot. The third slot already carried 3 of 3, so the refill leaves its flag at 0
    // and a later OK would not send it.
    EXPECT_EQ(IS::mRecordChageItem, (std::array<std::int32_t, 6>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Ui().text(P("Item_1/Count")), u"X5");
}

TEST_F(UI_ItemSettingTest, TheRequestCarriesTheFlaggedSlotsAndEmptyOnesAsZeros) {
    // Held first, so that item 301 becomes the second stack; this is the 2 in the expected slot
    // record.
    const std::int32_t potion = Own(302, 9);
    Own(301, 1);
    Carry(0, GFunction::GetCardIndex(4, 2), 1);
    // The flags are set before the pop-up opens, so the test also relies on a plain opening
    // leaving them alone.
    IS::mRecordChageItem = {1, 0, 1, 0, 0, 0};
    Open();
    ASSERT_TRUE(Ui().tap(P("B_OK")));
    ASSERT_EQ(Requests().size(), 1u);
    // Two records of six bytes follow the count 2: slot, kind, stack, id with the low byte first,
    // number. Slot 1 holds kind 4, stack 2, id 45 + 1 * 256 = 301, one piece; slot 3 is flagged
    // but empty, so only its slot number is set.
    EXPECT_EQ(Requests()[0], (Bytes{2, 1, 4, 2, 45, 1, 1, 3, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Closed()) << "the pop-up waits for the answer";
    (void)potion;
}

TEST_F(UI_ItemSettingTest, AFailedAnswerKeepsTheEditsForTheNextOk) {
    Carry(0, Own(301, 10), 3);
    IS& s = Open();
    ASSERT_TRUE(Ui().tap(P("B_AddItem")));
    ASSERT_TRUE(Ui().tap(P("B_OK")));
    ASSERT_EQ(Requests().size(), 1u);
    // A count of 0 means no record was stored.
    Deliver(5, 3, wire::Writer().u8(0));
    game->ForceStopWaitServer();
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50241);
    EXPECT_FALSE(Closed());
    UI_MsgBox::CloseAndDestroy();
    t.step(3);
    s.B_SettingOK();
    ASSERT_EQ(Requests().size(), 2u) << "the edit is sent again";
    EXPECT_EQ(Requests()[1], Requests()[0]);
    // Records stored: the flags clear and the pop-up closes.
    Deliver(5, 3, wire::Writer().u8(1).u8(1).u8(4).u8(1).u16(301).u8(5));
    // The answer used the request's layout: 1 record, slot 1, kind 4, stack 1, item 301, 5 pieces.
    // The store takes its 5 from there.
    EXPECT_EQ(GData::PlayerBattleItemBag[0].itemCount, 5);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(IS::mRecordChageItem, (std::array<std::int32_t, 6>{}));
}

TEST_F(UI_ItemSettingTest, BackFromTheBagEverySlotIsSent) {
    const std::int32_t a = Own(301, 9);
    const std::int32_t b = Own(303, 9);
    Carry(0, a, 2);
    Open();
    ASSERT_TRUE(Ui().tap(P("Item_3")));
    EXPECT_TRUE(IS::IsSetting);
    EXPECT_EQ(IS::mStaticItemIdx, 2);
    EXPECT_TRUE(Closed());
    UI_Bag2::CloseAndDestroy();
    t.step(3);
    // The bag's answer for slot 3.
    UI_Bag2::Get_BattleItem = TBattleItemData{b, 2};
    IS& s = Open();
    EXPECT_FALSE(IS::IsSetting);
    EXPECT_EQ(s.Slots()[2].bagIndex, b);
    EXPECT_EQ(s.Slots()[0].bagIndex, a) << "the kept slots";
    s.B_SettingOK();
    ASSERT_EQ(Requests().size(), 1u);
    // All six slots are sent although only the third was chosen in the bag. Item 303 is 47 + 1 *
    // 256, in stack 2.
    EXPECT_EQ(Requests()[0], (Bytes{6, 1, 4, 1, 45, 1, 2, 2, 0, 0, 0, 0, 0, 3, 4, 2, 47, 1, 2,
                                    4, 0, 0, 0, 0,  0, 5, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0,  0}));
}

TEST_F(UI_ItemSettingTest, ADropOnTheBackgroundEmptiesTheSlotAndOnASlotKeepsIt) {
    Carry(3, Own(301, 9), 2);
    IS& s = Open();
    ui_test::SettleFrameTasks(t, 60);
    engine::testkit::UiDriver ui = Ui();
    engine::Vec2 from, onSlot;
    // Both points are taken once and used for both drags, which works because the slots stay where
    // they are.
    ASSERT_TRUE(ui.screenPoint(P("Item_4"), from));
    ASSERT_TRUE(ui.screenPoint(P("Item_1"), onSlot));

    // Onto slot 1: the item comes back to slot 4, which is flagged anyway.
    t.input().press(from);
    t.input().moveTo(onSlot, 8);
    t.step(10);
    EXPECT_TRUE(ui.activeSelf(P("DragItemObj"))) << "the drag picture follows the pointer";
    EXPECT_TRUE(s.DragItem().cardT && s.DragItem().cardT->mainTexture);
    EXPECT_EQ(ui.text(P("Item_4/Count")), u"") << "the slot looks empty while its item is carried";
    t.input().release();
    t.step(3);
    EXPECT_EQ(s.Slots()[3].bagIndex, GFunction::GetCardIndex(4, 1));
    EXPECT_EQ(s.Slots()[0].bagIndex, 0);
    EXPECT_EQ(ui.text(P("Item_4/Count")), u"X2");
    EXPECT_EQ(IS::mRecordChageItem[3], 1);
    EXPECT_FALSE(ui.activeSelf(P("DragItemObj")));

    // Off the board, onto the mask: slot 4 empties.
    t.input().press(from);
    t.input().moveTo({from.x, from.y + 520.0f}, 8);
    t.input().release();
    t.step(12);
    // A slot emptied by a drop holds -1, while one that was empty in the store holds 0; code that
    // tests for an empty slot has to accept both.
    EXPECT_EQ(s.Slots()[3].bagIndex, -1);
    EXPECT_EQ(s.Slots()[3].itemCount, 0);
    EXPECT_EQ(ui.text(P("Item_4/Count")), u"");
}

}  // namespace
