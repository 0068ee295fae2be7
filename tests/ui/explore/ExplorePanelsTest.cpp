// The exploration's item panel and team change panel: which items it lists and how it keeps the list, what each
// kind of item does, the team's drag rules, and the team change and item use on the wire with their answers.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/InputDriver.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "stage/GStageAdvMgr.h"
#include "support/net/WireCodec.h"
#include "support/peers/TeamRoad.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ItemGear.h"
#include "ui/explore/UI_TeamChange.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/system/GreetedBench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace explore_panels_test {

using TC = UI_TeamChange;

// Gear items by effect, and cards of the team: order 0, bag index = the card's place.
constexpr std::int32_t kChoose = 20001, kAtOnce = 20002, kAtOnce2 = 20003, kNothing = 20004, kSupplies = 20006;

void PutSpItem(std::int32_t id, std::uint16_t eff, std::uint16_t food = 0, std::uint16_t water = 0) {
    TSpItem sp;
    sp.itemID = static_cast<std::uint16_t>(id);
    sp.skillEffID = eff;
    sp.skillPar[0] = food;
    sp.skillPar[1] = water;
    GData::mSpItemDic.insert_or_assign(id, sp);
}

TItemData Item(std::int32_t id, std::uint16_t count, std::int32_t index) {
    TItemData item;
    item.ItemId = id;
    item.ItemCount = count;
    item.Index = index;
    item.BagOrder = static_cast<std::uint8_t>(index / 1000);
    item.BagIndex = static_cast<std::uint8_t>(index % 1000);
    return item;
}

// Team 0: cards 1000 to 1003 at slots 0, 1, 3 and 6, the friend's card at 2, the leader at 0.
void PutTeam() {
    GData::mRoleData.BattleTeamUse = 0;
    TBattleTeam team;
    team.charIdx = {1000, 1001, 0, 1002, -1, -1, 1003, -1, -1, -1};
    team.friendIdx = 2;
    team.leaderIdx = 0;
    GData::BattleTeam[0] = team;
    GData::mTeamUseFriendCardID = 77;
    GData::PlayerCharacterBag.clear();
    for (int i = 0; i < 4; ++i) {
        TCharacterData c;
        c.CardID = static_cast<std::uint16_t>(11 + i);
        c.Index = 1000 + i;
        c.BagOrder = 1;
        c.BagIndex = static_cast<std::uint8_t>(i);
        GData::PlayerCharacterBag.push_back(c);
    }
}

class ExplorePanelsTest : public login_test::GreetedBench {
protected:
    void SetUp() override {
        GreetedBench::SetUp();
        Greet();
        GData::mCommonStrDic.insert_or_assign(10078, TTextData{10078, u"Use {0}?"});
        PutSpItem(kChoose, 2001);
        PutSpItem(kAtOnce, 2002);
        PutSpItem(kAtOnce2, 2003);
        PutSpItem(kNothing, 2004);
        PutSpItem(kSupplies, 2006, 20, 30);
        PutTeam();
        UI_Explore::Inst()->Lock();
    }
    void TearDown() override {
        UI_ItemGear::CloseAndDestroy();
        UI_TeamChange::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        UI_Explore::CloseAndDestroy();
        GreetedBench::TearDown();
    }
    template <class S>
    S& Loaded() {
        EXPECT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(15);  // the slide in
        return *S::Inst();
    }
    UI_ItemGear& ShowGear() {
        UI_ItemGear::Inst()->Show(true);
        return Loaded<UI_ItemGear>();
    }
    engine::SceneObject* Button(UI_ItemGear& gear, int i) {
        return FindUnder(&gear.object(), "B_Choice_" + std::to_string(i));
    }
    std::u16string Box() { return UI_MsgBox::Inst()->IsShow() ? UI_MsgBox::Inst()->Shown().msgStr : u""; }
    std::vector<std::uint8_t> ItemUse(std::uint8_t order, std::uint8_t index, std::uint16_t id, std::uint32_t target) {
        return wire::Writer().u8(order).u8(index).u16(id).u32(target).bytes();
    }
};

