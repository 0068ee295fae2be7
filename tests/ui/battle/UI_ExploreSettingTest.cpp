// The pre-battle team setting played through the input: its pages and their moves, the cells with the friend card,
// the marks and the reach bars, the controls of each setting type, the checks before a start in their order, and
// the start requests as the servers read them.

#include "data/GPlayerPrefs.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "stage/GStageRound.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/explore/UI_StageLimit.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/system/LoginBench.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_ExploreSettingTest_cpp {

using Type = UI_ExploreSetting::ESettingType;

// Ends in a slash, so the node paths used with it below are plain suffixes. Tap and several
// helpers add it themselves, and tests that go through Ui() directly must put it in front.
constexpr const char* kScreen = "UI_ExploreSetting/";
constexpr std::int32_t kStage = 1;
// The ids have to differ by at least one, since Own gives each card id a block of ten bag indices.
constexpr std::uint16_t kShort = 101, kLong = 102, kPartner = 103;

// Gives the bag index of copy n of a card: Own(101, 2) is 1000 + 1010 + 2 = 2012. Copies must stay
// below 10, because Own(101, 10) would equal Own(102, 0). The result is never 0 or -1, the two
// values the team slots below use for the friend card and for an empty slot.
std::int32_t Own(std::uint16_t card, int n) { return 1000 + card * 10 + n; }

// Writes the shared data row of a card. insert_or_assign lets each test fill the table again
// without a clash over a row that is already there.
void AddCard(std::uint16_t id, std::uint8_t range, std::uint8_t rarity) {
    TBattleCharData row;
    row.charID = id;
    row.atkRange = range;
    row.rareVal = rarity;
    row.occuType = 2;
    GData::mBattleCharDic.insert_or_assign(id, row);
}

// Puts one copy in the player's bag. Team slots hold the Index set here and not the card id, so a
// slot and a bag entry match only when both go through Own.
void AddOwn(std::uint16_t id, int n) {
    TCharacterData card;
    card.CardID = id;
    card.Index = Own(id, n);
    GData::PlayerCharacterBag.push_back(card);
}

// Four short-range cards, one long-range card, and the card a stage lends.
void AddCards() {
    AddCard(kShort, 1, 2);
    AddCard(kLong, 2, 3);
    AddCard(kPartner, 1, 4);
    // The stage's card gets a data row but no bag entry: it can be shown as a partner, yet no team
    // slot can name it by a bag index.
    for (int n = 0; n < 4; ++n) AddOwn(kShort, n);
    AddOwn(kLong, 0);
}

void Text(std::int32_t id, std::u16string text) { GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text}); }

