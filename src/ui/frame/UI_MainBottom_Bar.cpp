// The bottom bar's own part: its layout wiring, the main and menu-panel buttons, the badges, the button lock and
// the back key. The page stack it drives is in UI_MainBottom.cpp.

#include "ui/frame/UI_MainBottom.h"

#include "app/StartUp.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/ActiveAnimation.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/TweenComponents.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/HomeTexts.h"
#include "rules/texts/SystemTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/character/UI_CharacterCollect.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/event/UI_Mission.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/home/UI_Memories.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_GashaponNew.h"
#include "ui/shop/UI_Store.h"
#include "ui/social/UI_Friend.h"
#include "ui/system/UI_Binding.h"
#include "ui/system/UI_Help.h"
#include "ui/system/UI_PlayerInfomation.h"
#include "ui/system/UI_SerialCode.h"
#include "ui/system/UI_SystemAnnouncement.h"
#include "ui/system/UI_SystemSetting.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <array>
#include <memory>
#include <utility>

namespace UI_MainBottom_Bar_cpp {

// Click sounds of the main buttons and the back button, unlocked and locked.
constexpr int kSoundMain = 1;
constexpr int kSoundBack = 3;
constexpr int kSoundLocked = 4;

// The centre buttons that have an action, in the order of their handlers.
constexpr std::array<const char*, UI_MainBottom::CENTER_BUTTON_NUM> kCenterNames = {
    "B01", "B02", "B03", "B04", "B05", "B08", "B10", "B12", "B13", "B20", "B21", "B22"};

// The menu panel's buttons the bar keeps by name.
constexpr std::array<const char*, 16> kMenuNames = {"B01", "B02", "B03", "B04", "B05", "B06", "B07", "B08",
                                                    "B09", "B10", "B11", "B12", "B13", "B20", "B21", "B22"};

// A missing button, or one without a ButtonSound, is passed over, so LockButton can run on a bar
// whose layout lacks some of its buttons.
void SetSound(engine::SceneObject* button, int soundId) {
    if (!button) return;
    if (auto* sound = button->getComponent<engine::ButtonSound>()) sound->soundId = soundId;
}

// A slide placed at its shown end (its "to"), so that the next toggle takes it out.
void RestShown(engine::TweenPosition* slide) {
    if (!slide) return;
    slide->setTweenFactor(1.0f);
    slide->transform().setLocalPosition(slide->to);
    // Disabled, the slide rests at its shown end instead of running on by itself.
    slide->setEnabled(false);
}

}  // namespace UI_MainBottom_Bar_cpp

// Makes the method known to the engine by name, which is how the event list in the layout reaches
// it.
ENGINE_METHODS(UI_MainBottom, PlayTitleBarSlides)

// ---- load and show ----

