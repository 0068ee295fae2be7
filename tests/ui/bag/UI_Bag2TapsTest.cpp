// Taps and long taps on the bag's grid per mode, the sale and quantity arithmetic, the material counter, the
// search-team slots and quick wear.

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/ui/FrameSettle.h"
#include "ui/bag/BagFixture.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_CommonUIMini.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bag_test {
namespace {

using S = UI_Bag2::E_BagState;
using K = E_BagKind;

// Opens the bag in one mode at a time and calls its handlers directly, without going through the
// input system. Open puts the bag on the page stack and waits until it is loaded; TapIndex then
// turns an entry's index into a list position and hands that cell to the click handler. Results
// are read from the bag's panels and from static fields that outlive the screen, and a closing
// choice is recognised by the page stack's log line. The last tests check request bytes and save
// pictures of the panels.
class UI_Bag2TapsTest : public BagScreen {
protected:
    void SetUp() override {
        BagScreen::SetUp();
        // The counter's expected texts, such as 99/99, take their form from this pattern.
        Text(55008, u"{0}/{1}");
    }
    // Opens the bag the way its callers do: on a page of the page stack, whose close action counts.
    void Open(EPage page, std::function<void()> entry) {
        // A bag left from an earlier case would satisfy the wait below at once, so it is destroyed
        // first and given two frames to go.
        UI_Bag2::CloseAndDestroy();
        t.step(2);
        // Drops the pages of earlier cases, so that the new page starts on an empty stack.
        UI_MainBottom::ClearPageStack();
        mClosed = false;
        UI_MainBottom::Inst()->openLvAPage(
            page, std::move(entry),
            [this] {
                mClosed = true;
                UI_Bag2::CloseAndDestroy();
            },
            u"", true, 1, true, true);
        ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::IsExist() && UI_Bag2::Inst()->IsLoaded(); }, 60));
        t.step(1);
        // BagPageOpen looks for closeLvAPage in this log. Clearing it last means that just the
        // closings asked for after the bag has loaded count.
        t.log().clear();
    }
    // The bag asked the page stack to close its page.
    bool BagPageOpen(EPage) { return !t.log().contains(engine::LogLevel::Info, "closeLvAPage"); }
    bool mClosed = false;
    // Taps the entry at a list position through its cell's handler.
    void Tap(std::int32_t pos) {
        // Cells are looked up by name, and the name is the list position written as text.
        engine::SceneObject* cell = Cell(std::to_string(pos));
        ASSERT_NE(cell, nullptr) << pos;
        Bag().Onclick_Box(cell);
    }
    // Translates an entry's index into its present position, which changes with sorting and
    // filtering, so it is worked out anew for each tap. An index that is not in the list gives -1.
    std::int32_t PosOf(std::int32_t index) {
        const std::vector<std::int32_t> list = Indexes();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == index) return static_cast<std::int32_t>(i);
        return -1;
    }
    // For an entry that is not listed, Tap receives -1 and looks for a cell named "-1".
    void TapIndex(std::int32_t index) { Tap(PosOf(index)); }
    std::u16string Counter() { return Bag().mSelectCountPanel.mSelectCount_NowCount->text(); }
};

TEST_F(UI_Bag2TapsTest, ChoosingModesHandTheCardBackAndClose) {
    const std::int32_t a = AddChar({101, 1, 3}), b = AddChar({102, 1, 3});
    // Indexing the map inserts a default entry for 102; 101 gets none, so the star-up case taps b.
    GData::mCharExceedDic[102];  // a card that can star up
    struct Case {
        const char* name;
        std::function<void()> entry;
    };
    for (const Case& c : {Case{"strengthen", [] { UI_Bag2::Inst()->Value_Strengthen_Character1(-1); }},
                          Case{"star-up", [] { UI_Bag2::Inst()->Value_Evolution_Character(-1); }}}) {
        SCOPED_TRACE(c.name);
        Open(EPage::BAG_SELECT_CHARACTER, c.entry);
        TapIndex(b);
        EXPECT_EQ(UI_Bag2::Get_SelectIndex, b);
        EXPECT_FALSE(BagPageOpen(EPage::BAG_SELECT_CHARACTER));
    }
    // The single-card choice leaves 0 here; handing back a list of materials leaves 1, as the
    // counter's test shows.
    EXPECT_EQ(UI_Bag2::mStrengthenBack, 0);
    EXPECT_TRUE(UI_Bag2::mStarUpBackMain);
    (void)a;
}