// Fixture with both servers connected and five known teams. The screen keeps much of its state in
// statics and in GData, so SetUp and TearDown both reset them; otherwise a page, type or flag from
// one test would decide how the next one opens.
class UI_ExploreSettingTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        // The store is emptied before anything is filled in, so the cards, teams and texts below
        // are the ones the tests count on.
        GData::ResetStore();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        lobby->SocketConnect(login_test::kLobbyHost, GDefine::LUR_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected() && lobby->Connected(); }, 20));
        Deliver(1, 1);
        // The second connection's own wait is not this screen's: it is ended, and its connecting overlay with it.
        lobby->StopWaitServer(true);
        game->StopWaitServer(true);
        t.step(2);
        // The statics are cleared before the first opening, since a remembered page would win over
        // the team in use that the tests start from.
        UI_ExploreSetting::ClearStaticData();
        UI_ExploreSetting::mIsSelf = true;
        AddCards();
        // The plain team: one short-range card in slot 0 as leader, the friend card in slot 5, the
        // rest empty. A slot holds -1 when empty and 0 for the friend card, so friendIdx has to
        // point at the slot with the 0. Everybody here is in reach.
        for (TBattleTeam& team : GData::BattleTeam) {
            team.charIdx.fill(-1);
            team.charIdx[0] = Own(kShort, 0);
            team.charIdx[5] = 0;
            team.friendIdx = 5;
            team.leaderIdx = 0;
        }
        // Team 2: a short-range card behind another (out of reach), a long-range one behind the friend card's
        // column, a card on the bench, the friend card in the back column behind an empty slot.
        TBattleTeam& two = GData::BattleTeam[2];
        // Slots 0 to 2 are the front, 3 to 5 stand behind them, and 6 to 9 are the bench. Slot 3
        // holds range 1 behind the filled slot 0, so it is out of reach; slot 4 stands behind slot
        // 1 but has range 2.
        two.charIdx = {
            Own(kShort, 0), Own(kShort, 1), -1, Own(kShort, 2), Own(kLong, 0), 0, Own(kShort, 3), -1, -1, -1};
        two.leaderIdx = 1;
        // The team in use picks the page that opens first, and the main team picks the colour of
        // the leader label. Both are 2 here, so a test must leave page 2 to see the other colour.
        GData::mRoleData.BattleTeamUse = 2;
        GData::mRoleData.BattleMainTeam = 2;
        // 50 points against a cost of 5 let the points check pass, so a test that wants the refill
        // offer has to lower nowAct itself.
        GData::mRoleData.nowAct = 50;
        GData::mRoleData.maxAct = 100;
        TStageData stage;
        stage.stageID = kStage;
        stage.energyCost = 5;
        GData::mStageDic.insert_or_assign(kStage, stage);
        Text(50066, u"Out of reach");
        // Page p takes its title from text 50001 + p, so page 2 reads "Team 3".
        for (int i = 0; i < 5; ++i) Text(50001 + i, u"Team " + std::u16string(1, static_cast<char16_t>(u'1' + i)));
    }
    void TearDown() override {
        // The screens go first, while the store they read is still filled; the frame stepped below
        // comes between their closing and the reset of the store.
        UI_ExploreSetting::CloseExploreSetting();
        UI_MsgBox::CloseAndDestroy();
        UI_BattleAuto::CloseAndDestroy();
        UI_StageLimit::CloseAndDestroy();
        UI_ApAdd::CloseAndDestroy();
        // The tests install hooks that capture a local vector by reference. A hook left in place
        // would outlive that vector and write to a dead object at the next tutorial check.
        UI_NoviceTeaching::mScriptedCheckNovice = nullptr;
        UI_ExploreSetting::ClearStaticData();
        UI_ExploreSetting::mIsSelf = true;
        UI_ExploreSetting::mIsQuickStage = false;
        // The round phase and the open-round setting are global too; left set, they could make a
        // later test's stage look like part of a running series.
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
        GStageRound::mRoundSetting.isOpenRoundMode = false;
        t.step();
        GData::ResetStore();
        LoginBench::TearDown();
    }

    // Opening is not finished when the call returns, so this steps up to 60 frames until the
    // screen reports itself loaded, then one more. It uses EXPECT and not ASSERT because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    UI_ExploreSetting* Loaded() {
        UI_ExploreSetting* screen = UI_ExploreSetting::Inst();
        EXPECT_TRUE(t.stepUntil([screen] { return screen->IsLoaded(); }, 60));
        t.step();
        return screen;
    }
    // Opens the story stage with friend 77 by default. A friendId of 0 with a card id stands for
    // the partner the stage lends, which the start request sends as friend 0.
    UI_ExploreSetting* OpenStage(std::uint32_t friendId = 77, std::uint16_t card = kPartner) {
        UI_ExploreSetting::OpenExploreSetting(kStage, friendId, card, 900);
        return Loaded();
    }
    // Made anew on each call, because a driver is tied to the object of one screen and many tests
    // close and reopen it. A screen must be open when this is called.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_ExploreSetting::Inst()->object()); }
    // The page object of team `page` (the clones carry one name, so they are told apart by their x).
    engine::SceneObject* PageObj(int page) {
        const UI_ExploreSetting* s = UI_ExploreSetting::Inst();
        // Null both for a page number past the list and for a page that has no object yet, so
        // callers can ask about pages that were not shown.
        return static_cast<std::size_t>(page) < s->mPages.mTeam.size() ? s->mPages.mTeam[page].teamObj.get() : nullptr;
    }
    float PageX(int page) {
        engine::SceneObject* o = PageObj(page);
        // A page without an object gives an x far from every real place, so a comparison fails
        // with a readable number instead of a crash.
        return o ? o->transform().localPosition().x : -99999.0f;
    }
    // The list moves against the pages: a page at x = 610 * p is in view when the list stands at
    // -610 * p, for example -1220 for page 2.
    float ListX() { return Ui().find(kScreen + std::string("TeamClip/TeamList"))->transform().localPosition().x; }
    bool Tap(const std::string& path) { return Ui().tap(kScreen + path); }
    // Counts 60 frames to a second and adds two, so that a move lasting exactly this long has
    // surely ended: 0.5 seconds gives 30 + 2 = 32 frames.
    void StepSeconds(float secs) { t.step(static_cast<int>(secs * 60.0f) + 2); }
    // Finds a cell by its number, which starts at 1, while team slots start at 0: cell 4 shows
    // slot 3. A missing page, cell or child gives null; without a child name the cell itself is
    // returned.
    engine::SceneObject* CellObj(int page, int n, const char* child = nullptr) {
        engine::SceneObject* p = PageObj(page);
        if (!p) return nullptr;
        engine::Transform* cell = p->transform().find("Card_" + std::to_string(n));
        if (!cell) return nullptr;
        if (!child) return &cell->object();
        engine::Transform* c = cell->find(child);
        return c ? &c->object() : nullptr;
    }
    // Reads the child's own active flag, not that of its parents. A child that does not exist
    // counts as not shown, so a false result alone does not prove that the node is there.
    bool Shown(int page, int n, const char* child) {
        engine::SceneObject* o = CellObj(page, n, child);
        return o && o->activeSelf();
    }
    // Collects the frames of one command that the lobby connection has sent. Each call cuts
    // everything written since the connection began with a new cutter, so the result is
    // cumulative: a command sent in an earlier step is still in the list.
    std::vector<wire::ClientFrame> LobbySent(std::uint8_t main, std::uint8_t sub) {
        const Secrets& s = Secrets::Get();
        std::vector<wire::ClientFrame> out;
        for (wire::ClientFrame& f :
             wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY))
                 .feed(t.net().endpoint(login_test::kLobbyHost, GDefine::LUR_SERVER_PORT).peer().written()))
            if (f.main == main && f.sub == sub) out.push_back(std::move(f));
        return out;
    }
    // Visibility is tested first, so the text id is read only from a box that is up. Comparing the
    // id tells apart the questions that share this one box.
    bool BoxUp(std::int32_t strID) { return UI_MsgBox::ExistAndVisible() && UI_MsgBox::Inst()->Shown().strID == strID; }
    // Answers the open box through the input; the right button is yes. The 30 frames before the
    // tap let the box finish coming in, and the 60 after it let the answer run, so callers may
    // check its effects at once. False means that the box never loaded or the tap failed.
    bool AnswerBox(bool yes) {
        UI_MsgBox* box = UI_MsgBox::Inst();
        if (!t.stepUntil([box] { return box->IsLoaded(); }, 60)) return false;
        t.step(30);
        const bool tapped = engine::testkit::UiDriver(t, &box->object())
                                .tap(yes ? "UI_MsgBox/TweenParent/B_Right" : "UI_MsgBox/TweenParent/B_Left");
        t.step(60);
        return tapped;
    }
};

