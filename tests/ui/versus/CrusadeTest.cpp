// The crusade on its layouts and over the game connection: the boss list's ring of five rows as it scrolls, the
// rows' states and countdowns, the energy, the counters and milestones, a boss's detail with its participants and
// the two attacks' energy needs, the search capped at level 200 and its reveal view, the first visit's story, the
// page after a battle, the reward window's timing, the info page and its ranking, the requests' bytes, and replies
// cut short that change nothing.

#include "data/GPageStates.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "support/peers/CrusadeRoad.h"
#include "ui/common/UI_CommonRewardList.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/social/UI_FriendList.h"
#include "ui/system/LoginBench.h"
#include "ui/versus/UI_RankList.h"
#include "ui/versus/crusade/UI_Crusade.h"
#include "ui/versus/crusade/UI_CrusadeFinish.h"
#include "ui/versus/crusade/UI_CrusadeInfo.h"
#include "ui/versus/crusade/UI_Crusade_Boss.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace CrusadeTest_cpp {

using Road = peers::CrusadeRoad;
// Runs the crusade screens against a connected game socket: a test puts reply bytes in with
// Reply(), lets the page react, and reads either the widgets, the store or the frames the client
// sent. Road builds the reply bytes from the state s, so a test changes s and sends it again to
// move the server's side on. Requests make the client wait for an answer, and that wait has to be
// stopped before the next request or reply. The page, the other screens and their statics outlive
// a test, so the fixture resets them at both ends.
constexpr std::uint32_t kMe = 100001;
const std::string kRoot = "UI Root (2D)/Camera/UI_Crusade/UI_Crusade/";

// Overwrites an entry with the same id, so the order of the calls decides which text stays.
void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

class CrusadeTest : public login_test::LoginBench {
protected:
    // The bench comes up first, since the socket it makes is handed to GData here. The socket and
    // the player id are set after the store's reset, so the reset cannot undo them. The connection
    // is opened last, when the act and the texts are in place.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        GData::mPlayerLoginInfo.playerID = kMe;
        UI_Crusade::ResetStatics();
        UI_CrusadeFinish::ResetStatics();
        UI_Crusade_Boss::ResetStatics();
        for (const auto& [id, text] : std::vector<std::pair<std::int32_t, std::u16string>>{{60141, u"Defeated {0}"},
                                                                                           {60144, u"Next "},
                                                                                           {60143, u" bosses"},
                                                                                           {60170, u"Claim"},
                                                                                           {60171, u"Remove"},
                                                                                           {60172, u"Defeated"},
                                                                                           {60173, u"Time over"},
                                                                                           {60168, u"Attack {0}"},
                                                                                           {60169, u"Full {0}"},
                                                                                           {60149, u" dmg"},
                                                                                           {60145, u"Reward {0}"},
                                                                                           {60146, u"Find {0}"},
                                                                                           {60147, u"Fight {0}"},
                                                                                           {60148, u"Bonus {0}"},
                                                                                           {61004, u"Nobody"},
                                                                                           {60174, u"Fell"},
                                                                                           {60140, u"Milestones"},
                                                                                           {60142, u"{0} bosses"}})
            Text(id, text);
        TCrusadeData act;
        act.actId = 1;
        act.firstEnterAvg = 11;
        act.firstBattleEndAvg = 12;
        // Four characters, one for each level band. As the ids run from 1 to 4, an id read back in
        // a test tells its band directly.
        act.bossIdAy = {1, 2, 3, 4};
        // Two milestones, at 3 and at 5 defeated bosses. The counter, milestone and info page
        // tests take their expected texts from these numbers.
        act.bossDataList.push_back({3, 1});
        act.bossDataList.push_back({5, 2});
        GData::mCrusadeDataList.push_back(act);
        GPlayerPrefs::CrusadeActID(1);
        // False means the opening story has not been played yet, which the first-visit test needs
        // for its story to start.
        GPlayerPrefs::IsCrusadeFirstOpen(false);
        GPlayerPrefs::IsCrusadeFirstEnd(false);
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        // Answers the connection's opening exchange; the wait is then stopped so that a test
        // starts with a client that is free to send.
        Deliver(1, 1);
        game->ForceStopWaitServer();
        s = Road::Sample(kMe, static_cast<std::uint32_t>(std::time(nullptr)));
    }
    // Screens are closed and stepped while the store still holds the act they read. The bench goes
    // last because the socket and the engine belong to it.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_Crusade_Boss::CloseAndDestroy();
        UI_CrusadeFinish::CloseAndDestroy();
        UI_CrusadeInfo::CloseAndDestroy();
        UI_Crusade::CloseAndDestroy();
        UI_ApAdd::CloseAndDestroy();
        t.step(2);
        UI_Crusade::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // Delivers one reply as raw payload bytes, whole or cut short. The wait is stopped first
    // because a test may have a request of another kind still open.
    void Reply(std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& bytes) {
        game->ForceStopWaitServer();
        Deliver(main, sub, wire::Writer().raw(bytes));
    }
    // n bosses of other players, all running, then the page.
    void Bosses(int n) {
        // Keeps the first boss as the pattern for the copies, so s must hold at least one boss on
        // entry. After a call with n = 0 the state is empty and this cannot be called again
        // without refilling it.
        s.bosses.resize(std::min<std::size_t>(s.bosses.size(), 1));
        s.bosses[0].hp = 100;
        s.bosses[0].timeLeft = 3600;
        while (static_cast<int>(s.bosses.size()) < n) {
            Road::Boss b = s.bosses[0];
            // Adds the present count to the first boss's serial, so the copies get serial + 1,
            // serial + 2 and so on and no two are alike.
            b.serial += s.bosses.size();
            s.bosses.push_back(b);
        }
        // Comes last because the lines above read and write the first boss even when none is
        // wanted in the end.
        if (n == 0) s.bosses.clear();
        Reply(20, 1, Road::BossList(s));
    }
    // Shows the page and steps until it has loaded, at most 300 steps. Opening the page can send
    // requests, and the wait they start is stopped on each step, so that loading does not hang on
    // a reply the test has not given. A page already open is shown again and returned, not made
    // anew.
    UI_Crusade& Page() {
        UI_Crusade::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil(
            [this] {
                game->ForceStopWaitServer();
                return UI_Crusade::Inst()->IsLoaded();
            },
            300));
        t.step(2);
        return *UI_Crusade::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // Paths are relative to the crusade page; other screens need their full path through Ui().
    std::u16string Shown(const std::string& path) { return Ui().plainText(kRoot + path); }
    // The row object that shows list index idx, or -1.
    static int RowOf(const UI_Crusade& page, int idx) {
        for (int k = 0; k < UI_Crusade::BOSSINFO_OBJ_COUNT; ++k) {
            const auto& row = page.BossRows()[static_cast<std::size_t>(k)];
            // The index alone is not enough: a row object that is switched off may still hold an
            // old index, so its root must be active too.
            if (row.currentIndex == idx && row.rootObj && row.rootObj->activeSelf()) return k;
        }
        return -1;
    }
    Road::State s;
};

