/*
 * Builds the figure in two halves around one yield: the prefab is instantiated and checked for an
 * L2DModel before it, and the transform is set and the reference handed out after it.
 */
#include "live2d/L2DFigure.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"

FrameTask L2DMakeFigure(engine::AssetRef<> res, engine::SceneObject* root, L2DRender* render, bool& isFigure,
                        engine::Ref<L2DModel>& figure) {
    figure = {};
    const auto prefab = res.as<engine::assets::Prefab>();
    engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab, root) : nullptr;
    L2DModel* model = made ? made->getComponent<L2DModel>() : nullptr;
    isFigure = model != nullptr;
    if (!model) {
        if (made) engine::scene::destroy(made);
        co_return;
    }
    // The object can be destroyed while frames pass, so a Ref crosses the yield and is tested
    // before the transform is touched.
    const engine::Ref<L2DModel> loaded(model);
    const engine::Vec3 scale = model->transform().localScale();
    model->Visible(false);
    FrameTask load = model->Load(render, true);
    co_yield std::move(load);
    if (!loaded) co_return;
    engine::Transform& t = loaded->transform();
    t.setLocalScale(scale);
    t.setLocalPosition({});
    t.setLocalRotation(engine::Quat::identity);
    figure = loaded;
}
