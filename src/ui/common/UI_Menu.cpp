/*
 * Runs a menu panel whose button group and title strip slide in and out as pages open and close.
 * Showing the panel sets the buttons for mUiMode, then starts both slides. OpenPage,
 * OpenCustomPage and CloseNowPage store or run page callbacks and chain the next step to the end
 * of an animation. They share mIsLock, which keeps new page and back clicks out until the last
 * step clears it, so every path through these chains has to reach that step.
 */
#include "ui/common/UI_Menu.h"

#include "app/ComponentUtil.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_Explore.h"
#include "ui/system/UI_Help.h"
#include "ui/system/UI_PlayerInfomation.h"
#include "ui/system/UI_SystemSetting.h"

#include <string>
#include <utility>

using engine::SceneObject;

namespace {

constexpr float kBlackFadeSecs = 0.1f;
// The black sprite's fades run between this alpha and 1.
constexpr float kBlackAlphaLow = 0.01f;

// Pads to two digits: index 8 gives "B09" and index 9 gives "B10".
std::string BtnName(std::size_t i) { return (i + 1 < 10 ? "B0" : "B") + std::to_string(i + 1); }

namespace UI_Menu_cpp {
// Lets callers pass an empty action, which a direct call of std::function would answer with an
// exception.
void Run(const UI_Menu::Action& action) {
    if (action) action();
}
}  // namespace UI_Menu_cpp

}  // namespace

void UI_Menu::OnLoadComplete() {
    if (!LayoutRoot()) return;
    mObjMenu = FindInLayout("G1");
    if (SceneObject* menu = mObjMenu.get()) mAniMenu = menu->getComponent<engine::UITweener>();
    for (std::size_t i = 0; i < BTN_COUNT; ++i) {
        SceneObject* btn = FindInLayout("G1/" + BtnName(i));
        mBtnAy[i].mBtn = btn;
        mBtnAy[i].mLblBtn = ComponentUtil::GetChildComponentByName<engine::Label>(btn, "Label");
    }
    if (SceneObject* bar = FindInLayout("G_NameBack/S_Bar")) {
        mTPBar = bar->getComponent<engine::TweenPosition>();
        mTABar = bar->getComponent<engine::TweenAlpha>();
    }
    SceneObject* back = FindInLayout("G_NameBack/B_Back");
    if (back) mTPBackBtn = back->getComponent<engine::TweenPosition>();
    mTABackBtn = FindInLayout<engine::TweenAlpha>("G_NameBack/B_Back/S_Back");
    mLblTitle = FindInLayout<engine::Label>("G_NameBack/S_Bar/L_Title");
    if (SceneObject* lock = FindInLayout("screenLock")) {
        mScreenLock = lock->getComponent<engine::BoxCollider>();
        mBlackScreen = lock->getComponent<engine::Sprite>();
    }

    // Ordered by button index, so entry i belongs to mBtnAy[i]. BTN_PLAYERINFO, BTN_SETTINGS and
    // BTN_HELP count on the same order at 1, 9 and 11.
    static constexpr std::array<const char*, BTN_COUNT> kHandlers = {
        "BtnSysMsgClick",     "BtnPlayerInfoClick", "BtnFriendClick",  "BtnMemoriesClick",
        "BtnCollectionClick", "BtnExchangeClick",   "BtnAccountClick", "BtnOfficalClick",
        "BtnExchanceClick",   "BtnSettingsClick",   "BtnFansClick",    "BtnHelpClick"};
    for (std::size_t i = 0; i < BTN_COUNT; ++i) AddBtnEvent(mBtnAy[i].mBtn.get(), kHandlers[i], 0);
    // The group stays hidden until MenuShow switches it on.
    if (SceneObject* menu = mObjMenu.get()) menu->setActive(false);
    AddBtnEvent(back, "BtnCloseClick", 0);
}

void UI_Menu::OnShow(bool isShow) {
    if (!isShow) return;
    SetUI();
    TitleShow();
    MenuShow(nullptr);
}

void UI_Menu::OpenMenu(std::int32_t uiMode) {
    // The mode and page are set before Show, because OnShow reads both for the buttons and the
    // title.
    mUiMode = uiMode;
    mNowPage = EPage::MENU;
    if (!ExistAndVisible()) Show(true);
}

void UI_Menu::OpenTitlePage(std::u16string titleStr, Action openFunc, Action closeFunc) {
    OpenCustomPage(std::move(titleStr), std::move(openFunc), std::move(closeFunc));
}

