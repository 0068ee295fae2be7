/*
 * Turns touches on the home screen's Live2D figure into gaze movement and spoken lines, and runs
 * the talk box that types those lines out. UpdateTouch sends a sensor hit to OnTouchEvent, which
 * picks a line, starts its typing and has mFigureTalk play the voice. UpdateTalkBox then moves the
 * box through its stages on later calls: waiting for the line's own voice, typing, and counting
 * down to close. The two methods meet through mTalkDisplayTimer and mVoice2Timer, where a negative
 * value means that nothing is running.
 */
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DTouch.h"
#include "rules/GFunction.h"
#include "ui/home/TalkTyping.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetUtil.h"

#include <algorithm>
#include <optional>

namespace UI_Home_Talk_cpp {

constexpr float TALK_DISPLAY_TIME = 10.5f;

// The finger's point is amplified so that the figure looks past it rather than just at it.
constexpr float kGazeGain = 1.5f;

}  // namespace UI_Home_Talk_cpp

engine::Label* UI_Home::TalkWord() const { return mTalkBox.mTalkPanelWord.get(); }
engine::SceneObject* UI_Home::TalkPanel() const { return mTalkBox.mTalkPanel.get(); }

// ---- touches ----

void UI_Home::UpdateTouch() {
    L2DModel* figure = mFigures.mLive2DCurrent.get();
    L2DTouch* touch = mFigures.mTouch.get();
    engine::Camera* camera = mFigures.mLive2DCamera.get();
    if (!figure || !touch || !camera || !mFigures.mLive2DRoot) return;
    touch->ProcessTouches();
    const TouchDetail& t = touch->mCurrentTouch;
    if (!t.touchBegan && !t.draging && !t.touchEnded) return;
    const engine::Vec3 w = camera->screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    const engine::Vec3 local = mFigures.mLive2DRoot->transform().inverseTransformPoint(w);
    auto blocked = [&] { return mFigureTalk.TouchBlocked(w, static_cast<int>(camera->cullingMask)); };
    if (t.touchBegan) {
        if (!IsUIOnTop(w) || blocked()) return;
        std::int32_t index = 0;
        // A sensor hit ends the touch here, so tapping the figure for a new line does not also
        // skip or close the talk box below.
        if (figure->GetTouchIndex(*camera, t.pos.x, t.pos.y, index)) {
            OnTouchEvent(index);
            return;
        }
        figure->FocusOn(local.x * UI_Home_Talk_cpp::kGazeGain, local.y * UI_Home_Talk_cpp::kGazeGain);
        engine::SceneObject* box = mTalkBox.mTalkPanel.get();
        if (box && box->activeSelf()) {
            // The first tap beside a sensor while a line is typing sets skipStepping, and the next
            // one closes the box. A tap on a fully typed line closes it at once.
            if (mTalkBox.mTyping.Typed() || mTalkBox.mTyping.skipStepping)
                SetTalkBoxDisplay(false, 0.0f);
            else
                mTalkBox.mTyping.skipStepping = true;
        }
    } else if (t.draging) {
        if (!IsUIOnTop(w)) return;
        if (blocked()) {
            figure->SetTrakcing(false, false, false);
            return;
        }
        figure->SetTrakcing(true, false, false);
        figure->FocusOn(local.x * UI_Home_Talk_cpp::kGazeGain, local.y * UI_Home_Talk_cpp::kGazeGain);
    } else if (t.touchEnded) {
        figure->SetTrakcing(false, false, false);
    }
}

bool UI_Home::IsUIOnTop(const engine::Vec3& worldPos) {
    return FigureLoad::ScreenOnTopAt(mFigures.mLive2DCamera.get(), worldPos, *this);
}

// ---- lines ----

TTalkMessage UI_Home::GetRandomTalkMessage(std::int32_t iSensorIdx) const {
    return mFigureTalk.GetRandomTalkMessage(iSensorIdx);
}

bool UI_Home::IsHaveEasterEgg() const { return mFigureTalk.IsHaveEasterEgg(1); }

void UI_Home::OnTouchEvent(std::int32_t iSensorIdx) {
    CharacterFigureTalk& talk = mFigureTalk;
    if (talk.mL2DForcePlayTime > 0.0f) return;
    // Touches on sensor 3 count while the blush timer is at or above zero. The third one resets
    // the count to 0 and, if an easter egg exists, asks for a line of sensor 257 in place of 3.
    if (iSensorIdx == 3 && talk.mL2DBlushTimer >= 0.0f) ++talk.OppaiContinueTouchCount;
    if (talk.OppaiContinueTouchCount >= 3) {
        talk.OppaiContinueTouchCount = 0;
        if (IsHaveEasterEgg()) iSensorIdx = 257;
    }
    talk.mCurrentTalkMessage = GetRandomTalkMessage(iSensorIdx);
    const TTalkMessage& line = talk.mCurrentTalkMessage;
    // Both sensor fields at zero are taken as no line found, so the box keeps what it was showing.
    if (line.sensorArea == 0 && line.sensorGreet == 0) return;
    const std::u16string text = GFunction::GetParseText(GFunction::GetLive2DTalkStr(line.messageId), 0);
    SetTalkBoxName(mInteractCharNameCache);
    SetTalkBoxMessage(text);
    switch (talk.PlayLine(line, mFigures.mLive2DCurrent.get(), nullptr)) {
        // Hiding the box leaves the display timer alone, and UpdateTalkBox does nothing below
        // zero. The timer is therefore set here, or the countdown to the line's own voice would
        // not run after an earlier box had expired.
        case CharacterFigureTalk::LineVoice::LeadIn:
            // The box waits for the line's own voice.
            mTalkBox.mTalkDisplayTimer = UI_Home_Talk_cpp::TALK_DISPLAY_TIME;
            SetTalkBoxDisplay(false, 0.0f);
            break;
        case CharacterFigureTalk::LineVoice::Own: SetTalkBoxDisplay(true, 0.0f); break;
        case CharacterFigureTalk::LineVoice::None: SetTalkBoxDisplay(false, 0.0f); break;
    }
}

