// The chat window's frame: its pages and tabs, the pooled rows over the page's records, touches on names and
// invitations, the lobby channel, the private receiver, the filters and the window's transparency.

#include "ui/social/UI_Chat.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/social/ChatRowLook.h"
#include "ui/social/UI_Friend.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <cmath>
#include <string>
#include <utility>

namespace UI_Chat_cpp {

constexpr std::size_t kPages = 4;

// The text moves into the label: a row refilled as the list scrolls copies none of its strings again.

// Into the label's own room: rows refilled as the list scrolls make no new text.

// The look of the row being drawn, kept between rows so that its texts' room is reused.
TChatRowLook& RowLook() {
    static TChatRowLook look;
    return look;
}

}  // namespace UI_Chat_cpp

// ---- pooled objects ----

void UI_Chat::ChatObject::Bind(engine::SceneObject* root) {
    ChatObj = engine::Ref<engine::SceneObject>(root);
    ContentLabel = FindUnder<engine::Label>(root, "ContentLabel");
    NameLabel = FindUnder<engine::Label>(root, "NameLabel");
    TimeLabel = FindUnder<engine::Label>(root, "TimeLabel");
    SticketTexture = FindUnder<engine::TextureWidget>(root, "StickerTexture");
    NameObj = engine::Ref<engine::SceneObject>(NameLabel ? &NameLabel->object() : nullptr);
    Collider = engine::Ref<engine::BoxCollider>(NameObj ? NameObj->getComponent<engine::BoxCollider>() : nullptr);
    CurrentIndex = -1;
    JoinsRoom = false;
}

void UI_Chat::ChatObject::ShowChatObj(bool isShow) { SceneObjectUtil::SetGobjActive(ChatObj, isShow); }

// ---- screen cycle ----

void UI_Chat::OnLoadComplete() {
    BindTabs();
    BindSettings();
    BindInputs();
    InitChatObj();
    BindStickers();
    mIsInitialized = true;
    const std::int32_t stored = GPlayerPrefs::ChannelID();
    mChannelID = stored >= 0 && stored <= MAX_CHANNEL ? static_cast<std::uint16_t>(stored) : 1;
}

void UI_Chat::BindTabs() {
    engine::SceneObject* root = LayoutRoot();
    for (std::size_t i = 0; i < UI_Chat_cpp::kPages; ++i) {
        const std::string n = std::to_string(i);
        mPageObj[i] = FindUnder(root, "Page" + n);
        engine::SceneObject* tab = mPageObj[i].get();
        mLockObj[i] = FindUnder(tab, "Lock" + n);
        mPageLabel[i] = FindUnder<engine::Label>(tab, "Label" + n);
        mPageSprite[i] = FindUnder<engine::Sprite>(tab, "Sprite" + n);
        mPageHint[i] = FindUnder(tab, "Hint" + n);
        SceneObjectUtil::SetGobjActive(mLockObj[i], false);
    }
    BindClick(mPageObj[0].get(), &UI_Chat::B_Page0);
    BindClick(mPageObj[1].get(), &UI_Chat::B_Page1);
    BindClick(mPageObj[2].get(), &UI_Chat::B_Page2);
    BindClick(mPageObj[3].get(), &UI_Chat::B_Page3);
    SceneObjectUtil::SetGobjActive(mPageObj[3], false);
    if (!GFunction::ChkIsInGuild()) {
        EnableBtn(mPageSprite[2].get(), mPageLabel[2].get(), false);
        EnableCollider(mPageObj[2].get(), false);
    }
}