void UI_Menu::SetUI() {
    if (engine::BoxCollider* lock = mScreenLock.get()) {
        // Mode 1 turns the full lock collider off and mode 0 turns it on; another value leaves it
        // as it was, while the loop below disables every button.
        if (mUiMode == 1) lock->setEnabled(false);
        if (mUiMode == 0) lock->setEnabled(true);
    }
    for (std::size_t i = 0; i < BTN_COUNT; ++i) {
        const bool on = mUiMode == 0 || (mUiMode == 1 && (i == BTN_PLAYERINFO || i == BTN_SETTINGS || i == BTN_HELP));
        SceneObject* btn = mBtnAy[i].mBtn.get();
        if (btn) {
            if (auto* button = btn->getComponent<engine::Button>()) button->setIsEnabled(on);
            // The collider follows the button's state, and IsBtnEnabled reads its answer from the
            // collider.
            if (auto* collider = btn->getComponent<engine::BoxCollider>()) collider->setEnabled(on);
        }
        if (engine::Label* label = mBtnAy[i].mLblBtn.get()) label->setColor(on ? TEXT_ENABLE_CLR : TEXT_DISABLE_CLR);
    }
}

bool UI_Menu::IsBtnEnabled(std::size_t i) const {
    if (i >= BTN_COUNT) return false;
    SceneObject* btn = mBtnAy[i].mBtn.get();
    auto* collider = btn ? btn->getComponent<engine::BoxCollider>() : nullptr;
    return collider && collider->enabled();
}

const std::u16string& UI_Menu::TitleText() const {
    // Static because the method returns a reference, which must stay valid when there is no title
    // label.
    static const std::u16string kNone;
    return mLblTitle ? mLblTitle->text() : kNone;
}

// ---- title strip and the panel's animation ----

void UI_Menu::TitleShow() {
    if (engine::Label* title = mLblTitle.get()) {
        if (!mTempTitle.empty())
            title->setText(std::exchange(mTempTitle, std::u16string()));
        else
            title->setText(GFunction::getPageTitle(mNowPage));
    }
    for (engine::UITweener* tween :
         {static_cast<engine::UITweener*>(mTPBar.get()), static_cast<engine::UITweener*>(mTABar.get()),
          static_cast<engine::UITweener*>(mTPBackBtn.get()), static_cast<engine::UITweener*>(mTABackBtn.get())})
        if (tween) tween->playForward();
}

void UI_Menu::TitleHide() {
    for (engine::UITweener* tween :
         {static_cast<engine::UITweener*>(mTPBar.get()), static_cast<engine::UITweener*>(mTABar.get()),
          static_cast<engine::UITweener*>(mTPBackBtn.get()), static_cast<engine::UITweener*>(mTABackBtn.get())})
        if (tween) tween->playReverse();
}

// The bar's position tween stands for the whole strip; without it the strip never counts as
// sliding.
bool UI_Menu::TitleSliding() const { return mTPBar && mTPBar->enabled(); }

// Call this before TitleHide, so the action is in place when the slide ends. Without a bar tween
// the action runs at once, which keeps the caller's chain, and the release of its lock, from
// stalling.
void UI_Menu::OnTitleSlideEnd(Action action) {
    engine::TweenPosition* slide = mTPBar.get();
    if (!slide) {
        UI_Menu_cpp::Run(action);
        return;
    }
    slide->setOnFinished(std::move(action));
}

// The panel's animation slides the button group in and out; the group shows at the start of the slide in and
// hides at the end of the slide out. Each play replaces the finished callback of the one before.
void UI_Menu::MenuShow(Action onFinished) {
    SceneObject* menu = mObjMenu.get();
    if (menu) menu->setActive(true);
    engine::UITweener* ani = mAniMenu.get();
    if (!ani) {
        UI_Menu_cpp::Run(onFinished);
        return;
    }
    // An empty action matters too: it replaces a callback left by MenuHide, which would switch the
    // group off again at the end of this slide.
    ani->setOnFinished(std::move(onFinished));
    ani->playForward();
}

void UI_Menu::MenuHide(Action onFinished) {
    engine::UITweener* ani = mAniMenu.get();
    const engine::Ref<SceneObject> menu = mObjMenu;
    // Holds its own reference to the group and tests it when it runs, as the group may be gone by
    // the end of the slide.
    auto end = [menu, onFinished = std::move(onFinished)] {
        if (SceneObject* group = menu.get()) group->setActive(false);
        UI_Menu_cpp::Run(onFinished);
    };
    // With no tween, or with the group already hidden, there is no slide to wait for, so the end
    // step runs straight away.
    if (!ani || !menu || !menu->activeInHierarchy()) {
        end();
        return;
    }
    ani->setOnFinished(std::move(end));
    ani->playReverse();
}

// Called once the menu is back or the panel is closing. A leftover mCustomCloseFunc would
// otherwise take over the back button of a later standard page, since OpenPage doesn't reset it.
void UI_Menu::ClearCallbacks() {
    mOpenPageFunc = nullptr;
    mClosePageFunc = nullptr;
    mCustomCloseFunc = nullptr;
}

// ---- pages ----

void UI_Menu::OpenPage(EPage aPage, Action openFunc, Action closeFunc) {
    // The test comes before anything is stored, so a click during a transition can't replace the
    // page or callbacks already in progress.
    if (mIsLock) return;
    mIsLock = true;
    // Drops an unused custom title, so that TitleShow picks the standard title of aPage.
    mTempTitle.clear();
    mNowPage = aPage;
    mOpenPageFunc = std::move(openFunc);
    mClosePageFunc = std::move(closeFunc);
    const engine::Ref<UI_Menu> self(this);
    // The page opens only after the buttons have slid out. The lock ends here while the strip is
    // still sliding in; BtnCloseClick covers that remainder with TitleSliding.
    MenuHide([self] {
        if (!self) return;
        UI_Menu_cpp::Run(self->mOpenPageFunc);
        self->TitleShow();
        self->mIsLock = false;
    });
    TitleHide();
}

