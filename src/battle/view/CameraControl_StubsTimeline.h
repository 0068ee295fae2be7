#pragma once

#include "battle/BattleLog.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "ui/battle/UI_FatalSkillEdit.h"

// Until the camera effects land: the camera control on a screen's object, noting each shake it is asked for.
class CameraControl : public engine::Component {
    ENGINE_COMPONENT(CameraControl, engine::Component)

public:
    void Shake(float x, float y, float decay, float seconds) {
        BattleLog::call("CameraControl::Shake", {x, y, decay, seconds});
        ++mShakes;
    }
    int ShakeCount() const { return mShakes; }
    // The editor's own object when the editor is open.
    static engine::SceneObject* EditorObject() {
        return UI_FatalSkillEdit::IsExist() ? &UI_FatalSkillEdit::Inst()->object() : nullptr;
    }

private:
    int mShakes = 0;
};
