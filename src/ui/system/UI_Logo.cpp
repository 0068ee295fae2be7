/*
 * Joins two signals that may come in either order, the screen being shown and the video being
 * ready: each sets its own flag, and whichever comes second starts playback. The player's
 * callbacks hold a Ref to the screen and test it before calling, so a late report cannot reach a
 * destroyed one. End and error share one exit, which runs the stored action and then destroys the
 * screen.
 */
#include "ui/system/UI_Logo.h"

#include "app/SceneObjectUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/TextureWidget.h"

#include <utility>

void UI_Logo::Init() {
    UISingleton::Init();
    // Called directly so that loading the video does not wait for the layout; the layout's own
    // call later takes the early return.
    OnLoadComplete();
}

void UI_Logo::OpenUI(std::function<void()> endAction) {
    mEndAction = std::move(endAction);
    Show(true);
}

void UI_Logo::Show(bool isShow) {
    const bool wasVisible = Visible();
    UISingleton<UI_Logo>::Show(isShow);
    if (isShow && !wasVisible && !IsLoaded()) OnUiReady();
}

void UI_Logo::OnLoadComplete() {
    // Set by the first call, so a repeat neither adds the three listeners again nor reloads the
    // video.
    if (mTarvoLogo) {
        // The layout came after the video started: its widget takes the picture now.
        if (mIsTarvoVideoReady) ShowTarvoPicture();
        return;
    }
    engine::SceneObject* found = SceneObjectUtil::FindChildSceneObjectByName(&object(), "TarvoLogo");
    engine::Transform* child = found ? &found->transform() : nullptr;
    // Until the screen builds its layout, the player's object is made here under the same name.
    engine::SceneObject* holder = child ? &child->object() : engine::scene::createObject("TarvoLogo", &object());
    engine::VideoPlayer* player = holder->getOrAddComponent<engine::VideoPlayer>();
    mTarvoLogo = player;
    const engine::Ref<UI_Logo> self(this);
    player->onReady += [self] {
        if (UI_Logo* logo = self.get()) logo->OnTarvoReady();
    };
    player->onEnd += [self] {
        if (UI_Logo* logo = self.get()) logo->OnTarvoEnd();
    };
    player->onError += [self](int code, int extra) {
        if (UI_Logo* logo = self.get()) logo->OnTarvoError(code, extra);
    };
    // Comes last, so that a report raised during loading already finds its listener and mTarvoLogo
    // in place.
    player->load(kVideoPath);
}

// The texture widget beside the player shows what it decodes.
void UI_Logo::ShowPicture(engine::VideoPlayer* player) {
    if (!player) return;
    if (auto* widget = player->object().getComponent<engine::TextureWidget>())
        widget->mainTexture = player->targetTexture;
}

void UI_Logo::ShowTarvoPicture() {
    engine::VideoPlayer* player = mTarvoLogo.get();
    if (!player) return;
    engine::TextureWidget* widget = player->object().getComponent<engine::TextureWidget>();
    if (!widget) widget = FindInLayout<engine::TextureWidget>("TarvoLogo");
    if (widget) widget->mainTexture = player->targetTexture;
}

void UI_Logo::OnShow(bool isShow) {
    if (isShow) OnUiReady();
}

// May run more than once, from Show and again from OnShow; mHasPlayTarvo keeps the video from
// starting twice.
void UI_Logo::OnUiReady() {
    mIsUiReady = true;
    if (mIsTarvoVideoReady && !mHasPlayTarvo) PlayTarvoLogo();
}

void UI_Logo::OnTarvoReady() {
    mIsTarvoVideoReady = true;
    ShowTarvoPicture();
    if (mIsUiReady && !mHasPlayTarvo) PlayTarvoLogo();
}

void UI_Logo::PlayTarvoLogo() {
    mHasPlayTarvo = true;
    if (engine::VideoPlayer* player = mTarvoLogo.get()) player->play();
}

void UI_Logo::OnTarvoEnd() {
    // Taken first, so that it runs once even when the action ends the video itself.
    std::function<void()> action = std::exchange(mEndAction, nullptr);
    if (action) action();
    CloseAndDestroy();
}

// A video that fails must not hold up what follows, so both codes are ignored and the end action
// still runs.
void UI_Logo::OnTarvoError(int, int) { OnTarvoEnd(); }
