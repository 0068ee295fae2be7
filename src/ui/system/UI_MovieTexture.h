#pragma once

#include "engine/core/Ref.h"
#include "engine/video/VideoPlayer.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The event video screen: plays "Video/evtvideo_<id>.mp4" from the data server full-screen, with a skip button
// when allowed. A failing video asks whether to skip or replay. The set-up is static and outlives the screen.
class UI_MovieTexture : public UISingleton<UI_MovieTexture> {
    ENGINE_COMPONENT(UI_MovieTexture, engine::Component)

public:
    using Action = std::function<void()>;
    static constexpr float kFadeSecs = 1.0f;

    inline static std::int32_t mNowPlayVideoID = 0;
    inline static bool mCanSkip = true;
    inline static Action mCloseEvt;

    static void SetUI(std::int32_t playID, bool canSkip, Action closeEvt);
    // Shows the screen for a set video; without one (id 0 or less) runs the close action instead.
    static void OpenUI();
    // The address of the event video `id`.
    static std::string VideoUrl(std::int32_t id);

    void LoadVideo(const std::vector<std::int32_t>& unUse);
    void OnVideoReady();
    void OnVideoEnd();
    void OnVideoError(int iCode, int iCodeExtra);
    void BtnSkipClick();
    void SkipVideo(const std::vector<std::int32_t>& unUse);
    void Close();

    engine::VideoPlayer* Player() const { return mMediaCtrl.get(); }
    engine::SceneObject* SkipButton() const { return mBtnSkipObj.get(); }
    engine::SceneObject* EffPos() const { return mEffPosObj.get(); }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    engine::Ref<engine::VideoPlayer> mMediaCtrl;
    engine::Ref<engine::SceneObject> mBtnSkipObj;
    engine::Ref<engine::SceneObject> mEffPosObj;
    bool mClosing = false;
};
