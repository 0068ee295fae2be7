/*
 * Loads character figures or pictures for screens, and holds the helpers that set up their camera,
 * test touches, play their voices and take them down. Each loader is a coroutine that waits for a
 * resource through RMS, makes an object from it under the screen's root and hands the result back
 * through reference parameters. The owner is tested again after the waits, because the screen can
 * go away during any of them. LoadCharFigure only adds a check and a name lookup before
 * LoadNamedFigure.
 */
#include "ui/kit/FigureLoad.h"

#include "app/FrameTaskManager.h"
#include "data/THomeData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DFigure.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "ui/kit/WidgetUtil.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace FigureLoad {

// The character check, not the template's content, chooses between figure and picture. At most one
// of the two out-references is written, and both keep their earlier values when the load fails,
// the root is gone or the template holds no figure.
FrameTask LoadFigure(engine::Ref<engine::Component> owner, std::uint16_t charId, engine::Ref<engine::SceneObject> root,
                     engine::Ref<L2DRender> render, FigureStand stand, engine::Ref<L2DModel>& figure,
                     engine::Ref<T2DModel>& picture) {
    const std::string name = engine::text::toUtf8(GFunction::GetT2DCharPicName(charId));
    const ResObjPtr holder = std::make_shared<ResObj>();
    if (RMS::IsExist()) {
        FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        co_yield std::move(load);
    }
    // The screen may have been destroyed during the wait; nothing is made for it then.
    if (!owner) co_return;
    engine::SceneObject* under = root.get();
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    if (prefab && under && GFunction::ChkCharacterLive2D(charId)) {
        // Made under the root at once (hidden): a screen destroyed while it loads takes it along.
        bool isFigure = false;
        engine::Ref<L2DModel> made;
        for (FrameTask t = L2DMakeFigure(holder->loadedObj, under, render.get(), isFigure, made); t.MoveNext();)
            co_yield t.TakeYielded();
        if (!isFigure) {
            // A template without a figure component is no figure.
            engine::logf(engine::LogLevel::Error, stand.sender, "{} is not a figure template", name);
        } else {
            if (!owner) co_return;
            // The model can be gone even though the template held a figure, so it is tested
            // separately from isFigure.
            if (L2DModel* model = made.get()) {
                model->transform().setLocalPosition(stand.figurePos);
                model->object().setActive(true);
                model->Visible(true);
                figure = made;
            }
        }
    } else if (prefab && under) {
        engine::SceneObject* made = engine::assets::instantiate(*prefab, under);
        // A picture template needs no T2DModel of its own; one is added when it is missing.
        T2DModel* loading = made ? made->getOrAddComponent<T2DModel>() : nullptr;
        if (loading) {
            if (stand.pictureLoadsOffUI) made->setLayer(engine::scene::layerFromName("Default"));
            // Held as a reference across the wait, since the object may be destroyed meanwhile and
            // a plain pointer would then dangle.
            const engine::Ref<T2DModel> ref(loading);
            FrameTask load = loading->Load(charId);
            co_yield std::move(load);
            if (!owner) co_return;
            if (T2DModel* shown = ref.get()) {
                engine::Transform& t = shown->transform();
                if (stand.pictureLoadsOffUI) shown->object().setLayer(engine::scene::layerFromName("UI"));
                // Placed only after the load, so the stand's values hold whatever Load did to the
                // transform.
                t.setLocalScale({stand.pictureScale, stand.pictureScale, stand.pictureScale});
                t.setLocalPosition(stand.picturePos);
                t.setLocalRotation(engine::Quat::identity);
                shown->object().setActive(true);
                picture = ref;
            }
        }
    } else {
        engine::logf(engine::LogLevel::Warning, stand.sender, "figure {} did not load", name);
    }
    holder->DelObj();
}