TEST(ItemUseTypeTest, EachEffectHasItsUse) {
    GData::ResetStore();
    const struct {
        std::int32_t id;
        std::uint16_t eff;
        std::uint8_t use;
    } cases[] = {{20001, 2001, 1}, {20002, 2002, 2}, {20003, 2003, 2}, {20004, 2004, 0}, {20005, 2005, 0},
                 {20006, 2006, 3}, {20007, 7, 0},    {24999, 2002, 2}, {19999, 2002, 0}, {25000, 2002, 0}};
    for (const auto& c : cases) {
        PutSpItem(c.id, c.eff);
        EXPECT_EQ(UI_ItemGear::ItemUseType(c.id), c.use) << c.id;
    }
    GData::ResetStore();
}

TEST_F(ExplorePanelsTest, TheGearListsItsItemsByIdAndRebuildsOrRecountsAsTheBagAsks) {
    // No exploration item: every button hidden.
    GData::PlayerItemBag = {Item(5, 1, 0)};
    UI_ItemGear& gear = ShowGear();
    EXPECT_TRUE(gear.mItemBagIdxList.empty());
    EXPECT_FALSE(Button(gear, 0)->activeSelf());
    EXPECT_FALSE(Button(gear, 1)->activeSelf());
    gear.BtnCloseClick();
    t.step(15);
    EXPECT_FALSE(gear.Visible());
    EXPECT_FALSE(UI_Explore::Inst()->IsLocked());

    // Four items in another order than their ids: listed by id, buttons 2 and 3 below the layout's two.
    GData::PlayerItemBag = {Item(kSupplies, 1, 0), Item(kAtOnce, 3, 1), Item(7, 1, 2), Item(kChoose, 2, 3),
                            Item(kNothing, 4, 4)};
    gear.SetResetFlag();
    gear.Show(true);
    t.step(15);
    EXPECT_EQ(gear.mItemBagIdxList, (std::vector<std::int32_t>{3, 1, 4, 0}));
    EXPECT_FLOAT_EQ(gear.TOP_Y, 140.0f);
    EXPECT_FLOAT_EQ(Button(gear, 2)->transform().localPosition().y, -200.0f);
    EXPECT_FLOAT_EQ(Button(gear, 3)->transform().localPosition().y, -370.0f);
    EXPECT_EQ(FindUnder<engine::Label>(Button(gear, 1), "L_Num")->text(), u"x3");
    EXPECT_FLOAT_EQ(FindUnder(&gear.object(), "G_Move")->transform().localPosition().x, 0.0f);
    gear.BtnCloseClick();
    t.step(15);

    // A count changed while hidden: only the counts.
    GData::PlayerItemBag[1].ItemCount = 9;
    gear.SetRefreshFlag();
    gear.Show(true);
    t.step(15);
    EXPECT_EQ(gear.mIsNeedReset, 2);
    EXPECT_EQ(FindUnder<engine::Label>(Button(gear, 1), "L_Num")->text(), u"x9");
    gear.BtnCloseClick();
    t.step(15);

    // An item went and then a count changed: the rebuild stays asked for, so no entry points past the bag.
    GData::PlayerItemBag.erase(GData::PlayerItemBag.begin());
    gear.SetResetFlag();
    gear.SetRefreshFlag();
    EXPECT_EQ(gear.mIsNeedReset, 0);
    gear.Show(true);
    t.step(15);
    EXPECT_EQ(gear.mItemBagIdxList, (std::vector<std::int32_t>{2, 0, 3}));
    EXPECT_FALSE(Button(gear, 3)->activeSelf());

    // A bag that moved without being told: the recount rebuilds rather than read a stale place.
    gear.BtnCloseClick();
    t.step(15);
    GData::PlayerItemBag.resize(1);
    gear.SetRefreshFlag();
    gear.Show(true);
    t.step(15);
    EXPECT_EQ(gear.mItemBagIdxList, (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(Button(gear, 1)->activeSelf());
}

TEST_F(ExplorePanelsTest, EachKindOfItemDoesItsOwnThing) {
    GData::PlayerItemBag = {Item(kNothing, 1, 2003), Item(kAtOnce, 2, 2004), Item(kSupplies, 1, 2005),
                            Item(kChoose, 1, 2006)};
    UI_ItemGear& gear = ShowGear();
    // Listed as 20001 (bag 3), 20002 (bag 1), 20004 (bag 0), 20006 (bag 2). Names that are no entry do nothing.
    for (const char* name : {"B_Choice", "B_Choice_x", "B_Choice_0_1", "B_Choice_7"}) {
        engine::SceneObject* probe = engine::scene::createObject(name);
        gear.BtnItemClick(probe);
        t.step(15);
        EXPECT_TRUE(gear.Visible()) << name;
        engine::scene::destroy(probe);
    }

    // An item with no use here closes the panel and gives the view its input back.
    gear.BtnItemClick(Button(gear, 2));
    t.step(15);
    EXPECT_FALSE(gear.Visible());
    EXPECT_FALSE(UI_Explore::Inst()->IsLocked());
    EXPECT_TRUE(SentAs(7, 7).empty());

    // Used at once: the board's request, with no member.
    UI_Explore::Inst()->Lock();
    gear.Show(true);
    t.step(15);
    gear.BtnItemClick(Button(gear, 1));
    t.step(15);
    EXPECT_FALSE(gear.Visible());
    ASSERT_EQ(SentAs(7, 7).size(), 1u);
    EXPECT_EQ(SentAs(7, 7)[0].payload, ItemUse(2, 4, kAtOnce, 0));
    // Refused, the effect never plays: the box's button gives the view back its input.
    Deliver(7, 7, wire::Writer().u8(1));
    EXPECT_TRUE(UI_Explore::Inst()->IsLocked());
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }, 60));
    t.step(30);
    EXPECT_EQ(Box(), u"My precious !");
    UI_MsgBox::Inst()->BtnRightClick();
    t.step(30);
    EXPECT_FALSE(UI_Explore::Inst()->IsLocked());
    UI_Explore::Inst()->Lock();
    game->ForceStopWaitServer();

    // Supplies ask first: No goes back to the list, Yes sends once.
    gear.Show(true);
    t.step(15);
    gear.BtnItemClick(Button(gear, 3));
    t.step(30);
    EXPECT_FLOAT_EQ(FindUnder(&gear.object(), "G_AddResMsg")->transform().localPosition().x, 0.0f);
    EXPECT_EQ(FindUnder<engine::Label>(&gear.object(), "L_InfoText")->text(),
              u"Use " + GFunction::GetItemName(kSupplies) + u"?");
    gear.BtnNoClick();
    t.step(30);
    EXPECT_FLOAT_EQ(FindUnder(&gear.object(), "G_Move")->transform().localPosition().x, 0.0f);
    EXPECT_EQ(SentAs(7, 7).size(), 1u);
    gear.BtnItemClick(Button(gear, 3));
    t.step(30);
    gear.BtnYesClick();
    t.step(15);
    EXPECT_FALSE(gear.Visible());
    ASSERT_EQ(SentAs(7, 7).size(), 2u);
    EXPECT_EQ(SentAs(7, 7)[1].payload, ItemUse(2, 5, kSupplies, 0));
    game->ForceStopWaitServer();

    // Choosing a member: the team change panel in item mode with the item's bag place.
    gear.Show(true);
    t.step(15);
    gear.BtnItemClick(Button(gear, 0));
    TC& panel = Loaded<TC>();
    EXPECT_FALSE(gear.Visible());
    EXPECT_EQ(panel.mUIMode, 1);
    EXPECT_EQ(panel.mUseItemIdx, 3);
    EXPECT_EQ(panel.mUseItemParseIdx, 2006);
}

