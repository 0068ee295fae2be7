#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TSocialData.h"
#include "data/TSocialReplies.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/social/ChatCompose.h"
#include "ui/social/ChatPanel.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The waiting room of a co-op fight (page 56): up to four members, each with level, coloured name, leader model and a
// ready or host mark; the room number, AP cost and stage banner above. The host starts, invites and changes the
// stage; the others toggle ready. Every member changes their own team, looks at another's and opens the invitations
// received. The room changes no member slot itself: every change arrives through a reply and an entry point.
class UI_TeamFightRoom : public UISingleton<UI_TeamFightRoom> {
    ENGINE_COMPONENT(UI_TeamFightRoom, engine::Component)

public:
    static constexpr int kSlots = 4;
    static constexpr engine::Vec3 MODEL_POS{0.0f, -65.0f, 0.0f};
    static constexpr float MODEL_SCALE = 0.7f;
    static constexpr double kReadyDebounceSecs = 1.0;

    // The member of that room slot is drawn again (a join, a leave, a kick, a new leader).
    void UpdateCharObj(std::int32_t memberIdx);
    void UpdateCharReady(std::int32_t memberIdx, bool isHost, bool isReady);
    void UpdateCharHost();
    void RefreshUI();
    void UpdateRoom();
    void UpdateInvitedHint();
    // Sets its call of app/ScreenCalls.h (its own file does it when the program starts); true.
    static bool ScreenCallsSet();

    // ---- the room's chat panel ----
    static constexpr float CHAT_OBJECT_GAP = ChatPanel::CHAT_OBJECT_GAP;
    static constexpr int CHAT_OBJECT_COUNT = 16;
    static constexpr int CHAT_SHOW_COUNT = 10;
    static constexpr int kChatPages = 4;
    static constexpr float STICKER_OPEN_Y = ChatCompose::STICKER_OPEN_Y;
    static constexpr float STICKER_TWEEN_SECONDS = ChatCompose::STICKER_TWEEN_SECONDS;

    // A record was added to the list of that channel kind: the page showing it is laid out again, another page's
    // tab shows its unread mark.
    void UpdateChatPanel(std::int32_t channelKind);
    // The server confirmed the oldest line sent (or a channel change): it joins the list.
    void AddMyMsg();
    // The oldest line sent was refused (its receiver is not online): it is dropped and the reason shown.
    void AddFailMsg(const std::u16string& failText);
    void TakePlayerNameRefused(const TPlayerNameRefused&);
    void TakePlayerName(const TPlayerNameCached& named);
    // The name of that player arrived: on the private page the receiver takes it, and a text waiting for it goes.
    void UpdatePlayerName(std::uint32_t playerId);
    const std::u16string& LastFailText() const { return mChat.LastFailText(); }

    // Chat handlers.
    void B_Page0(engine::SceneObject* = nullptr) { mChat.ClickPage(EChatPage::All); }
    void B_Page1(engine::SceneObject* = nullptr) { mChat.ClickPage(EChatPage::Private); }
    void B_Page2(engine::SceneObject* = nullptr) { mChat.ClickPage(EChatPage::Guild); }
    void B_Page3(engine::SceneObject* = nullptr) { mChat.ClickPage(EChatPage::Fight); }
    void B_ChangeChannel() { mChat.ChangeChannel(); }
    void B_ChangeSubject() { mChat.ChangeSubject(); }
    void B_Sticker(engine::SceneObject* = nullptr) { mChat.ToggleSticker(); }
    void B_SendMsg(engine::SceneObject* = nullptr) { mChat.SendText(); }
    void B_SendSticker(engine::SceneObject* cell) { mChat.SendSticker(cell); }
    void B_ClickPlayer(engine::SceneObject* nameObj) { mChat.ClickPlayer(nameObj); }
    void B_LongClickPlayer(engine::SceneObject* nameObj) { mChat.LongClickPlayer(nameObj); }
    void B_JoinRoom(engine::SceneObject* nameObj) { mChat.JoinRoom(nameObj); }
    void SetChatPage(EChatPage page, bool reset) { mChat.SetPage(page, reset); }

    // Widget handlers.
    void ClickedHelp(engine::SceneObject* = nullptr);
    void ClickedInvited(engine::SceneObject* = nullptr);
    void ClickedBanner(engine::SceneObject* = nullptr);
    void ClickedInviteOther(engine::SceneObject* = nullptr);
    void ClickedStart(engine::SceneObject* = nullptr);
    void ClickedReady(engine::SceneObject* = nullptr);
    void ClickedTeamChange(engine::SceneObject* = nullptr);
    void ClickedTeamView(engine::SceneObject* touch);
    void ClickedKick(engine::SceneObject* del);

    // The own slot's flags (false when the player is in no slot), and the room's AP cost.
    static bool IsReady();
    static bool IsHost();
    static std::int32_t CostAp();
    // "[c]" + the colour of colorKind + name + "[-]"; no colour for a kind outside the table.
    static std::u16string MemberName(const TConnBattMemInfo& member);