// The texture takes the widget's size at the time of the call; a later resize of the widget needs
// another call.
std::shared_ptr<engine::render::RenderTexture> DrawInto(engine::Camera* camera, engine::TextureWidget* shown) {
    if (!camera || !shown) return nullptr;
    auto texture = std::make_shared<engine::render::RenderTexture>(shown->width(), shown->height());
    camera->targetTexture = texture;
    shown->mainTexture = texture->texture();
    return texture;
}

FrameTask LoadFigureKeepingScale(engine::Ref<engine::Component> owner, std::uint16_t charId,
                                 engine::Ref<engine::SceneObject> root, engine::Ref<L2DRender> render, bool& isFigure,
                                 engine::Ref<L2DModel>& figure) {
    const ResObjPtr holder = std::make_shared<ResObj>();
    if (RMS::IsExist()) {
        FrameTask load =
            RMS::Inst()->LoadEx(engine::text::toUtf8(GFunction::GetT2DCharPicName(charId)), holder, nullptr, nullptr);
        co_yield std::move(load);
    }
    if (!owner) co_return;
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab, root.get()) : nullptr;
    L2DModel* model = made ? made->getComponent<L2DModel>() : nullptr;
    // False both when the template has no figure component and when the resource did not load, so
    // the caller cannot tell the two apart by it.
    isFigure = model != nullptr;
    if (model) {
        const engine::Ref<L2DModel> kept(model);
        figure = kept;
        // Read before Load and written back after it: a template made at scale 1.5 ends at 1.5
        // whatever Load sets.
        const engine::Vec3 scale = model->transform().localScale();
        FrameTask load = model->Load(render.get(), true);
        co_yield std::move(load);
        if (!owner) co_return;
        if (L2DModel* shown = kept.get()) {
            engine::Transform& t = shown->transform();
            t.setLocalScale(scale);
            t.setLocalPosition({});
            t.setLocalRotation(engine::Quat::identity);
            shown->object().setActive(true);
        }
    } else if (made) {
        engine::scene::destroy(made);
    }
    holder->DelObj();
}

FrameTask LoadNamedFigure(engine::Ref<engine::Component> owner, std::string name, engine::Ref<engine::SceneObject> root,
                          engine::Ref<L2DRender> render, const char* sender, bool& isFigure,
                          engine::Ref<L2DModel>& figure) {
    const ResObjPtr holder = std::make_shared<ResObj>();
    if (RMS::IsExist()) {
        FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
        co_yield std::move(load);
    }
    if (!owner) co_return;
    // When the resource did not load, isFigure keeps the value the caller gave it and nothing is
    // logged here, so the caller should set it beforehand, as LoadCharFigure does.
    if (holder->loadedObj) {
        engine::Ref<L2DModel> made;
        for (FrameTask t = L2DMakeFigure(holder->loadedObj, root.get(), render.get(), isFigure, made); t.MoveNext();)
            co_yield t.TakeYielded();
        if (!owner) co_return;
        if (L2DModel* model = made.get()) {
            model->Visible(true);
            // A null model with isFigure true means the template was right but the figure is not
            // there; that case is not logged.
            figure = made;
        } else if (!isFigure) {
            engine::logf(engine::LogLevel::Error, sender, "{} is not a figure", name);
        }
    }
    holder->DelObj();
}

FrameTask LoadCharFigure(engine::Ref<engine::Component> owner, std::uint16_t charId,
                         engine::Ref<engine::SceneObject> root, engine::Ref<L2DRender> render, const char* sender,
                         engine::Ref<L2DModel>& figure) {
    const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(charId));
    // Checked before the load, so a character without a figure loads nothing.
    if (!GFunction::ChkCharacterLive2D(charId)) {
        engine::logf(engine::LogLevel::Warning, sender, "character {} has no figure", name);
        co_return;
    }
    // Needed only to call LoadNamedFigure and not passed on. It lives in this coroutine's frame,
    // which outlasts the inner task stepped below.
    bool isFigure = false;
    for (FrameTask t =
             LoadNamedFigure(std::move(owner), name, std::move(root), std::move(render), sender, isFigure, figure);
         t.MoveNext();)
        co_yield t.TakeYielded();
}

