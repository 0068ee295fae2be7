/*
 * Turns touches on a character into spoken lines, expressions and gaze. UpdateTouch and
 * UpdateTouch2D read the touch and hand a sensor number to OnTouchEvent, which picks a line at
 * random from mTalkData, stores it in mCurrentTalkMessage and gives it to PlayLine. PlayLine
 * starts the motions and the first voice and sets the timers. UpdateExpression and UpdateTalk
 * count those timers down by the frame time, so they must keep running for the blush to end, the
 * lock to lift and the second voice to follow.
 */
#include "ui/character/CharacterFigureTalk.h"

#include "app/GConst.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameClock.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DTouch.h"
#include "live2d/T2DModel.h"
#include "rules/GFunction.h"

namespace CharacterFigureTalk_cpp {

// The finger's point is amplified so that the figure looks past it rather than just at it.
constexpr float kGazeGain = 1.5f;
constexpr float kGazeLift = 0.1f;
constexpr float kEggChance = 0.1f;
constexpr float kBlushTime = 10.5f;
// The blush time plus the lead-in, 10.5 + 1.0, so the blush lasts equally long after the line's
// own voice starts.
constexpr float kBlushTimeWithLeadIn = 11.5f;
constexpr float kLeadInTime = 1.0f;
constexpr std::int32_t kEggTouches = 3;
constexpr std::int32_t kEgg1 = 17, kEgg2 = 18, kEgg3 = 19;
// A half-open range: sensors 256 to 271 stand for entries 0 to 15 of GConst::WORD_CHECK.
constexpr std::int32_t kGreetFirst = 256, kGreetEnd = 272;

// eyeReflect counts when it is negative, the other two when they are positive.
bool Blushes(const TL2DActionSet& s) { return s.blush > 0.0f || s.eyeReflect < 0.0f || s.yandere > 0.0f; }

bool NoLine(const TTalkMessage& m) { return m.sensorArea == 0 && m.sensorGreet == 0; }

}  // namespace CharacterFigureTalk_cpp

void CharacterFigureTalk::ResetTimers(bool withForcePlay) {
    // A value below zero means that the timer is idle.
    mVoice2Timer = mL2DBlushTimer = -1.0f;
    if (withForcePlay) mL2DForcePlayTime = -1.0f;
    OppaiContinueTouchCount = 0;
}

bool CharacterFigureTalk::TouchBlocked(const engine::Vec3& world, int layerMask) {
    engine::physics2d::overlapPointAll({world.x, world.y}, mBlockHits, layerMask);
    for (const engine::Collider2D* hit : mBlockHits)
        if (hit && hit->object().name().find("Block") != std::string::npos) return true;
    return false;
}

void CharacterFigureTalk::UpdateTouch(L2DModel& figure, L2DTouch& touch, engine::Camera& camera,
                                      engine::SceneObject& root, int beganMask, int dragMask, T2DModel* picture) {
    touch.ProcessTouches();
    const TouchDetail& t = touch.mCurrentTouch;
    if (!t.touchBegan && !t.draging && !t.touchEnded) return;
    const engine::Vec3 w = camera.screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    const engine::Vec3 local = root.transform().inverseTransformPoint(w);
    if (t.touchBegan) {
        // A blocked start is dropped whole: no line, no turn of the gaze, no egg.
        if (TouchBlocked(w, beganMask)) return;
        std::int32_t sensor = 0;
        if (figure.GetTouchIndex(camera, t.pos.x, t.pos.y, sensor)) {
            OnTouchEvent(sensor, &figure, picture);
            return;
        }
        figure.FocusOn(local.x * CharacterFigureTalk_cpp::kGazeGain, local.y * CharacterFigureTalk_cpp::kGazeGain);
        // About one miss in ten tries egg 18; OnTouchEvent still drops it while the lock runs or
        // when the talk data has no message for it.
        if (engine::random().nextDouble() < CharacterFigureTalk_cpp::kEggChance)
            OnTouchEvent(CharacterFigureTalk_cpp::kEgg2, &figure, picture);
    } else if (t.draging) {
        if (TouchBlocked(w, dragMask)) {
            figure.SetTrakcing(false, false, false);
            return;
        }
        figure.SetTrakcing(true, false, false);
        figure.FocusOn(local.x * CharacterFigureTalk_cpp::kGazeGain,
                       local.y * CharacterFigureTalk_cpp::kGazeGain + CharacterFigureTalk_cpp::kGazeLift);
    } else {
        figure.SetTrakcing(false, false, false);
    }
}

