#pragma once

#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/frame/EPage.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The stand-alone menu panel for places without the bottom bar (the exploration screen opens it). It has one level
// of pages: the menu itself, or one page shown in its frame under its title strip and back button (player
// information, settings, help), or a custom titled page that another screen opens into it. Transitions are
// locked from their start to their last animation; the panel stays alive, hidden, after closing.
class UI_Menu : public UISingleton<UI_Menu> {
    ENGINE_COMPONENT(UI_Menu, engine::Component)

public:
    using Action = std::function<void()>;

    static constexpr std::size_t BTN_COUNT = 12;
    // The buttons enabled in the exploration mode (indexes into mBtnAy).
    static constexpr std::size_t BTN_PLAYERINFO = 1;
    static constexpr std::size_t BTN_SETTINGS = 9;
    static constexpr std::size_t BTN_HELP = 11;
    const engine::Color TEXT_ENABLE_CLR{0.82f, 0.99f, 0.99f, 1.0f};
    const engine::Color TEXT_DISABLE_CLR{0.5f, 0.63f, 0.63f, 1.0f};

    struct BtnItemSet {
        engine::Ref<engine::SceneObject> mBtn;
        engine::Ref<engine::Label> mLblBtn;
    };

    // uiMode 0: every button; 1: exploration. Shows the panel on the menu when it is hidden; when it is shown,
    // only the mode and the page change.
    void OpenMenu(std::int32_t uiMode);
    // A custom page behind the black screen, titled titleStr (the page's standard title when empty); closeFunc is
    // its back action.
    void OpenTitlePage(std::u16string titleStr, Action openFunc, Action closeFunc);
    // Closes the page shown in the frame and returns to the menu.
    void BackToMenu() { CloseNowPage(); }

    void BtnSysMsgClick() {}
    void BtnPlayerInfoClick();
    void BtnFriendClick() {}
    void BtnMemoriesClick() {}
    void BtnCollectionClick() {}
    void BtnExchangeClick() {}
    void BtnAccountClick() {}
    void BtnOfficalClick() {}
    void BtnExchanceClick();
    void BtnSettingsClick();
    void BtnFansClick() {}
    void BtnHelpClick();
    void BtnCloseClick();

    std::int32_t mUiMode = 0;
    EPage mNowPage = EPage::MENU;
    bool mIsLock = false;
    std::u16string mTempTitle;
    std::array<BtnItemSet, BTN_COUNT> mBtnAy;

    bool IsBtnEnabled(std::size_t i) const;
    const std::u16string& TitleText() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void SetUI();
    void TitleShow();
    void TitleHide();
    void MenuShow(Action onFinished);
    void MenuHide(Action onFinished);
    void OpenPage(EPage aPage, Action openFunc, Action closeFunc);
    void OpenCustomPage(std::u16string titleStr, Action openFunc, Action closeFunc);
    void CloseNowPage();
    void ClearCallbacks();
    // Runs once, when the title strip's slide next ends.
    void OnTitleSlideEnd(Action action);
    bool TitleSliding() const;

    engine::Ref<engine::SceneObject> mObjMenu;
    engine::Ref<engine::UITweener> mAniMenu;
    engine::Ref<engine::TweenPosition> mTPBar;
    engine::Ref<engine::TweenAlpha> mTABar;
    engine::Ref<engine::TweenPosition> mTPBackBtn;
    engine::Ref<engine::TweenAlpha> mTABackBtn;
    engine::Ref<engine::Label> mLblTitle;
    engine::Ref<engine::BoxCollider> mScreenLock;
    engine::Ref<engine::Sprite> mBlackScreen;
    Action mOpenPageFunc;
    Action mClosePageFunc;
    Action mCustomCloseFunc;
};
