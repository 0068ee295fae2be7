#pragma once

#include "app/FrameTask.h"
#include "engine/assets/DelegateList.h"
#include "engine/core/Ref.h"
#include "engine/widgets/ActiveAnimation.h"
#include "ui/frame/EPage.h"
#include "ui/frame/TPageUnit.h"
#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class SceneObject;
class ScrollBar;
class Sprite;
class TweenPosition;
namespace anim {
class ClipPlayer;
}
}  // namespace engine

// The bottom bar, and with it the page stack that every full page is opened and closed through.
//
// Level A is the full page between the two bars: one is current, the ones left behind are stacked for the back
// button. Level B is at most one overlay over it (menu panel, chat, settings, ...). The page state is class-wide
// and outlives the bar, which is destroyed around battles; the level-B unit, the back action and the flags belong
// to the bar instance. Every page change is a frame task that holds the input lock for its whole length; the page
// state itself is updated at once, when the change is asked for.
class UI_MainBottom : public UISingleton<UI_MainBottom> {
    ENGINE_COMPONENT(UI_MainBottom, engine::Component)

public:
    using Action = std::function<void()>;

    static constexpr int BATTLE_RETURN_KIND_NUM = 2;
    static constexpr float BLACK_SCREEN_TIME = 0.1f;

    // ---- page sets ----
    // Root pages of the bar's buttons: opening one empties the stack, no back button, back goes home.
    static bool isBottomPage(EPage page);
    // Root pages reached from the menu: opening one empties the stack, back goes home.
    static bool isMenuPage(EPage page);
    // Root pages of the quest entrance: opening one empties the stack, back goes to QUEST.
    static bool isReturnQuestPage(EPage page);
    // Back goes to CONNECT_BATTLE_SEARCH.
    static bool isReturnConnMainPage(EPage page);

    // ---- page operations ----
    void openLvAPage(EPage page, Action openFunc, Action closeFunc, std::u16string title, bool isSaveNow,
                     int closePageNum, bool isTop, bool isBottom);
    // Leaves the level-A page for its fixed parent, or pops pageNum units (at least 1), or goes home.
    void closeLvAPage(int pageNum);
    void openLvBPage(EPage page, Action openFunc, Action closeFunc, std::u16string title, bool isTop, bool isBottom);
    void closeLvBPage();
    bool isLvBPageOpenned() const { return mNowLvBPage.Page != EPage::NONE; }
    static int nowLvAPageCount();

    void changePageTitle(std::u16string title, bool isBlackScreen, Action actFunc, Action newBackFunc,
                         bool isTitleIn);
    void changePageTitleNoEff(const std::u16string& title);
    void SetChangePageBackFunc(Action setBackFunc);
    // A one-shot action run before the next navigation of the bar's buttons (and, with isBack, before the next
    // default back action); a level-A page change drops it unrun.
    void setClickMainButtonAction(bool isBack, Action clickAction);
    void doClickMainButtonAction();

    // Record a unit without any page change.
    void setLvAPage(EPage page, Action openFunc, Action closeFunc, const std::u16string& title, bool isTop,
                    bool isBottom);
    void setLvBPage(EPage page, Action openFunc, Action closeFunc, const std::u16string& title);
    // Only LOCAL and FRONTIER_MAP are remembered; kind is 0 (area map) or 1 (frontier map).
    static void setBattleReturnPage(int kind, EPage page, Action openFunc, Action closeFunc, std::u16string title,
                                    bool isTop, bool isBottom);
    static int BattleReturnKind() { return mBattleReturnKind; }
    static const std::array<TPageUnit, BATTLE_RETURN_KIND_NUM>& BattleReturnPage() { return mBattleReturnPage; }
    static void ClearQuestPage();
    static void ClearPageStack() { mPageStack.clear(); }
    // With two or more stacked: the top one becomes the current level-A unit, with no screen change.
    static void ClearPageStackLast();

    // The busy gate: no page change, fade, slide, quick loading or server wait runs.
    bool isEventAnimeDone() const;
    void ScreenLock(bool isLock);
    void OpenCloseTopDown(bool isTop, bool isBottom);
    // Shows both bars.
    void openMain();
    // Runs the level-B then the level-A close function, then closes and destroys both bars; the page state stays.
    void closeMain();
    void backBtnFunc();
    // Runs the current back action (the back button's click).
    void clickedBackButton();
    std::u16string pageIdToString(EPage id) const;

    // The page state, read by tests and by the screens that look at where they are.
    static const std::vector<TPageUnit>& PageStack() { return mPageStack; }
    static const TPageUnit& NowLvAPage() { return mNowLvAPage; }
    const TPageUnit& NowLvBPage() const { return mNowLvBPage; }
    int ClosePageNum() const { return mClosePageNum; }
    bool IsChangePage() const { return mIsChangePage; }
    bool IsBlackScreen() const { return mIsBlackScreen; }

