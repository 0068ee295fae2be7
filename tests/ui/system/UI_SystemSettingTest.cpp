// The settings page: what it shows from the stored settings, what its switches and sliders store, and its picture.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TTextData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Raster.h"
#include "engine/testkit/AudioCapture.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "present/AudioSys.h"
#include "present/MusicBox.h"
#include "present/SoundBox.h"
#include "present/SoundBoxPool.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/system/UI_SystemSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the settings page over a test settings store, taps its switches and drags its sliders,
// then checks three places: the labels and sliders shown, the values and flush count of the store,
// and the log or mixed audio. Tests that need a stored state write it before opening, since the
// page is expected to show what the store held. The fixture supplies the ON, OFF and title texts,
// so labels can be compared as plain words.
class UI_SystemSettingTest : public ui_test::ScreenCaptureTest {
protected:
    UI_SystemSettingTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        GData::mCommonStrDic.insert_or_assign(50239, TTextData{50239, u"ON"});
        GData::mCommonStrDic.insert_or_assign(50240, TTextData{50240, u"OFF"});
        GData::mCommonStrDic.insert_or_assign(91000, TTextData{91000, u"Settings"});
        ui_test::InstallLayouts(t);
    }
    void TearDown() override { GData::mCommonStrDic.clear(); }

    // Loading takes some frames, so it steps up to 60 times until the page reports it is loaded,
    // then once more before handing it out. The reference is good only until the page is
    // destroyed, as Reopen does.
    UI_SystemSetting& Open() {
        UI_SystemSetting::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_SystemSetting::Inst()->IsLoaded(); }, 60));
        t.step();
        return *UI_SystemSetting::Inst();
    }
    // Destroys the page and steps twice before opening again, so what is shown next comes from the
    // store and not from the old page's widgets. References from an earlier Open must not be used
    // afterwards.
    void Reopen() {
        UI_SystemSetting::CloseAndDestroy();
        t.step(2);
        Open();
    }
    // Counts log lines whose whole text matches, so a voice played twice shows as 2, which a plain
    // contains check would miss.
    int VoiceLines() {
        int n = 0;
        for (const engine::LogLine& line : t.log().lines()) n += line.text == "PlayL2DVoice 1000242" ? 1 : 0;
        return n;
    }
    std::u16string LabelOf(const UI_SystemSetting::FlagButton& b) { return b.label ? b.label->text() : u"<none>"; }
    // Built anew on each call from the current page, which keeps it usable after Reopen has
    // replaced the page.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_SystemSetting::Inst()->object()); }
    static constexpr const char* kMenu = "UI_SystemSetting/Menu/";
};

TEST_F(UI_SystemSettingTest, WithNothingStoredTheSwitchesShowTheirDefaults) {
    UI_SystemSetting& s = Open();
    EXPECT_EQ(LabelOf(s.NotifyApButton()), u"ON");
    EXPECT_EQ(LabelOf(s.NotifyRuthButton()), u"ON");
    EXPECT_EQ(LabelOf(s.NotifySearchButton()), u"ON");
    EXPECT_EQ(LabelOf(s.ShowHitEffectButton()), u"ON");
    EXPECT_EQ(LabelOf(s.SkipMailButton()), u"OFF");
    ASSERT_NE(s.BGMSlider(), nullptr);
    ASSERT_NE(s.SESlider(), nullptr);
    EXPECT_FLOAT_EQ(s.BGMSlider()->value(), 0.5f);
    EXPECT_FLOAT_EQ(s.SESlider()->value(), 0.5f);
    EXPECT_EQ(s.BGMSwitchLabel()->text(), u"ON");
    engine::testkit::UiDriver ui = Ui();
    EXPECT_EQ(ui.text("UI_SystemSetting/Top_Label"), u"Settings");
    EXPECT_FALSE(ui.active(std::string(kMenu) + "MailRow")) << "the mail switch's row is hidden";
    EXPECT_FALSE(ui.active(std::string(kMenu) + "SoundDL"));
}

