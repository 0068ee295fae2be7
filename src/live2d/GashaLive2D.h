#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine::l2d {
class Model;
class Motion;
class MotionQueue;
}  // namespace engine::l2d

// The gacha presentation's own small figure player: its model, textures and one motion authored on the object.
// The motion plays once from its start each time the object is enabled; the figure draws in the object's
// render-object callback over a W × W canvas square (W the canvas width, y down).
class GashaLive2D : public engine::Component {
    ENGINE_COMPONENT(GashaLive2D, engine::Component)

public:
    GashaLive2D() = default;
    GashaLive2D(const GashaLive2D&) = delete;
    GashaLive2D& operator=(const GashaLive2D&) = delete;
    ~GashaLive2D() override;

    engine::AssetRef<engine::assets::TextAsset> mocFile;
    std::vector<engine::AssetRef<engine::render::Texture2D>> textures;
    engine::AssetRef<engine::assets::TextAsset> motionFile;

    engine::l2d::Model* RuntimeModel() const { return live2DModel.get(); }
    engine::l2d::MotionQueue* Queue() const { return motionMgr.get(); }
    int ModelLoads() const { return mModelLoads; }

protected:
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onRenderObject(engine::Camera& camera) override;

private:
    void StartMotion();
    void Step();

    std::unique_ptr<engine::l2d::Model> live2DModel;
    std::shared_ptr<engine::l2d::Motion> motion;
    std::unique_ptr<engine::l2d::MotionQueue> motionMgr;
    int mModelLoads = 0;
};
