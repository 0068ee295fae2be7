/*
 * Drives a talking Live2D figure on the store page, from loading it to its touches, typed lines
 * and voice. SetUpTalk fills mKeeper over several frames; until a figure is in place, the touch
 * and expression steps return at once. A sensor index, from a touch or from the greeting, goes to
 * OnTouchEvent, which picks the line, starts the typing and lets PlayLine decide how voice and box
 * begin. UpdateTalkBox then carries the line on with two countdowns, mVoice2Timer ahead of
 * mTalkDisplayTimer; a negative value means that the countdown is not running.
 */
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DFigure.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_Store.h"

#include <memory>

namespace UI_Store_Keeper_cpp {

constexpr const char* kSender = "UI_Store";
constexpr float kGazeGain = 1.5f;
// Once the line is typed and the voice is over, the box goes six times as fast.
constexpr float kAfterTalkSpeedUp = 5.0f;

}  // namespace UI_Store_Keeper_cpp

// ---- the set-up ----

// The only writer of mInitailized: whatever fails to load, the task ends by setting it, so that the pages waiting
// for it come up.
FrameTask UI_Store::SetUpTalk() {
    // The page can go away while the task is suspended, so this reference is tested after a wait
    // before any member is used again.
    const engine::Ref<UI_Store> self(this);
    mKeeper.mTalkDisplayTimer = -1.0f;
    mKeeper.mFigureTalk.mVoice2Timer = -1.0f;
    mKeeper.mFigureTalk.mCurrentTalkMessage = {};
    mKeeper.mHomeData = GFunction::GetHometownDataById(GFunction::GetHometownIdByStageClear());
    mKeeper.mFigureTalk.mTalkData = GFunction::GetHometownTalkDataById(mKeeper.mHomeData.inStoreL2DGroup);
    const std::uint16_t charId = mKeeper.mFigureTalk.mTalkData.charId;
    mKeeper.mTalkCharName = GFunction::GetCharName(charId, false);
    co_yield nullptr;
    if (!self) co_return;
    if (mKeeper.mHomeData.inStoreL2DGroup != 0) {
        if (!mKeeper.mLive2DRender) {
            // A layout without the figure camera has nothing to draw the figure with.
            engine::logf(engine::LogLevel::Warning, UI_Store_Keeper_cpp::kSender,
                         "the store has no figure camera for {}",
                         engine::text::toUtf8(GFunction::GetCharPicName(charId)));
        } else {
            // The loader is stepped by hand and what it yields is passed on, so this task waits
            // just as the loader asks. The result lands in a local first; mKeeper gets it after
            // the page has been found alive.
            engine::Ref<L2DModel> figure;
            for (FrameTask load = FigureLoad::LoadCharFigure(self, charId, mKeeper.mLive2DRoot, mKeeper.mLive2DRender,
                                                             UI_Store_Keeper_cpp::kSender, figure);
                 load.MoveNext();)
                co_yield load.TakeYielded();
            if (!self) co_return;
            if (figure) {
                mKeeper.mLive2DModel = figure;
                // Both timers go idle before the greeting below: OnTouchEvent refuses a line while
                // mL2DForcePlayTime is above zero, so a value left over here would swallow it.
                mKeeper.mFigureTalk.mL2DBlushTimer = -1.0f;
                mKeeper.mFigureTalk.mL2DForcePlayTime = -1.0f;
                ResetLive2DFace();
                if (mEntryType == EEntryType::Store) OnTouchEvent(kGreeting);
            }
        }
    }
    if (mKeeper.mHomeData.inStoreBg != 0)
        if (engine::TextureWidget* bg = ComponentOf<engine::TextureWidget>(mKeeper.mBackgroundTexture.get())) {
            co_yield GTextureSys::SetTexture(bg, GFunction::GetBgPicFileName(mKeeper.mHomeData.inStoreBg));
            if (!self) co_return;
        }
    mInitailized = true;
}

