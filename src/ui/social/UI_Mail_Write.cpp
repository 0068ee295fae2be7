// The mailbox's write page: a new mail to a friend, a reply to a player's mail and a mail to the whole guild, with
// the receiver picked from the friend list, the writer's leader as the icon, and the server's answer to a send.

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/GuildTexts.h"
#include "rules/texts/MailTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/social/UI_FriendList.h"
#include "ui/social/UI_Mail.h"

#include <algorithm>
#include <memory>

namespace UI_Mail_Write_cpp {

constexpr std::u16string_view kReplyPrefix = u"Re\uFF1A";
constexpr char16_t kZeroWidthSpace = u'\u200B';

// The text as the player typed it: the zero-width space that escaping puts after each "[" is taken out.
std::u16string Unescaped(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kZeroWidthSpace && i > 0 && text[i - 1] == u'[') continue;
        out.push_back(text[i]);
    }
    return out;
}

void SetEnabled(const engine::Ref<engine::Collider>& collider, bool on) {
    if (engine::Collider* c = collider.get()) c->setEnabled(on);
}

// The result texts of a send, by result code 1 to 4 (0 where a code shows nothing).
constexpr std::int32_t kMailResultTexts[] = {MailTexts::SendResult1, MailTexts::SendResult2, MailTexts::SendResult3,
                                             MailTexts::SendResult4};
constexpr std::int32_t kGuildResultTexts[] = {GuildTexts::Gone, MailTexts::GuildSendResult2,
                                              MailTexts::GuildSendResult3, 0};

void OnResult(std::int32_t res, const std::int32_t (&texts)[4]) {
    if (res == 0) {
        UI_MainBottom::Inst()->closeLvAPage(1);
        return;
    }
    if (res < 1 || res > 4 || texts[res - 1] == 0) return;
    UI_MsgBox::ShowOk(texts[res - 1]);
}

}  // namespace UI_Mail_Write_cpp

void UI_Mail::WritePanel::bind(UI_Mail& screen) {
    mMailWriteRoot = FindUnder(screen.LayoutRoot(), "MailWrite");
    // The mail text's input comes before the title panel in the layout: "Input1" from the page finds it first.
    mMailWriteContentText = FindUnder(mMailWriteRoot.get(), "Input1");
    const engine::Ref<engine::SceneObject> title(FindUnder(mMailWriteRoot.get(), "TitlePanel"));
    mMailWriteReceiverBtn = FindUnder(title.get(), "Input1");
    mMailWriteReceiverText = FindUnder<engine::Label>(mMailWriteReceiverBtn.get(), "L1");
    mMailWriteTitleText = FindUnder(title.get(), "Input2");
    mMailWriteLvText = FindUnder(title.get(), "Sort_Text");
    mMailWriteSendBtn = FindUnder(mMailWriteRoot.get(), "B01");
    mMailWriteContentInput = FindUnder<engine::InputField>(mMailWriteRoot.get(), "Input1");
    mMailWriteTitleInput = FindUnder<engine::InputField>(title.get(), "Input2");
    mMailWriteTitleTextCollider = FindUnder<engine::Collider>(title.get(), "Input2");
    mMailWriteReceiverCollider = FindUnder<engine::Collider>(title.get(), "Input1");
    mMailWriteRaritySprite = FindUnder<engine::Sprite>(title.get(), "RaritySprite");
    mMailWriteProfessionSprite = FindUnder<engine::Sprite>(title.get(), "Profession");
    mMailWriteMainTexture = FindUnder<engine::TextureWidget>(title.get(), "MainPicture");
    screen.BindClick(mMailWriteReceiverBtn.get(), &UI_Mail::OnClickMailWriteReceiverBtn);
    screen.BindClick(mMailWriteSendBtn.get(), &UI_Mail::OnClickMailWriteSendBtn);
}

engine::InputField* UI_Mail::WriteTitleInput() const { return mWrite.mMailWriteTitleInput.get(); }
engine::InputField* UI_Mail::WriteContentInput() const { return mWrite.mMailWriteContentInput.get(); }

