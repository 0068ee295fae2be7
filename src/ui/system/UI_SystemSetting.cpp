/*
 * Binds the settings page's sliders, switches and buttons to the stored settings and the audio
 * volumes, and keeps the labels in step with both. OnLoadComplete finds the widgets, attaches the
 * handlers by name and ends with ReStart_MenuSetting, which OnShow repeats to reload the state on
 * each showing. Volume changes go through SetVol to AudioSys and become durable in a separate save
 * on release, on a mute click or on hiding. On/off switches go through Toggle, which starts from
 * the flag loaded by the last refresh.
 */
#include "ui/system/UI_SystemSetting.h"

#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/SceneObjectUtil.h"
#include "app/StartUp.h"
#include "data/GPlayerPrefs.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/EventListener.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/SystemTexts.h"
#include "ui/kit/WidgetFind.h"

namespace UI_SystemSetting_cpp {

// These names both find the widgets and tell music from effects later; a slider or switch with
// another name counts as effects.
constexpr std::string_view kMusicSlider = "BGM_Slider";
constexpr std::string_view kMusicSwitch = "Button_SwitchBGM";

// The volumes are set without a flush while a slider moves; a finished change is made durable here, so that a
// mute or a new level survives the game being killed.
void SaveSettingVolumes() { engine::ctx().settings().save(); }

}  // namespace UI_SystemSetting_cpp

// A double negation on both sides: NotifyApFlag(true) stores IsNotifyApOFF(false), which reads
// back here as true. The next two pairs work the same way.
bool UI_SystemSetting::NotifyApFlag() { return !GPlayerPrefs::IsNotifyApOFF(); }
void UI_SystemSetting::NotifyApFlag(bool on) { GPlayerPrefs::IsNotifyApOFF(!on); }
bool UI_SystemSetting::NotifyRuthFlag() { return !GPlayerPrefs::IsNotifyRuthOFF(); }
void UI_SystemSetting::NotifyRuthFlag(bool on) { GPlayerPrefs::IsNotifyRuthOFF(!on); }
bool UI_SystemSetting::NotifySearchFlag() { return !GPlayerPrefs::IsNotifySearchOFF(); }
void UI_SystemSetting::NotifySearchFlag(bool on) { GPlayerPrefs::IsNotifySearchOFF(!on); }
// Stored as it is, without the inversion of the notification flags.
bool UI_SystemSetting::MailSkipFlag() { return GPlayerPrefs::Setting_SkipMail(); }
void UI_SystemSetting::MailSkipFlag(bool on) { GPlayerPrefs::Setting_SkipMail(on); }

std::u16string UI_SystemSetting::ButtonLabel(bool flag) {
    return GFunction::GetCommStr(flag ? CommonTexts::SwitchOn : CommonTexts::SwitchOff);
}

void UI_SystemSetting::OnLoadComplete() {
    mMenu = FindInLayout("Menu");
    const std::string inMenu = "Menu/";

    for (engine::SceneObject* slider :
         {FindInLayout(inMenu + std::string(UI_SystemSetting_cpp::kMusicSlider)), FindInLayout(inMenu + "SE_Slider")}) {
        // A widget missing from the layout leaves its Ref empty, and the later uses test for that,
        // so the other channel still works.
        if (!slider) continue;
        (IsBgmSlider(slider) ? mSoundControl_BGMSlider : mSoundControl_SESlider) =
            slider->getComponent<engine::Slider>();
        engine::EventListener& listener = engine::EventListener::get(*slider);
        // The listener may outlive the screen, so the lambdas hold a Ref and resolve it at each
        // event instead of capturing a bare this.
        const engine::Ref<UI_SystemSetting> self(this);
        listener.onDrag = [self](engine::SceneObject* obj, engine::Vec2 d) {
            if (UI_SystemSetting* s = self.get()) s->OnDrag_ChangeVol(obj, d);
        };
        listener.onPress = [self](engine::SceneObject* obj, bool pressed) {
            if (UI_SystemSetting* s = self.get()) s->OnPress_ChangeSoundVal(obj, pressed);
        };
    }
    for (engine::SceneObject* sw : {FindInLayout(inMenu + std::string(UI_SystemSetting_cpp::kMusicSwitch)),
                                    FindInLayout(inMenu + "Button_SwitchSE")}) {
        if (!sw) continue;
        (sw->name() == UI_SystemSetting_cpp::kMusicSwitch ? mSoundControl_BGMSwitch : mSoundControl_SESwitch) =
            FindUnder<engine::Label>(sw, "Label");
        AddBtnEvent(sw, "OnClick_VolSwitchControl", 0);
    }

    struct Row {
        std::string_view button;  // below the menu
        FlagButton* target;
        std::string_view handler;
    };
    // Each target points at a member, so the loop below fills the page's own fields. An empty
    // handler binds the button and label but attaches no click.
    const Row rows[] = {
        {"PushMsg/Button_Push", &mNotifyApButton, "OnClick_Notify_AP"},
        {"LucyMsg/Button_Push", &mNotifyRuthButton, "OnClick_Notify_Ruth"},
        {"SearchMsg/Button_Push", &mNotifySearchButton, "OnClick_Notify_Search"},
        {"HitEffect/Button_Push", &mShowHitEffect, "OnClick_ShowHitEffectButton"},
        {"MailRow/Button_Mail", &mSkipMailGet, ""},
    };
    for (const Row& r : rows) {
        engine::SceneObject* button = FindInLayout(inMenu + std::string(r.button));
        r.target->obj = button;
        r.target->label = FindUnder<engine::Label>(button, "Label");
        if (button && !r.handler.empty()) AddBtnEvent(button, r.handler, 0);
    }
    // The mail screen reads the skip setting; this page neither shows nor wires its switch.
    if (engine::SceneObject* mail = mSkipMailGet.obj.get())
        if (engine::Transform* parent = mail->transform().parent()) parent->object().setActive(false);

    // Only obj of this FlagButton is used: the row has no on/off state and stays out of the label
    // refresh.
    mSoundDL.obj = FindInLayout(inMenu + "SoundDL");
    if (engine::SceneObject* row = mSoundDL.obj.get()) {
        // The row can only be switched on here, at load, when the state is 1. ReStart_MenuSetting
        // can hide it but does not show it again.
        row->setActive(GPlayerPrefs::IgnoreSoundDL() == 1);
        if (row->activeSelf()) AddBtnEvent(FindInLayout(inMenu + "SoundDL/Button_SEDL"), "OnClick_SoundDownload", 0);
    }

    AddBtnEvent(FindInLayout("Button_GameRule"), "OnClick_GameRule", 0);
    if (engine::Label* title = FindInLayout<engine::Label>("Top_Label"))
        title->setText(GFunction::GetCommStr(SystemTexts::SettingTitle));

    ReStart_MenuSetting();
}

