// Pictures of the co-op battle's chat bubbles and the end-round question on the battle screen's content layout.

#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMSPreLoadMgr.h"
#include "support/battle/BattleRig.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs the co-op battle screen on a test engine that draws into a capture backend, then saves one
// picture with three chat bubbles and one with the question window opened over them. The
// constructor resets the shared battle state, chooses the co-op mode and installs the layouts
// before the test shows the screen. The destructor closes the screen before it resets that state,
// because the state is static and would carry over into the next test.
class BattleChatCapture : public ::testing::Test {
protected:
    BattleChatCapture()
        : t([this](engine::EngineConfig& c) {
              c.renderBackend = capture;
              c.loadFont = true;
          }) {
        GData::ResetStore();
        battlerig::ResetBattleState();
        BattleSys::mMaxWave = 1;
        BattleSys::BattleSysStart();
        BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Connect);
        BattleLog::attach(&log);
        ui_test::InstallLayouts(t);
        t.setDelta(125000);
    }
    // The screen goes first and gets two frames to come down while the log sink is still attached;
    // the sink and the static state follow.
    ~BattleChatCapture() override {
        UI_Battle::CloseAndDestroy();
        t.step(2);
        BattleLog::detach();
        battlerig::ResetBattleState();
        RMSPreLoadMgr::ClearResObjs();
    }
    void Save(const char* name) {
        // One frame runs before the picture is taken, so changes made since the last step are in
        // it.
        t.step();
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, name).empty()) << name;
    }

    // Must stay declared before t: members are built in declaration order, and the configuration
    // lambda run by t's constructor reads this pointer.
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t;
    BattleLogSink log;
};

TEST_F(BattleChatCapture, ThreeCoopBubblesAndTheEndRoundQuestion) {
    UI_Battle::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded(); }, 60));
    UI_Battle& s = *UI_Battle::Inst();
    if (s.mInfo_Start1_Object) s.mInfo_Start1_Object->setActive(false);
    UI_Battle::UIport_ShowChatMsg(u"Aoi", 0, 1);
    UI_Battle::UIport_ShowChatMsg(u"[ff0000]Ren[-]", 1, 2);
    UI_Battle::UIport_ShowChatMsg(u"Mio", 2, 3);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(s.mChatShowObj[std::size_t(k)]->activeSelf());
    Save("battle_screen_coop_bubbles");
    s.OpenTip(u"End this round?", [] {}, [] {});
    EXPECT_TRUE(s.mInfoTipWindow->activeSelf());
    Save("battle_screen_end_round_question");
}

}  // namespace
