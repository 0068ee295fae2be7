#pragma once

#include "app/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "ui/kit/UISingleton.h"

#include <string>
#include <string_view>

// The system settings page: music and effect volumes with their mute switches, three local notifications, the
// hit effects of battles, the later download of skipped sound packages and the game-rules web page. Every change
// goes to the local settings at once, so the page holds nothing that is not stored and is refreshed from the
// store each time it shows.
class UI_SystemSetting : public UISingleton<UI_SystemSetting> {
    ENGINE_COMPONENT(UI_SystemSetting, engine::Component)

public:
    // One on/off switch: its button, its label and the state it shows.
    struct FlagButton {
        engine::Ref<engine::SceneObject> obj;
        engine::Ref<engine::Label> label;
        bool flagcheck = false;
    };

    // The volume a mute switch turns a muted channel back on to.
    static constexpr float kUnmuteVolume = 0.5f;
    // The voice played when a slider is let go, so the player hears the new level.
    static constexpr std::int32_t kSampleVoice = 1000242;
    // Opened instead of the downloaded rules address when the data does not come from bundles.
    static constexpr std::string_view kRegulationUrl = "https://localhost/regulation";

    // The notification switches as the player sees them: on unless switched off (the store keeps "off").
    static bool NotifyApFlag();
    static void NotifyApFlag(bool on);
    static bool NotifyRuthFlag();
    static void NotifyRuthFlag(bool on);
    static bool NotifySearchFlag();
    static void NotifySearchFlag(bool on);
    static bool MailSkipFlag();
    static void MailSkipFlag(bool on);

    // The switch text: common text 50239 for on, 50240 for off.
    static std::u16string ButtonLabel(bool flag);

    void ReStart_MenuSetting();
    // ChangeKind true: music; false: effects. The matching switch label follows the new volume.
    void SetVol(float VolSize, bool ChangeKind);

    void OnDrag_ChangeVol(engine::SceneObject* obj, engine::Vec2 drag);
    void OnPress_ChangeSoundVal(engine::SceneObject* obj, bool pressed);
    void OnClick_VolSwitchControl(engine::SceneObject* obj);
    void OnClick_Notify_AP(engine::SceneObject* obj);
    void OnClick_Notify_Ruth(engine::SceneObject* obj);
    void OnClick_Notify_Search(engine::SceneObject* obj);
    void OnClick_MailSkipButton(engine::SceneObject* obj);
    void OnClick_ShowHitEffectButton(engine::SceneObject* obj);
    void OnClick_SoundDownload(engine::SceneObject* obj);
    void OnClick_GameRule(engine::SceneObject* obj);

    // For tests.
    engine::Slider* BGMSlider() const { return mSoundControl_BGMSlider.get(); }
    engine::Slider* SESlider() const { return mSoundControl_SESlider.get(); }
    const FlagButton& NotifyApButton() const { return mNotifyApButton; }
    const FlagButton& NotifyRuthButton() const { return mNotifyRuthButton; }
    const FlagButton& NotifySearchButton() const { return mNotifySearchButton; }
    const FlagButton& SkipMailButton() const { return mSkipMailGet; }
    const FlagButton& ShowHitEffectButton() const { return mShowHitEffect; }
    const FlagButton& SoundDLButton() const { return mSoundDL; }
    engine::Label* BGMSwitchLabel() const { return mSoundControl_BGMSwitch.get(); }
    engine::Label* SESwitchLabel() const { return mSoundControl_SESwitch.get(); }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    // Waits for the end of the frame in which the slider was pressed, so it reads the value the press set.
    static FrameTask DoChangeVol(engine::Ref<engine::Slider> slider);
    static bool IsBgmSlider(const engine::SceneObject* obj);
    // The switch's state inverted, stored through `store`, and its label set.
    static void Toggle(FlagButton& button, void (*store)(bool));
    static void SetFlagLabel(FlagButton& button);
    void SetVolumeLabel(bool music, float volume);

    engine::Ref<engine::SceneObject> mMenu;
    engine::Ref<engine::Slider> mSoundControl_BGMSlider;
    engine::Ref<engine::Slider> mSoundControl_SESlider;
    engine::Ref<engine::Label> mSoundControl_BGMSwitch;
    engine::Ref<engine::Label> mSoundControl_SESwitch;
    FlagButton mNotifyApButton;
    FlagButton mNotifyRuthButton;
    FlagButton mNotifySearchButton;
    FlagButton mSkipMailGet;
    FlagButton mShowHitEffect;
    FlagButton mSoundDL;
};