void UI_MainBottom::OnLoadComplete() {
    // The lookups come first because everything below works on these references: badges are copied
    // from them, click handlers are put on them, and LockButton sets their sounds.
    mHomeButton = FindInLayout("DownBtnGrp/B_Main");
    mQuestButton = FindInLayout("DownBtnGrp/B_Party");
    mShopButton = FindInLayout("DownBtnGrp/B_Shop");
    mHireButton = FindInLayout("DownBtnGrp/B_Hire");
    mMenuButton = FindInLayout("DownBtnGrp/B_Menu");
    mMenuHintObj = FindInLayout("DownBtnGrp/B_Menu/MenuHint");
    mHintObj = FindInLayout("Hint");
    mMenuBack = FindInLayout("P_Menu/S_Bak");
    FindPageWidgets();

    // The title bar's event list comes from the backdrop's trigger; from here on only the bar plays it.
    if (engine::SceneObject* back = mMenuBack.get()) {
        if (auto* trigger = back->getComponent<engine::EventTrigger>()) {
            // The list is copied out before its trigger is removed. With the trigger gone, a click
            // on the backdrop no longer plays the slides by itself.
            mTitleBarEvent = trigger->onClick;
            back->removeComponentImmediate(*trigger);
        }
    }
    // Both slides must start from the same end. PlayTitleBarSlides toggles each one from its own
    // state, so a slide resting at the other end would come in while its partner goes out.
    UI_MainBottom_Bar_cpp::RestShown(mIsTitleBarEvent.get());
    UI_MainBottom_Bar_cpp::RestShown(mIsBackButtonEvent.get());

    if (engine::SceneObject* group = mCenterButtons.get()) {
        if (engine::Transform* parent = group->transform().parent()) {
            // The runner sits on the group's parent, so hiding the group, as OnShow does, does not
            // deactivate the component that has to animate it. It stays disabled until the panel
            // is played.
            auto* runner = parent->object().addComponent<engine::ActiveAnimation>();
            runner->setEnabled(false);
            mIsCenterButtonsPlay = engine::Ref<engine::ActiveAnimation>(runner);
        }
    }

    // The friend badge hangs on a button inside the menu panel, so it is seen only while the panel
    // is open; the badge on the menu button itself carries the same news outside. If B03 is not
    // found, MakeHint gets null and the badge reference stays empty.
    engine::SceneObject* friendBtn = mCenterButtons ? mCenterButtons->findDescendant("B03") : nullptr;
    mFriendHintObj = MakeHint(mHintObj.get(), friendBtn, {297.0f, 60.0f, 0.0f});
    mQuestHintObj = MakeHint(mMenuHintObj.get(), mQuestButton.get(), {46.0f, 54.0f, 0.0f});
    mGachaHintObj = MakeHint(mMenuHintObj.get(), mHireButton.get(), {46.0f, 54.0f, 0.0f});

    auto listen = [this](const engine::Ref<engine::SceneObject>& button,
                         void (UI_MainBottom::*handler)(engine::SceneObject*)) {
        if (engine::SceneObject* b = button.get()) {
            // The handler keeps a reference and looks the bar up again at each click instead of
            // capturing `this`, because the bar is destroyed around battles and a late click must
            // then do nothing.
            engine::Ref<UI_MainBottom> bar(this);
            engine::EventListener::get(*b).onClick = [bar, handler](engine::SceneObject* clicked) {
                if (UI_MainBottom* live = bar.get()) (live->*handler)(clicked);
            };
        }
    };
    listen(mHomeButton, &UI_MainBottom::clickedHomeButton);
    listen(mQuestButton, &UI_MainBottom::clickedQuestButton);
    listen(mShopButton, &UI_MainBottom::clickedShopButton);
    listen(mHireButton, &UI_MainBottom::clickedHireButton);
    listen(mMenuButton, &UI_MainBottom::clickedMenuButton);
    setEventOnCenterButtons();
    setMenuBtn();
    if (engine::SceneObject* b = mBackButton.get()) {
        engine::Ref<UI_MainBottom> bar(this);
        engine::EventListener::get(*b).onClick = [bar](engine::SceneObject*) {
            if (UI_MainBottom* live = bar.get()) live->clickedBackButton();
        };
    }
    // Goes through LockButton rather than just setting the flag, so that the unlocked click sounds
    // are put on the buttons too. It needs the button references found above.
    LockButton(false);
    // Must stay last: it unlocks input and lets waiting page changes run, and those expect the
    // slides, badges and handlers to be in place.
    FinishLoad();
}

engine::Ref<engine::SceneObject> UI_MainBottom::MakeHint(engine::SceneObject* templ, engine::SceneObject* parent,
                                                         const engine::Vec3& pos) {
    // Without a template or a parent the result is an empty reference, so a layout lacking one of
    // them just has no such badge.
    if (!templ || !parent) return {};
    engine::SceneObject* copy = engine::scene::instantiate(*templ, parent, false);
    copy->setName(templ->name());
    copy->transform().setLocalPosition(pos);
    copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // A new badge starts hidden, whatever state its template is in; the update methods decide
    // later whether it shows.
    copy->setActive(false);
    return engine::Ref<engine::SceneObject>(copy);
}

