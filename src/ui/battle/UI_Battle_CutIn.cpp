// What a fatal or special skill puts over the field: the caster's cut-in picture with the skill's name, the darkened
// background with its speed lines, and the rush banner.

#include "app/BattleLog.h"
#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/TextureWidget.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"
#include "ui/kit/WidgetSet.h"

#include <optional>
#include <string>
#include <string_view>

namespace UI_Battle_CutIn_cpp {

// The speed lines show while the background is darkened below this; the sound the cut-in opens with, and how long
// the battle waits for a cut-in whose effect names no time.
constexpr float SPEED_LINE_DARKNESS = 0.2f;
constexpr std::int32_t SOUND_BIG_ATTACK = 108;
constexpr float Time_BigAttackShow = 0.7f;

UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

// The darkness over the field while a cut-in plays.
engine::Sprite* DarkLayer() {
    return UI_Battle::IsExist() ? UI_Battle::Inst()->mCutInPanel.mBattle_BigAttackBackground.get() : nullptr;
}

// The acting side faces the screen's way: my side as laid out, the enemy's turned half round the screen's axis.
void FaceSide(engine::SceneObject& obj, bool myTeam) {
    obj.transform().setLocalEulerAngles({0.0f, 0.0f, myTeam ? 0.0f : 180.0f});
}

// The duration of the particle effect on the child `name` of a cut-in variant; nothing without one.
std::optional<float> EffectSeconds(engine::SceneObject& variant, std::string_view name) {
    const auto* effect = FindUnder<engine::ParticleSystem>(&variant, name);
    return effect ? std::optional<float>(effect->duration) : std::nullopt;
}

}  // namespace UI_Battle_CutIn_cpp

void UI_BattleCutInPanel::bind(UI_Battle& screen, engine::SceneObject* root) {
    engine::SceneObject* info = screen.mInfoS.get();
    mBigAttackParent = FindUnder(info, "Info_BigAttack");
    for (std::size_t k = 0; k < mBigAttack_Object.size(); ++k)
        mBigAttack_Object[k] = FindUnder(mBigAttackParent.get(), "Bigattack" + std::to_string(k));
    for (const UI_BattleObj& variant : mBigAttack_Object) kit::SetShown(variant.get(), false);
    kit::SetShown(mBigAttackParent.get(), false);
    mBigAttack_SpeedLine = FindUnder(root, "BackgroundSpeedLine");
    kit::SetShown(mBigAttack_SpeedLine.get(), false);
    mBigAttackText_Object = FindUnder(info, "Info_BigAttack2");
    mBigAttack_ChainText1 = FindUnder<engine::Label>(mBigAttackText_Object.get(), "L_Num1");
    mBigAttack_ChainText2 = FindUnder<engine::Label>(mBigAttackText_Object.get(), "L_Num2");
    mBigAttack_BigAttackName = FindUnder<engine::Label>(mBigAttackText_Object.get(), "L_Name");
    mBattle_BigAttackBackground = ComponentOf<engine::Sprite>(FindUnder(root, "Battle_Background"));
}

void UI_Battle::UIport_PrintBigAttack(std::uint8_t idx, std::uint16_t skillID, std::uint8_t slot) {
    Port("UIport_PrintBigAttack", {double(idx), double(skillID), double(slot)});
    UI_Battle* s = UI_Battle_CutIn_cpp::Screen();
    if (!s) return;
    PrintBigAttackFinish();
    if (slot >= s->mCutInPanel.mBigAttack_Object.size() || !s->mCutInPanel.mBigAttack_Object[slot]) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "UIport_PrintBigAttack: no cut-in {}", slot);
        return;
    }
    const TCharacter_BattleData* caster = BattleSys::charData(idx);
    const std::string picture = engine::text::toUtf8(GFunction::GetBigAttackPicture(caster ? caster->CardId : 0));
    engine::SceneObject& variant = *s->mCutInPanel.mBigAttack_Object[slot];
    // The battle waits for the picture's lock; the picture itself may stay longer.
    mBigAttackLockTime =
        UI_Battle_CutIn_cpp::EffectSeconds(variant, "time").value_or(UI_Battle_CutIn_cpp::Time_BigAttackShow);
    UI_BattleCutInPanel::mBigAttackPrintTime =
        UI_Battle_CutIn_cpp::EffectSeconds(variant, "time2").value_or(mBigAttackLockTime);
    if (engine::SceneObject* main = FindUnder(&variant, "MainTexture")) {
        for (engine::TextureWidget* w : main->getComponentsInChildren<engine::TextureWidget>(true))
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetCharPic(w, picture), false);
    }
    kit::SetShown(s->mCutInPanel.mBigAttackParent.get(), true);
    variant.setActive(true);
    if (AudioSys::IsExist())
        AudioSys::Inst()->PlaySound(UI_Battle_CutIn_cpp::SOUND_BIG_ATTACK);
    else
        BattleLog::add(BattleLogKind::Sound, {}, {double(UI_Battle_CutIn_cpp::SOUND_BIG_ATTACK)});
    PrintBigArrack_Text(0, skillID);
}