void UI_SystemSetting::OnShow(bool isShow) {
    if (isShow) {
        ReStart_MenuSetting();
    } else {
        // Also covers a volume that was dragged but whose slider release did not arrive before the
        // page was hidden.
        UI_SystemSetting_cpp::SaveSettingVolumes();
    }
}

void UI_SystemSetting::ReStart_MenuSetting() {
    if (engine::SceneObject* menu = mMenu.get()) menu->setActive(true);
    // Once the download was asked for (state 2) the row does not come back.
    if (engine::SceneObject* row = mSoundDL.obj.get())
        if (GPlayerPrefs::IgnoreSoundDL() != 1) row->setActive(false);
    AudioSys* audio = AudioSys::Inst();
    const float music = audio->BGMVol();
    const float effects = audio->SEVol();
    if (engine::Slider* s = mSoundControl_BGMSlider.get()) s->setValue(music);
    if (engine::Slider* s = mSoundControl_SESlider.get()) s->setValue(effects);
    SetVolumeLabel(true, music);
    SetVolumeLabel(false, effects);

    // Toggle inverts these copies, not the stored values, so they must be reloaded before the
    // player can click.
    mNotifyApButton.flagcheck = NotifyApFlag();
    mNotifyRuthButton.flagcheck = NotifyRuthFlag();
    mNotifySearchButton.flagcheck = NotifySearchFlag();
    mSkipMailGet.flagcheck = MailSkipFlag();
    mShowHitEffect.flagcheck = GPlayerPrefs::IsShowHitEffect();
    for (FlagButton* b : {&mNotifyApButton, &mNotifyRuthButton, &mNotifySearchButton, &mSkipMailGet, &mShowHitEffect})
        SetFlagLabel(*b);
}

void UI_SystemSetting::SetVol(float VolSize, bool ChangeKind) {
    AudioSys* audio = AudioSys::Inst();
    if (ChangeKind) {
        audio->BGMVol(VolSize);
    } else {
        audio->SEVol(VolSize);
    }
    // The label follows the volume read back from AudioSys, not the requested one. Nothing is
    // saved here, as this runs repeatedly during a drag; callers save when the change is finished.
    SetVolumeLabel(ChangeKind, ChangeKind ? audio->BGMVol() : audio->SEVol());
}

void UI_SystemSetting::SetVolumeLabel(bool music, float volume) {
    engine::Label* l = (music ? mSoundControl_BGMSwitch : mSoundControl_SESwitch).get();
    // Only exactly 0 shows as off; 0.01 still shows as on. OnClick_VolSwitchControl uses the same
    // test, so the label and the next click agree.
    if (l) l->setText(ButtonLabel(volume != 0.0f));
}

bool UI_SystemSetting::IsBgmSlider(const engine::SceneObject* obj) {
    return obj && obj->name() == UI_SystemSetting_cpp::kMusicSlider;
}

void UI_SystemSetting::OnDrag_ChangeVol(engine::SceneObject* obj, engine::Vec2) {
    // The drag distance is ignored; the level comes from the slider's own value.
    const engine::Slider* slider = obj ? obj->getComponent<engine::Slider>() : nullptr;
    if (slider) SetVol(slider->value(), IsBgmSlider(obj));
}

