// The helper page before a battle over the game connection: which helper reaches from the team's helper slot, the
// candidates fetched once and reused for a minute, a player chosen through the server's card, the stage's NPC
// helpers chosen at once, and the battles the three entries hand on to the team setting.

#include "battle/BattleSys.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"
#include "support/peers/BattleWire.h"
#include "support/peers/FriendRoad.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Friend.h"
#include "ui/social/UI_FriendList.h"
#include "ui/versus/TowerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UI_FriendHelperTest_cpp {

using List = UI_FriendList;
using tower_test::Text;
// Full path from the scene's root, for the lookups through Ui(). Shown() starts at the list's own
// object instead, so its paths begin at the inner UI_FriendList/.
const std::string kList = "UI Root (2D)/Camera/UI_FriendList/UI_FriendList/";

// Cards: 1 plain (range 1, weapon 10), 2 of range 2, 3 with a reaching second skill, 4 with a compound second skill
// that holds a reaching part; weapon 20 reaches.
constexpr std::uint16_t kPlain = 1, kLong = 2, kSkilled = 3, kCompound = 4;
constexpr std::uint16_t kPlainWeapon = 10, kReachWeapon = 20;
// Key into GData::mStageDic. While the dictionary has no entry for it, the page asks the server
// for candidates. A test that wants NPC helpers adds the entry itself.
constexpr std::int32_t kStage = 7;

// One row of the server's candidate answer. The card goes out as the player's leader, which is
// what the reach check looks at.
struct Candidate {
    std::uint32_t id;
    bool isFriend;
    std::uint16_t card;
};