TEST(TeamChangeRulesTest, TheDragRules) {
    TC::TeamAy team{};
    for (int s : {0, 1, 2, 3, 6}) team[static_cast<std::size_t>(s)].Index = 1000 + s;
    team[2].IsNpc = true;
    team[0].IsLeader = true;
    const struct {
        int a, b;
        bool ok;
    } cases[] = {
        {3, 4, true},  {3, 1, true},  {3, 7, true},  {0, 1, true},   {2, 5, true},  // within the battle slots
        {0, 7, false}, {2, 9, false}, {8, 2, false}, {6, 0, false},                 // friend and leader stay
        {8, 1, true},  {6, 9, true},  {3, 3, false}, {3, -1, false}, {3, 10, false},
    };
    for (const auto& c : cases) EXPECT_EQ(TC::CanMove(team, c.a, c.b), c.ok) << c.a << " -> " << c.b;

    const std::array<bool, 10> support{false, false, false, false, false, false, true, true, true, true};
    const std::array<bool, 10> keepers{true, false, true, false, false, false, false, false, false, false};
    EXPECT_EQ(TC::PressMasks(team, 0), support);
    EXPECT_EQ(TC::PressMasks(team, 2), support);
    EXPECT_EQ(TC::PressMasks(team, 6), keepers);
    EXPECT_EQ(TC::PressMasks(team, 3), (std::array<bool, 10>{}));

    // With the friend at 2 the members are counted without it.
    for (const auto& [slot, target] : {std::pair{0, 1u}, {1, 2u}, {3, 3u}, {9, 9u}})
        EXPECT_EQ(TC::ItemTarget(2, slot), target) << slot;
    EXPECT_EQ(TC::ItemTarget(255, 9), 10u) << "no friend";

    TSpItem item;
    item.skillEffID = 2002;
    EXPECT_FALSE(TC::ChkUseItemMask(team[0], item));
    EXPECT_TRUE(TC::ChkUseItemMask(team[2], item)) << "the friend's card";
    EXPECT_TRUE(TC::ChkUseItemMask(team[4], item)) << "an empty slot";
    item.skillEffID = 2001;
    EXPECT_TRUE(TC::ChkUseItemMask(team[0], item)) << "the member-choice item itself";
}

