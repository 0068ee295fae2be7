#include "live2d/L2DModel.h"

#include "app/FrameTaskManager.h"
#include "engine/core/Log.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Motion.h"
#include "engine/l2d/Physics.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Backend.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "res/RMS.h"

ENGINE_FIELDS(L2DModel, mMocFile, mPhysicsFile, mPoseFile, mLipSyncFile, mExtraMtnFile, mTextureFileNameAy,
              mIdleMtnFilesAy, mMainMtnFilesAy, mExpFilesAy, DebugLine, mTextureClr)

namespace L2DModel_cpp {

constexpr const char* kSender = "L2DModel";
constexpr std::size_t kRunningMotions = 4;

std::array<std::string, 16> SensorParts() {
    std::array<std::string, 16> parts;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = engine::text::format8("D_REF.{0:D2}", static_cast<int>(i));
    return parts;
}

}  // namespace L2DModel_cpp

using L2DModel_cpp::kSender;

// The queues exist from construction (not only from start): a template whose load has no texture to wait for
// reaches its motions before its start callback has run.
L2DModel::L2DModel()
    : SENSOR_PARTS(L2DModel_cpp::SensorParts()),
      mEyeFocusTrack(std::make_unique<L2DEyeTrack>()),
      mMainMtnManager(std::make_unique<engine::l2d::MotionQueue>()),
      mLipSyncManager(std::make_unique<engine::l2d::MotionQueue>()),
      mExpressionManager(std::make_unique<engine::l2d::MotionQueue>()) {
    // A new motion fades in over the old ones fading out: room for a few, so that a switch finds it made.
    mMainMtnManager->reserve(L2DModel_cpp::kRunningMotions);
    mExpressionManager->reserve(L2DModel_cpp::kRunningMotions);
}

L2DModel::~L2DModel() = default;

void L2DModel::start() { mObjTrans = &object().transform(); }

// ---- loading ----

FrameTask L2DModel::Load(L2DRender* l2dRender, bool isNeedTouch) {
    const engine::Ref<L2DModel> self(this);
    engine::Ref<L2DRender> render(l2dRender);
    co_yield LoadModel();
    if (!self || !mLive2DModel) co_return;
    LoadMotion();
    LoadExpression();
    LoadPhysics();
    LoadPose();
    LoadExtraMtn();
    if (isNeedTouch) LoadSensorArea();
    mAlphaFade = std::make_unique<L2DAlphaFade>();
    mIsLoaded = true;
    PlayRandomIdle();
    SetTextureColor(mTextureClr);
    if (L2DRender* r = render.get()) {
        mModelRender = render;
        mRenderHandler = r->AddListener([this](engine::Camera&) { ModelPostRender(); });
    }
}

FrameTask L2DModel::LoadModel() {
    const engine::Ref<L2DModel> self(this);
    try {
        if (!mMocFile) throw engine::l2d::FormatError("", "the template names no model file");
        mLive2DModel = engine::l2d::Model::load(mMocFile->bytes());
    } catch (const engine::l2d::FormatError& e) {
        // Marked, so that a SafeUnLoadAndDestroy waiting for the load does not wait for ever; the task still ends
        // in its error for the manager to report.
        mIsFailed = true;
        engine::logf(engine::LogLevel::Error, L2DModel_cpp::kSender, "{}: model {}: {} {}", object().name(),
                     mMocFile ? mMocFile.name() : std::string("(none)"), e.member(), e.what());
        throw;
    }
    // Strictly one texture after another through one holder, which lets go of each once it is attached.
    const ResObjPtr holder = std::make_shared<ResObj>();
    for (std::size_t i = 0; i < mTextureFileNameAy.size(); ++i) {
        co_yield RMS::Inst()->LoadEx(mTextureFileNameAy[i], holder, nullptr, nullptr);
        if (!self || !mLive2DModel) co_return;
        if (auto texture = holder->loadedObj.as<engine::render::Texture2D>()) {
            mLive2DModel->setTexture(static_cast<int>(i), texture);
        } else {
            engine::logf(engine::LogLevel::Warning, L2DModel_cpp::kSender, "{}: texture {} did not load",
                         object().name(), mTextureFileNameAy[i]);
        }
        holder->DelObj();
    }
    // Canvas units to local space: the width spans -1..1, y grows upwards, the centre sits at the origin.
    const float w = mLive2DModel->canvasWidth();
    const float h = mLive2DModel->canvasHeight();
    const float sx = MULTI_SCALE / w;
    const float sy = -MULTI_SCALE / w;
    mModelMatrix = engine::Mat4::identity();
    mModelMatrix.m[0] = sx;
    mModelMatrix.m[5] = sy;
    mModelMatrix.m[10] = -1.0f;
    mModelMatrix.m[12] = -w * sx / 2.0f;
    mModelMatrix.m[13] = -h * sy / 2.0f;
    mModelScaleX = sx;
    mModelScaleY = sy;
    mCanvasX = w;
    mCanvasY = h;
}

