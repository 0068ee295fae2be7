// The store's shop keeper with the sample figure: drawn by the store's figure camera as the home draws its
// character, greeting the player on the store's home page, and its voice fading out with the store.

#include "data/GData.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "live2d/L2DModel.h"
#include "net/NetTestUtil.h"
#include "present/AudioSys.h"
#include "present/SoundBox.h"
#include "res/RMSPreLoadMgr.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/FigureScreens.h"
#include "ui/shop/UI_Store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_StoreKeeperFigureTest_cpp {

constexpr std::uint16_t kGroup = 9;
constexpr std::int32_t kVoice = 1000701;

class UI_StoreKeeperFigureTest : public ui_test::FigureScreenTest {
protected:
    UI_StoreKeeperFigureTest() : FigureScreenTest(std::make_shared<engine::render::CaptureBackend>()) {}
    void SetUp() override {
        net_test::ResetNetState();
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({}));
        GData::mBattleCharDic[1] = {.charID = 1, .npcID = 1, .picID = 1, .live2DActionId = 1};
        THometownTalkData talk{.groupId = kGroup, .charId = 1};
        talk.sensorAreaIdAy.fill(200);
        // The greeting: a voiced line.
        talk.messageList = {{.sensorGreet = 1, .messageId = 1, .actionSetId = 1, .voiceId = kVoice}};
        GData::mHometownTalkData[kGroup] = talk;
        GData::mL2DActionSetData[1] = {.id = 1, .act = 1};
        GData::mLive2DTalkStrDic[1] = {1, u"Welcome! Look around as long as you like."};
        for (const std::uint16_t id : {0, 1021}) GData::mHometownData[id] = {.homeId = id, .inStoreL2DGroup = kGroup};
        // Ten seconds of voice, so that it is still playing when the store goes.
        const std::string name = "SE" + std::to_string(kVoice);
        RMSPreLoadMgr::AddResObj(
            name, engine::AssetRef<engine::audio::AudioClip>::make(
                      name, engine::audio::AudioClip::fromSamples(name, 1, 8000, std::vector<float>(10 * 8000, 0.5f))));
        AudioSys::Inst()->ChangeSEVol(1.0f);
    }
    void TearDown() override {
        UI_Store::CloseAndDestroy();
        t.step(3);
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // The store opened at its home, once its keeper stands and greets.
    UI_Store& Open() {
        UI_Store::Inst()->OpenPage(EEntryType::Store, false);
        EXPECT_TRUE(t.stepUntil([] { return UI_Store::IsExist() && UI_Store::Inst()->mInitailized; }, 400));
        UI_Store& store = *UI_Store::Inst();
        EXPECT_TRUE(store.Live2DModel()) << t.log().dump();
        return store;
    }
};

TEST_F(UI_StoreKeeperFigureTest, TheKeeperStandsInTheStoreAsOnTheHome) {
    UI_Store& store = Open();
    ASSERT_TRUE(store.Live2DModel());
    store.SetPage(UI_Store::EStorePage::Home);
    t.step(30);
    ASSERT_TRUE(ui_test::SavedAndDrawn(*capture, "store_keeper"));
    // The figure stands left of the shop buttons: its face and dress give that part of the screen many colours,
    // where the camera's backdrop alone is one.
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {100, 500, 400, 900}), 8) << t.log().dump();
}

TEST_F(UI_StoreKeeperFigureTest, TheGreetingsVoiceFadesOutOverHalfASecondWhenTheStoreIsHidden) {
    UI_Store& store = Open();
    L2DModel* keeper = store.Live2DModel().get();
    ASSERT_NE(keeper, nullptr);
    ASSERT_TRUE(t.stepUntil([keeper] { return keeper->PlayingVoice() != nullptr; }, 60)) << "the greeting speaks";
    SoundBox* voice = keeper->PlayingVoice();
    EXPECT_FLOAT_EQ(voice->FadeFactor(), 1.0f);
    store.Show(false);
    t.stepFor(0.25);
    ASSERT_EQ(keeper->PlayingVoice(), voice) << "still fading";
    EXPECT_NEAR(voice->FadeFactor(), 0.5f, 0.1f);
    t.stepFor(0.35);
    EXPECT_EQ(keeper->PlayingVoice(), nullptr) << "faded out and ended";
}

}  // namespace UI_StoreKeeperFigureTest_cpp