void UI_SystemSetting::OnPress_ChangeSoundVal(engine::SceneObject* obj, bool pressed) {
    // A press without a drag must also change the volume, so a task applies the value later. The
    // release saves and plays the sample voice for either slider.
    if (pressed) {
        if (engine::Slider* slider = obj ? obj->getComponent<engine::Slider>() : nullptr)
            FrameTaskManager::StartFrameTaskEx(DoChangeVol(engine::Ref<engine::Slider>(slider)));
        return;
    }
    UI_SystemSetting_cpp::SaveSettingVolumes();
    AudioSys::Inst()->PlayL2DVoice(kSampleVoice);
}

// The Ref is passed by value so that it lives in the coroutine across the wait; a reference to the
// caller's temporary would dangle.
FrameTask UI_SystemSetting::DoChangeVol(engine::Ref<engine::Slider> slider) {
    co_yield engine::endOfFrame();
    // Slider and screen are resolved after the wait, since either may be gone by then; the change
    // is then dropped.
    engine::Slider* s = slider.get();
    UI_SystemSetting* screen = ComponentSingleton<UI_SystemSetting>::mInst.get();
    if (s && screen) screen->SetVol(s->value(), IsBgmSlider(&s->object()));
}

void UI_SystemSetting::OnClick_VolSwitchControl(engine::SceneObject* obj) {
    if (!obj) return;
    const bool music = obj->name() == UI_SystemSetting_cpp::kMusicSwitch;
    AudioSys* audio = AudioSys::Inst();
    // Unmuting gives the fixed middle level, not the level before muting.
    const float next = (music ? audio->BGMVol() : audio->SEVol()) != 0.0f ? 0.0f : kUnmuteVolume;
    // Music at 0.3 goes to 0 on the first click and to 0.5 on the second.
    SetVol(next, music);
    // SetVol updates only the audio and the label, so the slider has to be moved separately.
    if (engine::Slider* s = (music ? mSoundControl_BGMSlider : mSoundControl_SESlider).get()) s->setValue(next);
    UI_SystemSetting_cpp::SaveSettingVolumes();
    // Comes after SetVol, so the effects volume is already raised when the sound is requested.
    if (!music && next != 0.0f) audio->PlaySound(1);
}

void UI_SystemSetting::SetFlagLabel(FlagButton& button) {
    if (engine::Label* l = button.label.get()) l->setText(ButtonLabel(button.flagcheck));
}

// With flagcheck true, a click makes it false, stores false and shows the off text. The plain
// function pointer accepts only lambdas without captures, so store cannot reach the page.
void UI_SystemSetting::Toggle(FlagButton& button, void (*store)(bool)) {
    button.flagcheck = !button.flagcheck;
    store(button.flagcheck);
    SetFlagLabel(button);
}

void UI_SystemSetting::OnClick_Notify_AP(engine::SceneObject*) {
    Toggle(mNotifyApButton, [](bool on) { NotifyApFlag(on); });
}
void UI_SystemSetting::OnClick_Notify_Ruth(engine::SceneObject*) {
    Toggle(mNotifyRuthButton, [](bool on) { NotifyRuthFlag(on); });
}
void UI_SystemSetting::OnClick_Notify_Search(engine::SceneObject*) {
    Toggle(mNotifySearchButton, [](bool on) { NotifySearchFlag(on); });
}
void UI_SystemSetting::OnClick_MailSkipButton(engine::SceneObject*) {
    Toggle(mSkipMailGet, [](bool on) { MailSkipFlag(on); });
}
void UI_SystemSetting::OnClick_ShowHitEffectButton(engine::SceneObject*) {
    Toggle(mShowHitEffect, [](bool on) { GPlayerPrefs::IsShowHitEffect(on); });
}

void UI_SystemSetting::OnClick_SoundDownload(engine::SceneObject*) {
    // The row is not hidden here; the next ReStart_MenuSetting does that once the state is no
    // longer 1.
    if (!StartUp::DownloadSound()) LogAction("OnClick_SoundDownload: no Main to download with");
}

void UI_SystemSetting::OnClick_GameRule(engine::SceneObject*) {
    // The choice is made at compile time, but since this is no template, both branches must still
    // compile.
    if constexpr (GDefine::_LoadType == EDataLoadType::Asset) {
        GFunction::OpenURL(GFunction::GetWebUrl(GConst::WEB_GAME_RULE), false);
    } else {
        GFunction::OpenURL(kRegulationUrl, false);
    }
}

// The click handlers that OnLoadComplete passes as strings are listed here; renaming one means
// changing the string and this list together.
ENGINE_METHODS(UI_SystemSetting, OnClick_VolSwitchControl, OnClick_Notify_AP, OnClick_Notify_Ruth,
               OnClick_Notify_Search, OnClick_MailSkipButton, OnClick_ShowHitEffectButton, OnClick_SoundDownload,
               OnClick_GameRule)
