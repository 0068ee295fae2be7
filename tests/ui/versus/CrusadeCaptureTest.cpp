// The crusade screens drawn at 720x1280 and written as captures: the page with its boss list, a boss's detail, the
// help question and the reward panel, the reveal view of a boss just found, the reward window and the info page.

#include "content/build/FigureCharacters.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/peers/CrusadeRoad.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/SampleFigures.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/crusade/UI_Crusade.h"
#include "ui/versus/crusade/UI_CrusadeFinish.h"
#include "ui/versus/crusade/UI_CrusadeInfo.h"
#include "ui/versus/crusade/UI_Crusade_Boss.h"

#include <gtest/gtest.h>

#include <memory>

namespace CrusadeCaptureTest_cpp {

// Draws the crusade screens from prepared data and saves a picture of each state. The fixture
// fills GData with a list of seven bosses, and the tests call the page's result handlers directly
// where a server reply would normally arrive. Each picture is taken after some steps, so that
// loading and opening movements have reached the wanted point. The panels share one page object,
// so a panel is closed before the next one is opened.
constexpr std::uint32_t kMe = 100001;
using Road = peers::CrusadeRoad;

// Turns a boss of the sample state into the detail the page's handler takes, with its finder and
// its fighters in the order stored. A serial that is not in the state gives a default detail, with
// no participants.
TCrusadeBossDetailInfo Detail(const Road::State& s, std::uint64_t serial) {
    TCrusadeBossDetailInfo info;
    for (const Road::Boss& b : s.bosses) {
        if (b.serial != serial) continue;
        info.discoverer = {b.finder.id, b.finder.name, b.finder.card, b.finder.level, 0, {}};
        info.bossCurrentHp = b.hp;
        info.bossMaxHp = b.maxHp;
        info.bossLv = b.level;
        for (const Road::Crusader& c : b.fighters)
            info.participators.push_back({c.id, c.name, c.card, c.level, c.damage, {}});
    }
    return info;
}

class CrusadeCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    // The sample figures and the act must be in place before a screen opens, because the reveal
    // view looks up a figure and the page looks up the act by the id in GPlayerPrefs.
    void SetUp() override {
        StartScreens(kMe);
        // The reveal view shows the found boss as its figure: the sample characters' figures are in the index.
        engine::l2d::initialize();
        std::string error;
        // A failure here is fatal, so the test body does not run without the figures and the error
        // text tells why.
        ASSERT_TRUE(ui_test::InstallSampleFigures(t, error, ui_test::FigureContent{})) << error;
        GPlayerPrefs::CrusadeActID(1);
        UI_Crusade::ResetStatics();
        // The state is built from a constant time instead of the clock, so the sample bosses are
        // the same on each run.
        s = Road::Sample(kMe, 1767225600u);
        // The list as the boss list's handler orders it: the own boss, the defeated one, the running, the expired.
        const engine::DateTime now = GFunction::GetFixedServerLocalTime();
        const TCrusadeData act = GFunction::GetCrusadeData(1);
        std::vector<TCrusadeBossInfo>& list = GData::mPlayerCrusadeData.mBossInfoList;
        // The player's own boss goes first and so has index 0 on the page, with serial 9001 and
        // 420 of 600 HP.
        list.push_back(
            {kMe, u"Guest", act.GetBossCharIdByLv(42), 9001, 420, 600, 42, 7200, now.addSeconds(7200), false, false});
        // Maps sample order to page order: page index 1 is sample boss 1, index 2 is boss 0, index
        // 3 is boss 3, and index 6 is boss 2. The indices used in the tests below count on this
        // order.
        for (const int i : {1, 0, 3, 4, 5, 2}) {
            const Road::Boss& b = s.bosses[static_cast<std::size_t>(i)];
            list.push_back({b.finder.id, b.finder.name, act.GetBossCharIdByLv(b.level), b.serial, b.hp, b.maxHp,
                            b.level, b.timeLeft, now.addSeconds(b.timeLeft), false, false});
        }
        GData::mPlayerCrusadeData.mBossCrusadedNum = 1;
        GData::mPlayerCrusadeData.crusadeEnergy(3);
        GData::mPlayerCrusadeData.crusadeEnergyRecTime(GFunction::GetRealTimeTotalSecs() + 600.0);
        GData::mPlayerCrusadeData.crusadeStateEndTime = now.addDays(6);
        GData::mRoleData.Medal2 = 1250;
    }
    // The views that can lie over the page are closed before the page itself. The statics are
    // reset last, so that closing cannot leave a value behind for the next test.
    void TearDown() override {
        UI_Crusade_Boss::CloseAndDestroy();
        UI_CrusadeFinish::CloseAndDestroy();
        UI_CrusadeInfo::CloseAndDestroy();
        UI_Crusade::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        EndScreens();
        UI_Crusade::ResetStatics();
    }
    Road::State s;
};