void CharacterFigureTalk::UpdateTouch2D(T2DModel& picture, L2DTouch& touch, engine::Camera& camera, int mask,
                                        L2DModel* figure) {
    touch.ProcessTouches();
    const TouchDetail& t = touch.mCurrentTouch;
    if (!t.touchBegan) return;
    const engine::Vec3 w = camera.screenToWorldPoint({t.pos.x, t.pos.y, 0.0f});
    if (TouchBlocked(w, mask)) return;
    std::int32_t sensor = 0;
    if (picture.GetTouchIndex(camera, t.pos.x, t.pos.y, sensor)) OnTouchEvent(sensor, figure, &picture);
}

void CharacterFigureTalk::UpdateExpression(L2DModel* figure) {
    if (!figure) return;
    const float dt = engine::clock().delta();
    // Zero still counts as running. The step from there to below zero happens once per blush, so
    // the face is reset once and not on every later frame.
    if (mL2DBlushTimer >= 0.0f) {
        mL2DBlushTimer -= dt;
        if (mL2DBlushTimer < 0.0f) {
            OppaiContinueTouchCount = 0;
            figure->PlayExpression(figure->FirstExpressionName());
            figure->BlushVal(0.0f);
            figure->EyeLightVal(0.0f);
            figure->YandereVal(0.0f);
        }
    }
    if (mL2DForcePlayTime > 0.0f) mL2DForcePlayTime -= dt;
}

void CharacterFigureTalk::UpdateTalk(L2DModel* figure, T2DModel* picture) {
    if (!figure && !picture) return;
    if (mVoice2Timer < 0.0f) return;
    mVoice2Timer -= engine::clock().delta();
    // The voice is read from mCurrentTalkMessage when the wait ends, so a caller that uses
    // PlayLine directly must store its line there first, as OnTouchEvent does.
    if (mVoice2Timer < 0.0f) PlayVoice(figure, picture, static_cast<std::int32_t>(mCurrentTalkMessage.voiceId));
}

void CharacterFigureTalk::OnTouchEvent(std::int32_t iSensorIdx, L2DModel* figure, T2DModel* picture) {
    // While a line holds the lock, touches are ignored and do not count towards the egg either.
    if (mL2DForcePlayTime > 0.0f) return;
    std::int32_t sensor = iSensorIdx;
    // Touches on sensor 0 count while a blush runs. If one touch starts the blush, the next three
    // that pass the lock bring the count to 3, and the last of them becomes sensor 17 when the
    // talk data has that egg; otherwise it stays a touch on sensor 0.
    if (sensor == 0 && mL2DBlushTimer >= 0.0f) ++OppaiContinueTouchCount;
    if (OppaiContinueTouchCount >= CharacterFigureTalk_cpp::kEggTouches) {
        OppaiContinueTouchCount = 0;
        if (IsHaveEasterEgg(1)) sensor = CharacterFigureTalk_cpp::kEgg1;
    }
    if (sensor == CharacterFigureTalk_cpp::kEgg3 && !IsHaveEasterEgg(3)) return;
    if (sensor == CharacterFigureTalk_cpp::kEgg2 && !IsHaveEasterEgg(2)) return;
    const TTalkMessage line = GetRandomTalkMessage(sensor);
    mCurrentTalkMessage = line;
    if (CharacterFigureTalk_cpp::NoLine(line)) return;
    PlayLine(line, figure, picture);
}