std::u16string UI_Mail::ReplyTitle(std::u16string_view title) {
    std::u16string plain = UI_Mail_Write_cpp::Unescaped(title);
    if (plain.size() > 2 && std::u16string_view(plain).starts_with(UI_Mail_Write_cpp::kReplyPrefix)) return plain;
    return std::u16string(UI_Mail_Write_cpp::kReplyPrefix) + plain;
}

void UI_Mail::SetReplyMode(bool isReply, bool isEditTitle) {
    UI_Mail_Write_cpp::SetEnabled(mWrite.mMailWriteReceiverCollider, !isReply);
    UI_Mail_Write_cpp::SetEnabled(mWrite.mMailWriteTitleTextCollider, !isReply || isEditTitle);
}

void UI_Mail::ResetWriteContent() {
    if (engine::InputField* in = mWrite.mMailWriteTitleInput.get()) in->setValue(u"");
    if (engine::InputField* in = mWrite.mMailWriteContentInput.get()) in->setValue(u"");
}

void UI_Mail::ResetWriteReceiver() {
    mWrite.mMailWriteReceiverData = TFriendData{};
    if (engine::Label* l = mWrite.mMailWriteReceiverText.get()) l->setText(u"");
}

namespace UI_Mail_Write_cpp {

// The leader of the battle team in use, as the writer's icon. A player the server names no team in use for (its
// 0, kept as 255) writes as the first team's leader, the team the team setting opens on then: the icon is never
// the layout's empty frame while the player has a leader.
void SetWriterIcon(const engine::Ref<engine::Sprite>& rarity, const engine::Ref<engine::Sprite>& profession,
                   const engine::Ref<engine::TextureWidget>& picture) {
    std::size_t teamAt = GData::mRoleData.BattleTeamUse;
    if (teamAt >= GData::BattleTeam.size()) teamAt = 0;
    const TBattleTeam& team = GData::BattleTeam[teamAt];
    if (team.leaderIdx >= team.charIdx.size()) return;
    const TCharacterData leader = GFunction::FindCharacterByIndex(team.charIdx[team.leaderIdx]);
    const TBattleCharData record = leader.BattleData();
    if (engine::Sprite* s = rarity.get()) s->setSpriteName(GFunction::GetRarityFrame(record.rareVal, true));
    if (engine::Sprite* s = profession.get()) s->setSpriteName(GFunction::GetProfessionPic(record.occuType));
    if (engine::TextureWidget* t = picture.get())
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(t, engine::text::toUtf8(GFunction::GetCharHeadPicName(leader.CardID))));
}

}  // namespace UI_Mail_Write_cpp

void UI_Mail::UpdateMailWrite() {
    if (engine::Label* l = mWrite.mMailWriteReceiverText.get())
        l->setText(mWrite.mMailWriteReceiverData.friendId != 0 ? mWrite.mMailWriteReceiverData.friendName
                                                               : std::u16string());
    UI_Mail_Write_cpp::SetWriterIcon(mWrite.mMailWriteRaritySprite, mWrite.mMailWriteProfessionSprite,
                                     mWrite.mMailWriteMainTexture);
    UI_MainBottom::Inst()->changePageTitleNoEff(
        GFunction::GetCommStr(mWrite.mIsReplyMode ? MailTexts::ReplyTitle : MailTexts::WriteTitle));
}

void UI_Mail::UpdateMailWriteGuild() {
    SetReplyMode(true, true);
    if (engine::Label* l = mWrite.mMailWriteReceiverText.get())
        l->setText(GFunction::GetCommStr(MailTexts::GuildReceiver));
    UI_Mail_Write_cpp::SetWriterIcon(mWrite.mMailWriteRaritySprite, mWrite.mMailWriteProfessionSprite,
                                     mWrite.mMailWriteMainTexture);
}

namespace UI_Mail_Write_cpp {

void OpenWritePage() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::MAIL_WRITE, [] { UI_Mail::Inst()->OpenWithMailWritePage(); },
        [] {
            if (UI_Mail::IsExist()) UI_Mail::Inst()->Show(false);
        },
        u"", true, 1, true, true);
}

}  // namespace UI_Mail_Write_cpp

void UI_Mail::OnClickMailWrite(engine::SceneObject*) {
    // A reply gets its own page title; a new mail the plain one.
    mWrite.mIsReplyMode = false;
    SetReplyMode(false, false);
    ResetWriteContent();
    ResetWriteReceiver();
    UI_Mail_Write_cpp::OpenWritePage();
}