TEST_F(CrusadeTest, EveryNamedChildOfTheLayoutsIsThere) {
    Page();
    std::vector<std::string> paths = {"CrusadeMini/L_Energy",
                                      "CrusadeMini/TimeLeft",
                                      "CrusadeMini/S_Energy",
                                      "EnemyNum1/Label",
                                      "EnemyNum2/Label",
                                      "CrusadeCoin/L_Num",
                                      "ListPanel",
                                      "ListPanel/ListEnd",
                                      "B_Info",
                                      "Live2DCamera",
                                      "Live2DCamera/Live2DRoot",
                                      "Live2DScene",
                                      "BattleInfo/Close",
                                      "BattleInfo/FirstSample/CardObject",
                                      "BattleInfo/FirstSample/L_Name",
                                      "BattleInfo/EnemyGroup/EnemyName",
                                      "BattleInfo/EnemyGroup/LevelText",
                                      "BattleInfo/EnemyGroup/EnemyHpText",
                                      "BattleInfo/EnemyGroup/MainPicture",
                                      "BattleInfo/EnemyGroup/S_HP",
                                      "BattleInfo/PlayerList/ListEnd",
                                      "BattleInfo/B_Mode2/L_Right",
                                      "BattleInfo/B_Mode1/L_Right",
                                      "BillingInfo/FirstSample/CardObject",
                                      "BillingInfo/PlayerList/ListEnd",
                                      "BillingInfo/B_Right",
                                      "BillingInfo/InfoText",
                                      "BillingInfo/BillingLabel",
                                      "HelpInfo/TweenParent/EnemyGroup/S_HP",
                                      "HelpInfo/TweenParent/B_Right",
                                      "HelpInfo/TweenParent/B_Left"};
    // The first row object carries the plain name and the clones a number: ListObject, then
    // ListObject_1 up to ListObject_4.
    for (int k = 0; k < UI_Crusade::BOSSINFO_OBJ_COUNT; ++k) {
        const std::string row = "ListPanel/ListObject" + (k == 0 ? std::string() : "_" + std::to_string(k));
        for (const char* part :
             {"/Group", "/Empty/B_Search", "/Group/MainPicture", "/Group/EnemyName", "/Group/LevelText",
              "/Group/EnemyHpText", "/Group/PlayerName", "/Group/Time", "/Group/TimeLeft", "/Group/B_Right/L_Right",
              "/Group/S_HP", "/Background/Alpha", "/Group/S_Help", "/Group/TopTipSprite"})
            paths.push_back(row + part);
    }
    for (const char* list : {"BattleInfo", "BillingInfo"})
        for (int k = 0; k < UI_Crusade::PLAYERINFO_OBJ_COUNT; ++k) {
            const std::string row =
                std::string(list) + "/PlayerList/PlayerSample" + (k == 0 ? std::string() : "_" + std::to_string(k));
            for (const char* part : {"/CardObject", "/L_Name", "/L_Damage", "/Rank"}) paths.push_back(row + part);
        }
    // Non-fatal and labelled with the path, so one run lists each absent child instead of stopping
    // at the first.
    for (const std::string& p : paths) EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;

    UI_CrusadeInfo::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_CrusadeInfo::Inst()->IsLoaded(); }, 300));
    const std::string info = "UI Root (2D)/Camera/UI_CrusadeInfo/UI_CrusadeInfo/";
    for (const char* p : {"EventInfo/Banner/EventTexture", "EventInfo/Banner/SummaryLabel", "EventInfo/EnemyKill/L_Num",
                          "EventInfo/EnemyKill/L_Next", "EventInfo/InfoFlame/TextLabel", "RewardSample/L_Num",
                          "RewardSample/RewardObject", "RewardSample/B_RewardList", "RewardSample/B_Ranking",
                          "RewardSample/B_Exchang", "RewardSample/Mask", "RewardSample/S_Get", "B_Help"})
        EXPECT_NE(Ui().find(info + p), nullptr) << p;
    // The window reads its rewards when it opens, so an empty list is set first; the layout alone
    // matters here.
    UI_CrusadeFinish::SetData({});
    UI_CrusadeFinish::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_CrusadeFinish::Inst()->IsLoaded(); }, 300));
    const std::string fin = "UI Root (2D)/Camera/UI_CrusadeFinish/UI_CrusadeFinish/";
    for (const char* p : {"TouchObject", "IconRoot/CardObject", "EFClone"}) EXPECT_NE(Ui().find(fin + p), nullptr) << p;
    // The effect templates come in six pairs, O1 with C1 up to O6 with C6.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_NE(Ui().find(fin + "EFClone/O" + std::to_string(n)), nullptr) << n;
        EXPECT_NE(Ui().find(fin + "EFClone/C" + std::to_string(n)), nullptr) << n;
    }
    UI_Crusade_Boss::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_Crusade_Boss::Inst()->IsLoaded(); }, 300));
    const std::string boss = "UI Root (2D)/Camera/UI_Crusade_Boss/UI_Crusade_Boss/";
    for (const char* p : {"OnClick_TouchSceen", "CharacterTexture", "Live2DCamera/Live2DRoot",
                          "Boss/Info/CharacterInfo/name", "Boss/Info/Level/level"})
        EXPECT_NE(Ui().find(boss + p), nullptr) << p;
}

