/*
 * Plays one event video full-screen and then runs the caller's close action. SetUI has to come
 * before OpenUI, because the skip button and the load both read the static set-up. Showing the
 * screen loads the video, and the player's ready, end and error events take over from there. The
 * end of the video, the skip button and the error dialog's skip all lead to SkipVideo, which fades
 * to black before Close releases the player and destroys the screen.
 */
#include "ui/system/UI_MovieTexture.h"

#include "engine/scene/SceneObject.h"
#include "engine/video/VideoPlayer.h"
#include "present/CameraEff.h"
#include "res/RMSGlobal.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_Logo.h"

#include <utility>

void UI_MovieTexture::SetUI(std::int32_t playID, bool canSkip, Action closeEvt) {
    mNowPlayVideoID = playID;
    mCanSkip = canSkip;
    mCloseEvt = std::move(closeEvt);
}

void UI_MovieTexture::OpenUI() {
    if (mNowPlayVideoID > 0) {
        Inst()->Show(true);
        return;
    }
    if (mCloseEvt) mCloseEvt();
}

// Id 12 gives DATA_SERVER_URL followed by "Video/evtvideo_12.mp4". No slash is added between them,
// so the URL has to end with one.
std::string UI_MovieTexture::VideoUrl(std::int32_t id) {
    return RMSGlobal::DATA_SERVER_URL + "Video/evtvideo_" + std::to_string(id) + ".mp4";
}

void UI_MovieTexture::OnLoadComplete() {
    if (engine::SceneObject* skip = FindInLayout("B_Skip")) {
        mBtnSkipObj = skip;
        skip->setActive(mCanSkip);
        AddBtnEvent(skip, "BtnSkipClick", 0);
    }
    if (engine::SceneObject* movie = FindInLayout("MovieTexture")) {
        engine::VideoPlayer* player = movie->getOrAddComponent<engine::VideoPlayer>();
        mMediaCtrl = player;
        // The handlers hold a Ref and test it on each event, so one that fires after the screen is
        // gone does nothing.
        const engine::Ref<UI_MovieTexture> self(this);
        player->onReady += [self] {
            if (UI_MovieTexture* s = self.get()) s->OnVideoReady();
        };
        player->onEnd += [self] {
            if (UI_MovieTexture* s = self.get()) s->OnVideoEnd();
        };
        player->onError += [self](int code, int extra) {
            if (UI_MovieTexture* s = self.get()) s->OnVideoError(code, extra);
        };
    }
    // The waiting effect plays at "EffPos" while the video loads.
    if (engine::SceneObject* eff = FindInLayout("EffPos")) {
        mEffPosObj = eff;
        eff->setActive(true);
    }
}

void UI_MovieTexture::OnShow(bool isShow) {
    if (!isShow) return;
    // Cleared before LoadVideo, which goes straight to SkipVideo for an id below 1; a leftover
    // true would block that fade and leave the screen open.
    mClosing = false;
    LoadVideo({});
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, kFadeSecs, nullptr);
}

void UI_MovieTexture::LoadVideo(const std::vector<std::int32_t>&) {
    if (mNowPlayVideoID < 1) {
        SkipVideo({});
        return;
    }
    if (engine::VideoPlayer* player = mMediaCtrl.get()) player->load(VideoUrl(mNowPlayVideoID));
}

void UI_MovieTexture::OnVideoReady() {
    if (engine::VideoPlayer* player = mMediaCtrl.get()) {
        UI_Logo::ShowPicture(player);
        player->play();
    }
    if (engine::SceneObject* eff = mEffPosObj.get()) eff->setActive(false);
}

void UI_MovieTexture::OnVideoEnd() {
    // Muted at once, because the player is stopped only in Close, after the one-second fade.
    if (engine::VideoPlayer* player = mMediaCtrl.get()) player->setVolume(0.0f);
    BtnSkipClick();
}

void UI_MovieTexture::OnVideoError(int, int) {
    const engine::Ref<UI_MovieTexture> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetCommStr(SystemTexts::MovieFailed), true, u"SKIP", u"REPLAY",
        [self](const std::vector<std::int32_t>& ay) {
            if (UI_MovieTexture* s = self.get()) s->LoadVideo(ay);
        },
        [self](const std::vector<std::int32_t>& ay) {
            if (UI_MovieTexture* s = self.get()) s->SkipVideo(ay);
        },
        true, {});
    // After a failure the button appears even when mCanSkip is false, so a broken video cannot
    // hold the player here.
    if (engine::SceneObject* skip = mBtnSkipObj.get()) skip->setActive(true);
    if (engine::SceneObject* eff = mEffPosObj.get()) eff->setActive(true);
}

void UI_MovieTexture::BtnSkipClick() { SkipVideo({}); }

// A skip pressed while the fade to black already runs starts no second fade: Close would run twice.
void UI_MovieTexture::SkipVideo(const std::vector<std::int32_t>&) {
    if (mClosing) return;
    mClosing = true;
    const engine::Ref<UI_MovieTexture> self(this);
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, kFadeSecs, [self] {
        if (UI_MovieTexture* s = self.get()) s->Close();
    });
}

void UI_MovieTexture::Close() {
    if (engine::VideoPlayer* player = mMediaCtrl.get()) {
        player->stop();
        player->unload();
    }
    CloseAndDestroy();
    // The action is static, so it can still run after the screen is destroyed. The fade-in starts
    // last and uncovers whatever the action has opened.
    if (mCloseEvt) mCloseEvt();
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeIn, kFadeSecs, nullptr);
}

ENGINE_METHODS(UI_MovieTexture, BtnSkipClick)
