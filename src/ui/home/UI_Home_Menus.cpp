/*
 * Runs the left menus of the home screen, a main level of five buttons and two sub-menu levels, as
 * state machines driven by timers. A display call marks a level as showing or hiding and loads its
 * timer; the per-frame updates hand the level to StepMenuLevel, which starts the slides one after
 * another, and CompleteMenuLevel settles the state when the timer has run out. Completion of a
 * hide also chooses what opens next from the current selections, so these must be set before the
 * hide ends. All of it relies on bind having filled the button, position, sprite and tween lists,
 * which share one index per button.
 */
#include "ui/home/UI_Home.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/RewardTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/HomeLayoutPaths.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <array>
#include <string>

namespace UI_Home_Menus_cpp {

// The number is padded to three digits, so 22 gives UI_022 and 107 gives UI_107.
constexpr const char* BTN_SPRITE_NAME = "UI_{0:D3}";
// Seconds between the starts of two neighbouring buttons; StepMenuLevel divides it by the schedule
// length to get a fraction.
constexpr float MENU_DISPLAY_DELAY_TIME = 0.02f;
// Length of the schedule in which slides are started, not of a slide itself.
constexpr float MENU_DISPLAY_TRANSITION_TIME = 0.15f;
// Length of one slide. It is longer than the whole schedule, so slides can still be running when a
// level completes and the next one opens; the display methods therefore kill old tweens before
// placing anything.
constexpr float MENU_DISPLAY_TRANSITION_TIME_2 = 0.2f;
const std::array<std::int32_t, 5> FACILITY_SPRITE_NAME = {22, 23, 165, 24, 25};
// Rows follow mCurrentSelection, columns the buttons of sub-menu 0. A 0 is not skipped by
// UpdateBtnNames: it is formatted like any other number, to UI_000.
const std::array<std::array<std::int32_t, 7>, 5> FACILITY_FUNTION_SPRITE_NAME = {{
    {107, 108, 109, 110, 111, 125, 112},
    {113, 115, 116, 118, 0, 0, 0},
    {166, 167, 168, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};
const engine::Vec3 MENU_SHOW_ROT{0.0f, 0.0f, 0.0f};

// Measured along y in the local space of a button's background, see HideSubMenu.
constexpr float kStartIndexBelowBack = 50.0f;
// The main menu compares with >= and the sub-menus with >, so for a whole-number count both remind
// from 181 on.
constexpr std::uint8_t kGiftBoxRemindMain = 181;
constexpr std::uint8_t kGiftBoxRemindSub = 180;
constexpr std::int32_t kInteractTeach = 218;

// The helpers pick their data with chained conditionals whose last branch is sub-menu 1, so a
// value outside this enum would act on that level. A new level needs its own branch in each of
// them.
enum Level : int { kMain = 0, kSub0 = 1, kSub1 = 2 };

// A room's sub-menu entry is named by the title of the page it opens, by main menu entry (0: a page without a title,
// whose entry shows no name rather than the one another room gave the same button).
constexpr std::array<std::array<std::int32_t, 7>, 5> kSubMenuNames{{
    {31101, 60031, 31102, 30015, 30016, 31105, 31106},
    {31305, 10014, 10018, 31306, 31301, 0, 0},
    {31834, 0, 0, 0, 0, 0, 0},
    {0, 31102, 31802, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};

// Writes the title for one entry, for example text 10014 for selection 1 and entry 1. An index
// outside the table leaves the label as it was, whereas a 0 in the table clears it, because the
// same button object serves several rooms and would otherwise keep the previous room's name.
void NameSubMenuEntry(engine::SceneObject& button, std::int32_t selection, std::size_t entry) {
    if (selection < 0 || selection >= static_cast<std::int32_t>(kSubMenuNames.size()) || entry >= 7) return;
    const std::int32_t textId = kSubMenuNames[static_cast<std::size_t>(selection)][entry];
    engine::Transform* name = button.transform().find("L_Name");
    if (engine::Label* label = name ? name->object().getComponent<engine::Label>() : nullptr)
        label->setText(textId != 0 ? GFunction::GetCommStr(textId) : std::u16string());
}

}  // namespace UI_Home_Menus_cpp

// Hands out a plain pointer without ownership; it is null until bind has found the list.
engine::ScrollView* UI_Home::LeftMenu0List() const { return mLeftMenus.mLeftMenu0Panel.get(); }

// ---- wiring ----

void UI_Home::LeftMenuPanel::bind(UI_Home& screen) {
    // Each button's object, its place at rest and its collider, level by level; then the back button.
    auto button = [&screen](const std::string& path, std::vector<engine::Ref<engine::SceneObject>>& objects,
                            std::vector<engine::Vec3>& positions,
                            std::vector<engine::Ref<engine::Collider>>& colliders) {
        // The object is used at once, so each numbered button has to exist in the layout. The
        // lists are appended to and are expected to be empty when bind starts.
        engine::SceneObject* b = screen.FindInLayout(path);
        objects.emplace_back(b);
        // The place in the layout is kept as the rest position. Every slide target is computed
        // from it and not from where the button happens to be, so repeated or interrupted slides
        // do not add up to a drift.
        positions.push_back(b->transform().localPosition());
        colliders.emplace_back(b->getComponent<engine::Collider>());
    };
    for (std::size_t i = 0; i < 5; ++i)
        button(HomeLayoutPaths::Indexed("MainMenu/Button", i), mLeftMenuPanelAy, mLeftMenuOriginalPosAy,
               mLeftMenuColliderAy);
    mLeftMenuBackButton = screen.FindInLayout("BackAnchor/BackButtonPanel/Button0_B");
    mLeftMenuBackCollider = mLeftMenuBackButton->getComponent<engine::Collider>();
    screen.AddBtnEvent(mLeftMenuBackButton.get(), "OnClickMenuBack", 0);
    mLeftMenu0BackPanel = screen.FindInLayout<engine::Collider>("ClipPanel1/BackPanel");
    for (std::size_t i = 0; i < 7; ++i)
        button(HomeLayoutPaths::Indexed("ClipPanel1/SlidePanel/Button0_", i), mLeftMenu0ButtonAy,
               mLeftMenu0OriginalPosAy, mLeftMenu0ColliderAy);
    mLeftMenu1BackPanel = screen.FindInLayout<engine::Collider>("ClipPanel2/BackPanel");
    for (std::size_t i = 0; i < 8; ++i)
        button(HomeLayoutPaths::Indexed("ClipPanel2/SlidePanel/Button1_", i), mLeftMenu1ButtonAy,
               mLeftMenu1OriginalPosAy, mLeftMenu1ColliderAy);
    // Runs after the buttons are collected, since it walks their list. A missing Background or S1
    // child still adds a null entry, which keeps index i pointing at the same button in all lists;
    // users of the sprites and icons test for null.
    auto parts = [](const std::vector<engine::Ref<engine::SceneObject>>& buttons,
                    std::vector<engine::Ref<engine::Sprite>>& sprites, std::vector<engine::Ref<engine::Sprite>>& icons,
                    std::vector<engine::tween::Tween>& tweens) {
        sprites.clear();
        icons.clear();
        for (const auto& b : buttons) {
            engine::Transform* bg = b ? b->transform().find("Background") : nullptr;
            engine::Transform* icon = b ? b->transform().find("S1") : nullptr;
            sprites.emplace_back(bg ? bg->object().getComponent<engine::Sprite>() : nullptr);
            icons.emplace_back(icon ? icon->object().getComponent<engine::Sprite>() : nullptr);
        }
        // One empty tween per button, so that SlideButton can store its handle by index; it
        // refuses an index beyond this list.
        tweens.assign(buttons.size(), {});
    };
    parts(mLeftMenuPanelAy, mLeftMenuSpriteAy, mLeftMenuIconAy, mLeftMenuTweenAy);
    parts(mLeftMenu0ButtonAy, mLeftMenu0SpriteAy, mLeftMenu0IconAy, mLeftMenu0TweenAy);
    parts(mLeftMenu1ButtonAy, mLeftMenu1SpriteAy, mLeftMenu1IconAy, mLeftMenu1TweenAy);
    mLeftMenuBackPanel = screen.FindInLayout("BackAnchor/BackButtonPanel");
    if (engine::Transform* bg = mLeftMenuBackButton ? mLeftMenuBackButton->transform().find("Background") : nullptr)
        mLeftMenuBackSprite = bg->object().getComponent<engine::Sprite>();
    mLeftMenu0Panel = screen.FindInLayout<engine::ScrollView>("ClipPanel1/SlidePanel");
    mLeftMenu1Panel = screen.FindInLayout<engine::ScrollView>("ClipPanel2/SlidePanel");
    for (engine::ScrollView* list : {mLeftMenu0Panel.get(), mLeftMenu1Panel.get()}) {
        if (!list) continue;
        // The callbacks hold a Ref and test it before calling into the screen.
        const engine::Ref<UI_Home> self(&screen);
        list->onDragStarted = [self] {
            if (self) self->OnLeftMenuScrollStart();
        };
        list->onDragFinished = [self] {
            if (self) self->OnLeftMenuScrollEnd();
        };
    }
    mDownHint = screen.FindInLayout("DownButton");
    mSearchTimeL = screen.FindInLayout("SearchTimeLabel");
    mSkinshipMask = screen.FindInLayout("SkinshipSprite");
}

// ---- the per-frame schedule ----

void UI_Home::UpdateLeftMenuMainDisplay() { StepMenuLevel(UI_Home_Menus_cpp::kMain); }
void UI_Home::UpdateLeftMenu0Pos() { StepMenuLevel(UI_Home_Menus_cpp::kSub0); }
void UI_Home::UpdateLeftMenu1Pos() { StepMenuLevel(UI_Home_Menus_cpp::kSub1); }

// Thresholds are fractions of the schedule (single precision, as the schedule is): an element starts in the frame
// whose progress passes its threshold, so one whose threshold lies past 1 moves only on an overshooting last frame.
void UI_Home::StepMenuLevel(int level) {
    std::int32_t& state = level == UI_Home_Menus_cpp::kMain   ? mLeftMenus.mMenuState
                          : level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mMenu0State
                                                              : mLeftMenus.mMenu1State;
    float& timer = level == UI_Home_Menus_cpp::kMain   ? mLeftMenus.mMenuDisplayTimer
                   : level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mMenu0SlideTimer
                                                       : mLeftMenus.mMenu1SlideTimer;
    if (state != MENU_HIDING && state != MENU_SHOWING) return;
    const bool show = state == MENU_SHOWING;
    // Tested before the timer is stepped, so completion comes one call after the last slides were
    // started. With frames of 0.04 s the timer goes 0.15, 0.11, 0.07, 0.03, -0.01, and the fifth
    // call completes the level.
    if (timer < 0.0f) {
        CompleteMenuLevel(level, show);
        return;
    }
    const float total = UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME;
    // Progress before and after this frame. The next call computes its p0 from the same timer
    // value as this p1, so the frames' ranges join without a gap or an overlap.
    const float p0 = (total - timer) / total;
    timer -= engine::clock().delta();
    const float p1 = (total - timer) / total;
    // Half-open range: the lower end belongs to this frame, the upper end to the next. Each
    // threshold thus fires in a single frame, and 0 fires in the first frame that has a delta
    // above zero.
    const auto passes = [p0, p1](float t) { return p0 <= t && p1 > t; };
    const float d = UI_Home_Menus_cpp::MENU_DISPLAY_DELAY_TIME;
    const std::size_t count = level == UI_Home_Menus_cpp::kMain   ? mLeftMenus.mLeftMenuPanelAy.size()
                              : level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0SpriteAy.size()
                                                                  : mLeftMenus.mLeftMenu1SpriteAy.size();
    // Index of the last button that leaves at once, found by HideSubMenu; it matters only while
    // hiding, and -1 means there is none.
    const std::int32_t start = level == UI_Home_Menus_cpp::kSub0   ? mLeftMenus.mStartTweenIndex
                               : level == UI_Home_Menus_cpp::kSub1 ? mLeftMenus.mStartTweenIndex1
                                                                   : -1;
    // The back panel belongs to the sub-menus and moves first. When one sub-menu gives way to the
    // other, it slides out with the old one and in again with the new one.
    if (level != UI_Home_Menus_cpp::kMain && passes(0.0f)) SlideBack(show);
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = static_cast<float>(i);
        float threshold = 0.0f;
        if (level == UI_Home_Menus_cpp::kMain) {
            // No lead here: button 0 starts at 0 and button 4 at 4 * 0.02 / 0.15, about 0.53.
            threshold = n * d / total;
        } else if (show || start < 0) {
            // One step later than in the main menu, because the back panel has the first slot.
            // Button 0 starts at about 0.13 and button 6 at about 0.93; the eighth button of
            // sub-menu 1 comes to about 1.07, past the end of the schedule.
            threshold = (n + 1.0f) * d / total;
        } else {
            // Buttons up to the start index leave together with the back panel, and the stagger
            // counts from there. With start 2, buttons 0 to 2 go at 0, button 3 at about 0.13 and
            // button 4 at about 0.27, so there is no wait for buttons already out of the way.
            threshold = static_cast<std::int32_t>(i) <= start ? 0.0f : (n - static_cast<float>(start)) * d / total;
        }
        if (passes(threshold)) SlideButton(level, i, show);
    }
    // A level completes only once its timer is below zero, which puts the last step's progress
    // past 1. The interaction panel therefore starts in that last step, after the staggered
    // buttons.
    if (level == UI_Home_Menus_cpp::kSub1 && passes(1.0f)) SlideInteract(show);
}

// Starts the slide of one button and keeps its handle, which is what the display methods kill when
// the level is shown or hidden again.
void UI_Home::SlideButton(int level, std::size_t i, bool show) {
    auto& objects = level == UI_Home_Menus_cpp::kMain   ? mLeftMenus.mLeftMenuPanelAy
                    : level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0ButtonAy
                                                        : mLeftMenus.mLeftMenu1ButtonAy;
    auto& laid = level == UI_Home_Menus_cpp::kMain   ? mLeftMenus.mLeftMenuOriginalPosAy
                 : level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0OriginalPosAy
                                                     : mLeftMenus.mLeftMenu1OriginalPosAy;
    auto& tweens = level == UI_Home_Menus_cpp::kMain   ? mLeftMenus.mLeftMenuTweenAy
                   : level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0TweenAy
                                                       : mLeftMenus.mLeftMenu1TweenAy;
    engine::SceneObject* b = i < objects.size() ? objects[i].get() : nullptr;
    if (!b || i >= tweens.size()) return;
    const engine::Vec3 to = show ? laid[i] : laid[i] + MENU_HIDE_POS;
    tweens[i] = TweenUtil::LocalMove(b->transform(), to, UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME_2,
                                     show ? TweenUtil::Ease::OutQuad : TweenUtil::Ease::InQuad, nullptr);
}

void UI_Home::SlideBack(bool show) {
    engine::SceneObject* back = mLeftMenus.mLeftMenuBackPanel.get();
    if (!back) return;
    // The panel is put at the opposite end first, so it travels the full way even if an earlier
    // slide was cut short. The buttons, in contrast, leave from wherever they are.
    back->transform().setLocalPosition(show ? BACK_HIDE_POS : BACK_SHOW_POS);
    mLeftMenus.mLeftMenuBackTween = TweenUtil::LocalMove(
        back->transform(), show ? BACK_SHOW_POS : BACK_HIDE_POS, UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME_2,
        show ? TweenUtil::Ease::OutQuad : TweenUtil::Ease::InQuad, nullptr);
}

void UI_Home::SlideInteract(bool show) {
    engine::SceneObject* panel = mFacilities.mInteractRoot.get();
    if (!panel) return;
    mLeftMenus.mInteractTween = TweenUtil::LocalMove(
        panel->transform(), show ? mFacilities.mInteractOriginalPos : mFacilities.mInteractOriginalPos + MENU_HIDE_POS,
        UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME_2, show ? TweenUtil::Ease::OutQuad : TweenUtil::Ease::InQuad,
        nullptr);
}

// Ends a level's transition and starts whatever follows it. After a hide, the main menu leads to
// sub-menu 0, and sub-menu 0 leads back to the main menu or on to sub-menu 1; -1 in a selection
// stands for no choice at that depth.
void UI_Home::CompleteMenuLevel(int level, bool shown) {
    std::int32_t& state = level == UI_Home_Menus_cpp::kMain   ? mLeftMenus.mMenuState
                          : level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mMenu0State
                                                              : mLeftMenus.mMenu1State;
    // Settled before anything is chained, so StepMenuLevel ignores this level from now on while
    // the calls below set the state of another.
    state = shown ? MENU_SHOWN : MENU_HIDDEN;
    // Undoes the lock taken when a hide began. It comes before the branches, so every outcome,
    // including those that open nothing, leaves the menu unlocked.
    LockMenu(false);
    if (level == UI_Home_Menus_cpp::kMain) {
        if (!shown) {
            // A main menu hidden with a negative selection stays hidden and opens no sub-menu.
            if (mCurrentSelection >= 0) SetLeftMenu0Display(true);
            return;
        }
        SetDownHint(false);
        if (GData::mIsNovice) {
            // The checks run in order and stop at the first that returns true; the last one, 203
            // with 316, is tried only when all the others returned false.
            if (!UI_NoviceTeaching::CheckNovice(201, 201024) && !UI_NoviceTeaching::CheckNovice(203, 300) &&
                !UI_NoviceTeaching::CheckNovice(204, 401) && !UI_NoviceTeaching::CheckNovice(205, 501) &&
                !UI_NoviceTeaching::CheckNovice(221, 221001))
                UI_NoviceTeaching::CheckNovice(203, 316);
        } else {
            CheckPackageReminder(true);
        }
        return;
    }
    if (!shown) {
        if (level == UI_Home_Menus_cpp::kSub0) {
            if (mCurrentSelection0 == -1)
                SetLeftMenuMainDisplay(true, -1);
            else
                SetLeftMenu1Display(true);
        } else if (mCurrentSelection1 == -1) {
            // Without a choice in sub-menu 0's successor, the way leads back to sub-menu 0.
            // Otherwise only the interaction scene goes on, by starting its frame task.
            SetLeftMenu0Display(true);
        } else if (mNowScene == EHomeScene::Interact) {
            FrameTaskManager::StartFrameTaskEx(DoSkinshipStartFrameTask(), FrameTaskManager::FrameTaskResNotify(),
                                               this);
        }
        return;
    }
    engine::ScrollView* list =
        level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0Panel.get() : mLeftMenus.mLeftMenu1Panel.get();
    // The hint follows the scroll state chosen when the level was shown, so a list that was
    // disabled for having too few buttons gives no hint.
    SetDownHint(list && list->enabled());
    if (level == UI_Home_Menus_cpp::kSub0) {
        if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(203, 303)) UI_NoviceTeaching::CheckNovice(204, 404);
    } else if (mNowScene == EHomeScene::Interact) {
        UI_NoviceTeaching::CheckFirstTimeTeachCompletion(UI_Home_Menus_cpp::kInteractTeach);
    }
    CheckPackageReminder(false);
}

// The main menu reminds only while not yet reminded today; a sub-menu's arrival counts as the day's reminder
// only when its message really opened, so a gift box that fills up later that day is still reminded.
void UI_Home::CheckPackageReminder(bool mainMenu) {
    if (!mIsCheckPackage || GData::PlayerPackageReminder) return;
    const bool full = mainMenu ? GData::PlayerPackageCount >= UI_Home_Menus_cpp::kGiftBoxRemindMain
                               : GData::PlayerPackageCount > UI_Home_Menus_cpp::kGiftBoxRemindSub;
    if (!full) return;
    UI_MsgBox::Inst()->ShowOneBtnMsg(RewardTexts::GiftBoxFull, [](const std::vector<std::int32_t>&) { GoToGiftBox(); },
                                     {});
    // Set after the message is requested, and tested at the top, so later menu arrivals stay quiet
    // for as long as the flag holds.
    GData::PlayerPackageReminder = true;
}

void UI_Home::SetDownHint(bool show) {
    if (engine::SceneObject* hint = mLeftMenus.mDownHint.get()) hint->setActive(show);
}

// ---- show and hide ----

void UI_Home::SetLeftMenuMainDisplay(bool iShow, std::int32_t iSelection) {
    SetDownHint(false);
    // The main menu has no scroll list, so none may stay active from a sub-menu.
    mLeftMenus.mActiveScrollView = {};
    mLeftMenus.mIsUpdateDownHint = false;
    if (iShow) {
        GFunction::CheckLoginReward();
        mLeftMenus.mMenuDisplayTimer = UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME;
        mLeftMenus.mMenuState = MENU_SHOWING;
    } else {
        LockMenu(true);
        mLeftMenus.mMenuDisplayTimer = UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME;
        mLeftMenus.mMenuState = MENU_HIDING;
        mCurrentSelection = iSelection;
    }
    for (std::size_t i = 0; i < mLeftMenus.mLeftMenuPanelAy.size(); ++i) {
        engine::SceneObject* b = mLeftMenus.mLeftMenuPanelAy[i].get();
        if (!b) continue;
        // A slide from the previous transition may still be running: button 4 starts 0.08 s into
        // the schedule and moves for 0.2 s. Left alive, it would fight the position set below.
        if (i < mLeftMenus.mLeftMenuTweenAy.size()) mLeftMenus.mLeftMenuTweenAy[i].kill();
        engine::Transform& t = b->transform();
        // Only a show parks the button at the hidden place. When hiding, it has to leave from
        // where it is now.
        if (iShow) t.setLocalPosition(mLeftMenus.mLeftMenuOriginalPosAy[i] + MENU_HIDE_POS);
        t.setLocalEulerAngles(UI_Home_Menus_cpp::MENU_SHOW_ROT);
        t.setLocalScale({1.0f, 1.0f, 1.0f});
        b->setActive(true);
    }
    if (iShow) {
        UpdateActiveStateColor();
        UpdateBtnNames();
    }
}

void UI_Home::SetLeftMenu0Display(bool iShow, std::int32_t iSelection) {
    (void)iSelection;  // the callers set the selections first
    if (!iShow) {
        HideSubMenu(UI_Home_Menus_cpp::kSub0);
        return;
    }
    SetDownHint(false);
    mLeftMenus.mActiveScrollView = mLeftMenus.mLeftMenu0Panel;
    mLeftMenus.mIsUpdateDownHint = false;
    mLeftMenus.mActiveBtnCount = 0;
    GFunction::CheckLoginReward();
    mLeftMenus.mMenu0SlideTimer = UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME;
    mLeftMenus.mMenu0State = MENU_SHOWING;
    // Switches every button on, so it has to come before the loop that turns off those the room
    // does not offer.
    ShowSubMenuButtons(UI_Home_Menus_cpp::kSub0);
    std::int32_t visible = 0;
    for (std::size_t i = 0; i < mLeftMenus.mLeftMenu0ButtonAy.size(); ++i) {
        engine::SceneObject* b = mLeftMenus.mLeftMenu0ButtonAy[i].get();
        if (!b) continue;
        bool on = false;
        if (mCurrentSelection >= 0 && mCurrentSelection <= 4 && i < 7)
            on = FACILITY_FUNTION_ACTIVE_STATE[static_cast<std::size_t>(mCurrentSelection)][i] <= 1;
        b->setActive(on);
        if (on) UI_Home_Menus_cpp::NameSubMenuEntry(*b, mCurrentSelection, i);
        if (on) ++visible;
    }
    // Counts the buttons beyond four: 7 visible give 3, and 3 visible give -1.
    mLeftMenus.mActiveBtnCount = visible - 4;
    if (engine::ScrollView* list = mLeftMenus.mLeftMenu0Panel.get()) {
        // The visible set has just changed, so the old bounds are dropped before the list is moved
        // back to its start.
        list->invalidateBounds();
        list->setDragAmount(0.0f, 0.0f, false);
        list->setDragAmount(0.0f, 0.0f, true);
        // Four visible buttons already enable scrolling, though the count above is then 0. Novices
        // cannot scroll, whatever the number.
        list->setEnabled(visible >= 4 && !GData::mIsNovice);
    }
    UpdateActiveStateColor();
    UpdateBtnNames();
}

void UI_Home::SetLeftMenu1Display(bool iShow, std::int32_t iSelection) {
    (void)iSelection;  // the callers set the selections first
    if (!iShow) {
        HideSubMenu(UI_Home_Menus_cpp::kSub1);
        return;
    }
    SetDownHint(false);
    mLeftMenus.mActiveScrollView = mLeftMenus.mLeftMenu1Panel;
    mLeftMenus.mIsUpdateDownHint = false;
    GFunction::CheckLoginReward();
    mLeftMenus.mMenu1SlideTimer = UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME;
    mLeftMenus.mMenu1State = MENU_SHOWING;
    ShowSubMenuButtons(UI_Home_Menus_cpp::kSub1);
    mLeftMenus.mInteractTween.kill();
    // Parked at the hidden offset so that SlideInteract can bring it in at the end of the
    // schedule.
    if (engine::SceneObject* panel = mFacilities.mInteractRoot.get())
        panel->transform().setLocalPosition(mFacilities.mInteractOriginalPos + MENU_HIDE_POS);
    // Sub-menu 1 frames the interaction panel: its buttons never show.
    for (const auto& b : mLeftMenus.mLeftMenu1ButtonAy)
        if (b) b->setActive(false);
    // The same count as in sub-menu 0, visible minus four, with no button visible.
    mLeftMenus.mActiveBtnCount = -4;
    if (engine::ScrollView* list = mLeftMenus.mLeftMenu1Panel.get()) {
        list->resetPosition();
        list->setEnabled(false);
    }
    UpdateActiveStateColor();
    UpdateBtnNames();
}

// A sub-menu's buttons parked at the left, the back panel at its hidden place, ready to slide in.
void UI_Home::ShowSubMenuButtons(int level) {
    auto& objects = level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0ButtonAy : mLeftMenus.mLeftMenu1ButtonAy;
    auto& laid =
        level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0OriginalPosAy : mLeftMenus.mLeftMenu1OriginalPosAy;
    auto& tweens = level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0TweenAy : mLeftMenus.mLeftMenu1TweenAy;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::SceneObject* b = objects[i].get();
        if (!b) continue;
        if (i < tweens.size()) tweens[i].kill();
        b->transform().setLocalPosition(laid[i] + MENU_HIDE_POS);
        b->transform().setLocalEulerAngles(UI_Home_Menus_cpp::MENU_SHOW_ROT);
        b->setActive(true);
    }
    // The panel's slide out takes 0.2 s while the level before it completes soon after 0.15 s, so
    // that tween can still be alive here and would pull the panel away from its start.
    mLeftMenus.mLeftMenuBackTween.kill();
    if (engine::SceneObject* back = mLeftMenus.mLeftMenuBackPanel.get()) {
        back->transform().setLocalPosition(BACK_HIDE_POS);
        back->transform().setLocalEulerAngles(UI_Home_Menus_cpp::MENU_SHOW_ROT);
        back->setActive(true);
    }
    mLeftMenus.mQuestTween.kill();
}

// Begins the hide of a sub-menu. The buttons are not moved here: their tweens are stopped where
// they are, and the start index is worked out for StepMenuLevel.
void UI_Home::HideSubMenu(int level) {
    SetDownHint(false);
    mLeftMenus.mActiveScrollView =
        level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0Panel : mLeftMenus.mLeftMenu1Panel;
    mLeftMenus.mIsUpdateDownHint = false;
    // Held until CompleteMenuLevel releases it at the end of the hide.
    LockMenu(true);
    std::int32_t& start =
        level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mStartTweenIndex : mLeftMenus.mStartTweenIndex1;
    // Cleared first, as the loop writes it only on a match. Without a back panel there is nothing
    // to compare with, and the normal stagger applies.
    start = -1;
    (level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mMenu0SlideTimer : mLeftMenus.mMenu1SlideTimer) =
        UI_Home_Menus_cpp::MENU_DISPLAY_TRANSITION_TIME;
    (level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mMenu0State : mLeftMenus.mMenu1State) = MENU_HIDING;
    auto& objects = level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0ButtonAy : mLeftMenus.mLeftMenu1ButtonAy;
    auto& sprites = level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0SpriteAy : mLeftMenus.mLeftMenu1SpriteAy;
    auto& tweens = level == UI_Home_Menus_cpp::kSub0 ? mLeftMenus.mLeftMenu0TweenAy : mLeftMenus.mLeftMenu1TweenAy;
    engine::SceneObject* back = mLeftMenus.mLeftMenuBackPanel.get();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (i < tweens.size()) tweens[i].kill();
        if (engine::SceneObject* b = i < objects.size() ? objects[i].get() : nullptr)
            b->transform().setLocalEulerAngles(UI_Home_Menus_cpp::MENU_SHOW_ROT);
        // Buttons scrolled up behind the back button (or just under it) leave at once.
        engine::Sprite* bg = sprites[i].get();
        if (!bg || !back) continue;
        // Vector from the button to the back panel, turned into the button's own space. A y below
        // 50 means the button is above the panel or less than 50 units under it. The highest
        // matching index wins, since later matches overwrite earlier ones.
        const engine::Vec3 toBack = back->transform().position() - bg->object().transform().position();
        if (bg->object().transform().inverseTransformVector(toBack).y < UI_Home_Menus_cpp::kStartIndexBelowBack)
            start = static_cast<std::int32_t>(i);
    }
    mLeftMenus.mLeftMenuBackTween.kill();
    if (back) {
        back->transform().setLocalEulerAngles(UI_Home_Menus_cpp::MENU_SHOW_ROT);
        back->setActive(true);
    }
    if (level == UI_Home_Menus_cpp::kSub0) {
        if (engine::SceneObject* label = mLeftMenus.mSearchTimeL.get()) label->setActive(false);
        mLeftMenus.mQuestTween.kill();
    } else {
        mLeftMenus.mInteractTween.kill();
    }
}