TEST_F(CrusadeTest, TheRingOfFiveRowsCoversTheListAsItScrolls) {
    // Empty: no list at all. One or two entries: the end marker as for two.
    UI_Crusade& page = Page();
    // The empty case clears the store directly, because a boss list reply would bring the player's
    // own empty slot with it.
    GData::mPlayerCrusadeData.mBossInfoList.clear();
    page.UpdateBossInfoList(true);
    EXPECT_FALSE(page.BossListView()->object().activeSelf());
    Bosses(1);
    page.UpdateBossInfoList(true);
    EXPECT_TRUE(page.BossListView()->object().activeSelf());
    // The marker lies at -220 times the entries plus 70, here -440 + 70 = -370 for two entries.
    EXPECT_FLOAT_EQ(page.BossListEnd()->transform().localPosition().y, -370.0f);
    EXPECT_EQ(page.BossList().size(), 2u) << "the own empty slot first";

    struct Case {
        int count;
        std::vector<int> bottomRows;  // the row object of indices count - 5 ... count - 1 at the bottom
    };
    for (const Case& c : {Case{7, {2, 3, 4, 0, 1}}, Case{12, {2, 3, 4, 0, 1}}}) {
        SCOPED_TRACE(c.count);
        // One fewer than the wanted count, because the page puts the player's own empty slot in
        // front.
        Bosses(c.count - 1);
        page.UpdateBossInfoList(true);
        ASSERT_EQ(static_cast<int>(page.BossList().size()), c.count);
        engine::ScrollView& view = *page.BossListView();
        // Dragged down step by step: every row the window shows is drawn by a row object.
        for (int step = 0; step < 200; ++step) {
            // A step of 20 is far less than the row distance of 220, so a row that comes into view
            // late is caught. 200 steps make 4000, more than the 12 x 220 = 2640 of the longest
            // list, so the loop reaches the bottom.
            view.moveRelative({0.0f, 20.0f, 0.0f});
            // The ring is updated by hand after each move, so the check sees the rows for this
            // position without waiting for a frame.
            page.UpdateBossInfoObject(false);
            const float y = view.transform().localPosition().y;
            for (int i = 0; i < c.count; ++i) {
                const float top = -220.0f * static_cast<float>(i) + 100.0f;
                const float bottom = top - 200.0f;
                // Skips rows outside the window, which runs from 130 - y down to -510 - y. At y =
                // 0 index 2 has its top at -340 and counts, index 3 at -560 does not. At y = 220
                // indices 0 to 3 count. With rows of 200 every 220 no more than four fit at once,
                // so five row objects leave one to move ahead.
                if (bottom > 130.0f - y || top < -510.0f - y) continue;
                EXPECT_GE(RowOf(page, i), 0) << "index " << i << " at scroll " << y;
            }
        }
        // At the bottom an index is drawn by the row object of index modulo 5. For 7 entries these
        // are indices 2 to 6, for 12 entries 7 to 11, and both give 2, 3, 4, 0, 1.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(RowOf(page, c.count - 5 + i), c.bottomRows[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(page.BossListEnd()->transform().localPosition().y, -220.0f * c.count + 70.0f);
    }
}