TEST_F(UI_Bag2TapsTest, ATapRightAfterALongPressDoesNothing) {
    const std::int32_t a = AddChar({101, 1, 3});
    Open(EPage::BAG_SELECT_CHARACTER, [] { UI_Bag2::Inst()->Value_Strengthen_Character1(-1); });
    engine::SceneObject* cell = Cell(std::to_string(PosOf(a)));
    ASSERT_NE(cell, nullptr);
    // Sets by hand the flag that marks a long press as just handled, so the click that follows on
    // the same cell must be dropped.
    G_EventLongClick::Get(*cell)->mCheck_FuncTrue = true;
    Bag().Onclick_Box(cell);
    // The mode was opened with -1, so an unchanged -1 means that nothing was chosen.
    EXPECT_EQ(UI_Bag2::Get_SelectIndex, -1);
    EXPECT_TRUE(BagPageOpen(EPage::BAG_SELECT_CHARACTER));
}

TEST_F(UI_Bag2TapsTest, MaterialsStopAt99AndTheCounterFollows) {
    // Of the 101 cards, the first is the one to strengthen, the next 99 are the chosen materials,
    // and the last is left over to go past the limit.
    for (int i = 0; i < 101; ++i) AddChar({static_cast<std::uint16_t>(101 + i % 5), 1, 1});
    std::vector<std::int32_t> chosen;
    for (int i = 1; i <= 99; ++i) chosen.push_back(kCharOrder + i);
    Open(EPage::BAG_SELECT_CHARACTER, [chosen] { UI_Bag2::Inst()->Value_Strengthen_Character2(kCharOrder, chosen); });
    EXPECT_EQ(Counter(), u"99/99");
    Bag().Box_SetBrowseHeigh(0.0f);
    const std::int32_t unchosen = kCharOrder + 100;
    // ChangeMaterial returns false when it refuses: with 99 chosen, the hundredth material changes
    // neither the list nor the counter.
    ASSERT_TRUE(Bag().ChangeMaterial(PosOf(unchosen), nullptr, std::nullopt) == false);
    EXPECT_EQ(UI_Bag2::Get_SelectIndexS.size(), 99u);
    EXPECT_EQ(Counter(), u"99/99");
    // The same call on a chosen card takes it out, which is allowed at the limit and brings the
    // count from 99 to 98.
    EXPECT_TRUE(Bag().ChangeMaterial(PosOf(kCharOrder + 5), nullptr, std::nullopt));
    EXPECT_EQ(UI_Bag2::Get_SelectIndexS.size(), 98u);
    EXPECT_EQ(Counter(), u"98/99");
    // The counter's OK hands the materials back.
    Bag().Onclick_SelectCount(nullptr);
    EXPECT_EQ(UI_Bag2::mStrengthenBack, 1);
    EXPECT_FALSE(BagPageOpen(EPage::BAG_SELECT_CHARACTER));
}

TEST_F(UI_Bag2TapsTest, TheBattleMemberChoiceRefusesTheLeaderAndDoubles) {
    // The cards other and twin share the id 102 but have different indexes, so a double is
    // recognised by the character and not by the index.
    const std::int32_t lead = AddChar({101, 1, 3}), other = AddChar({102, 1, 3}), twin = AddChar({102, 1, 3}),
                       free = AddChar({103, 1, 3});
    TBattleTeam team = EmptyTeam();
    team.charIdx[0] = lead;
    team.charIdx[1] = other;
    team.leaderIdx = 0;
    Text(20135, u"leader");
    Text(20136, u"twin");
    struct Case {
        std::uint8_t slot;
        std::int32_t tapped;
        std::u16string tip;
        std::int32_t chosen;
    };
    // The twin is refused for slot 2 because slot 1 already holds a 102, but accepted for slot 1,
    // where it replaces that very card. The leader is refused even for its own slot 0, while slot
    // 1 accepts the card it already holds.
    for (const Case& c : {Case{0, lead, u"leader", -1}, Case{1, other, u"", other}, Case{2, lead, u"leader", -1},
                          Case{2, twin, u"twin", -1}, Case{1, twin, u"", twin}, Case{2, free, u"", free}}) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.tapped));
        Open(EPage::BAG_CHARACTER,
             [team, c] { UI_Bag2::Inst()->Value_BattleSettingBag(team, c.slot, false, nullptr); });
        TapIndex(c.tapped);
        const bool tipShown = Bag().Info_TipFrame->activeSelf();
        // A refusal shows the tip, chooses nothing and keeps the page open; an accepted card does
        // the opposite in all three.
        EXPECT_EQ(tipShown, !c.tip.empty());
        EXPECT_EQ(UI_Bag2::Get_SaveCharData().Index, c.chosen);
        EXPECT_EQ(BagPageOpen(EPage::BAG_CHARACTER), !c.tip.empty());
    }
}

