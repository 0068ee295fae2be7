/*
 * Measures the label in units of its font size and, when it fills the panel's clip region, moves
 * its transform step by step. SetUp does its full work once, from start or the first SetText,
 * whichever comes first; later calls only restart the pause. CheckLength decides mTextRun, without
 * which update does nothing, and mTimmer serves both as the pause and as the gap between steps.
 */
#include "ui/common/Com_TextMove.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"

ENGINE_FIELDS(Com_TextMove, mMoveKind, mResetRunTimmer, mMoveSpeed)

void Com_TextMove::start() { SetUp(); }

void Com_TextMove::SetUp() {
    if (!mSetReady) {
        mSetReady = true;
        mTrans = engine::Ref<engine::Transform>(&transform());
        mGobj = engine::Ref<engine::SceneObject>(&object());
        mLblText = object().getComponent<engine::Label>();
        engine::Label* label = mLblText.get();
        mTextSize = label ? label->fontSize() : 0;
        float visible = 0.0f;
        if (engine::Transform* parent = transform().parent())
            if (auto* panel = parent->object().getComponent<engine::Panel>())
                visible = mMoveKind == 0 ? panel->clipRegion().z : panel->clipRegion().w;
        // A label without a font size cannot be measured; it keeps the default and never scrolls.
        if (mTextSize > 0) mMaxText = static_cast<int>(visible / static_cast<float>(mTextSize)) + 1;
        mOriPos = transform().localPosition();
        CheckLength();
    }
    mTimmer = mResetRunTimmer;
}

void Com_TextMove::CheckLength() {
    const engine::Label* label = mLblText.get();
    if (!label || mTextSize <= 0) {
        mTextRun = false;
        return;
    }
    const float size = static_cast<float>(mTextSize);
    // With a font size of 20, a clip width of 200 gives mMaxText 11. A label 190 wide counts 9 + 1
    // = 10 and rests; one 200 wide counts 11 and scrolls.
    mCount = mMoveKind == 0 ? static_cast<int>(static_cast<float>(label->width()) / size) + 1
                            : static_cast<int>(static_cast<float>(label->height()) / size);
    mTextRun = mCount >= mMaxText;
    // A text that scrolls is drawn from one kept image of its run.
    if (engine::Label* running = mLblText.get()) running->setRunning(mTextRun);
}

void Com_TextMove::SetText(const std::u16string& text) {
    // This has to come first: it records the start position in mOriPos, to which the label is put
    // back below.
    SetUp();
    if (engine::Label* label = mLblText.get()) label->setText(text);
    transform().setLocalPosition(mOriPos);
    CheckLength();
}

void Com_TextMove::update() {
    if (!mTextRun) return;
    if (mTimmer < 0.0f) {
        Step();
    } else {
        mTimmer -= engine::clock().delta();
    }
}

void Com_TextMove::Step() {
    engine::Transform& tr = transform();
    const float size = static_cast<float>(mTextSize);
    if (mMoveKind != 0) {
        if (tr.localPosition().y > size * static_cast<float>(mCount + 1))
            tr.setLocalPosition({0.0f, -size * static_cast<float>(mMaxText), 0.0f});
    } else {
        // With size 20, mCount 15 and mMaxText 11, the text runs left until x is below -320 and
        // then jumps to 240.
        if (tr.localPosition().x < -size * static_cast<float>(mCount + 1)) {
            tr.setLocalPosition({size * static_cast<float>(mMaxText + 1), 0.0f, 0.0f});
            mIsNeedResetTimer = true;
            mMoveSpacePlus = 10.0f;
        }
        // The flag limits this stop to the way back in. Without it the test would already hold at
        // the start position, and the text would never leave it.
        if (mIsNeedResetTimer && mOriPos.x >= tr.localPosition().x) {
            mTimmer = mResetRunTimmer;
            tr.setLocalPosition(mOriPos);
            mIsNeedResetTimer = false;
            mMoveSpacePlus = 1.0f;
            return;
        }
    }
    mTimmer = mMoveSpeed;
    const float move = MOVE_SPACE * engine::clock().delta() * mMoveSpacePlus;
    engine::Vec3 p = tr.localPosition();
    if (mMoveKind != 0) {
        p.y += move;
    } else {
        p.x -= move;
    }
    tr.setLocalPosition(p);
}