TEST_F(UI_ExploreSettingTest, PagesAreBuiltWhenFirstShownAndWrapBothWays) {
    UI_ExploreSetting* s = OpenStage();
    EXPECT_EQ(s->mNowTeamNumber, 2) << "the team in use comes first";
    EXPECT_EQ(s->mPages.mCreateMemberCount, 1);
    // Pages stand 610 apart, so page 2 is at 1220 and the list at -1220 brings it into view.
    EXPECT_FLOAT_EQ(PageX(2), 1220.0f);
    EXPECT_FLOAT_EQ(ListX(), -1220.0f);
    EXPECT_EQ(Ui().text(std::string(kScreen) + "TNumber"), u"Team 3");
    EXPECT_FALSE(Ui().activeSelf(std::string(kScreen) + "TeamClip/TeamList/Member")) << "the template stays hidden";

    // R: the next page comes; a second press, a drag and a drag end while it moves do nothing.
    ASSERT_TRUE(Tap("R"));
    EXPECT_TRUE(s->mPages.mIsTeamMoving);
    // The next page is built at the press, before the move has run, since it must be visible while
    // it slides in.
    EXPECT_EQ(s->mPages.mCreateMemberCount, 2);
    t.step(5);
    // The handlers are called directly, so it is the screen's own moving flag that has to turn
    // them away and not the input. A drag counted here would leave a value for the next drag end
    // to act on.
    s->SwitchTeam(Ui().find(std::string(kScreen) + "R"));
    s->OnDragTeam(nullptr, {300.0f, 0.0f});
    s->DragTeamEnd();
    EXPECT_EQ(s->mPages.mDragMoveCount, 0.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(s->mPages.mIsTeamMoving);
    EXPECT_EQ(s->mNowTeamNumber, 3);
    // The second press was dropped: the list moved one page, to -610 * 3, and not two.
    EXPECT_FLOAT_EQ(ListX(), -1830.0f);
    EXPECT_EQ(Ui().text(std::string(kScreen) + "TNumber"), u"Team 4");

    // R on 4: page 0 comes from the right, then both stand at their own places again.
    ASSERT_TRUE(Tap("R"));
    StepSeconds(0.5f);
    EXPECT_EQ(s->mNowTeamNumber, 4);
    ASSERT_TRUE(Tap("R"));
    // 5 * 610 = 3050 is the place a sixth page would have. Page 0 is lent to it so the move goes
    // on to the right instead of running back over all pages.
    EXPECT_FLOAT_EQ(PageX(0), 3050.0f) << "page 0 waits beside page 4";
    StepSeconds(0.5f);
    EXPECT_EQ(s->mNowTeamNumber, 0);
    // After the move the page and the list jump back together, page 0 to 0 and the list to 0.
    // Nothing shifts on the screen, and the places again fit -610 * page for the next move.
    EXPECT_FLOAT_EQ(PageX(0), 0.0f);
    EXPECT_FLOAT_EQ(PageX(4), 2440.0f);
    EXPECT_FLOAT_EQ(ListX(), 0.0f);

    // L on 0: page 4 comes from the left.
    ASSERT_TRUE(Tap("L"));
    // The mirror case: page 4 waits at -610, left of page 0, and returns to 4 * 610 = 2440 when
    // the move ends.
    EXPECT_FLOAT_EQ(PageX(4), -610.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(s->mNowTeamNumber, 4);
    EXPECT_FLOAT_EQ(PageX(4), 2440.0f);
    EXPECT_FLOAT_EQ(ListX(), -2440.0f);
    // Pages 2, 3, 4 and 0 have been shown so far; coming back to page 4 reused it.
    EXPECT_EQ(s->mPages.mCreateMemberCount, 4);
    // Three steps left lead from 4 over 3 and 2 to 1, and page 1 is the only one of them still to
    // be built.
    ASSERT_TRUE(Tap("L"));
    StepSeconds(0.5f);
    ASSERT_TRUE(Tap("L"));
    StepSeconds(0.5f);
    ASSERT_TRUE(Tap("L"));
    StepSeconds(0.5f);
    EXPECT_EQ(s->mNowTeamNumber, 1);
    EXPECT_EQ(s->mPages.mCreateMemberCount, 5) << "at most five pages, each built once";
}

// The limit lies between 175 and 176 in both directions: up to 175 the list returns to its page,
// from 176 on the page changes. A drag to the right shows the previous page, one to the left the
// next.
TEST_F(UI_ExploreSettingTest, ADragChangesThePageOnlyPastItsDistance) {
    struct Case {
        float drag;
        int page;
    };
    // clang-format off
    const Case cases[] = {{175.0f, 2}, {176.0f, 1}, {-175.0f, 2}, {-176.0f, 3}, {0.0f, 2}};
    // clang-format on
    for (const Case& c : cases) {
        UI_ExploreSetting* s = OpenStage();
        s->OnDragTeam(nullptr, {c.drag, 0.0f});
        // The list follows at half the drag: 176 moves it by 88, from -1220 to -1132. The page
        // decision uses the full drag and not this half.
        EXPECT_FLOAT_EQ(ListX(), -1220.0f + c.drag * 0.5f) << c.drag;
        s->DragTeamEnd();
        StepSeconds(0.4f);
        EXPECT_EQ(s->mNowTeamNumber, c.page) << c.drag;
        EXPECT_FLOAT_EQ(ListX(), -610.0f * static_cast<float>(c.page)) << c.drag;
        EXPECT_FALSE(s->mPages.mIsTeamMoving);
        // Each case gets a newly opened screen, which starts on the team in use, so the page
        // reached by one case does not carry into the next.
        UI_ExploreSetting::CloseExploreSetting();
        t.step(2);
    }

    // A drag to the left on page 4 puts page 0 beside it; the move ends with both back in place.
    GData::mRoleData.BattleTeamUse = 4;
    UI_ExploreSetting* s = OpenStage();
    s->OnDragTeam(nullptr, {-200.0f, 0.0f});
    // Page 0 is put beside page 4 during the drag itself, before the release, so the gap to the
    // right of the last page is never seen empty.
    EXPECT_FLOAT_EQ(PageX(0), 3050.0f);
    s->DragTeamEnd();
    StepSeconds(0.4f);
    EXPECT_EQ(s->mNowTeamNumber, 0);
    EXPECT_FLOAT_EQ(PageX(0), 0.0f);
    EXPECT_FLOAT_EQ(ListX(), 0.0f);

    // A swipe through the input over the pages moves to the previous page.
    engine::testkit::UiDriver ui = Ui();
    engine::Vec2 at;
    ASSERT_TRUE(ui.screenPoint(std::string(kScreen) + "DragBox", at));
    // 400 to the right is well past the limit, so the page must change, and from page 0 that means
    // wrapping to page 4. The frames stepped first let the drag play out before the time of the
    // move is counted.
    t.input().drag(at, {at.x + 400.0f, at.y}, 10);
    t.step(14);
    StepSeconds(0.4f);
    EXPECT_EQ(s->mNowTeamNumber, 4);
}

TEST_F(UI_ExploreSettingTest, CellsShowCardsReachAndMarks) {
    UI_ExploreSetting* s = OpenStage(0, kPartner);
    // Cell N shows slot N-1: the out-of-reach card behind slot 0 has the bar; the front, the bench, the long-range
    // card and the empty cells do not.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Shown(2, n, "StateBar"), n == 4) << n;
    // Both the bar and its text are checked, as the text comes from the string table and not from
    // the layout.
    EXPECT_EQ(Ui().text(std::string(kScreen) + "TeamClip/TeamList/TeamClone/Card_4/StateBar/StateBarText"),
              u"Out of reach");
    // The same rule as the bar, but asked for the whole page in view: the one card in slot 3 is
    // enough to make it false.
    EXPECT_FALSE(s->ChkRangeEnough());
    // The stage partner is the friend card's cell: its card, shown like an own card, unmasked.
    engine::Sprite* rarity = CellObj(2, 6, "RaritySprite")->getComponent<engine::Sprite>();
    EXPECT_EQ(rarity->spriteName(), GFunction::GetCharacterRarityPic(kPartner));
    EXPECT_TRUE(Shown(2, 6, "Profession"));
    EXPECT_FALSE(Shown(2, 6, "MemberMask"));
    // Cell 3 is slot 2, which holds -1: no profession icon, and the frame falls back to the sprite
    // for an empty cell.
    EXPECT_FALSE(Shown(2, 3, "Profession")) << "an empty slot";
    EXPECT_EQ(CellObj(2, 3, "RaritySprite")->getComponent<engine::Sprite>()->spriteName(), "00_Ns");
    // Marks: on their cells, lowered by half the rarity frame.
    engine::SceneObject* page = PageObj(2);
    const engine::Vec3 leader = page->transform().find("Leader")->localPosition();
    // leaderIdx is 1 in this team, so the mark belongs on cell 2; friendIdx 5 puts the other one
    // on cell 6.
    const engine::Vec3 cell2 = CellObj(2, 2)->transform().localPosition();
    EXPECT_FLOAT_EQ(leader.x, cell2.x);
    EXPECT_FLOAT_EQ(
        leader.y,
        cell2.y - 0.5f * static_cast<float>(CellObj(2, 2, "RaritySprite")->getComponent<engine::Sprite>()->height()));
    EXPECT_FLOAT_EQ(page->transform().find("Friend")->localPosition().x, CellObj(2, 6)->transform().localPosition().x);
    // The main team's leader label is marked up in its colour, other teams in theirs.
    const std::u16string leaderText =
        page->transform().find("Leader/L1")->object().getComponent<engine::Label>()->text();
    EXPECT_TRUE(leaderText.starts_with(u"[c][FFF799FF]")) << engine::text::toUtf8(leaderText);
    ASSERT_TRUE(Tap("L"));
    StepSeconds(0.5f);
    const std::u16string otherText =
        PageObj(1)->transform().find("Leader/L1")->object().getComponent<engine::Label>()->text();
    EXPECT_TRUE(otherText.starts_with(u"[c][D2FEFEFF]")) << engine::text::toUtf8(otherText);
    // The answer follows the page in view and not the team in use, which is still 2.
    EXPECT_TRUE(s->ChkRangeEnough()) << "team 1 has everybody in reach";
}

TEST_F(UI_ExploreSettingTest, ASlotOutsideTheTeamShowsNoMark) {
    // A team has slots 0 to 9, so neither 12 nor 200 names a cell. The page must still be built,
    // with each mark hidden and one warning for each wrong slot.
    GData::BattleTeam[2].leaderIdx = 12;
    GData::BattleTeam[2].friendIdx = 200;
    // Cleared just before the opening, so that the warnings found below can only come from
    // building this page.
    t.log().clear();
    OpenStage();
    EXPECT_FALSE(PageObj(2)->transform().find("Leader")->object().activeSelf());
    EXPECT_FALSE(PageObj(2)->transform().find("Friend")->object().activeSelf());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "leader slot 12 is no team slot"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "friend slot 200 is no team slot"));
}