// Keeps the battle data and the screens' statics the same for each test. The helpers below play
// both sides: they open the page as a player would and deliver the server's answers by hand, so a
// test decides when an answer arrives.
class UI_FriendHelperTest : public tower_test::TowerFixture {
protected:
    // These statics outlive a screen's instance. A stage, crusade or chosen helper left by one
    // test would otherwise still be set when the next one opens the page.
    void ResetScreens() override {
        List::mStageId = 0;
        List::mStageName.clear();
        List::mCrusadeSN = 0;
        List::mCrusadeKind = 0;
        UI_ExploreSetting::mChooseFriendId = 0;
    }
    void Prepare() override {
        for (int id = 50006; id <= 50028; ++id) Text(id, u"t" + engine::text::toString(id));
        Text(50104, u"no line");
        Text(50241, u"Lv");
        Text(20013, u"Range");
        Card(kPlain, 1, kPlainWeapon, 0);
        Card(kLong, 2, kPlainWeapon, 0);
        Card(kSkilled, 1, kPlainWeapon, 500);
        Card(kCompound, 1, kPlainWeapon, 600);
        GData::mWeaponDic[kPlainWeapon].weaponID = kPlainWeapon;
        GData::mWeaponDic[kReachWeapon].weaponID = kReachWeapon;
        // Effect 60 is the one that reaches: weapon 20 carries it here in its second effect entry,
        // skill 500 has it directly and skill 600 holds it through part 602.
        GData::mWeaponDic[kReachWeapon].equipEft[1].skillEftID = 60;
        Skill(500, 60, {});
        // The 0 in third place ends the parts, so 601 and 602 count and 603 does not. Only 602 has
        // the reaching effect, so the check must look past the first part.
        Skill(600, 254, {601, 602, 0, 603});
        Skill(601, 5, {});
        Skill(602, 60, {});
        Skill(603, 5, {});
        // The helper in the back row behind a filled front position.
        Slot(4, 7);
        // Real time past the candidates' minute, so that a stamp moved back a minute is still a time.
        t.setDelta(1'000'000);
        t.step(70);
        // Without the default step back in place, the short waits in the tests would each pass as
        // much time as the steps above and the candidates' minute would run out in between.
        t.setDelta(engine::testkit::TestEngine::kDefaultDelta);
    }
    // Tests that loop over cases also call this between cases and then step twice, so that no case
    // starts on a screen left by the one before.
    void CloseScreens() override {
        UI_MsgBox::CloseAndDestroy();
        UI_ExploreSetting::CloseAndDestroy();
        UI_Friend::CloseAndDestroy();
        List::CloseAndDestroy();
    }
    // The second skill sits at index 1 of charSkill and is opened by bit 2 (0x04) of a player's
    // isOpenSkill. Bit 1 (0x02) belongs to the first skill, which stays unset here.
    static void Card(std::uint16_t id, std::uint8_t range, std::uint16_t weapon, std::uint16_t secondSkill) {
        TBattleCharData& c = GData::mBattleCharDic[id];
        c.charID = id;
        c.atkRange = range;
        c.wpID = weapon;
        c.charSkill[1].skillID = secondSkill;
    }
    // Copies the parts to the start of skillPar without a bound check, so a caller must not pass
    // more parts than that array holds.
    static void Skill(std::uint16_t id, std::uint16_t effect, std::vector<std::uint16_t> parts) {
        TSkill& s = GData::mSkillDic[id];
        s.skillID = id;
        s.skillEffID = effect;
        for (std::size_t i = 0; i < parts.size(); ++i) s.skillPar[i] = parts[i];
    }
    // The helper at team position slot; the front position before a back-row slot holds front (-1: empty).
    static void Slot(std::uint8_t slot, std::int32_t front) {
        GData::mRoleData.BattleTeamUse = 0;
        TBattleTeam& team = GData::BattleTeam[0];
        // Fills all positions first, so that the front position is the only one that can be empty.
        // For slot 4 that is position 4 - 3 = 1; for slots outside 3 to 5 the front argument is
        // ignored.
        team.charIdx.fill(1);
        team.friendIdx = slot;
        if (slot >= 3 && slot <= 5) team.charIdx[slot - 3] = front;
    }
    // Waits for the list's slide as well as for the screen, since taps are dropped while the list
    // moves. Without a list the added condition holds at once, so this also works when no page is
    // open.
    void Settle() {
        SettleScreen([] { return !(List::IsExist() && List::Inst()->IsListMoving()); });
    }
    // The helper page of a story stage as the stage point opens it.
    List& OpenedHelperPage() {
        // Has to come before the page opens: OpenPartnerList takes no arguments and finds the
        // stage in the list's statics.
        List::SetStageData(kStage, u"Stage seven");
        UI_MainBottom::Inst()->openLvAPage(
            EPage::SET_PARTNER, [] { List::OpenPartnerList(); }, [] { List::Inst()->CloseFriendList(); }, u"", true, 1,
            true, true);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a reference.
        EXPECT_TRUE(Loaded<List>());
        Settle();
        return *List::Inst();
    }
    // Plays the server's answer 15/13: a count byte, then for each row a friend flag, a byte that
    // is 1 here and the player's entry. The count is one byte, so at most 255 rows fit.
    void SendCandidates(const std::vector<Candidate>& rows) {
        wire::Writer w;
        w.u8(static_cast<std::uint8_t>(rows.size()));
        for (const Candidate& c : rows) {
            peers::friends::Player p;
            p.id = c.id;
            p.name = u"P" + engine::text::toString(static_cast<std::int32_t>(c.id));
            p.leaderId = c.card;
            p.leaderAtk = 100;
            w.u8(c.isFriend ? 1 : 0).u8(1);
            peers::FriendRoad::PutEntry(w, p);
        }
        Deliver(15, 13, w);
        Settle();
    }
    // Reads the rows in the order of the page's pool. That equals the order on the screen as long
    // as the list has not been scrolled.
    std::vector<std::uint32_t> ShownIds() {
        std::vector<std::uint32_t> out;
        for (const List::TFriendObject& row : List::Inst()->Rows()) out.push_back(row.friendId);
        return out;
    }
    // Tells whether an object is really visible, its parents included. A path that is not found
    // gives false, so an EXPECT_FALSE on it also holds when the object is missing; check the
    // spelling when adding one.
    bool Shown(const std::string& path) {
        const engine::Transform* at = List::Inst()->object().transform().find(path);
        return at && at->object().activeInHierarchy();
    }
    std::u16string Label(const std::string& path) { return Ui().plainText(kList + path); }
    bool SettingOpen() {
        return t.stepUntil(
            [this] {
                // Repeated before each look and not done once beforehand, so that a wait for the
                // server which starts during the steps is ended too.
                game->ForceStopWaitServer();
                return UI_ExploreSetting::IsExist();
            },
            100);
    }
};

