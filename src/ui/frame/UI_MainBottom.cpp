/*
 * Drives the main frame's navigation: one level A page with a stack of earlier pages behind it,
 * and at most one level B page laid over it. An open or close call picks the new page, hands its
 * actions and the old page's close action to a frame task, and updates the page records right
 * away. The task then waits for loading, running slides and server waits, locks the screen, closes
 * the old page, opens the new one and restores title, back button and bars. Because the records
 * change before the task gets that far, its later steps read them as the new state. A press of
 * back goes to an override action if one is set, then to the overlay, then to the level A page.
 */
#include "ui/frame/UI_MainBottom.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"

#include <exception>
#include <utility>

namespace UI_MainBottom_cpp {

bool IsIn(EPage page, std::initializer_list<EPage> set) {
    for (EPage p : set)
        if (p == page) return true;
    return false;
}

// A fixed target of the back button: the empty unit (both bars) with the screen's show and close-and-destroy.
template <class Screen>
TPageUnit FixedUnit(EPage page) {
    TPageUnit unit(true);
    unit.Page = page;
    // The screen instance is looked up when the action runs, not when the unit is built, so a unit
    // can be stored and run later without holding a pointer to the screen.
    unit.OpenFunc = [] { Screen::Inst()->Show(true); };
    unit.CloseFunc = [] { Screen::CloseAndDestroy(); };
    return unit;
}

// The slide is not running and its object stands at `at`.
bool RestsAt(const engine::TweenPosition& slide, const engine::Vec3& at) {
    // The limit is on the squared distance, so the slide counts as resting within 0.001 units of
    // the point. An offset of 0.0005 gives 2.5e-7 and passes; 0.002 gives 4e-6 and fails. A slide
    // that is still enabled fails even when it is exactly on the point.
    return (slide.transform().localPosition() - at).sqrMagnitude() < 1e-6f && !slide.enabled();
}

}  // namespace UI_MainBottom_cpp

// The comma expression registers the reset hook during static initialisation and then yields true;
// the flag exists only to give that call a place to run.
bool UI_MainBottom::sResetHooked = (engine::addResetHook(&UI_MainBottom::ResetPageState), true);

// Returns the navigation state to its start: page stack, remembered titles and battle return
// slots. A new remembered title or slot has to be cleared here too, or it carries over past a
// reset.
void UI_MainBottom::ResetPageState() {
    GPageStack::Reset();
    mHomeTitle.clear();
    mLocalTitle.clear();
    mCityTitle.clear();
    mExploreInfoTitle.clear();
    mFrontierMapTitle.clear();
    mBattleReturnPage = {};
    mBattleReturnKind = 0;
}

// ---- page sets ----

bool UI_MainBottom::isBottomPage(EPage page) {
    // Membership decides three things: opening one of these pages empties the stack, closing one
    // leads to HOME, and the page tasks hide the back button while one is the level A page with no
    // overlay.
    return UI_MainBottom_cpp::IsIn(page, {EPage::HOME, EPage::SHOP, EPage::HIRE, EPage::QUEST, EPage::MISSION});
}

bool UI_MainBottom::isMenuPage(EPage page) {
    // Opening one of these empties the stack and closing one leads to HOME, as for bottom pages,
    // but the back button stays. SHOP is in both sets, so it gets no back button.
    return UI_MainBottom_cpp::IsIn(page, {EPage::SHOP, EPage::HELP, EPage::COLLECT, EPage::FRIEND, EPage::SETTING,
                                          EPage::BAG_ALL_ITEM, EPage::SERIALCODE, EPage::GUILD, EPage::MEMORY});
}

bool UI_MainBottom::isReturnQuestPage(EPage page) {
    // Closing one of these leads to the QUEST page whatever was open before, which is why opening
    // one may drop the stack.
    return UI_MainBottom_cpp::IsIn(page, {EPage::GLOBAL, EPage::PVP_CLASS_ENTERANCE, EPage::CONNECT_BATTLE_OPEN,
                                          EPage::CONNECT_BATTLE_SEARCH, EPage::FRONTIER_MAP, EPage::CRUSADE});
}

