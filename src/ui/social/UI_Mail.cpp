// The mailbox's frame: its states and pages, the two tabs with their hints and the shared counter, the show task
// that brings the lists up to date, and the per-frame follow of the dragged lists.

#include "ui/social/UI_Mail.h"
#include "ui/kit/WidgetFind.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"

#include <string>
#include <utility>

namespace UI_Mail_cpp {

using engine::SceneObject;

// Counts up to 99 are written as they are and 100 or more becomes "99+", which keeps the badge to
// three characters. SetHint passes only counts above zero.
std::u16string HintText(std::int32_t n) { return n > 99 ? std::u16string(u"99+") : engine::text::toString(n); }

}  // namespace UI_Mail_cpp

// ---- entry points ----

void UI_Mail::OpenWithDefaultPage() {
    // With no tab remembered the page falls back to the gift box; after a visit to the mail tab it
    // reopens there. The target is stored before Show because the show task reads mOpenState as it
    // starts.
    mOpenState =
        (mLastState == UIMailState::None || mLastState == UIMailState::Loading) ? UIMailState::Package : mLastState;
    Show(true);
}

void UI_Mail::OpenWithMailContentPage() {
    mOpenState = UIMailState::MailContent;
    Show(true);
}

void UI_Mail::OpenWithMailWritePage() {
    mOpenState = UIMailState::MailWrite;
    Show(true);
}

void UI_Mail::OpenWithMailWriteGuildPage() {
    mOpenState = UIMailState::MailWriteGuild;
    Show(true);
}

void UI_Mail::RefreshData() {
    LogAction("RefreshData");
    // The open state names the tab the page was opened on; a refresh after a tab change must come back to the
    // tab shown, not throw the player onto the other one.
    if (mState == UIMailState::Package || mState == UIMailState::Mail) mOpenState = mState;
    // Set only after the shown tab is saved above, since this overwrites it. While it lasts, both
    // tab handlers ignore taps.
    mState = UIMailState::Loading;
    UpdateTabDisplay();
    UpdateSharedInfo();
    StartShowTask();
}

// Refreshes the badges alone from the GData counters, without fetching; UpdateTabDisplay instead
// takes the package badge from the size of the list held.
void UI_Mail::UpdateTabHint() {
    LogAction("UpdateTabHint");
    SetHint(mTabs.mTabPackageHint, mTabs.mTabPackageHintLabel, GData::PlayerPackageCount);
    SetHint(mTabs.mTabMailHint, mTabs.mTabMailHintLabel, GData::PlayerUnreadMailCount);
}

// The callback is taken by value so that it lives in the coroutine's frame through the wait. With
// nothing awaited, it runs without a yield.
FrameTask UI_Mail::WaitForServerResponse(std::function<void()> onResponse) {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (onResponse) onResponse();
}

// ---- screen cycle ----

void UI_Mail::OnLoadComplete() {
    mTabs.bind(*this);
    mMails.bind(*this);
    // The claim panel before the gift box's list: its buttons' listeners are made before the rows' copies.
    mClaim.bind(*this);
    mPackages.bind(*this);
    mContent.bind(*this);
    mWrite.bind(*this);

    mMails.mMailList.clear();
    mMails.mMailSelectionList.clear();
    mPackages.mPackageList.clear();
    mClaim.mPackageSelectionList.clear();
    mClaim.mPackageReceivingList.clear();
    SceneObjectUtil::SetGobjActive(mContent.mMailContentLvText, false);
    SceneObjectUtil::SetGobjActive(mWrite.mMailWriteLvText, false);
    mWrite.mIsReplyMode = false;
    mState = UIMailState::None;
    // Set last, because update() and UpdateTabDisplay() return early until then and so never touch
    // half-bound panels.
    mIsInitialized = true;
}