TEST_F(CrusadeTest, RowsShowTheirStateAndTheirCountdown) {
    Reply(20, 1, Road::BossList(s));
    UI_Crusade& page = Page();
    // The own empty slot, then the defeated boss, then the running ones, then the one whose time is over.
    const std::vector<TCrusadeBossInfo>& list = page.BossList();
    ASSERT_EQ(list.size(), 7u);
    EXPECT_TRUE(list[0].isEmpty);
    // Call this for an index that is drawn at the moment. RowOf() gives -1 otherwise, and as an
    // unsigned index that would reach far outside the rows, which is why the loops below assert
    // first.
    const auto row = [&](int idx) -> const UI_Crusade::BossInfoObject& {
        return page.BossRows()[static_cast<std::size_t>(RowOf(page, idx))];
    };
    // An empty slot uses the same row object as a boss, with the search part switched on in place
    // of the boss part.
    EXPECT_TRUE(row(0).emptyObj->activeSelf());
    EXPECT_FALSE(row(0).grpObj->activeSelf());
    struct Case {
        int idx;
        std::uint8_t state;
        std::u16string stateText;
        std::u16string button;
    };
    // The state numbers are 0 for running, 1 for time over and 2 for defeated. The two finished
    // states share one button object and differ in its label.
    for (const Case& c :
         {Case{1, 2, u"Defeated", u"Claim"}, Case{2, 0, u"", u""}, Case{6, 1, u"Time over", u"Remove"}}) {
        SCOPED_TRACE(c.idx);
        // The last entry is drawn once the list has scrolled down to it.
        for (int step = 0; step < 60 && RowOf(page, c.idx) < 0; ++step) {
            page.BossListView()->moveRelative({0.0f, 20.0f, 0.0f});
            page.UpdateBossInfoObject(false);
        }
        ASSERT_GE(RowOf(page, c.idx), 0);
        const UI_Crusade::BossInfoObject& r = row(c.idx);
        EXPECT_EQ(r.currentTimeState, c.state);
        EXPECT_EQ(r.deleteBtn->activeSelf(), c.state != 0);
        EXPECT_EQ(r.timeLeftLabel->object().activeSelf(), c.state == 0);
        // The grey mask marks time over alone; a defeated boss stays bright because there is still
        // a reward to claim.
        EXPECT_EQ(r.greyMask->object().activeSelf(), c.state == 1);
        EXPECT_TRUE(r.helpSprite->activeSelf()) << "another player's boss";
        if (c.state != 0) {
            EXPECT_EQ(r.timeOverLabel->text(), c.stateText);
            EXPECT_EQ(r.deleteBtnLabel->text(), c.button);
        }
    }
    // The boss of 25 h 3 min keeps its whole days; the one of 3 hours counts down.
    int longOne = -1;
    // The boss is found by its remaining time, 25 x 3600 + 180 = 90180 seconds, so the test does
    // not depend on where the page sorts it.
    for (int i = 0; i < 7; ++i)
        if (list[static_cast<std::size_t>(i)].timeLeft == 25u * 3600u + 180u) longOne = i;
    ASSERT_GE(longOne, 0);
    ASSERT_GE(RowOf(page, longOne), 0);
    // Hours are not cut at 24 and no day part is split off, so 90180 seconds read as 25:03:00.
    EXPECT_EQ(row(longOne).timeLeftLabel->text(), u"25:03:00");
    // A running boss whose end passes turns to time over within a frame, with its remove button.
    GData::mPlayerCrusadeData.mBossInfoList[2].timeLeft = 1;
    Reply(20, 1, Road::BossList([&] {
              Road::State one = s;
              // Bosses that still had time get one second, and the expired one keeps its zero, so
              // the order on the page does not change and index 2 is still a running boss.
              for (Road::Boss& b : one.bosses) b.timeLeft = b.timeLeft == 0 ? 0 : 1;
              return one;
          }()));
    page.UpdateBossInfoList(true);
    ASSERT_GE(RowOf(page, 2), 0);
    EXPECT_EQ(row(2).currentTimeState, 0);
    // The countdown follows the wall clock, so the clock is moved instead of stepping many frames.
    // The single step after it proves that the change needs no new list from the server.
    t.wall().advance(engine::TimeSpan::fromSeconds(1.0));
    t.step(1);
    EXPECT_EQ(row(2).currentTimeState, 1) << "within one frame of its end";
    EXPECT_TRUE(row(2).deleteBtn->activeSelf());
}

TEST_F(CrusadeTest, EnergyCountersAndMilestones) {
    struct Case {
        std::uint16_t energy;
        std::uint16_t defeated;
        std::u16string next;
        float fill;
    };
    GData::mRoleData.Medal2 = 1234;
    // The bar is energy over 5, so 2 gives 0.4. The next milestone must lie above the count: 0
    // leads to 3, exactly 3 already leads to 5, and 5 has passed the last one and shows a dash.
    for (const Case& c : {Case{5, 0, u"Next 3", 1.0f}, Case{0, 3, u"Next 5", 0.0f}, Case{2, 5, u"Next ─", 0.4f}}) {
        SCOPED_TRACE(c.defeated);
        GData::mPlayerCrusadeData.crusadeEnergy(c.energy);
        // Recovery ends 65 seconds from now, so a player below 5 energy has a countdown to show;
        // at 5 the label stays empty.
        GData::mPlayerCrusadeData.crusadeEnergyRecTime(GFunction::GetRealTimeTotalSecs() + 65.0);
        GData::mPlayerCrusadeData.mBossCrusadedNum = c.defeated;
        UI_Crusade& page = Page();
        // Both parts are refreshed by hand because later passes change the store under a page that
        // is already open.
        page.UpdateCrusadeMini();
        page.UpdateCrusadeNumInfo();
        EXPECT_EQ(Shown("EnemyNum2/Label"), c.next) << "strictly above the count";
        EXPECT_EQ(Shown("EnemyNum1/Label"), u"Defeated " + engine::text::format(u"{0}", c.defeated));
        EXPECT_EQ(Shown("CrusadeCoin/L_Num"), u"1234");
        EXPECT_FLOAT_EQ(Ui().fill(kRoot + "CrusadeMini/S_Energy"), c.fill);
        EXPECT_EQ(Shown("CrusadeMini/L_Energy").empty(), c.energy >= 5);
    }
    // An act that has ended says so.
    GData::mPlayerCrusadeData.crusadeStateEndTime = GFunction::GetFixedServerLocalTime().addDays(-1);
    // The end time was just put one day into the past; the same update that shows the time left
    // must then switch to the text for an ended act.
    UI_Crusade::Inst()->UpdateCrusadeMini();
    EXPECT_EQ(Shown("CrusadeMini/TimeLeft"), u"ended");
}