bool UI_MainBottom::isReturnConnMainPage(EPage page) { return page == EPage::CONNECT_WAIT_MEMBER; }

// ---- titles ----

std::u16string UI_MainBottom::pageIdToString(EPage id) const {
    // Gives the title for a page whose caller passed none. HOME prefers the facility now on view,
    // then the last remembered title, then a name derived from stage progress. The four map and
    // explore pages return what was last stored, which is empty if nothing was stored yet.
    switch (id) {
        case EPage::HOME:
            if (UI_Home::ExistAndVisible()) {
                const UI_Home* home = UI_Home::Inst();
                return UI_Home::GetFacilityName(home->NowScene());
            }
            if (!mHomeTitle.empty()) return mHomeTitle;
            return GFunction::GetHometownNameByStageClear();
        case EPage::LOCAL: return mLocalTitle;
        case EPage::CITY: return mCityTitle;
        case EPage::EXPLORE_INFO: return mExploreInfoTitle;
        case EPage::FRONTIER_MAP: return mFrontierMapTitle;
        default: return GFunction::getPageTitle(id);
    }
}

TPageUnit UI_MainBottom::HomeUnit() { return UI_MainBottom_cpp::FixedUnit<UI_Home>(EPage::HOME); }

// ---- level A ----

void UI_MainBottom::openLvAPage(EPage page, Action openFunc, Action closeFunc, std::u16string title, bool isSaveNow,
                                int closePageNum, bool isTop, bool isBottom) {
    // Back and click actions belong to the page being left, so they are dropped here. The close
    // count is raised to at least 1, so a caller passing 0 or a negative number still gets a
    // normal single step back.
    mBackFunc = nullptr;
    mClickAction = nullptr;
    mClosePageNum = closePageNum < 1 ? 1 : closePageNum;

    bool firstOpen = false;
    // A hidden bar means there is no page on view to fade out or close; firstOpen tells the task
    // to skip both. Entering LOCAL this way also starts a fresh history.
    if (!Visible()) {
        openMain();
        if (page == EPage::LOCAL) mPageStack.clear();
        firstOpen = true;
    }

    std::u16string* remembered = page == EPage::HOME           ? &mHomeTitle
                                 : page == EPage::LOCAL        ? &mLocalTitle
                                 : page == EPage::EXPLORE_INFO ? &mExploreInfoTitle
                                 : page == EPage::FRONTIER_MAP ? &mFrontierMapTitle
                                                               : nullptr;
    // For these four pages a given title replaces the remembered one, and an empty title reuses
    // it. Opening LOCAL with a name and later with an empty title therefore shows the same name
    // again.
    if (remembered) {
        if (!title.empty()) *remembered = title;
        title = *remembered;
    } else if (title.empty()) {
        title = pageIdToString(page);
    }

    // GLOBAL and LOCAL also become the page to return to after a battle, in slot 0, replacing
    // whatever kind was selected before.
    if (page == EPage::GLOBAL || page == EPage::LOCAL) {
        mBattleReturnKind = 0;
        mBattleReturnPage[0] = TPageUnit(page, openFunc, closeFunc, title, isTop, isBottom);
    }

    // The old page's close action is copied into the task here, so this must stay above the
    // assignment to mNowLvAPage; after it, the task would be given the new page's own close
    // action.
    StartPageTask(nextLvAPage(title, openFunc, mNowLvAPage.CloseFunc, firstOpen, isTop, isBottom));

    // The page being left goes on the stack only if there is one, it differs from the new page and
    // the caller asked to save it. Opening the current page again thus adds no duplicate step
    // back.
    if (mNowLvAPage.Page != EPage::NONE && mNowLvAPage.Page != page && isSaveNow) mPageStack.push_back(mNowLvAPage);
    mNowLvAPage = TPageUnit(page, std::move(openFunc), std::move(closeFunc), {}, isTop, isBottom);

    // A defence stage entered again from its explore info drops the stage left earlier, and what lies above it.
    if (page == EPage::DEFENCE_STAGE && !mPageStack.empty() && mPageStack.back().Page == EPage::EXPLORE_INFO) {
        // With LOCAL, EXPLORE_INFO, DEFENCE_STAGE, EXPLORE_INFO on the stack, the loop removes the
        // last two and leaves LOCAL, EXPLORE_INFO, so back from the new stage leads to its explore
        // info. If no earlier stage is found, the stack ends up empty.
        while (!mPageStack.empty()) {
            const EPage popped = mPageStack.back().Page;
            mPageStack.pop_back();
            if (popped == EPage::DEFENCE_STAGE) break;
        }
    }
    // This comes after the push above, so the page just saved is dropped as well. These pages have
    // fixed back targets and never read the stack.
    if (isBottomPage(page) || isMenuPage(page) || isReturnQuestPage(page)) mPageStack.clear();
}