TEST_F(UI_Bag2TapsTest, TheWeaponSlotAsksHowToTakeOffComparesOrConfirms) {
    const std::int32_t card = AddChar({101, 2, 3});
    // The last argument is the wearer: the card itself for the first weapon, another index, 1234,
    // for the second, and none for the third.
    const std::int32_t worn = AddWeapon(501, 2, 4, 3, card), othersWorn = AddWeapon(502, 2, 3, 1, 1234),
                       free = AddWeapon(503, 2, 3, 1);
    Text(10108, u"cost {0}");
    for (int id : {10110, 10109, 50017}) Text(id, u"b");
    Text(10107, u"wear?");
    const TCharacterData c = GFunction::FindCharacterByIndex(card);

    Open(EPage::BAG_SELECT_WEAPON, [c, worn] { UI_Bag2::Inst()->Value_WeaponSetBag(c, worn, nullptr); });
    // A weapon worn by another card does not react, so no message box may be up before the worn
    // one is tapped.
    TapIndex(othersWorn);
    EXPECT_FALSE(UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsShow());
    TapIndex(worn);
    ASSERT_TRUE(UI_MsgBox::IsExist());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().buttonCount, 3);
    // The 4 and 3 are the values worn was added with, so the expected cost comes from the same
    // function and not from a fixed number.
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr,
              u"cost " + engine::text::toUtf16(std::to_string(UI_CharacterInfomation::GetCancelBindCost(4, 3))));
    UI_MsgBox::Inst()->Close();
    // The slot still holds worn, so tapping a free weapon opens the comparison instead of
    // replacing it directly.
    TapIndex(free);
    ASSERT_TRUE(UI_CommonUIMini::IsExist());

    // An empty slot asks for the confirmation.
    Open(EPage::BAG_SELECT_WEAPON, [c] { UI_Bag2::Inst()->Value_WeaponSetBag(c, -1, nullptr); });
    TapIndex(free);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().buttonCount, 2);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 10107);
    // The weapon is already stored when the box opens, before either of its buttons is pressed.
    EXPECT_EQ(UI_Bag2::Get_SaveWeaponData.Index, free);
}

TEST_F(UI_Bag2TapsTest, TheBattleItemChoiceTakesTheSmallerOfStockAndTakeMax) {
    TItem row{};
    row.itemID = 801;
    row.takeMax = 5;
    GData::mItemDic[801] = row;
    row.itemID = 802;
    GData::mItemDic[802] = row;
    // Both items have a takeMax of 5. The stock of 3 is the smaller value for 801, so three are
    // taken; 802 is the item already carried in slot 0.
    const std::int32_t carried = AddItem(802, 4), three = AddItem(801, 3);
    struct Case {
        std::int32_t index;
        TBattleItemData result;
        bool closed;
    };
    // The choice is for slot 1. Tapping the item that slot 0 carries leaves the empty result {-1,
    // 0} and the page open.
    for (const Case& c : {Case{carried, {-1, 0}, false}, Case{three, {three, 3}, true}}) {
        SCOPED_TRACE(c.index);
        Open(EPage::BAG_SELECT_ITEM, [carried] {
            UI_Bag2::Inst()->Value_BattleItemSetting({{carried, 1}, {-1, 0}}, 1);
        });
        TapIndex(c.index);
        EXPECT_EQ(UI_Bag2::Get_BattleItem.bagIndex, c.result.bagIndex);
        EXPECT_EQ(UI_Bag2::Get_BattleItem.itemCount, c.result.itemCount);
        EXPECT_EQ(BagPageOpen(EPage::BAG_SELECT_ITEM), !c.closed);
    }
}

TEST_F(UI_Bag2TapsTest, SaleTapsToggleUnmaskedEntriesAndTheSumsFollow) {
    TWeapon w{};
    const std::int32_t a = AddWeapon(501, 2, 3, 1), b = AddWeapon(502, 2, 3, 1), worn = AddWeapon(503, 2, 3, 1, 1000);
    AddChar({101, 1, 3});
    // The prices are picked to show the rounding: a tenth is taken per weapon and cut down, 100 +
    // 9 = 109, whereas a tenth of the whole 1104 would give 110.
    GData::mWeaponDic[501].buyCost = 1005;
    GData::mWeaponDic[502].buyCost = 99;
    GData::mWeaponDic[503].buyCost = 5000;
    Text(20143, u"Chosen");
    Open(EPage::BAG_SELL_WAO, [] { UI_Bag2::Inst()->Value_Sell_WAO(K::EquipmentBag_Atk); });
    TapIndex(a);
    TapIndex(b);
    // The worn weapon has a price of 5000, so if the mask let it through, both the sum and the
    // count would show it.
    TapIndex(worn);
    EXPECT_EQ(Bag().SelectIndex(), (std::vector<std::int32_t>{a, b})) << "a worn weapon is masked";
    EXPECT_EQ(Bag().mSellPanel.SellObjectA_MoneyS[0]->text(), u"109");
    EXPECT_EQ(Bag().mSellPanel.SellObjectA_SelectCountLabel->text(), u"Chosen 2 / 99");
    TapIndex(a);
    // Taking a out leaves the tenth of 99, cut down to 9.
    EXPECT_EQ(Bag().mSellPanel.SellObjectA_MoneyS[0]->text(), u"9");
    (void)w;
}