// Each switch stores its new state at once (the notifications inverted, as off-switches) and a new page reads it.
TEST_F(UI_SystemSettingTest, SwitchesStoreAtOnceAndThePageShowsTheStore) {
    struct Case {
        const char* row;
        std::string_view key;
        int storedAfterClick;
    };
    // All four switches start at ON, yet the first click stores 1 for the notifications and 0 for
    // the hit effect, because a notification key holds "off" while the hit effect key holds
    // "shown".
    const std::vector<Case> cases = {
        {"PushMsg", GPlayerPrefs::NOTIFICATION_AP_SWITCH, 1},
        {"LucyMsg", GPlayerPrefs::NOTIFICATION_RUTH_SWITCH, 1},
        {"SearchMsg", GPlayerPrefs::NOTIFICATION_SEARCH_SWITCH, 1},
        {"HitEffect", GPlayerPrefs::IS_SHOW_HIT_EFFECT_STR, 0},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string button = std::string(kMenu) + c.row + "/Button_Push";
        const int flushes = t.settings().flushCount();
        ASSERT_TRUE(Ui().tap(button));
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(t.settings().getInt(c.key, -1), c.storedAfterClick);
        EXPECT_GT(t.settings().flushCount(), flushes);
        EXPECT_EQ(Ui().text(button + "/Label"), u"OFF");
        Reopen();
        EXPECT_EQ(Ui().text(button + "/Label"), u"OFF") << "the new page reads the store";
        ASSERT_TRUE(Ui().tap(button));
        // The second click stores the opposite value: 1 - 1 = 0 for a notification, 1 - 0 = 1 for
        // the hit effect.
        EXPECT_EQ(t.settings().getInt(c.key, -1), 1 - c.storedAfterClick);
        EXPECT_EQ(Ui().text(button + "/Label"), u"ON");
    }
    // The loop left the key at 0, meaning not off, so the flag is true; storing "off" directly
    // turns it false without a tap.
    EXPECT_TRUE(UI_SystemSetting::NotifyApFlag());
    GPlayerPrefs::IsNotifyApOFF(true);
    EXPECT_FALSE(UI_SystemSetting::NotifyApFlag());
}

// Muting stores 0 and unmuting the fixed middle level, not the level before; both are made durable at once.
TEST_F(UI_SystemSettingTest, MuteSwitchesStoreZeroAndThenTheMiddleLevel) {
    // A level other than 0.5 is needed here: starting from 0.8, an unmute that restored the old
    // level would be told apart from one that sets the middle.
    GPlayerPrefs::BGMVol(0.8f);
    UI_SystemSetting& s = Open();
    EXPECT_FLOAT_EQ(s.BGMSlider()->value(), 0.8f);
    const std::string bgm = std::string(kMenu) + "Button_SwitchBGM";
    const std::string se = std::string(kMenu) + "Button_SwitchSE";

    int flushes = t.settings().flushCount();
    ASSERT_TRUE(Ui().tap(bgm));
    EXPECT_FLOAT_EQ(t.settings().getFloat(GPlayerPrefs::BGMVOL_PREF_STR, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(s.BGMSlider()->value(), 0.0f);
    EXPECT_EQ(Ui().text(bgm + "/Label"), u"OFF");
    EXPECT_GT(t.settings().flushCount(), flushes);
    ASSERT_TRUE(Ui().tap(bgm));
    EXPECT_FLOAT_EQ(t.settings().getFloat(GPlayerPrefs::BGMVOL_PREF_STR, -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(s.BGMSlider()->value(), 0.5f);
    EXPECT_EQ(Ui().text(bgm + "/Label"), u"ON");

    ASSERT_TRUE(Ui().tap(se));
    EXPECT_FLOAT_EQ(t.settings().getFloat(GPlayerPrefs::SEVOL_PREF_STR, -1.0f), 0.0f);
    // Has to be checked before the second tap, which is the one that logs this line.
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "PlaySound 1"));
    // Counted afresh, since the taps before this one have already raised the number of flushes.
    flushes = t.settings().flushCount();
    ASSERT_TRUE(Ui().tap(se));
    EXPECT_FLOAT_EQ(t.settings().getFloat(GPlayerPrefs::SEVOL_PREF_STR, -1.0f), 0.5f);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "PlaySound 1")) << "switching effects on plays a sound";
    EXPECT_GT(t.settings().flushCount(), flushes);
}