TEST_F(ExplorePanelsTest, TheTeamChangeSendsTheNewOrderAndKeepsItWhenRefused) {
    UI_TeamChange::Inst()->OpenUI(0, -1);
    TC& panel = Loaded<TC>();
    EXPECT_EQ(panel.mFriendIdx, 2);
    EXPECT_EQ(panel.mTeamDataAy[3].CardId, 13);
    EXPECT_TRUE(panel.mTeamDataAy[2].IsNpc);
    EXPECT_EQ(panel.mTeamDataAy[2].CardId, 77);
    // OK without a move closes without a request.
    panel.SureOnClick();
    t.step(15);
    EXPECT_FALSE(panel.Visible());
    EXPECT_FALSE(UI_Explore::Inst()->IsLocked());
    EXPECT_TRUE(SentAs(5, 1).empty());

    // A real drag: member 3 onto the empty battle slot 4.
    UI_Explore::Inst()->Lock();
    panel.OpenUI(0, -1);
    t.step(15);
    engine::testkit::UiDriver ui(t, &panel.object());
    engine::Vec2 from, to;
    ASSERT_TRUE(ui.screenPoint("UI_TeamChange/G_Move/CharacterBox/3", from));
    ASSERT_TRUE(ui.screenPoint("UI_TeamChange/G_Move/CharacterBox/4", to));
    t.input().press(from);
    t.step(2);
    t.input().moveTo(to, 4);
    t.step(5);
    EXPECT_TRUE(FindUnder(&panel.object(), "Change_MainPicture")->activeSelf());
    t.input().release();
    t.step(2);
    ASSERT_TRUE(panel.mChanged);
    EXPECT_EQ(panel.mTeamDataAy[4].CardId, 13);
    EXPECT_EQ(panel.mTeamDataAy[3].Index, -1);
    // The leader onto a support slot is refused; the leader stays.
    panel.DropMember(0, 7);
    EXPECT_EQ(panel.mLeaderIdx, 0);
    // The leader onto a battle slot follows.
    panel.DropMember(0, 1);
    EXPECT_EQ(panel.mLeaderIdx, 1);

    panel.SureOnClick();
    ASSERT_EQ(SentAs(5, 1).size(), 1u);
    wire::Writer want;
    want.u8(1).u8(1).u8(3).u8(2);
    const std::vector<std::array<int, 3>> members = {{1, 1, 12}, {1, 0, 11}, {0, 0, 0}, {1, 2, 13}, {0, 0, 0},
                                                     {1, 3, 14}, {0, 0, 0},  {0, 0, 0}, {0, 0, 0}};
    for (const auto& m : members) want.u8(std::uint8_t(m[0])).u8(std::uint8_t(m[1])).u16(std::uint16_t(m[2]));
    EXPECT_EQ(SentAs(5, 1)[0].payload, want.bytes()) << "nine members: the friend's card is not sent";

    // A reply cut short changes nothing and leaves the panel open.
    const TBattleTeam before = GData::BattleTeam[0];
    Deliver(5, 1, wire::Writer().u8(1).u8(1).u8(3).u8(2).u8(1));
    EXPECT_EQ(GData::BattleTeam[0].charIdx, before.charIdx);
    EXPECT_TRUE(panel.Visible());
    // The server's answers as the team road gives them. Refused: no team back, the edits stay on the panel.
    peers::TeamRoad road;
    road.RefuseTeams(true);
    Deliver(5, 1, wire::Writer().raw(road.OnTeams(u"ann", SentAs(5, 1)[0]).at(0).payload));
    EXPECT_EQ(Box(), u"YOU SHALL NOT PASS !");
    t.step(15);
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.mTeamDataAy[4].CardId, 13);
    UI_MsgBox::Inst()->Close();
    game->ForceStopWaitServer();
    // The team back: stored, and the panel leaves.
    road.RefuseTeams(false);
    Deliver(5, 1, wire::Writer().raw(road.OnTeams(u"ann", SentAs(5, 1)[0]).at(0).payload));
    t.step(15);
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(GData::BattleTeam[0].leaderIdx, 1);
    EXPECT_EQ(GData::BattleTeam[0].charIdx[4], 1002);
}

