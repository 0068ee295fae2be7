#pragma once

#include <cstdint>

class ModelAnimController;
class TFatalSkillObject;

// The player of skill timelines shared by the models. Until it lands the models run their own timelines for their
// predicted time (ModelAnimController), and this only keeps the entry points.
class FatalSkillSys {
public:
    // Stops every timeline, empties the lists and destroys the player.
    static void Release();
    // Binds a timeline's controllers to the model that plays it.
    static void SetupFatalObjControllerReference(TFatalSkillObject& timeline, ModelAnimController& model);
    // Stops the timelines run for a model (level 0: all of them).
    static void StopAllByModelAnim(ModelAnimController& model, std::int32_t level);
};