// Dragging a slider sets its volume as it moves; letting go makes it durable and plays the sample voice once.
TEST_F(UI_SystemSettingTest, DraggingASliderSetsTheVolumeAndReleasingPlaysTheVoiceOnce) {
    UI_SystemSetting& s = Open();
    engine::Vec2 centre;
    ASSERT_TRUE(Ui().screenPoint(std::string(kMenu) + "SE_Slider", centre));
    t.input().press(centre.x, centre.y);
    t.step(2);
    // An untouched slider also stands at 0.5, but the fallback of -1 shows that the press itself
    // wrote the value.
    EXPECT_NEAR(t.settings().getFloat(GPlayerPrefs::SEVOL_PREF_STR, -1.0f), 0.5f, 0.02f) << "pressed in the middle";
    // The move is spread over 4 frames and the 5 steps below outlast it. Going 200 units left
    // overshoots the slider, so the value must stop at exactly 0.
    t.input().moveTo(centre.x - 200.0f, centre.y, 4);  // past the left end
    t.step(5);
    EXPECT_FLOAT_EQ(s.SESlider()->value(), 0.0f);
    EXPECT_FLOAT_EQ(t.settings().getFloat(GPlayerPrefs::SEVOL_PREF_STR, -1.0f), 0.0f);
    EXPECT_EQ(s.SESwitchLabel()->text(), u"OFF") << "the label follows at once";
    EXPECT_EQ(s.BGMSwitchLabel()->text(), u"ON");
    // Taken after the drag and before the release, so the rise checked below belongs to letting
    // go.
    const int flushes = t.settings().flushCount();
    t.input().release();
    t.step(2);
    EXPECT_EQ(VoiceLines(), 1);
    EXPECT_GT(t.settings().flushCount(), flushes);
    EXPECT_FLOAT_EQ(GPlayerPrefs::BGMVol(), 0.5f) << "the music volume is untouched";
}

// The download row shows only while the stored state is 1 (skipped at start-up), and its button starts it.
TEST_F(UI_SystemSettingTest, TheSoundDownloadRowShowsOnlyWhileTheDownloadWasSkipped) {
    for (const int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        // Stored before Reopen, so the new page is built with this state; 0 and 2 must both hide
        // the row.
        GPlayerPrefs::IgnoreSoundDL(state);
        Reopen();
        EXPECT_EQ(Ui().active(std::string(kMenu).append("SoundDL")), state == 1);
    }
}

TEST_F(UI_SystemSettingTest, TheRulesButtonOpensTheDownloadedRulesAddress) {
    GData::mWebUrlDic.insert_or_assign("GAMERULE", "https://rules.test/page");
    Open();
    ASSERT_TRUE(Ui().tap("UI_SystemSetting/Button_GameRule"));
    ASSERT_EQ(t.device().openedUrls().size(), 1u);
    EXPECT_EQ(t.device().openedUrls().back(), "https://rules.test/page");
    // TearDown clears only the common texts, so this entry is removed here to keep it from later
    // tests.
    GData::mWebUrlDic.clear();
}