// Opens the screen in each of its seven types and compares the controls. The remembered page is 1,
// the team in use 2 and the refuge team 3, so the page reached tells which of the three decided.
TEST_F(UI_ExploreSettingTest, EachTypeShowsItsControlsAndFriendCell) {
    struct Case {
        Type type;
        bool pages, startBtn, refuge, placeholder, bars;
    };
    // clang-format off
    const Case cases[] = {
        {Type::NORMAL,              true,  true,  false, false, true},
        {Type::DEFEND,              true,  true,  false, false, true},
        {Type::CONNECT_BATTLE,      true,  true,  false, true,  true},
        {Type::CONNECT_BATTLE_VIEW, false, false, false, false, false},
        {Type::CRUSADE,             true,  true,  false, false, true},
        {Type::INFINITY_TYPE,            false, true,  true,  true,  true},
        {Type::TOWER,               false, true,  true,  true,  true},
    };
    // clang-format on
    GData::mRoleData.refugeTeamNum = 3;
    GData::BattleTeam[3] = GData::BattleTeam[2];
    for (const Case& c : cases) {
        // Set again in every turn, because each case must start with a remembered page, whatever
        // the opening and closing before it did to the value.
        UI_ExploreSetting::mSaveTeamNum = 1;  // as after a visit to team formation
        switch (c.type) {
            case Type::NORMAL: UI_ExploreSetting::OpenExploreSetting(kStage, 77, kPartner, 0); break;
            case Type::DEFEND: UI_ExploreSetting::OpenDefendBattleSetting(kStage, 77, kPartner); break;
            case Type::CONNECT_BATTLE:
                // A room to be opened has no friend card yet, so its friend cell shows the locked
                // placeholder; the view of a room names friend 77 and shows the card.
                UI_ExploreSetting::OpenConnectBattleSetting(true, kStage, 0, EConnBattRequire{}, u"", u"");
                break;
            case Type::CONNECT_BATTLE_VIEW:
                UI_ExploreSetting::ChkConnectBattleMemberSetting(true, 77, kPartner, 9);
                break;
            case Type::CRUSADE: UI_ExploreSetting::OpenCrusadeSetting(5, 1, 77, kPartner); break;
            case Type::INFINITY_TYPE: UI_ExploreSetting::OpenInfinitySetting(3); break;
            case Type::TOWER: UI_ExploreSetting::OpenTowerSetting(3); break;
        }
        UI_ExploreSetting* s = Loaded();
        const int label = static_cast<int>(c.type);
        EXPECT_EQ(Ui().activeSelf(std::string(kScreen) + "L"), c.pages) << label;
        EXPECT_EQ(Ui().activeSelf(std::string(kScreen) + "DragBox"), c.pages) << label;
        EXPECT_EQ(Ui().activeSelf(std::string(kScreen) + "B_StartStage"), c.startBtn) << label;
        EXPECT_EQ(Ui().activeSelf(std::string(kScreen) + "L_Refuge"), c.refuge) << label;
        EXPECT_FALSE(Ui().activeSelf(std::string(kScreen) + "Maskbak")) << label;
        EXPECT_EQ(Ui().activeSelf(std::string(kScreen) + "B_Loop"), c.type == Type::NORMAL) << label;
        const int page = c.refuge ? 3 : 1;
        EXPECT_EQ(s->mNowTeamNumber, page) << label << ": the refuge team wins over a remembered page";
        EXPECT_EQ(Shown(page, 6, "MemberMask"), c.placeholder) << label;
        EXPECT_EQ(Shown(page, 6, "MemberMask/Lock"), c.placeholder) << label;
        if (c.placeholder) {
            // The placeholder picture is asked for by name some frames after the cell is shown,
            // hence the steps before the name is read.
            t.step(3);
            EXPECT_EQ(CellObj(page, 6, "MainPicture")->getComponent<engine::TextureWidget>()->wantedName, "CS10000")
                << label;
        }
        if (c.refuge) {
            GData::BattleTeam[3].charIdx[3] = Own(kShort, 2);
            UI_ExploreSetting::CloseExploreSetting();
            t.step(2);
            continue;
        }
        if (page == 1) {
            // Team 1 normally has everybody in reach. A range 1 card in slot 3 behind the filled
            // slot 0 should bring up the bar on cell 4, and the screen is reopened so that the
            // cells are filled from the changed team.
            GData::BattleTeam[1].charIdx[3] = Own(kShort, 2);  // behind slot 0: out of reach
            UI_ExploreSetting::CloseExploreSetting();
            t.step(2);
            // Without this the screen would open on page 2, the team in use, and page 1 might not
            // exist when its cell is looked up.
            UI_ExploreSetting::mSaveTeamNum = 1;
            if (c.type == Type::CONNECT_BATTLE_VIEW)
                UI_ExploreSetting::ChkConnectBattleMemberSetting(true, 77, kPartner, 9);
            else
                UI_ExploreSetting::OpenExploreSetting(kStage, 77, kPartner, 0);
            Loaded();
            EXPECT_EQ(Shown(1, 4, "StateBar"), c.bars) << label;
            // Emptied again, so the next type starts from a team 1 without the extra card.
            GData::BattleTeam[1].charIdx[3] = -1;
        }
        UI_ExploreSetting::CloseExploreSetting();
        t.step(2);
    }
}