void UI_Mail::TabsPanel::bind(UI_Mail& screen) {
    const engine::Ref<engine::SceneObject> root(screen.LayoutRoot());
    mMailCountText = FindUnder<engine::Label>(root.get(), "L_MailCount");
    mTabButtonPackage = FindUnder(root.get(), "B01");
    mTabButtonMail = FindUnder(root.get(), "B02");
    // Each tuple holds references to one tab's fields, so the assignments in the loop land in the
    // panel's members even though the tuple itself is copied.
    for (auto [tab, sprite, label, hint, hintLabel] :
         {std::tie(mTabButtonPackage, mTabButtonPackageSprite, mTabButtonPackageLabel, mTabPackageHint,
                   mTabPackageHintLabel),
          std::tie(mTabButtonMail, mTabButtonMailSprite, mTabButtonMailLabel, mTabMailHint, mTabMailHintLabel)}) {
        if (tab) sprite = tab->getComponent<engine::Sprite>();
        label = FindUnder<engine::Label>(tab.get(), "L1");
        hint = FindUnder(tab.get(), "Hint");
        hintLabel = FindUnder<engine::Label>(hint.get(), "Label");
    }
    screen.BindClick(mTabButtonPackage.get(), &UI_Mail::OnClickTabPackage);
    screen.BindClick(mTabButtonMail.get(), &UI_Mail::OnClickTabMail);
    mTabBackground = FindUnder(root.get(), "Background");
    // The unselected look is read here, before UpdateTabDisplay can repaint the tabs; read later,
    // it could pick up the chosen tab's colour and sprite.
    if (mTabButtonMailLabel) mInactiveLabelColor = mTabButtonMailLabel->color();
    if (mTabButtonMailSprite) mInactiveTabSpriteName = mTabButtonMailSprite->spriteName();
}

void UI_Mail::OnShow(bool isShow) {
    if (!isShow) {
        // A show task may still be suspended in its fetch; stopping it keeps it from resuming and
        // drawing a page on the hidden screen.
        if (frameTaskHandle) FrameTaskManager::StopCustomFrameTaskEx(frameTaskHandle);
        frameTaskHandle.reset();
        return;
    }
    mState = UIMailState::Loading;
    UpdateTabDisplay();
    UpdateSharedInfo();
    StartShowTask();
}

// Keeps the task's handle so that hiding the screen can stop it.
void UI_Mail::StartShowTask() {
    frameTaskHandle = FrameTaskManager::StartFrameTaskEx(OnShowFrameTask(), FrameTaskManager::FrameTaskResNotify(),
                                                         this, 0.0f, false);
}

FrameTask UI_Mail::OnShowFrameTask() {
    // Copied before the first suspension, so another open call during the fetch cannot change the
    // page this run ends in.
    const UIMailState open = mOpenState;
    if (open == UIMailState::None || open == UIMailState::Loading) co_return;
    // Guild mail needs neither list, so this page is drawn at once without a fetch, and the
    // remembered tab stays as it was.
    if (open == UIMailState::MailWriteGuild) {
        mState = UIMailState::MailWriteGuild;
        UpdateTabDisplay();
        UpdateMailWriteGuild();
        ResetWriteContent();
        mMails.mIsDeletingMail = false;
        co_return;
    }
    // The state stays Loading until this wait ends; the lists are brought up to date before any
    // row or count is drawn from them.
    co_yield UpdateDataFromServer();
    UpdateTempData();
    mState = open;
    UpdateTabDisplay();
    // None means the first show or one after ResetState, so both lists go to the top; otherwise
    // they keep their place. This must be tested before the last line of the task records a tab.
    if (mLastState == UIMailState::None) {
        ResetMailScroll();
        ResetPackageScroll(true);
    }
    UpdateMailScrollObject();
    UpdatePackageScrollObject();
    if (open == UIMailState::MailContent) UpdateMailContent();
    if (open == UIMailState::MailWrite) UpdateMailWrite();
    mMails.mIsDeletingMail = false;
    UpdateMailControlPanel();
    UpdateSharedInfo();
    ResetPackageSelection();
    ResetMailSelection();
    // Content and writing pages are not remembered: opening a mail from the mail tab leaves Mail
    // here, and the default page then returns to that tab.
    if (open == UIMailState::Package || open == UIMailState::Mail) mLastState = mState;
}

void UI_Mail::update() {
    if (!mIsInitialized) return;
    // Rows are refreshed per frame only between a drag's start and end, as set by the drag
    // handlers.
    if (mPackages.mIsPackageDragging) UpdatePackageObject(false);
    if (mMails.mIsMailDragging) UpdateMailObject(false);
}

void UI_Mail::onDestroy() {
    UISingleton<UI_Mail>::onDestroy();
    mPackages.mPackageList.clear();
    mClaim.mPackageReceivingList.clear();
    mMails.mMailList.clear();
    // Assigning a default row drops its references to the layout's objects and puts its index back
    // to -1.
    for (MailObject& row : mMails.mMailObjectAy) row = MailObject{};
    for (PackageObject& row : mPackages.mPackageObjectAy) row = PackageObject{};
}

// ---- tabs ----