// Each showing starts with the menu panel closed and the badges worked out afresh. Hiding the bar
// does nothing here.
void UI_MainBottom::OnShow(bool isShow) {
    if (!isShow) return;
    setMenuBtnState();
    updateMenuHint();
    UpdateQuestHint();
    UpdateGachaHint();
    kit::SetShown(mCenterButtons, false);
    kit::SetShown(mMenuBack, false);
    if (engine::ScrollBar* bar = mMenuSliderBar.get()) bar->object().setActive(false);
    kit::SetShown(mMenuTouch, false);
    UI_NoviceTeaching::CheckNovice(202, 202001);
}

// Calling this twice brings the strip and the back button back to where they were. A slide missing
// from the layout is skipped and the other still plays.
void UI_MainBottom::PlayTitleBarSlides() {
    for (engine::TweenPosition* slide : {mIsTitleBarEvent.get(), mIsBackButtonEvent.get()})
        if (slide) slide->toggle();
}

// ---- centre buttons ----

void UI_MainBottom::setEventOnCenterButtons() {
    using Handler = void (UI_MainBottom::*)();
    // Paired by index with kCenterNames: entry 5 is "B08" there and clickedB08 here. A new button
    // needs its name, its handler at the same position and a higher CENTER_BUTTON_NUM. Too few
    // handlers would still compile and leave null entries at the end.
    static constexpr std::array<Handler, CENTER_BUTTON_NUM> handlers = {
        &UI_MainBottom::clickedB01, &UI_MainBottom::clickedB02, &UI_MainBottom::clickedB03, &UI_MainBottom::clickedB04,
        &UI_MainBottom::clickedB05, &UI_MainBottom::clickedB08, &UI_MainBottom::clickedB10, &UI_MainBottom::clickedB12,
        &UI_MainBottom::clickedB13, &UI_MainBottom::clickedB20, &UI_MainBottom::clickedB21, &UI_MainBottom::clickedB22};
    engine::SceneObject* group = mCenterButtons.get();
    if (!group) return;
    // Only direct children of the group are looked at. Children whose name is not in kCenterNames,
    // such as B06 or B11, get no click handler here.
    for (int i = 0; i < group->transform().childCount(); ++i) {
        engine::SceneObject& child = group->transform().child(i)->object();
        for (std::size_t k = 0; k < UI_MainBottom_Bar_cpp::kCenterNames.size(); ++k) {
            if (child.name() != UI_MainBottom_Bar_cpp::kCenterNames[k]) continue;
            engine::Ref<UI_MainBottom> bar(this);
            const Handler handler = handlers[k];
            engine::EventListener::get(child).onClick = [bar, handler](engine::SceneObject*) {
                if (UI_MainBottom* live = bar.get()) (live->*handler)();
            };
        }
    }
}

// Collects the buttons in the order of the group's children, not of kMenuNames. The list is
// appended to and never cleared here, so this is meant to run once per bar; a second run would
// enter each button twice.
void UI_MainBottom::setMenuBtn() {
    engine::SceneObject* group = mCenterButtons.get();
    if (!group) return;
    for (int i = 0; i < group->transform().childCount(); ++i) {
        engine::SceneObject& child = group->transform().child(i)->object();
        for (const char* name : UI_MainBottom_Bar_cpp::kMenuNames)
            if (child.name() == name) mMenuBtnList.push_back({child.name(), engine::Ref<engine::SceneObject>(&child)});
    }
}

