// The mailbox's frame: its states and pages, the two tabs with their hints and the shared counter, the show task
// that brings the lists up to date, and the per-frame follow of the dragged lists.

#include "ui/social/UI_Mail.h"
#include "ui/kit/WidgetFind.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"

#include <string>
#include <utility>

namespace UI_Mail_cpp {

using engine::SceneObject;

std::u16string HintText(std::int32_t n) { return n > 99 ? std::u16string(u"99+") : engine::text::toString(n); }

}  // namespace UI_Mail_cpp

// ---- entry points ----

void UI_Mail::OpenWithDefaultPage() {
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
    mState = UIMailState::Loading;
    UpdateTabDisplay();
    UpdateSharedInfo();
    StartShowTask();
}

void UI_Mail::UpdateTabHint() {
    LogAction("UpdateTabHint");
    SetHint(mTabPackageHint, mTabPackageHintLabel, GData::PlayerPackageCount);
    SetHint(mTabMailHint, mTabMailHintLabel, GData::PlayerUnreadMailCount);
}

FrameTask UI_Mail::WaitForServerResponse(std::function<void()> onResponse) {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (onResponse) onResponse();
}

// ---- screen cycle ----

void UI_Mail::OnLoadComplete() {
    const engine::Ref<engine::SceneObject> root(LayoutRoot());
    mMailCountText = FindUnder<engine::Label>(root.get(), "L_MailCount");
    mTabButtonPackage = FindUnder(root.get(), "B01");
    mTabButtonMail = FindUnder(root.get(), "B02");
    for (auto [tab, sprite, label, hint, hintLabel] :
         {std::tie(mTabButtonPackage, mTabButtonPackageSprite, mTabButtonPackageLabel, mTabPackageHint,
                   mTabPackageHintLabel),
          std::tie(mTabButtonMail, mTabButtonMailSprite, mTabButtonMailLabel, mTabMailHint, mTabMailHintLabel)}) {
        if (tab) sprite = tab->getComponent<engine::Sprite>();
        label = FindUnder<engine::Label>(tab.get(), "L1");
        hint = FindUnder(tab.get(), "Hint");
        hintLabel = FindUnder<engine::Label>(hint.get(), "Label");
    }
    BindClick(mTabButtonPackage.get(), &UI_Mail::OnClickTabPackage);
    BindClick(mTabButtonMail.get(), &UI_Mail::OnClickTabMail);
    mTabBackground = FindUnder(root.get(), "Background");
    if (mTabButtonMailLabel) mInactiveLabelColor = mTabButtonMailLabel->color();
    if (mTabButtonMailSprite) mInactiveTabSpriteName = mTabButtonMailSprite->spriteName();

    BindMailPage();
    BindPackagePage();
    BindContentPage();
    BindWritePage();

    mMailList.clear();
    mMailSelectionList.clear();
    mPackageList.clear();
    mPackageSelectionList.clear();
    mPackageReceivingList.clear();
    SceneObjectUtil::SetGobjActive(mMailContentLvText, false);
    SceneObjectUtil::SetGobjActive(mMailWriteLvText, false);
    mIsReplyMode = false;
    mState = UIMailState::None;
    mIsInitialized = true;
}