// The sale's answer rebuilds the bag with nothing chosen, and the panel says so.
TEST_F(UI_Bag2TapsTest, TheRebuildAfterASaleEmptiesTheChoiceAndItsPanel) {
    const std::int32_t a = AddWeapon(501, 2, 3, 1), b = AddWeapon(502, 2, 3, 1);
    GData::mWeaponDic[501].buyCost = 1005;
    GData::mWeaponDic[502].buyCost = 99;
    Text(20143, u"Chosen");
    Open(EPage::BAG_SELL_WAO, [] { UI_Bag2::Inst()->Value_Sell_WAO(K::EquipmentBag_Atk); });
    TapIndex(a);
    TapIndex(b);
    ASSERT_EQ(Bag().mSellPanel.SellObjectA_SelectCountLabel->text(), u"Chosen 2 / 99");
    // This removes b, the weapon added last. Both were chosen, so the surviving a shows that the
    // rebuild empties the whole choice and does not merely drop entries that are gone.
    GData::PlayerWeaponBag.pop_back();  // the server took one of them
    Bag().Value_ReStartBag();
    t.step(3);
    EXPECT_TRUE(Bag().SelectIndex().empty());
    EXPECT_EQ(Indexes(), (std::vector<std::int32_t>{a}));
    EXPECT_EQ(Bag().mSellPanel.SellObjectA_SelectCountLabel->text(), u"Chosen 0 / 99");
    EXPECT_EQ(Bag().mSellPanel.SellObjectA_MoneyS[0]->text(), u"0");
    // An empty choice resets the panel's texts to zero but does not hide the panel, since the sale
    // mode goes on.
    EXPECT_TRUE(Bag().mSellPanel.Info_SellObjectA->activeSelf());
}

TEST_F(UI_Bag2TapsTest, ItemsAreSoldByCountWithoutWrapping) {
    TItem row{};
    row.itemID = 801;
    row.buyCost = 7;
    GData::mItemDic[801] = row;
    const std::int32_t five = AddItem(801, 5);
    Open(EPage::BAG_SELL_WAO, [] { UI_Bag2::Inst()->Value_Sell_WAO(K::OtherItemBag); });
    // Unlike a weapon, an item is not chosen by the tap itself; the tap opens the quantity dialog,
    // and Yes stores the count under the item's index.
    TapIndex(five);
    ASSERT_TRUE(Bag().mItemQuantityPanel.Info_ItemQuantity->activeSelf())
        << "an item not chosen yet asks for its count";
    // Writes the count directly, so this test does not depend on how the add and reduce buttons
    // step.
    Bag().mItemQuantityPanel.mItemQuantity_Count = 5;
    engine::SceneObject* yes =
        SceneObjectUtil::FindChildSceneObjectByName(Bag().mItemQuantityPanel.Info_ItemQuantity, "YesButton");
    Bag().OnClick_YesNo_Button(yes);
    EXPECT_EQ(Bag().SelectIndex_Count().at(five), 5);
    EXPECT_EQ(Bag().mSellPanel.SellObjectA_MoneyS[0]->text(), u"3") << "5 x 7 / 10";
    // An item that is already chosen leaves the choice at once, without a new question about its
    // count.
    TapIndex(five);
    EXPECT_TRUE(Bag().SelectIndex_Count().empty()) << "a second tap takes it out";

    // 99 stacks of 9,999 at 65,535 each: past the 32-bit range, summed exactly.
    row.buyCost = 65535;
    row.crystalKind = 2;
    row.exchangeNum = 65535;
    // The table holds its own copy of the row, so the changed prices have to be assigned again.
    GData::mItemDic[801] = row;
    // The stock and the choice are emptied together, so that the sums below come from the 99 new
    // stacks alone.
    GData::PlayerItemBag.clear();
    Bag().SelectIndex_Count().clear();
    for (int i = 0; i < 99; ++i) Bag().SelectIndex_Count()[AddItem(801, 9999)] = 9999;
    const std::vector<std::int64_t> sums = Bag().SaleSums(4);
    // One stack is 9999 x 65535 / 10 = 65,528,446 after cutting, and 99 of them make
    // 6,487,316,154. That is more than 32 bits hold, hence the 64-bit sums and the LL factors.
    EXPECT_EQ(sums[0], 99LL * (9999LL * 65535 / 10)) << "a tenth per stack";
    // The exchange amount, with crystalKind 2, is added up in full and not cut to a tenth:
    // 64,873,162,035.
    EXPECT_EQ(sums[2], 99LL * 9999 * 65535);
}

