#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TSocialData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "rules/GFunction.h"
#include "ui/kit/UISingleton.h"
#include "ui/social/ChatCompose.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class BoxCollider;
class InputField;
class Label;
class ScrollBar;
class ScrollView;
class Slider;
class Sprite;
class TextureWidget;
}  // namespace engine

// The chat window over the home or the team-fight lobby: four pages of lines kept in the store, drawn by a fixed
// pool of rows as the list scrolls, a sticker grid, the filter and transparency settings, the lobby channel and
// the private receiver. What the player sends is added to the list only when the server confirms it.
class UI_Chat : public UISingleton<UI_Chat> {
    ENGINE_COMPONENT(UI_Chat, engine::Component)

public:
    static constexpr float CHAT_OBJECT_GAP = 25.0f;
    static constexpr int CHAT_OBJECT_COUNT = 36;
    static constexpr int CHAT_SHOW_COUNT = 30;
    static constexpr int MAX_ROW_COUNT = ChatCompose::MAX_ROW_COUNT;
    static constexpr float STICKER_HEIGHT = ChatCompose::STICKER_HEIGHT;
    static constexpr float STICKER_WIDTH = ChatCompose::STICKER_WIDTH;
    static constexpr int STICKER_PER_ROW = ChatCompose::STICKER_PER_ROW;
    static constexpr int STICKER_ROW_COUNT = ChatCompose::STICKER_ROW_COUNT;
    static constexpr int STICKER_COUNT = ChatCompose::STICKER_COUNT;
    static constexpr int DEFAULT_STICKER_COUNT = ChatCompose::DEFAULT_STICKER_COUNT;
    static constexpr int MAX_CHANNEL = ChatCompose::kMaxChannel;
    static constexpr double FORBIDDEN_RULE = TChatFlood::FORBIDDEN_RULE;
    static constexpr double FORBIDDEN_SECONDS = TChatFlood::FORBIDDEN_SECONDS;
    static constexpr std::size_t FORBIDDEN_SENDS = TChatFlood::FORBIDDEN_SENDS;
    static constexpr float STICKER_OPEN_Y = ChatCompose::STICKER_OPEN_Y;
    static constexpr float STICKER_TWEEN_SECONDS = ChatCompose::STICKER_TWEEN_SECONDS;

    static constexpr std::int32_t kPageTitleText = 30032;
    static constexpr std::int32_t kSubjectPlaceholderText = 8028;
    static constexpr std::int32_t kNoticeSpeakerText = ChatCompose::kNoticeSpeakerText;
    static constexpr std::int32_t kSystemSpeakerText = ChatCompose::kSystemSpeakerText;
    static constexpr std::int32_t kChannelBadText = 15206;
    static constexpr std::int32_t kChannelNowText = 15045;
    static constexpr std::int32_t kNoReceiverText = 31711;
    static constexpr std::int32_t kEmptyInputText = 15053;
    static constexpr std::int32_t kNoGuildText = 15064;
    static constexpr std::int32_t kNoRoomText = 15042;
    static constexpr std::int32_t kMutedText = ChatCompose::kMutedText;
    static constexpr std::int32_t kFilterOnText = 50239;
    static constexpr std::int32_t kFilterOffText = 50240;

    // One pooled row of the chat list.
    struct ChatObject {
        engine::Ref<engine::SceneObject> ChatObj, NameObj;
        engine::Ref<engine::Label> ContentLabel, NameLabel, TimeLabel;
        engine::Ref<engine::TextureWidget> SticketTexture;
        engine::Ref<engine::BoxCollider> Collider;
        std::int32_t CurrentIndex = -1;
        // The name's touch joins a room (an invitation's line) rather than choosing the speaker.
        bool JoinsRoom = false;

        void Bind(engine::SceneObject* root);
        void ShowChatObj(bool isShow);
    };

    // One pooled sticker of the grid.
    using StickerObject = TChatSticker;

    // ---- entry points ----
    // The channel (room kind) got a row.
    void UpdateChatPanel(std::int32_t channelKind);
    // The server accepted the filter change asked for.
    void UpdateFilter();
    // The message this player sent went through (or a notice was made): the pending record is added once.
    void AddMyMsg();
    void AddFailMsg(const std::u16string& failText);
    // The name of that player has arrived: the receiver takes it, and a text waiting for it goes.
    void UpdatePlayerName(std::uint32_t playerId);

    // ---- pages and rows ----
    void SetPage(EChatPage page, bool isReset);
    void SetTab(EChatPage page, bool isReset);
    void SetChannel(EChatPage page);
    void SetFilter();
    void ResetChatPanel();
    void UpdateChatObject(bool forceUpdate);
    void SetChatPanel();
    // The first record the pool lays out for the scroll view at local y: one row above the top row, never below
    // 0 (the position rounded to the nearest integer, halves to even, then divided by the row pitch).
    static std::int32_t ChatStartIndex(float scrollY);
    // A name wrapped in a colour tag without its tag: the text without its first 8 and last 3 characters.
    static std::u16string GetName(std::u16string_view text);