void UI_MainBottom::closeLvAPage(int pageNum) {
    LogAction("closeLvAPage");
    mBackFunc = nullptr;
    mClickAction = nullptr;

    const EPage now = mNowLvAPage.Page;
    // The target comes from a fixed rule for the current page where one exists, and from the stack
    // otherwise. Each fixed rule also empties the stack, so no older history is left under the new
    // page.
    TPageUnit target;
    if (isReturnQuestPage(now)) {
        target = UI_MainBottom_cpp::FixedUnit<UI_QuestEntrance>(EPage::QUEST);
        mPageStack.clear();
    } else if (now == EPage::LOCAL) {
        target = UI_MainBottom_cpp::FixedUnit<UI_WorldMap>(EPage::GLOBAL);
        mPageStack.clear();
    } else if (isReturnConnMainPage(now)) {
        target = UI_MainBottom_cpp::FixedUnit<UI_TeamFightMain>(EPage::CONNECT_BATTLE_SEARCH);
        mPageStack.clear();
    } else if (now == EPage::NONE || isBottomPage(now) || isMenuPage(now)) {
        target = HomeUnit();
        mPageStack.clear();
    } else {
        const std::size_t n = static_cast<std::size_t>(pageNum < 1 ? 1 : pageNum);
        // Each pass overwrites target, so the last unit popped wins: with A, B, C on the stack and
        // a count of 2, C is discarded and B opens. If the stack holds fewer units than asked for,
        // back leads to HOME.
        if (mPageStack.size() >= n) {
            for (std::size_t i = 0; i < n; ++i) {
                target = std::move(mPageStack.back());
                mPageStack.pop_back();
            }
        } else {
            target = HomeUnit();
            mPageStack.clear();
        }
    }
    mClosePageNum = 1;

    const std::u16string title = pageIdToString(target.Page);
    // Reads both target and the old close action, so it has to run before target is moved into
    // mNowLvAPage at the end.
    StartPageTask(nextLvAPage(title, target.OpenFunc, mNowLvAPage.CloseFunc, false, target.isTop, target.isBottom));
    if (target.Page == EPage::GLOBAL || target.Page == EPage::LOCAL) {
        mBattleReturnKind = 0;
        mBattleReturnPage[0] = target;
        mBattleReturnPage[0].TitleStr = title;
    }
    mNowLvAPage = std::move(target);
}

int UI_MainBottom::nowLvAPageCount() {
    return static_cast<int>(mPageStack.size()) + (mNowLvAPage.Page != EPage::NONE ? 1 : 0);
}

// ---- level B ----

void UI_MainBottom::openLvBPage(EPage page, Action openFunc, Action closeFunc, std::u16string title, bool isTop,
                                bool isBottom) {
    mBackFunc = nullptr;
    if (!Visible()) {
        // Back from a battle: the remembered map page comes back under the overlay.
        if (page == EPage::CITY || page == EPage::CRUSADE)
            openMainAtBattleReturn();
        else
            openMain();
        // The level A page is opened directly, without a task, so that it is already there when
        // the overlay's task runs. Its record is not changed by this.
        if (mNowLvAPage.Page != EPage::NONE) RunGuarded(mNowLvAPage.OpenFunc, "page open");
    }
    // Only CITY uses the title passed in, and it stores it even when empty. For other overlays the
    // argument is ignored and the title is looked up.
    if (page == EPage::CITY) {
        mCityTitle = title;
    } else {
        title = pageIdToString(page);
    }
    StartPageTask(nextLvBPage(title, openFunc, mNowLvBPage.CloseFunc, isTop, isBottom));
    // The unit's own bar flags are left false because they are not read for an overlay: the task
    // gets isTop and isBottom as arguments, and on close it takes the flags of the level A page.
    mNowLvBPage = TPageUnit(page, std::move(openFunc), std::move(closeFunc), {}, false, false);
}

