#pragma once

#include "app/FrameTask.h"
#include "data/TStageReplies.h"
#include "data/TStoreReplies.h"
#include "engine/Forward.h"
#include "engine/assets/DelegateList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/widgets/ActiveAnimation.h"
#include "rules/EProductType.h"
#include "ui/frame/EPage.h"
#include "ui/kit/GPageStack.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The bottom bar, and with it the page stack that every full page is opened and closed through.
//
// Level A is the full page between the two bars: one is current, the ones left behind are stacked for the back
// button. Level B is at most one overlay over it (menu panel, chat, settings, ...). The page state is class-wide
// and outlives the bar, which is destroyed around battles; the level-B unit, the back action and the flags belong
// to the bar instance. Every page change is a frame task that holds the input lock for its whole length; the page
// state itself is updated at once, when the change is asked for.
class UI_MainBottom : public UISingleton<UI_MainBottom> {
    ENGINE_COMPONENT(UI_MainBottom, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_MainBottom> mRoleFollow{this, &UI_MainBottom::OnRoleChange};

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

    void changePageTitle(std::u16string title, bool isBlackScreen, Action actFunc, Action newBackFunc, bool isTitleIn);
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
    static void ClearPageStack() { GPageStack::Clear(); }
    // With two or more stacked: the top one becomes the current level-A unit, with no screen change.
    static void ClearPageStackLast() { GPageStack::ClearLast(); }

    // The busy gate: no page change, fade, slide, quick loading or server wait runs.
    bool isEventAnimeDone() const;
    void ScreenLock(bool isLock);
    void OpenCloseTopDown(bool isTop, bool isBottom);
    // Shows both bars.
    void openMain();
    // Shows both bars back from a battle: the stack is emptied and the remembered map page becomes the current
    // level-A unit (its open action is not run here), so the bar's buttons close that map.
    void openMainAtBattleReturn();
    // Runs the level-B then the level-A close function, then closes and destroys both bars; the page state stays.
    void closeMain();
    void backBtnFunc();
    // The back button's click: runs the current back action, unless the buttons are locked or the bar is busy.
    void clickedBackButton();
    std::u16string pageIdToString(EPage id) const;

    // The page state, read by tests and by the screens that look at where they are.
    static const std::vector<TPageUnit>& PageStack() { return GPageStack::Stack(); }
    static const TPageUnit& NowLvAPage() { return GPageStack::NowLvAPage(); }
    const TPageUnit& NowLvBPage() const { return mNowLvBPage; }
    int ClosePageNum() const { return mClosePageNum; }
    bool IsChangePage() const { return mIsChangePage; }
    bool IsBlackScreen() const { return mIsBlackScreen; }
    // Back to a client that has opened no page yet (the engine's reset does it; so does a run that starts its pages
    // again on the same engine).
    static void ResetPageState();

    // ---- the bar's buttons, badges and lock ----
    // The centre buttons of the menu panel that have an action.
    static constexpr int CENTER_BUTTON_NUM = 12;
    // What a badge shows for counts above 99.
    static constexpr std::u16string_view HINT_MAX = u"99+";
    // Where the MyCard top-up button leads; empty in builds without that store (the button then does nothing).
    inline static std::string mMyCardTopUpUrl;

    // One button of the menu panel, by its object name.
    struct TMenuBtn {
        std::string btnName;
        engine::Ref<engine::SceneObject> menuBtnObj;
    };

    // The five main buttons; each receives the clicked button object.
    void clickedHomeButton(engine::SceneObject* btnObj);
    void clickedQuestButton(engine::SceneObject* btnObj);
    void clickedShopButton(engine::SceneObject* btnObj);
    void clickedHireButton(engine::SceneObject* btnObj);
    void clickedMenuButton(engine::SceneObject* btnObj);
    // The centre buttons of the menu panel.
    void clickedB01();
    void clickedB02();
    void clickedB03();
    void clickedB04();
    void clickedB05();
    void clickedB08();
    void clickedB10();
    void clickedB12();
    void clickedB13();
    void clickedB20();
    void clickedB21();
    void clickedB22();
    // The yes of the reset-account question: back to the title with no saved account.
    void DoResetAccount(const std::vector<std::int32_t>& praAy);

    // The device's back key for the page frame: the back button when it shows, else the home button; false only
    // when nothing was done because the home page is up.
    bool EscBack();
    // Opens the store page at an entry; on the store page already, turns the store to that entry.
    void OpenShop(EEntryType entryType);
    // Locks (or unlocks) the five main buttons and the back button; locked, their click sounds say so.
    void LockButton(bool isLock);
    bool isLockButton() const { return mIsLockButton; }
    // Shows or hides the content of both bars at once.
    void OpenCloseUI(bool swi);

    // Badges: friend invitations (with the menu button's), missions waiting, and the gacha's free draw.
    void updateMenuHint();
    void UpdateQuestHint();
    // Asks the server for the gacha flag; its reply comes back through SetGachaHint.
    void UpdateGachaHint();
    void SetGachaHint(std::uint8_t aSave);

    void setEventOnCenterButtons();
    void setMenuBtn();
    void setMenuBtnState();
    const std::vector<TMenuBtn>& MenuBtnList() const { return mMenuBtnList; }

    // Plays the title strip's and the back button's slides as a toggle: the title bar's event list in the layout
    // calls it.
    void PlayTitleBarSlides();

    // A screen showing an inner view of its own takes over the back action with these, and clears them again.
    bool mIgnoreCloseLvA = false;
    Action mOverrideBackFunc;

    // ---- the bar's widgets that the page changes drive; found when its layout has loaded ----
    engine::Ref<engine::SceneObject> mDownBtnGrp;  // the bottom button row
    engine::Ref<engine::SceneObject> mHomeButton;
    engine::Ref<engine::SceneObject> mQuestButton;
    engine::Ref<engine::SceneObject> mShopButton;
    engine::Ref<engine::SceneObject> mHireButton;
    engine::Ref<engine::SceneObject> mMenuButton;
    engine::Ref<engine::SceneObject> mMenuBack;     // the menu panel's backdrop
    engine::Ref<engine::SceneObject> mHintObj;      // badge template of the friend badge
    engine::Ref<engine::SceneObject> mMenuHintObj;  // the menu button's badge, template of the others
    engine::Ref<engine::SceneObject> mFriendHintObj;
    engine::Ref<engine::SceneObject> mQuestHintObj;
    engine::Ref<engine::SceneObject> mGachaHintObj;
    engine::Ref<engine::SceneObject> mCenterButtons;  // the menu panel's button group
    engine::Ref<engine::ScrollBar> mMenuSliderBar;
    engine::Ref<engine::SceneObject> mMenuTouch;
    engine::Ref<engine::SceneObject> mBackButton;
    engine::Ref<engine::Label> mBackNameText;  // the title label
    engine::Ref<engine::SceneObject> mScreenLock;
    engine::Ref<engine::SceneObject> mL2DLock;
    engine::Ref<engine::Sprite> mBlackScreen;
    engine::Ref<engine::TweenPosition> mIsTitleBarEvent;    // the title strip's slide
    engine::Ref<engine::TweenPosition> mIsBackButtonEvent;  // the back button's slide
    engine::assets::DelegateList mTitleBarEvent;            // plays both slides as a toggle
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
    // changes run. Called when the bar's layout has loaded, and when it failed to load: a bar without its
    // pictures must still let the pages change rather than hold every change forever.
    void BindPageWidgets();

protected:
    void OnLoadComplete() override;
    void OnLoadError() override { BindPageWidgets(); }
    void OnShow(bool isShow) override;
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
    // The page widgets found by their layout names, then input unlocked and the page changes let run.
    void FindPageWidgets();
    void FinishLoad();
    static TPageUnit HomeUnit();
    // Closes the item detail and the character information, and puts the forging screen back to its start.
    static void CloseAllPopups();
    // The busy gate and, for the main buttons and the back button, the lock.
    bool MainButtonsIdle() const { return !mIsLockButton && isEventAnimeDone(); }
    // Opens a level-A page of the bar's buttons: saved, one back step.
    template <class Screen>
    void OpenButtonPage(EPage page, Action openFunc, std::u16string title, bool isTop, bool isBottom);
    // A copy of `templ` under `parent` at `pos`, scale 1, named after its template.
    static engine::Ref<engine::SceneObject> MakeHint(engine::SceneObject* templ, engine::SceneObject* parent,
                                                     const engine::Vec3& pos);

    // Class-wide page state; the page stack's own is kept below the screens (ui/kit/GPageStack.h).
    inline static std::vector<TPageUnit>& mPageStack = GPageStack::mPageStack;  // top at the back
    inline static TPageUnit& mNowLvAPage = GPageStack::mNowLvAPage;
    inline static std::u16string mHomeTitle, mLocalTitle, mCityTitle, mExploreInfoTitle, mFrontierMapTitle;
    inline static std::array<TPageUnit, BATTLE_RETURN_KIND_NUM> mBattleReturnPage{};
    inline static int mBattleReturnKind = 0;
    static bool sResetHooked;

    // Per bar.
    TPageUnit mNowLvBPage{true};
    Action mBackFunc;
    int mClosePageNum = 1;
    Action mClickAction;
    bool mIsBackAction = true;
    bool mIsChangePage = false;
    bool mIsBlackScreen = false;
    bool mIsLockButton = false;
    std::vector<TMenuBtn> mMenuBtnList;
    ReplyFollow<UI_MainBottom, TStageEntered> mStageEnteredFollow{
        this, [](UI_MainBottom& s, const TStageEntered&) { s.ScreenLock(true); }, EFollowWhen::Shown};
    ReplyFollow<UI_MainBottom, TGachaHint> mGachaHintFollow{
        this, [](UI_MainBottom& s, const TGachaHint& hint) { s.SetGachaHint(hint.flag); }, EFollowWhen::Shown};
};