TEST_F(UI_ExploreSettingTest, EveryShowClearsTheAcceptedStart) {
    UI_ExploreSetting* s = OpenStage();
    // Set by hand in place of an accepted reply. If a later show left it set, a player coming back
    // to the screen could not start anything.
    s->mIsEnterStage = true;
    s->Show(false);
    s->Show(true);
    EXPECT_FALSE(s->mIsEnterStage);
    EXPECT_EQ(s->mPages.mCreateMemberCount, 1) << "a later show builds nothing again";
}

// ---- the start ----

TEST_F(UI_ExploreSettingTest, TheStartChecksLimitsThenPointsThenReach) {
    // Limits first: the pop-up with the failed limits, nothing sent.
    GData::mStageDic[kStage].teamMemberNumLimit = 1;
    // Team 2 holds five own cards, more than the limit of 1, and it also has a card out of reach.
    // Both checks would fail, so the pop-up alone proves which comes first.
    UI_ExploreSetting* s = OpenStage();
    ASSERT_TRUE(Tap("B_StartStage"));
    EXPECT_TRUE(UI_StageLimit::ExistAndVisible());
    EXPECT_EQ(UI_StageLimit::Inst()->mLimitState[3], 1);
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "no reach question before the limits pass";
    // Lifted while the screen stays open: the next press gets past this check, so the limit is
    // read from the stage row at each press.
    GData::mStageDic[kStage].teamMemberNumLimit = 0;
    UI_StageLimit::CloseAndDestroy();

    // Points short: the refill offer, nothing sent.
    GData::mRoleData.nowAct = 2;
    // 2 points are fewer than the cost of 5. The reach question would also be due here, and its
    // absence shows that the points come before it.
    ASSERT_TRUE(Tap("B_StartStage"));
    EXPECT_TRUE(UI_ApAdd::ExistAndVisible());
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
    UI_ApAdd::CloseAndDestroy();
    GData::mRoleData.nowAct = 50;

    // A member out of reach: the question; no sends nothing, yes starts.
    ASSERT_TRUE(Tap("B_StartStage"));
    EXPECT_TRUE(BoxUp(50102));
    ASSERT_TRUE(AnswerBox(false));
    // The start request is command 7, 6. After a no there must be none; the same press and a yes
    // below then send exactly one.
    EXPECT_TRUE(SentAs(7, 6).empty());
    ASSERT_TRUE(Tap("B_StartStage"));
    ASSERT_TRUE(AnswerBox(true));
    ASSERT_EQ(SentAs(7, 6).size(), 1u);
    // In order: an empty text, the stage, the friend's id, the team and a zero. The team goes out
    // counted from 1, so page 2 is sent as 3.
    EXPECT_EQ(SentAs(7, 6)[0].payload, wire::Writer().text(u"").i32(kStage).u32(77).u8(3).i32(0).bytes());
    EXPECT_TRUE(SentAs(7, 6)[0].signatureMatchesPayload);
    EXPECT_EQ(GData::mTeamUseFriendCardID, kPartner);
    EXPECT_EQ(UI_ExploreSetting::mGotoStage, kStage);

    // While the reply is awaited the connecting overlay takes the touches, and the start itself sends nothing more;
    // an accepted start blocks the buttons until the screen is shown again.
    EXPECT_FALSE(Ui().receiverAt(0.0f, 0.0f) == Ui().find(std::string(kScreen) + "B_StartStage"));
    // Called directly, past the overlay, so that the screen itself has to hold back a second
    // request while the first is unanswered.
    s->StartStage();
    EXPECT_EQ(SentAs(7, 6).size(), 1u);
    // The first byte 0 means accepted, and that reply is what sets mIsEnterStage.
    Deliver(7, 6, wire::Writer().u8(0).i32(kStage).u32(4242).u8(0));
    EXPECT_TRUE(s->mIsEnterStage);
    // The accepted start goes on to enter the stage, whose own screens may already cover this one.
    s->StartStage();
    // With story progress at 2, stage 1 counts as cleared, so quick clear would otherwise go on to
    // its question; the accepted start is what has to stop it.
    GData::mNowStoryStageID = 2;
    s->QuickStage();
    EXPECT_EQ(SentAs(7, 6).size(), 1u);
    EXPECT_TRUE(SentAs(7, 12).empty());
}