void UI_Store::ResetLive2DFace() {
    L2DModel* figure = mKeeper.mLive2DModel.get();
    if (!figure) return;
    figure->PlayExpression(figure->FirstExpressionName());
    figure->BlushVal(0.0f);
    figure->EyeLightVal(1.0f);
    figure->YandereVal(0.0f);
}

// ---- per frame ----

void UI_Store::UpdateTouch() {
    L2DModel* figure = mKeeper.mLive2DModel.get();
    L2DTouch* touch = mKeeper.mTouch.get();
    engine::Camera* camera = mKeeper.mLive2DCameraComp.get();
    engine::SceneObject* root = mKeeper.mLive2DRoot.get();
    if (!figure || !touch || !camera || !root) return;
    touch->ProcessTouches();
    const TouchDetail& t = touch->mCurrentTouch;
    if (!t.touchBegan && !t.draging && !t.touchEnded) return;
    const engine::Vec3 w = camera->screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    // The gaze target is taken relative to the figure's root, so it holds wherever the root
    // stands. A local x of 0.4 becomes 0.6 after kGazeGain.
    const engine::Vec3 local = root->transform().inverseTransformPoint(w);
    const int layers = static_cast<int>(camera->cullingMask);
    if (t.touchBegan) {
        // Tested before the sensor lookup, so a blocked touch neither starts a line nor turns the
        // gaze.
        if (mKeeper.mFigureTalk.TouchBlocked(w, layers)) return;
        std::int32_t sensor = 0;
        if (figure->GetTouchIndex(*camera, t.pos.x, t.pos.y, sensor)) {
            OnTouchEvent(sensor);
            return;
        }
        figure->FocusOn(local.x * UI_Store_Keeper_cpp::kGazeGain, local.y * UI_Store_Keeper_cpp::kGazeGain);
    } else if (t.draging) {
        // Decided anew on every drag update: tracking stops while the finger is over a blocked
        // spot and resumes when it leaves.
        if (mKeeper.mFigureTalk.TouchBlocked(w, layers)) {
            figure->SetTrakcing(false, false, false);
            return;
        }
        figure->SetTrakcing(true, false, false);
        figure->FocusOn(local.x * UI_Store_Keeper_cpp::kGazeGain, local.y * UI_Store_Keeper_cpp::kGazeGain);
    } else {
        figure->SetTrakcing(false, false, false);
    }
}

void UI_Store::UpdateLive2DExpression() {
    if (!mKeeper.mLive2DModel) return;
    const float dt = engine::clock().delta();
    // The face is reset once, in the frame where the countdown crosses zero: 0.01 left and a frame
    // of 0.03 gives -0.02. From then on the negative value keeps this block shut.
    if (mKeeper.mFigureTalk.mL2DBlushTimer >= 0.0f) {
        mKeeper.mFigureTalk.mL2DBlushTimer -= dt;
        if (mKeeper.mFigureTalk.mL2DBlushTimer < 0.0f) ResetLive2DFace();
    }
    if (mKeeper.mFigureTalk.mL2DForcePlayTime > 0.0f) mKeeper.mFigureTalk.mL2DForcePlayTime -= dt;
}

void UI_Store::UpdateTalkBox() {
    if (mKeeper.mTalkDisplayTimer < 0.0f) return;
    const float dt = engine::clock().delta();
    // While this wait runs, the return below holds back both the typing and the display countdown.
    // When it ends, the box appears with a full TALK_DISPLAY_TIME and the line's own voice starts;
    // typing steps begin in the next frame.
    if (mKeeper.mFigureTalk.mVoice2Timer >= 0.0f) {
        mKeeper.mFigureTalk.mVoice2Timer -= dt;
        if (mKeeper.mFigureTalk.mVoice2Timer < 0.0f) {
            SetTalkBoxDisplay(true, 0.0f);
            PlayCurrentLive2DVoice(static_cast<std::int32_t>(mKeeper.mFigureTalk.mCurrentTalkMessage.voiceId));
        }
        return;
    }
    mKeeper.mTalkDisplayTimer -= dt;
    // The extra subtraction comes on top of the one above: a frame of 0.02 costs 0.02 while the
    // voice still runs and 0.12 once text and voice are both done.
    if (mKeeper.mTyping.Typed()) {
        if (!IsCurrentLive2DTalking()) mKeeper.mTalkDisplayTimer -= dt * UI_Store_Keeper_cpp::kAfterTalkSpeedUp;
        if (mKeeper.mTalkDisplayTimer < 0.0f)
            if (engine::SceneObject* box = mKeeper.mTalkPanel.get()) box->setActive(false);
        return;
    }
    mKeeper.mTyping.Step(dt, mKeeper.mTalkPanelWord.get());
}