void UI_MainBottom::closeLvBPage() {
    LogAction("closeLvBPage");
    mBackFunc = nullptr;
    // A null open action marks this as a close. The task then restores the bars from the level A
    // page, so the two true arguments have no effect here.
    StartPageTask(nextLvBPage(pageIdToString(mNowLvAPage.Page), nullptr, mNowLvBPage.CloseFunc, true, true));
    mNowLvBPage = TPageUnit(true);
}

// ---- titles and back actions ----

void UI_MainBottom::changePageTitle(std::u16string title, bool isBlackScreen, Action actFunc, Action newBackFunc,
                                    bool isTitleIn) {
    (void)isTitleIn;
    // A null newBackFunc is stored too; it removes the override, and back returns to its normal
    // path.
    mBackFunc = std::move(newBackFunc);
    StartPageTask(nextPageTitle(std::move(title), isBlackScreen, std::move(actFunc)));
}

void UI_MainBottom::changePageTitleNoEff(const std::u16string& title) {
    if (engine::Label* label = mBackNameText.get()) label->setText(title);
}

void UI_MainBottom::SetChangePageBackFunc(Action setBackFunc) { mBackFunc = std::move(setBackFunc); }

void UI_MainBottom::setClickMainButtonAction(bool isBack, Action clickAction) {
    mIsBackAction = isBack;
    mClickAction = std::move(clickAction);
}

void UI_MainBottom::doClickMainButtonAction() {
    // The action is taken out before it runs, so it fires once, and one that registers a follow-up
    // action does not have it wiped afterwards.
    Action action = std::exchange(mClickAction, nullptr);
    RunGuarded(action, "click action");
}

void UI_MainBottom::setLvAPage(EPage page, Action openFunc, Action closeFunc, const std::u16string& title, bool isTop,
                               bool isBottom) {
    (void)title;
    // Changes the record only: no task starts, the old page's close action does not run and the
    // stack stays as it is.
    mNowLvAPage = TPageUnit(page, std::move(openFunc), std::move(closeFunc), {}, isTop, isBottom);
}

void UI_MainBottom::setLvBPage(EPage page, Action openFunc, Action closeFunc, const std::u16string& title) {
    mNowLvBPage = TPageUnit(page, std::move(openFunc), std::move(closeFunc), {}, false, false);
    if (page == EPage::CITY) {
        mCityTitle = title;
        changePageTitleNoEff(title);
    }
}

void UI_MainBottom::setBattleReturnPage(int kind, EPage page, Action openFunc, Action closeFunc, std::u16string title,
                                        bool isTop, bool isBottom) {
    // Other pages are ignored silently, and the slot and kind set earlier remain.
    if (page != EPage::LOCAL && page != EPage::FRONTIER_MAP) return;
    // Kinds outside the two slots are a caller's mistake: nothing is remembered rather than a slot overrun.
    if (kind < 0 || kind >= BATTLE_RETURN_KIND_NUM) {
        engine::log(engine::LogLevel::Error, "UI_MainBottom", "battle return kind out of range");
        return;
    }
    mBattleReturnKind = kind;
    mBattleReturnPage[static_cast<std::size_t>(kind)] =
        TPageUnit(page, std::move(openFunc), std::move(closeFunc), std::move(title), isTop, isBottom);
}

void UI_MainBottom::ClearQuestPage() { mBattleReturnPage = {TPageUnit(true), TPageUnit(true)}; }