// Runs at each showing because the flags it reads can change between two showings. B08 and B11 are
// touched on iPhone only; elsewhere they keep the state the layout gave them.
void UI_MainBottom::setMenuBtnState() {
    const bool iOS = engine::device::device().platform() == engine::device::Platform::IPhone;
    for (const TMenuBtn& btn : mMenuBtnList) {
        if (iOS && (btn.btnName == "B08" || btn.btnName == "B11"))
            kit::SetShown(btn.menuBtnObj, GData::mPlayerLoginInfo.NotInReview);
        // B22 is decided on every platform: iPhone reads the iOS flag, anything else the Android
        // one. With mIsiOSHideMyCardBtn true on an iPhone the button is hidden, whatever the
        // Android flag says.
        if (btn.btnName == "B22")
            kit::SetShown(btn.menuBtnObj, !(iOS ? GData::mIsiOSHideMyCardBtn : GData::mIsAndroidHideMyCardBtn));
    }
}

// ---- pages of the buttons ----

void UI_MainBottom::CloseAllPopups() {
    UI_CommonUI::CloseAndDestroy();
    UI_CharacterInfomation::CloseAndDestroy();
    // The menu button refuses to open while this is 3, so the reset also frees the menu again.
    UI_EqForging::UIState = 0;
}

// Screen supplies only the close action, its CloseAndDestroy; how the page opens is up to the
// caller. A screen that closes in another way, like the help page in clickedB12, calls openLvAPage
// directly.
template <class Screen>
void UI_MainBottom::OpenButtonPage(EPage page, Action openFunc, std::u16string title, bool isTop, bool isBottom) {
    openLvAPage(
        page, std::move(openFunc), [] { Screen::CloseAndDestroy(); }, std::move(title), true, 1, isTop, isBottom);
}

// One click does one of three things: on the home page with an overlay open it closes the overlay,
// on any other page it opens home, and on home without an overlay it takes the home screen back to
// its main view.
void UI_MainBottom::clickedHomeButton(engine::SceneObject*) {
    if (!MainButtonsIdle()) return;
    const EPage now = mNowLvAPage.Page;
    if (now == EPage::HOME && isLvBPageOpenned()) {
        closeLvBPage();
        return;
    }
    if (GData::mIsNovice) {
        static constexpr std::array<std::array<std::int32_t, 2>, 4> keys = {
            {{201, 201023}, {202, 209}, {204, 402}, {203, 316}}};
        // The pairs are tried in this order and the first one accepted ends the search. If {201,
        // 201023} is refused and {202, 209} accepted, the last two are never asked.
        for (const auto& key : keys)
            if (UI_NoviceTeaching::CheckNovice(key[0], key[1])) break;
    }
    if (now != EPage::HOME) {
        UI_EqForging::UIState = 0;
        // The one-shot action has to run before the page is opened, because a level-A page change
        // drops it unrun. The other handlers that call it keep the same order.
        doClickMainButtonAction();
        UI_Home::ResetState();
        OpenButtonPage<UI_Home>(
            EPage::HOME, [] { UI_Home::Inst()->Show(true); }, GFunction::GetHometownNameByStageClear(), true, true);
    } else if (UI_Home::ExistAndVisible()) {
        UI_Home::Inst()->BackToMain();
    }
}

void UI_MainBottom::clickedQuestButton(engine::SceneObject*) {
    if (!MainButtonsIdle()) return;
    // Missions are an overlay, so the button works as a toggle and a second click uncovers the
    // level-A page below. No level-A page is opened here and the one-shot action is left waiting.
    if (mNowLvBPage.Page == EPage::MISSION) {
        closeLvBPage();
        return;
    }
    CloseAllPopups();
    UI_Mission::OpenUI();
}

void UI_MainBottom::clickedShopButton(engine::SceneObject*) {
    if (!MainButtonsIdle()) return;
    const EPage now = mNowLvAPage.Page;
    if (now == EPage::SHOP && isLvBPageOpenned()) {
        closeLvBPage();
        return;
    }
    // On the shop page with no overlay the click still runs the one-shot action and closes the
    // popups, though no page is opened afterwards.
    doClickMainButtonAction();
    CloseAllPopups();
    if (now != EPage::SHOP)
        OpenButtonPage<UI_Store>(
            EPage::SHOP, [] { UI_Store::Inst()->OpenPage(EEntryType::Store, false); }, u"", true, true);
}