TEST_F(CrusadeTest, TheAttacksNeedTheirEnergyAndAFreshOwnBossAsksForHelp) {
    // The own boss has 600 of 600 HP and no fighters, which makes it fresh for the help question
    // further down. Being the player's own, it takes index 0 on the page in place of the empty
    // slot.
    s.bosses.insert(s.bosses.begin(), Road::Boss{9001, {kMe, u"Guest", 1, 10, 0}, 600, 600, 42, 7200, false, {}});
    Reply(20, 1, Road::BossList(s));
    UI_Crusade& page = Page();
    struct Case {
        bool own;
        std::uint16_t energy;
        bool full;  // B_Mode1, else B_Mode2
        bool helper;
    };
    // clang-format off
    const Case cases[] = {
        {true,  1, false, true}, {true, 1, true, false}, {true, 2, true, true},
        {false, 0, false, true}, {false, 0, true, false}, {false, 1, true, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << " " << c.energy << " " << c.full);
        UI_ApAdd::CloseAndDestroy();
        // Cleared for each case, so a serial other than zero afterwards shows that this attack,
        // and not an earlier one, went on to choosing a helper.
        UI_FriendList::mCrusadeSN = 0;
        t.step(1);
        GData::mPlayerCrusadeData.crusadeEnergy(c.energy);
        // A value of 0 makes the detail reply show the boss instead of claiming its reward.
        page.mIsSkipDisplay = 0;
        page.SendCrusadeInfoViewProtocol(c.own ? 0 : 3);
        Reply(20, 2, Road::BossDetail(s, page.BossList()[c.own ? 0 : 3].bossSerial));
        UI_MsgBox::CloseAndDestroy();
        if (c.full)
            page.OnClickCrusadeConfirmGoFullAtkBtn();
        else
            page.OnClickCrusadeConfirmGoBlizBtn();
        t.step(2);
        EXPECT_EQ(UI_FriendList::mCrusadeSN != 0, c.helper);
        // The two ways out exclude each other: enough energy goes on to the friend list, too
        // little opens the refill dialog.
        EXPECT_EQ(UI_ApAdd::ExistAndVisible(), !c.helper) << "the refill dialog";
        if (c.helper) {
            // The friend list is told which attack was chosen, 2 for the full one and 1 for the
            // light one, so it can go on with it after the choice.
            EXPECT_EQ(UI_FriendList::mCrusadeKind, c.full ? 2 : 1);
        }
        EXPECT_EQ(Shown("BattleInfo/B_Mode2/L_Right"), c.own ? u"Attack 1" : u"Attack 0");
        EXPECT_EQ(Shown("BattleInfo/B_Mode1/L_Right"), c.own ? u"Full 2" : u"Full 1");
    }
    // The help question: a fresh own boss with a friend; never without friends.
    for (const bool friends : {false, true}) {
        GData::mFriendDataList.clear();
        if (friends) GData::mFriendDataList.emplace_back();
        page.mIsSkipDisplay = 0;
        page.SendCrusadeInfoViewProtocol(0);
        Reply(20, 2, Road::BossDetail(s, 9001));
        EXPECT_EQ(Ui().find(kRoot + "HelpInfo")->activeSelf(), friends);
    }
    // The loop ended with a friend in the list, so the question is open here and Yes has a boss to
    // ask help for.
    page.OnClickHelpYesBtn();
    const std::vector<wire::ClientFrame> help = SentAs(20, 3);
    ASSERT_EQ(help.size(), 1u);
    // The payload is the boss serial in eight bytes followed by one byte, which proves that the
    // request names the boss under view.
    EXPECT_EQ(help[0].payload, wire::Writer().u64(9001).u8(1).bytes());
}

TEST_F(CrusadeTest, ParticipantsAreRankedAndAFallenBossLeavesTheListUnlessThePlayerTookPart) {
    Reply(20, 1, Road::BossList(s));
    UI_Crusade& page = Page();
    // Boss 4004 (index 3 on the page) has four fighters.
    int idx = -1;
    for (std::size_t i = 0; i < page.BossList().size(); ++i)
        if (page.BossList()[i].bossSerial == 4004) idx = static_cast<int>(i);
    ASSERT_GE(idx, 0);
    // The boss is chosen on the page before its detail is delivered, so the reply belongs to the
    // entry that is open.
    page.SendCrusadeInfoViewProtocol(idx);
    Reply(20, 2, Road::BossDetail(s, 4004));
    const UI_Crusade::PlayerList& players = page.DetailPlayers();
    for (int k = 0; k < UI_Crusade::PLAYERINFO_OBJ_COUNT; ++k) {
        const UI_Crusade::PlayerInfoObject& r = players.rows[static_cast<std::size_t>(k)];
        SCOPED_TRACE(k);
        // Row objects are compared through the list index they hold, not their own number, since a
        // ring may put an index on another object. With four fighters the valid indices are 0 to
        // 3, and a row with a higher one must be off.
        EXPECT_EQ(r.rootObj->activeSelf(), r.currentIndex < 4);
        if (r.currentIndex >= 0 && r.currentIndex < 4) {
            // The first three fighters carry a rank mark, and the fourth has none.
            EXPECT_EQ(r.rankSprite->object().activeSelf(), r.currentIndex < 3);
            if (r.currentIndex == 0) {
                EXPECT_EQ(r.rankSprite->spriteName(), "UIp_072a");
            }
        }
    }
    EXPECT_EQ(players.rows[0].damageLabel->text(), u"1500 dmg");
    // Fallen meanwhile: message 60174, then a boss the player had no part in leaves; one it fought stays.
    for (const std::uint64_t serial : {std::uint64_t{4004}, std::uint64_t{4002}}) {
        SCOPED_TRACE(serial);
        // The HP is set to zero in a copy that feeds the detail reply alone. The list on the page
        // still shows the boss alive, which is the case of a boss that fell after the list was
        // asked for.
        Road::State fallen = s;
        for (Road::Boss& b : fallen.bosses)
            if (b.serial == serial) b.hp = 0;
        UI_MsgBox::CloseAndDestroy();
        t.step(1);
        int at = -1;
        // The position is looked up again in each pass, because the boss removed in the first pass
        // moves the later ones up.
        for (std::size_t i = 0; i < page.BossList().size(); ++i)
            if (page.BossList()[i].bossSerial == serial) at = static_cast<int>(i);
        ASSERT_GE(at, 0);
        page.mIsSkipDisplay = 0;
        page.SendCrusadeInfoViewProtocol(at);
        Reply(20, 2, Road::BossDetail(fallen, serial));
        ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
        // The entry leaves the store when the message is confirmed, so OK is pressed before the
        // store is read.
        EXPECT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        t.step(2);
        const auto& store = GData::mPlayerCrusadeData.mBossInfoList;
        // The store is checked rather than the rows, because the page draws its list from it and a
        // boss left there would come back at the next refresh.
        const bool stays = std::any_of(store.begin(), store.end(), [&](auto& b) { return b.bossSerial == serial; });
        EXPECT_EQ(stays, serial == 4002) << "the player fought boss 4002";
    }
}

