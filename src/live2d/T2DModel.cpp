/*
 * Runs a character shown as a still picture, with fixed touch areas and a voice. Load waits for
 * the texture, then turns the object's authored "sensor" children into areas and sets mIsLoaded,
 * the flag SafeUnLoadAndDestroy waits on before it tears the object down. Touch and bounds queries
 * go through SensorHit, as the areas do not move with a pose. One voice is tracked at a time in
 * mPlayingVoice, which is cleared by the stop callback.
 */
#include "live2d/T2DModel.h"

#include "app/SceneObjectUtil.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/SensorHit.h"
#include "live2d/UI_SensorArea.h"
#include "present/AudioSys.h"
#include "present/SoundBox.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "rules/GFunction.h"

#include <cmath>

void T2DModel::awake() { mT2DCharPic = object().getComponent<engine::TextureWidget>(); }

engine::TextureWidget* T2DModel::CharPic() const { return mT2DCharPic.get(); }

// The component can be destroyed while the texture loads, so self is checked before any member is
// used again. mIsLoaded is set last, so that Loaded() implies a filled sensor list.
FrameTask T2DModel::Load(std::uint16_t iCharId) {
    const engine::Ref<T2DModel> self(this);
    co_yield LoadTexture(iCharId);
    if (!self) co_return;
    LoadSensorArea();
    mIsLoaded = true;
}

FrameTask T2DModel::LoadTexture(std::uint16_t iCharId) {
    // A local of the coroutine, so the string stays alive across the wait below.
    const std::string name = engine::text::toUtf8(GFunction::GetAvgCharPicName(iCharId));
    co_yield GTextureSys::SetCharPic(mT2DCharPic.get(), name);
}

void T2DModel::LoadSensorArea() {
    mSensorList.clear();
    const int uiLayer = engine::scene::layerFromName("UI");
    // Children are named without padding, "sensor0" to "sensor254", and missing numbers are
    // skipped.
    for (int n = 0; n <= 254; ++n) {
        engine::SceneObject* child = SceneObjectUtil::FindChildSceneObjectByName(
            engine::Ref<engine::SceneObject>(&object()), "sensor" + std::to_string(n));
        if (!child) continue;
        auto* polygon = child->getComponent<engine::PolygonCollider2D>();
        if (!polygon) {
            // An authoring fault: the area is left out rather than dereferenced.
            engine::logf(engine::LogLevel::Error, "T2DModel", "{}: {} has no polygon collider", object().name(),
                         child->name());
            continue;
        }
        polygon->isTrigger = true;
        auto* area = child->addComponent<UI_SensorArea>();
        area->areaIdx = static_cast<std::uint16_t>(n);
        // The authored depth sets the priority: z = 0.25 gives 25. Rounding down keeps each
        // negative z below 0, where SensorHit::Best never picks the area; a plain cast would turn
        // -0.5 into 0 and make it eligible.
        area->priority = static_cast<std::int32_t>(std::floor(child->transform().localPosition().z * 100.0f));
        child->setLayer(uiLayer);
        mSensorList.push_back({n, engine::Ref<UI_SensorArea>(area)});
    }
}

void T2DModel::RemovePicture() {
    if (engine::TextureWidget* pic = mT2DCharPic.get(); pic && pic->mainTexture) pic->mainTexture = {};
}

// The sensor list and mIsLoaded stay as they are, so Loaded() does not change here.
void T2DModel::UnLoad() {
    RemovePicture();
    // Forgotten, not stopped: the voice plays on.
    mPlayingVoice = nullptr;
}

FrameTask T2DModel::SafeUnLoadAndDestroy() {
    const engine::Ref<T2DModel> self(this);
    if (!mIsLoaded) {
        // Hides the picture at once, while the loop below waits frame by frame for the running
        // Load to finish or the component to go.
        if (engine::TextureWidget* pic = mT2DCharPic.get()) pic->object().setActive(false);
        while (self && !mIsLoaded) co_yield nullptr;
    }
    if (!self) co_return;
    RemovePicture();
    mPlayingVoice = nullptr;
    engine::scene::destroy(&object());
    // The widget has already let go of its texture when DoClearUnusedObj runs. No member is used
    // after the destroy call.
    if (RMS::IsExist()) RMS::Inst()->DoClearUnusedObj();
}

// Unlike L2DModel, a miss leaves -1 in oIdx, and no polygon update is needed first.
bool T2DModel::GetTouchIndex(const engine::Camera& iCamera, float iXPos, float iYPos, std::int32_t& oIdx) {
    const engine::Vec3 world = iCamera.screenToWorldPoint({iXPos, iYPos, 0.0f});
    oIdx = SensorHit::Best(object(), {world.x, world.y}, mHits);
    return oIdx != -1;
}

engine::Bounds T2DModel::GetSensorBounds(std::int32_t sensorId) const {
    for (const SensorInfo& info : mSensorList) {
        if (info.sensorId == sensorId) return SensorHit::BoundsOf(info.sensorArea.get());
    }
    return {};
}

engine::Vec3 T2DModel::GetSensorCenterPosition(std::int32_t sensorId) const { return GetSensorBounds(sensorId).center; }

bool T2DModel::IsSensorPartExist(std::int32_t id) const {
    for (const SensorInfo& info : mSensorList) {
        if (info.sensorId == id) return true;
    }
    return false;
}

SoundBox* T2DModel::PlayingVoice() const { return mPlayingVoice.get(); }

void T2DModel::PlayVoice(std::int32_t vcID) { PlayVoice(vcID, 0.0f, 1.0f, 1.0f); }

void T2DModel::PlayVoice(std::int32_t vcID, float time, float vol, float pitch) {
    // Stopping comes first, so a callback that fires during the stop clears the old voice's
    // reference before the new one is stored. This also silences the old voice when there is no
    // AudioSys to play the next.
    StopVoice();
    if (!AudioSys::IsExist()) return;
    // The callback holds a Ref instead of a bare this, since after UnLoad the voice can outlast
    // the model.
    mPlayingVoice = AudioSys::Inst()->PlayL2DVoice(vcID, time, vol, pitch, [self = engine::Ref<T2DModel>(this)] {
        if (T2DModel* m = self.get()) m->OnVoiceStop();
    });
}

// Leaves mPlayingVoice set; clearing it is the job of OnVoiceStop.
void T2DModel::StopVoice() {
    if (SoundBox* box = mPlayingVoice.get()) box->StopSound();
}

void T2DModel::FadeVoice(float endValue, float time) {
    if (SoundBox* box = mPlayingVoice.get())
        TweenUtil::FadeVolume(*box, endValue, time, 0.0f, TweenUtil::Ease::Linear, nullptr);
}

void T2DModel::OnVoiceStop() { mPlayingVoice = nullptr; }
