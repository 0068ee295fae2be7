// The room's chat: the tabs, the lines and stickers of the page shown drawn by a pool of 16 rows as the list scrolls,
// the lobby channel and the private receiver, texts and stickers sent under the flood rule, and the notice lines
// that refusals and confirmations become. What is sent joins the list only when the server confirms it.

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Shortcuts.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "ui/common/Com_LongClick.h"
#include "ui/kit/WidgetFind.h"
#include "ui/social/ChatRowLook.h"
#include "ui/social/UI_Friend.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace UI_TeamFightRoom_Chat_cpp {

constexpr std::int32_t kSubjectPlaceholderText = 8028;
constexpr std::int32_t kChannelBadText = 15206;
constexpr std::int32_t kNoReceiverText = 31711;
constexpr std::int32_t kEmptyInputText = 15053;
constexpr std::int32_t kNoGuildText = 15064;

// Into the label's own text room: the room's chat refills its rows on every step of a drag.
void AssignLabel(const engine::Ref<engine::Label>& label, std::u16string_view text, const engine::Color& colour) {
    if (engine::Label* l = label.get()) {
        l->assignText(text);
        l->setColor(colour);
    }
}

// The look of the row being drawn, kept between rows so that its texts' room is reused.
TChatRowLook& RowLook() {
    static TChatRowLook look;
    return look;
}

engine::BoxCollider* NameTouch(const UI_TeamFightRoom::TChatRow& row) {
    engine::Label* name = row.mName.get();
    return name ? name->object().getComponent<engine::BoxCollider>() : nullptr;
}

std::u16string ChannelText(std::uint16_t channel) { return engine::text::toString(channel); }

}  // namespace UI_TeamFightRoom_Chat_cpp

// ---- set-up ----

void UI_TeamFightRoom::BindChat() {
    BindChatTabs();
    BindChatInputs();
    mChatView = FindInLayout("ChatPanel");
    mChatTemplate = FindInLayout("ChatPanel/ChatTemplate");
    mChatEndObject = FindInLayout("ChatPanel/ChatEndObject");
    if (engine::SceneObject* tmpl = mChatTemplate.get()) {
        mChatObjInitPosY = tmpl->transform().localPosition().y;
        engine::Ref<UI_TeamFightRoom> self(this);
        for (TChatRow& row : mChatRows) {
            engine::SceneObject* obj = engine::scene::instantiate(*tmpl, tmpl->parent(), false);
            obj->transform().setLocalScale(tmpl->transform().localScale());
            obj->transform().setLocalPosition(tmpl->transform().localPosition());
            row.mObj = obj;
            row.mContent = FindUnder<engine::Label>(obj, "ContentLabel");
            row.mName = FindUnder<engine::Label>(obj, "NameLabel");
            row.mTime = FindUnder<engine::Label>(obj, "TimeLabel");
            row.mSticker = FindUnder<engine::TextureWidget>(obj, "StickerTexture");
            row.mCurrentIndex = -1;
            row.mJoinsRoom = false;
            if (engine::SceneObject* name = row.mName ? &row.mName->object() : nullptr) {
                G_EventLongClick::Get(*name)->onLongClick = [self](engine::SceneObject* o) {
                    if (self) self->B_LongClickPlayer(o);
                };
                BindClick(name, &UI_TeamFightRoom::B_ClickPlayer);
            }
            obj->setActive(false);
        }
        tmpl->setActive(false);
    }
    if (engine::ScrollView* view = mChatView ? mChatView->getComponent<engine::ScrollView>() : nullptr) {
        engine::Ref<UI_TeamFightRoom> self(this);
        // Once the list comes to rest its rows are laid out again in full.
        view->onStoppedMoving = [self] {
            if (self) self->UpdateChatObject(true);
        };
    }
    BindStickers();
    mIsChatInitialized = true;
    const std::int32_t stored = GPlayerPrefs::ChannelID();
    mChannelID = stored >= 0 && stored <= ChatCompose::kMaxChannel ? static_cast<std::uint16_t>(stored) : 1;
}