void UI_Chat::BindSettings() {
    engine::SceneObject* root = LayoutRoot();
    mConfigObj = FindUnder(root, "ConfigObj");
    mAllSwitchLabel = FindUnder<engine::Label>(mConfigObj.get(), "AllSwitchLabel");
    mGuildSwitchLabel = FindUnder<engine::Label>(mConfigObj.get(), "GuildSwitchLabel");
    mAlphaSlider = FindUnder<engine::Slider>(mConfigObj.get(), "AlphaSlider");
    mBackSprite = FindUnder<engine::Sprite>(root, "BackSprite");
    SceneObjectUtil::SetGobjActive(mConfigObj, false);
    BindClick(FindUnder(root, "B_OpenConfig"), &UI_Chat::B_OpenConfig);
    BindClick(FindUnder(root, "B_CloseConfig"), &UI_Chat::B_CloseConfig);
    BindClick(FindUnder(root, "B_AllSwitch"), &UI_Chat::B_LobbyFliter);
    BindClick(FindUnder(root, "B_GuildSwitch"), &UI_Chat::B_GuildFliter);
    BindClick(FindUnder(root, "B_Back"), &UI_Chat::B_Back);
    const float alpha = GPlayerPrefs::ChatAlpha();
    if (engine::Sprite* back = mBackSprite.get()) back->setAlpha(alpha);
    if (engine::Slider* slider = mAlphaSlider.get()) {
        slider->setValue(alpha);
        engine::Ref<UI_Chat> self(this);
        slider->onChange.add([self] {
            if (self) self->OnChangeAlpha();
        });
    }
}

void UI_Chat::BindInputs() {
    engine::SceneObject* root = LayoutRoot();
    engine::Ref<UI_Chat> self(this);
    mChannelInput = FindUnder<engine::InputField>(root, "I_Channel");
    mChannelCountLabel = FindUnder<engine::Label>(root, "ChannelCountLabel");
    kit::SetText(mChannelCountLabel, u"/" + engine::text::toString(MAX_CHANNEL));
    if (engine::InputField* in = mChannelInput.get())
        in->onSubmit.add([self] {
            if (self) self->B_ChangeChannel();
        });
    mSubjectInput = FindUnder<engine::InputField>(root, "I_Subject");
    if (engine::InputField* in = mSubjectInput.get()) {
        in->defaultText = GFunction::GetUIStr(kSubjectPlaceholderText);
        in->onSubmit.add([self] {
            if (self) self->B_ChangeSubject();
        });
    }
    mStickers.FindBar(FindUnder(root, "InputObj"));
    mChatInput = FindUnder<engine::InputField>(mStickers.bar.get(), "I_Chat");
    BindClick(FindUnder(mStickers.bar.get(), "B_Sticker"), &UI_Chat::B_Sticker);
    BindClick(FindUnder(mStickers.bar.get(), "B_SendMsg"), &UI_Chat::B_SendMsg);
    BindClick(mStickers.mask.get(), &UI_Chat::B_Sticker);

    mChatScrollView = FindUnder<engine::ScrollView>(root, "ChatPanel");
    if (engine::ScrollView* view = mChatScrollView.get()) {
        view->onDragStarted = [self] {
            if (self) self->OnDragStart();
        };
        view->onStoppedMoving = [self] {
            if (self) self->OnDragEnd();
        };
    }
    mChatSlideBar = FindUnder<engine::ScrollBar>(root, "ChatSlideBar");
    if (engine::ScrollBar* bar = mChatSlideBar.get()) {
        bar->onChange.add([self] {
            if (self) self->OnDragStart();
        });
        bar->onDragFinished = [self] {
            if (self) self->OnDragEnd();
        };
    }
}

void UI_Chat::InitChatObj() {
    engine::SceneObject* root = LayoutRoot();
    mChatTemplate = FindUnder(root, "ChatTemplate");
    mChatEndObject = FindUnder(root, "ChatEndObject");
    engine::SceneObject* templ = mChatTemplate.get();
    if (!templ) return;
    mChatObjInitPos = templ->transform().localPosition();
    mChatObjInitPosY = mChatObjInitPos.y;
    mChatObjScale = templ->transform().localScale();
    engine::SceneObject* parent = templ->transform().parent() ? &templ->transform().parent()->object() : nullptr;
    for (ChatObject& row : mChatObjList) {
        engine::SceneObject* copy = engine::scene::instantiate(*templ, parent);
        if (!copy) continue;
        copy->transform().setLocalScale(mChatObjScale);
        copy->transform().setLocalPosition(mChatObjInitPos);
        row.Bind(copy);
        if (engine::SceneObject* name = row.NameObj.get()) {
            engine::Ref<UI_Chat> self(this);
            G_EventLongClick::Get(*name)->onLongClick = [self](engine::SceneObject* o) {
                if (self) self->B_LongClickPlayer(o);
            };
            BindClick(name, &UI_Chat::B_ClickPlayer);
        }
        row.ShowChatObj(false);
    }
    templ->setActive(false);
}

