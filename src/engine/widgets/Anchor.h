#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/UISystem.h"

#include <cstdint>

namespace engine {

class Camera;
class SceneObject;
class Widget;

enum class AnchorUpdate : std::uint8_t { OnEnable, OnUpdate, OnStart };

// Ties the sides of the widget on its object to sides of a target: a widget's rectangle, a clipping panel's
// final clip region, or the camera's view when the target is null. Each side is the target's side at `relative`
// (0 = its left/bottom edge, 0.5 = the middle, 1 = its right/top edge) plus `absolute` units. A side without a
// target object and without the camera stays as it is. Anchors are applied in the layout phase.
//
// Layout fields: "updateMode" ("onEnable", "onUpdate", "onStart"), and per side ("left", "right", "bottom",
// "top") "<side>Target" ({"ref": path}), "<side>Camera" (true: the camera view), "<side>Relative",
// "<side>Absolute".
class Anchor : public Component, private UISystem::LayoutClient {
    ENGINE_COMPONENT(Anchor, Component)

public:
    struct Side {
        Ref<SceneObject> target;
        bool camera = false;  // anchored to the camera view (used when target is null)
        float relative = 0.0f;
        int absolute = 0;
        bool active() const { return camera || static_cast<bool>(target); }
    };

    Side left;
    Side right;
    Side bottom;
    Side top;
    AnchorUpdate updateMode = AnchorUpdate::OnUpdate;

    // The camera whose view sides anchored to the camera follow; the UI root's camera when unset.
    void setAnchorCamera(Camera* camera);
    // Applies the anchors now.
    void updateAnchors();
    // Applies them again at the next layout phase (for onEnable and onStart anchors).
    void resetAnchors() { pending_ = true; }

private:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void layoutStep() override;
    friend void engineDeclareFields_(const Anchor*, detail::FieldSink&);
    void fieldsChanged();

    // What layouts write, taken into the sides by fieldsChanged.
    Ref<SceneObject> leftTarget_, rightTarget_, bottomTarget_, topTarget_;
    bool leftCamera_ = false, rightCamera_ = false, bottomCamera_ = false, topCamera_ = false;
    float leftRelative_ = 0.0f, rightRelative_ = 1.0f, bottomRelative_ = 0.0f, topRelative_ = 1.0f;
    int leftAbsolute_ = 0, rightAbsolute_ = 0, bottomAbsolute_ = 0, topAbsolute_ = 0;

    Ref<Camera> camera_;
    bool pending_ = true;
    bool started_ = false;
};

}  // namespace engine