// The strip slides out while the screen fades to black; at the end of the slide the page opens,
// the strip returns and the black fades away. mNowPage keeps its value, and mClosePageFunc isn't
// touched.
void UI_Menu::OpenCustomPage(std::u16string titleStr, Action openFunc, Action closeFunc) {
    mIsLock = true;
    mTempTitle = std::move(titleStr);
    mOpenPageFunc = std::move(openFunc);
    mCustomCloseFunc = std::move(closeFunc);
    const engine::Ref<UI_Menu> self(this);
    OnTitleSlideEnd([self] {
        if (!self) return;
        UI_Menu_cpp::Run(self->mOpenPageFunc);
        self->TitleShow();
        engine::Sprite* black = self->mBlackScreen.get();
        // Without the black sprite there is no second fade to wait for, so the lock is released
        // here instead.
        if (!black) {
            self->mIsLock = false;
            return;
        }
        TweenUtil::FadeAlpha(*black, 1.0f, kBlackAlphaLow, kBlackFadeSecs, 0.0f, engine::tween::Ease::OutQuad, [self] {
            if (self) self->mIsLock = false;
        });
    });
    TitleHide();
    if (engine::Sprite* black = mBlackScreen.get())
        TweenUtil::FadeAlpha(*black, kBlackAlphaLow, 1.0f, kBlackFadeSecs, 0.0f, engine::tween::Ease::OutQuad, nullptr);
}

// The page's close callback runs right away, while the strip slides out; the menu slides in after
// that. The callbacks are cleared and the lock released only at the end of the menu's slide.
void UI_Menu::CloseNowPage() {
    const engine::Ref<UI_Menu> self(this);
    OnTitleSlideEnd([self] {
        if (!self) return;
        self->MenuShow([self] {
            if (!self) return;
            self->ClearCallbacks();
            self->mIsLock = false;
        });
        self->TitleShow();
    });
    TitleHide();
    UI_Menu_cpp::Run(mClosePageFunc);
    // With the bar's tween present, this is set before the slide ends, so the TitleShow in the
    // callback above shows the menu's title.
    mNowPage = EPage::MENU;
}

void UI_Menu::BtnCloseClick() {
    // Both tests are needed, because a strip can still be sliding after the lock has been
    // released.
    if (TitleSliding() || mIsLock) return;
    mIsLock = true;
    if (mNowPage == EPage::MENU) {
        TitleHide();
        const engine::Ref<UI_Menu> self(this);
        // Closing from the menu waits for the slide out before hiding the panel. The panel lives
        // on, so the lock has to be cleared for the next opening.
        MenuHide([self] {
            if (!self) return;
            self->ClearCallbacks();
            if (UI_Explore::IsExist()) UI_Explore::Inst()->UnLock();
            self->Show(false);
            self->mIsLock = false;
        });
        return;
    }
    // A custom page's own back action starts the transition that releases the lock.
    if (mCustomCloseFunc) {
        UI_Menu_cpp::Run(mCustomCloseFunc);
        return;
    }
    CloseNowPage();
}

// ---- buttons ----

void UI_Menu::BtnPlayerInfoClick() {
    OpenPage(
        EPage::PLAYER_INFO, [] { UI_PlayerInfomation::Inst()->Show(true); },
        [] { UI_PlayerInfomation::CloseAndDestroy(); });
}

// Opens the main help as a page in the frame, with the title strip and the back button closing it.
void UI_Menu::BtnExchanceClick() {
    OpenPage(
        EPage::HELP, [] { UI_Help::OpenHelp(UI_Help::EHelpType::NORMAL, UI_Help::EHelpShowData::MAIN); },
        [] { UI_Help::CloseHelp(); });
}

void UI_Menu::BtnSettingsClick() {
    OpenPage(
        EPage::SETTING, [] { UI_SystemSetting::Inst()->Show(true); }, [] { UI_SystemSetting::CloseAndDestroy(); });
}

// Goes straight to the help screen without OpenPage, so the lock, the current page and the title
// stay as they are.
void UI_Menu::BtnHelpClick() { UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::EXPLORE); }

// Holds the twelve names in kHandlers and the back button's BtnCloseClick; the strings in
// OnLoadComplete have to match them.
ENGINE_METHODS(UI_Menu, BtnSysMsgClick, BtnPlayerInfoClick, BtnFriendClick, BtnMemoriesClick, BtnCollectionClick,
               BtnExchangeClick, BtnAccountClick, BtnOfficalClick, BtnExchanceClick, BtnSettingsClick, BtnFansClick,
               BtnHelpClick, BtnCloseClick)
