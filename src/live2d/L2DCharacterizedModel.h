#pragma once

#include "app/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class L2DModel;
class T2DModel;

// The scoring side of the interaction room's character: which touches please it and how much. The home screen
// attaches it to the interaction figure or picture and hands it its pose; the scoring itself comes with the
// interaction.
class L2DCharacterizedModel : public engine::Component {
    ENGINE_COMPONENT(L2DCharacterizedModel, engine::Component)

public:
    engine::Ref<L2DModel> mModel;
    engine::Ref<T2DModel> mT2DModel;
    engine::Ref<engine::SceneObject> mExpEfParent;
    engine::Ref<engine::Camera> mLive2DCamera;
    bool mIsSkirt = false;
    bool mIsT2D = false;

    // Takes the pose (the figure's offset in the room) the bond chose.
    void Init(engine::Vec2 coord);
    // The reactions' effects and sounds, ahead of the first touch; nothing is preloaded yet.
    FrameTask PreloadResource();

    engine::Vec2 Coord() const { return mCoord; }
    bool Initialized() const { return mInitialized; }

private:
    engine::Vec2 mCoord;
    bool mInitialized = false;
};
