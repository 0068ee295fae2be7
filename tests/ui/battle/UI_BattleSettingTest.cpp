// The team formation screen: the set-up of each setting type, the bag's choice merged on the way back, cards
// dragged and dropped through the input system and the ray cast, the leader choice, and the requests of the close
// with the replies that commit what was asked.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/TextureWidget.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_Connect.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI_BattleSettingTest_cpp {

using Type = UI_BattleSetting::SettingType;
using Slots = std::array<std::int32_t, 10>;

// Cards are numbered from 1 below this path while the team arrays count from 0, so Card_4 stands
// for charIdx[3] and Card_9 for a friendIdx of 8.
constexpr const char* kPage = "UI_BattleSetting/TeamList/TeamClone/";

// Own card of id 100 + k has card index 1000 + k; a battle value of 100 × k.
std::int32_t Card(int k) { return 1000 + k; }

// Stores both halves of a card under one id: the battle row in the dictionary and the owned card
// in the bag. For k = 10 that is id 110, index 1010, bag order 1 and bag index 10, the numbers
// Entry later packs. A second call with the same k would replace the row but push a second bag
// card, so each k is added once after a ResetStore.
void AddCard(int k, std::uint8_t range) {
    const auto id = static_cast<std::uint16_t>(100 + k);
    TBattleCharData row;
    row.charID = id;
    row.atkRange = range;
    row.rareVal = 1;
    row.occuType = 1;
    GData::mBattleCharDic.insert_or_assign(id, row);
    TCharacterData card;
    card.CardID = id;
    card.Index = Card(k);
    card.BagOrder = 1;
    card.BagIndex = static_cast<std::uint8_t>(k);
    GData::PlayerCharacterBag.push_back(card);
}

// A slot holds a card index, -1 for empty, or 0 for the friend. The friend and leader numbers are
// array positions counted from 0, and this helper does not check that the 0 really lies at
// friendIdx, which lets a test store teams that disagree.
TBattleTeam Team(Slots slots, std::uint8_t friendIdx, std::uint8_t leaderIdx) {
    TBattleTeam t;
    t.charIdx = slots;
    t.friendIdx = friendIdx;
    t.leaderIdx = leaderIdx;
    return t;
}

// Twelve own cards (card 6 long-range), five teams, team 2 in use and the main team.
void FillStore() {
    // Indices 1001 to 1012 exist after this loop, which is why the bag test can use Card(99),
    // index 1099, as a card nobody owns.
    for (int k = 1; k <= 12; ++k) AddCard(k, k == 6 ? 2 : 1);
    // Team 1 is full; team 2 (shown first) holds gaps for moves and its friend on the bench.
    GData::BattleTeam[0] =
        Team({Card(1), Card(2), Card(3), Card(4), Card(5), Card(6), Card(7), Card(8), Card(9), 0}, 9, 0);
    // Slots 1 to 3 form the front row and 4 to 6 the row behind, so card 3 stands behind card 1
    // and card 4 behind card 2, with slots 3 and 6 open. Slots 7 to 10 are the bench, where card 5
    // and the friend sit. Most expected arrays below are this team with one change.
    GData::BattleTeam[1] = Team({Card(1), Card(2), -1, Card(3), Card(4), -1, Card(5), -1, 0, -1}, 8, 0);
    for (std::size_t i = 2; i < 5; ++i)
        GData::BattleTeam[i] = Team({Card(10), -1, -1, -1, -1, -1, -1, -1, -1, 0}, 9, 0);
    // Team numbers in the store count from 0, so 1 is team 2. The requests carry them plus one,
    // which is why the payloads below show 2 for this team.
    GData::mRoleData.BattleTeamUse = 1;
    GData::mRoleData.BattleMainTeam = 1;
    // The names lie under consecutive ids: i = 2 stores "Team 3" under 50003.
    for (std::int32_t i = 0; i < 5; ++i)
        GData::mCommonStrDic.insert_or_assign(50001 + i, TTextData{50001 + i, u"Team " + std::u16string(1, u'1' + i)});
    // The text that the friend test reads back from the StateBar of a card that cannot reach.
    GData::mCommonStrDic.insert_or_assign(50066, TTextData{50066, u"Out of reach"});
}

// Connects the game socket, fills the store and offers helpers that act on the one live screen.
// The screen keeps part of its state in statics that outlive the instance, so they are reset at
// both ends of a test; otherwise change marks and asked team numbers would leak into the next one.
class UI_BattleSettingTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        UI_BattleSetting::ResetStatics();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        // A failed connection ends SetUp here and gtest then skips the test body, so no test runs
        // on an unfilled store.
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        FillStore();
    }
    void TearDown() override {
        // The screens go before the statics and the store, so that no live screen is left working
        // on emptied data.
        UI_BattleSetting::CloseAndDestroy();
        UI_Bag2::CloseAndDestroy();
        UI_BattleSetting::ResetStatics();
        // The tutorial test installs a lambda that refers to a local vector of its body. That
        // vector is gone by now, so the hook must not stay for a later test.
        UI_NoviceTeaching::mScriptedCheckNovice = nullptr;
        GData::ResetStore();
        LoginBench::TearDown();
    }

    // Clears the static numbers, runs the opener and steps until the layout is loaded. It returns
    // a value, so it can only use EXPECT: after a failed load the caller goes on with the screen
    // as it is. Tests that stage the statics of a return from the bag call the opener directly,
    // because the clearing here comes first.
    UI_BattleSetting* Open(void (*opener)()) {
        UI_BattleSetting::ClearStaticData();
        opener();
        UI_BattleSetting* screen = UI_BattleSetting::Inst();
        EXPECT_TRUE(t.stepUntil([screen] { return screen->IsLoaded(); }, 60));
        t.step(2);
        return screen;
    }
    // Takes the old instance down and gives it one step before the opener runs, so that the next
    // screen is set up from the statics and the store and not carried on from the earlier one.
    void Reopen(void (*opener)()) {
        UI_BattleSetting::CloseAndDestroy();
        t.step();
        Open(opener);
    }
    // Built anew on each call, because reopening the screen replaces its root object and a kept
    // driver would point to the old one. A screen must exist, since Inst() is dereferenced.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_BattleSetting::Inst()->object()); }
    static std::string CardPath(int n) { return kPage + std::string("Card_") + std::to_string(n); }
    // A path that is not found fails the test with its name but still returns a point, so the
    // messages that follow may only be results of that first failure.
    engine::Vec2 At(const std::string& path) {
        engine::Vec2 p;
        EXPECT_TRUE(Ui().screenPoint(path, p)) << path;
        return p;
    }
    // The screen point of a place given in the layout's units (the root's origin is the screen centre).
    engine::Vec2 RootPoint(float x, float y) {
        // The two arrows lie 640 layout units apart, which gives the pixels per unit. If they are
        // 320 pixels apart, the scale is 0.5 and RootPoint(0, -300) lies 150 pixels from the point
        // of Bg along negative y. The places therefore hold at whatever size the layout is drawn.
        const engine::Vec2 l = At("UI_BattleSetting/L");
        const engine::Vec2 r = At("UI_BattleSetting/R");
        const engine::Vec2 o = At("UI_BattleSetting/Bg");
        const float scale = (r.x - l.x) / 640.0f;
        return {o.x + x * scale, o.y + y * scale};
    }
    // A person's drag: press on the card, move in steps, release over the target, and let any swap finish.
    void Drag(const std::string& from, engine::Vec2 to) {
        // The start point is looked up before the press, while the card still rests in its slot.
        // The target is already a fixed point, worked out by the caller before the drag begins.
        t.input().press(At(from));
        t.input().moveTo(to, 8);
        t.input().release();
        t.step(12);
        // The callers read teams, masks and sprites straight after this returns, so the waiting
        // belongs here and not in the tests.
        t.step(40);
    }
    void DragTo(int from, int to) { Drag(CardPath(from), At(CardPath(to))); }
    // '.' no mask, 'L' locked, 'M' masked without lock; one character per slot.
    std::string Masks() {
        // Lock is looked at only under an active mask, so a Lock left switched on below a hidden
        // mask still reads as '.'. The string "........L." thus means that slot 9 alone is locked.
        std::string out;
        for (int n = 1; n <= 10; ++n) {
            const std::string mask = CardPath(n) + "/MemberMask";
            out += !Ui().activeSelf(mask) ? '.' : Ui().activeSelf(mask + "/Lock") ? 'L' : 'M';
        }
        return out;
    }
    // The working copy inside the screen, not GData::BattleTeam: edits show up here before
    // anything is sent. The reference lives only as long as the screen, so it is read at once and
    // not kept across a close.
    const TBattleTeam& Shown() {
        UI_BattleSetting* s = UI_BattleSetting::Inst();
        return s->mTeamData[static_cast<std::size_t>(s->mNowTeamNumber)];
    }
    bool Shows(const char* button) { return Ui().activeSelf(std::string("UI_BattleSetting/OtherBtn/") + button); }
};

