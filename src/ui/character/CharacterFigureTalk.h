#pragma once

#include "data/THomeData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "ui/kit/Forward.h"

#include <cstdint>
#include <vector>

// The touch talk of a character's figure on the character screens: which line a touch on a sensor plays, the
// egg lines, the blush, the second voice and the gaze that follows the finger. The screens own the figure, its
// camera and its touch reader and pass them in; this keeps only the talk's own state.
class CharacterFigureTalk {
public:
    THometownTalkData mTalkData;
    TTalkMessage mCurrentTalkMessage;
    float mL2DBlushTimer = -1.0f, mL2DForcePlayTime = -1.0f, mVoice2Timer = -1.0f;
    std::int32_t OppaiContinueTouchCount = 0;

    // A new card or a new showing starts without a blush or a pending voice; a hidden figure keeps its lock.
    void ResetTimers(bool withForcePlay);

    // A figure touched: a sensor plays its line, a miss turns the gaze and may play an egg; a slide turns the gaze
    // unless it is over a "Block" collider. The touch starts are tested against beganMask, the slides against
    // dragMask (the screens differ there).
    void UpdateTouch(L2DModel& figure, L2DTouch& touch, engine::Camera& camera, engine::SceneObject& root,
                     int beganMask, int dragMask, T2DModel* picture);
    // A picture without a figure answers a touch on its sensors only.
    void UpdateTouch2D(T2DModel& picture, L2DTouch& touch, engine::Camera& camera, int mask, L2DModel* figure);
    void UpdateExpression(L2DModel* figure);
    void UpdateTalk(L2DModel* figure, T2DModel* picture);

    void OnTouchEvent(std::int32_t iSensorIdx, L2DModel* figure, T2DModel* picture);
    // Which voice a line started: none, its lead-in (its own follows when mVoice2Timer runs out), or its own.
    enum class LineVoice { None, LeadIn, Own };
    // Plays a chosen line: the figure's motions and face, the blush and lock timers and the line's first voice.
    LineVoice PlayLine(const TTalkMessage& line, L2DModel* figure, T2DModel* picture);
    TTalkMessage GetRandomTalkMessage(std::int32_t iSensorIdx) const;
    bool IsHaveEasterEgg(std::int32_t iIndex) const;
    static void PlayVoice(L2DModel* figure, T2DModel* picture, std::int32_t SoundID);
    // Whether a 2D collider named with "Block" lies at this world point on these layers.
    bool TouchBlocked(const engine::Vec3& world, int layerMask);

private:
    std::vector<engine::Collider2D*> mBlockHits;
};