void UI_MainBottom::backBtnFunc() {
    if (GData::mIsNovice) UI_NoviceTeaching::CheckNovice(204, 421);
    // An open overlay takes the whole press; the level A page below is left alone until the next
    // one.
    if (isLvBPageOpenned()) {
        closeLvBPage();
        return;
    }
    // Runs before the checks below, so changes the action makes to mIgnoreCloseLvA or
    // mClosePageNum count for this same press.
    if (mIsBackAction) doClickMainButtonAction();
    if (!mIgnoreCloseLvA) {
        closeLvAPage(mClosePageNum);
    } else if (mOverrideBackFunc) {
        RunGuarded(mOverrideBackFunc, "back action");
    }
}

void UI_MainBottom::clickedBackButton() {
    if (!MainButtonsIdle()) return;
    if (mBackFunc) {
        Action back = mBackFunc;  // the action may replace itself
        RunGuarded(back, "back action");
    } else {
        backBtnFunc();
    }
}

// ---- bars, lock and busy gate ----

bool UI_MainBottom::SlidesIdle() const {
    // A widget that is missing counts as idle. Otherwise a bar with an incomplete layout would
    // keep its page tasks waiting forever with the screen locked.
    const engine::TweenPosition* strip = mIsTitleBarEvent.get();
    const engine::TweenPosition* back = mIsBackButtonEvent.get();
    const engine::ActiveAnimation* menu = mIsCenterButtonsPlay.get();
    return !(strip && strip->enabled()) && !(back && back->enabled()) && !(menu && menu->isPlaying());
}

bool UI_MainBottom::isEventAnimeDone() const {
    return !mIsChangePage && !mIsBlackScreen && !QuickLoadingEff::NowIsLoading() && !GFunction::IsWaitServer() &&
           SlidesIdle();
}

bool UI_MainBottom::PageWaitDone(bool withBlackScreen) const {
    // Leaves out mIsChangePage, unlike isEventAnimeDone: the page tasks set that flag themselves
    // and would wait on their own change.
    return SlidesIdle() && !(withBlackScreen && mIsBlackScreen) && !GFunction::IsWaitServer();
}

void UI_MainBottom::ScreenLock(bool isLock) {
    if (engine::SceneObject* lock = mScreenLock.get()) lock->setActive(isLock);
    if (engine::SceneObject* blocker = mL2DLock.get()) blocker->setActive(isLock);
}

void UI_MainBottom::OpenCloseTopDown(bool isTop, bool isBottom) {
    if (UI_MainTop::IsExist()) {
        engine::Transform& top = UI_MainTop::Inst()->transform();
        if (top.childCount() > 0) {
            engine::SceneObject& content = top.child(0)->object();
            if (content.activeSelf() != isTop) content.setActive(isTop);
        }
    }
    if (engine::SceneObject* row = mDownBtnGrp.get())
        if (row->activeSelf() != isBottom) row->setActive(isBottom);
}

void UI_MainBottom::openMain() {
    UI_MainTop::Inst()->Show(true);
    Show(true);
}

void UI_MainBottom::openMainAtBattleReturn() {
    openMain();
    mPageStack.clear();
    // Only the record is restored; the caller still has to run the page's open action, as
    // openLvBPage does.
    mNowLvAPage = mBattleReturnPage[static_cast<std::size_t>(mBattleReturnKind)];
}

void UI_MainBottom::closeMain() {
    // The overlay closes before the page beneath it, and this object goes last because its records
    // are read first. A close action that throws is logged and does not keep the bars from being
    // destroyed.
    RunGuarded(mNowLvBPage.CloseFunc, "page close");
    RunGuarded(mNowLvAPage.CloseFunc, "page close");
    UI_MainTop::CloseAndDestroy();
    CloseAndDestroy();
}

void UI_MainBottom::BindPageWidgets() {
    FindPageWidgets();
    FinishLoad();
}