// Each opener is run on the same team, so differences in buttons and masks come from the setting
// type alone. Rank and fight lock the bench, slots 7 to 10, while refuge locks only slot 9, where
// the friend sits.
TEST_F(UI_BattleSettingTest, EachSettingTypeSetsUpItsOwnButtonsMarksAndLocks) {
    struct Case {
        const char* name;
        void (*opener)();
        Type type;
        const char* shown;  // SetMain, B_Challenge, B_Defend, B_Refuge, B_Ai, B_ChallengeAi, B_AiConfig, B_ItemSetting
        const char* masks;
    };
    // Team 2 shown: cards 1 to 5 (100 to 500 each), the friend on slot 9; the rank type counts slots 1 to 6 only.
    // clang-format off
    const Case cases[] = {
        {"normal",  UI_BattleSetting::OpenBattleSetting,        Type::NORMAL_TEAM,  "10000011", ".........."},
        {"explore", UI_BattleSetting::OpenExploreBattleSetting, Type::NORMAL_TEAM,  "10000011", ".........."},
        {"rank",    UI_BattleSetting::OpenRankBattleSetting,    Type::RANK_TEAM,    "11101100", "......LLLL"},
        {"fight",   UI_BattleSetting::OpenFightBattleSetting,   Type::FIGHT_TEAM,   "11101100", "......LLLL"},
        {"refuge",  UI_BattleSetting::OpenRefugeBattleSetting,  Type::REFUGE_TEAM,  "10010011", "........L."},
        {"co-op",   UI_BattleSetting::OpenConnectBattleSetting, Type::CONNECT_TEAM, "10000011", ".........."},
    };
    // clang-format on
    const char* buttons[] = {"SetMain", "B_Challenge",   "B_Defend",   "B_Refuge",
                             "B_Ai",    "B_ChallengeAi", "B_AiConfig", "B_ItemSetting"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh instance for each case, so that a button or lock switched on by the type before
        // cannot pass for one of this type.
        UI_BattleSetting::CloseAndDestroy();
        t.step();
        UI_BattleSetting* screen = Open(c.opener);
        EXPECT_EQ(screen->mSettingType, c.type);
        EXPECT_EQ(screen->mNowTeamNumber, 1) << "the team in use";
        std::string shown;
        // Character n answers for buttons[n], so the array and the expected strings must keep one
        // order. "10010011" reads as SetMain, B_Refuge, B_AiConfig and B_ItemSetting shown and the
        // other four hidden.
        for (const char* b : buttons) shown += Shows(b) ? '1' : '0';
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Masks(), c.masks);
        const bool atkDef = c.type == Type::RANK_TEAM || c.type == Type::FIGHT_TEAM;
        EXPECT_EQ(Ui().activeSelf("UI_BattleSetting/L_Challenge"), atkDef);
        EXPECT_EQ(Ui().activeSelf("UI_BattleSetting/L_Refuge"), c.type == Type::REFUGE_TEAM);
        // Slot 9 holds the friend's 0 and slot 3 holds -1; both get the same blank rarity sprite,
        // because neither is an own card.
        EXPECT_EQ(Ui().sprite(CardPath(9) + "/RaritySprite"), "00_Ns");
        EXPECT_EQ(Ui().sprite(CardPath(3) + "/RaritySprite"), "00_Ns") << "an empty slot";
        EXPECT_EQ(Ui().plainText("UI_BattleSetting/OtherBtn/FightPoint/L_Num").empty(), false);
        // Short-range cards 3 and 4 stand behind cards 1 and 2; slot 6 is empty.
        EXPECT_TRUE(Ui().activeSelf(CardPath(4) + "/StateBar"));
        EXPECT_TRUE(Ui().activeSelf(CardPath(5) + "/StateBar"));
        EXPECT_FALSE(Ui().activeSelf(CardPath(6) + "/StateBar"));
    }
}

