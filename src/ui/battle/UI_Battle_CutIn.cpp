// What a fatal or special skill puts over the field: the darkened background with its speed lines, and the rush
// banner.

#include "engine/tween/Tween.h"
#include "ui/battle/UI_Battle.h"

namespace UI_Battle_CutIn_cpp {

UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

// The acting side faces the screen's way: my side as laid out, the enemy's turned half round the screen's axis.
void FaceSide(engine::SceneObject& obj, bool myTeam) {
    obj.transform().setLocalEulerAngles({0.0f, 0.0f, myTeam ? 0.0f : 180.0f});
}

}  // namespace UI_Battle_CutIn_cpp

void UI_Battle::UIport_BackGroundDarkControl(float dark, bool myTeam, float seconds) {
    Port("UIport_BackGroundDarkControl", {double(dark), myTeam ? 1.0 : 0.0, double(seconds)});
    UI_Battle* s = UI_Battle_CutIn_cpp::Screen();
    if (!s) return;
    if (engine::Sprite* layer = s->mBattle_BigAttackBackground.get()) {
        const engine::Ref<engine::Sprite> ref(layer);
        // A new darkness takes over from the fade still running, from where that one stands.
        engine::tween::killAll(ref);
        engine::tween::to([ref] { return ref ? ref->alpha() : 0.0f; },
                          [ref](float a) {
                              if (ref) ref->setAlpha(a);
                          },
                          1.0f - dark, seconds)
            .ease(engine::tween::Ease::Linear)
            .target(ref);
    }
    if (engine::SceneObject* lines = s->mBigAttack_SpeedLine.get()) {
        const bool show = dark < SPEED_LINE_DARKNESS;
        if (show) UI_Battle_CutIn_cpp::FaceSide(*lines, myTeam);
        lines->setActive(show);
    }
}

void UI_Battle::UIport_RushModeControl(bool Open, bool isMyTeam) {
    Port("UIport_RushModeControl", {Open ? 1.0 : 0.0, isMyTeam ? 1.0 : 0.0});
    UI_Battle* s = UI_Battle_CutIn_cpp::Screen();
    if (!s || !s->mInfo_RushMode) return;
    UI_Battle_CutIn_cpp::FaceSide(*s->mInfo_RushMode, isMyTeam);
    s->mInfo_RushMode->setActive(Open);
}