TEST_F(UI_ExploreSettingTest, AStageStartClearsARunningSeriesAndTheTutorialMayTakeIt) {
    // Team 1 has nobody out of reach, so the press runs straight on to the tutorial check without
    // a question in between.
    GData::mRoleData.BattleTeamUse = 1;
    UI_ExploreSetting* s = OpenStage(0, kPartner);
    std::vector<std::pair<int, int>> asked;
    // Returning true tells the screen that the tutorial has taken over. It does so for the first
    // id asked, so the later ids must not be asked and nothing may be sent.
    UI_NoviceTeaching::mScriptedCheckNovice = [&asked](std::int32_t id, std::int32_t step) {
        asked.emplace_back(id, step);
        return id == 205;
    };
    ASSERT_TRUE(Tap("B_StartStage"));
    EXPECT_TRUE(SentAs(7, 6).empty()) << "the tutorial took the start";
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{205, 521}}));
    asked.clear();
    // A hook that refuses every id lets the whole list of checks show, in its order: 205, 206,
    // 220. After the last refusal the request goes out.
    UI_NoviceTeaching::mScriptedCheckNovice = [&asked](std::int32_t id, std::int32_t step) {
        asked.emplace_back(id, step);
        return false;
    };
    // Makes it look as if a repeat series were running. A single stage start must end it, or the
    // new battle would be taken for one of its rounds.
    GStageRound::mMainPhase = ERoundMainPhase::BATTLE;
    s->SendServerStartStage();
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{205, 521}, {206, 606}, {220, 220010}}));
    EXPECT_FALSE(GStageRound::IsNowStageRound());
    ASSERT_EQ(SentAs(7, 6).size(), 1u);
    // Page 1 goes out as team 2, counted from 1.
    EXPECT_EQ(SentAs(7, 6)[0].payload, wire::Writer().text(u"").i32(kStage).u32(0).u8(2).i32(0).bytes())
        << "a lent card goes out as friend 0";
}

