#pragma once

#include "app/FrameTask.h"
#include "data/THomeData.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/L2DTouch.h"

#include <cstdint>
#include <map>
#include <memory>

namespace engine {
class Camera;
class SceneObject;
class TextureWidget;
class Transform;
namespace render {
class RenderTexture;
class Texture2D;
}  // namespace render
}  // namespace engine

class L2DModel;
class L2DRender;
class L2DTouch;

// The figure view of other screens (the download screen): one camera, drawing into its render texture, that holds
// several loaded characters and shows one at a time; the shown one reacts to touches with a motion set, its voice
// and a talk line. A character without a figure is held as its picture.
//
// Touches: the camera draws into its texture, so a touch is taken into the texture's pixels through the texture
// widget last given to SetTexture (its screen rectangle spans the texture); without one, screen pixels are used
// as they are.
class Com_L2DCamera : public engine::Component {
    ENGINE_COMPONENT(Com_L2DCamera, engine::Component)

public:
    // The prefab of the view, in the download screen's bundle.
    static constexpr const char* kPrefabName = "Com_L2DCamera";

    inline static engine::Ref<Com_L2DCamera> mInst;
    static Com_L2DCamera* Inst() { return mInst.get(); }
    // Loads the prefab once, makes it persistent and waits for its start; nothing when it exists.
    static FrameTask Prepare();
    static void ResetStatics() { mInst = nullptr; }

    // Authored: the render texture's size in pixels.
    std::int32_t mTextureWidth = 440;
    std::int32_t mTextureHeight = 620;

    void Init() {}
    FrameTask LoadChar(std::uint16_t charID, bool canTouch);
    void SetCharVisible(std::uint16_t charID);
    void SetTexture(engine::TextureWidget* uiTex, std::uint16_t charID);
    void Show(bool isShow);
    void Clear();

    std::uint16_t NowShowChar() const { return mNowShowChar; }
    L2DModel* Model(std::uint16_t charID) const;
    bool HasPicture(std::uint16_t charID) const { return mCharPngDic.contains(charID); }
    std::size_t LoadedCount() const { return mL2DModelDic.size() + mCharPngDic.size(); }
    const TTalkMessage& CurrentTalkMessage() const { return mCurrentTalkMessage; }
    float PlayTime() const { return mL2DPlayTime; }
    const std::shared_ptr<engine::render::RenderTexture>& RenderTexture() const { return mRenderTexture; }
    engine::Camera* Cam() const { return mCam.get(); }
    L2DRender* Render() const { return mL2DRender.get(); }
    // How many character loads reached the resource loader, for tests of the once-only rule.
    int LoadCount() const { return mLoadCount; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    bool ChkNowModel() const;
    L2DModel* NowModel() const;
    void UpdateTouchL2D();
    void UpdateActL2D();
    void UpdateVoiceL2D();
    void OnTouchEvent(std::int32_t touchIdx);
    void PlayCurrentLive2DVoice(std::int32_t soundID);
    TTalkMessage GetRandomTalkMessage(std::int32_t touchIdx) const;
    void SetTalkData(std::uint16_t charID);
    // The touch position in the camera's own pixels.
    engine::Vec2 ToCameraPixels(engine::Vec2 screen) const;

    std::shared_ptr<engine::render::RenderTexture> mRenderTexture;
    engine::Ref<engine::SceneObject> mCamObj;
    engine::Transform* mCamTrans = nullptr;
    engine::Ref<engine::Camera> mCam;
    engine::Ref<L2DRender> mL2DRender;
    engine::Ref<L2DTouch> mL2DTouch;
    std::map<std::uint16_t, engine::Ref<L2DModel>> mL2DModelDic;
    std::map<std::uint16_t, engine::AssetRef<engine::render::Texture2D>> mCharPngDic;
    THometownTalkData mTalkData;
    TTalkMessage mCurrentTalkMessage;
    float mL2DPlayTime = 0.0f;
    float mVoice2Time = -1.0f;
    std::uint16_t mNowShowChar = 0;
    engine::Ref<engine::TextureWidget> mDisplay;
    int mLoadCount = 0;
};
