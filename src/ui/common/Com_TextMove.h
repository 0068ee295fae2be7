#pragma once

#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>

// A label that scrolls a text too long for the clip region of the panel on its parent: horizontally it runs left,
// re-enters from the right at ten times the speed, pauses 2 seconds at its start and runs again; vertically it
// runs up and re-enters from below without a pause. mMoveKind (0 horizontal, else vertical) comes from the layout.
class Com_TextMove : public engine::Component {
    ENGINE_COMPONENT(Com_TextMove, engine::Component)

public:
    static constexpr float MOVE_SPACE = 105.0f;  // units per second
    static constexpr int END_SPACE_COUNT = 0;

    engine::Ref<engine::Label> mLblText;
    bool mSetReady = false;
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<engine::SceneObject> mGobj;
    engine::Vec3 mOriPos;
    bool mIsNeedResetTimer = false;  // re-entering towards the start
    int mMaxText = 13;
    float mTimmer = 0.0f;
    float mMoveSpacePlus = 1.0f;
    int mTextSize = 0;
    int mCount = 0;
    bool mTextRun = false;
    float mResetRunTimmer = 2.0f;
    int mMoveKind = 0;
    float mMoveSpeed = 0.01f;

    void SetText(const std::u16string& text);

protected:
    void start() override;
    void update() override;

private:
    void SetUp();
    void CheckLength();
    void Step();
};
