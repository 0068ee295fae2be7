// The member change panel, the item panel and the fighter panel's buff icons on the battle screen's layout.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "ui/battle/BattleFieldModels.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr const char* kChange = "UI_Battle/Info_Change/CharacterBox/";
constexpr const char* kItem = "UI_Battle/Info_BattleItem/";

// A working record: none (-1), living or fallen, the friend or not.
TCharacter_BattleData Rec(int index, int hp, bool isFriend = false) {
    TCharacter_BattleData r;
    r.Index = index;
    r.CardId = index < 0 ? 0 : 1;
    r.Hp_Now = index < 0 ? 0 : hp;
    r.Hp_Max = 100;
    r.IsNpc = isFriend;
    return r;
}

class Panels : public BattleScreen {
protected:
    Panels() { InstallFieldModels(t.dataDir()); }
    ~Panels() override {
        GData::mIsNovice = false;
        UI_NoviceTeaching::mScriptedCheckStep = nullptr;
        RemoveFieldModels();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_Battle::Inst()->object()); }
    void MyQuietRound() {
        StopOpening();
        UI_Battle::isLoadComplete = false;
        UI_Battle::BattleState = BattleControlState::Rire_Time;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        GData::mIsNovice = false;
        UI_NoviceTeaching::mScriptedCheckStep = nullptr;
    }
    // The finger from box src's centre to box dst's (or to a point), over a few frames.
    void Drag(const std::string& from, engine::Vec2 to) {
        engine::Vec2 a;
        ASSERT_TRUE(Ui().screenPoint(from, a)) << from;
        t.input().drag(a, to, 4);
        t.step(8);
    }
    engine::Vec2 At(const std::string& path) {
        engine::Vec2 p;
        EXPECT_TRUE(Ui().screenPoint(path, p)) << path;
        return p;
    }
    static void Bag(std::uint8_t slot, std::int32_t itemID, std::uint16_t count, std::int32_t cost) {
        BattleSys::mBattleItemBag[slot] = TItemData{};
        BattleSys::mBattleItemBag[slot].Index = slot;
        BattleSys::mBattleItemBag[slot].ItemId = itemID;
        BattleSys::mBattleItemBag[slot].ItemCount = count;
        BattleSys::mBattleItemBag[slot].BpCost = cost;
    }
    static void Item(std::uint16_t id, std::uint16_t effID, std::uint8_t subject) {
        TItem it;
        it.itemID = id;
        it.skillEffID = effID;
        it.effSubject = subject;
        it.skillPar[0] = it.skillPar[1] = 10;
        GData::mItemDic.insert_or_assign(std::int32_t{id}, it);
    }
};

