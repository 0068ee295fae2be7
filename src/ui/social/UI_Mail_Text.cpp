// The mailbox's text mails: the list through six pooled rows, a mail's content page with its text fetched the first
// time, and deletion of the open mail or of up to ten selected ones.

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/MailTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/social/MailRowRing.h"
#include "ui/social/UI_Mail.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace UI_Mail_Text_cpp {

using engine::SceneObject;

// Rounded to the nearest, halves to even.
std::int64_t Round(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

std::u16string Num(std::int64_t n) { return engine::text::toString(n); }

// The sender's picture, rarity frame and profession, the level left hidden.
void SetIcon(const engine::Ref<engine::Sprite>& rarity, const engine::Ref<engine::Sprite>& profession,
             const engine::Ref<engine::TextureWidget>& picture, std::int32_t charId) {
    // A negative id becomes 0 before the narrowing; cast directly, -1 would turn into 65535 and
    // ask for an unrelated character.
    const auto id = static_cast<std::uint16_t>(std::max(charId, 0));
    const TBattleCharData record = GFunction::GetBattleCharData(id);
    if (engine::Sprite* s = rarity.get()) {
        // The sprite is switched on again on each call, as the row or page is reused for one
        // sender after another.
        s->object().setActive(true);
        s->setSpriteName(GFunction::GetRarityFrame(record.rareVal, true));
    }
    if (engine::Sprite* s = profession.get()) {
        s->object().setActive(true);
        s->setSpriteName(GFunction::GetProfessionPic(record.occuType));
    }
    if (engine::TextureWidget* t = picture.get()) {
        t->object().setActive(true);
        // The picture is set by a frame task of its own, so the name and texts do not wait for it.
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(t, engine::text::toUtf8(GFunction::GetCharHeadPicName(id))));
    }
}

}  // namespace UI_Mail_Text_cpp

// ---- rows ----

void UI_Mail::MailObject::Bind(engine::SceneObject* root) {
    // The root comes first, since the lookups below start from it. Their names have to match the
    // layout's DragObject.
    rootObject = root;
    iconObject = FindUnder(rootObject.get(), "CardObject");
    contentObject = FindUnder(rootObject.get(), "Content");
    titleLabel = FindUnder<engine::Label>(rootObject.get(), "L1");
    contentLabel = FindUnder<engine::Label>(rootObject.get(), "L2");
    timeLabel = FindUnder<engine::Label>(rootObject.get(), "L3");
    checkSprite = FindUnder(rootObject.get(), "Check");
    newSprite = FindUnder(rootObject.get(), "New");
    professionSprite = FindUnder<engine::Sprite>(rootObject.get(), "Profession");
    raritySprite = FindUnder<engine::Sprite>(rootObject.get(), "RaritySprite");
    mainTexture = FindUnder<engine::TextureWidget>(rootObject.get(), "MainPicture");
    lvText = FindUnder(rootObject.get(), "Sort_Text");
    currentIndex = -1;
    // The tick and the new mark start hidden and are set for each mail by FillMailRow. The level
    // text is hidden here once, and the row code does not switch it on again.
    SceneObjectUtil::SetGobjActive(checkSprite, false);
    SceneObjectUtil::SetGobjActive(newSprite, false);
    SceneObjectUtil::SetGobjActive(lvText, false);
}

void UI_Mail::MailObject::SetCheck(bool on) { SceneObjectUtil::SetGobjActive(checkSprite, on); }
void UI_Mail::MailObject::SetNew(bool on) { SceneObjectUtil::SetGobjActive(newSprite, on); }