// Checks the verdict and the number shown as separate results. Both come from the same helper
// record, but the verdict also depends on the team in GData, so each case sets the team before it
// asks.
TEST_F(UI_FriendHelperTest, AHelperReachesFromTheFrontRowOrByRangeWeaponSkillOrAnEmptyFrontPosition) {
    struct Case {
        const char* what;
        std::uint8_t slot;
        std::int32_t front;
        std::uint16_t card;
        std::uint16_t weapon;
        std::uint8_t openSkills;
        bool reaches;
        std::int32_t shown;
    };
    // clang-format off
    const Case cases[] = {
        {"front row, plain",                    1, 0,  kPlain,    0,            0,    true,  1},
        {"back row behind a member",            4, 7,  kPlain,    0,            0,    false, 1},
        {"back row, the front position empty",  4, -1, kPlain,    0,            0,    true,  1},
        {"range 2",                             4, 7,  kLong,     0,            0,    true,  2},
        {"second skill open (bit 2)",           4, 7,  kSkilled,  0,            0x04, true,  1},
        {"only the first skill open (bit 1)",   4, 7,  kSkilled,  0,            0x02, false, 1},
        {"compound skill's part reaches",       4, 7,  kCompound, 0,            0x04, true,  1},
        {"compound skill closed",               4, 7,  kCompound, 0,            0x00, false, 1},
        {"reaching weapon",                     4, 7,  kPlain,    kReachWeapon, 0,    true,  3},
        {"no leader",                           4, 7,  0,         0,            0,    true,  0},
        {"a helper slot outside the team",      9, 7,  kPlain,    0,            0,    true,  1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check takes only the helper; the slot and the position in front of it are read from
        // the team in use.
        Slot(c.slot, c.front);
        TFriendData f;
        f.friendLeaderId = c.card;
        f.wpID = c.weapon;
        f.isOpenSkill = c.openSkills;
        EXPECT_EQ(List::ChkFriendRange(f), c.reaches);
        // The number is not the verdict. A plain card with weapon 20 shows 3 and reaches, but a
        // card that reaches by its skill or by an empty front position still shows its own 1.
        // Without a leader the number is 0 while the verdict is true.
        EXPECT_EQ(List::GetRangeValue(f), c.shown);
    }
    // The last case left the helper at slot 9, where even a plain card reaches, so the refusal
    // expected next needs the back row again.
    Slot(4, 7);
    // The form for NPCs takes card and weapon only. The same card reached above once bit 2 was
    // set, so here its second skill must count as closed.
    EXPECT_FALSE(List::ChkFriendRange(kSkilled, 0)) << "an NPC has no open skills";
    EXPECT_TRUE(List::ChkFriendRange(kPlain, kReachWeapon));
    GData::mRoleData.BattleTeamUse = 9;
    EXPECT_TRUE(List::ChkFriendRange(kPlain, 0)) << "a team in use outside the teams";
    EXPECT_EQ(List::GetSkillList(600), (std::vector<std::int32_t>{601, 602})) << "up to the first 0";
}

// Follows one list of candidates through the first fetch, a return within the minute and a return
// after it. The number of 15/13 requests shows whether the held list was used.
TEST_F(UI_FriendHelperTest, TheCandidatesShowFriendsFirstWithReachBarsAndAreReusedForAMinute) {
    List& page = OpenedHelperPage();
    EXPECT_EQ(page.mPage, EFriendListTpye::PARTNER_LIST);
    ASSERT_EQ(SentAs(15, 13).size(), 1u);
    EXPECT_TRUE(SentAs(15, 13)[0].payload.empty());
    SendCandidates({{31, false, kPlain}, {32, true, kPlain}, {33, false, kLong}});
    // Friends first; the default sort (last online, all alike here) gives the others newest first.
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{32, 33, 31}));
    // The plain friend cannot reach from position 4; the one of range 2 can.
    EXPECT_TRUE(Shown("UI_FriendList/ListPanel/0/CardObject/StateBar"));
    // The bar marks a helper who cannot reach. Row 1 is player 33 with the card of range 2, so it
    // must be hidden there.
    EXPECT_FALSE(Shown("UI_FriendList/ListPanel/1/CardObject/StateBar"));
    // The text is the entry 20013 set in Prepare, a full-width colon and the card's range.
    EXPECT_EQ(Label("ListPanel/1/L_AttrakDistance"), u"Range\uFF1A2");
    EXPECT_EQ(Label("ListPanel/0/L_AttrakDistance"), u"Range\uFF1A1");
    EXPECT_TRUE(Shown("UI_FriendList/ListPanel/0/NormalPoint")) << "a friend's point mark";
    EXPECT_TRUE(Shown("UI_FriendList/ListPanel/1/Guestbak")) << "a candidate who is no friend";

    // Left without a choice: the page stamps the list as it closes; the same candidates within the minute, asked
    // again after it (the stamp is moved back rather than waiting out the minute on the connection).
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // The age given to the held list, and the number of requests expected since the start of the
    // test, not since the visit before.
    struct Visit {
        int seconds;
        std::size_t asked;
    };
    // The order matters. At 59 s the first answer is still used and the count stays 1; at 61 s a
    // second request goes out. No answer is delivered for that one, which is why the rows are
    // compared only in the first visit.
    for (const Visit v : {Visit{59, 1}, Visit{61, 2}}) {
        SCOPED_TRACE(v.seconds);
        // Leaves by way of the bottom bar instead of destroying the list, because the stamp
        // checked below is written when the page is left.
        UI_MainBottom::Inst()->closeLvAPage(1);
        SettleScreen([] { return !List::IsExist(); });
        ASSERT_GT(GData::mStaticChkPantnerTicks, 0) << "stamped on leaving";
        // The stamp counts 10,000,000 ticks to the second, so 59 s moves it back by 590,000,000.
        // The clock was run ahead in Prepare so that the result does not fall below zero, which
        // would read as no list held.
        GData::mStaticChkPantnerTicks -= v.seconds * kTicksPerSecond;
        OpenedHelperPage();
        EXPECT_EQ(SentAs(15, 13).size(), v.asked);
        if (v.asked == 1) {
            EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{32, 33, 31}));
        }
    }
}