void L2DModel::LoadMotion() {
    try {
        for (const auto* list : {&mIdleMtnFilesAy, &mMainMtnFilesAy}) {
            for (const auto& asset : *list) {
                if (!asset) throw engine::l2d::FormatError("", "a motion of the template is missing");
                if (mMotionDic.contains(asset.name())) continue;
                mMotionDic.emplace(asset.name(), engine::l2d::Motion::load(asset->bytes()));
            }
        }
        if (!mLipSyncFile) throw engine::l2d::FormatError("", "the template names no talk motion");
        auto talk = engine::l2d::Motion::load(mLipSyncFile->bytes());
        talk->setLoop(true);
        mLipSyncManager->start(std::move(talk));
    } catch (const engine::l2d::FormatError& e) {
        engine::logf(engine::LogLevel::Warning, kSender, "{}: motions end here: {} {}", object().name(), e.member(),
                     e.what());
    }
}

void L2DModel::LoadExpression() {
    try {
        for (const auto& asset : mExpFilesAy) {
            if (!asset) throw engine::l2d::FormatError("", "an expression of the template is missing");
            if (mExpressionDic.contains(asset.name())) continue;
            mExpressionDic.emplace(asset.name(), engine::l2d::Expression::load(asset->bytes()));
        }
    } catch (const engine::l2d::FormatError& e) {
        engine::logf(engine::LogLevel::Warning, kSender, "{}: expressions end here: {} {}", object().name(), e.member(),
                     e.what());
    }
}

void L2DModel::LoadPhysics() {
    if (!mPhysicsFile) return;
    try {
        mPhysics = engine::l2d::Physics::load(mPhysicsFile->textUtf8());
    } catch (const engine::l2d::FormatError& e) {
        engine::logf(engine::LogLevel::Warning, kSender, "{}: no physics: {} {}", object().name(), e.member(),
                     e.what());
    }
}

void L2DModel::LoadPose() {
    if (!mPoseFile) return;
    try {
        mPose = engine::l2d::Pose::load(mPoseFile->bytes());
    } catch (const engine::l2d::FormatError& e) {
        engine::logf(engine::LogLevel::Warning, kSender, "{}: no pose: {} {}", object().name(), e.member(), e.what());
    }
}

void L2DModel::LoadExtraMtn() {
    if (!mExtraMtnFile) return;
    mExtraMtnManager = std::make_unique<engine::l2d::MotionQueue>();
    try {
        auto motion = engine::l2d::Motion::load(mExtraMtnFile->bytes());
        motion->setLoop(true);
        mExtraMtnManager->start(std::move(motion));
    } catch (const engine::l2d::FormatError& e) {
        engine::logf(engine::LogLevel::Warning, kSender, "{}: no extra motion: {} {}", object().name(), e.member(),
                     e.what());
    }
}

// ---- per step ----

void L2DModel::fixedUpdate() {
    if (!mLive2DModel || !mIsLoaded || !mVisible) return;
    const engine::FrameClock& clock = engine::clock();
    const std::int64_t frame = clock.frameCount();
    if (frame == mLastFrame) return;
    // At rest, the figure steps as often as what shows it needs: the frames between draw it unchanged, and a
    // window then sends nothing of it.
    if (mIsUpdated && AtRest()) {
        const std::int64_t step = engine::ctx().renderBackend().restingStepMicros();
        if (step > 0 && clock.realTimeMicros() - mLastUpdateMicros < step) return;
    }
    mLastFrame = frame;
    mLastUpdateMicros = clock.realTimeMicros();
    UpdateModel();
    mIsUpdated = true;
}

