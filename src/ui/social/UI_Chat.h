#pragma once

#include "data/TSocialData.h"
#include "data/TSocialReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "rules/GFunction.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/social/ChatCompose.h"
#include "ui/social/ChatPanel.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The chat window over the home or the team-fight lobby: four pages of lines kept in the store, drawn by a fixed
// pool of rows as the list scrolls, a sticker grid, the filter and transparency settings, the lobby channel and
// the private receiver. What the player sends is added to the list only when the server confirms it.
class UI_Chat : public UISingleton<UI_Chat> {
    ENGINE_COMPONENT(UI_Chat, engine::Component)

public:
    static constexpr float CHAT_OBJECT_GAP = ChatPanel::CHAT_OBJECT_GAP;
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

    // One pooled row of the chat list.
    using ChatObject = ChatPanel::ChatObject;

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
    void TakePlayerNameRefused(const TPlayerNameRefused&);
    // The name of that player has arrived: the receiver takes it, and a text waiting for it goes.
    void UpdatePlayerName(std::uint32_t playerId);

    // ---- pages and rows ----
    void SetPage(EChatPage page, bool isReset) { mChat.SetPage(page, isReset); }
    void SetTab(EChatPage page, bool isReset) { mChat.SetTab(page, isReset); }
    void SetChannel(EChatPage page) { mChat.SetChannel(page); }
    void SetFilter();
    void ResetChatPanel() { mChat.ResetChatPanel(); }
    void UpdateChatObject(bool forceUpdate) { mChat.UpdateChatObject(forceUpdate); }
    void SetChatPanel();
    // The first record the pool lays out for the scroll view at local y: one row above the top row, never below
    // 0 (the position rounded to the nearest integer, halves to even, then divided by the row pitch).
    static std::int32_t ChatStartIndex(float scrollY);
    // A name wrapped in a colour tag without its tag: the text without its first 8 and last 3 characters.
    static std::u16string GetName(std::u16string_view text);

    // ---- handlers ----
    void B_Page0(engine::SceneObject*) { mChat.ClickPage(EChatPage::All); }
    void B_Page1(engine::SceneObject*) { mChat.ClickPage(EChatPage::Private); }
    void B_Page2(engine::SceneObject*) { mChat.ClickPage(EChatPage::Guild); }
    void B_Page3(engine::SceneObject*) { mChat.ClickPage(EChatPage::Fight); }
    void B_ChangeChannel() { mChat.ChangeChannel(); }
    void B_ChangeSubject() { mChat.ChangeSubject(); }
    void B_OpenConfig(engine::SceneObject*);
    void B_CloseConfig(engine::SceneObject*);
    void B_LobbyFliter(engine::SceneObject*);
    void B_GuildFliter(engine::SceneObject*);
    void B_Back(engine::SceneObject*);
    void B_Sticker(engine::SceneObject*) { mChat.ToggleSticker(); }
    void B_ClickPlayer(engine::SceneObject* obj) { mChat.ClickPlayer(obj); }
    void B_LongClickPlayer(engine::SceneObject* obj) { mChat.LongClickPlayer(obj); }
    void B_JoinRoom(engine::SceneObject* obj) { mChat.JoinRoom(obj); }
    void OnChangeAlpha();
    void OnChangeChannel() { mChat.OnChangeChannel(); }
    void OnDragStart() { mChat.OnDragStart(); }
    void OnDragEnd() { mChat.OnDragEnd(); }

    // ---- stickers ----
    void ShowSticker(bool isShow) { mChat.ShowSticker(isShow); }
    // Rows of the grid for that many stickers.
    static std::int32_t StickerRows(std::int32_t stickerCount) { return ChatCompose::StickerRows(stickerCount); }

    // ---- sending ----
    void B_SendMsg(engine::SceneObject*) { mChat.SendText(); }
    void B_SendSticker(engine::SceneObject* obj) { mChat.SendSticker(obj); }
    void SendMsg(EMsgKind msgKind, std::uint8_t stickerID) { mChat.SendMsg(msgKind, stickerID); }
    bool HasReceiver() { return mChat.HasReceiver(); }
    void SendForbiddenMsg() { mChat.SendForbiddenMsg(); }
    void SetNotifiyMsg(ENotifyKind notifyKind, const std::u16string& contentStr, bool addMsg) {
        if (addMsg) mChat.Notify(notifyKind, contentStr);
    }

    // ---- state, for the window's callers and tests ----
    EChatPage ChatPage() const { return mChat.ChatPage(); }
    std::uint8_t ChannelKind() const { return mChat.ChannelKind(); }
    std::vector<TChatData>& CurrentChatDataList() const { return mChat.CurrentChatDataList(); }
    std::uint16_t ChannelID() const { return mChat.ChannelID(); }
    std::uint32_t ReceiverID() const { return mChat.ReceiverID(); }
    bool IsForbidden() const { return mChat.IsForbidden(); }
    bool IsWaitForSend() const { return mChat.IsWaitForSend(); }
    bool IsStickerOn() const { return mChat.IsStickerOn(); }
    std::int32_t CurrentStartIndex() const { return mChat.CurrentStartIndex(); }
    std::span<const ChatObject> ChatRows() const { return mChat.ChatRows(); }
    const std::vector<std::string>& StickerList() const { return mChat.StickerList(); }
    const std::array<StickerObject, STICKER_COUNT>& StickerObjs() const { return mChat.StickerObjs(); }
    engine::ScrollView* ChatScrollView() const { return mChat.ChatScrollView(); }
    engine::InputField* ChatInput() const { return mChat.ChatInput(); }
    engine::InputField* ChannelInput() const { return mChat.ChannelInput(); }
    engine::InputField* SubjectInput() const { return mChat.SubjectInput(); }
    const std::u16string& LastFailText() const { return mChat.LastFailText(); }
    std::uint32_t mLastNamedPlayer = 0;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    static ChatPanel::TSettings ChatSettings();
    void BindSettings();

    ChatPanel mChat{ChatSettings()};
    GFunction::EFilterType mFilterType = GFunction::EFilterType::None;

    // settings
    engine::Ref<engine::SceneObject> mConfigObj;
    engine::Ref<engine::Label> mAllSwitchLabel, mGuildSwitchLabel;
    engine::Ref<engine::Slider> mAlphaSlider;
    engine::Ref<engine::Sprite> mBackSprite;
    ReplyFollow<UI_Chat, TPlayerNameRefused> mNameRefusedFollow{this, &UI_Chat::TakePlayerNameRefused,
                                                                EFollowWhen::Shown};
    ReplyFollow<UI_Chat, TPlayerNameCached> mNameFollow{
        this, [](UI_Chat& s, const TPlayerNameCached& named) { s.UpdatePlayerName(named.playerId); },
        EFollowWhen::Shown};
};