TEST_F(UI_ExploreSettingTest, EachTypeSendsItsRequest) {
    GData::mRoleData.refugeTeamNum = 4;
    // Wider than 16 bits on purpose: the request carries a 16-bit field, so 0x12345 must arrive as
    // 0x2345. The room case does the same with stage 0x10203, sent as 0x0203.
    GData::mInFinityActID = 0x12345;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they use
        // constants and literals only.
        void (*open)();
        std::uint8_t main, sub;
        std::vector<std::uint8_t> payload;
        bool lobbySide;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"defence", [] { UI_ExploreSetting::OpenDefendBattleSetting(513, 77, kPartner); }, 19, 1,
         wire::Writer().u16(513).u8(3).bytes(), false},
        {"crusade", [] { UI_ExploreSetting::OpenCrusadeSetting(0x1122334455667788ull, 2, 77, kPartner); }, 20, 4,
         wire::Writer().u64(0x1122334455667788ull).u8(2).u32(77).bytes(), false},
        {"infinity", [] { UI_ExploreSetting::OpenInfinitySetting(7); }, 16, 25,
         wire::Writer().u16(0x2345).u16(7).bytes(), false},
        {"tower", [] { UI_ExploreSetting::OpenTowerSetting(9); }, 17, 2, wire::Writer().u8(9).bytes(), false},
        {"open room", [] {
             UI_ExploreSetting::OpenConnectBattleSetting(true, 0x10203, 0, static_cast<EConnBattRequire>(3), u"hi", u"pw");
         }, 120, 2, wire::Writer().u8(3).u16(0x0203).u16(3).text(u"hi").text(u"pw").bytes(), true},
        {"join room", [] {
             UI_ExploreSetting::OpenConnectBattleSetting(false, 40, 6001, static_cast<EConnBattRequire>(1), u"", u"key");
         }, 120, 5, wire::Writer().i32(6001).text(u"key").u8(3).bytes(), true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The team in use is 2 when the screen opens, then 0 before the press. If the start writes
        // the page back it becomes 2 again; the two refuge types must leave it at 0, as their page
        // is not the player's choice.
        GData::mRoleData.BattleTeamUse = 2;
        c.open();
        UI_ExploreSetting* s = Loaded();
        GData::mRoleData.BattleTeamUse = 0;
        ASSERT_TRUE(Tap("B_StartStage")) << c.name;
        // The types that open on team 2 ask about its card out of reach; the refuge team 4 has no
        // such card and sends at once.
        if (UI_MsgBox::ExistAndVisible()) {
            ASSERT_TRUE(AnswerBox(true)) << c.name;
        }
        // Room requests go to the lobby connection and all others to the game connection, so each
        // case is looked for on its own side.
        const std::vector<wire::ClientFrame> sent = c.lobbySide ? LobbySent(c.main, c.sub) : SentAs(c.main, c.sub);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].payload, c.payload) << c.name;
        const bool refuge = s->mSettingType == Type::INFINITY_TYPE || s->mSettingType == Type::TOWER;
        EXPECT_EQ(GData::mRoleData.BattleTeamUse, refuge ? 0 : 2) << c.name << ": the team in use is the page";
        QEVSocket* socket = c.lobbySide ? static_cast<QEVSocket*>(lobby) : static_cast<QEVSocket*>(game);
        // No reply is ever delivered in this loop, so the wait is ended by hand; otherwise the
        // connecting overlay would take the press of the next case.
        socket->ForceStopWaitServer();
        socket->StopWaitServer(true);
        t.step(2);
        UI_ExploreSetting::CloseExploreSetting();
        t.step(2);
    }

    // Floor 0 sends nothing; the friend card's information is asked by its player id.
    UI_ExploreSetting::OpenTowerSetting(0);
    UI_ExploreSetting* s = Loaded();
    // The counts stay at the one request each that the loop above sent, so neither call added
    // anything with floor 0.
    s->SendServerTower();
    s->SendServerInfinity();
    EXPECT_EQ(SentAs(17, 2).size(), 1u);
    EXPECT_EQ(SentAs(16, 25).size(), 1u);
    // Four different bytes, so a wrong byte order or a shortened id would change the payload.
    s->mFriendCard.mFriendId = 0x01020304;
    s->SendServerFriendCard();
    ASSERT_EQ(SentAs(15, 2).size(), 1u);
    EXPECT_EQ(SentAs(15, 2)[0].payload, wire::Writer().u32(0x01020304).bytes());
}

