/*
 * Shows one loaded character at a time, as a figure drawn into a render texture or as a plain
 * picture, and lets a figure react to touches. LoadChar fills one of two maps, and SetTexture or
 * SetCharVisible then picks the entry to show. Each frame handles the touch first, then counts
 * down the running reaction and the delayed voice. The loading tasks test their state again after
 * waiting, since the view, the model or the maps may have changed meanwhile.
 */
#include "live2d/Com_L2DCamera.h"

#include "app/GConst.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"
#include "present/UICamera.h"
#include "res/RMS.h"
#include "rules/GFunction.h"

#include <algorithm>

ENGINE_FIELDS(Com_L2DCamera, mTextureWidth, mTextureHeight)

namespace Com_L2DCamera_cpp {

constexpr const char* kSender = "Com_L2DCamera";

}  // namespace Com_L2DCamera_cpp

FrameTask Com_L2DCamera::Prepare() {
    if (mInst) co_return;
    const ResObjPtr holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(kPrefabName, holder, nullptr, nullptr);
    // Another Prepare may have finished during the wait; a second view must not be made.
    if (mInst) co_return;
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab) : nullptr;
    if (!made || !made->getComponent<Com_L2DCamera>()) {
        engine::log(engine::LogLevel::Error, Com_L2DCamera_cpp::kSender, "the figure view's prefab did not load");
        // An object without the component is of no use as the view, so it is removed instead of
        // staying in the scene.
        if (made) engine::scene::destroy(made);
        co_return;
    }
    engine::scene::dontDestroyOnLoad(made);
    // Hidden until a screen shows it.
    made->setActive(false);
}

void Com_L2DCamera::awake() {
    mCamObj = &object();
    mCamTrans = &object().transform();
    mCam = object().getComponent<engine::Camera>();
    if (!mCam) mCam = object().addComponent<engine::Camera>();
    // The size is read once, here: the authored fields must be filled in before awake, and later
    // changes to them do not resize the texture.
    mRenderTexture = std::make_shared<engine::render::RenderTexture>(mTextureWidth, mTextureHeight);
    mCam->targetTexture = mRenderTexture;
    mL2DTouch = object().addComponent<L2DTouch>();
    mL2DRender = object().addComponent<L2DRender>();
    mL2DModelDic.clear();
    mCharPngDic.clear();
    mInst = this;
}

void Com_L2DCamera::start() {}

void Com_L2DCamera::onDestroy() {
    // Only the current instance clears the pointer, so destroying another one leaves it in place.
    if (mInst.get() == this) mInst = nullptr;
}

void Com_L2DCamera::Show(bool isShow) {
    if (engine::SceneObject* o = mCamObj.get()) o->setActive(isShow);
}

L2DModel* Com_L2DCamera::Model(std::uint16_t charID) const {
    const auto found = mL2DModelDic.find(charID);
    return found == mL2DModelDic.end() ? nullptr : found->second.get();
}

void Com_L2DCamera::SetTalkData(std::uint16_t charID) {
    // The view holds one set of talk data, not one per character, so each call replaces the last
    // character's.
    mTalkData = GFunction::GetHometownTalkDataById(GFunction::GetBattleCharData(charID).live2DActionId);
}

FrameTask Com_L2DCamera::LoadChar(std::uint16_t charID, bool canTouch) {
    // The task can outlive the component; this reference tells after each wait whether it is still
    // there.
    const engine::Ref<Com_L2DCamera> self(this);
    if (mL2DModelDic.contains(charID) || mCharPngDic.contains(charID)) co_return;
    ++mLoadCount;
    const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(charID));
    const ResObjPtr holder = std::make_shared<ResObj>();
    co_yield RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
    if (!self || !holder->loadedObj) co_return;
    // A second load of the same character that ran meanwhile has won.
    if (mL2DModelDic.contains(charID) || mCharPngDic.contains(charID)) co_return;
    if (GFunction::ChkCharacterLive2D(charID)) {
        const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
        engine::SceneObject* made = prefab ? engine::assets::instantiate(*prefab) : nullptr;
        L2DModel* model = made ? made->getComponent<L2DModel>() : nullptr;
        if (!model) {
            engine::logf(engine::LogLevel::Error, Com_L2DCamera_cpp::kSender, "{} is not a figure template", name);
            if (made) engine::scene::destroy(made);
            co_return;
        }
        // Guards the model in the same way while its own load runs over several frames.
        const engine::Ref<L2DModel> keep(model);
        if (canTouch) SetTalkData(charID);
        co_yield model->Load(mL2DRender.get(), true);
        if (!self || !keep) co_return;
        made->transform().setParent(mCamTrans, false);
        made->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        model->Visible(false);
        // Entered only once loaded and hidden, so Model() does not hand out a half-loaded figure.
        mL2DModelDic[charID] = keep;
    } else if (auto texture = holder->loadedObj.as<engine::render::Texture2D>()) {
        mCharPngDic[charID] = texture;
    }
}

