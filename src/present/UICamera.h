#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// The 2D UI camera, under whose object every screen hangs. The effects, the figures and the screens all draw
// against it, so it is found here, below all of them.
class UICamera {
public:
    UICamera() = delete;

    static constexpr const char* UICAMERA_NAME = "UI Root (2D)/Camera";

    // The camera of the object at UICAMERA_NAME, looked up again when the cache is empty or its object is gone.
    // The client has no scene file that would carry the UI root, so the first call without one builds it (the
    // engine's UI root with its camera) and keeps it over scene loads.
    static engine::Camera* CameraFor2DUI();

    // Forgets the cache (the engine it belonged to has ended).
    static void ResetStatics() { mCamera = nullptr; }

private:
    inline static engine::Ref<engine::Camera> mCamera;
};