TEST_F(UI_Bag2TapsTest, TheQuantityWrapsOnTapsAndClampsOnHolds) {
    const std::int32_t held = AddItem(801, 12), many = AddItem(802, 100);
    Open(EPage::BAG_SELL_WAO, [] { UI_Bag2::Inst()->Value_Sell_WAO(K::OtherItemBag); });
    engine::SceneObject* add =
        SceneObjectUtil::FindChildSceneObjectByName(Bag().mItemQuantityPanel.Info_ItemQuantity, "AddButton");
    engine::SceneObject* reduce =
        SceneObjectUtil::FindChildSceneObjectByName(Bag().mItemQuantityPanel.Info_ItemQuantity, "ReduceButton");
    Bag().Open_Info_ItemQuantity(GFunction::FindItemByIndex(held), 2);
    // Starts at the full stock of 12, so that one add wraps to 0 and one reduce wraps back to 12.
    Bag().mItemQuantityPanel.mItemQuantity_Count = 12;
    Bag().OnClick_ItemQuantity_Add_Reduce(add);
    EXPECT_EQ(Bag().mItemQuantityPanel.mItemQuantity_Count, 0);
    Bag().OnClick_ItemQuantity_Add_Reduce(reduce);
    EXPECT_EQ(Bag().mItemQuantityPanel.mItemQuantity_Count, 12);

    // Opening the dialog again resets the count to 1, which is where the series below starts.
    Bag().Open_Info_ItemQuantity(GFunction::FindItemByIndex(many), 2);
    std::vector<int> seen;
    for (int k = 1; k <= 5; ++k) {
        // The second argument is the number of the repeat and also the size of the step: 1 + 1 =
        // 2, then + 2 = 4, + 3 = 7, + 4 = 11 and + 5 = 16.
        Bag().LongOnClick_ItemQuantity_Add_Reduce(add, k);
        seen.push_back(Bag().mItemQuantityPanel.mItemQuantity_Count);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 7, 11, 16}));
    Bag().LongOnClick_ItemQuantity_Add_Reduce(add, 50);
    EXPECT_EQ(Bag().mItemQuantityPanel.mItemQuantity_Count, 16) << "the 50th repeat changes nothing";
    // Repeat 49 still counts and adds its full step, 16 + 49 = 65, which marks the edge just below
    // the ignored 50.
    Bag().LongOnClick_ItemQuantity_Add_Reduce(add, 49);
    EXPECT_EQ(Bag().mItemQuantityPanel.mItemQuantity_Count, 65);
    Bag().mItemQuantityPanel.mItemQuantity_Count = 5;
    seen.clear();
    for (int k = 1; k <= 4; ++k) {
        Bag().LongOnClick_ItemQuantity_Add_Reduce(reduce, k);
        seen.push_back(Bag().mItemQuantityPanel.mItemQuantity_Count);
    }
    // From 5 the steps give 4 and 2; the third would take 3 from 2 and stops at 0. A hold stays
    // there, where a tap would wrap to the full stock.
    EXPECT_EQ(seen, (std::vector<int>{4, 2, 0, 0}));
    // Yes at 0 chooses nothing.
    Bag().OnClick_YesNo_Button(
        SceneObjectUtil::FindChildSceneObjectByName(Bag().mItemQuantityPanel.Info_ItemQuantity, "YesButton"));
    EXPECT_TRUE(Bag().SelectIndex_Count().empty());
    EXPECT_FALSE(Bag().mItemQuantityPanel.Info_ItemQuantity->activeSelf());
}

