#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "present/UICamera.h"
#include "ui/kit/Forward.h"

#include <cstdint>

// The 2D UI camera, under whose object every screen hangs, and the preparation of loaded screens below it.
class WidgetUtil {
public:
    WidgetUtil() = delete;

    static constexpr const char* UICAMERA_NAME = UICamera::UICAMERA_NAME;

    // How many UI masks are up.
    inline static std::int32_t mMaskCount = 0;

    // UICamera::CameraFor2DUI, for the screens.
    static engine::Camera* CameraFor2DUI();
    // The figure drawing component on the UI camera, added on first use.
    static L2DRender* UIL2DRender();
    // Makes the object a child of the UI camera's object, at local position 0 and local scale 1.
    static void InitUISceneObject(engine::SceneObject* sceneObject);
    // Every anchor of the object and its active descendants draws against the UI camera.
    static void CorrectCamera(engine::SceneObject* sceneObject);
    // Every label of the object and its descendants, inactive ones included, through
    // WidgetTranslateUtil::TranslateLabel.
    static void AutoTranslate(engine::SceneObject* sceneObject);

    // Destroys at once every object below the UI camera except the download screen ("UI_Downloading"), the effect
    // holder ("Effect") and the story screens (names beginning with "UI_Avg"); only their destruction hooks run,
    // no closing logic. Resets the mask count.
    static void ClearAllUI();

    // Forgets the caches (the engine they belonged to has ended).
    static void ResetStatics();

private:
    inline static engine::Ref<L2DRender> mUIL2DRender;
};
