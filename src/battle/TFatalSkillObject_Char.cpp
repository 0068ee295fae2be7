/*
 * Carries out the timeline events that act on models, sound and camera rather than spawn effects.
 * Each handler receives one event, has its mainChar selector resolved to a list of models where it
 * needs them, and forwards the event's fields. The fields are shared between event types, so their
 * names often don't match their use here. The time jump is the exception: it changes the player's
 * own clock and position, which Update then picks up.
 */
#include "battle/BattleScreenCalls.h"
#include "battle/view/CameraControl.h"
#include "engine/text/Utf.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_CharacterInfomationMini.h"

#include <algorithm>
#include <string>

namespace TFatalSkillObject_Char_cpp {

// The camera control on a screen's object, added when it has none yet.
CameraControl* CameraOn(engine::SceneObject* object) {
    // Accepts null, so callers can pass on the result of ShakenObject without testing it first.
    if (!object) return nullptr;
    CameraControl* camera = object->getComponent<CameraControl>();
    return camera ? camera : object->addComponent<CameraControl>();
}

// The object whose camera shows the animation: the editor's, the battle's, then a character screen's preview.
engine::SceneObject* ShakenObject() {
    // The order decides when several exist at once: an open editor wins over a running battle, and
    // a battle over the character screens.
    if (engine::SceneObject* editor = TFatalSkillObject::sEditorObject.get()) return editor;
    if (BattleScreenCalls::IsExist()) return BattleScreenCalls::ScreenObject();
    if (UI_CharacterInfomation::IsExist()) return UI_CharacterInfomation::Inst()->SkillPreviewRoot();
    if (UI_CharacterInfomationMini::IsExist()) return UI_CharacterInfomationMini::Inst()->SkillPreviewRoot();
    return nullptr;
}

}  // namespace TFatalSkillObject_Char_cpp

// The two kinds marked not to be used cost their selection and nothing else.
void TFatalSkillObject::DoAction(const TFatalSkillEvent& e) { (void)Controllers(e.mainChar); }
void TFatalSkillObject::DoMoveAnimation(const TFatalSkillEvent& e) { (void)Controllers(e.mainChar); }

void TFatalSkillObject::DoPlaySound(const TFatalSkillEvent& e) {
    // The sound's id travels in effectID.
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(e.effectID);
}

void TFatalSkillObject::DoDisplayChar(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) {
        // A preview shows or hides only the previewed model.
        if (isPreview && m != mecaControllers[0].get()) continue;
        m->ShowModel(e.visible);
    }
}

void TFatalSkillObject::DoFaceExpression(const TFatalSkillEvent& e) {
    const ControllerList models = Controllers(e.mainChar);
    // Only the first selected model changes its face. targetChar and targetType carry the eye and
    // mouth ids here, not a target.
    if (!models.empty()) models[0]->FaceOff(e.targetChar, e.targetType);
}

void TFatalSkillObject::DoCameraShake(const TFatalSkillEvent& e) {
    if (CameraControl* camera = TFatalSkillObject_Char_cpp::CameraOn(TFatalSkillObject_Char_cpp::ShakenObject()))
        camera->Shake(e.xPos, e.yPos, e.clipSpeed, e.timeSpan);
}

// Makes the same Shake call as DoCameraShake, but only on the battle screen's object: without a
// battle it does nothing, even when an editor or preview is open.
void TFatalSkillObject::DoCameraMove(const TFatalSkillEvent& e) {
    if (!BattleScreenCalls::IsExist()) return;
    if (CameraControl* camera = TFatalSkillObject_Char_cpp::CameraOn(BattleScreenCalls::ScreenObject()))
        camera->Shake(e.xPos, e.yPos, e.clipSpeed, e.timeSpan);
}

void TFatalSkillObject::DoFacing(const TFatalSkillEvent& e) {
    // Action 0 faces front, 1 faces back, and 2 turns each model from its own current facing, so a
    // mixed group stays mixed. Other values are rejected first, since they would otherwise count
    // as back.
    if (e.action < 0 || e.action > 2) return;
    for (ModelAnimController* m : Controllers(e.mainChar))
        m->SetFacing(e.action == 2 ? !m->isFaceFront() : e.action == 0, false);
}

// Sets the clock to clipStart and drops the pending events that start before it; they are never
// run. With starts 0, 1, 2 and 3, a jump from the second event to 2.5 drops the one at 2 and
// leaves currentEvnetPos at 3.
void TFatalSkillObject::DoConditionTimeJump(const TFatalSkillEvent& e) {
    // Only a play that needs no dash skips ahead.
    if (e.action != 0 || needDash) return;
    currentTimer = e.clipStart;
    const std::size_t count = EventCount();
    for (std::size_t pos = static_cast<std::size_t>(std::max(currentEvnetPos, 0)); pos < count; ++pos) {
        // An event starting exactly at the new time is kept, and as it is then due, it runs in the
        // same Update pass.
        if (EventAt(pos).startTime >= currentTimer) continue;
        if (!mecaControllers[0]) {
            isStopped = true;
            return;
        }
        currentEvnetPos = static_cast<std::int32_t>(pos) + 1;
        // Set only when an event was dropped; otherwise Update's loop already stands at the right
        // place and needs no correction.
        justJumped = true;
    }
}

void TFatalSkillObject::DoDisplayShadow(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) m->shadowCodeOnOff(e.visible);
}

void TFatalSkillObject::DoPartsDepth(const TFatalSkillEvent& e) {
    // Parts are named in the scene's own (UTF-8) names.
    const std::string part = e.action == 0 || e.action == 1 ? engine::text::toUtf8(e.effectName.view()) : std::string();
    for (ModelAnimController* m : Controllers(e.mainChar)) {
        switch (e.action) {
            case 0: m->SetPartDepth(part, e.layerOffset); break;
            case 1: m->ResetPartsDepth(part); break;
            case 2: m->ResetAllPartsDepth(); break;
            default: break;
        }
    }
}