// Picks the left edge and width by height/width ratio. A 1080x1920 screen gives 1.778 and the full
// width; 768x1024 gives 1.333, so the view starts at 0.127 and is 0.745 wide, leaving about the
// same margin on the right. Ratios outside the bands, such as 2.0 or 1.545, fall through to the
// full width.
std::array<float, 4> FigureViewport(float ratio) {
    if (ratio >= 1.77f && ratio <= 1.78f) return {0.0f, 0.28f, 1.0f, 1.0f};
    if (ratio >= 1.33f && ratio <= 1.34f) return {0.127f, 0.28f, 0.745f, 1.0f};
    if (ratio >= 1.45f && ratio <= 1.54f) return {0.08f, 0.28f, 0.84f, 1.0f};
    if (ratio >= 1.55f && ratio <= 1.64f) return {0.05f, 0.28f, 0.9f, 1.0f};
    return {0.0f, 0.28f, 1.0f, 1.0f};
}

void BindFigureCamera(engine::SceneObject* cam, engine::Ref<engine::Camera>& camera, engine::Ref<L2DRender>& render) {
    if (!cam) return;
    camera = cam->getComponent<engine::Camera>();
    render = cam->getOrAddComponent<L2DRender>();
    if (engine::Camera* c = camera.get()) {
        const int w = engine::device::device().width();
        // The casts keep the fraction, as integer division would turn 1920/1080 into 1. A width of
        // zero gives ratio 0, which ends in the full-width default.
        const float ratio =
            w > 0 ? static_cast<float>(engine::device::device().height()) / static_cast<float>(w) : 0.0f;
        const std::array<float, 4> v = FigureViewport(ratio);
        c->setRect({v[0], v[1], v[2], v[3]});
    }
}

bool ScreenOnTopAt(engine::Camera* figures, const engine::Vec3& worldPos, const engine::Component& screen) {
    engine::Camera* ui = WidgetUtil::CameraFor2DUI();
    if (!figures || !ui) return true;
    // The two cameras share no world space, so the point passes through viewport coordinates: the
    // figure camera gives its relative place in the view, and the UI camera turns that into the
    // screen point the hit test takes.
    const engine::Vec3 at = ui->viewportToScreenPoint(figures->worldToViewportPoint(worldPos));
    const std::optional<engine::widgets::PointerHit> hit = engine::widgets::eventSystem().hitTest({at.x, at.y});
    // No widget under the point means nothing covers the figure, so the touch counts as the
    // screen's own.
    if (!hit || !hit->object) return true;
    return hit->object == &screen.object() || hit->object->transform().isChildOf(screen.transform());
}

// The figure takes precedence when both are given. A voice of 0, or one below -1, leaves whatever
// is playing untouched.
void PlayStepVoice(L2DModel* figure, T2DModel* picture, const TActionRoutineItem& step) {
    if (figure) {
        if (step.voice >= 1)
            figure->PlayVoice(step.voice, step.voiceStart, step.voiceVol, step.voicePitch);
        else if (step.voice == -1)
            figure->StopVoice();
    } else if (picture) {
        if (step.voice >= 1)
            picture->PlayVoice(step.voice, step.voiceStart, step.voiceVol, step.voicePitch);
        else if (step.voice == -1)
            picture->StopVoice();
    }
}

// Either reference may be null and is then skipped, so calling this again after a removal does
// nothing. The unload tasks are handed to FrameTaskManager, so the caller does not have to step
// them.
void RemoveFigure(engine::Ref<L2DModel>& figure, engine::Ref<T2DModel>& picture) {
    if (L2DModel* model = figure.get()) {
        model->StopVoice();
        FrameTaskManager::StartFrameTaskEx(model->SafeUnLoadAndDestroy());
    }
    figure = nullptr;
    if (T2DModel* shown = picture.get()) FrameTaskManager::StartFrameTaskEx(shown->SafeUnLoadAndDestroy());
    picture = nullptr;
}

}  // namespace FigureLoad