TEST_F(UI_ExploreSettingTest, QuickClearAsksWithTheTicketsHeld) {
    GData::mRoleData.InstructionTicket = 0;
    Text(50222, u"Use one of {0} tickets?");
    UI_ExploreSetting* s = OpenStage();
    // Nothing is cleared yet in the emptied store, so quick clear answers with a notice before
    // tickets come into it.
    s->QuickStage();
    EXPECT_TRUE(BoxUp(50224)) << "not cleared in full";
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    GData::mNowStoryStageID = 2;  // story stage 1 cleared
    s->QuickStage();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Use one of 0 tickets?");
    // The question comes up even with no ticket, filled in with 0; the ticket count is checked
    // only after the yes, and then a second box takes the place of the request.
    ASSERT_TRUE(AnswerBox(true));
    EXPECT_TRUE(BoxUp(50223)) << "no ticket";
    EXPECT_TRUE(SentAs(7, 12).empty());
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    GData::mRoleData.InstructionTicket = 4;
    s->QuickStage();
    ASSERT_TRUE(AnswerBox(true));
    ASSERT_EQ(SentAs(7, 12).size(), 1u);
    // Stage, friend and team, with page 2 again sent as 3, but without the text and the closing
    // number that the normal start carries.
    EXPECT_EQ(SentAs(7, 12)[0].payload, wire::Writer().i32(kStage).u32(77).u8(3).bytes());
    EXPECT_TRUE(UI_ExploreSetting::mIsQuickStage);
    // A first byte other than 0 is a refusal. The flag set with the request must fall again, or
    // the screen would go on as if a quick clear were running.
    Deliver(7, 12, wire::Writer().u8(1).i32(kStage));
    EXPECT_FALSE(UI_ExploreSetting::mIsQuickStage) << "refused with 1";
}

TEST_F(UI_ExploreSettingTest, TheRepeatButtonShowsOnlyForStoryStagesAndExplainsWhyItIsClosed) {
    Text(10148, u"excluded");
    Text(50276, u"closed");
    // The stage is open (its state above 0): a series may repeat only such a stage, and only one played once
    // (a stage of several clears has no series).
    GData::mNowStoryStageID = kStage;
    GData::mNowStoryStageStat = 1;
    struct Case {
        std::uint8_t clearTimes;
        std::uint8_t flag;
        bool shown, open;
    };
    // clang-format off
    const Case cases[] = {{0, 0, true, true}, {0, 0x04, true, false}, {3, 0, false, false}};
    // clang-format on
    for (const Case& c : cases) {
        // The row is changed before the opening, because the button's state is worked out when the
        // screen is set up.
        GData::mStageDic[kStage].clearTimes = c.clearTimes;
        GData::mStageDic[kStage].stageFlag = c.flag;
        UI_ExploreSetting* s = OpenStage();
        EXPECT_EQ(Ui().activeSelf(std::string(kScreen) + "B_Loop"), c.shown) << int(c.clearTimes);
        EXPECT_EQ(s->mStart.mAutoLoopBtn.mBtnState, c.open);
        EXPECT_EQ(Ui().sprite(std::string(kScreen) + "B_Loop/Background"), "btn_002") << "repeat is off";
        if (c.shown && !c.open) {
            ASSERT_TRUE(Tap("B_Loop")) << "dark but clickable";
            // The reason shown is the one for an excluded stage, text 10148, and not the general
            // text 50276 that is also in the table.
            EXPECT_TRUE(BoxUp(10148));
        }
        UI_MsgBox::CloseAndDestroy();
        UI_ExploreSetting::CloseExploreSetting();
        t.step(2);
    }
}

TEST_F(UI_ExploreSettingTest, TheAiButtonOpensTheDialogInItsPveMode) {
    OpenStage();
    ASSERT_TRUE(Tap("B_Auto"));
    EXPECT_TRUE(UI_BattleAuto::ExistAndVisible());
    EXPECT_EQ(UI_BattleAuto::Inst()->mOpenMode, UI_BattleAuto::EOpenMode::Pve);
    EXPECT_EQ(UI_BattleAuto::Inst()->mDepth, 151);
}

}  // namespace UI_ExploreSettingTest_cpp

namespace UI_ExploreSettingTest_cpp {

// The screen as a person sees it: a story stage with a stage partner and a member out of reach, and the tower with
// its locked friend cell.
class UI_ExploreSettingCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    // Asks the base class to draw every frame, so that the picture saved after the last step shows
    // the current state.
    UI_ExploreSettingCaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}
    void SetUp() override {
        ui_test::InstallLayouts(t);
        GData::ResetStore();
        UI_ExploreSetting::ClearStaticData();
        AddCards();
        // The same line-up as team 2 of the tests above, so the picture holds a bar, an empty
        // slot, the friend cell and bench cards together. It goes into team 0, whose title text is
        // the only one filled in.
        GData::BattleTeam[0].charIdx = {
            Own(kShort, 0), Own(kShort, 1), -1, Own(kShort, 2), Own(kLong, 0), 0, Own(kShort, 3), -1, -1, -1};
        GData::BattleTeam[0].friendIdx = 5;
        Text(50066, u"Out of reach");
        Text(50001, u"Team 1");
        Text(50100, u"Start");
    }
    void TearDown() override {
        UI_ExploreSetting::CloseExploreSetting();
        t.step();
        GData::ResetStore();
    }
    // Waits for the screen, steps five more frames so that late pictures can appear, then saves.
    // The tests check only that the returned file exists; the look is left to the eye.
    std::string Shot(const char* name) {
        EXPECT_TRUE(t.stepUntil([] { return UI_ExploreSetting::Inst()->IsLoaded(); }, 60));
        t.step(5);
        return engine::testkit::saveCapture(*capture, name);
    }
};

TEST_F(UI_ExploreSettingCaptureTest, AStoryStageWithAPartnerAndTheTower) {
    UI_ExploreSetting::OpenNpcExploreSetting(kStage, 0, kPartner, 0);
    EXPECT_TRUE(engine::io::exists(Shot("ui_exploresetting_stage")));
    UI_ExploreSetting::CloseExploreSetting();
    // The first screen is closed and given two frames before the tower opens, so the second
    // picture is not taken of the stage setting still on its way out.
    t.step(2);
    UI_ExploreSetting::OpenTowerSetting(12);
    EXPECT_TRUE(engine::io::exists(Shot("ui_exploresetting_tower")));
}

}  // namespace UI_ExploreSettingTest_cpp
