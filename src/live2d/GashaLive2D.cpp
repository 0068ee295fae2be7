/*
 * Loads a Live2D model from asset bytes, binds its textures and plays one motion over it. Enabling
 * builds a fresh motion queue; start loads the model, begins the motion again and takes a first
 * step, which update repeats before the render callback draws. A missing asset or a format error
 * leaves a null pointer or an empty queue that the later calls allow for.
 */
#include "live2d/GashaLive2D.h"

#include "engine/core/Log.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Motion.h"
#include "engine/l2d/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

ENGINE_FIELDS(GashaLive2D, mocFile, textures, motionFile)

GashaLive2D::~GashaLive2D() = default;

void GashaLive2D::StartMotion() {
    motionMgr = std::make_unique<engine::l2d::MotionQueue>();
    // Reset before the early return, so without a usable motion file the queue exists but is empty
    // and Step still updates the model.
    motion.reset();
    if (!motionFile) return;
    try {
        motion = engine::l2d::Motion::load(motionFile->bytes());
        motionMgr->start(motion);
    } catch (const engine::l2d::FormatError& e) {
        engine::logf(engine::LogLevel::Error, "GashaLive2D", "{}: motion {}: {} {}", object().name(), motionFile.name(),
                     e.member(), e.what());
    }
}

void GashaLive2D::onEnable() { StartMotion(); }

void GashaLive2D::start() {
    // Idempotent: figures already live keep working.
    engine::l2d::initialize();
    if (!mocFile) return;
    try {
        live2DModel = engine::l2d::Model::load(mocFile->bytes());
        ++mModelLoads;
    } catch (const engine::l2d::FormatError& e) {
        engine::logf(engine::LogLevel::Error, "GashaLive2D", "{}: model {}: {} {}", object().name(), mocFile.name(),
                     e.member(), e.what());
        return;
    }
    for (std::size_t i = 0; i < textures.size(); ++i) live2DModel->setTexture(static_cast<int>(i), textures[i]);
    // Replaces the queue onEnable may have started, so the motion begins together with the model.
    StartMotion();
    Step();
}

void GashaLive2D::update() { Step(); }

void GashaLive2D::Step() {
    if (!live2DModel || !motionMgr) return;
    const float w = live2DModel->canvasWidth();
    // A W × W view of the canvas, y down; a taller canvas reaches below the square.
    const engine::Mat4 p = engine::Mat4::ortho(0.0f, w, w, 0.0f, -50.0f, 50.0f);
    motionMgr->apply(*live2DModel);
    live2DModel->setMatrix(object().transform().localToWorld() * p);
    live2DModel->update();
}

void GashaLive2D::onDisable() {
    if (motionMgr) motionMgr->stopAll();
}

void GashaLive2D::onRenderObject(engine::Camera&) {
    if (live2DModel) live2DModel->draw();
}