void UI_TeamFightRoom::BindChatTabs() {
    for (std::size_t i = 0; i < kChatPages; ++i) {
        const std::string n = std::to_string(i);
        mPageObj[i] = FindInLayout("Page" + n);
        engine::SceneObject* tab = mPageObj[i].get();
        mPageLabel[i] = FindUnder<engine::Label>(tab, "Label" + n);
        mPageSprite[i] = FindUnder<engine::Sprite>(tab, "Sprite" + n);
        mPageHint[i] = FindUnder(tab, "Hint" + n);
        SceneObjectUtil::SetGobjActive(engine::Ref<engine::SceneObject>(FindUnder(tab, "Lock" + n)), false);
    }
    BindClick(mPageObj[0].get(), &UI_TeamFightRoom::B_Page0);
    BindClick(mPageObj[1].get(), &UI_TeamFightRoom::B_Page1);
    BindClick(mPageObj[2].get(), &UI_TeamFightRoom::B_Page2);
    BindClick(mPageObj[3].get(), &UI_TeamFightRoom::B_Page3);
    // The room is the fight's own chat: its tab stays hidden, the lobby page opens.
    SceneObjectUtil::SetGobjActive(mPageObj[3], false);
    if (!GFunction::ChkIsInGuild()) {
        EnableBtn(mPageSprite[2].get(), mPageLabel[2].get(), false);
        EnableCollider(mPageObj[2].get(), false);
    }
}

void UI_TeamFightRoom::BindChatInputs() {
    engine::Ref<UI_TeamFightRoom> self(this);
    mChannelInput = FindInLayout<engine::InputField>("I_Channel");
    mChannelCountLabel = FindInLayout<engine::Label>("ChannelCountLabel");
    if (engine::Label* l = mChannelCountLabel.get())
        l->setText(u"/" + engine::text::toString(ChatCompose::kMaxChannel));
    if (engine::InputField* in = mChannelInput.get())
        in->onSubmit.add([self] {
            if (self) self->B_ChangeChannel();
        });
    mSubjectInput = FindInLayout<engine::InputField>("I_Subject");
    if (engine::InputField* in = mSubjectInput.get()) {
        in->defaultText = GFunction::GetUIStr(UI_TeamFightRoom_Chat_cpp::kSubjectPlaceholderText);
        in->onSubmit.add([self] {
            if (self) self->B_ChangeSubject();
        });
    }
    mStickers.FindBar(FindInLayout("InputObj"));
    mChatInput = FindUnder<engine::InputField>(mStickers.bar.get(), "I_Chat");
    BindClick(FindUnder(mStickers.bar.get(), "B_Sticker"), &UI_TeamFightRoom::B_Sticker);
    BindClick(FindUnder(mStickers.bar.get(), "B_SendMsg"), &UI_TeamFightRoom::B_SendMsg);
    BindClick(mStickers.mask.get(), &UI_TeamFightRoom::B_Sticker);
}