TEST_F(UI_BattleSettingTest, OpeningBuildsOnePageAndLoadsTenPictures) {
    // Team 1 is the full one: nine own cards and the friend make the ten pictures counted below.
    // Team 2 with its gaps would not fill all the places.
    GData::mRoleData.BattleTeamUse = 0;
    UI_BattleSetting* screen = Open(UI_BattleSetting::OpenBattleSetting);
    // Only the page of the team in use is built at opening. The page test sees this count rise to
    // 2 after the first turn.
    EXPECT_EQ(screen->mPages.mCreateMemberCount, 1);
    engine::SceneObject* list = Ui().find("UI_BattleSetting/TeamList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->childCount(), 1);
    int asked = 0;
    // The search includes inactive children and counts the pictures that have a name asked for,
    // whether or not the image has arrived.
    for (engine::TextureWidget* pic : list->getComponentsInChildren<engine::TextureWidget>(true))
        if (!pic->wantedName.empty()) ++asked;
    EXPECT_EQ(asked, 10) << "nine heads and the friend picture";
    // -1 stands for no trip under way. If the number stayed, the next opening would again be taken
    // for a return from the bag.
    EXPECT_EQ(UI_BattleSetting::mStaticGoToPage, -1) << "the set-up forgets the trip";
}

// Plays the return from the bag without opening it. A card from outside the team fills the slot;
// choosing the slot's own card empties it; a card from another slot changes places with the slot's
// content, so card 1 put into empty slot 6 leaves -1 in slot 1. Backing out and a card that is not
// owned change nothing and leave the team unmarked.
TEST_F(UI_BattleSettingTest, TheBagsChoiceIsMergedIntoTheSlotItWasOpenedFor) {
    struct Case {
        const char* name;
        // Counts from 0 like the team array: slot 2 is the gap shown as Card_3.
        std::int32_t slot;
        std::int32_t chosen;
        Slots after;
        bool marked;
    };
    const Slots before = {Card(1), Card(2), -1, Card(3), Card(4), -1, Card(5), -1, 0, -1};
    // clang-format off
    const Case cases[] = {
        {"backed out",       2, -1,        before,                                                         false},
        {"a new card",       2, Card(11),  {Card(1), Card(2), Card(11), Card(3), Card(4), -1, Card(5), -1, 0, -1}, true},
        {"the same card",    1, Card(2),   {Card(1), -1, -1, Card(3), Card(4), -1, Card(5), -1, 0, -1},      true},
        {"from another slot",4, Card(5),   {Card(1), Card(2), -1, Card(3), Card(5), -1, Card(4), -1, 0, -1}, true},
        {"into an empty one",5, Card(1),   {-1, Card(2), -1, Card(3), Card(4), Card(1), Card(5), -1, 0, -1}, true},
        {"a card not owned", 2, Card(99),  before,                                                         false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BattleSetting::CloseAndDestroy();
        t.step();
        // The marks are static and would carry over from the case before, and the cases that
        // expect 0 would then fail.
        UI_BattleSetting::mRecordChangeTeamSetting = {};
        // The working teams travel through this static while the screen is away, and the merge
        // below starts from them.
        UI_BattleSetting::mStaticSaveTeam = GData::BattleTeam;
        // These three tell the set-up that it is a return from the bag, which team was shown and
        // which slot was being filled.
        UI_BattleSetting::mStaticGoToPage = UI_BattleSetting::CHARACTER_BAG;
        UI_BattleSetting::mStaticNowTeamNumber = 1;
        UI_BattleSetting::mStaticMemberLineUp = c.slot;
        UI_Bag2::Get_SaveCharData() = GFunction::FindCharacterByIndex(c.chosen);
        // The lookup finds no card for -1 and for Card(99), so the number is written over the
        // result by hand. That way the screen receives exactly the index of the case and has to
        // judge it itself.
        UI_Bag2::Get_SaveCharData().Index = c.chosen;
        // Called directly and not through Open, whose clearing would come between the staged
        // statics and the set-up.
        UI_BattleSetting::OpenBattleSetting();
        ASSERT_TRUE(t.stepUntil([] { return UI_BattleSetting::Inst()->IsLoaded(); }, 60));
        EXPECT_EQ(Shown().charIdx, c.after);
        EXPECT_EQ(UI_BattleSetting::mRecordChangeTeamSetting[1], c.marked ? 1 : 0);
        EXPECT_EQ(UI_BattleSetting::mStaticGoToPage, -1);
    }
}

// Each row is one drag on team 2. The leader number follows its card, so swapping slots 1 and 2
// moves it from 0 to 1; the friend number does likewise, from 8 to 4 when the friend changes
// places with slot 5. The leader can be neither removed nor swapped with the bench, and a locked
// slot neither gives nor takes a card.
TEST_F(UI_BattleSettingTest, DropsMoveSwapRemoveOrRefuseAsTheTypeAllows) {
    struct Case {
        const char* name;
        void (*opener)();
        int from;
        int to;  // a card number; 0 the removal zone; -1 nowhere
        Slots after;
        std::int32_t leader;
        std::int32_t friendSlot;
        const char* masks;
        const char* reach;  // out of reach marks of the back slots 4 to 6: 'X' shown
    };
    // What a refused drop must leave behind: the stored team 2, untouched.
    const Slots same = {Card(1), Card(2), -1, Card(3), Card(4), -1, Card(5), -1, 0, -1};
    auto normal = UI_BattleSetting::OpenBattleSetting;
    auto rank = UI_BattleSetting::OpenRankBattleSetting;
    auto refuge = UI_BattleSetting::OpenRefugeBattleSetting;
    // clang-format off
    const Case cases[] = {
        {"into an empty slot",   normal, 2, 3,  {Card(1), -1, Card(2), Card(3), Card(4), -1, Card(5), -1, 0, -1}, 0, 8, "..........", "X.."},
        {"leader swaps",         normal, 1, 2,  {Card(2), Card(1), -1, Card(3), Card(4), -1, Card(5), -1, 0, -1}, 1, 8, "..........", "XX."},
        {"friend swaps",         normal, 9, 5,  {Card(1), Card(2), -1, Card(3), 0, -1, Card(5), -1, Card(4), -1}, 0, 4, "..........", "X.."},
        {"back to back",         normal, 5, 4,  {Card(1), Card(2), -1, Card(4), Card(3), -1, Card(5), -1, 0, -1}, 0, 8, "..........", "XX."},
        {"leader to the bench",  normal, 1, 7,  same, 0, 8, "..........", "XX."},
        {"bench to the leader",  normal, 7, 1,  same, 0, 8, "..........", "XX."},
        {"removed",              normal, 2, 0,  {Card(1), -1, -1, Card(3), Card(4), -1, Card(5), -1, 0, -1}, 0, 8, "..........", "X.."},
        {"leader not removed",   normal, 1, 0,  same, 0, 8, "..........", "XX."},
        {"dropped nowhere",      normal, 2, -1, same, 0, 8, "..........", "XX."},
        {"rank: onto the bench", rank,   2, 8,  same, 0, 8, "......LLLL", "XX."},
        {"rank: bench held",     rank,   7, 3,  same, 0, 8, "......LLLL", "XX."},
        {"rank: swap",           rank,   2, 4,  {Card(1), Card(3), -1, Card(2), Card(4), -1, Card(5), -1, 0, -1}, 0, 8, "......LLLL", "XX."},
        {"refuge: bench swap",   refuge, 7, 2,  {Card(1), Card(5), -1, Card(3), Card(4), -1, Card(2), -1, 0, -1}, 0, 8, "........L.", "XX."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BattleSetting::CloseAndDestroy();
        t.step();
        // Cleared so that the mark checked at the end can only come from this drag.
        UI_BattleSetting::mRecordChangeTeamSetting = {};
        UI_BattleSetting* screen = Open(c.opener);
        // The removal zone shows only once a drag has begun: its place is the layout's.
        const engine::Vec2 to = c.to > 0 ? At(CardPath(c.to)) : c.to == 0 ? RootPoint(0, -300) : RootPoint(0, 400);
        // Moving card 2 to slot 3 shows why reach is checked too: card 4 in slot 5 no longer has
        // anyone in front of it, so the marks go from "XX." to "X..". In the friend swap slot 5
        // ends up with the friend, who gets no mark either.
        Drag(CardPath(c.from), to);
        EXPECT_EQ(Shown().charIdx, c.after);
        EXPECT_EQ(Shown().leaderIdx, c.leader);
        EXPECT_EQ(Shown().friendIdx, c.friendSlot);
        EXPECT_EQ(Masks(), c.masks);
        std::string reach;
        for (int n = 4; n <= 6; ++n) reach += Ui().activeSelf(CardPath(n) + "/StateBar") ? 'X' : '.';
        EXPECT_EQ(reach, c.reach) << "the row partners follow every change";
        EXPECT_EQ(UI_BattleSetting::mRecordChangeTeamSetting[1], 1) << "a drag marks the team even if nothing moves";
        // Whatever the drop did, the drag has to end completely: no swap still running, the
        // removal hint hidden and the buttons back.
        EXPECT_FALSE(screen->IsBusy());
        EXPECT_FALSE(Ui().activeSelf("UI_BattleSetting/OutHint"));
        EXPECT_TRUE(Ui().activeSelf("UI_BattleSetting/OtherBtn"));
        for (int n = 1; n <= 10; ++n) {
            // The test for >= 0 lets the friend's 0 through as well, which is why the friend's
            // slot is excluded on the next line. After the friend swap, slot 5 must be blank and
            // slot 9, now holding card 4, must show a rarity.
            const bool filled = c.after[static_cast<std::size_t>(n - 1)] >= 0;
            EXPECT_EQ(Ui().sprite(CardPath(n) + "/RaritySprite") != "00_Ns", filled && n - 1 != c.friendSlot)
                << "card " << n;
        }
    }
}

// The choice runs in a mode of its own: copies of the cards that may lead lie over the page, all
// ten cards are masked and the page arrows are hidden until B_Ok.
TEST_F(UI_BattleSettingTest, TheLeaderIsChosenAmongTheStandingCards) {
    Open(UI_BattleSetting::OpenBattleSetting);
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/OtherBtn/SetLeader"));
    engine::SceneObject* copies = Ui().find("UI_BattleSetting/TeamList/ChangeLeader");
    ASSERT_NE(copies, nullptr);
    std::vector<std::string> names;
    // The copies carry the card numbers as names, which the tap below relies on. Team 2 has gaps
    // at 3 and 6, and card 5 in slot 7 is missing from the list because it sits on the bench.
    for (int i = 0; i < copies->childCount(); ++i) names.push_back(copies->child(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "4", "5"})) << "stand slots holding a card";
    EXPECT_EQ(Masks(), "MMMMMMMMMM");
    EXPECT_FALSE(Ui().activeSelf("UI_BattleSetting/L"));
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/TeamList/ChangeLeader/4"));
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/B_Ok"));
    // The copy named "4" is slot 4, stored as position 3.
    EXPECT_EQ(Shown().leaderIdx, 3);
    EXPECT_EQ(Masks(), "........M.") << "the friend slot stays veiled";
    EXPECT_TRUE(Ui().activeSelf("UI_BattleSetting/L"));

    // Confirming without a choice keeps the leader.
    t.step(2);
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/OtherBtn/SetLeader"));
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/B_Ok"));
    EXPECT_EQ(Shown().leaderIdx, 3);
}

TEST_F(UI_BattleSettingTest, PagesWrapAroundAndComeBackToTheirPlaces) {
    // Starting at the first team makes a single step to the left cross the end of the list.
    GData::mRoleData.BattleTeamUse = 0;
    UI_BattleSetting* screen = Open(UI_BattleSetting::OpenBattleSetting);
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/L"));
    t.step(40);
    EXPECT_EQ(screen->mNowTeamNumber, 4);
    // The page lies at +2440 inside the list and the list moves to -2440, so the two cancel and
    // the page of team 5 comes to rest in the middle of the screen.
    EXPECT_FLOAT_EQ(screen->mPages.mTeam[4].teamObj->transform().localPosition().x, 2440.0f);
    EXPECT_FLOAT_EQ(Ui().find("UI_BattleSetting/TeamList")->transform().localPosition().x, -2440.0f);
    // The first page and that of team 5: the teams passed over by the wrap have no page yet.
    EXPECT_EQ(screen->mPages.mCreateMemberCount, 2);
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/R"));
    t.step(40);
    EXPECT_EQ(screen->mNowTeamNumber, 0);
    EXPECT_FLOAT_EQ(Ui().find("UI_BattleSetting/TeamList")->transform().localPosition().x, 0.0f);

    // A short drag of the page snaps back; a long one turns the page.
    const engine::Vec2 box = RootPoint(0, 320);
    // The offsets are screen pixels, added after the layout scale. The second drag starts from the
    // same place as the first, because 150 pixels were not enough and the page went back to team
    // 0; 300 pixels to the left bring team 1.
    for (const auto& [pixels, team] : std::vector<std::pair<float, std::int32_t>>{{-150.0f, 0}, {-300.0f, 1}}) {
        t.input().press(box);
        t.input().moveTo({box.x + pixels, box.y}, 8);
        t.input().release();
        t.step(50);
        EXPECT_EQ(screen->mNowTeamNumber, team) << pixels;
    }
}

// The four bytes of one slot on the wire: bag order, bag index and the card id with its low byte
// first. Entry(10) is {1, 10, 110, 0}, matching what AddCard stored for that card.
std::vector<std::uint8_t> Entry(int k) {
    const auto id = static_cast<std::uint16_t>(100 + k);
    return {1, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8)};
}
// The two vectors must be different objects, because insert does not allow a range taken from the
// vector it changes.
void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

TEST_F(UI_BattleSettingTest, ChangedTeamsGoOutAtTheCloseWithTheirSlotEntries) {
    // Teams 2 and 4 are marked before the opening, and the marks survive the clearing in Open; the
    // close then sends just these two teams.
    UI_BattleSetting::mRecordChangeTeamSetting = {0, 1, 0, 1, 0};
    Open(UI_BattleSetting::OpenBattleSetting);
    UI_BattleSetting::CloseBattleSetting();
    const std::vector<std::uint8_t> none(4, 0);
    // The number of teams, then for each team its number, friend slot and leader slot, all counted
    // from 1, so team 2 with friendIdx 8 and leaderIdx 0 begins 2, 9, 1. Nine entries of four
    // bytes follow, with zeros for an empty slot. That gives 1 + 2 × (3 + 36) = 79 bytes.
    std::vector<std::uint8_t> asked = {2, 2, 9, 1};
    for (const auto& e : {Entry(1), Entry(2), none, Entry(3), Entry(4), none, Entry(5), none, none}) Append(asked, e);
    Append(asked, {4, 10, 1});
    Append(asked, Entry(10));
    for (int i = 0; i < 8; ++i) Append(asked, none);
    ASSERT_EQ(SentAs(5, 1).size(), 1u);
    EXPECT_EQ(SentAs(5, 1)[0].payload.size(), 79u);
    EXPECT_EQ(SentAs(5, 1)[0].payload, asked);
    // Unlike the requests that carry only team numbers, this one keeps the socket waiting until
    // its answer comes.
    EXPECT_TRUE(game->IsWaitServer());
    // The marks are dropped on sending, not on the reply, so a second close would not send the
    // same teams again.
    EXPECT_EQ(UI_BattleSetting::mRecordChangeTeamSetting, (std::array<std::int32_t, 5>{}));
    EXPECT_TRUE(SentAs(5, 15).empty()) << "the main team did not change";

    // The server answers with the teams as stored, which become the player's teams.
    GData::BattleTeam[3] = {};
    // The answer has the same layout as the request, so the bytes serve twice. Each entry is
    // turned back into a card index: {1, 10, 110, 0} must lead to 1010, four zeros to -1, and
    // friend slot 10 to friendIdx 9.
    Deliver(5, 1, wire::Writer().raw(asked));
    EXPECT_FALSE(game->IsWaitServer());
    EXPECT_EQ(GData::BattleTeam[3].charIdx[0], Card(10));
    EXPECT_EQ(GData::BattleTeam[3].charIdx[1], -1);
    EXPECT_EQ(GData::BattleTeam[3].friendIdx, 9);
}

// Rank and refuge send their numbers at every close, changed or not, while the main team and the
// co-op team go out only on a change. Only the first two bytes of an (8,7) payload differ between
// the cases: the attack and the defence team, counted from 1.
TEST_F(UI_BattleSettingTest, EachTypeSendsItsNumbersAtTheClose) {
    struct Case {
        const char* name;
        void (*opener)();
        const char* press;  // a button pressed before the close, or none
        std::vector<std::pair<std::uint8_t, std::uint8_t>> requests;
        std::vector<std::uint8_t> lastPayload;
    };
    // Stored from 0 and sent from 1: attack 2 and defence 3 go out as 3 and 4, refuge 2 as 3.
    // Pressing a button replaces one of them with the team shown, position 1, which goes out as 2.
    GData::mPvpData.atkTeamIdx = 2;
    GData::mPvpData.defTeamIdx = 3;
    GData::mRoleData.refugeTeamNum = 2;
    // clang-format off
    const Case cases[] = {
        {"normal, nothing changed", UI_BattleSetting::OpenBattleSetting,       nullptr,                    {},        {}},
        {"rank, nothing changed",   UI_BattleSetting::OpenRankBattleSetting,   nullptr,                    {{8, 7}},  {3, 4, 1, 1, 1, 1, 1, 1, 0}},
        {"fight, attack team",      UI_BattleSetting::OpenFightBattleSetting,  "OtherBtn/B_Challenge",     {{8, 7}},  {2, 4, 1, 1, 1, 1, 1, 1, 0}},
        {"refuge, nothing changed", UI_BattleSetting::OpenRefugeBattleSetting, nullptr,                    {{16, 27}}, {3}},
        {"refuge, this team",       UI_BattleSetting::OpenRefugeBattleSetting, "OtherBtn/B_Refuge",        {{16, 27}}, {2}},
        {"normal, main team",       UI_BattleSetting::OpenBattleSetting,       "OtherBtn/SetMain",         {{5, 15}}, {2}},
        {"co-op, same team",        UI_BattleSetting::OpenConnectBattleSetting, nullptr,                   {},        {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BattleSetting::CloseAndDestroy();
        t.step();
        // The main team is set away from the team shown, so that pressing SetMain is a real
        // change. The asked number is static and is cleared too, or it would pass from one case to
        // the next.
        GData::mRoleData.BattleMainTeam = 0;
        UI_BattleSetting::mstaticMainTeamNumber = -1;
        // Sent() also holds the frames of the login and of the earlier cases; this count marks
        // where the frames of this case begin.
        const std::size_t before = Sent().size();
        Open(c.opener);
        if (c.press) {
            ASSERT_TRUE(Ui().tap(std::string("UI_BattleSetting/") + c.press));
        }
        UI_BattleSetting::CloseBattleSetting();
        t.step();
        std::vector<wire::ClientFrame> frames = Sent();
        frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(before));
        std::vector<std::pair<std::uint8_t, std::uint8_t>> got;
        for (const wire::ClientFrame& f : frames) got.emplace_back(f.main, f.sub);
        // Compares the whole list in order, so an extra request fails the case as much as a
        // missing one.
        EXPECT_EQ(got, c.requests);
        if (!frames.empty()) {
            EXPECT_EQ(frames.back().payload, c.lastPayload);
        }
        EXPECT_FALSE(game->IsWaitServer());
    }
}

// A reply carries no team number, only a result byte, so the number to commit must be remembered
// with the request. The test changes the statics between request and reply to show that they are
// not what gets committed.
TEST_F(UI_BattleSettingTest, RepliesCommitWhatTheirRequestAskedEvenAfterTheNextOpeningClearedIt) {
    // Both stored numbers differ from the team shown, position 1, so each commit can be seen as a
    // change.
    GData::mRoleData.BattleMainTeam = 0;
    GData::mRoleData.refugeTeamNum = 4;
    Open(UI_BattleSetting::OpenRefugeBattleSetting);
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/OtherBtn/SetMain"));
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/OtherBtn/B_Refuge"));
    UI_BattleSetting::CloseBattleSetting();
    t.step();
    ASSERT_EQ(SentAs(5, 15).size(), 1u);
    ASSERT_EQ(SentAs(16, 27).size(), 1u);

    // Another opener clears the numbers before the replies arrive; a later screen chose another main team.
    UI_BattleSetting::ClearStaticData();
    UI_BattleSetting::mstaticMainTeamNumber = 3;
    // A result byte of 0 accepts the request; the refusal further down uses 1.
    Deliver(16, 27, wire::Writer().u8(0));
    EXPECT_EQ(GData::mRoleData.refugeTeamNum, 1);
    Deliver(5, 15, wire::Writer().u8(0));
    // The static holds 3 by now, so a 1 here can only be the number kept when the request was
    // sent.
    EXPECT_EQ(GData::mRoleData.BattleMainTeam, 1);

    // A refused reply changes nothing; a reply with nothing asked changes nothing either.
    UI_BattleSetting::SendMainTeam(4);
    Deliver(5, 15, wire::Writer().u8(1));
    EXPECT_EQ(GData::mRoleData.BattleMainTeam, 1);
    // The refusal has used up the request for 4, so this accepting reply finds nothing pending.
    // Had the request stayed, the main team would change here.
    Deliver(5, 15, wire::Writer().u8(0));
    EXPECT_EQ(GData::mRoleData.BattleMainTeam, 1);

    // The class teams likewise, through the one sender of (8,7).
    GData::mPvpData.atkTeamIdx = 2;
    GData::mPvpData.defTeamIdx = 3;
    UI_BattleSetting::CloseAndDestroy();
    t.step();
    Open(UI_BattleSetting::OpenRankBattleSetting);
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/OtherBtn/B_Defend"));
    UI_BattleSetting::CloseBattleSetting();
    t.step();
    UI_BattleSetting::ClearStaticData();
    Deliver(8, 7, wire::Writer().u8(0));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 2);
    // B_Defend put the team shown, position 1, in place of 3. The attack team goes out in the same
    // request with its stored value and stays 2.
    EXPECT_EQ(GData::mPvpData.defTeamIdx, 1);
}

// Follows one set of working teams through a drag, a choice in the bag and a visit to the
// information page. The teams must survive each trip, and nothing may be sent before the final
// close.
TEST_F(UI_BattleSettingTest, TripsToTheBagAndToCharacterInformationKeepTheWorkingTeams) {
    UI_MainBottom* bar = UI_MainBottom::Inst();
    bar->Show(true);
    // The bar needs both callbacks: it closes the screen when a page opens on top of it and opens
    // it again when that page is closed with closeLvAPage.
    bar->setLvAPage(
        EPage::BATTLE_SETTING, [] { UI_BattleSetting::OpenBattleSetting(); },
        [] { UI_BattleSetting::CloseBattleSetting(); }, u"", true, true);
    const auto settle = [this] { ui_test::SettleFrameTasks(t, 300); };
    // Existence is checked first because the screen may be gone while the pages change, and Inst()
    // may be dereferenced only after that.
    const auto shown = [this] {
        return t.stepUntil([] { return UI_BattleSetting::IsExist() && UI_BattleSetting::Inst()->IsLoaded(); }, 120);
    };
    Open(UI_BattleSetting::OpenBattleSetting);
    settle();
    // The bar's own request waits for an answer that this test does not give; its indicator would cover all.
    game->ForceStopWaitServer();
    UI_Connect::CloseAndDestroy();
    t.step(2);
    DragTo(2, 3);  // an edit before the trip: card 2 into the empty slot 3

    // The friend slot opens nothing and forgets the trip.
    ASSERT_TRUE(Ui().tap(CardPath(9)));
    settle();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::BATTLE_SETTING);
    EXPECT_EQ(UI_BattleSetting::mStaticGoToPage, -1);

    // A back slot behind a card: the bag chooses for slot 4 with the front-row flag.
    ASSERT_TRUE(Ui().tap(CardPath(4)));
    settle();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::BAG_CHARACTER);
    ASSERT_TRUE(UI_Bag2::IsExist());
    // Slot 4 is position 3. The flag on the next line goes with it, because card 1 stands in front
    // in slot 1.
    EXPECT_EQ(UI_Bag2::Inst()->ChooseLineUp(), 3);
    EXPECT_TRUE(UI_Bag2::Inst()->ChooseFrontRow());
    // Holds whether the screen was destroyed or only hidden for the trip.
    EXPECT_FALSE(UI_BattleSetting::IsExist() && UI_BattleSetting::Inst()->Visible());
    EXPECT_TRUE(SentAs(5, 1).empty()) << "the close of the trip sends nothing";
    // Stands in for a tap in the bag: the choice is handed over through the same saved card that
    // the screen reads on its return.
    UI_Bag2::Get_SaveCharData() = GFunction::FindCharacterByIndex(Card(11));
    bar->closeLvAPage(1);
    settle();
    ASSERT_TRUE(shown());
    // Both edits are there: card 2 moved to slot 3 by the drag, and card 11 took the place of card
    // 3 in slot 4.
    EXPECT_EQ(Shown().charIdx, (Slots{Card(1), -1, Card(2), Card(11), Card(4), -1, Card(5), -1, 0, -1}));

    // A long press on a card hands the team's cards in slot order to the information page.
    engine::Vec2 at;
    ASSERT_TRUE(Ui().screenPoint(CardPath(4), at));
    t.input().longPress(at.x, at.y, 0.8f);
    t.step(60);
    settle();
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::CHARACTER_INFO);
    std::vector<std::int32_t> cards;
    for (const TCharacterData& c : UI_CharacterInfomation::mDataList) cards.push_back(c.Index);
    EXPECT_EQ(cards, (std::vector<std::int32_t>{Card(1), Card(2), Card(11), Card(4), Card(5)}));
    // Counts within the list, not the team. The list leaves out empty slots and the friend, so the
    // pressed card at position 3 of the team is entry 2, after cards 1 and 2.
    EXPECT_EQ(UI_CharacterInfomation::mCurrentIdx, 2);
    bar->closeLvAPage(1);
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(Shown().charIdx, (Slots{Card(1), -1, Card(2), Card(11), Card(4), -1, Card(5), -1, 0, -1}));
    EXPECT_EQ(UI_BattleSetting::Inst()->mNowTeamNumber, 1);

    // The close after the trips sends the team as it stands now.
    UI_BattleSetting::CloseBattleSetting();
    // Counts over the whole test, so it also shows that neither trip sent the teams. Byte 0 of the
    // payload is the number of teams and byte 1 the first team's number.
    ASSERT_EQ(SentAs(5, 1).size(), 1u);
    EXPECT_EQ(SentAs(5, 1)[0].payload[1], 2) << "team 2";
    // The fixture's TearDown does not close the bar, so the test that created it does.
    UI_MainBottom::CloseAndDestroy();
}