void Com_L2DCamera::SetCharVisible(std::uint16_t charID) {
    if (mNowShowChar != 0 && mNowShowChar != charID) {
        if (L2DModel* shown = Model(mNowShowChar)) shown->Visible(false);
    }
    // Only figures are handled here; for a character held as a picture mNowShowChar keeps its
    // value.
    if (L2DModel* model = Model(charID)) {
        model->Visible(true);
        mNowShowChar = charID;
        SetTalkData(charID);
    }
}

void Com_L2DCamera::SetTexture(engine::TextureWidget* uiTex, std::uint16_t charID) {
    if (mNowShowChar != 0) {
        if (L2DModel* shown = Model(mNowShowChar)) shown->Visible(false);
    }
    if (L2DModel* model = Model(charID)) {
        model->Visible(true);
        // All figures share the one render texture, so changing figures changes what is drawn into
        // it, while a picture brings its own texture.
        if (uiTex) uiTex->mainTexture = mRenderTexture->texture();
    } else if (const auto pic = mCharPngDic.find(charID); pic != mCharPngDic.end()) {
        if (uiTex) uiTex->mainTexture = pic->second;
    } else {
        // With nothing held for the character, the earlier figure is already hidden, but the
        // display and mNowShowChar stay as they were.
        return;
    }
    // Kept for ToCameraPixels, which maps touches through this widget's rectangle.
    mDisplay = uiTex;
    mNowShowChar = charID;
}

void Com_L2DCamera::Clear() {
    for (auto& [id, ref] : mL2DModelDic) {
        if (L2DModel* model = ref.get()) {
            // The model unloads while its object still exists; the destroy comes after.
            model->UnLoad();
            engine::scene::destroy(&model->object());
        }
        ref = nullptr;
    }
    mL2DModelDic.clear();
    for (auto& [id, texture] : mCharPngDic) texture = {};
    mCharPngDic.clear();
}

// ---- per frame ----

L2DModel* Com_L2DCamera::NowModel() const { return ChkNowModel() ? Model(mNowShowChar) : nullptr; }

bool Com_L2DCamera::ChkNowModel() const {
    // A picture has no entry among the models, so it fails here and gets no touches, countdowns or
    // voice.
    const L2DModel* model = Model(mNowShowChar);
    return model && model->RuntimeModel() && model->Loaded() && model->Visible();
}

void Com_L2DCamera::update() {
    // Runs before the countdowns, so a reaction started by this touch already loses this frame's
    // time.
    UpdateTouchL2D();
    UpdateActL2D();
    UpdateVoiceL2D();
}

engine::Vec2 Com_L2DCamera::ToCameraPixels(engine::Vec2 screen) const {
    const engine::TextureWidget* display = mDisplay.get();
    engine::Camera* ui = display ? UICamera::CameraFor2DUI() : nullptr;
    if (!display || !ui || !mRenderTexture) return screen;
    const auto corners = display->worldCorners();
    // Corners 0 and 2 are the bottom left and top right. If the widget spans x 100 to 320 on
    // screen and the texture is 440 wide, a touch at 210 becomes (110 / 220) * 440 = 220.
    const engine::Vec3 a = ui->worldToScreenPoint(corners[0]);
    const engine::Vec3 b = ui->worldToScreenPoint(corners[2]);
    const float w = b.x - a.x;
    const float h = b.y - a.y;
    // A rectangle with no extent on screen would divide by zero.
    if (w == 0.0f || h == 0.0f) return screen;
    return {(screen.x - a.x) / w * static_cast<float>(mRenderTexture->width()),
            (screen.y - a.y) / h * static_cast<float>(mRenderTexture->height())};
}