// Every drop rule on a working team: who may change places with whom, and the tip a refusal shows.
TEST(ChangePanelRules, EachDropIsTakenOrRefusedWithItsTip) {
    // Field: 0 living, 1 fallen, 2 living friend, 3 living, 4 empty, 5 living. Bench: 6 living, 7 fallen, 8 empty,
    // 9 living.
    const std::array<TCharacter_BattleData, 10> team{Rec(0, 50), Rec(1, 0),  Rec(2, 80, true), Rec(3, 60), Rec(-1, 0),
                                                     Rec(5, 70), Rec(6, 90), Rec(7, 0),        Rec(-1, 0), Rec(9, 40)};
    struct Row {
        const char* name;
        int src, dst;
        bool taken;
        int tip;
    };
    const Row rows[]{
        {"living field on living bench", 0, 6, true, 0},
        {"fallen field on living bench", 1, 6, true, 0},
        {"living field on fallen bench", 0, 7, false, 5},
        {"fallen bench on living field", 7, 0, false, 5},
        {"fallen field on fallen bench", 1, 7, false, 4},
        {"living field on an empty stand", 0, 4, false, 0},
        {"living field on an empty bench place", 0, 8, false, 0},
        {"living bench on an empty stand", 6, 4, true, 0},
        {"two living field members", 0, 3, true, 0},
        {"a living and a fallen field member", 0, 1, false, 6},
        {"a living and a fallen bench member", 6, 7, false, 6},
        {"fallen field on an empty stand", 1, 4, false, 5},
        {"fallen bench on an empty stand", 7, 4, false, 5},
        {"the friend to the bench", 2, 9, false, 2},
        {"a bench member on the friend", 9, 2, false, 2},
        {"the friend on a living field member", 2, 0, true, 0},
        {"a living box on itself", 0, 0, true, 0},
        {"a fallen box on itself", 1, 1, false, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const UI_Battle::ChangeDrop d = UI_Battle::Change_JudgeDrop(team, r.src, r.dst);
        EXPECT_EQ(d.taken, r.taken);
        EXPECT_EQ(int(d.tip), r.tip);
    }
    // Five of my own already stand: a sixth from the bench is refused with tip 8, the friend not counted.
    std::array<TCharacter_BattleData, 10> full = team;
    full[1] = Rec(1, 50);
    full[2] = Rec(2, 50);
    full[4] = Rec(-1, 0);
    EXPECT_EQ(int(UI_Battle::Change_JudgeDrop(full, 6, 4).tip), 8);
    full[2].IsNpc = true;
    EXPECT_TRUE(UI_Battle::Change_JudgeDrop(full, 6, 4).taken);
    // A slot outside the panel is no drop at all.
    EXPECT_FALSE(UI_Battle::Change_JudgeDrop(team, 0, 10).taken);
    EXPECT_FALSE(UI_Battle::Change_JudgeDrop(team, -1, 0).taken);
}

// The panel dragged with the finger: a taken drop exchanges the working records with sound 1 and gathers the
// bench; the friend held masks the bench and its drop there shows tip 2; a drop off the boxes restores the box;
// the confirm hands the origins to the exchange.
TEST_F(Panels, TheChangePanelExchangesByDragAndShowsTheRefusalTips) {
    UI_Battle& s = Load();
    MyQuietRound();
    place(0, 100);
    place(1, 0);
    place(2, 60).IsNpc = true;
    place(6, 100);
    BattleSys::SupTeam.fill(TCharacter_BattleData{});
    placeBench(1, 100, 21);
    placeBench(3, 100, 23);
    BattleSys::charData(0)->Hp_Max = 0;
    s.Change_OpenChangeMember();
    ASSERT_TRUE(s.mChangePanel.mInfo_Change->activeSelf());
    engine::testkit::UiDriver ui = Ui();
    const std::string box = kChange;
    EXPECT_EQ(ui.fill(box + "0/HP"), 0.0f) << "a maximum of 0 draws as empty";
    EXPECT_TRUE(ui.activeSelf(box + "2/Guest"));
    EXPECT_TRUE(ui.activeSelf(box + "1/Death"));
    EXPECT_FALSE(ui.activeSelf(box + "0/Death"));
    EXPECT_EQ(ui.fill(box + "7/HP"), 1.0f);
    EXPECT_EQ(ui.fill(box + "6/HP"), 0.0f) << "an empty bench place is blank";

    // The friend held: the bench is masked while the finger is down, and its drop on the bench refused.
    t.input().press(At(box + "2"));
    t.input().moveTo(At(box + "7"), 3);
    t.step(4);
    EXPECT_TRUE(ui.activeSelf("UI_Battle/Info_Change/ChooseMaskS/Mask6"));
    EXPECT_TRUE(ui.activeSelf("UI_Battle/Info_Change/ChooseMaskS/Mask9"));
    EXPECT_FALSE(ui.activeSelf("UI_Battle/Info_Change/ChooseMaskS/Mask0"));
    EXPECT_TRUE(ui.activeSelf("UI_Battle/Info_Change/Change_MainPicture"));
    t.input().release();
    t.step(3);
    EXPECT_FALSE(ui.activeSelf("UI_Battle/Info_Change/ChooseMaskS"));
    EXPECT_FALSE(ui.activeSelf("UI_Battle/Info_Change/Change_MainPicture"));
    EXPECT_TRUE(ui.activeSelf("UI_Battle/Info_TipLable/FriendNotChange"));
    EXPECT_TRUE(ui.activeSelf(box + "2/Guest")) << "the friend's box is drawn again";

    // Off the boxes: only the box comes back.
    log.clear();
    Drag(box + "0", At("UI_Battle/Info_Change/B_Ok"));
    EXPECT_EQ(s.mChangePanel.mChange_BattleData_Battle[0].MainState, 0);
    EXPECT_TRUE(log.ofKind(BattleLogKind::Sound).empty());

    // The fallen stand 1 replaced from bench place 7 of the bench [empty, A, empty, B]: taken with sound 1, and the
    // bench gathers to [the fallen member, B, empty, empty].
    Drag(box + "1", At(box + "7"));
    const auto& w = s.mChangePanel.mChange_BattleData_Battle;
    EXPECT_EQ(w[1].Index, 21);
    EXPECT_EQ(w[1].MainState, 7);
    EXPECT_EQ(w[6].MainState, 1) << "the fallen member moved up to the bench's first place";
    EXPECT_EQ(w[7].Index, 23);
    EXPECT_EQ(w[8].Index, -1);
    EXPECT_EQ(w[9].Index, -1);
    ASSERT_EQ(log.ofKind(BattleLogKind::Sound).size(), 1u);
    EXPECT_EQ(log.ofKind(BattleLogKind::Sound)[0].numbers.at(0), 1);

    // Confirm: the exchange gets each slot's origin.
    log.clear();
    BattleSys::mNowActPower = 100;
    ui.click("UI_Battle/Info_Change/B_Ok");
    EXPECT_FALSE(s.mChangePanel.mInfo_Change->activeSelf());
    EXPECT_EQ(BattleSys::BattleTeam[1].Index, 21) << "the bench member stands on 1";
    EXPECT_EQ(BattleSys::SupTeam[0].Index, 1);
}

// Bench compaction alone: [empty, A, empty, B] becomes [A, B, empty, empty].
TEST_F(Panels, TheBenchGathersItsMembersInOrder) {
    UI_Battle& s = Load();
    auto& w = s.mChangePanel.mChange_BattleData_Battle;
    w.fill(Rec(-1, 0));
    w[0] = Rec(0, 100);
    w[7] = Rec(21, 100);
    w[9] = Rec(23, 100);
    s.Change_AutoMemberLeftSet();
    EXPECT_EQ(w[6].Index, 21);
    EXPECT_EQ(w[7].Index, 23);
    EXPECT_EQ(w[8].Index, -1);
    EXPECT_EQ(w[9].Index, -1);
}

// The tutorial's change steps: at 205/20505501 only slot 6 lifts; at 221/221008 only 6 onto 2 is taken.
TEST_F(Panels, TheTutorialStepsHoldTheChangePanelToTheirOneMove) {
    UI_Battle& s = Load();
    MyQuietRound();
    place(0, 100);
    place(2, 100);
    BattleSys::SupTeam.fill(TCharacter_BattleData{});
    placeBench(0, 100, 20);
    placeBench(1, 100, 21);
    GData::mIsNovice = true;
    int step = 205;
    UI_NoviceTeaching::mScriptedCheckStep = [&step](std::int32_t id, std::int32_t) { return id == step ? 2 : 0; };
    s.Change_OpenChangeMember();
    const std::string box = kChange;
    t.input().press(At(box + "7"));
    t.step(3);
    EXPECT_FALSE(Ui().activeSelf("UI_Battle/Info_Change/Change_MainPicture")) << "slot 7 does not lift";
    t.input().release();
    t.step(3);
    step = 221;
    Drag(box + "7", At(box + "2"));
    EXPECT_EQ(s.mChangePanel.mChange_BattleData_Battle[2].Index, 2) << "7 onto 2 refused";
    Drag(box + "6", At(box + "0"));
    EXPECT_EQ(s.mChangePanel.mChange_BattleData_Battle[0].Index, 0) << "6 onto 0 refused";
    Drag(box + "6", At(box + "2"));
    EXPECT_EQ(s.mChangePanel.mChange_BattleData_Battle[2].Index, 20) << "6 onto 2 taken";
    GData::mIsNovice = false;
    UI_NoviceTeaching::mScriptedCheckStep = nullptr;
}

// The item panel's slots: empty hidden without a collider, a count of 0 red and masked; choosing greys the use
// button when the power is short; a use by state 0 closes, by state 1 opens the member page where only listed
// members take it, by state 2 waits for an enemy and keeps the chat window shut.
TEST_F(Panels, TheItemPanelShowsTheBagAndUsesByTheItemsTarget) {
    UI_Battle& s = Load();
    MyQuietRound();
    place(0, 40);
    place(1, 100);
    place(6, 100);
    place(7, 30);
    Item(1, 71, 9);   // heal a chosen member
    Item(2, 73, 6);   // skill points to all
    Item(3, 31, 78);  // damage a chosen enemy
    BattleSys::mBattleItemBag.fill(TItemData{});
    Bag(0, 1, 2, 3);
    Bag(1, 2, 0, 1);
    Bag(2, 3, 1, 9);
    Bag(3, 2, 1, 1);
    BattleSys::mNowActPower = 5;
    s.UseItemObject_OpenItemBag();
    engine::testkit::UiDriver ui = Ui();
    const std::string slots = std::string(kItem) + "Page1/SkillBox/ItemBox/";
    EXPECT_FALSE(ui.activeSelf(slots + "4"));
    EXPECT_FALSE(ui.find(slots + "4")->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(ui.activeSelf(slots + "1"));
    EXPECT_EQ(ui.color(slots + "1/Sort_Text"), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(ui.activeSelf(slots + "1/BoxMask"));
    EXPECT_FALSE(ui.activeSelf(slots + "0/BoxMask"));

    // Too dear: the use button stays grey and the cost red.
    ASSERT_TRUE(ui.tap(slots + "2"));
    EXPECT_TRUE(ui.activeSelf(slots + "2/StateBar"));
    EXPECT_FALSE(Enabled(s.mItemPanel.mUseItemObject_Ok));
    EXPECT_EQ(ui.color(std::string(kItem) + "Page1/ContentObject/ItemBPCost"), engine::Color(1, 0, 0, 1));

    // State 1: the member page; an unlisted box does nothing, a listed one takes the heal and the page stays.
    ASSERT_TRUE(ui.tap(slots + "0"));
    EXPECT_TRUE(Enabled(s.mItemPanel.mUseItemObject_Ok));
    ASSERT_TRUE(ui.tap(std::string(kItem) + "Page1/B_Ok"));
    ASSERT_TRUE(s.mItemPanel.mUseItemObject_Page3->activeSelf());
    EXPECT_FALSE(ui.activeSelf(std::string(kItem) + "Page1"));
    const std::string members = std::string(kItem) + "Page3/CharacterBox/";
    EXPECT_TRUE(ui.activeSelf(members + "1/CharMask")) << "a full member is no target";
    EXPECT_FALSE(ui.activeSelf(members + "0/CharMask"));
    ui.click(members + "1");
    EXPECT_EQ(BattleSys::mBattleItemBag[0].ItemCount, 2);
    ui.click(members + "0");
    EXPECT_EQ(BattleSys::mBattleItemBag[0].ItemCount, 1);
    EXPECT_EQ(BattleSys::charData(0)->Hp_Now, 50);
    EXPECT_TRUE(s.mItemPanel.mUseItemObject_Page3->activeSelf());
    EXPECT_EQ(ui.plainText(std::string(kItem) + "Page3/ItemBox/Count"), u"1");
    ui.click(std::string(kItem) + "Page3/Close");
    EXPECT_FALSE(s.mItemPanel.mInfo_UseItemObject->activeSelf());

    // State 0: used at once, the panel closes.
    s.UseItemObject_OpenItemBag();
    ASSERT_TRUE(ui.tap(slots + "3"));
    ASSERT_TRUE(ui.tap(std::string(kItem) + "Page1/B_Ok"));
    EXPECT_EQ(BattleSys::mBattleItemBag[3].ItemCount, 0);
    EXPECT_FALSE(s.mItemPanel.mInfo_UseItemObject->activeSelf());

    // State 2: an enemy is awaited; the chat window does not open meanwhile; an unlisted enemy does nothing.
    BattleSys::mNowActPower = 10;
    s.UseItemObject_OpenItemBag();
    ASSERT_TRUE(ui.tap(slots + "2"));
    ASSERT_TRUE(ui.tap(std::string(kItem) + "Page1/B_Ok"));
    EXPECT_EQ(UI_Battle::BattleState, BattleControlState::Choose_State);
    EXPECT_TRUE(ui.activeSelf(std::string(kItem) + "Page2"));
    s.ChatWindowOpen(nullptr);
    EXPECT_FALSE(s.mChatPanel.mChatWindowObj && s.mChatPanel.mChatWindowObj->activeSelf());
    s.UseItemObject_TouchTargetMemberEnemy(9);
    EXPECT_EQ(BattleSys::mBattleItemBag[2].ItemCount, 1);
    s.UseItemObject_TouchTargetMemberEnemy(7);
    EXPECT_EQ(BattleSys::mBattleItemBag[2].ItemCount, 0);
    EXPECT_FALSE(s.mItemPanel.mInfo_UseItemObject->activeSelf());
    EXPECT_EQ(UI_Battle::BattleState, BattleControlState::Rire_Time);
}

// Twelve buffs page 1-6, out, 7-12, out, 1-6; six show one still page.
TEST_F(Panels, TheBossIconsPageSixAtATimeOnlyPastSix) {
    UI_Battle& s = Load();
    ASSERT_EQ(s.mBossPanel.mBossState_StateBox.size(), 6u);
    for (const std::size_t n : {std::size_t(12), std::size_t(6)}) {
        SCOPED_TRACE(n);
        s.mBossPanel.mBossState_StateData.clear();
        for (std::size_t k = 0; k < n; ++k)
            s.mBossPanel.mBossState_StateData.push_back(TBuffInfo{std::uint16_t(101 + k)});
        s.BossStateControl();
        auto first = [&s] { return s.mBossPanel.mBossState_StateBox[0]->spriteName(); };
        const std::string page0 = first();
        EXPECT_FALSE(page0.empty());
        t.setDelta(20'000);
        t.step(30);  // 0.6 s: the first page has faded out in 0.5 s, the next is coming in
        if (n == 6) {
            EXPECT_EQ(first(), page0);
            EXPECT_FLOAT_EQ(s.mBossPanel.mBossState_StateBox[0]->alpha(), 1.0f);
            continue;
        }
        const std::string page1 = first();
        EXPECT_EQ(page1, "condition107");
        EXPECT_EQ(s.mBossPanel.mBossState_StateBox[5]->spriteName(), "condition112");
        t.step(40);  // 1.4 s: nearly in
        EXPECT_GT(s.mBossPanel.mBossState_StateBox[0]->alpha(), 0.85f);
        EXPECT_EQ(first(), page1);
        t.step(40);  // 2.2 s: out again by 2.0 s, the first page coming in
        EXPECT_EQ(first(), page0);
    }
}

}  // namespace
