#pragma once

#include "app/FrameTask.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"

class L2DModel;
class L2DRender;
namespace engine {
class SceneObject;
}

// Makes a figure from a loaded figure resource: instantiates it under `root`, loads the model into `render`
// and puts it at the root's origin with the scale it was made with, hidden, for the caller to show and keep.
// `isFigure` turns false when the resource holds no figure (what was made is destroyed again); `figure` stays
// empty then, and also when the figure went away while it loaded. Step it in place from the caller's task
// (`for (FrameTask t = L2DMakeFigure(...); t.MoveNext();) co_yield t.TakeYielded();`) so that it costs no frame
// of its own; the two out-values belong to that caller's frame.
FrameTask L2DMakeFigure(engine::AssetRef<> res, engine::SceneObject* root, L2DRender* render, bool& isFigure,
                        engine::Ref<L2DModel>& figure);