TEST_F(UI_FriendHelperTest, CandidatesArrivingAfterThePageWasLeftAreKeptWithoutMakingTheList) {
    // No page has been opened in this test, so the answer has to be stored in GData without a list
    // to show it.
    SendCandidates({{61, false, kPlain}, {62, true, kLong}});
    EXPECT_FALSE(List::IsExist());
    ASSERT_EQ(GData::mParnterDataList.size(), 2u);
    // The number runs from 1, so the record at index 1 carries 2.
    EXPECT_EQ(GData::mParnterDataList[1].friendIdx, 2);
    // Cut short: the held candidates stay as they were.
    Deliver(15, 13, wire::Writer().u8(3).u8(1));
    // The packet announces three rows and ends within the first. Code that emptied the held list
    // before it had read the whole answer would fail here.
    EXPECT_EQ(GData::mParnterDataList.size(), 2u);
    EXPECT_FALSE(List::IsExist());
}

// Choosing a player takes two steps: the tap asks for his card with 15/25, and only the answer
// opens the team setting. The two cases differ in whether that card still matches the one in the
// list.
TEST_F(UI_FriendHelperTest, AChosenPlayerOpensTheTeamSettingOnceTheServerSentHisCard) {
    struct Case {
        const char* what;
        std::uint16_t sentCard;
        // Whether the stamp must be negative afterwards, so that the next opening fetches the
        // candidates anew.
        bool fetchAgain;
    };
    for (const Case& c : {Case{"the card as listed", kLong, false}, Case{"a changed card", kPlain, true}}) {
        SCOPED_TRACE(c.what);
        CloseScreens();
        t.step(2);
        // A negative stamp means that no list can be reused. Otherwise the second case, well
        // within the minute, would open on the first case's candidates.
        GData::mStaticChkPantnerTicks = -1;
        OpenedHelperPage();
        SendCandidates({{41, true, kLong}});
        // Requests add up over the cases of the loop, so each case compares with the count from
        // just before its own tap.
        const std::size_t asked = SentAs(15, 25).size();
        ASSERT_TRUE(Ui().tap(kList + "ListPanel/0"));
        t.step(1);
        ASSERT_EQ(SentAs(15, 25).size(), asked + 1);
        EXPECT_EQ(peers::battlewire::readPartnerRequest(SentAs(15, 25).back().payload), 41u);
        EXPECT_FALSE(UI_ExploreSetting::IsExist()) << "the set-up waits for the card";

        // Refused: nothing happens.
        Deliver(15, 25, wire::Writer().u8(1));
        // The refusal is a single byte other than 0, with no card behind it. The good answer
        // further down still opens the setting, so a refusal must not drop the choice that is
        // waiting.
        EXPECT_FALSE(UI_ExploreSetting::IsExist());

        peers::battlewire::PlayerPartner card;
        card.cardID = c.sentCard;
        wire::Writer reply;
        // A 0 for success comes first, then the bytes of the card.
        reply.u8(0);
        for (const std::uint8_t b : peers::battlewire::PartnerCard(card)) reply.u8(b);
        Deliver(15, 25, reply);
        ASSERT_TRUE(SettingOpen());
        const UI_ExploreSetting& setting = *UI_ExploreSetting::Inst();
        EXPECT_EQ(setting.mStart.mStageId, kStage);
        EXPECT_EQ(setting.mFriendCard.mFriendId, 41u);
        EXPECT_EQ(setting.mFriendCard.mFriendCardId, c.sentCard) << "the card the server holds now";
        EXPECT_EQ(UI_ExploreSetting::mChooseFriendId, 41u);
        // In the second case the list said card 2 and the server sends card 1. The held candidates
        // are out of date then, so the stamp is made negative.
        EXPECT_EQ(GData::mStaticChkPantnerTicks < 0, c.fetchAgain);
    }
}