void UI_Mail::MailListPanel::bind(UI_Mail& screen) {
    // The root is found before the widgets beneath it. The package tab uses the same names for its
    // parts, so each search has to begin at this tab's own root.
    mMailRoot = FindUnder(screen.LayoutRoot(), "Mail");
    mMailScrollView = FindUnder<engine::ScrollView>(mMailRoot.get(), "SlidePanel");
    mail_rows::BindScroll(mMailScrollView.get(), mMailScrollStartPos, mMailEndObject, screen, &UI_Mail::OnMailDragStart,
                          &UI_Mail::OnMailDragEnd);
    mOriginalMailObject = FindUnder(mMailRoot.get(), "DragObject");
    mMailCommandPanel = FindUnder(mMailRoot.get(), "ReceivePanel");
    mMailDeleteModeBtn = FindUnder(mMailCommandPanel.get(), "B03");
    mMailDeleteModeBtnText = FindUnder<engine::Label>(mMailDeleteModeBtn.get(), "L1");
    mMailDeleteConfirmBtn = FindUnder(mMailCommandPanel.get(), "B02");
    mMailWriteBtn = FindUnder(mMailCommandPanel.get(), "B01");
    screen.BindClick(mMailDeleteModeBtn.get(), &UI_Mail::OnClickMailDeleteMode);
    screen.BindClick(mMailDeleteConfirmBtn.get(), &UI_Mail::OnClickMailDeleteComfirm);
    screen.BindClick(mMailWriteBtn.get(), &UI_Mail::OnClickMailWrite);
    // Icon and content are bound separately but must both be direct children of the row's root,
    // because the handler reads the index from the name of the tapped object's parent.
    mail_rows::MakeRows(mOriginalMailObject.get(), mMailObjectAy, mMailOriginalStartPos, [&screen](MailObject& row) {
        screen.BindClick(row.iconObject.get(), &UI_Mail::OnClickMailIcon);
        screen.BindClick(row.contentObject.get(), &UI_Mail::OnClickMailContent);
    });
}

void UI_Mail::ContentPanel::bind(UI_Mail& screen) {
    mMailContentRoot = FindUnder(screen.LayoutRoot(), "MailContents");
    mMailContentContentLabel = FindUnder<engine::Label>(mMailContentRoot.get(), "L1");
    mMailContentReplyBtn = FindUnder(mMailContentRoot.get(), "B01");
    mMailContentDeleteBtn = FindUnder(mMailContentRoot.get(), "B02");
    screen.BindClick(mMailContentReplyBtn.get(), &UI_Mail::OnClickMailContentReplyBtn);
    screen.BindClick(mMailContentDeleteBtn.get(), &UI_Mail::OnClickMailContentDeleteBtn);
    // The name L1 occurs twice on this page: under the page root it is the mail's text, under
    // TitlePanel the sender's name. The title's widgets are therefore searched from the panel.
    const engine::Ref<engine::SceneObject> title(FindUnder(mMailContentRoot.get(), "TitlePanel"));
    mMailContentSourceNameLabel = FindUnder<engine::Label>(title.get(), "L1");
    mMailContentTitleLabel = FindUnder<engine::Label>(title.get(), "L2");
    mMailContentTimeLabel = FindUnder<engine::Label>(title.get(), "L3");
    mMailContentRaritySprite = FindUnder<engine::Sprite>(title.get(), "RaritySprite");
    mMailContentProfessionSprite = FindUnder<engine::Sprite>(title.get(), "Profession");
    mMailContentMainTexture = FindUnder<engine::TextureWidget>(title.get(), "MainPicture");
    mMailContentLvText = FindUnder(title.get(), "Sort_Text");
}

// ---- the list ----

engine::ScrollView* UI_Mail::MailScrollView() const { return mMails.mMailScrollView.get(); }

std::u16string UI_Mail::GetTimeString(engine::TimeSpan span) {
    // Ages are rounded to the nearest unit, not down as the expiry times are, and the unit is
    // chosen before rounding. So 30 hours reads 1 day (1.25), 2.5 minutes reads 2, and 59.6
    // minutes reads 60 minutes, not 1 hour. From 30 days on, a fixed text is used.
    if (span.totalHours() < 1.0)
        return UI_Mail_Text_cpp::Num(UI_Mail_Text_cpp::Round(span.totalMinutes())) +
               GFunction::GetCommStr(FriendTexts::MinutesAgo);
    if (span.totalDays() < 1.0)
        return UI_Mail_Text_cpp::Num(UI_Mail_Text_cpp::Round(span.totalHours())) +
               GFunction::GetCommStr(FriendTexts::HoursAgo);
    if (span.totalDays() < 30.0)
        return UI_Mail_Text_cpp::Num(UI_Mail_Text_cpp::Round(span.totalDays())) +
               GFunction::GetCommStr(FriendTexts::DaysAgo);
    return GFunction::GetCommStr(MailTexts::LongAgo);
}