TEST_F(ExplorePanelsTest, ItemModeMarksTheMembersAndUsesTheItemOnTheOneTapped) {
    GData::PlayerItemBag = {Item(kAtOnce, 2, 2010), Item(kChoose, 1, 2011)};
    UI_TeamChange::Inst()->OpenUI(1, 0);
    TC& panel = Loaded<TC>();
    EXPECT_FALSE(FindUnder(&panel.object(), "B_Close")->activeSelf());
    for (int s = 0; s < TC::kSlots; ++s) {
        const bool member = s == 0 || s == 1 || s == 3 || s == 6;
        EXPECT_EQ(panel.MaskShown(s), !member) << s;
        EXPECT_EQ(panel.UseIconShown(s), member) << s;
    }
    // Masked slots and a drag do nothing.
    panel.TapMember(2);
    panel.TapMember(5);
    panel.DropMember(3, 4);
    EXPECT_TRUE(SentAs(7, 7).empty());
    EXPECT_EQ(panel.mTeamDataAy[3].CardId, 13);
    // Slot 3 is the third member without the friend's card.
    panel.TapMember(3);
    ASSERT_EQ(SentAs(7, 7).size(), 1u);
    EXPECT_EQ(SentAs(7, 7)[0].payload, ItemUse(2, 10, kAtOnce, 3));
    Deliver(7, 7, wire::Writer().u8(1));
    EXPECT_EQ(Box(), u"Sectumsempra !");
    EXPECT_TRUE(panel.Visible());
    UI_MsgBox::Inst()->Close();
    game->ForceStopWaitServer();
    Deliver(7, 7, wire::Writer().u8(0));
    EXPECT_TRUE(panel.Visible());
    EXPECT_FALSE(panel.MaskShown(3));

    // The bag moved the item, or it ran out: refused without a request.
    GData::PlayerItemBag[0].Index = 2012;
    panel.TapMember(0);
    GData::PlayerItemBag[0].Index = 2010;
    GData::PlayerItemBag[0].ItemCount = 0;
    panel.TapMember(0);
    EXPECT_EQ(SentAs(7, 7).size(), 1u);
    // OK in item mode closes without a team change.
    panel.SureOnClick();
    t.step(15);
    EXPECT_FALSE(panel.Visible());
    EXPECT_TRUE(SentAs(5, 1).empty());

    // The member-choice item masks every member.
    panel.OpenUI(1, 1);
    t.step(15);
    for (int s = 0; s < TC::kSlots; ++s) EXPECT_TRUE(panel.MaskShown(s)) << s;
}

TEST_F(ExplorePanelsTest, AnItemAnswerCutShortChangesNothingOnEitherRoad) {
    GData::PlayerItemBag = {Item(kAtOnce, 2, 2010)};
    // The team panel's road: the member keeps its mark and the panel stays, waiting for the whole answer.
    UI_TeamChange::Inst()->OpenUI(1, 0);
    TC& panel = Loaded<TC>();
    panel.TapMember(3);
    ASSERT_EQ(SentAs(7, 7).size(), 1u);
    const bool marked = panel.MaskShown(3);
    const int uses = GStageAdvMgr::mUseItemCount;
    Deliver(7, 7, wire::Writer());
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.MaskShown(3), marked);
    EXPECT_EQ(Box(), u"");
    Deliver(7, 7, wire::Writer().u8(0));
    EXPECT_FALSE(panel.MaskShown(3)) << "the whole answer still lands";
    EXPECT_EQ(GStageAdvMgr::mUseItemCount, uses);
    panel.SureOnClick();
    t.step(15);
    game->ForceStopWaitServer();
    // The board's road: the use is not counted and the view keeps its lock.
    UI_Explore::Inst()->Lock();
    Deliver(7, 7, wire::Writer());
    EXPECT_EQ(GStageAdvMgr::mUseItemCount, uses);
    EXPECT_TRUE(UI_Explore::Inst()->IsLocked());
    EXPECT_EQ(Box(), u"");
}

