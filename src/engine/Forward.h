#pragma once

// The engine's classes by name only, for a header that holds them by pointer or reference: it includes this one
// line instead of writing its own list, and the source that uses a class includes the class's own header.
namespace engine {

// The scene.
class Component;
class SceneObject;
class Transform;

// The widgets.
class Button;
class ButtonColor;
class ButtonScale;
class CenterOnChild;
class EventTrigger;
class InputField;
class Label;
class Panel;
class PopupList;
class ScrollBar;
class ScrollView;
class Slider;
class Sprite;
class TextureWidget;
class UIRoot;
class Widget;

// The tweens.
class TweenAlpha;
class TweenPosition;
class TweenRotation;
class TweenScale;
class UITweener;

// The colliders.
class BoxCollider;
class Collider;
class Collider2D;
class PolygonCollider2D;

// The cameras and effects.
class Camera;
class ParticleSystem;

namespace render {
class Material;
class RenderTexture;
class Texture2D;
}  // namespace render

namespace anim {
class ClipPlayer;
}  // namespace anim

}  // namespace engine