// ---- reset and icons ----

void UI_Home::ResetLeftMenu() {
    auto park = [](engine::SceneObject* b, const engine::Vec3& at) {
        if (!b) return;
        b->transform().setLocalPosition(at);
        b->transform().setLocalEulerAngles(UI_Home_Menus_cpp::MENU_SHOW_ROT);
        b->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        b->setActive(true);
    };
    mLeftMenus.mMenuDisplayTimer = 0.0f;
    // Shown and hidden are both resting states, so StepMenuLevel moves nothing until a display
    // call sets another one. The main buttons wait at the hidden offset, the same place from which
    // a show slides them in.
    mLeftMenus.mMenuState = MENU_SHOWN;
    for (std::size_t i = 0; i < mLeftMenus.mLeftMenuPanelAy.size(); ++i)
        park(mLeftMenus.mLeftMenuPanelAy[i].get(), mLeftMenus.mLeftMenuOriginalPosAy[i] + MENU_HIDE_POS);
    mLeftMenus.mMenu0SlideTimer = 0.0f;
    mLeftMenus.mMenu0State = MENU_HIDDEN;
    if (engine::ScrollView* list = mLeftMenus.mLeftMenu0Panel.get()) list->resetPosition();
    for (std::size_t i = 0; i < mLeftMenus.mLeftMenu0ButtonAy.size(); ++i)
        park(mLeftMenus.mLeftMenu0ButtonAy[i].get(), mLeftMenus.mLeftMenu0OriginalPosAy[i] + MENU_HIDE_POS);
    mLeftMenus.mMenu1SlideTimer = 0.0f;
    mLeftMenus.mMenu1State = MENU_HIDDEN;
    if (engine::ScrollView* list = mLeftMenus.mLeftMenu1Panel.get()) list->resetPosition();
    // Just a place out of view: ShowSubMenuButtons gives each button its own hidden position
    // before the next slide.
    for (const auto& b : mLeftMenus.mLeftMenu1ButtonAy) park(b.get(), BACK_HIDE_POS);
    park(mLeftMenus.mLeftMenuBackPanel.get(), BACK_HIDE_POS);
    if (engine::SceneObject* label = mLeftMenus.mSearchTimeL.get()) label->setActive(false);
    if (engine::SceneObject* panel = mFacilities.mInteractRoot.get()) {
        panel->transform().setLocalPosition(mFacilities.mInteractOriginalPos + MENU_HIDE_POS);
        // The display methods here only move this panel and do not switch it on again.
        panel->setActive(false);
    }
    if (engine::SceneObject* mask = mLeftMenus.mSkinshipMask.get()) mask->setActive(false);
    if (engine::SceneObject* quest = mFacilities.mQuestBtn.get()) quest->transform().setLocalPosition(QUEST_HIDE_POS);
    UpdateActiveStateColor();
    UpdateBtnNames();
}