CharacterFigureTalk::LineVoice CharacterFigureTalk::PlayLine(const TTalkMessage& line, L2DModel* figure,
                                                             T2DModel* picture) {
    const TL2DActionSet set = GFunction::GetL2DActionSetById(line.actionSetId);
    if (figure) {
        figure->PlayMotionQueue(set);
        figure->BlushVal(set.blush);
        figure->EyeLightVal(set.eyeReflect);
        figure->YandereVal(set.yandere);
    }
    const bool blush = CharacterFigureTalk_cpp::Blushes(set);
    // A line without a blush leaves a timer that is already running as it is.
    if (blush) mL2DBlushTimer = CharacterFigureTalk_cpp::kBlushTime;
    mL2DForcePlayTime = line.forcePlayTime;
    if (line.voiceId2 != 0) {
        // voiceId2 is heard first; UpdateTalk starts voiceId when this second has run out.
        mVoice2Timer = CharacterFigureTalk_cpp::kLeadInTime;
        PlayVoice(figure, picture, static_cast<std::int32_t>(line.voiceId2));
        if (blush) mL2DBlushTimer = CharacterFigureTalk_cpp::kBlushTimeWithLeadIn;
        return LineVoice::LeadIn;
    }
    if (line.voiceId != 0) {
        // Cancels a second voice still pending from an earlier line, which would otherwise cut
        // into this one.
        mVoice2Timer = -1.0f;
        PlayVoice(figure, picture, static_cast<std::int32_t>(line.voiceId));
        return LineVoice::Own;
    }
    return LineVoice::None;
}

TTalkMessage CharacterFigureTalk::GetRandomTalkMessage(std::int32_t iSensorIdx) const {
    if (mTalkData.charId == 0 || mTalkData.groupId == 0 || mTalkData.messageList.empty()) return {};
    if (iSensorIdx < 0 || iSensorIdx >= CharacterFigureTalk_cpp::kGreetEnd) return {};
    // Sensor 258, for example, draws from the messages for WORD_CHECK[2].
    if (iSensorIdx >= CharacterFigureTalk_cpp::kGreetFirst)
        return mTalkData.GetSensorRndMsg(
            2, GConst::WORD_CHECK[static_cast<std::size_t>(iSensorIdx - CharacterFigureTalk_cpp::kGreetFirst)]);
    // The sensor's place in the list, not its number, picks the mask: with the list {0, 17, 18},
    // sensor 17 uses DWORD_CHECK[1]. A sensor that is not listed gets an empty message.
    for (std::size_t i = 0; i < mTalkData.sensorAreaIdAy.size(); ++i) {
        if (mTalkData.sensorAreaIdAy[i] != iSensorIdx) continue;
        if (i >= GConst::DWORD_CHECK.size()) return {};
        return mTalkData.GetSensorRndMsg(0, GConst::DWORD_CHECK[i]);
    }
    return {};
}

bool CharacterFigureTalk::IsHaveEasterEgg(std::int32_t iIndex) const {
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= GConst::WORD_CHECK.size()) return false;
    const std::uint16_t bit = GConst::WORD_CHECK[static_cast<std::size_t>(iIndex)];
    for (const TTalkMessage& m : mTalkData.messageList)
        if ((m.sensorGreet & bit) != 0) return true;
    return false;
}

void CharacterFigureTalk::PlayVoice(L2DModel* figure, T2DModel* picture, std::int32_t SoundID) {
    // The figure speaks when both are given; the picture is used only without one. The running
    // voice is stopped first, so two lines do not overlap.
    if (figure) {
        figure->StopVoice();
        figure->PlayVoice(SoundID);
        return;
    }
    if (picture) {
        picture->StopVoice();
        picture->PlayVoice(SoundID);
    }
}
