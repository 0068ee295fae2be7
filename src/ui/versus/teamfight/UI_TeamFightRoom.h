#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TSocialData.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/UISingleton.h"
#include "ui/social/ChatCompose.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class ModelAnimController;
namespace engine {
class InputField;
class Label;
class ScrollView;
class Sprite;
class TextureWidget;
}  // namespace engine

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
    static constexpr float CHAT_OBJECT_GAP = 25.0f;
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
    // The name of that player arrived: on the private page the receiver takes it, and a text waiting for it goes.
    void UpdatePlayerName(std::uint32_t playerId);
    const std::u16string& LastFailText() const { return mLastFailText; }

    // Chat handlers.
    void B_Page0(engine::SceneObject* = nullptr);
    void B_Page1(engine::SceneObject* = nullptr);
    void B_Page2(engine::SceneObject* = nullptr);
    void B_Page3(engine::SceneObject* = nullptr);
    void B_ChangeChannel();
    void B_ChangeSubject();
    void B_Sticker(engine::SceneObject* = nullptr);
    void B_SendMsg(engine::SceneObject* = nullptr);
    void B_SendSticker(engine::SceneObject* cell);
    void B_ClickPlayer(engine::SceneObject* nameObj);
    void B_LongClickPlayer(engine::SceneObject* nameObj);
    void B_JoinRoom(engine::SceneObject* nameObj);
    void SetChatPage(EChatPage page, bool reset);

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
    EChatPage ChatPage() const { return mChatPage; }
    std::uint8_t ChannelKind() const { return static_cast<std::uint8_t>(static_cast<std::int32_t>(mChatPage) + 1); }
    std::int32_t CurrentStartIndex() const { return mCurrentStartIndex; }
    // One pooled row of the chat list: record k is drawn by row k mod 16.
    struct TChatRow {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::Label> mContent, mName, mTime;
        engine::Ref<engine::TextureWidget> mSticker;
        std::int32_t mCurrentIndex = -1;
        // The name's touch joins a room (an invitation's line) rather than choosing the speaker.
        bool mJoinsRoom = false;
    };
    const std::array<TChatRow, CHAT_OBJECT_COUNT>& ChatRows() const { return mChatRows; }
    const std::array<TChatSticker, ChatCompose::STICKER_COUNT>& StickerCells() const { return mStickers.cells; }
    const std::vector<std::string>& StickerList() const { return mStickers.names; }
    engine::InputField* ChatInput() const;
    engine::InputField* ChannelInput() const;
    engine::InputField* SubjectInput() const;
    std::uint16_t ChannelID() const { return mChannelID; }
    std::uint32_t ReceiverID() const { return mReceiverID; }
    bool IsForbidden() const { return mFlood.forbidden; }
    bool IsWaitForSend() const { return mIsWaitForSend; }
    bool IsStickerOn() const { return mStickers.on; }
    std::size_t PendingLines() const { return mPending.size(); }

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
    void BindChat();
    void BindChatTabs();
    void BindChatInputs();
    void BindStickers();
    void SetChatTab(bool reset);
    void SetChatFields();
    void ResetChatPanel();
    void UpdateChatObject(bool force);
    void SetChat(TChatRow& row, std::int32_t index);
    void BindRowTouch(TChatRow& row, bool joinsRoom);
    std::vector<TChatData>& ChatList() const;
    bool HasReceiver();
    void SendMsg(EMsgKind kind, std::uint8_t sticker);
    void SendForbiddenMsg();
    void SetNotifiyMsg(ENotifyKind kind, const std::u16string& text);
    void ShowReceiverName(bool ask);
    void ShowSticker(bool on);
    FrameTask SettleChatScroll();
    void OnChangeChannel();
    static double DeviceNow();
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

    engine::Ref<engine::SceneObject> mChatView;
    engine::Ref<engine::SceneObject> mChatTemplate;
    engine::Ref<engine::SceneObject> mChatEndObject;
    std::array<TChatRow, CHAT_OBJECT_COUNT> mChatRows;
    EChatPage mChatPage = EChatPage::All;
    std::int32_t mCurrentStartIndex = -1;
    float mChatObjInitPosY = 0.0f;
    bool mIsChatInitialized = false;

    std::array<engine::Ref<engine::SceneObject>, kChatPages> mPageObj, mPageHint;
    std::array<engine::Ref<engine::Label>, kChatPages> mPageLabel;
    std::array<engine::Ref<engine::Sprite>, kChatPages> mPageSprite;
    engine::Ref<engine::InputField> mChannelInput, mSubjectInput, mChatInput;
    engine::Ref<engine::Label> mChannelCountLabel;

    ChatCompose::TStickerPanel mStickers;
    FrameTaskManager::FrameTaskExPtr mPreLoadStickerTask;

    std::uint16_t mChannelID = 1;
    std::uint32_t mReceiverID = 0;
    bool mIsWaitForSend = false;
    // The id whose name a waiting private text asked for: only that name's arrival sends it.
    std::uint32_t mWaitForSendID = 0;
    // The lines sent and not yet confirmed, oldest first: each confirmation adds the oldest, so a notice or a second
    // line sent meanwhile never takes its place.
    std::deque<TChatData> mPending;
    TChatFlood mFlood;

    double mLastReadyTime = 0.0;
    std::int32_t mLastUpdated = -1;
    std::u16string mLastFailText;
};

// Whatever includes this screen links the file that sets its calls.
inline const bool kUI_TeamFightRoomScreenCallsLinked = UI_TeamFightRoom::ScreenCallsSet();