void UI_Chat::OnShow(bool isShow) {
    if (!isShow || !mIsInitialized) return;
    SetFilter();
    SetPage(mChatPage, true);
}

void UI_Chat::update() {
    if (!mIsInitialized) return;
    if (mIsDragging) UpdateChatObject(false);
    if (mStickers.on) mStickers.Lay(false);
    mFlood.Tick(DeviceNow());
}

void UI_Chat::onDestroy() {
    if (mPreLoadStickerTask) FrameTaskManager::StopCustomFrameTaskEx(mPreLoadStickerTask);
    mPreLoadStickerTask.reset();
    if (RMS::IsExist()) RMS::Inst()->IsAbLoading = false;
    if (mAlphaSlider) GPlayerPrefs::ChatAlpha(mAlphaSlider->value());
    mStickers.tween.kill();
    UISingleton<UI_Chat>::onDestroy();
    for (ChatObject& row : mChatObjList) row = ChatObject{};
    for (StickerObject& s : mStickers.cells) s = StickerObject{};
    mPageObj = {};
    mLockObj = {};
    mPageHint = {};
    mPageLabel = {};
    mPageSprite = {};
}

// ---- entry points ----

void UI_Chat::UpdateChatPanel(std::int32_t channelKind) {
    LogAction("UpdateChatPanel " + std::to_string(channelKind));
    if (!mIsInitialized) return;
    if (channelKind == ChannelKind()) {
        ResetChatPanel();
        return;
    }
    const std::int32_t tab = channelKind - 1;
    if (tab >= 0 && tab < static_cast<std::int32_t>(UI_Chat_cpp::kPages))
        SceneObjectUtil::SetGobjActive(mPageHint[static_cast<std::size_t>(tab)], true);
}

void UI_Chat::UpdateFilter() {
    LogAction("UpdateFilter");
    switch (mFilterType) {
        case GFunction::EFilterType::Lobby: GPlayerPrefs::IsLobbyFilterOFF(!GPlayerPrefs::IsLobbyFilterOFF()); break;
        case GFunction::EFilterType::Guild: GPlayerPrefs::IsGuildFilterOFF(!GPlayerPrefs::IsGuildFilterOFF()); break;
        case GFunction::EFilterType::None: break;
    }
    mFilterType = GFunction::EFilterType::None;
    SetFilter();
}

std::vector<TChatData>& UI_Chat::CurrentChatDataList() const {
    return GData::mChatDataListAy[static_cast<std::size_t>(mChatPage)];
}

engine::ScrollView* UI_Chat::ChatScrollView() const { return mChatScrollView.get(); }
engine::InputField* UI_Chat::ChatInput() const { return mChatInput.get(); }
engine::InputField* UI_Chat::ChannelInput() const { return mChannelInput.get(); }
engine::InputField* UI_Chat::SubjectInput() const { return mSubjectInput.get(); }

// ---- pages ----

void UI_Chat::SetPage(EChatPage page, bool isReset) {
    if (!isReset && page == mChatPage) return;
    mChatPage = page;
    SetTab(page, isReset);
    SetChannel(page);
    ResetChatPanel();
}

void UI_Chat::SetTab(EChatPage page, bool isReset) {
    const bool roomShown = UI_TeamFightRoom::ExistAndVisible();
    for (std::size_t i = 0; i < UI_Chat_cpp::kPages; ++i) {
        const auto tab = static_cast<EChatPage>(i);
        if (tab == page) {
            SelTab(mPageSprite[i].get(), mPageLabel[i].get(), true);
            SceneObjectUtil::SetGobjActive(mPageHint[i], false);
            continue;
        }
        if (isReset) {
            SceneObjectUtil::SetGobjActive(mPageHint[i], false);
            if (tab == EChatPage::Fight && !roomShown) continue;
            bool unread = false;
            for (const TChatData& row : GData::mChatDataListAy[i]) unread = unread || !row.isRead;
            SceneObjectUtil::SetGobjActive(mPageHint[i], unread);
        }
        // Outside a guild the guild tab keeps its disabled look, and the room's tab after it is left alone.
        if (tab == EChatPage::Guild && !GFunction::ChkIsInGuild()) break;
        SelTab(mPageSprite[i].get(), mPageLabel[i].get(), false);
    }
}