void UI_Home::UpdateLive2DExpression() { mFigureTalk.UpdateExpression(mFigures.mLive2DCurrent.get()); }

// ---- the talk box ----

void UI_Home::SetTalkBoxDisplay(bool iShow, float iTimePlus) {
    engine::SceneObject* box = mTalkBox.mTalkPanel.get();
    if (!box) return;
    if (box->activeSelf() != iShow) box->setActive(iShow);
    mBannerSwitchTalkBox = !iShow;
    // Banners and talk box take turns: the banners come back only when the box is hidden,
    // mBannerSwitchDefault allows them and the main scene is showing.
    if (engine::SceneObject* banners = mFacilities.mBannerRoot.get())
        banners->setActive(mBannerSwitchDefault && !iShow && mNowScene == EHomeScene::Main);
    // Showing restarts the countdown, so an iTimePlus of 2 gives 12.5. Hiding does not touch it.
    if (iShow) mTalkBox.mTalkDisplayTimer = iTimePlus + UI_Home_Talk_cpp::TALK_DISPLAY_TIME;
}

void UI_Home::SetTalkBoxName(const std::u16string& iName) { TalkTyping::SetName(mTalkBox.mTalkPanelName.get(), iName); }

void UI_Home::SetTalkBoxMessage(const std::u16string& iMsg) {
    mTalkBox.mTyping.Start(iMsg, mTalkBox.mTalkPanelWord.get());
}

std::size_t UI_Home::FittedLength(const engine::Label& label) { return label.processedLength(); }

void UI_Home::UpdateTalkBox() {
    if (mTalkBox.mTalkDisplayTimer < 0.0f) return;
    const float dt = engine::clock().delta();
    // Until the second voice is due, the method returns early, so neither typing nor the display
    // countdown moves. The step that takes mVoice2Timer below zero opens the box and starts the
    // voice once.
    if (mFigureTalk.mVoice2Timer >= 0.0f) {
        mFigureTalk.mVoice2Timer -= dt;
        if (mFigureTalk.mVoice2Timer < 0.0f) {
            SetTalkBoxDisplay(true, 0.0f);
            PlayCurrentLive2DVoice(static_cast<std::int32_t>(mFigureTalk.mCurrentTalkMessage.voiceId));
        }
        return;
    }
    const bool typed = mTalkBox.mTyping.Typed();
    // A line still typing keeps its box: run out mid-line, the box would stay up with half a line, never closing.
    mTalkBox.mTalkDisplayTimer =
        typed ? mTalkBox.mTalkDisplayTimer - dt : std::max(mTalkBox.mTalkDisplayTimer - dt, 0.0f);
    if (typed) {
        // With the line typed and the figure silent, the timer loses 6 * dt per call instead of
        // dt: a full 10.5 is gone after 1.75 of clock time.
        if (!IsCurrentLive2DTalking()) mTalkBox.mTalkDisplayTimer -= 5.0f * dt;
        if (mTalkBox.mTalkDisplayTimer < 0.0f) SetTalkBoxDisplay(false, 0.0f);
        return;
    }
    mTalkBox.mTyping.Step(dt, mTalkBox.mTalkPanelWord.get());
}

bool UI_Home::Settled() const {
    if (!mInitailized || mBackgrounds.mBackgroundOutTimer >= 0.0f || mBackgrounds.mBackgroundInTimer >= 0.0f)
        return false;
    // A room with a picture has it on the glass (its load may still run after the fade out).
    if (BgId(mNowScene) != 0 && mFigures.mBackground && !mFigures.mBackground->mainTexture) return false;
    // Nobody to wait for: the tutorial shows no one, nor does a room without a character.
    if (GData::mIsNovice || mFigureTalk.mTalkData.charId == 0 || mNowScene == EHomeScene::Interact) return true;
    // An empty text is tested separately because, with a figure expected, the screen counts as
    // settled only after a line has actually been given and typed.
    const L2DModel* figure = mFigures.mLive2DCurrent.get();
    return figure && figure->Visible() && figure->IsUpdated() && !mTalkBox.mTyping.text.empty() &&
           mTalkBox.mTyping.Typed();
}

// ---- voice ----

void UI_Home::PlayCurrentLive2DVoice(std::int32_t SoundID) {
    CharacterFigureTalk::PlayVoice(mFigures.mLive2DCurrent.get(), nullptr, SoundID);
}

void UI_Home::StopCurrentLive2DVoice() {
    if (L2DModel* figure = mFigures.mLive2DCurrent.get()) {
        figure->StopVoice();
        // Clearing the timer cancels a second voice still waiting; otherwise UpdateTalkBox would
        // start it after the stop.
        mFigureTalk.mVoice2Timer = -1.0f;
    }
}

bool UI_Home::IsCurrentLive2DTalking() const {
    const L2DModel* figure = mFigures.mLive2DCurrent.get();
    return figure && figure->IsTalking();
}

void UI_Home::TalkBoxPanel::bind(UI_Home& screen) {
    mTalkPanel = screen.FindInLayout("UpTalk");
    mTalkPanelName = screen.FindInLayout<engine::Label>("UpTalk/L1");
    mTalkPanelWord = screen.FindInLayout<engine::Label>("UpTalk/L2");
}