TEST_F(UI_BattleSettingTest, TheCoopTypeAsksTheSecondServerForTheTeamShownWhenItChanged) {
    auto& lobbyEnd = t.net().endpoint(login_test::kLobbyHost, GDefine::LUR_SERVER_PORT);
    lobby->SocketConnect(login_test::kLobbyHost, GDefine::LUR_SERVER_PORT);
    ASSERT_TRUE(t.stepUntil([this] { return lobby->Connected(); }, 20));
    lobby->ForceStopWaitServer();
    UI_Connect::CloseAndDestroy();
    t.step(2);
    // Cuts what the client wrote to the second server into frames. A new cutter on each call
    // starts without leftovers of an earlier read.
    const auto lobbySent = [&lobbyEnd] {
        const Secrets& keys = Secrets::Get();
        return wire::ClientFrameCutter(keys.COMMAND_XOR_BYTE, engine::text::toUtf8(keys.COMMAND_SHA1_KEY))
            .feed(lobbyEnd.peer().written());
    };
    Open(UI_BattleSetting::OpenConnectBattleSetting);
    UI_BattleSetting::CloseBattleSetting();
    t.step();
    EXPECT_TRUE(lobbySent().empty()) << "the team in use did not change";

    Open(UI_BattleSetting::OpenConnectBattleSetting);
    // One page to the right of team 2 is team 3, position 2, which goes out as 3 in the payload
    // below.
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/R"));
    t.step(40);
    UI_BattleSetting::CloseBattleSetting();
    t.step();
    const std::vector<wire::ClientFrame> frames = lobbySent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].main, 120);
    EXPECT_EQ(frames[0].sub, 28);
    EXPECT_EQ(frames[0].payload, (std::vector<std::uint8_t>{3}));

    // Clears the statics before the answer, so the commit has to use the number kept with the
    // request.
    UI_BattleSetting::ClearStaticData();
    std::vector<std::uint8_t> reply = wire::serverFrame(120, 28, wire::Writer().u8(0).bytes());
    // Scrambles the frame in place, and must therefore come before the delivery: the client
    // expects server bytes in this form.
    wire::scramble(reply, Secrets::Get().COMMAND_XOR_BYTE);
    lobbyEnd.peer().deliver(reply);
    t.step(2);
    // The team asked for as 3 is stored as position 2.
    EXPECT_EQ(GData::mRoleData.BattleTeamUse, 2);
}

