#pragma once

#include "engine/core/Ref.h"
#include "engine/video/VideoPlayer.h"
#include "ui/kit/UISingleton.h"

#include <functional>

// The logo screen, which plays the intro video "video/tarvo.mp4" once at start-up through the video player of its
// child "TarvoLogo". The video plays when the screen is shown and the video is ready, in whichever order the two
// happen. Its end, or any error, runs the end action once and removes the screen.
class UI_Logo : public UISingleton<UI_Logo> {
    ENGINE_COMPONENT(UI_Logo, engine::Component)

public:
    static constexpr const char* kVideoPath = "video/tarvo.mp4";

    // Keeps endAction and shows the screen.
    void OpenUI(std::function<void()> endAction);
    // Without its layout yet, a request to show counts as the screen being ready.
    void Show(bool isShow) override;

    // Finds the player, listens to its reports and loads the video (once per screen).
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void OnUiReady();
    void OnTarvoReady();
    // Puts the player's picture on the texture widget of its object (the movie screen's too).
    static void ShowPicture(engine::VideoPlayer* player);
    // The logo's picture on the widget that shows it: the player's own, else the layout's TarvoLogo (the video
    // starts before the layout has loaded, so the player's object is not the layout's).
    void ShowTarvoPicture();
    void PlayTarvoLogo();
    // Runs the end action when there is one, then closes and destroys the screen.
    void OnTarvoEnd();
    void OnTarvoError(int iCode, int iCodeExtra);
    // The video has ended (also a test hook): OnTarvoEnd.
    void FinishVideo() { OnTarvoEnd(); }

    engine::VideoPlayer* Player() const { return mTarvoLogo.get(); }
    bool HasPlayed() const { return mHasPlayTarvo; }

protected:
    void Init() override;

private:
    engine::Ref<engine::VideoPlayer> mTarvoLogo;
    bool mIsUiReady = false;
    bool mIsTarvoVideoReady = false;
    bool mHasPlayTarvo = false;
    std::function<void()> mEndAction;
};