TEST_F(CrusadeCaptureTest, ThePageItsPanelsAndTheRevealViewAreDrawn) {
    UI_Crusade::Inst()->Show(true);
    Loaded<UI_Crusade>();
    UI_Crusade& page = *UI_Crusade::Inst();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "crusade_page"));
    page.SendCrusadeInfoViewProtocol(3);
    // The view request before this line marks which boss is looked at; the handler then gets that
    // same boss's detail, found by the serial at the same index.
    page.OnSendGetBossDetailInfoResult(Detail(s, page.BossList()[3].bossSerial));
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "crusade_detail"));
    page.OnClickDetailCloseBtn();
    page.SendCrusadeInfoViewProtocol(0);
    TCrusadeBossDetailInfo own;
    own.discoverer = {kMe, u"Guest", 1, 10, 0, {}};
    // Full HP, no participants and the player as finder make this a fresh own boss, which together
    // with the friend added below brings up the help question.
    own.bossCurrentHp = own.bossMaxHp = 600;
    own.bossLv = 42;
    GData::mFriendDataList.emplace_back();
    page.OnSendGetBossDetailInfoResult(own);
    t.step(20);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "crusade_help"));
    page.OnClickHelpNoBtn();
    page.OnClickDetailCloseBtn();
    // With this set, the detail result leads on to claiming the reward instead of showing the
    // boss's detail.
    page.mIsSkipDisplay = 1;
    page.SendCrusadeInfoViewProtocol(1);
    page.OnSendGetBossDetailInfoResult(Detail(s, page.BossList()[1].bossSerial));
    page.OnSendCrusadeInfoGetResult(0, 300, 50);
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "crusade_claim"));
    const std::uint16_t boss = GFunction::GetCrusadeData(1).GetBossCharIdByLv(42);
    // The sample index has figures for characters 1 to kFigureCharacterCount. Outside that range
    // the wait for HasChar() below would run out with no hint of the cause.
    ASSERT_TRUE(boss >= 1 && boss <= content::kFigureCharacterCount)
        << "the sample boss of level 42 is a character with a figure, not " << boss;
    UI_Crusade_Boss::SetInfo(boss, 42, nullptr);
    UI_Crusade_Boss::Inst()->Show(true);
    Loaded<UI_Crusade_Boss>();
    // The view can be loaded before its character is there, so the figure gets a wait of its own
    // before the picture.
    ASSERT_TRUE(t.stepUntil([] { return UI_Crusade_Boss::Inst()->HasChar(); }, 300));
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "crusade_boss"));
}

TEST_F(CrusadeCaptureTest, TheRewardWindowAndTheInfoPageAreDrawn) {
    UI_CrusadeFinish::SetData({{1, 1, {0, 500}}, {6, 2, {1, 2}}, {6, 4, {2, 1}}});
    UI_CrusadeFinish::Inst()->Show(true);
    Loaded<UI_CrusadeFinish>();
    // Thirty steps leave the window in the middle of its opening. The touch that follows skips the
    // rest, so the second picture shows the boxes open.
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "crusade_rewards_opening"));
    UI_CrusadeFinish::Inst()->OnClick_Touch();
    t.step(5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "crusade_rewards"));
    // Closing the window runs its callback, so it is cleared first to keep the way back from
    // opening another screen over the info page.
    UI_CrusadeFinish::mCallback = nullptr;
    UI_CrusadeFinish::CloseAndDestroy();
    t.step(3);
    UI_CrusadeInfo::Inst()->Show(true);
    Loaded<UI_CrusadeInfo>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "crusade_info"));
}

}  // namespace CrusadeCaptureTest_cpp