// Replies are matched to requests by order of asking, so a number left over from a dropped
// connection would be committed by the next reply of its kind. The test leaves one request of each
// kind unanswered, reconnects both sockets, and then delivers replies to all of them.
TEST_F(UI_BattleSettingTest, ANewConnectionForgetsTheNumberRequestsItsPredecessorLeftUnanswered) {
    auto& lobbyEnd = t.net().endpoint(login_test::kLobbyHost, GDefine::LUR_SERVER_PORT);
    // The counterpart of Deliver for the second server: frame, scramble, hand over and step so
    // that the socket reads it.
    const auto lobbyDeliver = [&](std::uint8_t main, std::uint8_t sub, const wire::Writer& payload) {
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, payload.bytes());
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        lobbyEnd.peer().deliver(frame);
        t.step(2);
    };
    // A failed ASSERT inside a lambda leaves only the lambda, so the test would go on with an
    // unconnected socket and fail again further down.
    const auto reconnect = [&](QEVSocket* socket, const char* host, std::uint16_t port) {
        socket->DisConnect();
        socket->SocketConnect(host, port);
        ASSERT_TRUE(t.stepUntil([socket] { return socket->Connected(); }, 20));
    };
    lobby->SocketConnect(login_test::kLobbyHost, GDefine::LUR_SERVER_PORT);
    ASSERT_TRUE(t.stepUntil([this] { return lobby->Connected(); }, 20));
    lobbyDeliver(1, 1, {});
    // The second login's wait is not this screen's: it is ended, and its connecting overlay with it.
    lobby->ForceStopWaitServer();
    UI_Connect::CloseAndDestroy();
    t.step(2);
    // Each starting value differs from the number asked for below, so a wrongly kept request would
    // show: main team 0 against 1, refuge 2 against 4.
    GData::mRoleData.BattleMainTeam = 0;
    GData::mRoleData.refugeTeamNum = 2;
    GData::mPvpData.atkTeamIdx = 2;
    GData::mPvpData.defTeamIdx = 3;

    // Sent on the connections that then drop: a new main team, the rank type's class teams, a refuge team, a
    // co-op team in use, and the auto-battle dialog's defence request, which waits and is kept to be sent again
    // after the next login.
    Open(UI_BattleSetting::OpenBattleSetting);
    ASSERT_TRUE(Ui().tap("UI_BattleSetting/OtherBtn/SetMain"));
    UI_BattleSetting::CloseBattleSetting();
    t.step();
    Reopen(UI_BattleSetting::OpenRankBattleSetting);
    UI_BattleSetting::CloseBattleSetting();
    t.step();
    ASSERT_EQ(SentAs(8, 7).size(), 1u);
    ASSERT_EQ(SentAs(5, 15).size(), 2u) << "asked again at the second close, the first being unanswered";
    UI_BattleSetting::SendRefugeTeam(4);
    UI_BattleSetting::SendConnectTeam(3);
    // The pair is the attack and the defence team, 4 and 0, as the checks after the reply show. It
    // differs from the 2 and 3 that the rank screen asked for, so the two pending requests can be
    // told apart.
    UI_BattleAuto::SendClassTeams({4, 0}, GData::mPvpData.defAiType, false, true);
    reconnect(game, login_test::kGameHost, GDefine::GAME_SERVER_PORT);
    Deliver(1, 1);
    reconnect(lobby, login_test::kLobbyHost, GDefine::LUR_SERVER_PORT);
    lobbyDeliver(1, 1, {});

    // The kept request's reply commits its own teams; the replies nobody asked for on these connections change
    // nothing.
    Deliver(8, 7, wire::Writer().u8(0));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 4);
    EXPECT_EQ(GData::mPvpData.defTeamIdx, 0);
    // Nothing is pending any more, so a second accepting reply of the same kind must leave 4 and 0
    // alone.
    Deliver(8, 7, wire::Writer().u8(0));
    Deliver(5, 15, wire::Writer().u8(0));
    Deliver(16, 27, wire::Writer().u8(0));
    lobbyDeliver(120, 28, wire::Writer().u8(0));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 4);
    EXPECT_EQ(GData::mPvpData.defTeamIdx, 0);
    EXPECT_EQ(GData::mRoleData.BattleMainTeam, 0);
    EXPECT_EQ(GData::mRoleData.refugeTeamNum, 2);
    EXPECT_EQ(GData::mRoleData.BattleTeamUse, 1);
}