void UI_Mail::OnClickTabPackage(engine::SceneObject*) {
    // Taps during Loading are dropped because the show task would overwrite the chosen state when
    // its fetch ends.
    if (mState == UIMailState::Package || mState == UIMailState::Loading) return;
    mState = UIMailState::Package;
    mLastState = UIMailState::Package;
    UpdateTabDisplay();
    UpdateSharedInfo();
}

void UI_Mail::OnClickTabMail(engine::SceneObject*) {
    // Same guard as the package tab. Switching draws from the lists already held and fetches
    // nothing.
    if (mState == UIMailState::Mail || mState == UIMailState::Loading) return;
    mState = UIMailState::Mail;
    mLastState = UIMailState::Mail;
    UpdateTabDisplay();
    UpdateSharedInfo();
}

void UI_Mail::SetHint(const engine::Ref<engine::SceneObject>& hint, const engine::Ref<engine::Label>& label,
                      std::int32_t n) {
    // Zero or less hides the badge and leaves its old text unseen; 120 shows it with "99+".
    SceneObjectUtil::SetGobjActive(hint, n > 0);
    if (n > 0 && label) label->setText(UI_Mail_cpp::HintText(n));
}

void UI_Mail::UpdateTabDisplay() {
    if (!mIsInitialized || mState == UIMailState::None) return;
    const bool package = mState == UIMailState::Package;
    const bool mail = mState == UIMailState::Mail;
    // Loading keeps the tabs and counter visible while both lists are hidden.
    const bool tabs = package || mail || mState == UIMailState::Loading;
    const bool write = mState == UIMailState::MailWrite || mState == UIMailState::MailWriteGuild;
    SceneObjectUtil::SetGobjActive(mPackages.mPackageRoot, package);
    SceneObjectUtil::SetGobjActive(mMails.mMailRoot, mail);
    for (const auto* o : {&mTabs.mTabButtonPackage, &mTabs.mTabButtonMail, &mTabs.mTabBackground})
        SceneObjectUtil::SetGobjActive(*o, tabs);
    SceneObjectUtil::SetGobjActive(mContent.mMailContentRoot, mState == UIMailState::MailContent);
    SceneObjectUtil::SetGobjActive(mWrite.mMailWriteRoot, write);
    SceneObjectUtil::SetGobjActive(
        engine::Ref<engine::SceneObject>(mTabs.mMailCountText ? &mTabs.mMailCountText->object() : nullptr), tabs);
    if (package || mail) {
        SelTab(mTabs.mTabButtonPackageSprite.get(), mTabs.mTabButtonPackageLabel.get(), package);
        SelTab(mTabs.mTabButtonMailSprite.get(), mTabs.mTabButtonMailLabel.get(), mail);
        SetHint(mTabs.mTabPackageHint, mTabs.mTabPackageHintLabel,
                static_cast<std::int32_t>(mPackages.mPackageList.size()));
        SetHint(mTabs.mTabMailHint, mTabs.mTabMailHintLabel, GData::PlayerUnreadMailCount);
    } else if (mState == UIMailState::Loading) {
        // Neither tab is chosen while loading, so both get the unselected look and their badges
        // are hidden until the counts are current.
        for (engine::Label* l : {mTabs.mTabButtonPackageLabel.get(), mTabs.mTabButtonMailLabel.get()})
            if (l) l->setColor(mTabs.mInactiveLabelColor);
        for (engine::Sprite* s : {mTabs.mTabButtonPackageSprite.get(), mTabs.mTabButtonMailSprite.get()})
            if (s) s->setSpriteName(mTabs.mInactiveTabSpriteName);
        SceneObjectUtil::SetGobjActive(mTabs.mTabPackageHint, false);
        SceneObjectUtil::SetGobjActive(mTabs.mTabMailHint, false);
    }
}

void UI_Mail::UpdateSharedInfo() {
    engine::Label* counter = mTabs.mMailCountText.get();
    if (!counter) return;
    // Gives "?/200" while loading and, for example, "12/200" on a tab with twelve entries. Other
    // states leave the text alone, as UpdateTabDisplay hides the counter there.
    const std::u16string cap = u"/" + engine::text::toString(MAX_MAIL_COUNT);
    if (mState == UIMailState::Loading)
        counter->setText(u"?" + cap);
    else if (mState == UIMailState::Mail)
        counter->setText(engine::text::toString(static_cast<std::int32_t>(mMails.mMailList.size())) + cap);
    else if (mState == UIMailState::Package)
        counter->setText(engine::text::toString(static_cast<std::int32_t>(mPackages.mPackageList.size())) + cap);
}
