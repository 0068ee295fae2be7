#pragma once

#include "data/TFatalSkillData.h"
#include "data/TSkill.h"

#include <cstdint>
#include <functional>
#include <vector>

class ModelAnimController;

// One skill timeline of a model: the events of a timeline table entry, played against the fighters it names. The
// playing itself comes with the timeline player; the model's seam uses what is here: the predicted length and the
// fields a play request fills.
class TFatalSkillObject {
public:
    // The length of a timeline without playing it: the latest start of the events that only start something
    // (effects 2, weapon moves 17 and the types 6, 18, 19) and the latest end of every other event; 0 without
    // events.
    static float PredictTotalTimeSpan(const TFatalSkillData& data);

    ESkillAnimation type = ESkillAnimation::None;
    bool isPaused = false;
    bool isStopped = true;
    std::function<void(std::uint8_t)> endAction;
    std::function<void()> endAction2;
    std::uint8_t index = 0;
    std::uint8_t primaryTarget = 0;
    std::int32_t targetStandIdx = -1;
    bool needDash = false;
    bool isFatal = false;
    engine::Vec3 movePos{};
    engine::Vec3 startPos{};
    std::int32_t targetDepth = 0;
    std::vector<TSkillEffInfo> effectInfo;
    // Seconds the timeline runs for, and how far it has run.
    float PredictTime = 0;
    float timer = 0;
};
