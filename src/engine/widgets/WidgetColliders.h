#pragma once

namespace engine {

class BoxCollider;
class Panel;
class SceneObject;

namespace widgets {

// Sizes the object's box collider (added when it has none) to its widget's rectangle, flat in z. Null when the
// object has no widget.
BoxCollider* fitColliderToWidget(SceneObject& object);
// Adds (or reuses) a box collider on the panel's object sized to its current final clip region.
BoxCollider* addColliderFromClip(Panel& panel);

}  // namespace widgets
}  // namespace engine
