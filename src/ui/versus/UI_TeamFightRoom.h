#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TSocialData.h"
#include "engine/core/Ref.h"
#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ModelAnimController;
namespace engine {
class Label;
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

    // ---- the room's chat panel ----
    static constexpr float CHAT_OBJECT_GAP = 25.0f;
    static constexpr int CHAT_OBJECT_COUNT = 16;
    static constexpr int CHAT_SHOW_COUNT = 10;
    // The page shown (0 every channel of the lobby, 1 private, 2 guild, 3 fight); its records are those of kind
    // page + 1.
    static constexpr int kChatPageAll = 0;

    // A record was added to the list of that channel kind: the page showing it is laid out again.
    void UpdateChatPanel(std::int32_t channelKind);
    void AddMyMsg() { LogAction("AddMyMsg"); }
    void AddFailMsg(const std::u16string& failText) {
        mLastFailText = failText;
        LogAction("AddFailMsg");
    }
    const std::u16string& LastFailText() const { return mLastFailText; }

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
    int ChatPage() const { return mChatPage; }
    std::int32_t CurrentStartIndex() const { return mCurrentStartIndex; }
    // One pooled row of the chat list: record k is drawn by row k mod 16.
    struct TChatRow {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::Label> mContent, mName, mTime;
        engine::Ref<engine::TextureWidget> mSticker;
        std::int32_t mCurrentIndex = -1;
    };
    const std::array<TChatRow, CHAT_OBJECT_COUNT>& ChatRows() const { return mChatRows; }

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
    void SetChatPage(int page, bool reset);
    void ResetChatPanel();
    void UpdateChatObject(bool force);
    void SetChat(TChatRow& row, std::int32_t index);
    std::vector<TChatData>& ChatList() const;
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
    int mChatPage = kChatPageAll;
    std::int32_t mCurrentStartIndex = -1;
    float mChatObjInitPosY = 0.0f;
    bool mIsChatInitialized = false;

    double mLastReadyTime = 0.0;
    std::int32_t mLastUpdated = -1;
    std::u16string mLastFailText;
};