// Helpers defined by the stage need no server: neither the candidates nor the chosen card is asked
// for, and the choice is passed on as an index into the stage's own list.
TEST_F(UI_FriendHelperTest, TheStagesNpcHelpersAreListedAndOneIsChosenAtOnce) {
    // Must be in the dictionary before the page opens, because the page decides then whether it
    // lists NPCs or asks for candidates.
    TStageData& stage = GData::mStageDic[kStage];
    stage.stageID = kStage;
    TStageStepData step;
    // The order here is the order of the rows and of mNpcIdx: index 0 is card 2 at level 12, index
    // 1 is card 1 at level 9.
    step.partnerAy.push_back({kLong, 12, 0});
    step.partnerAy.push_back({kPlain, 9, 0});
    stage.stageStepDataAy.push_back(step);
    List& page = OpenedHelperPage();
    EXPECT_TRUE(SentAs(15, 13).empty()) << "no candidates asked for";
    ASSERT_EQ(page.Rows().size(), 2u);
    EXPECT_EQ(Label("ListPanel/1/CardObject/L_CardLv"), u"Lv9");
    // This is text 50104, which Prepare sets to these words.
    EXPECT_EQ(Label("ListPanel/1/LabelPanel/L_Message"), u"no line");
    EXPECT_TRUE(Shown("UI_FriendList/ListPanel/1/CardObject/StateBar")) << "a plain NPC behind a member";
    EXPECT_FALSE(Shown("UI_FriendList/B_Sort"));
    EXPECT_FALSE(Shown("UI_FriendList/AddCount"));
    // Two rows of 190 each put the bottom at -380.
    EXPECT_FLOAT_EQ(page.BottomObject()->transform().localPosition().y, -380.0f);

    ASSERT_TRUE(Ui().tap(kList + "ListPanel/1"));
    // No answer is delivered before this, so the setting has to open from the tap alone.
    ASSERT_TRUE(SettingOpen());
    EXPECT_TRUE(SentAs(15, 25).empty());
    const UI_ExploreSetting& setting = *UI_ExploreSetting::Inst();
    // Counted from 0, so the second row gives 1.
    EXPECT_EQ(setting.mStart.mNpcIdx, 1);
    EXPECT_EQ(setting.mFriendCard.mFriendCardId, kPlain);
    EXPECT_EQ(setting.mStart.mFriendBattleVal, 0);
    EXPECT_TRUE(BattleSys::mFriend.isNpc);
    EXPECT_EQ(BattleSys::mFriend.cardID, kPlain);
    // The level is that of the stage's entry at index 1, so the battle's helper was filled from
    // the row tapped and not from the first one.
    EXPECT_EQ(BattleSys::mFriend.lv, 9);
}