    // ---- handlers ----
    void B_Page0(engine::SceneObject*);
    void B_Page1(engine::SceneObject*);
    void B_Page2(engine::SceneObject*);
    void B_Page3(engine::SceneObject*);
    void B_ChangeChannel();
    void B_ChangeSubject();
    void B_OpenConfig(engine::SceneObject*);
    void B_CloseConfig(engine::SceneObject*);
    void B_LobbyFliter(engine::SceneObject*);
    void B_GuildFliter(engine::SceneObject*);
    void B_Back(engine::SceneObject*);
    void B_Sticker(engine::SceneObject*);
    void B_ClickPlayer(engine::SceneObject* obj);
    void B_LongClickPlayer(engine::SceneObject* obj);
    void B_JoinRoom(engine::SceneObject* obj);
    void OnChangeAlpha();
    void OnChangeChannel();
    void OnDragStart() { mIsDragging = true; }
    void OnDragEnd();

    // ---- stickers ----
    void ShowSticker(bool isShow);
    // Rows of the grid for that many stickers.
    static std::int32_t StickerRows(std::int32_t stickerCount) { return ChatCompose::StickerRows(stickerCount); }

    // ---- sending ----
    void B_SendMsg(engine::SceneObject*);
    void B_SendSticker(engine::SceneObject* obj);
    void SendMsg(EMsgKind msgKind, std::uint8_t stickerID);
    bool HasReceiver();
    void SendForbiddenMsg();
    void SetNotifiyMsg(ENotifyKind notifyKind, const std::u16string& contentStr, bool addMsg);

    // ---- state, for the window's callers and tests ----
    EChatPage ChatPage() const { return mChatPage; }
    std::uint8_t ChannelKind() const { return static_cast<std::uint8_t>(static_cast<std::int32_t>(mChatPage) + 1); }
    std::vector<TChatData>& CurrentChatDataList() const;
    std::uint16_t ChannelID() const { return mChannelID; }
    std::uint32_t ReceiverID() const { return mReceiverID; }
    bool IsForbidden() const { return mFlood.forbidden; }
    bool IsWaitForSend() const { return mIsWaitForSend; }
    bool IsStickerOn() const { return mStickers.on; }
    std::int32_t CurrentStartIndex() const { return mCurrentStartIndex; }
    const std::array<ChatObject, CHAT_OBJECT_COUNT>& ChatRows() const { return mChatObjList; }
    const std::vector<std::string>& StickerList() const { return mStickers.names; }
    const std::array<StickerObject, STICKER_COUNT>& StickerObjs() const { return mStickers.cells; }
    engine::ScrollView* ChatScrollView() const;
    engine::InputField* ChatInput() const;
    engine::InputField* ChannelInput() const;
    engine::InputField* SubjectInput() const;
    const std::u16string& LastFailText() const { return mLastFailText; }
    std::uint32_t mLastNamedPlayer = 0;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void InitChatObj();
    void BindTabs();
    void BindSettings();
    void BindInputs();
    void BindStickers();
    void SetChat(ChatObject& row, EChatPage page, float posY, std::int32_t curIdx);
    void BindRowTouch(ChatObject& row, bool joinsRoom);
    float RowY(std::int32_t index) const { return mChatObjInitPosY - CHAT_OBJECT_GAP * static_cast<float>(index); }
    void ClickPage(EChatPage page);
    void ShowSubjectName();
    FrameTask UpdateScrollbar();
    double DeviceNow() const;

    bool mIsInitialized = false;
    EChatPage mChatPage = EChatPage::All;
    std::uint16_t mChannelID = 1;
    std::uint32_t mReceiverID = 0;
    GFunction::EFilterType mFilterType = GFunction::EFilterType::None;
    bool mIsDragging = false;
    std::int32_t mCurrentStartIndex = -1;
    float mChatObjInitPosY = 0.0f;
    engine::Vec3 mChatObjInitPos{};
    engine::Vec3 mChatObjScale{1.0f, 1.0f, 1.0f};

    // tabs
    std::array<engine::Ref<engine::SceneObject>, 4> mPageObj, mLockObj, mPageHint;
    std::array<engine::Ref<engine::Label>, 4> mPageLabel;
    std::array<engine::Ref<engine::Sprite>, 4> mPageSprite;

    // settings
    engine::Ref<engine::SceneObject> mConfigObj;
    engine::Ref<engine::Label> mAllSwitchLabel, mGuildSwitchLabel;
    engine::Ref<engine::Slider> mAlphaSlider;
    engine::Ref<engine::Sprite> mBackSprite;

    // list
    engine::Ref<engine::ScrollView> mChatScrollView;
    engine::Ref<engine::ScrollBar> mChatSlideBar;
    engine::Ref<engine::SceneObject> mChatTemplate, mChatEndObject;
    std::array<ChatObject, CHAT_OBJECT_COUNT> mChatObjList;

    // inputs
    engine::Ref<engine::InputField> mChannelInput, mSubjectInput, mChatInput;
    engine::Ref<engine::Label> mChannelCountLabel;

    // stickers
    ChatCompose::TStickerPanel mStickers;
    FrameTaskManager::FrameTaskExPtr mPreLoadStickerTask;

    // sending
    TChatData mTempChatData;
    bool mIsWaitForSend = false;
    // The id whose name a waiting private text asked for: only that name's arrival sends it.
    std::uint32_t mWaitForSendID = 0;
    TChatFlood mFlood;
    std::u16string mLastFailText;
};