void UI_MainBottom::clickedHireButton(engine::SceneObject*) {
    if (!MainButtonsIdle()) return;
    const EPage now = mNowLvAPage.Page;
    if (now == EPage::HIRE && isLvBPageOpenned()) {
        closeLvBPage();
        return;
    }
    CloseAllPopups();
    UI_NoviceTeaching::CheckNovice(202, 202);
    // The popups are closed and the tutorial checked even if the page is already up, but the
    // one-shot action is then kept. If HIRE is current and its screen is not visible, the page is
    // opened again.
    if (now == EPage::HIRE && UI_GashaponNew::ExistAndVisible()) return;
    doClickMainButtonAction();
    OpenButtonPage<UI_GashaponNew>(
        EPage::HIRE, [] { UI_GashaponNew::Inst()->Show(true); }, u"", false, true);
}

// Checks only the busy gate, so a screen can still lead to the store while the main buttons are
// locked.
void UI_MainBottom::OpenShop(EEntryType entryType) {
    if (!isEventAnimeDone()) return;
    if (mNowLvAPage.Page != EPage::SHOP) {
        // Only these two entries run the one-shot action and reset the home screen. For any other
        // entry the page change drops the action.
        if (entryType == EEntryType::Crystal || entryType == EEntryType::Menu) {
            doClickMainButtonAction();
            UI_Home::ResetState();
        }
        CloseAllPopups();
        // entryType is captured by value, since the page change is a task and the open action runs
        // after this method has returned.
        OpenButtonPage<UI_Store>(
            EPage::SHOP, [entryType] { UI_Store::Inst()->OpenPage(entryType, false); },
            GFunction::GetEntryTitle(entryType), true, true);
    } else if (UI_Store::ExistAndVisible()) {
        UI_Store::Inst()->OpenPage(entryType, true);
        // The menu panel would cover the entry just chosen, so it is closed; any other overlay
        // stays open.
        if (mNowLvBPage.Page == EPage::MENU) closeLvBPage();
    }
}

void UI_MainBottom::clickedMenuButton(engine::SceneObject*) {
    if (!MainButtonsIdle()) return;
    if (mNowLvBPage.Page == EPage::MENU) {
        closeLvBPage();
        return;
    }
    if (UI_EqForging::UIState == 3) return;
    // Refreshed before opening, so the friend badge inside the panel is up to date when it
    // appears.
    updateMenuHint();
    // These two actions only move the store's own back button out of the way and back. Both check
    // for the store themselves, since the menu opens over other pages too and the store may be
    // gone by the time it closes.
    openLvBPage(
        EPage::MENU,
        [] {
            if (UI_Store::ExistAndVisible()) UI_Store::Inst()->TweenBackBtn(false, 0.0f);
        },
        [] {
            if (UI_Store::ExistAndVisible()) UI_Store::Inst()->TweenBackBtn(true, 0.25f);
        },
        u"", true, true);
}

// The centre buttons answer only to the busy gate: the lock is for the main buttons.
void UI_MainBottom::clickedB01() {
    if (!isEventAnimeDone()) return;
    // The announcement is shown as a window of its own, not recorded as a page, and the menu panel
    // is then closed. clickedB02 works the same way.
    UI_SystemAnnouncement::Inst()->Show(true);
    closeLvBPage();
}

void UI_MainBottom::clickedB02() {
    if (!isEventAnimeDone()) return;
    UI_PlayerInfomation::Inst()->Show(true);
    closeLvBPage();
}