TEST_F(ExplorePanelsTest, LeavingTheStageAsksFirstAndOnlyYesSendsTheExit) {
    GData::mCommonStrDic.insert_or_assign(StageTexts::ExitAsk, TTextData{StageTexts::ExitAsk, u"Leave the stage?"});
    UI_Explore* view = UI_Explore::Inst();
    view->UnLock();
    view->BtnExitClick();
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }, 60));
    t.step(30);
    EXPECT_EQ(Box(), u"Leave the stage?");
    EXPECT_TRUE(view->IsLocked());
    UI_MsgBox::Inst()->BtnLeftClick();
    t.step(30);
    EXPECT_FALSE(view->IsLocked());
    EXPECT_TRUE(SentAs(7, 8).empty());

    view->BtnExitClick();
    t.step(30);
    UI_MsgBox::Inst()->BtnRightClick();
    t.step(30);
    ASSERT_EQ(SentAs(7, 8).size(), 1u);
    EXPECT_TRUE(SentAs(7, 8)[0].payload.empty());
    game->ForceStopWaitServer();
}

// The panels as the player sees them: the item list, the supplies' question, a member lifted in team mode and the
// marks of item mode.
class ExplorePanelsCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        GData::mCommonStrDic.insert_or_assign(10078, TTextData{10078, u"Use {0}?"});
        PutSpItem(kChoose, 2001);
        PutSpItem(kAtOnce, 2002);
        PutSpItem(kSupplies, 2006, 20, 30);
        PutTeam();
        GData::PlayerItemBag = {Item(kSupplies, 1, 2005), Item(kAtOnce, 12, 2004), Item(kChoose, 3, 2006)};
    }
    void TearDown() override {
        UI_ItemGear::CloseAndDestroy();
        UI_TeamChange::CloseAndDestroy();
        t.step(3);
        GData::ResetStore();
    }
    template <class S>
    S& Loaded() {
        EXPECT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(30);
        return *S::Inst();
    }
};

TEST_F(ExplorePanelsCaptureTest, TheGearListAndItsSuppliesQuestion) {
    UI_ItemGear::Inst()->Show(true);
    UI_ItemGear& gear = Loaded<UI_ItemGear>();
    EXPECT_TRUE(FindUnder(&gear.object(), "B_Choice_2")->activeSelf());
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "gear_list"));
    gear.BtnItemClick(FindUnder(&gear.object(), "B_Choice_2"));
    t.step(40);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "gear_supplies"));
}

TEST_F(ExplorePanelsCaptureTest, TheTeamWhileAMemberIsDraggedAndInItemMode) {
    UI_TeamChange::Inst()->OpenUI(0, -1);
    TC& panel = Loaded<TC>();
    engine::testkit::UiDriver ui(t, &panel.object());
    engine::Vec2 from, to;
    ASSERT_TRUE(ui.screenPoint("UI_TeamChange/G_Move/CharacterBox/0", from));
    ASSERT_TRUE(ui.screenPoint("UI_TeamChange/G_Move/CharacterBox/7", to));
    t.input().press(from);
    t.step(2);
    t.input().moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2}, 4);
    t.step(6);
    // The leader is held: the support slots are closed to it.
    EXPECT_TRUE(panel.MaskShown(7));
    EXPECT_FALSE(panel.MaskShown(1));
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "team_change_dragging"));
    t.input().moveTo(to, 2);
    t.input().release();
    t.step(4);
    EXPECT_FALSE(panel.mChanged) << "refused";
    EXPECT_EQ(panel.mTeamDataAy[0].CardId, 11);

    panel.OpenUI(1, 1);
    t.step(30);
    EXPECT_TRUE(panel.UseIconShown(3));
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "team_change_item_mode"));
}

}  // namespace explore_panels_test