// By name anywhere below the bar's object, not through the layout root: a bar whose layout failed to load is
// wired with what it finds there.
void UI_MainBottom::FindPageWidgets() {
    // Fills only references that are still empty, so widgets bound earlier are kept. The order
    // matters: the black screen is searched under mScreenLock, and the back slide is taken from
    // mBackButton.
    engine::SceneObject& self = object();
    auto findIn = [&](const char* parent, const char* name) -> engine::SceneObject* {
        engine::SceneObject* p = self.findDescendant(parent);
        return p ? p->findDescendant(name) : nullptr;
    };
    if (!mDownBtnGrp) mDownBtnGrp = self.findDescendant("DownBtnGrp");
    if (!mCenterButtons) mCenterButtons = findIn("P_Menu", "G1");
    if (!mMenuSliderBar)
        if (engine::SceneObject* o = findIn("P_Menu", "SlideBar"))
            mMenuSliderBar = o->getComponent<engine::ScrollBar>();
    if (!mMenuTouch) mMenuTouch = findIn("P_Menu", "G1Touch");
    if (!mBackButton) mBackButton = findIn("P_NameBack", "B_back");
    engine::SceneObject* titleBar = findIn("P_NameBack", "S_bar");
    if (!mBackNameText && titleBar)
        if (engine::SceneObject* o = titleBar->findDescendant("Label"))
            mBackNameText = o->getComponent<engine::Label>();
    if (!mScreenLock) mScreenLock = findIn("P_Menu", "screenLock");
    if (!mL2DLock) mL2DLock = findIn("P_Menu", "BlockL2D");
    if (!mBlackScreen && mScreenLock)
        if (engine::SceneObject* o = mScreenLock->findDescendant("blackScreen"))
            mBlackScreen = o->getComponent<engine::Sprite>();
    if (!mIsBackButtonEvent && mBackButton) mIsBackButtonEvent = mBackButton->getComponent<engine::TweenPosition>();
    if (!mIsTitleBarEvent && titleBar) mIsTitleBarEvent = titleBar->getComponent<engine::TweenPosition>();
}

void UI_MainBottom::FinishLoad() {
    ScreenLock(false);
    // Every page task waits for this flag before it locks the screen, so changes requested during
    // loading are held until the widgets are bound.
    mLoadCompleteDone = true;
    changePageTitleNoEff(u"");
}

void UI_MainBottom::onDestroy() {
    // The tasks' wait conditions use this object, so they are stopped before the base class tears
    // it down.
    FrameTaskManager::StopAllCustomFrameTaskEx(this);
    UISingleton<UI_MainBottom>::onDestroy();
}

// ---- presentation steps ----

void UI_MainBottom::RunGuarded(const Action& action, const char* what) const {
    // An empty action is simply skipped, and exceptions end here in the log. Without that, a
    // throwing page action would leave its task before the final HoldPageChange(false), and the
    // screen would stay locked.
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::log(engine::LogLevel::Warning, "UI_MainBottom", std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::log(engine::LogLevel::Warning, "UI_MainBottom", std::string(what) + " failed");
    }
}

void UI_MainBottom::showBlackScreen(bool isShow) {
    // The flag is raised before the fade starts and lowered by its end callback;
    // PageWaitDone(true) waits on it. The callback goes through a Ref and checks it, as the bar
    // may be gone by then.
    mIsBlackScreen = true;
    engine::Sprite* black = mBlackScreen.get();
    if (!black) {
        // No black screen in this bar: the fade has nothing to show and ends at once.
        mIsBlackScreen = false;
        return;
    }
    engine::Ref<UI_MainBottom> self(this);
    TweenUtil::FadeAlpha(*black, isShow ? 0.01f : 1.0f, isShow ? 1.0f : 0.01f, BLACK_SCREEN_TIME, 0.0f,
                         TweenUtil::Ease::OutQuad, [self] {
                             if (UI_MainBottom* bar = self.get()) bar->mIsBlackScreen = false;
                         });
}