// The friend counts as someone in front only in the normal and co-op types. Rank, fight and refuge
// treat front slot 1 as if nobody stood there, so card 11 behind it stays in reach.
TEST_F(UI_BattleSettingTest, TheFriendInFrontBlocksOnlyWhereTheFriendSlotIsOpen) {
    // Team 3: the friend's 0 in front slot 1, short-range card 11 behind it, card 12 behind an empty slot.
    GData::BattleTeam[2] = Team({0, -1, Card(1), Card(11), Card(12), -1, -1, -1, -1, -1}, 0, 2);
    GData::mRoleData.BattleTeamUse = 2;
    const std::pair<void (*)(), bool> cases[] = {
        {UI_BattleSetting::OpenBattleSetting, true},        {UI_BattleSetting::OpenRankBattleSetting, false},
        {UI_BattleSetting::OpenFightBattleSetting, false},  {UI_BattleSetting::OpenRefugeBattleSetting, false},
        {UI_BattleSetting::OpenConnectBattleSetting, true},
    };
    for (const auto& [opener, blocked] : cases) {
        UI_BattleSetting::CloseAndDestroy();
        t.step();
        UI_BattleSetting* screen = Open(opener);
        // The type is read from the screen, so this trace can only be set after the opening, and a
        // failure inside Open is reported without it.
        SCOPED_TRACE(static_cast<int>(screen->mSettingType));
        EXPECT_EQ(Ui().activeSelf(CardPath(4) + "/StateBar"), blocked);
        EXPECT_FALSE(Ui().activeSelf(CardPath(5) + "/StateBar"));
        if (blocked) {
            EXPECT_EQ(Ui().text(CardPath(4) + "/StateBar/StateBarText"), u"Out of reach");
        }
    }
}