void UI_Mail::BindPackagePage() {
    const engine::Ref<engine::SceneObject> root(LayoutRoot());
    mPackageRoot = FindUnder(root.get(), "Package");
    mPackageReceivePanel = FindUnder(mPackageRoot.get(), "ReceivePanel");
    mOriginalPackageObject = FindUnder(mPackageRoot.get(), "DragObject");
    mPackageScrollView = FindUnder<engine::ScrollView>(mPackageRoot.get(), "SlidePanel");
    if (mPackageScrollView) {
        mPackageScrollStartPos = mPackageScrollView->transform().localPosition();
        const engine::Ref<engine::SceneObject> slide(&mPackageScrollView->object());
        mPackageEndObject = FindUnder(slide.get(), "EndObject");
        engine::Ref<UI_Mail> self(this);
        mPackageScrollView->onDragStarted = [self] {
            if (self) self->OnPackageDragStart();
        };
        mPackageScrollView->onStoppedMoving = [self] {
            if (self) self->OnPackageDragEnd();
        };
    }
    mPackageGetSelectedBtn = FindUnder(mPackageReceivePanel.get(), "B01");
    mPackageGetAllBtn = FindUnder(mPackageReceivePanel.get(), "B02");
    mPackageCardCount = FindUnder<engine::Label>(mPackageReceivePanel.get(), "L1");
    mPackageWeaponCount = FindUnder<engine::Label>(mPackageReceivePanel.get(), "L2");
    mPackageEquipCount = FindUnder<engine::Label>(mPackageReceivePanel.get(), "L3");
    BindClick(mPackageGetSelectedBtn.get(), &UI_Mail::OnClickPackageGetSelected);
    BindClick(mPackageGetAllBtn.get(), &UI_Mail::OnClickPackageGetAll);
    engine::SceneObject* templ = mOriginalPackageObject.get();
    if (!templ) return;
    mPackageOriginalStartPos = templ->transform().localPosition();
    engine::SceneObject* parent = templ->transform().parent() ? &templ->transform().parent()->object() : nullptr;
    for (PackageObject& row : mPackageObjectAy) {
        engine::SceneObject* copy = engine::scene::instantiate(*templ, parent);
        if (!copy) continue;
        copy->transform().setLocalScale(templ->transform().localScale());
        row.Bind(copy);
        BindClick(row.iconObject.get(), &UI_Mail::OnClickPackageIcon);
        BindClick(row.contentObject.get(), &UI_Mail::OnClickPackageContent);
    }
    templ->setActive(false);
}

void UI_Mail::OnShow(bool isShow) {
    if (!isShow) {
        if (frameTaskHandle) FrameTaskManager::StopCustomFrameTaskEx(frameTaskHandle);
        frameTaskHandle.reset();
        return;
    }
    mState = UIMailState::Loading;
    UpdateTabDisplay();
    UpdateSharedInfo();
    StartShowTask();
}

void UI_Mail::StartShowTask() {
    frameTaskHandle = FrameTaskManager::StartFrameTaskEx(OnShowFrameTask(), FrameTaskManager::FrameTaskResNotify(),
                                                         this, 0.0f, false);
}

FrameTask UI_Mail::OnShowFrameTask() {
    const UIMailState open = mOpenState;
    if (open == UIMailState::None || open == UIMailState::Loading) co_return;
    if (open == UIMailState::MailWriteGuild) {
        mState = UIMailState::MailWriteGuild;
        UpdateTabDisplay();
        UpdateMailWriteGuild();
        ResetWriteContent();
        mIsDeletingMail = false;
        co_return;
    }
    co_yield UpdateDataFromServer();
    UpdateTempData();
    mState = open;
    UpdateTabDisplay();
    if (mLastState == UIMailState::None) {
        ResetMailScroll();
        ResetPackageScroll(true);
    }
    UpdateMailScrollObject();
    UpdatePackageScrollObject();
    if (open == UIMailState::MailContent) UpdateMailContent();
    if (open == UIMailState::MailWrite) UpdateMailWrite();
    mIsDeletingMail = false;
    UpdateMailControlPanel();
    UpdateSharedInfo();
    ResetPackageSelection();
    ResetMailSelection();
    if (open == UIMailState::Package || open == UIMailState::Mail) mLastState = mState;
}

void UI_Mail::update() {
    if (!mIsInitialized) return;
    if (mIsPackageDragging) UpdatePackageObject(false);
    if (mIsMailDragging) UpdateMailObject(false);
}