void UI_MainBottom::PlayCenterButtonsAnime(bool opening) {
    // With a clip player, the direction comes from mCenterButtonsAnime and opening affects only
    // the touch area. Without one, the group is switched on or off directly.
    if (engine::anim::ClipPlayer* player = mCenterButtonsAnime.player.get()) {
        engine::ActiveAnimation& run =
            engine::ActiveAnimation::play(*player, mCenterButtonsAnime.clip, mCenterButtonsAnime.direction,
                                          mCenterButtonsAnime.enable, mCenterButtonsAnime.disable);
        mIsCenterButtonsPlay = engine::Ref<engine::ActiveAnimation>(&run);
    } else if (engine::SceneObject* group = mCenterButtons.get()) {
        group->setActive(opening);
    }
    if (engine::SceneObject* touch = mMenuTouch.get()) touch->setActive(opening);
}

void UI_MainBottom::closeAllEventAnime() {
    if (engine::TweenPosition* slide = mIsBackButtonEvent.get()) {
        engine::Transform& tr = slide->transform();
        const bool atShown = UI_MainBottom_cpp::RestsAt(*slide, slide->to);
        const bool atHidden = UI_MainBottom_cpp::RestsAt(*slide, slide->from);
        // A slide that stopped between its ends is first put at the shown end. The check is then
        // made afresh, since atShown was taken before the move. A bar already resting at the
        // hidden end is left as it is.
        if (!atShown && !atHidden && !slide->enabled()) tr.setLocalPosition(slide->to);
        if (UI_MainBottom_cpp::RestsAt(*slide, slide->to)) mTitleBarEvent.execute();
    }
    if (engine::SceneObject* group = mCenterButtons.get())
        if (group->activeSelf()) PlayCenterButtonsAnime(false);
}

void UI_MainBottom::openAllEventAnime(const std::u16string& titleName, bool isAnime, bool isTitleBar) {
    changePageTitleNoEff(titleName);
    if (engine::TweenPosition* slide = mIsBackButtonEvent.get()) {
        engine::Transform& tr = slide->transform();
        const bool atShown = UI_MainBottom_cpp::RestsAt(*slide, slide->to);
        const bool atHidden = UI_MainBottom_cpp::RestsAt(*slide, slide->from);
        // Mirror of the closing case: a slide stopped midway is put at the hidden end, so that the
        // title bar can slide in from there.
        if (!atShown && !atHidden && !slide->enabled()) tr.setLocalPosition(slide->from);
        if (isTitleBar && UI_MainBottom_cpp::RestsAt(*slide, slide->from)) mTitleBarEvent.execute();
    }
    if (isAnime) {
        engine::SceneObject* group = mCenterButtons.get();
        if (!group || !group->activeSelf()) PlayCenterButtonsAnime(true);
    }
    changePageTitleNoEff(titleName);
}

void UI_MainBottom::showBackBtn(bool isShow) {
    engine::SceneObject* button = mBackButton.get();
    if (!button) return;
    // Only the collider and the arrow are switched. The button object stays active, because it
    // also carries the slide that moves the title.
    if (auto* collider = button->getComponent<engine::BoxCollider>()) collider->setEnabled(isShow);
    if (engine::SceneObject* arrow = button->findDescendant("S_back")) arrow->setActive(isShow);
}

// ---- page-change tasks ----

void UI_MainBottom::HoldPageChange(bool hold) {
    if (hold) {
        ScreenLock(true);
        mIsChangePage = true;
    } else {
        mIsChangePage = false;
        ScreenLock(false);
    }
}

void UI_MainBottom::StartPageTask(FrameTask task) {
    FrameTaskManager::StartFrameTaskEx(std::move(task), FrameTaskManager::FrameTaskResNotify(), this);
}