TEST_F(UI_BattleSettingTest, AServersSlotOutsideTheTeamShowsNoMarker) {
    GData::BattleTeam[1].friendIdx = 255;  // the friend slot 0 of a stored team read as 0 - 1
    // Emptied first, so that the warning looked for below must come from this opening.
    t.log().clear();
    Open(UI_BattleSetting::OpenBattleSetting);
    EXPECT_FALSE(Ui().activeSelf(std::string(kPage) + "Friend"));
    // The bad friend number costs only the friend's marker; the leader of the same team is still
    // marked.
    EXPECT_TRUE(Ui().activeSelf(std::string(kPage) + "Leader"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "friend slot 255 is no team slot"));
    EXPECT_EQ(Ui().sprite(CardPath(9) + "/RaritySprite"), "00_Ns") << "slot 9 holds 0: no card";
}

// No attack or defence button is pressed here, so the two PvP dialogs must find the numbers from
// the store, 2 and 4, copied into the statics. The Pve dialog is not checked for them.
TEST_F(UI_BattleSettingTest, TheAiButtonsOpenTheAutoBattleDialogInTheirModes) {
    struct Case {
        void (*opener)();
        const char* button;
        UI_BattleAuto::EOpenMode mode;
    };
    const Case cases[] = {
        {UI_BattleSetting::OpenRankBattleSetting, "B_Ai", UI_BattleAuto::EOpenMode::PvpDef},
        {UI_BattleSetting::OpenFightBattleSetting, "B_ChallengeAi", UI_BattleAuto::EOpenMode::PvpAtk},
        {UI_BattleSetting::OpenBattleSetting, "B_AiConfig", UI_BattleAuto::EOpenMode::Pve},
    };
    GData::mPvpData.atkTeamIdx = 2;
    GData::mPvpData.defTeamIdx = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The dialog lies over the screen and was opened from it, so it goes first.
        UI_BattleAuto::CloseAndDestroy();
        UI_BattleSetting::CloseAndDestroy();
        t.step();
        Open(c.opener);
        ASSERT_TRUE(Ui().tap(std::string("UI_BattleSetting/OtherBtn/") + c.button));
        ASSERT_TRUE(UI_BattleAuto::ExistAndVisible());
        EXPECT_EQ(UI_BattleAuto::Inst()->mOpenMode, c.mode);
        EXPECT_EQ(UI_BattleAuto::Inst()->mDepth, 151);
        if (c.mode != UI_BattleAuto::EOpenMode::Pve) {
            EXPECT_EQ(UI_BattleSetting::mstaticChallengeNumber, 2) << "stored for the dialog's request";
            EXPECT_EQ(UI_BattleSetting::mstaticDefendNumber, 4);
        }
    }
    // The fixture's TearDown does not close this dialog, and the last case leaves it open.
    UI_BattleAuto::CloseAndDestroy();
}