void UI_Chat::SetChannel(EChatPage page) {
    const bool all = page == EChatPage::All;
    const bool priv = page == EChatPage::Private;
    if (engine::InputField* in = mChannelInput.get()) {
        in->object().setActive(all);
        if (all) in->setValue(engine::text::toString(mChannelID));
    }
    if (engine::InputField* in = mSubjectInput.get()) {
        in->object().setActive(priv);
        if (priv) in->setValue(GFunction::GetPlayerNameFromCache(mReceiverID, false));
    }
    SceneObjectUtil::SetGobjActive(
        engine::Ref<engine::SceneObject>(mChannelCountLabel ? &mChannelCountLabel->object() : nullptr), all);
}

void UI_Chat::ClickPage(EChatPage page) { SetPage(page, false); }
void UI_Chat::B_Page0(engine::SceneObject*) { ClickPage(EChatPage::All); }
void UI_Chat::B_Page1(engine::SceneObject*) { ClickPage(EChatPage::Private); }
void UI_Chat::B_Page2(engine::SceneObject*) {
    if (GFunction::ChkIsInGuild()) ClickPage(EChatPage::Guild);
}
void UI_Chat::B_Page3(engine::SceneObject*) {
    if (UI_TeamFightRoom::ExistAndVisible()) ClickPage(EChatPage::Fight);
}

void UI_Chat::B_Back(engine::SceneObject*) { UI_MainBottom::Inst()->closeLvBPage(); }

// ---- rows ----

std::int32_t UI_Chat::ChatStartIndex(float scrollY) {
    // Rounded as the mailbox's rows round theirs: halves to even.
    const auto y = static_cast<std::int64_t>(std::nearbyint(scrollY));
    const std::int64_t start = y / static_cast<std::int64_t>(CHAT_OBJECT_GAP) - 1;
    return start < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(start, INT32_MAX));
}

std::u16string UI_Chat::GetName(std::u16string_view text) {
    if (text.size() <= 11) return {};
    return std::u16string(text.substr(8, text.size() - 11));
}