FrameTask UI_MainBottom::nextLvAPage(std::u16string title, Action openPage, Action closePage, bool firstOpen,
                                     bool isTop, bool isBottom) {
    // Yields first so that the caller can finish updating the page records, which the steps below
    // read.
    co_yield nullptr;
    co_yield engine::until([this] { return mLoadCompleteDone; });
    HoldPageChange(true);
    co_yield nullptr;

    co_yield engine::until([this] { return PageWaitDone(false); });
    closeAllEventAnime();
    // The old page's close action runs as the fade to black begins, not after it. Opening the new
    // page does wait until the fade is complete.
    if (!firstOpen) showBlackScreen(true);
    if (isLvBPageOpenned()) {
        Action closeB = mNowLvBPage.CloseFunc;
        // The record is emptied before the close action runs, so code called from it already sees
        // no overlay.
        mNowLvBPage = TPageUnit(true);
        RunGuarded(closeB, "page close");
    }
    if (!firstOpen) RunGuarded(closePage, "page close");
    co_yield nullptr;

    co_yield engine::until([this] { return PageWaitDone(true); });
    if (openPage) {
        co_yield engine::endOfFrame();
        co_yield engine::endOfFrame();
        RunGuarded(openPage, "page open");
    }

    // mNowLvAPage is the new page by now, so this decides the button for the page being opened.
    showBackBtn(!isBottomPage(mNowLvAPage.Page));
    showBlackScreen(false);
    openAllEventAnime(title, false, true);
    OpenCloseTopDown(isTop, isBottom);
    co_yield nullptr;

    co_yield engine::until([this] { return PageWaitDone(true); });
    HoldPageChange(false);
}

FrameTask UI_MainBottom::nextLvBPage(std::u16string title, Action openPage, Action closePage, bool isTop,
                                     bool isBottom) {
    co_yield nullptr;
    co_yield engine::until([this] { return mLoadCompleteDone; });
    HoldPageChange(true);
    co_yield nullptr;

    co_yield engine::until([this] { return PageWaitDone(false); });
    closeAllEventAnime();
    RunGuarded(closePage, "page close");
    co_yield nullptr;

    co_yield engine::until([this] { return PageWaitDone(false); });
    // Reached for both opening and closing an overlay; the record tells which. CHAT is the one
    // overlay shown without the back button.
    if (isLvBPageOpenned()) {
        showBackBtn(mNowLvBPage.Page != EPage::CHAT);
    } else {
        showBackBtn(!isBottomPage(mNowLvAPage.Page));
    }
    if (mNowLvBPage.Page == EPage::MENU) {
        if (engine::ScrollBar* bar = mMenuSliderBar.get()) {
            // The bar is made active just for the reset to the top value and is left inactive
            // afterwards.
            engine::SceneObject& o = bar->object();
            o.setActive(true);
            bar->setValue(0.0f);
            o.setActive(false);
        }
        openAllEventAnime(GFunction::getPageTitle(EPage::MENU), true, true);
    } else {
        openAllEventAnime(title, false, true);
    }
    if (openPage) {
        RunGuarded(openPage, "page open");
        OpenCloseTopDown(isTop, isBottom);
    } else {
        OpenCloseTopDown(mNowLvAPage.isTop, mNowLvAPage.isBottom);
    }
    co_yield nullptr;

    co_yield engine::until([this] { return PageWaitDone(false); });
    HoldPageChange(false);
}

FrameTask UI_MainBottom::nextPageTitle(std::u16string title, bool isBlackScreen, Action actFunc) {
    co_yield nullptr;
    co_yield engine::until([this] { return mLoadCompleteDone; });
    HoldPageChange(true);
    co_yield nullptr;

    co_yield engine::until([this] { return PageWaitDone(false); });
    if (isBlackScreen) showBlackScreen(true);
    closeAllEventAnime();
    co_yield nullptr;

    // Waits for the fade as well, so with isBlackScreen the action runs behind the full black
    // screen. Without a fade the flag is down and only slides and the server are waited for.
    co_yield engine::until([this] { return PageWaitDone(true); });
    RunGuarded(actFunc, "title action");
    showBackBtn(isLvBPageOpenned() || !isBottomPage(mNowLvAPage.Page));
    if (isBlackScreen) showBlackScreen(false);
    openAllEventAnime(title, false, true);
    co_yield nullptr;

    co_yield engine::until([this] { return PageWaitDone(true); });
    HoldPageChange(false);
}

void UI_MainBottom::OnRoleChange(const TRoleChange& change) {
    if (change.field == ERoleField::UnreadFriendInvite) updateMenuHint();
}