void Com_L2DCamera::UpdateTouchL2D() {
    L2DModel* model = NowModel();
    L2DTouch* touch = mL2DTouch.get();
    engine::Camera* cam = mCam.get();
    if (!model || !touch || !cam) return;
    touch->ProcessTouches();
    const TouchDetail& d = touch->mCurrentTouch;
    const engine::Vec2 pixels = ToCameraPixels(d.pos);
    const engine::Vec3 world = cam->screenToWorldPoint({pixels.x, pixels.y, 0.0f});
    // The focus point is taken relative to the camera's transform, so moving the view does not
    // shift the gaze.
    const engine::Vec3 local = mCamTrans->inverseTransformPoint(world);
    if (d.touchBegan) {
        std::int32_t area = 0;
        if (model->GetTouchIndex(*cam, pixels.x, pixels.y, area)) {
            OnTouchEvent(area);
            // A touch on a sensor area starts a reaction and leaves the gaze alone; elsewhere the
            // figure looks towards the point.
            return;
        }
        model->FocusOn(1.5f * local.x, 1.5f * local.y);
    } else if (d.draging) {
        model->SetTrakcing(true, false, false);
        model->FocusOn(1.5f * local.x, 1.5f * local.y + 0.1f);
    } else if (d.touchEnded) {
        model->SetTrakcing(false, false, false);
    }
}

void Com_L2DCamera::UpdateActL2D() {
    L2DModel* model = NowModel();
    // Zero or less means no reaction is running, so the reset below happens once: with 0.01 s left
    // and a frame of 0.016 s the time drops to -0.006, the face resets, and the next frame returns
    // here.
    if (!model || mL2DPlayTime <= 0.0f) return;
    mL2DPlayTime -= engine::clock().delta();
    if (mL2DPlayTime > 0.0f) return;
    // The reaction is over: the face goes back to rest.
    model->PlayExpression(model->FirstExpressionName());
    model->BlushVal(0.0f);
    model->EyeLightVal(0.0f);
    model->YandereVal(0.0f);
}

void Com_L2DCamera::UpdateVoiceL2D() {
    // A negative time means no voice is waiting. The countdown stands still while no loaded figure
    // is visible.
    if (!ChkNowModel() || mVoice2Time < 0.0f) return;
    mVoice2Time -= engine::clock().delta();
    if (mVoice2Time < 0.0f) PlayCurrentLive2DVoice(static_cast<std::int32_t>(mCurrentTalkMessage.voiceId));
}

void Com_L2DCamera::OnTouchEvent(std::int32_t touchIdx) {
    // A running reaction has to end before another touch can start one.
    if (mL2DPlayTime > 0.0f) return;
    mCurrentTalkMessage = GetRandomTalkMessage(touchIdx);
    // Area 0 stands for no line, and the touch then starts neither motion nor voice.
    if (mCurrentTalkMessage.sensorArea == 0) return;
    const TL2DActionSet set = GFunction::GetL2DActionSetById(mCurrentTalkMessage.actionSetId);
    if (L2DModel* model = NowModel()) {
        model->PlayMotionQueue(set);
        mL2DPlayTime = mCurrentTalkMessage.forcePlayTime;
    }
    if (mCurrentTalkMessage.voiceId2 != 0) {
        // With two voices, voiceId2 plays now and voiceId follows from UpdateVoiceL2D when this
        // second has run out.
        mVoice2Time = 1.0f;
        PlayCurrentLive2DVoice(static_cast<std::int32_t>(mCurrentTalkMessage.voiceId2));
    } else if (mCurrentTalkMessage.voiceId != 0) {
        // Cancels a voice still waiting from an earlier touch, which would otherwise cut this one
        // off.
        mVoice2Time = -1.0f;
        PlayCurrentLive2DVoice(static_cast<std::int32_t>(mCurrentTalkMessage.voiceId));
    }
}

void Com_L2DCamera::PlayCurrentLive2DVoice(std::int32_t soundID) {
    if (L2DModel* model = NowModel()) {
        model->StopVoice();
        model->PlayVoice(soundID);
    }
}

// Area ids of 32 and up give no line here, where the home screen tests the position in the talk list instead.
TTalkMessage Com_L2DCamera::GetRandomTalkMessage(std::int32_t touchIdx) const {
    // The range also makes the cast to one byte below lossless.
    if (touchIdx < 0 || touchIdx >= 32) return {};
    const auto& ids = mTalkData.sensorAreaIdAy;
    const auto at = std::find(ids.begin(), ids.end(), static_cast<std::uint8_t>(touchIdx));
    if (at == ids.end()) return {};
    const auto i = static_cast<std::size_t>(at - ids.begin());
    // The position in the list picks the mask, not the area id: area 7 found at position 2 uses
    // entry 2.
    return mTalkData.GetSensorRndMsg(0, GConst::DWORD_CHECK[i]);
}
