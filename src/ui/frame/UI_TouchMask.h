#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "ui/kit/UISingleton.h"

// A full-screen touch blocker: while it is open its "Mask" collider takes every touch.
class UI_TouchMask : public UISingleton<UI_TouchMask> {
    ENGINE_COMPONENT(UI_TouchMask, engine::Component)

public:
    void OpenMask() { Show(true); }
    void CloseUI() { CloseAndDestroy(); }

protected:
    void OnLoadComplete() override;

private:
    engine::Ref<engine::BoxCollider> mMask;
};