// ---- a line ----

void UI_Store::OnTouchEvent(std::int32_t iSensorIdx) {
    CharacterFigureTalk& talk = mKeeper.mFigureTalk;
    if (talk.mL2DForcePlayTime > 0.0f) return;
    talk.mCurrentTalkMessage = GetTalkMessage(iSensorIdx);
    const TTalkMessage line = talk.mCurrentTalkMessage;
    // With both sensor fields zero there is nothing to say: the box and the voice stay as they
    // are, though mCurrentTalkMessage has already been replaced.
    if (line.sensorArea == 0 && line.sensorGreet == 0) return;
    SetTalkBoxName(mKeeper.mTalkCharName);
    SetTalkBoxMessage(GFunction::GetLive2DTalkStr(line.messageId));
    switch (talk.PlayLine(line, mKeeper.mLive2DModel.get(), nullptr)) {
        case CharacterFigureTalk::LineVoice::LeadIn:
            // The box and the line's own voice follow the lead-in.
            mKeeper.mTalkDisplayTimer = TALK_DISPLAY_TIME;
            // The display timer set above matters even with the box hidden: UpdateTalkBox returns
            // at once on a negative one and would not get to the mVoice2Timer countdown.
            if (engine::SceneObject* box = mKeeper.mTalkPanel.get()) box->setActive(false);
            break;
        case CharacterFigureTalk::LineVoice::Own: SetTalkBoxDisplay(true, 0.0f); break;
        case CharacterFigureTalk::LineVoice::None:
            if (engine::SceneObject* box = mKeeper.mTalkPanel.get()) box->setActive(false);
            break;
    }
}

void UI_Store::SetTalkBox(const std::u16string& speakerName, const std::u16string& msgContent) {
    SetTalkBoxName(speakerName);
    SetTalkBoxMessage(msgContent);
}

void UI_Store::SetTalkBoxName(const std::u16string& name) { TalkTyping::SetName(mKeeper.mTalkPanelName.get(), name); }

void UI_Store::SetTalkBoxMessage(const std::u16string& msgContent) {
    mKeeper.mTyping.Start(msgContent, mKeeper.mTalkPanelWord.get());
}

// Showing restarts the countdown, with timePlus added to the usual time. Hiding leaves the timer
// as it is.
void UI_Store::SetTalkBoxDisplay(bool isShow, float timePlus) {
    if (engine::SceneObject* box = mKeeper.mTalkPanel.get()) box->setActive(isShow);
    if (isShow) mKeeper.mTalkDisplayTimer = timePlus + TALK_DISPLAY_TIME;
}

// ---- the voice ----

void UI_Store::PlayCurrentLive2DVoice(std::int32_t SoundID) {
    if (L2DModel* figure = mKeeper.mLive2DModel.get()) {
        figure->StopVoice();
        figure->PlayVoice(SoundID);
    }
}

// Without a figure this is false, so a line shown as text alone counts as spoken and its box
// closes at the faster rate once typed.
bool UI_Store::IsCurrentLive2DTalking() const {
    const L2DModel* figure = mKeeper.mLive2DModel.get();
    return figure && figure->IsTalking();
}

void UI_Store::StopCurrentLive2DVoice() {
    L2DModel* figure = mKeeper.mLive2DModel.get();
    if (!figure) return;
    figure->StopVoice();
    // Cancels a pending lead-in wait too; otherwise UpdateTalkBox would start the line's own voice
    // after the stop.
    mKeeper.mFigureTalk.mVoice2Timer = -1.0f;
}