bool L2DModel::AtRest() const {
    return mIdleMotion && mLipSyncType == ELipSyncType::NoSync && !(mAlphaFade && mAlphaFade->IsStart()) &&
           !(mEyeFocusTrack && mEyeFocusTrack->isEyeTracking) && engine::clock().realTimeMicros() >= mAwakeUntilMicros;
}

// What was just asked of the figure (a motion, a face, a gaze, a fade) blends in over about a second at the full
// frame rate.
void L2DModel::Wake() {
    constexpr std::int64_t kBlendMicros = 1'000'000;
    mAwakeUntilMicros = engine::clock().realTimeMicros() + kBlendMicros;
}

void L2DModel::UpdateModel() {
    engine::l2d::Model& model = *mLive2DModel;
    if (mMainMtnManager->isFinished() || (mPlayNextMtnTime != 0 && mPlayNextMtnTime < engine::l2d::userTimeMSec()))
        PlayNextMtn();
    model.loadParams();
    mMainMtnManager->apply(model);
    if (mExtraMtnManager) mExtraMtnManager->apply(model);
    // Everything below acts on top of this frame's motions only and never accumulates.
    model.saveParams();
    mExpressionManager->apply(model);
    model.addParam("PARAM_CHEEK", mBlushVal);
    model.addParam("PARAM_Eye_light", mEyeLightVal);
    model.addParam("PARAM_YANDERE", mYandereVal);
    model.addParam("PARAM_SKIRT_UP", mSkirtUpVal);
    mEyeFocusTrack->updateParam(model);
    switch (mLipSyncType) {
        case ELipSyncType::RealTime: model.setParam("PARAM_MOUTH_OPEN_Y", GetLipSyncValue(10.0f)); break;
        case ELipSyncType::PlayMtn: mLipSyncManager->apply(model); break;
        case ELipSyncType::NoSync: break;
    }
    if (mPose) mPose->apply(model);
    if (mPhysics) mPhysics->apply(model);
    if (mAlphaFade && mAlphaFade->IsStart()) mAlphaFade->UpdateParam(model, engine::clock().delta());
    model.update();
    if (DebugLine) UpdateSensorArea();
}

void L2DModel::UpdateModelLight() {
    if (mLive2DModel && mPhysics) mPhysics->apply(*mLive2DModel);
}

// ---- drawing ----

void L2DModel::ModelPostRender() {
    if (!mLive2DModel || !mIsLoaded || !mIsUpdated) return;
    if (mVisible) {
        DrawModel();
    } else if (mPhysics) {
        // Hair and cloth of a hidden figure keep settling while its camera renders.
        mPhysics->apply(*mLive2DModel);
    }
}

void L2DModel::DrawModel() {
    engine::Mat4 m;
    for (int i = 0; i < 16; ++i) m.m[static_cast<std::size_t>(i)] = mModelMatrix.m[static_cast<std::size_t>(i)];
    mLive2DModel->setMatrix(object().transform().localToWorld() * m);
    mLive2DModel->draw();
}

// ---- release ----

void L2DModel::Release(bool keepDictionaries) {
    if (mLive2DModel) mLive2DModel->release();
    mLive2DModel.reset();
    mMainMtnManager.reset();
    mExtraMtnManager.reset();
    mLipSyncManager.reset();
    mExpressionManager.reset();
    mMotionDic.clear();
    mExpressionDic.clear();
    if (!keepDictionaries) {
        mMotionDic = {};
        mExpressionDic = {};
    }
    mPhysics.reset();
    mPose.reset();
    mAlphaFade.reset();
    mDrawIndexCacheAy = {};
    mEyeFocusTrack.reset();
}

void L2DModel::UnLoad() { Release(false); }

FrameTask L2DModel::SafeUnLoadAndDestroy() {
    const engine::Ref<L2DModel> self(this);
    if (!mIsLoaded) {
        mVisible = false;
        // A load that failed never finishes: release at once rather than hold a frame-task slot for ever.
        while (self && !mIsLoaded && !mIsFailed) co_yield nullptr;
    }
    if (!self) co_return;
    Release(true);
    engine::scene::destroy(&object());
    if (RMS::IsExist()) RMS::Inst()->DoClearUnusedObj();
}

void L2DModel::onDestroy() {
    if (L2DRender* render = mModelRender.get()) render->RemoveListener(mRenderHandler);
}

bool L2DModel::HasTalkMotion() const { return mLipSyncManager && !mLipSyncManager->isFinished(); }