void UI_MainBottom::clickedB03() {
    if (!isEventAnimeDone()) return;
    doClickMainButtonAction();
    UI_Home::ResetState();
    OpenButtonPage<UI_Friend>(
        EPage::FRIEND, [] { UI_Friend::OpenFriend(); }, u"", true, true);
}

void UI_MainBottom::clickedB04() {
    if (!isEventAnimeDone()) return;
    doClickMainButtonAction();
    UI_Home::ResetState();
    // The bag opens with both bars off, unlike the other pages of the menu panel.
    OpenButtonPage<UI_Bag2>(
        EPage::BAG_ALL_ITEM, [] { UI_Bag2::Inst()->Value_OpenNomalBag_WAO(); }, u"", false, false);
}

void UI_MainBottom::clickedB05() {
    if (!isEventAnimeDone()) return;
    doClickMainButtonAction();
    UI_Home::ResetState();
    UI_CharacterCollect::ResetState();
    OpenButtonPage<UI_CharacterCollect>(
        EPage::COLLECT, [] { UI_CharacterCollect::Inst()->Show(true); }, u"", true, true);
}

void UI_MainBottom::clickedB08() {
    if (!isEventAnimeDone()) return;
    // As an overlay this leaves the level-A page and its stack alone, so neither the one-shot
    // action nor the home reset is needed. The same holds for the settings in clickedB10.
    openLvBPage(
        EPage::SERIALCODE, [] { UI_SerialCode::OpenSerialCode(); }, [] { UI_SerialCode::CloseSerialCode(); }, u"", true,
        true);
}

void UI_MainBottom::clickedB10() {
    if (!isEventAnimeDone()) return;
    openLvBPage(
        EPage::SETTING, [] { UI_SystemSetting::Inst()->Show(true); }, [] { UI_SystemSetting::CloseAndDestroy(); }, u"",
        true, true);
}

void UI_MainBottom::clickedB12() {
    if (!isEventAnimeDone()) return;
    doClickMainButtonAction();
    UI_Home::ResetState();
    openLvAPage(
        EPage::HELP, [] { UI_Help::OpenHelp(UI_Help::EHelpType::NORMAL, UI_Help::EHelpShowData::MAIN); },
        [] { UI_Help::CloseHelp(); }, u"", true, 1, true, true);
}

void UI_MainBottom::clickedB13() {
    if (!isEventAnimeDone()) return;
    // Runs before the stage check, so the one-shot action is used up even when the click ends in
    // the message.
    doClickMainButtonAction();
    if (!GFunction::ChkStageAllClear(8)) {
        UI_MsgBox::ShowOk(HomeTexts::MemoriesLocked);
        return;
    }
    OpenButtonPage<UI_Memories>(
        EPage::MEMORY, [] { UI_Memories::Inst()->Show(true); }, u"", true, true);
}

void UI_MainBottom::clickedB20() {
    if (!isEventAnimeDone()) return;
    engine::Ref<UI_MainBottom> bar(this);
    // This only asks. The reset happens in DoResetAccount on yes, and the answer can come after
    // the bar is gone, hence the reference. No action is given for the other button.
    UI_MsgBox::Inst()->ShowTwoBtnMsg(SystemTexts::ResetAccountAsk,
                                     [bar](const std::vector<std::int32_t>& praAy) {
                                         if (UI_MainBottom* live = bar.get()) live->DoResetAccount(praAy);
                                     },
                                     nullptr, true, {});
}

void UI_MainBottom::clickedB21() {
    if (!isEventAnimeDone()) return;
    // No one-shot action is run here, so a waiting one is dropped by the page change.
    OpenButtonPage<UI_Binding>(
        EPage::ACC_BINDING, [] { UI_Binding::Inst()->Show(true); }, u"", true, true);
}

void UI_MainBottom::clickedB22() {
    if (!isEventAnimeDone()) return;
    if (mMyCardTopUpUrl.empty()) {
        engine::log(engine::LogLevel::Warning, "UI_MainBottom", "no top-up address in this build");
        return;
    }
    engine::device::device().openUrl(mMyCardTopUpUrl);
}