// Rebuilds both tabs' lists from GData, the packages first. Indexes taken from the old lists, such
// as marks or the mail being viewed, have to be dropped or tested again afterwards.
void UI_Mail::UpdateTempData() {
    UpdatePackageTempData();
    mMails.mMailList.clear();
    const engine::DateTime now = GFunction::GetFixedServerUtcTime();
    // Every record gets an entry in the same order, so mMailList[i] matches PlayerMailBox[i] until
    // the box changes. SendGetOneMailContentProtocol builds on that and compares serials to notice
    // a change. The package list has no such match, because it leaves out expired records.
    for (const TTextMail& m : GData::PlayerMailBox) {
        TextMail e;
        e.sourceId = m.sourceId;
        e.sourceCharId = m.sourceCharId;
        e.sourceCharLv = m.sourceCharLv;
        e.sourceName = m.sourceName;
        e.idx = m.idx;
        e.serialNum = m.serialNum;
        e.isUnread = m.isUnread;
        e.title = m.titleText;
        e.contents = m.contentText;
        // Despite its name, sendTime holds the mail's age at the moment of the rebuild, not a
        // date. It does not grow while the list stays open; the next rebuild brings it up to date.
        e.sendTime = now - m.time;
        mMails.mMailList.push_back(std::move(e));
    }
}

// Unlike the package list, this one goes back to its start whatever its length. Call it after the
// list has been rebuilt, as the end marker is placed by the list's size: 8 mails put it 8 gaps
// from the first row.
void UI_Mail::ResetMailScroll() {
    if (engine::SceneObject* end = mMails.mMailEndObject.get())
        end->transform().setLocalPosition(
            mMails.mMailOriginalStartPos +
            engine::Vec3{0.0f, MAIL_OBJECT_GAP * static_cast<float>(mMails.mMailList.size()), 0.0f});
    if (engine::ScrollView* scroll = mMails.mMailScrollView.get()) {
        // The spring is stopped before the relative move, or it could carry the list on from the
        // position just set.
        scroll->disableSpring();
        scroll->moveRelative(mMails.mMailScrollStartPos - scroll->transform().localPosition());
    }
}

void UI_Mail::UpdateMailScrollObject() {
    UpdateMailObject(true);
    if (engine::SceneObject* end = mMails.mMailEndObject.get())
        end->transform().setLocalPosition(
            mMails.mMailOriginalStartPos +
            engine::Vec3{0.0f, MAIL_OBJECT_GAP * static_cast<float>(mMails.mMailList.size()), 0.0f});
}

// Does nothing before the widgets are bound. Callers that replaced the list's contents pass true,
// because the scroll position alone would not tell that the same rows now stand for other mails.
void UI_Mail::UpdateMailObject(bool forceUpdate) {
    if (!mIsInitialized) return;
    const float y = mMails.mMailScrollView ? mMails.mMailScrollView->transform().localPosition().y : 0.0f;
    mail_rows::Update(mMails.mMailObjectAy, mMails.mMailCurrentStartIndex,
                      static_cast<std::int32_t>(mMails.mMailList.size()), y, MAIL_OBJECT_GAP,
                      mMails.mMailOriginalStartPos, forceUpdate,
                      [this](MailObject& row, std::int32_t i) { FillMailRow(row, i); });
}

void UI_Mail::FillMailRow(MailObject& row, std::int32_t i) {
    const TextMail& m = mMails.mMailList[static_cast<std::size_t>(i)];
    // The labels' names do not match what they show: titleLabel gets the sender's name and
    // contentLabel the mail's title. The mail's text is not shown in the list, as it may not have
    // been fetched yet.
    kit::SetText(row.titleLabel, m.sourceName);
    kit::SetText(row.contentLabel, m.title);
    // The name is how a tap finds its mail again, so it is rewritten whenever the pooled row
    // changes hands.
    if (engine::SceneObject* o = row.rootObject.get()) o->setName(std::to_string(i));
    row.SetCheck(m.isChecked);
    row.SetNew(m.isUnread);
    kit::SetText(row.timeLabel, GetTimeString(m.sendTime));
    UI_Mail_Text_cpp::SetIcon(row.raritySprite, row.professionSprite, row.mainTexture, m.sourceCharId);
}

// ---- opening a mail ----

void UI_Mail::OnClickMailIcon(engine::SceneObject* obj) { OnClickMailContent(obj); }