void UI_TeamFightRoom::BindStickers() {
    engine::SceneObject* bar = mStickers.bar.get();
    mStickers.FindGrid();
    engine::SceneObject* grid = mStickers.view ? &mStickers.view->object() : nullptr;
    if (engine::Panel* clip = grid ? grid->getComponent<engine::Panel>() : nullptr) {
        const engine::Vec4 region = clip->finalClipRegion();
        mStickers.topOffset = region.w * 0.5f + region.y - clip->clipSoftness().y;
    }
    if (engine::SceneObject* templ = FindUnder(bar, "StickerTemplate")) {
        for (std::size_t i = 0; i < mStickers.cells.size(); ++i) {
            engine::SceneObject* obj = i == 0 ? templ : engine::scene::instantiate(*templ, templ->parent());
            if (!obj) continue;
            if (i != 0) obj->transform().setLocalScale(templ->transform().localScale());
            TChatSticker& s = mStickers.cells[i];
            s.StickerObj = engine::Ref<engine::SceneObject>(obj);
            s.SticketTexture = engine::Ref<engine::TextureWidget>(obj->getComponent<engine::TextureWidget>());
            s.CurrentIndex = -1;
            BindClick(obj, &UI_TeamFightRoom::B_SendSticker);
            s.Show(false);
        }
    }
    engine::Ref<UI_TeamFightRoom> self(this);
    mPreLoadStickerTask = FrameTaskManager::StartFrameTaskEx(
        ChatCompose::PreLoadStickers(ChatCompose::StickerCount(FindInLayout("Block")), mStickers.names,
                                     [self] {
                                         if (self) self->mStickers.Setup();
                                     }),
        FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
}

// ---- pages ----

std::vector<TChatData>& UI_TeamFightRoom::ChatList() const {
    return GData::mChatDataListAy[static_cast<std::size_t>(std::clamp(static_cast<int>(mChatPage), 0, 3))];
}

engine::InputField* UI_TeamFightRoom::ChatInput() const { return mChatInput.get(); }
engine::InputField* UI_TeamFightRoom::ChannelInput() const { return mChannelInput.get(); }
engine::InputField* UI_TeamFightRoom::SubjectInput() const { return mSubjectInput.get(); }

void UI_TeamFightRoom::UpdateChatPanel(std::int32_t channelKind) {
    LogAction("UpdateChatPanel " + std::to_string(channelKind));
    if (!mIsChatInitialized) return;
    if (channelKind == ChannelKind()) {
        ResetChatPanel();
        return;
    }
    const std::int32_t tab = channelKind - 1;
    if (tab >= 0 && tab < kChatPages) SceneObjectUtil::SetGobjActive(mPageHint[static_cast<std::size_t>(tab)], true);
}

void UI_TeamFightRoom::SetChatPage(EChatPage page, bool reset) {
    if (!reset && page == mChatPage) return;
    mChatPage = page;
    SetChatTab(reset);
    SetChatFields();
    ResetChatPanel();
}

void UI_TeamFightRoom::SetChatTab(bool reset) {
    for (std::size_t i = 0; i < kChatPages; ++i) {
        const auto tab = static_cast<EChatPage>(i);
        if (tab == mChatPage) {
            SelTab(mPageSprite[i].get(), mPageLabel[i].get(), true);
            SceneObjectUtil::SetGobjActive(mPageHint[i], false);
            continue;
        }
        if (reset) {
            SceneObjectUtil::SetGobjActive(mPageHint[i], false);
            if (tab != EChatPage::Fight) {
                const auto& list = GData::mChatDataListAy[i];
                const bool unread =
                    std::any_of(list.rbegin(), list.rend(), [](const TChatData& r) { return !r.isRead; });
                SceneObjectUtil::SetGobjActive(mPageHint[i], unread);
            }
        }
        // Outside a guild the guild tab keeps its disabled look, and the tab after it is left alone.
        if (tab == EChatPage::Guild && !GFunction::ChkIsInGuild()) break;
        SelTab(mPageSprite[i].get(), mPageLabel[i].get(), false);
    }
}

void UI_TeamFightRoom::SetChatFields() {
    const bool all = mChatPage == EChatPage::All;
    const bool priv = mChatPage == EChatPage::Private;
    if (engine::InputField* in = mChannelInput.get()) {
        in->object().setActive(all);
        if (all) in->setValue(UI_TeamFightRoom_Chat_cpp::ChannelText(mChannelID));
    }
    if (engine::Label* l = mChannelCountLabel.get()) l->object().setActive(all);
    if (engine::InputField* in = mSubjectInput.get()) {
        in->object().setActive(priv);
        if (priv) in->setValue(GFunction::GetPlayerNameFromCache(mReceiverID, false));
    }
}

void UI_TeamFightRoom::B_Page0(engine::SceneObject*) { SetChatPage(EChatPage::All, false); }
void UI_TeamFightRoom::B_Page1(engine::SceneObject*) { SetChatPage(EChatPage::Private, false); }
void UI_TeamFightRoom::B_Page2(engine::SceneObject*) {
    if (GFunction::ChkIsInGuild()) SetChatPage(EChatPage::Guild, false);
}
void UI_TeamFightRoom::B_Page3(engine::SceneObject*) { SetChatPage(EChatPage::Fight, false); }

// ---- rows ----

std::int32_t UI_TeamFightRoom::ChatStartIndex(float scrollY) {
    const auto y = static_cast<std::int32_t>(std::lround(scrollY));
    return std::max(0, y / static_cast<std::int32_t>(CHAT_OBJECT_GAP) - 1);
}

void UI_TeamFightRoom::ResetChatPanel() {
    if (!mIsChatInitialized) return;
    const auto count = static_cast<std::int32_t>(ChatList().size());
    if (engine::SceneObject* end = mChatEndObject.get()) {
        engine::Vec3 p = end->transform().localPosition();
        p.y = mChatObjInitPosY - CHAT_OBJECT_GAP * static_cast<float>(std::max(0, count - 1));
        end->transform().setLocalPosition(p);
    }
    if (engine::SceneObject* view = mChatView.get())
        if (auto* scroll = view->getComponent<engine::ScrollView>()) {
            scroll->invalidateBounds();
            // A short list stays at its top; a longer one shows its newest lines.
            scroll->setDragAmount(0.0f, count <= CHAT_SHOW_COUNT ? 0.0f : 1.0f, true);
        }
    UpdateChatObject(true);
    FrameTaskManager::StartFrameTaskEx(SettleChatScroll(), FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
}

// A press and release at the end of the frame lets the list settle inside its bounds after it was laid out.
FrameTask UI_TeamFightRoom::SettleChatScroll() {
    co_yield nullptr;
    if (engine::ScrollView* view = mChatView ? mChatView->getComponent<engine::ScrollView>() : nullptr) {
        view->press(true);
        view->press(false);
    }
}

void UI_TeamFightRoom::UpdateChatObject(bool force) {
    if (!mIsChatInitialized) return;
    const float y = mChatView ? mChatView->transform().localPosition().y : 0.0f;
    std::int32_t start = ChatStartIndex(y);
    if (start == mCurrentStartIndex && !force) return;
    const auto count = static_cast<std::int32_t>(ChatList().size());
    if (count > CHAT_OBJECT_COUNT && count < start + CHAT_OBJECT_COUNT) {
        if (!force) return;
        start = count - CHAT_OBJECT_COUNT;
    }
    mCurrentStartIndex = start;
    for (std::int32_t k = start; k < start + CHAT_OBJECT_COUNT; ++k) {
        TChatRow& row = mChatRows[static_cast<std::size_t>(k % CHAT_OBJECT_COUNT)];
        if (row.mCurrentIndex == k && !force) continue;
        if (k < count) {
            SetChat(row, k);
        } else {
            row.mCurrentIndex = k;
            if (engine::SceneObject* o = row.mObj.get()) o->setActive(false);
        }
    }
}

void UI_TeamFightRoom::SetChat(TChatRow& row, std::int32_t index) {
    row.mCurrentIndex = index;
    auto& list = ChatList();
    engine::SceneObject* obj = row.mObj.get();
    if (!obj) return;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        obj->setActive(false);
        return;
    }
    TChatData& record = list[static_cast<std::size_t>(index)];
    obj->setName(std::to_string(index));
    engine::Vec3 p = obj->transform().localPosition();
    p.y = mChatObjInitPosY - CHAT_OBJECT_GAP * static_cast<float>(index);
    obj->transform().setLocalPosition(p);

    engine::SceneObject* nameObj = row.mName ? &row.mName->object() : nullptr;
    Com_LongClick* longClick = nameObj ? G_EventLongClick::Get(*nameObj) : nullptr;
    if (longClick) longClick->IsEnable(true);
    BindRowTouch(row, !record.IsEmpty() && record.SpeakerID == TChatRowLook::kInviteSpeaker);

    TChatRowLook::ShowSticker(row.mSticker.get(), record);
    TChatRowLook& look = UI_TeamFightRoom_Chat_cpp::RowLook();
    look.Fill(record);
    if (nameObj) nameObj->setName(std::to_string(look.nameId));
    engine::BoxCollider* touch = UI_TeamFightRoom_Chat_cpp::NameTouch(row);
    if (look.empty) {
        UI_TeamFightRoom_Chat_cpp::AssignLabel(row.mName, {}, GConst::ENABLE_COLOR);
        UI_TeamFightRoom_Chat_cpp::AssignLabel(row.mContent, {}, GConst::ENABLE_COLOR);
        UI_TeamFightRoom_Chat_cpp::AssignLabel(row.mTime, {}, GConst::ENABLE_COLOR);
        if (touch) touch->setEnabled(false);
        obj->setActive(true);
        return;
    }
    if (look.invite && longClick) longClick->IsEnable(false);
    if (touch) {
        touch->center = look.touchCenter;
        touch->size = look.touchSize;
    }
    UI_TeamFightRoom_Chat_cpp::AssignLabel(row.mName, look.nameText, look.colour);
    UI_TeamFightRoom_Chat_cpp::AssignLabel(row.mContent, look.content, look.colour);
    UI_TeamFightRoom_Chat_cpp::AssignLabel(row.mTime, look.timeText, look.colour);
    if (touch) touch->setEnabled(true);
    record.isRead = true;
    if (record.SpeakerName != look.name) record.SpeakerName.assign(look.name);
    obj->setActive(true);
}

// Bound again only when the row changes kind: a row refilled as the list scrolls keeps its listener.
void UI_TeamFightRoom::BindRowTouch(TChatRow& row, bool joinsRoom) {
    if (row.mJoinsRoom == joinsRoom) return;
    row.mJoinsRoom = joinsRoom;
    if (engine::SceneObject* name = row.mName ? &row.mName->object() : nullptr)
        BindClick(name, joinsRoom ? &UI_TeamFightRoom::B_JoinRoom : &UI_TeamFightRoom::B_ClickPlayer);
}

// ---- touches on rows ----

void UI_TeamFightRoom::B_ClickPlayer(engine::SceneObject* nameObj) {
    if (nameObj)
        if (Com_LongClick* hold = nameObj->getComponent<Com_LongClick>(); hold && hold->mCheckSuccess()) return;
    const std::uint32_t id = ChatCompose::IdOfName(nameObj);
    if (id == 0 || GFunction::IsMe(id)) return;
    mReceiverID = id;
    if (mChatPage == EChatPage::Private)
        ShowReceiverName(true);
    else
        SetChatPage(EChatPage::Private, false);
}

void UI_TeamFightRoom::B_LongClickPlayer(engine::SceneObject* nameObj) {
    const std::uint32_t id = ChatCompose::IdOfName(nameObj);
    if (id == 0 || GFunction::IsMe(id)) return;
    UI_Friend::OpenFriendInfo(UI_Friend::EFriendInfoTpye::FRIEND_ADD_CHAT, id);
}

void UI_TeamFightRoom::B_JoinRoom(engine::SceneObject* nameObj) {
    const std::uint32_t room = ChatCompose::IdOfName(nameObj);
    // An invitation to the room the player sits in leads nowhere.
    if (room == 0 || static_cast<std::int64_t>(room) == static_cast<std::int64_t>(GData::mConnRoomID)) return;
    GFunction::AskConnSearch(room);
}

void UI_TeamFightRoom::ShowReceiverName(bool ask) {
    if (engine::InputField* in = mSubjectInput.get()) in->setValue(GFunction::GetPlayerNameFromCache(mReceiverID, ask));
}

// ---- channel and receiver ----

void UI_TeamFightRoom::B_ChangeChannel() {
    engine::InputField* in = mChannelInput.get();
    if (!in) return;
    if (mChatPage == EChatPage::All) {
        std::uint16_t channel = 0;
        if (!ChatCompose::ParseChannel(in->value(), channel)) {
            SetNotifiyMsg(ENotifyKind::AllNotify, GFunction::GetCommStr(UI_TeamFightRoom_Chat_cpp::kChannelBadText));
            in->setValue(UI_TeamFightRoom_Chat_cpp::ChannelText(mChannelID));
        } else if (channel == mChannelID) {
            SetNotifiyMsg(ENotifyKind::AllNotify,
                          GFunction::GetFormatCommStr(ChatCompose::kChannelNowText,
                                                      UI_TeamFightRoom_Chat_cpp::ChannelText(mChannelID)));
            in->setValue(UI_TeamFightRoom_Chat_cpp::ChannelText(mChannelID));
        } else {
            ChatCompose::SendChangeChannel(channel);
            FrameTaskManager::StartFrameTaskEx(ChatCompose::AfterServer([this] { OnChangeChannel(); }),
                                               FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
        }
    }
    in->removeFocus();
}

void UI_TeamFightRoom::OnChangeChannel() {
    ChatCompose::ChannelChanged(mChannelInput.get(), mChannelID,
                                [this](const std::u16string& text) { SetNotifiyMsg(ENotifyKind::AllNotify, text); });
}

void UI_TeamFightRoom::B_ChangeSubject() {
    engine::InputField* in = mSubjectInput.get();
    if (!in) return;
    if (mChatPage == EChatPage::Private && HasReceiver()) {
        const std::uint32_t id = GFunction::GetShortId(in->value());
        if (id != 0) {
            const std::u16string name = GFunction::GetPlayerNameFromCache(id, true);
            if (!name.empty()) {
                mReceiverID = id;
                in->setValue(name);
            }
        } else {
            SetNotifiyMsg(ENotifyKind::PrivateNotify,
                          GFunction::GetCommStr(UI_TeamFightRoom_Chat_cpp::kNoReceiverText));
            ShowReceiverName(false);
        }
    }
    in->removeFocus();
}

// ---- sending ----

// The flood rule measures on the engine's monotonic real-time clock, as the chat screen's does.
double UI_TeamFightRoom::DeviceNow() { return engine::clock().realtimeSinceStartup(); }

void UI_TeamFightRoom::B_SendMsg(engine::SceneObject*) {
    engine::InputField* in = mChatInput.get();
    const std::u16string text = in ? in->value() : std::u16string();
    if (text.empty()) {
        SetNotifiyMsg(static_cast<ENotifyKind>(ChannelKind()),
                      GFunction::GetCommStr(UI_TeamFightRoom_Chat_cpp::kEmptyInputText));
        return;
    }
    if (text == u"clear") {
        ChatList().clear();
        GData::mRealMsgAy[static_cast<std::size_t>(mChatPage)] = 0;
        if (in) in->setValue(u"");
        ResetChatPanel();
        return;
    }
    if (!HasReceiver()) return;
    if (mChatPage == EChatPage::Private) {
        switch (ChatCompose::TakeReceiver(mReceiverID, mSubjectInput.get(), mIsWaitForSend, mWaitForSendID)) {
            case ChatCompose::EReceiver::Chosen: ShowReceiverName(true); break;
            case ChatCompose::EReceiver::Typed: break;
            case ChatCompose::EReceiver::Missing:
                SetNotifiyMsg(ENotifyKind::PrivateNotify,
                              GFunction::GetCommStr(UI_TeamFightRoom_Chat_cpp::kNoReceiverText));
                return;
            case ChatCompose::EReceiver::Waiting: return;
        }
    }
    SendMsg(EMsgKind::TextMsg, ChatCompose::kNoSticker);
}

void UI_TeamFightRoom::B_SendSticker(engine::SceneObject* cell) {
    const std::uint32_t k = ChatCompose::IdOfName(cell);
    // Only a sticker the grid holds: a cell's name is its sticker's number.
    if (!cell) return;
    if (k >= mStickers.names.size() || k >= ChatCompose::kNoSticker) {
        engine::logf(engine::LogLevel::Warning, "UI_TeamFightRoom", "no sticker {} among the {} loaded", cell->name(),
                     mStickers.names.size());
        return;
    }
    if (!HasReceiver()) return;
    SendMsg(EMsgKind::Sticker, static_cast<std::uint8_t>(k));
}

bool UI_TeamFightRoom::HasReceiver() {
    switch (mChatPage) {
        case EChatPage::All:
        case EChatPage::Fight: return true;
        case EChatPage::Private:
            if (mSubjectInput && !mSubjectInput->value().empty()) return true;
            SetNotifiyMsg(ENotifyKind::PrivateNotify,
                          GFunction::GetCommStr(UI_TeamFightRoom_Chat_cpp::kNoReceiverText));
            return false;
        case EChatPage::Guild:
            if (GFunction::ChkIsInGuild()) return true;
            SetNotifiyMsg(ENotifyKind::Guild, GFunction::GetCommStr(UI_TeamFightRoom_Chat_cpp::kNoGuildText));
            return false;
    }
    return false;
}

void UI_TeamFightRoom::SendMsg(EMsgKind kind, std::uint8_t sticker) {
    std::optional<TChatData> pending = ChatCompose::SendAdmitted(mFlood, DeviceNow(), mChatPage, kind, sticker,
                                                                 mChatInput.get(), mReceiverID, mChannelID);
    if (!pending) {
        SendForbiddenMsg();
        return;
    }
    mPending.push_back(std::move(*pending));
}

void UI_TeamFightRoom::SendForbiddenMsg() {
    SetNotifiyMsg(static_cast<ENotifyKind>(ChannelKind()), ChatCompose::MutedText(mFlood.SecondsLeft(DeviceNow())));
}

void UI_TeamFightRoom::SetNotifiyMsg(ENotifyKind kind, const std::u16string& text) {
    GFunction::AddChatData(ChatCompose::Notice(kind, text));
    if (mChatInput) mChatInput->setValue(u"");
    ShowSticker(false);
}

void UI_TeamFightRoom::AddMyMsg() {
    LogAction("AddMyMsg");
    // A channel change is confirmed the same way and has no line of its own.
    if (!mPending.empty()) {
        TChatData line = std::move(mPending.front());
        mPending.pop_front();
        line.isRead = true;
        GFunction::AddChatData(std::move(line));
    }
    if (mChatInput) mChatInput->setValue(u"");
    ShowSticker(false);
}

void UI_TeamFightRoom::AddFailMsg(const std::u16string& failText) {
    LogAction("AddFailMsg");
    mLastFailText = failText;
    // What failed is the oldest line waiting: it is never shown, and a text waiting for a receiver's name that did
    // not come is dropped rather than sent to whoever is named next.
    if (!mPending.empty()) mPending.pop_front();
    mIsWaitForSend = false;
    mWaitForSendID = 0;
    if (mIsChatInitialized) SetNotifiyMsg(static_cast<ENotifyKind>(ChannelKind()), failText);
}

void UI_TeamFightRoom::UpdatePlayerName(std::uint32_t playerId) {
    LogAction("UpdatePlayerName");
    if (!mIsChatInitialized || mChatPage != EChatPage::Private) return;
    if (mIsWaitForSend && playerId != mWaitForSendID) return;
    mReceiverID = playerId;
    ShowReceiverName(true);
    if (mIsWaitForSend) {
        mIsWaitForSend = false;
        mWaitForSendID = 0;
        SendMsg(EMsgKind::TextMsg, ChatCompose::kNoSticker);
    }
}

// ---- stickers ----

void UI_TeamFightRoom::B_Sticker(engine::SceneObject*) { ShowSticker(!mStickers.on); }

void UI_TeamFightRoom::ShowSticker(bool on) {
    engine::Ref<UI_TeamFightRoom> self(this);
    mStickers.Show(on, [self] {
        if (self) self->mStickers.KeepScroll();
    });
}

void UI_TeamFightRoom::update() {
    if (!mIsChatInitialized) return;
    // Rows follow the list as it moves; the pool only changes when the first record laid out does.
    UpdateChatObject(false);
    if (mStickers.on) mStickers.Lay(false);
    mFlood.Tick(DeviceNow());
}