TEST_F(UI_Bag2TapsTest, SearchTeamSlotsFollowTheTaps) {
    std::vector<std::int32_t> c;
    for (int i = 0; i < 6; ++i) c.push_back(AddChar({static_cast<std::uint16_t>(101 + i), 1, 3}));
    const std::int32_t secondD = AddChar({104, 1, 3});  // another card of the character of c[3]
    // The mode is opened for team 1 and starts from the stored team, so that team is emptied to
    // begin with five free slots.
    GData::mSearchTeam[1].charIdx = {-1, -1, -1, -1, -1};
    Open(EPage::BAG_CHARACTER, [] { UI_Bag2::Inst()->Value_SearchTeamBag(TSearchTeam{}, 1, nullptr); });
    ASSERT_TRUE(Bag().mSearchSelectPanel.mSearchSelect->activeSelf());
    // Reads the slots afresh at each call, so the same lambda serves before and after the
    // exchange.
    auto slots = [&] {
        std::vector<std::int32_t> out;
        for (const auto& m : Bag().mSearchSelectPanel.mSearchTeamMember) out.push_back(m.cardIndex);
        return out;
    };
    // Each tap fills the selected slot and moves the selection on, so five taps fill slots 0 to 4
    // in order.
    for (int i = 0; i < 5; ++i) TapIndex(c[static_cast<std::size_t>(i)]);
    EXPECT_EQ(slots(), (std::vector<std::int32_t>{c[0], c[1], c[2], c[3], c[4]}));
    EXPECT_EQ(Bag().NowSelectMemberIdx(), 4) << "the fifth tap leaves slot 4 selected";
    // A second card of the character in slot 3, tapped with slot 1 selected: slot 3 empties and is selected.
    Bag().ClickSearchMemeber(Bag().mSearchSelectPanel.mSearchTeamMember[1].cardObj.get());
    EXPECT_EQ(Bag().NowSelectMemberIdx(), 1);
    // The new card replaces c[1] in the selected slot 1. As c[3] is the same character, its slot 3
    // becomes -1, which keeps a character from being in the team twice.
    TapIndex(secondD);
    EXPECT_EQ(slots(), (std::vector<std::int32_t>{c[0], secondD, c[2], -1, c[4]}));
    EXPECT_EQ(Bag().NowSelectMemberIdx(), 3);
    // The selection mark is moved by giving it a new parent, so its parent tells which slot it
    // marks.
    EXPECT_EQ(Bag().mSearchSelectPanel.mMemberSelect->transform().parent(),
              &Bag().mSearchSelectPanel.mSearchTeamMember[3].cardObj->transform());
}

TEST_F(UI_Bag2TapsTest, QuickWearWorksOnACopyUntilOk) {
    const std::int32_t card = AddChar({101, 2, 3, 20});
    const std::int32_t w1 = AddWeapon(501, 2, 3, 1), helm1 = AddArmor(601, 1, 3, 1), helm2 = AddArmor(602, 1, 3, 1);
    // The mode receives this copy of the card; changes gather in Get_SaveCharData while the bag is
    // open.
    const TCharacterData c = GFunction::FindCharacterByIndex(card);
    Open(EPage::BAG_SELECT_WEAPON, [c] { UI_Bag2::Inst()->Value_SpeedWear(c); });
    TapIndex(w1);
    EXPECT_EQ(UI_Bag2::Get_SaveCharData().EquipmentIndex[0], w1);
    // Tapping the weapon that the copy wears takes it off again, and the third tap puts it back
    // for the checks further down.
    TapIndex(w1);
    EXPECT_EQ(UI_Bag2::Get_SaveCharData().EquipmentIndex[0], -1);
    TapIndex(w1);
    // The helmets are listed on page P3, and TapIndex finds just what the current page lists, so
    // the page is switched first.
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P3")->object());
    TapIndex(helm1);
    TapIndex(helm2);
    EXPECT_EQ(UI_Bag2::Get_SaveCharData().EquipmentIndex[1], helm2) << "a second helmet replaces the first";
    // The panel's slots show what the copy holds: the weapon's and the helmet's pictures, the empty slots none.
    const auto iconShown = [this](std::size_t slot) {
        engine::SceneObject* icon =
            SceneObjectUtil::FindChildSceneObjectByName(Bag().mSpeedWearPanel.SpeedWear_EquipFrame[slot], "Icon");
        // A slot without an Icon child counts as showing none, the same as one whose icon is
        // inactive.
        return icon && icon->activeSelf();
    };
    EXPECT_TRUE(iconShown(0));
    EXPECT_TRUE(iconShown(1));
    EXPECT_FALSE(iconShown(2));
    EXPECT_EQ(GFunction::FindCharacterByIndex(card).EquipmentIndex[0], -1) << "the player's card is untouched";
    // Takes the helmet off through its slot in the panel instead of through the list; slot 1 is
    // the helmet's and slot 0 the weapon's.
    Bag().OnClick_SpeedWear_TakeOutEquipt(Bag().mSpeedWearPanel.SpeedWear_EquipFrame[1].get());
    EXPECT_EQ(UI_Bag2::Get_SaveCharData().EquipmentIndex[1], -1);
    Bag().OnClick_SpeedWearOkButton(nullptr);
    EXPECT_FALSE(BagPageOpen(EPage::BAG_SELECT_WEAPON));
}