void UI_MainBottom::DoResetAccount(const std::vector<std::int32_t>&) {
    // What follows touches only static state, so it does not matter if going back to the title
    // destroys this bar. The answer's parameters are not used.
    StartUp::BackToTitle();
    GPlayerPrefs::AccountName(u"");
    GPlayerPrefs::Password(u"");
    GData::mIsResetAccount = true;
}

// ---- back key, lock, both bars ----

bool UI_MainBottom::EscBack() {
    engine::SceneObject* button = mBackButton.get();
    engine::SceneObject* arrow = button ? button->findDescendant("S_back") : nullptr;
    // activeInHierarchy also counts hidden parents, so an arrow inside a hidden back button is not
    // taken as showing.
    if (arrow && arrow->activeInHierarchy()) {
        // The key counts as handled even if the click is refused because the buttons are locked or
        // the bar is busy. The home button's branch below does the same.
        clickedBackButton();
        return true;
    }
    if (UI_Home::ExistAndVisible()) return false;
    clickedHomeButton(mHomeButton.get());
    return true;
}

void UI_MainBottom::LockButton(bool isLock) {
    mIsLockButton = isLock;
    // Locking gives all six buttons sound 4; unlocking gives the five main ones 1 and the back
    // button 3. The clicks still arrive when locked and are turned away by MainButtonsIdle.
    const int mainSound = isLock ? UI_MainBottom_Bar_cpp::kSoundLocked : UI_MainBottom_Bar_cpp::kSoundMain;
    for (const auto* button : {&mHomeButton, &mQuestButton, &mShopButton, &mHireButton, &mMenuButton})
        UI_MainBottom_Bar_cpp::SetSound(button->get(), mainSound);
    UI_MainBottom_Bar_cpp::SetSound(mBackButton.get(),
                                    isLock ? UI_MainBottom_Bar_cpp::kSoundLocked : UI_MainBottom_Bar_cpp::kSoundBack);
}

void UI_MainBottom::OpenCloseUI(bool swi) {
    for (engine::Component* bar :
         {static_cast<engine::Component*>(UI_MainTop::IsExist() ? UI_MainTop::Inst() : nullptr),
          static_cast<engine::Component*>(this)}) {
        // A bar without children has no layout yet and is skipped. Only the first child is
        // switched, so the bar object itself stays active and its component keeps running.
        if (!bar || bar->transform().childCount() == 0) continue;
        engine::SceneObject& content = bar->transform().child(0)->object();
        if (content.activeSelf() != swi) content.setActive(swi);
    }
}

// ---- badges ----

void UI_MainBottom::updateMenuHint() {
    // Before the layout is in there are no badges to set. OnShow calls this again at each showing.
    if (!mLoadCompleteDone) return;
    const bool invited = GData::mUnreadFriendInviteCount != 0;
    kit::SetShown(mFriendHintObj, invited);
    kit::SetShown(mMenuHintObj, invited);
}

void UI_MainBottom::UpdateQuestHint() {
    if (!mLoadCompleteDone) return;
    kit::SetShown(mQuestHintObj, GMissionMgr::ChkHasMissionDoneAndSet());
}

void UI_MainBottom::UpdateGachaHint() {
    // Hidden until the answer arrives, so an old state is not left showing. The reply is followed
    // only while the bar is shown; one that comes later leaves the badge hidden until the next
    // request.
    kit::SetShown(mGachaHintObj, false);
    PacketData request;
    GFunction::SendAndWait(request, 14, 1);
}

void UI_MainBottom::SetGachaHint(std::uint8_t aSave) {
    // The badge shows when bit 0 is clear: a flag of 0 shows it, 255 hides it.
    kit::SetShown(mGachaHintObj, GFunction::GetBit0_7(aSave, 0) == 0);
}
