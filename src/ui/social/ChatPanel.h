#pragma once

// The chat panel the chat window and the co-op room's chat both hold: the page tabs and their unread marks, the rows
// pooled over the page's records as the list scrolls, the lobby channel and the private receiver, texts and stickers
// sent under the flood rule, the notice lines and the sticker panel. What differs between the two is in its
// settings; the screen binds its own handlers to the widgets and forwards them here.

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TSocialData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/InputField.h"
#include "ui/common/Com_LongClick.h"
#include "ui/social/ChatCompose.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ChatPanel {
public:
    static constexpr float CHAT_OBJECT_GAP = 25.0f;
    static constexpr std::size_t kPages = 4;

    // One pooled row of the chat list: record k is drawn by row k mod the pool's size.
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

    // Where the two chats part.
    struct TSettings {
        std::int32_t rowCount = 36;
        // Records a page holds before it opens scrolled to its newest line.
        std::int32_t showCount = 30;
        // Below the layout's root.
        std::string_view templatePath = "ChatTemplate";
        std::string_view endPath = "ChatEndObject";
        std::string_view slideBarPath;
        std::int32_t (*startIndex)(float scrollY) = nullptr;
        // Whether the fight page can be opened and sent on now.
        bool (*fightOpen)() = nullptr;
        // The fight tab lights its unread mark (while it can be opened).
        bool fightUnread = true;
        // The rows follow the list on every frame, rather than only while it is dragged.
        bool rowsFollowEveryFrame = false;
        // The end mark sits one pitch below the last row, at the template's x and z; else on the last row.
        bool endBelowLast = true;
        // A channel or receiver refused keeps the field selected for a correction.
        bool keepFocusOnRefusal = true;
        // A receiver typed without an id asks the server for the chosen one's name.
        bool askNameOnBadSubject = true;
        // An invitation to the room the player sits in leads nowhere.
        bool skipOwnRoom = false;
        // A sticker's touch goes only for a sticker the grid loaded; else for any number that fits a byte.
        bool stickerMustBeLoaded = false;
        // The grid's top from its clip region; else from its start mark.
        bool stickerTopFromClip = false;
        // A line sent replaces the one still waiting, rather than queueing behind it.
        bool onePending = true;
        // A refusal's notice is added before the panel is bound too.
        bool noticeBeforeBind = true;
        // The rows are destroyed with the screen rather than left to its layout.
        bool destroyRows = false;
    };

    using Find = std::function<engine::SceneObject*(std::string_view)>;

    explicit ChatPanel(const TSettings& settings);

    // Finds the widgets through find (paths or names below the layout's root), builds the row pool, binds the
    // screen's handlers to them and starts loading the stickers; afterTabs runs once the tabs are bound.
    template <class Screen>
    void Bind(const Find& find, Screen& screen, const std::function<void()>& afterTabs = {});
    // The frame's step.
    void Step();
    void Release();
    bool IsInitialized() const { return mIsInitialized; }

    // ---- pages and rows ----
    void UpdateChatPanel(std::int32_t channelKind);
    void SetPage(EChatPage page, bool isReset);
    void SetTab(EChatPage page, bool isReset);
    void SetChannel(EChatPage page);
    void ClickPage(EChatPage page);
    bool FightOpen() const { return !mSettings.fightOpen || mSettings.fightOpen(); }
    void ResetChatPanel();
    void UpdateChatObject(bool forceUpdate);
    void OnDragStart() { mIsDragging = true; }
    void OnDragEnd();

    // ---- touches on rows ----
    void ClickPlayer(engine::SceneObject* obj);
    void LongClickPlayer(engine::SceneObject* obj);
    void JoinRoom(engine::SceneObject* obj);
    void ShowSubjectName(bool ask);

    // ---- channel and receiver ----
    void ChangeChannel();
    void OnChangeChannel();
    void ChangeSubject();

    // ---- sending ----
    void SendText();
    void SendSticker(engine::SceneObject* obj);
    bool HasReceiver();
    void SendMsg(EMsgKind msgKind, std::uint8_t stickerID);
    void SendForbiddenMsg();
    void Notify(ENotifyKind notifyKind, const std::u16string& contentStr);
    void AddMyMsg();
    void AddFailMsg(const std::u16string& failText);
    void UpdatePlayerName(std::uint32_t playerId);

    // ---- stickers ----
    void ToggleSticker() { ShowSticker(!mStickers.on); }
    void ShowSticker(bool isShow);

    // ---- state ----
    EChatPage ChatPage() const { return mChatPage; }
    std::uint8_t ChannelKind() const { return static_cast<std::uint8_t>(static_cast<std::int32_t>(mChatPage) + 1); }
    std::vector<TChatData>& CurrentChatDataList() const;
    std::uint16_t ChannelID() const { return mChannelID; }
    std::uint32_t ReceiverID() const { return mReceiverID; }
    bool IsForbidden() const { return mFlood.forbidden; }
    bool IsWaitForSend() const { return mIsWaitForSend; }
    bool IsStickerOn() const { return mStickers.on; }
    std::size_t PendingLines() const { return mPending.size(); }
    std::int32_t CurrentStartIndex() const { return mCurrentStartIndex; }
    std::span<const ChatObject> ChatRows() const { return mChatObjList; }
    const std::vector<std::string>& StickerList() const { return mStickers.names; }
    const std::array<TChatSticker, ChatCompose::STICKER_COUNT>& StickerObjs() const { return mStickers.cells; }
    engine::ScrollView* ChatScrollView() const;
    engine::InputField* ChatInput() const;
    engine::InputField* ChannelInput() const;
    engine::InputField* SubjectInput() const;
    const std::u16string& LastFailText() const { return mLastFailText; }

