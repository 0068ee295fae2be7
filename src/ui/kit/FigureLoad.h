#pragma once

#include "app/FrameTask.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct TActionRoutineItem;
// The loader of a card's figure on a screen, or of its picture for a card without one: kept beside the other
// screen helpers so that any screen that stands a character finds it.
namespace FigureLoad {

// Where a screen stands a card's figure, or its picture when the card has no figure.
struct FigureStand {
    const char* sender = "";
    engine::Vec3 figurePos;
    engine::Vec3 picturePos;
    float pictureScale = 1.0f;
    // The picture loads on the default layer and then shows on the UI one (the small panel's cameras).
    bool pictureLoadsOffUI = false;
};
// Loads the card's figure resource under root and keeps what it made, shown, in figure or picture; logs a
// resource that did not load or holds no figure. Nothing is kept when owner goes away meanwhile. Step it in place
// from the screen's task (`for (FrameTask t = LoadFigure(...); t.MoveNext();) co_yield t.TakeYielded();`), so
// that it costs no frame of its own; the out-values belong to that caller's frame.
FrameTask LoadFigure(engine::Ref<engine::Component> owner, std::uint16_t charId, engine::Ref<engine::SceneObject> root,
                     engine::Ref<L2DRender> render, FigureStand stand, engine::Ref<L2DModel>& figure,
                     engine::Ref<T2DModel>& picture);

// The form for a screen that stands the card's figure at its root's origin as the figure's template made it, and
// shows a picture of its own for a card without one: loads the card's figure resource, makes the template under
// root and loads its model into render, keeping the template's scale through the load. figure holds the model from
// the moment it is made (a screen closing meanwhile takes it down with its root) and is shown once loaded; isFigure
// tells whether the template held one (what it made otherwise is destroyed). Stepped in place as LoadFigure is.
FrameTask LoadFigureKeepingScale(engine::Ref<engine::Component> owner, std::uint16_t charId,
                                 engine::Ref<engine::SceneObject> root, engine::Ref<L2DRender> render, bool& isFigure,
                                 engine::Ref<L2DModel>& figure);

// Loads the figure resource name and makes its figure under root, shown where root stands: the form for a screen
// that names the resource itself and keeps whatever else it shows in its own hands. isFigure tells a template
// without a figure component apart (logged from sender); figure stays null when nothing was made or owner went away
// meanwhile. Stepped in place as LoadFigure is.
FrameTask LoadNamedFigure(engine::Ref<engine::Component> owner, std::string name, engine::Ref<engine::SceneObject> root,
                          engine::Ref<L2DRender> render, const char* sender, bool& isFigure,
                          engine::Ref<L2DModel>& figure);

// Loads the character's figure resource (its full figure, not the card's) and makes the figure under root, shown:
// the form for a keeper who talks from a screen of its own. figure stays null, and the reason is logged from sender,
// for a character without a figure, a template without one, or an owner that went away meanwhile. Stepped in place
// as LoadFigure is.
FrameTask LoadCharFigure(engine::Ref<engine::Component> owner, std::uint16_t charId,
                         engine::Ref<engine::SceneObject> root, engine::Ref<L2DRender> render, const char* sender,
                         engine::Ref<L2DModel>& figure);

// The viewport of a full-screen figure's camera on a screen of height/width ratio: the figure stands on the lower
// 72 %, narrowed on the squarer screens so that it keeps its proportions.
std::array<float, 4> FigureViewport(float ratio);
// Takes cam as a screen's figure camera: its camera (with FigureViewport for the device's screen) and the figure
// renderer on it, added when the layout has none. Nothing without cam.
void BindFigureCamera(engine::SceneObject* cam, engine::Ref<engine::Camera>& camera, engine::Ref<L2DRender>& render);

// Makes camera draw into a texture of shown's size that shown displays, so that what it draws takes its place among
// the screen's widgets rather than under or over all of them. Null (and nothing changed) without either.
std::shared_ptr<engine::render::RenderTexture> DrawInto(engine::Camera* camera, engine::TextureWidget* shown);

// Whether a touch at worldPos, a point in the world of the figure camera figures, lands on screen (the screen's
// component) or on a widget under it, rather than on another screen drawn on top. The widgets' own hit test stands
// for the ray of the 2D UI camera: it ranks the widgets by what is drawn on top, as the player sees them, rather
// than by their distance along the ray. True without either camera.
bool ScreenOnTopAt(engine::Camera* figures, const engine::Vec3& worldPos, const engine::Component& screen);

// A chat routine step's voice on whichever of the two stands: a voice id from 1 up plays it, -1 stops the voice.
void PlayStepVoice(L2DModel* figure, T2DModel* picture, const TActionRoutineItem& step);

// Takes a screen's figure and picture down: the figure's voice stopped, both unloaded on a task of their own, and
// both references cleared at once, so that a load started next stands alone.
void RemoveFigure(engine::Ref<L2DModel>& figure, engine::Ref<T2DModel>& picture);

}  // namespace FigureLoad