TEST_F(UI_BattleSettingTest, DuringTheTutorialOnlyDropsOnSlotTwoCountAndNothingLeavesTheTeam) {
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    // Records each step the screen asks about and answers false. The list shows which actions the
    // tutorial took notice of.
    UI_NoviceTeaching::mScriptedCheckNovice = [&asked](std::int32_t id, std::int32_t step) {
        asked.emplace_back(id, step);
        return false;
    };
    // Set before the opening, because the set-up itself already asks about two steps.
    GData::mIsNovice = true;
    Open(UI_BattleSetting::OpenBattleSetting);
    EXPECT_EQ(asked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{203, 306}, {203, 203011}}));
    // Emptied so that the last check sees the drags alone.
    asked.clear();
    const Slots same = {Card(1), Card(2), -1, Card(3), Card(4), -1, Card(5), -1, 0, -1};
    Drag(CardPath(4), RootPoint(0, -300));
    EXPECT_EQ(Shown().charIdx, same) << "the removal zone removes nothing";
    DragTo(2, 3);
    EXPECT_EQ(Shown().charIdx, same) << "slot 3 takes nothing";
    EXPECT_TRUE(Ui().activeSelf("UI_BattleSetting/OtherBtn"));
    DragTo(4, 2);
    // Cards 2 and 3 changed places between slots 2 and 4, the one drop that counts.
    EXPECT_EQ(Shown().charIdx, (Slots{Card(1), Card(3), -1, Card(2), Card(4), -1, Card(5), -1, 0, -1}));
    // Three drags were made but only two entries are recorded, so the two refused drops did not
    // ask about any step.
    EXPECT_EQ(asked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{203, 203012}, {203, 311}}));
}

// The screen drawn by the capture backend, written as PNG files to look at.
class UI_BattleSettingCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    // Every frame is drawn, so a capture taken at any point of a test shows the state of that
    // moment.
    UI_BattleSettingCaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}
    void SetUp() override {
        GData::ResetStore();
        UI_BattleSetting::ResetStatics();
        ui_test::InstallLayouts(t);
        FillStore();
        // Position 1 is the team shown at opening, so the rank capture has the attack team in
        // view; the defence team, position 3, is on another page.
        GData::mPvpData.atkTeamIdx = 1;
        GData::mPvpData.defTeamIdx = 3;
    }
    void TearDown() override {
        UI_BattleSetting::CloseAndDestroy();
        UI_BattleSetting::ResetStatics();
        GData::ResetStore();
    }
    // Unlike the helper of the same name above, this one returns nothing and can use ASSERT. A
    // failure still leaves only this function, not the test that called it.
    void Open(void (*opener)()) {
        UI_BattleSetting::ClearStaticData();
        opener();
        ASSERT_TRUE(t.stepUntil([] { return UI_BattleSetting::Inst()->IsLoaded(); }, 60));
        t.step(5);
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_BattleSetting::Inst()->object()); }
    // Checks that a file was written and exists, not what is drawn in it; the picture is for a
    // person to judge.
    void Save(const char* name) {
        const std::string path = engine::testkit::saveCapture(*capture, name);
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(engine::io::exists(path));
    }
};

TEST_F(UI_BattleSettingCaptureTest, ANormalPageADragOverTheRemovalZoneAndTheLeaderChoice) {
    Open(UI_BattleSetting::OpenBattleSetting);
    Save("ui_battlesetting_normal");

    engine::Vec2 from, l, r, o;
    ASSERT_TRUE(Ui().screenPoint(std::string(kPage) + "Card_2", from));
    ASSERT_TRUE(Ui().screenPoint("UI_BattleSetting/L", l));
    ASSERT_TRUE(Ui().screenPoint("UI_BattleSetting/R", r));
    ASSERT_TRUE(Ui().screenPoint("UI_BattleSetting/Bg", o));
    // The same measure as RootPoint in the other fixture, which this class does not inherit.
    const float scale = (r.x - l.x) / 640.0f;
    t.input().press(from);
    t.input().moveTo({o.x, o.y - 300.0f * scale}, 8);
    // The pointer stays down over the removal zone, because the hint is visible only while a drag
    // is under way.
    t.input().hold(4);
    t.step(12);
    EXPECT_TRUE(Ui().activeSelf("UI_BattleSetting/OutHint"));
    // The enlarged scale shows that the zone has noticed the card above it.
    EXPECT_FLOAT_EQ(Ui().find("UI_BattleSetting/OutHint")->transform().localScale().x, 1.35f);
    Save("ui_battlesetting_drag_removal");
    t.input().release();
    t.step(4);
    // Position 1 held card 2, the card dragged from Card_2; the release over the zone emptied it
    // in the working team.
    EXPECT_EQ(UI_BattleSetting::Inst()->mTeamData[1].charIdx[1], -1);

    ASSERT_TRUE(Ui().tap("UI_BattleSetting/OtherBtn/SetLeader"));
    t.step(2);
    Save("ui_battlesetting_leader_choice");
}

TEST_F(UI_BattleSettingCaptureTest, TheRankTypeWithItsMarksAndLockedBench) {
    Open(UI_BattleSetting::OpenRankBattleSetting);
    // Slot 7 is the first bench slot and holds card 5, so the picture shows a lock over a filled
    // place.
    EXPECT_TRUE(Ui().activeSelf(std::string(kPage) + "Card_7/MemberMask/Lock"));
    Save("ui_battlesetting_rank");
}

}  // namespace UI_BattleSettingTest_cpp