TEST_F(UI_SystemSettingTest, CaptureOfTheSettingsPage) {
    // Picks states that differ from the defaults, so the picture shows the download row, one
    // notification off and the effects muted.
    GPlayerPrefs::IgnoreSoundDL(1);
    GPlayerPrefs::IsNotifyRuthOFF(true);
    GPlayerPrefs::SEVol(0.0f);
    Open();
    ASSERT_TRUE(ui_test::SettleFrameTasks(t, 200));
    t.step(3);
    const std::string path = engine::testkit::saveCapture(*capture, "ui_system_setting");
    ASSERT_FALSE(path.empty());
}

// The two volumes scale what is mixed: a steady music sample of 0.4 and an effect of 0.2 sound at the stored
// volumes, and switching each off leaves silence.
TEST_F(UI_SystemSettingTest, TheVolumesScaleWhatIsMixedAndOffIsSilence) {
    GPlayerPrefs::BGMVol(0.8f);
    GPlayerPrefs::SEVol(0.5f);
    Open();
    const auto heard = engine::testkit::AudioCapture::install();
    // Gives 8000 equal samples, so the peak of the mix is simply the sum of each level times its
    // volume, with no waveform to allow for.
    auto steady = [](const char* name, float level) {
        return engine::AssetRef<engine::audio::AudioClip>::make(
            name, engine::audio::AudioClip::fromSamples(name, 1, 8000, std::vector<float>(8000, level)));
    };
    engine::AudioSource* music = MusicBox::Inst()->Source();
    music->clip = steady("music", 0.4f);
    music->loop = true;
    // The source is played directly here, so its starting volume is set by hand from the music
    // volume in use.
    music->volume = AudioSys::Inst()->BGMVol();
    music->play();
    SoundBox* effect = SoundBoxPool::Inst()->GetFreeSoundBox();
    effect->object().setParent(AudioSys::Inst()->SoundNode(), false);
    effect->PlayLoaded(steady("effect", 0.2f), 1, 0.0f, 1.0f, 1.0f, nullptr);
    // Looped like the music, so that the effect is still sounding when later mixes are measured.
    effect->Loop(true);
    // The mix of the next frames, after the volume tweens (half a second) have settled.
    auto mixed = [&] {
        t.step(45);
        // Drops what was mixed while the volumes were still moving; the peak then comes from the
        // next five steps alone.
        heard->reset();
        t.step(5);
        // A peak counts only if sound was present in every mixed frame; otherwise -1 is returned,
        // which no expected level can match, so a gap fails the check.
        return heard->soundingFrames() == heard->framesMixed() ? heard->peak() : -1.0f;
    };
    // Works out as 0.4 * 0.8 = 0.32 for the music plus 0.2 * 0.5 = 0.1 for the effect, 0.42
    // together.
    EXPECT_NEAR(mixed(), 0.4f * 0.8f + 0.2f * 0.5f, 1e-4f) << "both at their stored volumes";
    ASSERT_TRUE(Ui().tap(std::string(kMenu) + "Button_SwitchSE"));
    EXPECT_NEAR(mixed(), 0.4f * 0.8f, 1e-4f) << "effects off: the music alone";
    ASSERT_TRUE(Ui().tap(std::string(kMenu) + "Button_SwitchBGM"));
    // The steps of mixed() are written out here because it would return -1 for silence, where no
    // frame sounds.
    t.step(45);
    heard->reset();
    t.step(5);
    // Without this, the silence checks below would also pass if nothing had been mixed at all.
    EXPECT_GT(heard->framesMixed(), 0u);
    EXPECT_EQ(heard->soundingFrames(), 0u) << "both off: silence";
    EXPECT_EQ(heard->peak(), 0.0f);
    ASSERT_TRUE(Ui().tap(std::string(kMenu) + "Button_SwitchBGM"));
    // The effects are still off, so only the music counts: 0.4 * 0.5 = 0.2, and not the 0.32 of
    // its earlier volume.
    EXPECT_NEAR(mixed(), 0.4f * 0.5f, 1e-4f) << "music on again at the middle level";
}

}  // namespace