// The row and its card are separate touch targets that both have to lead to the same helper. Row 1
// is used throughout, so code that fell back to the first row would be noticed.
TEST_F(UI_FriendHelperTest, ATouchOnARowOrItsCardChoosesThatRowsHelperAndHoldingAPlayersCardAsksForItsLeader) {
    // Through hit testing, as a finger lands: the card is drawn over its row and takes the touch where they
    // overlap, although the row's running message sits in a panel above both.
    enum class Gesture { TapRow, TapCard, HoldCard };
    struct Case {
        const char* what;
        bool npcs;
        Gesture gesture;
    };
    for (const Case c :
         {Case{"a candidate's row", false, Gesture::TapRow}, Case{"a candidate's card", false, Gesture::TapCard},
          Case{"a candidate's card held", false, Gesture::HoldCard}, Case{"an NPC's row", true, Gesture::TapRow},
          Case{"an NPC's card", true, Gesture::TapCard}}) {
        SCOPED_TRACE(c.what);
        CloseScreens();
        t.step(2);
        GData::mStaticChkPantnerTicks = -1;
        // An NPC case leaves its stage entry behind. A later candidate case would then list NPCs,
        // and a second NPC case would add its step to the old ones.
        GData::mStageDic.erase(kStage);
        if (c.npcs) {
            TStageData& stage = GData::mStageDic[kStage];
            stage.stageID = kStage;
            TStageStepData step;
            step.partnerAy.push_back({kLong, 12, 0});
            step.partnerAy.push_back({kPlain, 9, 0});
            stage.stageStepDataAy.push_back(step);
        }
        OpenedHelperPage();
        // The friend 71 is sorted first, so row 1 is player 72 with the plain card. The NPC list
        // has the plain card in row 1 too.
        if (!c.npcs) SendCandidates({{71, true, kLong}, {72, false, kPlain}});
        // Both counts are taken after the page is open and before the gesture, so the checks below
        // see only what the gesture itself sent.
        const std::size_t asked = SentAs(15, 25).size();
        const std::size_t leaders = SentAs(15, 2).size();
        engine::testkit::UiDriver ui = Ui();
        const std::string card = kList + "ListPanel/1/CardObject";
        engine::Vec2 at;
        switch (c.gesture) {
            case Gesture::TapRow: ASSERT_TRUE(ui.tap(kList + "ListPanel/1")); break;
            case Gesture::TapCard: ASSERT_TRUE(ui.tap(card)); break;
            case Gesture::HoldCard:
                ASSERT_TRUE(ui.screenPoint(card, at));
                // Makes sure that the card is what a finger would hit at this point; otherwise the
                // hold would test whatever lies over it.
                ASSERT_EQ(ui.receiverAt(at.x, at.y), ui.find(card));
                // A press of 0.8 s at the point just checked. The steps after it let the hold pass
                // before the requests are counted.
                t.input().longPress(at.x, at.y, 0.8f);
                t.step(60);
                break;
        }
        t.step(1);
        if (c.gesture == Gesture::HoldCard) {
            ASSERT_EQ(SentAs(15, 2).size(), leaders + 1);
            // The request for the leader carries only the player's id, as 32 bits.
            EXPECT_EQ(SentAs(15, 2).back().payload, wire::Writer().u32(72).bytes());
            EXPECT_EQ(SentAs(15, 25).size(), asked) << "a hold is no choice";
        } else if (c.npcs) {
            ASSERT_TRUE(SettingOpen());
            EXPECT_EQ(SentAs(15, 25).size(), asked);
            EXPECT_EQ(UI_ExploreSetting::Inst()->mStart.mNpcIdx, 1);
            EXPECT_EQ(UI_ExploreSetting::Inst()->mFriendCard.mFriendCardId, kPlain);
        } else {
            ASSERT_EQ(SentAs(15, 25).size(), asked + 1);
            EXPECT_EQ(peers::battlewire::readPartnerRequest(SentAs(15, 25).back().payload), 72u);
            // The other half of the rule: a tap on the card or the row must not ask for the
            // leader's details.
            EXPECT_EQ(SentAs(15, 2).size(), leaders);
        }
    }
}