void UI_Battle::PrintBigAttackFinish() {
    UI_Battle* s = UI_Battle_CutIn_cpp::Screen();
    if (!s) return;
    for (const Obj& variant : s->mCutInPanel.mBigAttack_Object) kit::SetShown(variant.get(), false);
    kit::SetShown(s->mCutInPanel.mBigAttackParent.get(), false);
}

void UI_Battle::PrintBigArrack_Text(std::uint16_t /*charID*/, std::uint16_t skillID) {
    UI_Battle* s = UI_Battle_CutIn_cpp::Screen();
    if (!s || !s->mCutInPanel.mBigAttackText_Object) return;
    // Hidden and shown again, so that its entrance plays anew.
    s->mCutInPanel.mBigAttackText_Object->setActive(false);
    s->mCutInPanel.mBigAttackText_Object->setActive(true);
    if (engine::Label* name = s->mCutInPanel.mBigAttack_BigAttackName.get())
        name->setText(GFunction::GetSkillIntroNameStr(skillID));
    for (const auto& chain : {s->mCutInPanel.mBigAttack_ChainText1, s->mCutInPanel.mBigAttack_ChainText2})
        if (chain && chain->object().activeSelf()) chain->object().setActive(false);
}

void UI_Battle::TickCutIn(float deltaTime) {
    if (mBigAttackLockTime > 0.0f) mBigAttackLockTime -= deltaTime;
    if (UI_BattleCutInPanel::mBigAttackPrintTime > 0.0f) {
        UI_BattleCutInPanel::mBigAttackPrintTime -= deltaTime;
        return;
    }
    UI_Battle* s = UI_Battle_CutIn_cpp::Screen();
    if (s && s->mCutInPanel.mBigAttackParent && s->mCutInPanel.mBigAttackParent->activeSelf()) PrintBigAttackFinish();
}

void UI_Battle::UIport_BackGroundDarkControl(float dark, bool myTeam, float seconds) {
    Port("UIport_BackGroundDarkControl", {double(dark), myTeam ? 1.0 : 0.0, double(seconds)});
    UI_Battle* s = UI_Battle_CutIn_cpp::Screen();
    if (!s) return;
    if (engine::Sprite* layer = s->mCutInPanel.mBattle_BigAttackBackground.get()) {
        const engine::Ref<engine::Sprite> ref(layer);
        // A new darkness takes over from the fade still running, from where that one stands.
        engine::tween::killAll(ref);
        // The fade finds its layer through the screen rather than holding a reference of its own: with nothing
        // captured, starting one allocates nothing. Tagged with the layer, it ends silently if the layer dies.
        engine::tween::to(
            [] { return UI_Battle_CutIn_cpp::DarkLayer() ? UI_Battle_CutIn_cpp::DarkLayer()->alpha() : 0.0f; },
            [](float a) {
                if (engine::Sprite* l = UI_Battle_CutIn_cpp::DarkLayer()) l->setAlpha(a);
            },
            1.0f - dark, seconds)
            .ease(engine::tween::Ease::Linear)
            .target(ref);
    }
    if (engine::SceneObject* lines = s->mCutInPanel.mBigAttack_SpeedLine.get()) {
        const bool show = dark < UI_Battle_CutIn_cpp::SPEED_LINE_DARKNESS;
        if (show) UI_Battle_CutIn_cpp::FaceSide(*lines, myTeam);
        lines->setActive(show);
    }
}

void UI_Battle::UIport_RushModeControl(bool Open, bool isMyTeam) {
    Port("UIport_RushModeControl", {Open ? 1.0 : 0.0, isMyTeam ? 1.0 : 0.0});
    UI_Battle* s = UI_Battle_CutIn_cpp::Screen();
    if (!s || !s->mInfoLinesPanel.mInfo_RushMode) return;
    UI_Battle_CutIn_cpp::FaceSide(*s->mInfoLinesPanel.mInfo_RushMode, isMyTeam);
    s->mInfoLinesPanel.mInfo_RushMode->setActive(Open);
}