void UI_Mail::OnClickMailContent(engine::SceneObject* obj) {
    engine::Transform* parent = obj ? obj->transform().parent() : nullptr;
    const std::int32_t index =
        parent ? SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(&parent->object())) : -1;
    // A tapped object without a parent gives -1 and ends here too. The upper bound catches a row
    // whose name is older than the present list.
    if (index < 0 || index >= static_cast<std::int32_t>(mMails.mMailList.size())) {
        engine::logf(engine::LogLevel::Error, "UI_Mail", "a tapped row names mail {}, not in the list", index);
        return;
    }
    // In delete mode a tap marks the mail and returns, so mCurrentViewIndex keeps its value and no
    // text is asked for.
    if (mMails.mIsDeletingMail) {
        ToggleMail(index);
        return;
    }
    // Set before the request, since the reply handler and the content page both read the index
    // from here instead of being given it.
    mContent.mCurrentViewIndex = index;
    SendGetOneMailContentProtocol(index);
}

void UI_Mail::SendGetOneMailContentProtocol(std::int32_t index) {
    const auto i = static_cast<std::size_t>(index);
    // The box may have changed since the list was drawn. If the two serials at this position
    // differ, the request would name one mail and the test for its text would look at another, so
    // the mailbox is read again and nothing is opened.
    if (index < 0 || i >= GData::PlayerMailBox.size() || i >= mMails.mMailList.size() ||
        GData::PlayerMailBox[i].serialNum != mMails.mMailList[i].serialNum) {
        RefreshData();
        return;
    }
    // A text that was fetched before is opened from memory, so a mail asks the server just while
    // its content is missing.
    if (GData::PlayerMailBox[i].isReceivedContent) {
        OpenMailContentPage();
        return;
    }
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(mMails.mMailList[i].idx));
    request->Push(mMails.mMailList[i].serialNum);
    GFunction::SendAndWait(request, 12, 12, true);
    // The reply may come after the screen is gone, so the callback holds a reference it can test.
    engine::Ref<UI_Mail> self(this);
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse([self] {
        if (self) self->OnSendGetOneMailContentProtocolResult();
    }));
}

void UI_Mail::OnSendGetOneMailContentProtocolResult() {
    // The rebuild must come before the page opens: the reply's text is in GData, while
    // UpdateMailContent reads the copy in mMailList.
    UpdateTempData();
    const auto i = static_cast<std::size_t>(mContent.mCurrentViewIndex);
    // A wait that ended without the text (a time-out, a reply for another mail) would open an empty page: the list
    // is drawn again instead, and the mail can be tapped once more.
    if (mContent.mCurrentViewIndex < 0 || i >= GData::PlayerMailBox.size() ||
        !GData::PlayerMailBox[i].isReceivedContent) {
        engine::log(engine::LogLevel::Error, "UI_Mail", "the mail's text did not arrive; the list is drawn again");
        RefreshData();
        return;
    }
    OpenMailContentPage();
}

// Opening goes through the page stack of UI_MainBottom, which runs the first callback to show the
// page and the second to hide it. The second asks IsExist first, so that leaving the page does not
// call on a mailbox that is no longer there.
void UI_Mail::OpenMailContentPage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::MAIL_CONTENT, [] { UI_Mail::Inst()->OpenWithMailContentPage(); },
        [] {
            if (UI_Mail::IsExist()) UI_Mail::Inst()->Show(false);
        },
        u"", true, 1, true, true);
}

// Fills the page from the list copy at mCurrentViewIndex. An index outside the list returns early
// and leaves the widgets as they were.
void UI_Mail::UpdateMailContent() {
    const auto i = static_cast<std::size_t>(mContent.mCurrentViewIndex);
    if (mContent.mCurrentViewIndex < 0 || i >= mMails.mMailList.size()) return;
    const TextMail& m = mMails.mMailList[i];
    kit::SetText(mContent.mMailContentContentLabel, m.contents);
    kit::SetText(mContent.mMailContentSourceNameLabel, m.sourceName);
    kit::SetText(mContent.mMailContentTitleLabel, m.title);
    kit::SetText(mContent.mMailContentTimeLabel, GetTimeString(m.sendTime));
    UI_Mail_Text_cpp::SetIcon(mContent.mMailContentRaritySprite, mContent.mMailContentProfessionSprite,
                              mContent.mMailContentMainTexture, m.sourceCharId);
    // A sourceId above 0 marks a mail from a player. Others get the system title and no reply
    // button, as there is no sender to answer.
    const bool fromPlayer = m.sourceId > 0;
    SceneObjectUtil::SetGobjActive(mContent.mMailContentReplyBtn, fromPlayer);
    UI_MainBottom::Inst()->changePageTitleNoEff(
        GFunction::GetCommStr(fromPlayer ? MailTexts::PlayerMailTitle : MailTexts::SystemMailTitle));
}