TEST_F(CrusadeTest, ASearchIsCappedAt200AndRevealsItsBossAboveTheOtherScreens) {
    UI_Crusade& page = Page();
    // Calls the handler for a search result directly with a level above the cap; the store and the
    // view must both have 200, not 250.
    page.OnSendGetSearchResult(250);
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossAppearLv, 200);
    t.step(3);
    // The view is made some steps after the result, so its existence is asked first; Inst() is
    // used once there is one.
    ASSERT_TRUE(t.stepUntil([] { return UI_Crusade_Boss::IsExist() && UI_Crusade_Boss::Inst()->IsLoaded(); }, 300));
    EXPECT_EQ(UI_Crusade_Boss::mCharId, 4) << "above 150: the fourth boss";
    EXPECT_EQ(UI_Crusade_Boss::mLevel, 200);
    EXPECT_EQ(Ui().plainText("UI Root (2D)/Camera/UI_Crusade_Boss/UI_Crusade_Boss/Boss/Info/Level/level"), u"LV.200");
    EXPECT_FALSE(page.object().activeSelf()) << "the page is hidden below the view";
    // A request counted here was sent while the view was still open, so the list does not wait for
    // the player's touch.
    EXPECT_EQ(SentAs(20, 1).size(), 1u) << "the list is asked at once after a search";
    int calls = 0;
    // The callback is set after the view has opened and before the tap, and the count shows that
    // one tap runs it once.
    UI_Crusade_Boss::mCallback = [&calls] { ++calls; };
    Ui().tap("UI Root (2D)/Camera/UI_Crusade_Boss/UI_Crusade_Boss/OnClick_TouchSceen");
    t.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(page.object().activeSelf()) << "exactly the hidden screens come back";
    EXPECT_FALSE(UI_Crusade_Boss::IsExist());

    // The figure bands: up to 50, 51 to 100, 101 to 150, above.
    const TCrusadeData act = GFunction::GetCrusadeData(1);
    // Both sides of the first edge are checked, 50 and 51, and both sides of the last, 150 and
    // 151, since a comparison that is off by one would show up there.
    for (const auto& [lv, id] : std::vector<std::pair<int, int>>{{50, 1}, {51, 2}, {150, 3}, {151, 4}})
        EXPECT_EQ(act.GetBossCharIdByLv(lv), id) << lv;
}

TEST_F(CrusadeTest, TheFirstVisitPlaysTheStoryOnceAndAfterABattleThePageAsksForItsBoss) {
    // The counter is static and may already have grown in another test, so the checks compare with
    // its value at the start.
    const int plays = UI_AvgMode::mPlayAvgCount;
    Reply(20, 1, Road::BossList(s));
    struct Case {
        std::uint8_t state;
        std::uint64_t serial;
        std::size_t requests;
    };
    // The request counts add up over the passes, because SentAs() gives the frames sent since the
    // test began: 777 is not in the list and adds none, 4001 makes one and 4002 makes two.
    for (const Case& c : {Case{3, 777, 0}, Case{2, 4001, 1}, Case{3, 4002, 2}}) {
        SCOPED_TRACE(c.serial);
        UI_Crusade::CloseAndDestroy();
        t.step(2);
        // Set between closing the old page and opening the new one, because the page acts on the
        // state when it opens.
        UI_Crusade::SetShowState(c.state, c.serial);
        Page();
        EXPECT_EQ(SentAs(20, 2).size(), c.requests) << "a boss no longer listed asks for nothing";
    }
    // State 3 opened the last page for a claim, so the detail that arrives next must send the
    // claim instead of showing the boss.
    EXPECT_EQ(UI_Crusade::Inst()->mIsSkipDisplay, 1);
    // The claim's detail sends the claim; its reply shows the reward panel.
    Reply(20, 2, Road::BossDetail(s, 4002));
    const std::vector<wire::ClientFrame> claims = SentAs(20, 6);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].payload, wire::Writer().u64(4002).bytes());
    // A result byte of 0 and then three amounts. They fill the three lines in this order: 0 for
    // finding, 300 for fighting and 50 as the bonus.
    Reply(20, 6, wire::Writer().u8(0).u32(0).u32(300).u32(50).bytes());
    EXPECT_TRUE(Ui().find(kRoot + "BillingInfo")->activeSelf());
    EXPECT_EQ(Shown("BillingInfo/BillingLabel"), u"Find 0\nFight 300\nBonus 50");
    // Not the player's own boss: OK closes the panel and refreshes.
    UI_Crusade::Inst()->OnClickResultOkBtn();
    EXPECT_FALSE(Ui().find(kRoot + "BillingInfo")->activeSelf());
    // Opening the page with a show state has not started the story, although its flag is still
    // false; the story belongs to ShowAndCheckFirstOpen().
    EXPECT_EQ(UI_AvgMode::mPlayAvgCount, plays);

    // The act's first visit plays its opening story, and only the first.
    UI_Crusade::CloseAndDestroy();
    t.step(2);
    UI_Crusade::ShowAndCheckFirstOpen();
    t.step(2);
    EXPECT_EQ(UI_AvgMode::mPlayAvgCount, plays + 1);
    // The flag is set by the visit itself, and it is what keeps the second call below from playing
    // the story again.
    EXPECT_TRUE(GPlayerPrefs::IsCrusadeFirstOpen());
    UI_Crusade::ShowAndCheckFirstOpen();
    t.step(2);
    EXPECT_EQ(UI_AvgMode::mPlayAvgCount, plays + 1) << "the second visit opens the page at once";
}