    // ---- the bar's other entry points ----
    // What EscBack answers until the bar's buttons exist.
    bool mEscBackResult = false;
    // Acts as the bar's back or home button; false when on the home screen with no back button.
    bool EscBack() {
        LogAction("EscBack");
        return mEscBackResult;
    }
    void updateMenuHint() { LogAction("updateMenuHint"); }
    void UpdateQuestHint() { LogAction("UpdateQuestHint"); }

    // A screen showing an inner view of its own takes over the back action with these, and clears them again.
    bool mIgnoreCloseLvA = false;
    Action mOverrideBackFunc;

    // ---- the bar's widgets that the page changes drive; found when its layout has loaded ----
    engine::Ref<engine::SceneObject> mDownBtnGrp;    // the bottom button row
    engine::Ref<engine::SceneObject> mCenterButtons;  // the menu panel's button group
    engine::Ref<engine::ScrollBar> mMenuSliderBar;
    engine::Ref<engine::SceneObject> mMenuTouch;
    engine::Ref<engine::SceneObject> mBackButton;
    engine::Ref<engine::Label> mBackNameText;  // the title label
    engine::Ref<engine::SceneObject> mScreenLock;
    engine::Ref<engine::SceneObject> mL2DLock;
    engine::Ref<engine::Sprite> mBlackScreen;
    engine::Ref<engine::TweenPosition> mIsTitleBarEvent;     // the title strip's slide
    engine::Ref<engine::TweenPosition> mIsBackButtonEvent;   // the back button's slide
    engine::assets::DelegateList mTitleBarEvent;                      // plays both slides as a toggle
    // The menu panel's animation and its play settings. Without a player the group is shown and hidden at once.
    struct TCenterButtonsAnime {
        engine::Ref<engine::anim::ClipPlayer> player;
        std::string clip;
        engine::ActiveAnimation::Direction direction = engine::ActiveAnimation::Direction::Toggle;
        engine::ActiveAnimation::EnableCondition enable = engine::ActiveAnimation::EnableCondition::EnableThenPlay;
        engine::ActiveAnimation::DisableCondition disable =
            engine::ActiveAnimation::DisableCondition::DisableAfterReverse;
    } mCenterButtonsAnime;
    engine::Ref<engine::ActiveAnimation> mIsCenterButtonsPlay;
    // The layout is loaded and wired: page changes wait for it.
    bool mLoadCompleteDone = false;

    // Finds the widgets above under the bar's object by their layout names, unlocks input and lets the page
    // changes run. Called when the bar's layout has loaded.
    void BindPageWidgets();

    void Show(bool isShow) override;
    void OnLoadComplete() override { BindPageWidgets(); }

protected:
    void onDestroy() override;

private:
    FrameTask nextLvAPage(std::u16string title, Action openPage, Action closePage, bool firstOpen, bool isTop,
                          bool isBottom);
    FrameTask nextLvBPage(std::u16string title, Action openPage, Action closePage, bool isTop, bool isBottom);
    FrameTask nextPageTitle(std::u16string title, bool isBlackScreen, Action actFunc);
    // The page-change task's first two steps: a frame, then the lock once the layout is there.
    void StartPageTask(FrameTask task);
    // A page change takes (true) or gives back (false) the input lock.
    void HoldPageChange(bool hold);
    bool SlidesIdle() const;
    bool PageWaitDone(bool withBlackScreen) const;
    void showBlackScreen(bool isShow);
    void closeAllEventAnime();
    void openAllEventAnime(const std::u16string& titleName, bool isAnime, bool isTitleBar);
    void showBackBtn(bool isShow);
    void PlayCenterButtonsAnime(bool opening);
    void RunGuarded(const Action& action, const char* what) const;
    static TPageUnit HomeUnit();

    // Class-wide page state.
    inline static std::vector<TPageUnit> mPageStack;  // top at the back
    inline static TPageUnit mNowLvAPage{true};
    inline static std::u16string mHomeTitle, mLocalTitle, mCityTitle, mExploreInfoTitle, mFrontierMapTitle;
    inline static std::array<TPageUnit, BATTLE_RETURN_KIND_NUM> mBattleReturnPage{};
    inline static int mBattleReturnKind = 0;
    static void ResetPageState();
    static bool sResetHooked;

    // Per bar.
    TPageUnit mNowLvBPage{true};
    Action mBackFunc;
    int mClosePageNum = 1;
    Action mClickAction;
    bool mIsBackAction = true;
    bool mIsChangePage = false;
    bool mIsBlackScreen = false;
};