// ---- deleting ----

void UI_Mail::OnClickMailContentDeleteBtn(engine::SceneObject*) {
    // The question is answered later, so the mailbox is reached through a reference that is tested
    // in the callback. Nothing is sent until the player confirms.
    engine::Ref<UI_Mail> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(MailTexts::DeleteAsk,
                                     [self](const std::vector<std::int32_t>& a) {
                                         if (self) self->OnConfirmMailContentDelete(a);
                                     },
                                     nullptr, true, {});
}

void UI_Mail::OnConfirmMailContentDelete(const std::vector<std::int32_t>&) { SendDeleteMailProtocol(); }

void UI_Mail::SendDeleteMailProtocol() {
    const auto i = static_cast<std::size_t>(mContent.mCurrentViewIndex);
    if (mContent.mCurrentViewIndex < 0 || i >= mMails.mMailList.size()) return;
    // The expected count is stored before sending, because ReceiveMailsDeleted compares the reply
    // with it and treats a different count as a reason to read the box again.
    mMails.mMailDeletingCount = 1;
    auto request = std::make_shared<PacketData>();
    // The same message as for a selection, here with a count of 1 followed by that mail's idx and
    // serialNum.
    request->Push(static_cast<std::uint8_t>(1));
    request->Push(static_cast<std::uint8_t>(mMails.mMailList[i].idx));
    request->Push(mMails.mMailList[i].serialNum);
    GFunction::SendAndWait(request, 12, 13, true);
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse(nullptr));
}

// A deletion of another count than the page asked for leaves the page to read the box again.
void UI_Mail::ReceiveMailsDeleted(const TMailsDeleted& deleted) {
    // Both ways of deleting send the same request, so the reply does not tell them apart. The page
    // that is open decides: the content page closes itself, while the list is rebuilt in place.
    if (!CheckDeleteMailCount(deleted.count))
        RefreshData();
    else if (GetCurrentState() == UIMailState::MailContent)
        OnSendDeleteMailProtocolResult();
    else
        OnSendDeleteSelectedMailProtocolResult();
}

void UI_Mail::OnSendDeleteMailProtocolResult() {
    LogAction("OnSendDeleteMailProtocolResult");
    // Without bound widgets there is neither a scroll to put back nor a page to close, so just the
    // log entry is made.
    if (!mIsInitialized) return;
    ResetMailScroll();
    UI_MainBottom::Inst()->closeLvAPage(1);
}

void UI_Mail::OnClickMailDeleteMode(engine::SceneObject*) {
    mMails.mIsDeletingMail = !mMails.mIsDeletingMail;
    // Leaving the mode drops the marks, so a forgotten selection cannot be deleted when the mode
    // is entered again.
    if (!mMails.mIsDeletingMail) ResetMailSelection();
    UpdateMailControlPanel();
}

void UI_Mail::UpdateMailControlPanel() {
    SceneObjectUtil::SetGobjActive(mMails.mMailDeleteModeBtn, true);
    kit::SetText(mMails.mMailDeleteModeBtnText,
                 GFunction::GetCommStr(mMails.mIsDeletingMail ? MailTexts::DeleteModeOn : MailTexts::DeleteMode));
    // Confirm and write exclude each other: entering delete mode shows the first and hides the
    // second, and leaving it does the reverse.
    SceneObjectUtil::SetGobjActive(mMails.mMailDeleteConfirmBtn, mMails.mIsDeletingMail);
    SceneObjectUtil::SetGobjActive(mMails.mMailWriteBtn, !mMails.mIsDeletingMail);
}