// The page is shared by three kinds of battle. Each entry puts its own data into the list's
// statics, and after the choice the team setting must get the matching type and start values.
TEST_F(UI_FriendHelperTest, TheDefenceAndCrusadePagesHandTheirBattleToTheTeamSetting) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*open)();
        UI_ExploreSetting::ESettingType type;
    };
    const Case cases[] = {
        {"defence",
         [] {
             // The data has to be set before the page opens, since the call that opens it takes no
             // arguments. The crusade case keeps the same order.
             List::SetDefendData(31);
             List::OpenDefendPartnerList();
         },
         UI_ExploreSetting::ESettingType::DEFEND},
        {"crusade",
         [] {
             List::SetCrusadeData(9001, 2, u"Act");
             List::OpenCrusadePartnerList();
         },
         UI_ExploreSetting::ESettingType::CRUSADE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseScreens();
        t.step(2);
        // Makes each case start without a list to reuse, so that the candidates of the defence
        // page are not taken over by the crusade page within the minute.
        GData::mStaticChkPantnerTicks = -1;
        UI_MainBottom::Inst()->openLvAPage(
            EPage::SET_PARTNER, c.open, [] { List::Inst()->CloseFriendList(); }, u"", true, 1, true, true);
        ASSERT_TRUE(Loaded<List>());
        Settle();
        SendCandidates({{51, false, kLong}});
        // Player 51 is no friend, so on the crusade page his row carries the guest mark.
        EXPECT_EQ(Shown("UI_FriendList/ListPanel/0/GuestPoint"), c.type != UI_ExploreSetting::ESettingType::DEFEND)
            << "no friend points on the defence page";
        ASSERT_TRUE(Ui().tap(kList + "ListPanel/0"));
        t.step(1);
        peers::battlewire::PlayerPartner card;
        card.cardID = kLong;
        wire::Writer reply;
        reply.u8(0);
        for (const std::uint8_t b : peers::battlewire::PartnerCard(card)) reply.u8(b);
        Deliver(15, 25, reply);
        ASSERT_TRUE(SettingOpen());
        const UI_ExploreSetting& setting = *UI_ExploreSetting::Inst();
        EXPECT_EQ(setting.mSettingType, c.type);
        EXPECT_EQ(setting.mFriendCard.mFriendId, 51u);
        // Each type fills its own start values: the defence passes its number as the stage, the
        // crusade passes its serial number and kind.
        if (c.type == UI_ExploreSetting::ESettingType::DEFEND) {
            EXPECT_EQ(setting.mStart.mStageId, 31);
        } else {
            EXPECT_EQ(setting.mStart.mCrusadeSN, 9001u);
            EXPECT_EQ(setting.mStart.mCrusadeKind, 2);
        }
    }
}

}  // namespace UI_FriendHelperTest_cpp