// Refreshes the icons of the level that belongs to the current scene: sub-menu 0 in the three
// rooms, the main menu in None and Main. Other scenes keep their icons. It reads mNowScene and
// mCurrentSelection, so both must be up to date before the call.
void UI_Home::UpdateBtnNames() {
    switch (mNowScene) {
        case EHomeScene::Lounge:
        case EHomeScene::Laboratory:
        case EHomeScene::Biotechnology: {
            if (mCurrentSelection < 0 || mCurrentSelection > 4) return;
            const auto& row =
                UI_Home_Menus_cpp::FACILITY_FUNTION_SPRITE_NAME[static_cast<std::size_t>(mCurrentSelection)];
            // Bounded by both lists, whichever is shorter. With selection 2, icon 1 takes 167 and
            // becomes UI_167.
            for (std::size_t i = 0; i < mLeftMenus.mLeftMenu0IconAy.size() && i < row.size(); ++i)
                if (engine::Sprite* icon = mLeftMenus.mLeftMenu0IconAy[i].get())
                    icon->setSpriteName(engine::text::format8(UI_Home_Menus_cpp::BTN_SPRITE_NAME, row[i]));
            return;
        }
        case EHomeScene::None:
        case EHomeScene::Main:
            for (std::size_t i = 0;
                 i < mLeftMenus.mLeftMenuIconAy.size() && i < UI_Home_Menus_cpp::FACILITY_SPRITE_NAME.size(); ++i)
                if (engine::Sprite* icon = mLeftMenus.mLeftMenuIconAy[i].get())
                    icon->setSpriteName(engine::text::format8(UI_Home_Menus_cpp::BTN_SPRITE_NAME,
                                                              UI_Home_Menus_cpp::FACILITY_SPRITE_NAME[i]));
            return;
        default: return;
    }
}

// Scrolls sub-menu 0 so that its fourth button is centred; without a list or that button it does
// nothing.
void UI_Home::CenterOnLeftMenu0_3() {
    engine::ScrollView* list = mLeftMenus.mLeftMenu0Panel.get();
    if (!list || mLeftMenus.mLeftMenu0ButtonAy.size() < 4 || !mLeftMenus.mLeftMenu0ButtonAy[3]) return;
    engine::CenterOnChild* centre = list->object().getComponent<engine::CenterOnChild>();
    // Added on first use and found again by later calls, so the list carries a single helper.
    if (!centre) centre = list->object().addComponent<engine::CenterOnChild>();
    centre->setEnabled(false);
    centre->recenter();
    centre->centerOn(*mLeftMenus.mLeftMenu0ButtonAy[3]);
}