void UI_Mail::onDestroy() {
    UISingleton<UI_Mail>::onDestroy();
    mPackageList.clear();
    mPackageReceivingList.clear();
    mMailList.clear();
    for (MailObject& row : mMailObjectAy) row = MailObject{};
    for (PackageObject& row : mPackageObjectAy) row = PackageObject{};
}

// ---- tabs ----

void UI_Mail::OnClickTabPackage(engine::SceneObject*) {
    if (mState == UIMailState::Package || mState == UIMailState::Loading) return;
    mState = UIMailState::Package;
    mLastState = UIMailState::Package;
    UpdateTabDisplay();
    UpdateSharedInfo();
}

void UI_Mail::OnClickTabMail(engine::SceneObject*) {
    if (mState == UIMailState::Mail || mState == UIMailState::Loading) return;
    mState = UIMailState::Mail;
    mLastState = UIMailState::Mail;
    UpdateTabDisplay();
    UpdateSharedInfo();
}

void UI_Mail::SetHint(const engine::Ref<engine::SceneObject>& hint, const engine::Ref<engine::Label>& label,
                      std::int32_t n) {
    SceneObjectUtil::SetGobjActive(hint, n > 0);
    if (n > 0 && label) label->setText(UI_Mail_cpp::HintText(n));
}

void UI_Mail::UpdateTabDisplay() {
    if (!mIsInitialized || mState == UIMailState::None) return;
    const bool package = mState == UIMailState::Package;
    const bool mail = mState == UIMailState::Mail;
    const bool tabs = package || mail || mState == UIMailState::Loading;
    const bool write = mState == UIMailState::MailWrite || mState == UIMailState::MailWriteGuild;
    SceneObjectUtil::SetGobjActive(mPackageRoot, package);
    SceneObjectUtil::SetGobjActive(mMailRoot, mail);
    for (const auto* o : {&mTabButtonPackage, &mTabButtonMail, &mTabBackground})
        SceneObjectUtil::SetGobjActive(*o, tabs);
    SceneObjectUtil::SetGobjActive(mMailContentRoot, mState == UIMailState::MailContent);
    SceneObjectUtil::SetGobjActive(mMailWriteRoot, write);
    SceneObjectUtil::SetGobjActive(
        engine::Ref<engine::SceneObject>(mMailCountText ? &mMailCountText->object() : nullptr), tabs);
    if (package || mail) {
        SelTab(mTabButtonPackageSprite.get(), mTabButtonPackageLabel.get(), package);
        SelTab(mTabButtonMailSprite.get(), mTabButtonMailLabel.get(), mail);
        SetHint(mTabPackageHint, mTabPackageHintLabel, static_cast<std::int32_t>(mPackageList.size()));
        SetHint(mTabMailHint, mTabMailHintLabel, GData::PlayerUnreadMailCount);
    } else if (mState == UIMailState::Loading) {
        for (engine::Label* l : {mTabButtonPackageLabel.get(), mTabButtonMailLabel.get()})
            if (l) l->setColor(mInactiveLabelColor);
        for (engine::Sprite* s : {mTabButtonPackageSprite.get(), mTabButtonMailSprite.get()})
            if (s) s->setSpriteName(mInactiveTabSpriteName);
        SceneObjectUtil::SetGobjActive(mTabPackageHint, false);
        SceneObjectUtil::SetGobjActive(mTabMailHint, false);
    }
}

void UI_Mail::UpdateSharedInfo() {
    engine::Label* counter = mMailCountText.get();
    if (!counter) return;
    const std::u16string cap = u"/" + engine::text::toString(MAX_MAIL_COUNT);
    if (mState == UIMailState::Loading)
        counter->setText(u"?" + cap);
    else if (mState == UIMailState::Mail)
        counter->setText(engine::text::toString(static_cast<std::int32_t>(mMailList.size())) + cap);
    else if (mState == UIMailState::Package)
        counter->setText(engine::text::toString(static_cast<std::int32_t>(mPackageList.size())) + cap);
}