// The index must lie in the list; OnClickMailContent has tested it. The index list and isChecked
// are changed together, since deletion reads the first and a refilled row draws its tick from the
// second.
void UI_Mail::ToggleMail(std::int32_t index) {
    TextMail& m = mMails.mMailList[static_cast<std::size_t>(index)];
    // Mail i uses slot i % MAIL_OBJECT_COUNT. With six rows, mails 1 and 7 share slot 1, so the
    // tick is changed just when this mail is inside the visible window; otherwise another mail's
    // row would be ticked.
    const bool onScreen =
        index >= mMails.mMailCurrentStartIndex && index < mMails.mMailCurrentStartIndex + MAIL_OBJECT_COUNT;
    MailObject& row = mMails.mMailObjectAy[static_cast<std::size_t>(index % MAIL_OBJECT_COUNT)];
    const auto it = std::find(mMails.mMailSelectionList.begin(), mMails.mMailSelectionList.end(), index);
    if (it != mMails.mMailSelectionList.end()) {
        mMails.mMailSelectionList.erase(it);
        if (onScreen) row.SetCheck(false);
        m.isChecked = false;
        return;
    }
    // The limit is tested after the unmarking branch, so at the limit a marked mail can still be
    // released. A tap on a further mail is ignored without a message.
    if (static_cast<int>(mMails.mMailSelectionList.size()) >= MAX_MAIL_SELECT) return;
    mMails.mMailSelectionList.push_back(index);
    if (onScreen) row.SetCheck(true);
    m.isChecked = true;
}

void UI_Mail::OnClickMailDeleteComfirm(engine::SceneObject*) {
    // Confirming needs both the mode and at least one mark, so no question is asked about an empty
    // selection.
    if (!mMails.mIsDeletingMail || mMails.mMailSelectionList.empty()) return;
    engine::Ref<UI_Mail> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(MailTexts::DeleteAsk,
                                     [self](const std::vector<std::int32_t>& a) {
                                         if (self) self->OnMailDeleteComfirm(a);
                                     },
                                     nullptr, true, {});
}

void UI_Mail::OnMailDeleteComfirm(const std::vector<std::int32_t>&) { SendDeleteSeletedMailProtocol(); }

void UI_Mail::SendDeleteSeletedMailProtocol() {
    std::uint8_t n = 0;
    // The count stands first in the packet, so the valid marks are counted before any is written.
    // The loop below repeats the same range test; if the two differed, the count would not match
    // the entries. With 5 mails and marks 0, 4 and 9, n is 2 and mails 0 and 4 are sent.
    for (const std::int32_t index : mMails.mMailSelectionList)
        if (index >= 0 && static_cast<std::size_t>(index) < mMails.mMailList.size()) ++n;
    if (n == 0) return;
    // Holds the number really sent, not the size of the selection, so that the reply's count can
    // be compared with it.
    mMails.mMailDeletingCount = n;
    auto request = std::make_shared<PacketData>();
    request->Push(n);
    for (const std::int32_t index : mMails.mMailSelectionList) {
        if (index < 0 || static_cast<std::size_t>(index) >= mMails.mMailList.size()) continue;
        const TextMail& m = mMails.mMailList[static_cast<std::size_t>(index)];
        request->Push(static_cast<std::uint8_t>(m.idx));
        request->Push(m.serialNum);
    }
    GFunction::SendAndWait(request, 12, 13, true);
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse(nullptr));
}

void UI_Mail::OnSendDeleteSelectedMailProtocolResult() {
    LogAction("OnSendDeleteSelectedMailProtocolResult");
    if (!mIsInitialized) return;
    // The list is rebuilt before the scroll reset, which places the end marker by the new size,
    // and the rows are drawn after the scroll has moved, since their window follows its position.
    // The marks are cleared last, because their indexes refer to the list before the deletion.
    // Delete mode itself stays on.
    UpdateTempData();
    ResetMailScroll();
    UpdateMailObject(true);
    UpdateSharedInfo();
    ResetMailSelection();
}

void UI_Mail::ResetMailSelection() {
    // The marks are kept as indexes, as row ticks and as a flag on each mail. Clearing just one
    // would let a tick return when a row is refilled, or leave a mail selected without showing it.
    mMails.mMailSelectionList.clear();
    for (MailObject& row : mMails.mMailObjectAy) row.SetCheck(false);
    for (TextMail& m : mMails.mMailList) m.isChecked = false;
}