void UI_Mail::OnClickMailContentReplyBtn(engine::SceneObject*) {
    const auto i = static_cast<std::size_t>(mContent.mCurrentViewIndex);
    if (mContent.mCurrentViewIndex < 0 || i >= mMails.mMailList.size() || mMails.mMailList[i].sourceId <= 0) return;
    const TextMail& m = mMails.mMailList[i];
    mWrite.mMailWriteReceiverData = TFriendData{};
    mWrite.mMailWriteReceiverData.friendId = static_cast<std::uint32_t>(m.sourceId);
    mWrite.mMailWriteReceiverData.friendName = m.sourceName;
    mWrite.mIsReplyMode = true;
    SetReplyMode(true, false);
    ResetWriteContent();
    if (engine::InputField* in = mWrite.mMailWriteTitleInput.get()) in->setValue(ReplyTitle(m.title));
    UI_Mail_Write_cpp::OpenWritePage();
}

void UI_Mail::OnClickMailWriteReceiverBtn(engine::SceneObject*) {
    // The friend list's picking page hides the mailbox; the typed title and text stay in their inputs, and closing
    // the list after a pick shows the write page again with the receiver filled in.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::FRIEND_SELECT_MAIL_WRITE,
        [] {
            UI_FriendList::Inst()->OpenGetDataFriendList([](TFriendData picked) {
                if (UI_Mail::IsExist()) UI_Mail::Inst()->OnSelectReceiverCallback(picked);
            });
        },
        [] {
            if (UI_FriendList::IsExist()) UI_FriendList::Inst()->CloseFriendList();
        },
        u"", true, 1, true, true);
}

void UI_Mail::OnSelectReceiverCallback(const TFriendData& fData) {
    mWrite.mMailWriteReceiverData = fData;
    UpdateMailWrite();
}

void UI_Mail::OnClickMailWriteSendBtn(engine::SceneObject*) {
    if (mState == UIMailState::MailWriteGuild)
        SendSendGuildMailProtocol();
    else if (mState == UIMailState::MailWrite)
        SendSendMailProtocol();
}

void UI_Mail::SendSendMailProtocol() {
    if (mWrite.mMailWriteReceiverData.friendId == 0) {
        UI_MsgBox::ShowOk(MailTexts::NoReceiver);
        return;
    }
    const std::u16string title = mWrite.mMailWriteTitleInput ? mWrite.mMailWriteTitleInput->value() : std::u16string();
    if (title.empty()) {
        UI_MsgBox::ShowOk(MailTexts::NoTitle);
        return;
    }
    auto request = std::make_shared<PacketData>();
    request->Push(mWrite.mMailWriteReceiverData.friendId);
    request->Push(title);
    request->Push(mWrite.mMailWriteContentInput ? mWrite.mMailWriteContentInput->value() : std::u16string());
    GFunction::SendAndWait(request, 12, 14, true);
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse(nullptr));
}

void UI_Mail::SendSendGuildMailProtocol() {
    const std::u16string title = mWrite.mMailWriteTitleInput ? mWrite.mMailWriteTitleInput->value() : std::u16string();
    if (title.empty()) {
        UI_MsgBox::ShowOk(MailTexts::NoTitle);
        return;
    }
    auto request = std::make_shared<PacketData>();
    request->Push(title);
    request->Push(mWrite.mMailWriteContentInput ? mWrite.mMailWriteContentInput->value() : std::u16string());
    GFunction::SendAndWait(request, 18, 52, true);
    FrameTaskManager::StartFrameTaskEx(WaitForServerResponse(nullptr));
}

void UI_Mail::OnSendSendMailProtocolResult(std::int32_t res) {
    mLastResult = res;
    LogAction("OnSendSendMailProtocolResult");
    UI_Mail_Write_cpp::OnResult(res, UI_Mail_Write_cpp::kMailResultTexts);
}

void UI_Mail::OnSendSendGuildMailProtocolResult(std::int32_t res) {
    mLastResult = res;
    LogAction("OnSendSendGuildMailProtocolResult");
    UI_Mail_Write_cpp::OnResult(res, UI_Mail_Write_cpp::kGuildResultTexts);
}