private:
    // The screen's handlers, each bound where the widget it answers is made.
    struct THooks {
        std::function<void()> tabs, afterTabs, bar;
        std::function<void(engine::InputField*)> channelSubmit, subjectSubmit;
        std::function<void(engine::SceneObject*)> row, sticker;
    };
    void BindWidgets(const Find& find, engine::Component& owner, const THooks& hooks);
    void SetChat(ChatObject& row, std::int32_t curIdx);
    void BindRowTouch(ChatObject& row, bool joinsRoom);
    float RowY(std::int32_t index) const { return mChatObjInitPos.y - CHAT_OBJECT_GAP * static_cast<float>(index); }
    FrameTask UpdateScrollbar();
    static double DeviceNow();

    TSettings mSettings;
    engine::Component* mOwner = nullptr;
    // Binds a row's name touch to the screen's player or room handler.
    std::function<void(engine::SceneObject*, bool joinsRoom)> mBindNameTouch;

    bool mIsInitialized = false;
    EChatPage mChatPage = EChatPage::All;
    std::uint16_t mChannelID = 1;
    std::uint32_t mReceiverID = 0;
    bool mIsDragging = false;
    std::int32_t mCurrentStartIndex = -1;
    engine::Vec3 mChatObjInitPos{};

    std::array<engine::Ref<engine::SceneObject>, kPages> mPageObj, mPageHint;
    std::array<engine::Ref<engine::Label>, kPages> mPageLabel;
    std::array<engine::Ref<engine::Sprite>, kPages> mPageSprite;

    engine::Ref<engine::ScrollView> mChatScrollView;
    engine::Ref<engine::ScrollBar> mChatSlideBar;
    engine::Ref<engine::SceneObject> mChatTemplate, mChatEndObject;
    std::vector<ChatObject> mChatObjList;

    engine::Ref<engine::InputField> mChannelInput, mSubjectInput, mChatInput;
    engine::Ref<engine::Label> mChannelCountLabel;

    ChatCompose::TStickerPanel mStickers;
    engine::Ref<engine::SceneObject> mStickerTemplate;
    FrameTaskManager::FrameTaskExPtr mPreLoadStickerTask;

    // The lines sent and not yet confirmed, oldest first.
    std::deque<TChatData> mPending;
    bool mIsWaitForSend = false;
    // The id whose name a waiting private text asked for: only that name's arrival sends it.
    std::uint32_t mWaitForSendID = 0;
    TChatFlood mFlood;
    std::u16string mLastFailText;
};

// The screen's handlers, held weakly through its own binders: a widget that outlives the screen calls nothing.
template <class Screen>
void ChatPanel::Bind(const Find& find, Screen& screen, const std::function<void()>& afterTabs) {
    engine::Ref<Screen> self(&screen);
    THooks hooks;
    hooks.tabs = [this, &screen] {
        screen.BindClick(mPageObj[0].get(), &Screen::B_Page0);
        screen.BindClick(mPageObj[1].get(), &Screen::B_Page1);
        screen.BindClick(mPageObj[2].get(), &Screen::B_Page2);
        screen.BindClick(mPageObj[3].get(), &Screen::B_Page3);
    };
    hooks.afterTabs = afterTabs;
    hooks.channelSubmit = [self](engine::InputField* in) {
        in->onSubmit.add([self] {
            if (self) self->B_ChangeChannel();
        });
    };
    hooks.subjectSubmit = [self](engine::InputField* in) {
        in->onSubmit.add([self] {
            if (self) self->B_ChangeSubject();
        });
    };
    hooks.bar = [this, &screen] {
        engine::SceneObject* bar = mStickers.bar.get();
        screen.BindClick(bar ? bar->findDescendant("B_Sticker", true) : nullptr, &Screen::B_Sticker);
        screen.BindClick(bar ? bar->findDescendant("B_SendMsg", true) : nullptr, &Screen::B_SendMsg);
        screen.BindClick(mStickers.mask.get(), &Screen::B_Sticker);
    };
    hooks.row = [self, &screen](engine::SceneObject* name) {
        G_EventLongClick::Get(*name)->onLongClick = [self](engine::SceneObject* o) {
            if (self) self->B_LongClickPlayer(o);
        };
        screen.BindClick(name, &Screen::B_ClickPlayer);
    };
    hooks.sticker = [&screen](engine::SceneObject* cell) { screen.BindClick(cell, &Screen::B_SendSticker); };
    mBindNameTouch = [self](engine::SceneObject* name, bool joinsRoom) {
        if (self) self->BindClick(name, joinsRoom ? &Screen::B_JoinRoom : &Screen::B_ClickPlayer);
    };
    BindWidgets(find, screen, hooks);
}