TEST_F(CrusadeTest, TheRewardWindowOpensItsBoxesInTurnAndATouchSkips) {
    // The rewards differ in rarity alone, as that is what selects the effects of a box.
    const auto reward = [](std::uint8_t rarity) { return TCommItemData{1, rarity, {0, 10}}; };
    UI_CrusadeFinish::SetData({reward(0)});
    int back = 0;
    // Set after SetData and before Show, so the window has its way back whichever way it is
    // closed.
    UI_CrusadeFinish::SetCallback([&back] { ++back; });
    UI_CrusadeFinish::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_CrusadeFinish::Inst()->IsLoaded(); }, 300));
    UI_CrusadeFinish& win = *UI_CrusadeFinish::Inst();
    // One reward: its icon at 1.7 s, the window fully open at 2.7 s (frames of 1/30 s here).
    const auto& box = win.Icons()[0];
    ASSERT_TRUE(box.closeEff) << "rarity 0 uses the first effect set";
    double at = 0.0;
    // The time in at runs on from one call to the next, so both results count from the same start:
    // 2.7 is one second after 1.7, not 2.7 seconds after it. The limit of 400 frames ends the wait
    // when the state is not reached.
    const auto until = [&](auto done) {
        for (int f = 0; f < 400 && !done(); ++f) {
            t.step(1);
            at += static_cast<double>(t.delta()) / 1e6;
        }
        return at;
    };
    const double shown = until([&] { return box.iconObj->activeSelf(); });
    EXPECT_NEAR(shown, 1.7, 0.1);
    const double open = until([&] { return win.OpenFinish() == 1; });
    EXPECT_NEAR(open, 2.7, 0.1);
    // Closing the window without a touch must hand on as well, so the callback is counted after
    // the close and some steps.
    UI_CrusadeFinish::CloseAndDestroy();
    t.step(2);
    EXPECT_EQ(back, 1) << "the way back runs once";

    // Three rewards, one of rarity 7 (no effects): a touch opens them all at once, the next hands them on.
    UI_CrusadeFinish::SetData({reward(1), reward(7), reward(3)});
    UI_CrusadeFinish::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_CrusadeFinish::Inst()->IsLoaded(); }, 300));
    t.step(3);
    UI_CrusadeFinish& again = *UI_CrusadeFinish::Inst();
    EXPECT_FALSE(again.Icons()[1].closeEff);
    // Checked before the touch: the third box is still closed, so the touch is what opens it.
    EXPECT_FALSE(again.Icons()[2].iconObj->activeSelf());
    again.OnClick_Touch();
    EXPECT_EQ(again.OpenFinish(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(again.Icons()[static_cast<std::size_t>(i)].iconObj->activeSelf()) << i;
    // There are more boxes than rewards, and those past the third stay switched off.
    EXPECT_FALSE(again.Icons()[3].rootObj->activeSelf());
    // 120 frames are about 4 seconds, longer than the opening of a single reward takes, so a task
    // that was still running would show itself here.
    t.step(120);
    EXPECT_EQ(again.OpenFinish(), 1) << "the stopped tasks do nothing more";
    again.OnClick_Touch();
    // The value goes from 1, boxes open, to 2, handed on: the same touch handler skips first and
    // leaves the second time.
    EXPECT_EQ(again.OpenFinish(), 2);
    // Box tables: the one of ten for more than nine.
    EXPECT_EQ(UI_CrusadeFinish::Positions(8)[2].x, 84.0f);
    // The ninth box tells the tables apart, at -184 in the one for nine and -186 in the one for
    // ten.
    EXPECT_EQ(UI_CrusadeFinish::Positions(9)[8].y, -184.0f);
    EXPECT_EQ(UI_CrusadeFinish::Positions(10)[8].y, -186.0f);
    // Twelve rewards still give ten places, so code that places boxes must not index by the number
    // of rewards.
    EXPECT_EQ(UI_CrusadeFinish::Positions(12).size(), 10u);
}

TEST_F(CrusadeTest, TheInfoPageShowsTheNextMilestoneAndItsRanking) {
    struct Case {
        std::uint16_t defeated;
        std::u16string next;
        bool allGot;
    };
    // At 5 defeated the page stays on the last milestone and marks it as got, where the main page
    // shows a dash instead. A milestone counts as got from its exact number on, so 3 moves the
    // display to 5.
    for (const Case& c : {Case{0, u"3 bosses", false}, Case{3, u"5 bosses", false}, Case{5, u"5 bosses", true}}) {
        SCOPED_TRACE(c.defeated);
        GData::mPlayerCrusadeData.mBossCrusadedNum = c.defeated;
        // Closed in each pass, so the page is built anew from the changed count instead of keeping
        // its old texts.
        UI_CrusadeInfo::CloseAndDestroy();
        t.step(2);
        UI_CrusadeInfo::Inst()->Show(true);
        ASSERT_TRUE(t.stepUntil([] { return UI_CrusadeInfo::Inst()->IsLoaded(); }, 300));
        const std::string info = "UI Root (2D)/Camera/UI_CrusadeInfo/UI_CrusadeInfo/";
        EXPECT_EQ(Ui().plainText(info + "RewardSample/L_Num"), c.next);
        EXPECT_EQ(Ui().find(info + "RewardSample/S_Get")->activeSelf(), c.allGot);
        EXPECT_EQ(Ui().find(info + "EventInfo/EnemyKill/L_Next")->activeSelf(), !c.allGot);
        const TCommRewardGrp grp = UI_CrusadeInfo::MilestoneRewards();
        ASSERT_EQ(grp.rewardList.size(), 2u);
        // The reward list marks the entries one by one: at 3 defeated the first is got and the
        // second is not.
        EXPECT_EQ(grp.rewardList[0].isGet, c.defeated >= 3);
        EXPECT_EQ(grp.rewardList[1].isGet, c.defeated >= 5);
    }
    // An act without milestones.
    GData::mCrusadeDataList[0].bossDataList.clear();
    // The open page is refreshed directly; with the milestone list empty there is no last entry to
    // fall back on, so the label must show the dash.
    UI_CrusadeInfo::Inst()->SetUpText();
    EXPECT_EQ(Ui().plainText("UI Root (2D)/Camera/UI_CrusadeInfo/UI_CrusadeInfo/RewardSample/L_Num"), u"─");

    // The ranking: asked with the serial held; an empty one is a message, a full one the rank board.
    GData::mPlayerCrusadeData.crusadeRankSN = 12;
    UI_CrusadeInfo::Inst()->OnClickRankListBtn();
    ASSERT_EQ(SentAs(20, 9).size(), 1u);
    EXPECT_EQ(SentAs(20, 9)[0].payload, wire::Writer().u32(12).bytes());
    // A reply that consists of the byte 1 carries no ranking; it must bring the message and not
    // open the board.
    Reply(20, 9, wire::Writer().u8(1).bytes());
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible()) << "message 61004";
    // Closed before the full reply, so the message of the first answer does not lie over the
    // board.
    UI_MsgBox::CloseAndDestroy();
    Reply(20, 9, Road::Ranking(s, 0));
    EXPECT_EQ(GData::mPlayerCrusadeData.crusadeRankList.size(), 8u);
    // The change of page takes some steps, so the current page is read after them.
    t.step(5);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::PVP_CLASS_RANK_BOARD);
}