// Copies a request's bytes for comparison. Data() may reach past what was written, so the first
// Size() bytes are taken. A null request gives an empty list, which fails the comparison instead
// of crashing.
std::vector<std::uint8_t> RequestBytes(const std::shared_ptr<PacketData>& request) {
    if (!request) return {};
    const auto data = request->Data().first(static_cast<std::size_t>(request->Size()));
    return {data.begin(), data.end()};
}

TEST_F(UI_Bag2TapsTest, TheSaleAndTheSearchTeamAreSentFieldByField) {
    // Ids with two different bytes make the byte order visible: 0x0165 must go out as 0x65, 0x01.
    const std::int32_t c1 = AddChar({0x0165, 1, 3});  // card id 357
    AddChar({102, 1, 3});
    const std::int32_t c3 = AddChar({0x0203, 1, 3});
    // Requests name an entry by BagOrder and BagIndex, so both get known values here, distinct
    // enough to tell the fields apart in the bytes.
    for (std::size_t i = 0; i < GData::PlayerCharacterBag.size(); ++i) {
        GData::PlayerCharacterBag[i].BagOrder = 1;
        GData::PlayerCharacterBag[i].BagIndex = static_cast<std::uint8_t>(i);
    }
    const std::int32_t w1 = AddWeapon(0x0501, 2, 3, 1), w2 = AddWeapon(0x0502, 2, 3, 1),
                       w3 = AddWeapon(0x0503, 2, 3, 1);
    for (std::size_t i = 0; i < GData::PlayerWeaponBag.size(); ++i) {
        GData::PlayerWeaponBag[i].BagOrder = 2;
        GData::PlayerWeaponBag[i].BagIndex = static_cast<std::uint8_t>(10 + i);
    }
    const std::int32_t bead = AddItem(0x1234, 50), item = AddItem(0x0701, 9);
    for (std::size_t i = 0; i < GData::PlayerItemBag.size(); ++i) {
        GData::PlayerItemBag[i].BagOrder = 4;
        GData::PlayerItemBag[i].BagIndex = static_cast<std::uint8_t>(i);
    }
    Open(EPage::BAG_SELL_WAO, [] { UI_Bag2::Inst()->Value_Sell_WAO(K::EquipmentBag_Atk); });
    Bag().SelectIndex() = {w3, w1, w2};  // chosen in this order
    // After the leading byte comes the number of weapons, 3, then four bytes for each: order,
    // index and the id with its low byte first. For w3 these are 2, 12, 0x03, 0x05, and the
    // weapons keep the order of choice.
    EXPECT_EQ(RequestBytes(Bag().SellRequest()),
              (std::vector<std::uint8_t>{2, 3, 2, 12, 0x03, 0x05, 2, 10, 0x01, 0x05, 2, 11, 0x02, 0x05}));
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P4")->object());
    // Items by count, in the order chosen: the second chosen first here.
    for (const auto& [idx, count] : {std::pair{item, 2}, std::pair{bead, 300}}) {
        Bag().Open_Info_ItemQuantity(GFunction::FindItemByIndex(idx), 2);
        // The count of 300 is 0x012C, so both of its bytes are non-zero and show up as 0x2C, 0x01.
        Bag().mItemQuantityPanel.mItemQuantity_Count = static_cast<std::uint16_t>(count);
        Bag().OnClick_YesNo_Button(
            SceneObjectUtil::FindChildSceneObjectByName(Bag().mItemQuantityPanel.Info_ItemQuantity, "YesButton"));
    }
    // An item takes six bytes, the weapon's four and a two-byte count. The weapons chosen earlier
    // no longer appear after the change of page.
    EXPECT_EQ(RequestBytes(Bag().SellRequest()),
              (std::vector<std::uint8_t>{4, 2, 4, 1, 0x01, 0x07, 2, 0, 4, 0, 0x34, 0x12, 0x2C, 0x01}));

    // Search team 0 goes out as 1; empty slots as three zero fields.
    Bag().SetSearchTeamNum() = 0;
    for (auto& m : Bag().mSearchSelectPanel.mSearchTeamMember) m.cardIndex = -1;
    Bag().mSearchSelectPanel.mSearchTeamMember[0].cardIndex = c1;
    Bag().mSearchSelectPanel.mSearchTeamMember[2].cardIndex = c3;
    // The team number is followed by five slots of four bytes, 21 in all. Slot 0 reads 1, 0, 0x65,
    // 0x01 for order, index and id, and an empty slot still takes its four zero bytes, so later
    // slots keep their places.
    EXPECT_EQ(RequestBytes(Bag().SearchTeamRequest()),
              (std::vector<std::uint8_t>{1, 1, 0, 0x65, 0x01, 0, 0, 0, 0, 1, 2, 0x03, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
    // What was sent reaches the store on the server's yes, even with the bag gone.
    Bag().ClickSearchSelectOK(nullptr);
    // With the screen destroyed, the static mSentSearchTeam is what carries the sent team to the
    // answer.
    UI_Bag2::CloseAndDestroy();
    t.step(2);
    UI_Bag2::ApplySentSearchTeam();
    // The team lands under its own number 0; the 1 is used in the request alone. The store keeps
    // card indexes, with -1 for an empty slot.
    EXPECT_EQ(GData::mSearchTeam[0].charIdx, (std::array<std::int32_t, 5>{c1, -1, c3, -1, -1}));
    // Applying the team also clears it, so a later answer cannot write the same team again.
    EXPECT_FALSE(UI_Bag2::mSentSearchTeam.has_value());
}

// The modes' panels drawn: the sale panel, the quantity dialog, the member slots, quick wear and the counter.
class UI_Bag2ModesCaptureTest : public BagScreen {
protected:
    UI_Bag2ModesCaptureTest() : BagScreen(true) {}
    void Settle() { ui_test::SettleFrameTasks(t, 60, 2); }
    // Lets pending frame tasks finish before saving, so that the picture shows the settled screen.
    // An empty result from saveCapture counts as a failure.
    void Shot(const char* name) {
        Settle();
        ASSERT_FALSE(engine::testkit::saveCapture(*capture, name).empty());
    }
};

TEST_F(UI_Bag2ModesCaptureTest, ThePanelsOfTheModes) {
    Text(20143, u"Chosen");
    Text(20113, u"Sale");
    Text(55008, u"{0} / {1}");
    for (int i = 0; i < 12; ++i)
        AddChar({static_cast<std::uint16_t>(101 + i % 6), 1, static_cast<std::uint8_t>(1 + i % 6), 20});
    for (int i = 0; i < 8; ++i)
        AddWeapon(static_cast<std::uint16_t>(1 + i), 2, static_cast<std::uint8_t>(1 + i % 6), 1);
    for (int i = 0; i < 5; ++i) AddArmor(static_cast<std::uint16_t>(600 + i), static_cast<std::uint8_t>(1 + i), 3, 1);
    AddItem(5001, 12);
    // The prices run from 1000 to 8000 and have to be in place before the sale panel adds them up.
    for (std::uint16_t id = 1; id <= 8; ++id) GData::mWeaponDic[id].buyCost = 1000u * id;
    UI_Bag2::Inst()->Value_Sell_WAO(E_BagKind::EquipmentBag_Atk);
    ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
    Bag().SelectIndex() = {kWeaponOrder, kWeaponOrder + 3};
    // Writing the choice directly skips the tap handler, so the cells and the sums are refreshed
    // by hand. The weapons with ids 1 and 4 give 100 + 400 = 500.
    Bag().Box_UpdateDataAllBox();
    Bag().Info_SellObjectA_MoneyUpdate();
    Shot("ui_bag_mode_sale");
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P4")->object());
    Bag().Open_Info_ItemQuantity(GData::PlayerItemBag[0], 2);
    Shot("ui_bag_mode_quantity");
    // Closes the bag between modes; otherwise the next wait for IsLoaded could be met by the old
    // screen.
    CloseBag();

    UI_Bag2::Inst()->Value_Strengthen_Character2(kCharOrder, {kCharOrder + 2, kCharOrder + 3});
    ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
    Shot("ui_bag_mode_counter");
    CloseBag();

    // The panel fills its slots from the store, so the team is written before opening: two members
    // and three empty slots, to show both looks.
    GData::mSearchTeam[0].charIdx = {kCharOrder, kCharOrder + 1, -1, -1, -1};
    UI_Bag2::Inst()->Value_SearchTeamBag(TSearchTeam{}, 0, nullptr);
    ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
    Shot("ui_bag_mode_search_team");
    CloseBag();

    // Works on a copy, so the equipment set next reaches quick wear without changing the player's
    // own card.
    TCharacterData card = GData::PlayerCharacterBag[0];
    // The first two of the six slots are filled, the weapon's and the helmet's, so the picture has
    // both filled and empty frames.
    card.EquipmentIndex = {kWeaponOrder + 1, kArmorOrder, -1, -1, -1, -1};
    UI_Bag2::Inst()->Value_SpeedWear(card);
    ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
    Shot("ui_bag_mode_quick_wear");
}

}  // namespace
}  // namespace bag_test
