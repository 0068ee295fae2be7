/*
 * Gives a figure touch areas that follow its animation. LoadSensorArea makes one child object with
 * a polygon trigger for each matching drawable it finds, and UpdateSensorArea later writes the
 * current vertices into those polygons. The touch and bounds queries run that update first, so
 * they answer for the present pose, and then leave the choice of area and the bounds to SensorHit.
 * mSensorList ties each drawable index to its sensor number and area.
 */
#include "engine/core/Log.h"
#include "engine/l2d/Model.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "live2d/L2DModel.h"
#include "live2d/SensorHit.h"
#include "live2d/UI_SensorArea.h"

// mLive2DModel must be set before this runs. Cache entries for empty part names keep -1.
void L2DModel::LoadSensorArea() {
    engine::l2d::Model& model = *mLive2DModel;
    mDrawIndexCacheAy.assign(SENSOR_PARTS.size(), -1);
    for (std::size_t i = 0; i < SENSOR_PARTS.size(); ++i) {
        if (!SENSOR_PARTS[i].empty()) mDrawIndexCacheAy[i] = model.drawableIndex(SENSOR_PARTS[i]);
    }
    mSensorList.clear();
    const int uiLayer = engine::scene::layerFromName("UI");
    // Numbers have at least two digits, so 7 looks up D_REF.07 and 123 looks up D_REF.123. Gaps in
    // the numbering are skipped.
    for (int n = 0; n <= 254; ++n) {
        const int index = model.drawableIndex(engine::text::format8("D_REF.{0:D2}", n));
        if (index < 0) continue;
        engine::SceneObject* sensor = engine::scene::createObject("sensor" + std::to_string(n), &object());
        engine::Transform& t = sensor->transform();
        // With an identity local transform the polygon's points are in the figure's own space,
        // which is what the map in UpdateSensorArea produces.
        t.setLocalPosition({0.0f, 0.0f, 0.0f});
        t.setLocalRotation(engine::Quat::identity);
        t.setLocalScale({1.0f, 1.0f, 1.0f});
        auto* collider = sensor->addComponent<engine::PolygonCollider2D>();
        collider->isTrigger = true;
        // A part keeps its vertex count, so its points never need more room than this, however late it first shows.
        collider->points.reserve(model.uvs(index).size() / 2);
        auto* area = sensor->addComponent<UI_SensorArea>();
        area->areaIdx = static_cast<std::uint16_t>(n);
        area->priority = 0;
        sensor->setLayer(uiLayer);
        mSensorList.push_back({index, n, engine::Ref<UI_SensorArea>(area)});
        if (n == 25) mIsSkirt = true;
    }
}

void L2DModel::UpdateSensorArea() {
    if (!mLive2DModel) return;
    engine::l2d::Model& model = *mLive2DModel;
    if (!mIsPrioritySet) {
        // Once per load: an area drawn in front wins over one behind it.
        for (SensorInfo& info : mSensorList) {
            if (UI_SensorArea* area = info.sensorArea.get()) area->priority = model.drawOrder(info.drawIndex);
        }
        mIsPrioritySet = true;
    }
    // The same map as the model matrix, so the polygons sit exactly on the drawn figure.
    engine::Mat4 map = engine::Mat4::identity();
    // Scales a point and puts the canvas centre at the origin: x becomes mModelScaleX * (x -
    // mCanvasX / 2). With scale 2 and canvas width 10, x = 5 gives 0 and x = 10 gives 10.
    map.m[0] = mModelScaleX;
    map.m[5] = mModelScaleY;
    map.m[12] = -mModelScaleX * mCanvasX * 0.5f;
    map.m[13] = -mModelScaleY * mCanvasY * 0.5f;
    for (SensorInfo& info : mSensorList) {
        UI_SensorArea* area = info.sensorArea.get();
        if (!area) continue;
        engine::SceneObject& sensor = area->object();
        const auto points = model.transformedPoints(info.drawIndex);
        // A part without points has its sensor switched off, so that its last polygon does not
        // linger as a target; it comes back on once there are points again.
        if (!points) {
            if (sensor.activeSelf()) sensor.setActive(false);
            continue;
        }
        if (!sensor.activeSelf()) sensor.setActive(true);
        auto* collider = sensor.getComponent<engine::PolygonCollider2D>();
        if (!collider) continue;
        collider->setPoints(*points, map);
        if (DebugLine) {
            const engine::Transform& t = sensor.transform();
            const std::size_t n = collider->points.size();
            for (std::size_t i = 0; i < n; ++i) {
                const engine::Vec2 a = collider->points[i];
                // The modulo joins the last point to the first to close the outline.
                const engine::Vec2 b = collider->points[(i + 1) % n];
                engine::render::debugLine(t.transformPoint({a.x, a.y, 0.0f}), t.transformPoint({b.x, b.y, 0.0f}),
                                          engine::Color::red);
            }
        }
    }
}

// A miss returns false with oIdx 0, which is also what a hit on area 0 stores, so only the return
// value tells them apart.
bool L2DModel::GetTouchIndex(const engine::Camera& iCamera, float iXPos, float iYPos, std::int32_t& oIdx) {
    const engine::Vec3 world = iCamera.screenToWorldPoint({iXPos, iYPos, 0.0f});
    UpdateSensorArea();
    const std::int32_t best = SensorHit::Best(object(), {world.x, world.y}, mHits);
    oIdx = best < 0 ? 0 : best;
    return best >= 0;
}

const L2DModel::SensorInfo* L2DModel::FindSensor(std::int32_t sensorId) const {
    for (const SensorInfo& info : mSensorList) {
        if (info.sensorId == sensorId) return &info;
    }
    return nullptr;
}

// An unknown id gives empty bounds without updating anything. The pointer from FindSensor stays
// valid across the update, which adds and removes no list elements.
engine::Bounds L2DModel::GetSensorBounds(std::int32_t sensorId) {
    const SensorInfo* info = FindSensor(sensorId);
    if (!info) return {};
    UpdateSensorArea();
    return SensorHit::BoundsOf(info->sensorArea.get());
}

engine::Vec3 L2DModel::GetSensorCenterPosition(std::int32_t sensorId) {
    if (!FindSensor(sensorId)) return {};
    return GetSensorBounds(sensorId).center;
}

// Also true while the part is hidden and its sensor object inactive.
bool L2DModel::IsSensorPartExist(std::int32_t id) const { return FindSensor(id) != nullptr; }