    // The first record the row pool lays out for the chat list's scroll position y.
    static std::int32_t ChatStartIndex(float scrollY);
    EChatPage ChatPage() const { return mChat.ChatPage(); }
    std::uint8_t ChannelKind() const { return mChat.ChannelKind(); }
    std::int32_t CurrentStartIndex() const { return mChat.CurrentStartIndex(); }
    // One pooled row of the chat list: record k is drawn by row k mod 16.
    using ChatObject = ChatPanel::ChatObject;
    std::span<const ChatObject> ChatRows() const { return mChat.ChatRows(); }
    const std::array<TChatSticker, ChatCompose::STICKER_COUNT>& StickerCells() const { return mChat.StickerObjs(); }
    const std::vector<std::string>& StickerList() const { return mChat.StickerList(); }
    engine::InputField* ChatInput() const { return mChat.ChatInput(); }
    engine::InputField* ChannelInput() const { return mChat.ChannelInput(); }
    engine::InputField* SubjectInput() const { return mChat.SubjectInput(); }
    std::uint16_t ChannelID() const { return mChat.ChannelID(); }
    std::uint32_t ReceiverID() const { return mChat.ReceiverID(); }
    bool IsForbidden() const { return mChat.IsForbidden(); }
    bool IsWaitForSend() const { return mChat.IsWaitForSend(); }
    bool IsStickerOn() const { return mChat.IsStickerOn(); }
    std::size_t PendingLines() const { return mChat.PendingLines(); }

    std::int32_t LastUpdated() const { return mLastUpdated; }
    ModelAnimController* Model(int slot) const;

    struct TSlot {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::SceneObject> mUI;
        engine::Ref<engine::SceneObject> mStatus;
        engine::Ref<engine::SceneObject> mModelParent;
        engine::Ref<ModelAnimController> mModel;
        std::uint16_t mModelCardID = 0;
        FrameTaskManager::FrameTaskExPtr mLoad;
    };
    std::array<TSlot, kSlots> mSlots;
    engine::Ref<engine::Label> mRoomIdLabel;
    engine::Ref<engine::Label> mApLabel;
    engine::Ref<engine::SceneObject> mInviteBadge;
    engine::Ref<engine::SceneObject> mLockIcon;
    engine::Ref<engine::Sprite> mRequireSprite;
    engine::Ref<engine::TextureWidget> mBannerPic;
    engine::Ref<engine::SceneObject> mSettingBtn;
    engine::Ref<engine::SceneObject> mInviteBtn;
    engine::Ref<engine::SceneObject> mStartBtn;
    engine::Ref<engine::SceneObject> mReadyBtn;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    static ChatPanel::TSettings ChatSettings();
    void BindChat();
    FrameTask ShowUI();
    FrameTask LoadModel(int slot, std::uint16_t cardID);
    void SetBanner();
    void SetCharObj(int slot);
    void SetCharObjHost(int slot, const TConnBattMemInfo& member);
    void SetCharObjReady(int slot, bool isHost, bool isReady);
    void SetCharObjEmpty(int slot);
    void DestroyModel(int slot);
    void SetHostButton();
    bool ApCovers() const;
    static int SlotOf(const engine::SceneObject* child);

    ChatPanel mChat{ChatSettings()};

    double mLastReadyTime = 0.0;
    std::int32_t mLastUpdated = -1;
    ReplyFollow<UI_TeamFightRoom, TRoomSlotChanged> mSlotFollow{
        this, [](UI_TeamFightRoom& s, const TRoomSlotChanged& changed) { s.UpdateCharObj(changed.slot); },
        EFollowWhen::Shown};
    // The chat screen shown takes a name asked for instead of the room's chat.
    ReplyFollow<UI_TeamFightRoom, TPlayerNameRefused> mNameRefusedFollow{this, &UI_TeamFightRoom::TakePlayerNameRefused,
                                                                         EFollowWhen::Shown};
    ReplyFollow<UI_TeamFightRoom, TPlayerNameCached> mNameFollow{this, &UI_TeamFightRoom::TakePlayerName,
                                                                 EFollowWhen::Shown};
    ReplyFollow<UI_TeamFightRoom, TCoopInvitesChanged> mInvitesFollow{
        this, [](UI_TeamFightRoom& s, const TCoopInvitesChanged&) { s.UpdateInvitedHint(); }, EFollowWhen::Shown};
    ReplyFollow<UI_TeamFightRoom, TRoomReadyChanged> mReadyFollow{
        this, [](UI_TeamFightRoom& s, const TRoomReadyChanged& r) { s.UpdateCharReady(r.slot, r.isHost, r.isReady); },
        EFollowWhen::Shown};
    ReplyFollow<UI_TeamFightRoom, TRoomHostChanged> mHostFollow{
        this, [](UI_TeamFightRoom& s, const TRoomHostChanged&) { s.UpdateCharHost(); }, EFollowWhen::Shown};
    ReplyFollow<UI_TeamFightRoom, TRoomRejoined> mRejoinedFollow{
        this, [](UI_TeamFightRoom& s, const TRoomRejoined&) { s.RefreshUI(); }, EFollowWhen::Shown};
    ReplyFollow<UI_TeamFightRoom, TRoomSettingsStored> mSettingsFollow{
        this, [](UI_TeamFightRoom& s, const TRoomSettingsStored&) { s.UpdateRoom(); }, EFollowWhen::Shown};
};

// Whatever includes this screen links the file that sets its calls.
inline const bool kUI_TeamFightRoomScreenCallsLinked = UI_TeamFightRoom::ScreenCallsSet();