TEST_F(CrusadeTest, TheRequestsCarryTheirBytesAndCutRepliesChangeNothing) {
    Reply(20, 1, Road::BossList(s));
    UI_Crusade& page = Page();
    page.OnClickCrusadeInfoViewBtn(1);
    // Without this the wait for the first reply would still be on when the next request is made.
    game->ForceStopWaitServer();
    page.OnClickCrusadeInfoDeleteBtn(6);
    game->ForceStopWaitServer();
    page.OnClickCrusadeInfoSearchBtn(0);
    // The serials are read from the page's own list, at the indices that were clicked, so the
    // payloads prove that index and boss belong together.
    const std::uint64_t s1 = page.BossList()[1].bossSerial;
    const std::uint64_t s6 = page.BossList()[6].bossSerial;
    EXPECT_EQ(SentAs(20, 2).at(0).payload, wire::Writer().u64(s1).bytes());
    EXPECT_EQ(SentAs(20, 7).at(0).payload, wire::Writer().u64(s6).bytes());
    EXPECT_EQ(SentAs(20, 8).at(0).payload, wire::Writer().u8(0).bytes());
    // Deleting records its boss as the current one too, so the later click has replaced the serial
    // of the detail request.
    EXPECT_EQ(GCrusadeAsked::CurrentBossInfoSerial(), s6);

    // Each reply cut by one byte: the store and the page stay as they were.
    const auto before = GData::mPlayerCrusadeData.mBossInfoList.size();
    const std::uint16_t lv = GData::mPlayerCrusadeData.mBossAppearLv;
    // Set back to the boss of the detail reply below. With another serial held, that reply could
    // be turned away for its boss rather than for its length, and the case would prove nothing.
    GCrusadeAsked::SetCurrentBossInfoSerial(s1);
    for (const auto& [sub, bytes] : std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>>{
             {1, Road::BossList(s)},
             {2, Road::BossDetail(s, s1)},
             {6, wire::Writer().u8(0).u32(1).u32(2).u32(3).bytes()},
             {8, wire::Writer().u8(0).u16(77).bytes()},
             {9, Road::Ranking(s, 0)},
             {0, Road::CrusadeState(s)}}) {
        SCOPED_TRACE(int(sub));
        std::vector<std::uint8_t> cut = bytes;
        // One byte fewer at the end leaves the start of the reply readable, so a handler that
        // stores values while it reads would be caught by the checks below.
        cut.pop_back();
        Reply(20, sub, cut);
        // The checks run after each reply, so SCOPED_TRACE names the sub number of the one that
        // changed something. The 77 in reply 8, for example, must not reach mBossAppearLv, nor may
        // it open the reveal view.
        EXPECT_EQ(GData::mPlayerCrusadeData.mBossInfoList.size(), before);
        EXPECT_EQ(GData::mPlayerCrusadeData.mBossAppearLv, lv);
        EXPECT_TRUE(GData::mPlayerCrusadeData.crusadeRankList.empty());
        EXPECT_EQ(page.mCurrentBossDetailInfo.participators.size(), 0u);
        EXPECT_FALSE(UI_Crusade_Boss::IsExist());
    }
    // The counter has kept its starting zero through all six cut replies, the crusade state among
    // them.
    EXPECT_EQ(GData::mPlayerCrusadeData.mBossCrusadedNum, 0);
}

}  // namespace CrusadeTest_cpp
