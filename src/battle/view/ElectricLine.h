#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {
class LineRenderer;
namespace render {
class Material;
}
}  // namespace engine

// The look of a lightning line, set on the effect template; the jitter grows with a point's distance from the
// nearer end, along the line up to rangeMin and across it up to rangeMax per step, and the ends never move.
class ElectricLineLook : public engine::Component {
    ENGINE_COMPONENT(ElectricLineLook, engine::Component)

public:
    // The line's material; a layout names a Material asset.
    engine::AssetRef<engine::render::Material> mat;
    int count = 5;
    engine::Color ColorStart;
    engine::Color ColorEnd;
    float startWidth = 0.01f;
    float endWidth = 0.001f;
    float rangeMin = 0.06f;
    float rangeMax = 0.12f;
};

// A lightning line from the object to a random point near it, redrawn every frame.
class electric_noTarget_nofollow : public ElectricLineLook {
    ENGINE_COMPONENT(electric_noTarget_nofollow, ElectricLineLook)

public:
    float ratioMax = 1;
    float ratioMin = -1;
    // Not used.
    float speed = 1;

    const engine::Vec3& Target() const { return target; }
    engine::LineRenderer* Line() const { return lineRender.get(); }

protected:
    void start() override;
    void update() override;

private:
    void NewTarget();

    engine::Ref<engine::LineRenderer> lineRender;
    engine::Vec3 target;
    float nextTime = 0;
};

// A lightning line through the object's last `count` positions, one recorded a little over every `time` seconds.
class electric_trail : public ElectricLineLook {
    ENGINE_COMPONENT(electric_trail, ElectricLineLook)

public:
    float time = 1;

    engine::LineRenderer* Line() const { return lineRender.get(); }
    const std::vector<engine::Vec3>& Recorded() const { return Varray; }

protected:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::LineRenderer> lineRender;
    float tcount = 0;
    std::vector<engine::Vec3> Varray;
};