void UI_Chat::SetChatPanel() {
    if (engine::ScrollView* view = mChatScrollView.get()) {
        if (engine::Panel* p = view->panel()) p->setClipOffset({0.0f, 0.0f});
        view->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void UI_Chat::ResetChatPanel() {
    if (!mIsInitialized) return;
    const auto count = static_cast<std::int32_t>(CurrentChatDataList().size());
    if (engine::SceneObject* end = mChatEndObject.get())
        end->transform().setLocalPosition(
            {mChatObjInitPos.x, RowY(std::max(0, count - 1)) - CHAT_OBJECT_GAP, mChatObjInitPos.z});
    if (engine::ScrollView* view = mChatScrollView.get()) {
        view->invalidateBounds();
        if (engine::ScrollBar* bar = mChatSlideBar.get()) bar->setValue(count <= CHAT_SHOW_COUNT ? 0.0f : 1.0f);
        view->setDragAmount(0.0f, count <= CHAT_SHOW_COUNT ? 0.0f : 1.0f, true);
    }
    UpdateChatObject(true);
    FrameTaskManager::StartFrameTaskEx(UpdateScrollbar(), FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
}

FrameTask UI_Chat::UpdateScrollbar() {
    co_yield nullptr;
    if (engine::ScrollView* view = mChatScrollView.get()) {
        view->press(true);
        view->press(false);
    }
}

void UI_Chat::OnDragEnd() {
    mIsDragging = false;
    UpdateChatObject(true);
}

void UI_Chat::UpdateChatObject(bool forceUpdate) {
    if (!mIsInitialized) return;
    const float y = mChatScrollView ? mChatScrollView->transform().localPosition().y : 0.0f;
    std::int32_t start = ChatStartIndex(y);
    if (start == mCurrentStartIndex && !forceUpdate) return;
    const auto count = static_cast<std::int32_t>(CurrentChatDataList().size());
    if (count > CHAT_OBJECT_COUNT && count < start + CHAT_OBJECT_COUNT) {
        if (!forceUpdate) return;
        start = count - CHAT_OBJECT_COUNT;
    }
    mCurrentStartIndex = start;
    for (std::int32_t k = start; k < start + CHAT_OBJECT_COUNT; ++k) {
        ChatObject& row = mChatObjList[static_cast<std::size_t>(k % CHAT_OBJECT_COUNT)];
        if (row.CurrentIndex == k && !forceUpdate) continue;
        if (k < count) {
            SetChat(row, mChatPage, RowY(k), k);
        } else {
            row.CurrentIndex = k;
            row.ShowChatObj(false);
        }
    }
}

void UI_Chat::SetChat(ChatObject& row, EChatPage page, float posY, std::int32_t curIdx) {
    if (curIdx >= 0) row.CurrentIndex = curIdx;
    auto& list = GData::mChatDataListAy[static_cast<std::size_t>(page)];
    if (row.CurrentIndex < 0 || row.CurrentIndex >= static_cast<std::int32_t>(list.size())) {
        row.ShowChatObj(false);
        return;
    }
    TChatData& record = list[static_cast<std::size_t>(row.CurrentIndex)];
    if (engine::SceneObject* o = row.ChatObj.get()) {
        o->setName(std::to_string(row.CurrentIndex));
        o->transform().setLocalPosition({mChatObjInitPos.x, posY, mChatObjInitPos.z});
    }
    engine::SceneObject* nameObj = row.NameObj.get();
    Com_LongClick* longClick = nameObj ? G_EventLongClick::Get(*nameObj) : nullptr;
    if (longClick) longClick->IsEnable(true);
    BindRowTouch(row, !record.IsEmpty() && record.SpeakerID == TChatRowLook::kInviteSpeaker);

    TChatRowLook::ShowSticker(row.SticketTexture.get(), record);
    TChatRowLook& look = UI_Chat_cpp::RowLook();
    look.Fill(record);
    if (nameObj) nameObj->setName(std::to_string(look.nameId));
    engine::BoxCollider* touch = row.Collider.get();
    kit::AssignText(row.NameLabel, look.nameText);
    kit::AssignText(row.ContentLabel, look.content);
    kit::AssignText(row.TimeLabel, look.timeText);
    if (look.empty) {
        if (touch) touch->setEnabled(false);
        row.ShowChatObj(true);
        return;
    }
    if (look.invite && longClick) longClick->IsEnable(false);
    if (touch) {
        touch->center = look.touchCenter;
        touch->size = look.touchSize;
    }
    for (const auto* l : {&row.NameLabel, &row.ContentLabel, &row.TimeLabel}) kit::SetColor(*l, look.colour);
    if (touch) touch->setEnabled(true);
    record.isRead = true;
    if (record.SpeakerName != look.name) record.SpeakerName.assign(look.name);
    row.ShowChatObj(true);
}

// ---- touches on rows ----

// Bound again only when the row changes kind: a row refilled as the list scrolls keeps its listener.
void UI_Chat::BindRowTouch(ChatObject& row, bool joinsRoom) {
    if (row.JoinsRoom == joinsRoom) return;
    row.JoinsRoom = joinsRoom;
    if (engine::SceneObject* name = row.NameObj.get())
        BindClick(name, joinsRoom ? &UI_Chat::B_JoinRoom : &UI_Chat::B_ClickPlayer);
}

void UI_Chat::B_ClickPlayer(engine::SceneObject* obj) {
    if (obj) {
        if (Com_LongClick* hold = obj->getComponent<Com_LongClick>(); hold && hold->mCheckSuccess()) return;
    }
    const std::uint32_t id = ChatCompose::IdOfName(obj);
    if (id == 0 || GFunction::IsMe(id)) return;
    mReceiverID = id;
    if (mChatPage == EChatPage::Private)
        ShowSubjectName();
    else
        SetPage(EChatPage::Private, false);
}

void UI_Chat::B_LongClickPlayer(engine::SceneObject* obj) {
    const std::uint32_t id = ChatCompose::IdOfName(obj);
    if (id == 0 || GFunction::IsMe(id)) return;
    UI_Friend::OpenFriendInfo(UI_Friend::EFriendInfoTpye::FRIEND_ADD_CHAT, id);
}

void UI_Chat::B_JoinRoom(engine::SceneObject* obj) {
    const std::uint32_t room = ChatCompose::IdOfName(obj);
    if (room != 0) GFunction::AskConnSearch(room);
}

void UI_Chat::ShowSubjectName() {
    if (engine::InputField* in = mSubjectInput.get())
        in->setValue(GFunction::GetPlayerNameFromCache(mReceiverID, true));
}

// ---- channel and receiver ----

void UI_Chat::B_ChangeChannel() {
    engine::InputField* in = mChannelInput.get();
    if (!in) return;
    if (mChatPage != EChatPage::All) {
        in->removeFocus();
        return;
    }
    std::uint16_t channel = 0;
    if (!ChatCompose::ParseChannel(in->value(), channel)) {
        SetNotifiyMsg(ENotifyKind::AllNotify, GFunction::GetCommStr(kChannelBadText), true);
        in->setValue(engine::text::toString(mChannelID));
        return;
    }
    if (channel == mChannelID) {
        SetNotifiyMsg(ENotifyKind::AllNotify,
                      GFunction::GetFormatCommStr(kChannelNowText, engine::text::toString(mChannelID)), true);
        in->setValue(engine::text::toString(mChannelID));
        return;
    }
    ChatCompose::SendChangeChannel(channel);
    FrameTaskManager::StartFrameTaskEx(ChatCompose::AfterServer([this] { OnChangeChannel(); }),
                                       FrameTaskManager::FrameTaskResNotify(), this, 0.0f, false);
    in->removeFocus();
}

void UI_Chat::OnChangeChannel() {
    ChatCompose::ChannelChanged(mChannelInput.get(), mChannelID, [this](const std::u16string& text) {
        SetNotifiyMsg(ENotifyKind::AllNotify, text, true);
    });
}

void UI_Chat::B_ChangeSubject() {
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
            SetNotifiyMsg(ENotifyKind::PrivateNotify, GFunction::GetCommStr(kNoReceiverText), true);
            ShowSubjectName();
        }
    }
    in->removeFocus();
}

// ---- settings ----

void UI_Chat::SetFilter() {
    kit::SetText(mAllSwitchLabel,
                 GFunction::GetCommStr(GPlayerPrefs::IsLobbyFilterOFF() ? kFilterOffText : kFilterOnText));
    kit::SetText(mGuildSwitchLabel,
                 GFunction::GetCommStr(GPlayerPrefs::IsGuildFilterOFF() ? kFilterOffText : kFilterOnText));
}

void UI_Chat::B_OpenConfig(engine::SceneObject*) { SceneObjectUtil::SetGobjActive(mConfigObj, true); }
void UI_Chat::B_CloseConfig(engine::SceneObject*) { SceneObjectUtil::SetGobjActive(mConfigObj, false); }

void UI_Chat::B_LobbyFliter(engine::SceneObject*) {
    mFilterType = GFunction::EFilterType::Lobby;
    GPlayerPrefs::IsLobbyFilterOFF(!GPlayerPrefs::IsLobbyFilterOFF());
    GFunction::SendChatFilter(GFunction::EFilterType::Lobby);
}

void UI_Chat::B_GuildFliter(engine::SceneObject*) {
    mFilterType = GFunction::EFilterType::Guild;
    GPlayerPrefs::IsGuildFilterOFF(!GPlayerPrefs::IsGuildFilterOFF());
    GFunction::SendChatFilter(GFunction::EFilterType::Guild);
}

void UI_Chat::OnChangeAlpha() {
    if (engine::Sprite* back = mBackSprite.get(); back && mAlphaSlider) back->setAlpha(mAlphaSlider->value());
}
