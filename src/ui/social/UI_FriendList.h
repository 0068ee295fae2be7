#pragma once

#include "data/TClientRecords.h"
#include "data/TCommRecords.h"
#include "data/TSocialData.h"
#include "data/TSocialReplies.h"
#include "data/TStoreReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The pages of the friend list: the friends, the requests, the friends to pick one from, and the helper pages.
enum class EFriendListTpye : std::uint8_t {
    FRIEND_LIST = 0,
    FRIEND_CHECK_LIST = 1,
    FRIEND_LIST_GETDATA = 2,
    PARTNER_LIST = 3,
    TEAM_FIGHT_PARTNER = 4,
    DEFEND_PARTNET = 5,
    CRUSAGE_PARTNER = 6,
};

// The sort kinds of the friend list, each with the key it sorts on; the missing values have none.
enum class EFriendSortType : std::uint8_t {
    DEFAULT = 1,
    RARE = 2,
    ATK = 4,
    DEF = 5,
    HP = 7,
    LV = 8,
    LASTONLINE = 11,
    PLAYERLV = 12,
    BATTLEVAL = 13,
    BREAK = 14,
};

// The friend list screen: one scrolled list of player rows on seven pages (friends, requests, a friend to pick for
// the mail writer, and the helper pages). Seven pooled rows serve a list of any length; every rebuild slides the
// list out and in again, and taps are dropped while it slides.
class UI_FriendList : public UISingleton<UI_FriendList> {
    ENGINE_COMPONENT(UI_FriendList, engine::Component)

public:
    using FriendCallbackEvt = std::function<void(TFriendData)>;

    static constexpr float LIST_ORI_POSITION_Y = 370.0f;
    static constexpr float LIST_TWEEN_ENTER_POSITION_X = 0.0f;
    static constexpr float LIST_TWEEN_OUT_POSITION_X = 1000.0f;
    static constexpr float LIST_TWEEN_SPEED = 0.25f;
    static constexpr float TWEEN_SPEED = 10.0f;
    static constexpr float END_POS_X = -155.0f;
    static constexpr int CHECK_LIST_LIMIT = 100;
    static constexpr std::u16string_view FRIENT_COUNT_STR = u"/";

    // A button of the layout with its background and label; every field empty when the button is missing.
    struct TButton {
        engine::Ref<engine::SceneObject> mBtnObj;
        engine::Ref<engine::Button> mBtn;
        std::function<void()> mBtnEvt;
        engine::Ref<engine::Sprite> mBtnBak;
        engine::Ref<engine::Label> mBtnLabel;

        TButton() = default;
        TButton(const engine::SceneObject* parent, std::string_view name);
        void IsShowBtn(bool isShow);
        void SetBtnLabel(const std::u16string& text);
        void SetBtnBgFlip(bool flip);
        void SetBtnEvent(std::function<void()> action) { mBtnEvt = std::move(action); }
    };

    enum class EFriendShowType : std::uint8_t { TypeA = 0, TypeB = 1 };

    // One pooled row: its widgets, what it shows and its running message.
    struct TFriendObject {
        EFriendShowType friendObjShowType = EFriendShowType::TypeA;
        std::uint32_t friendId = 0;
        bool isNpc = false;
        TButton agreeBtn, refuseBtn;
        engine::Ref<engine::SceneObject> friendCardObj, friendObj, labelPanel, normalPoint, guestPoint, normalBak,
            guestBak, stateBar;
        engine::Ref<engine::Sprite> raritySprite, professionSprite;
        engine::Ref<engine::TextureWidget> charHeadPic;
        engine::Ref<engine::Label> leaderLvL, friendNameL, friendLvL, lastOnlineL, friendMessageL, skillTitleL,
            skillTextL, atkRangeL;
        engine::tween::Tween mMoveTween;
        std::function<void()> action;
        engine::Vec3 mEndPos{END_POS_X, -107.0f, 0.0f};
        // A row's level and time texts are written here first: refilling a row as the list scrolls makes no heap
        // block once this has grown to the longest text.
        std::u16string textScratch;

        TFriendObject() = default;
        explicit TFriendObject(engine::SceneObject* aObj);
        // The label that runs in the row's view.
        engine::Label* MoveTextLabel() const;
        void SetFriendData(const TFriendData& friendData, std::u16string_view leaderValue);
        void SetFriendIcon(std::uint16_t cardId);
        // A stage NPC helper's row.
        void SetNpcData(const std::u16string& charName, const std::u16string& messageStr, std::uint8_t charLv,
                        std::uint16_t cardId, const std::u16string& skillStr, const std::u16string& skillTitleStr);
        void SetFriendBox(EFriendShowType aShowType, EFriendListTpye listPage, std::uint8_t friendType, bool isPoint,
                          std::function<void()> callBack);
        void SetRange(bool isEnough, std::int32_t rangeValue, bool helperPage);
        void SetRunText(engine::Label* lab, std::function<void()> callBack);
        void MoveSkillText(float delaySecs, engine::Label* moveLab);
    };
    static engine::Vec3 StartPos() { return {-155.0f, -107.0f, 0.0f}; }
    static engine::Vec3 RestartPos() { return {370.0f, -107.0f, 0.0f}; }

    // ---- pages (ui/social/UI_FriendList.cpp) ----
    void OpenFriendList();
    void OpenFriendCheckList();
    void OpenGetDataFriendList(FriendCallbackEvt backFunc);
    void CloseFriendList();
    // After entries went away or came: rebuilt from the player state, keeping the rows the player looked at.
    void ReloadList(std::uint32_t friendId);
    // Rebuilds the list from the player state behind two slides.
    void UpdateAllList();
    void UpdateFriendCount();
    void UpdateChkFriendCount();

    void B_AllRefuse(engine::SceneObject*);
    void B_Switch(engine::SceneObject*);
    void B_Sort(engine::SceneObject*);
    void B_ChangeSort(engine::SceneObject*);
    void B_AddFriendCount(engine::SceneObject*);
    void B_Agree(engine::SceneObject* aBtn);
    void B_Refuse(engine::SceneObject* aBtn);
    void B_FriendBox(engine::SceneObject* aObj);
    void GoToCharacterInfo(engine::SceneObject* aObj);

    // ---- rows (ui/social/UI_FriendList_List.cpp) ----
    void ShowList();
    void SetList(engine::SceneObject* friendObj);
    engine::SceneObject* CreateObject(const engine::SceneObject* mObj, engine::SceneObject* parentObj, int idx,
                                      float spacing, float startYPos);
    void SetFriendListData(std::uint8_t kind);
    void PreSetFriendListData(int dataIdx, int objIdx, std::uint8_t kind);
    void UpdateObjList();
    // Slides the list panel in or out in 0.25 s; actFunc runs at the end.
    void ListMoveTween(float offsetY, bool isEnter, std::function<void()> actFunc);
    void ClearFriendList();
    void RemoveFriendObjList();
    void ClearReference();
    // The record a tapped row or card shows; an all-zero record when it shows none.
    TFriendData FindFriendDataForList(const engine::SceneObject* targetObj) const;
    TFriendData FindFriendDataForListId(std::uint32_t friendId) const;

    bool IsListMoving() const { return mIsListMoving; }
    const std::vector<TFriendObject>& Rows() const { return mFriendObjList; }
    // Rows filled with a record since the list was made, for the benchmarks that hold a scroll to a few a frame.
    std::uint64_t RowFills() const { return mRowFills; }
    engine::Panel* ListPanel() const;
    engine::SceneObject* BottomObject() const { return mBottomObj.get(); }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void SetUI();
    void GetFriendData();
    void UpdateBtnState();
    void UpdateCountArea();
    void UpdateList();
    void EndSlide();
    void RestartRunText(int objIdx);
    void SendServerAgree(std::uint32_t friendId, std::uint8_t friendIdx);
    // Sends the refusal of every request; false when no live connection took it.
    static bool SendServerAllRefuse();
    void SendServerGetFriendLeaderInfo(std::uint32_t friendId);
    float ListPitch() const;

    FriendCallbackEvt mFriendCallBack;
    std::vector<TFriendObject> mFriendObjList;
    std::u16string mLeaderValueText;  // the refilled row's leader value, written over
    TButton mChangeSort, mSortBtn, mSwitchBtn, mAllRefuseBtn;
    engine::Ref<engine::SceneObject> mFriendSample, mFriendCheckSample, mSampleObj, mAddfriendcount, mBottomObj,
        mCountBak;
    engine::Ref<engine::Panel> mFriendPanel;
    engine::Ref<engine::ScrollView> mScrollView;
    engine::Ref<engine::Label> mFriendCountLabel;
    engine::tween::Tween mListTween;
    engine::Vec2 mPanelOffset;
    float mNowClipOffset = 0.0f;
    float mChkDragClipOffset = 0.0f;
    bool mIsListMoving = false;
    std::uint64_t mRowFills = 0;
    bool mIsUpdateList = true;

public:
    // ---- the row ring (ui/social/UI_FriendList_Rows.cpp) ----
    static constexpr int SHOW_BOX_COUNT = 7;
    static constexpr float BOX_SPACING = 190.0f;
    static constexpr float FRIEND_CHECK_SPACING = 270.0f;
    static constexpr float FRIEND_CHECK_ORI_POSITION_Y = -45.0f;

    // Where the pooled rows stand and which record each shows: seven rows serve a list of any length, moved round
    // the ring as the list scrolls. The screen places and fills the row objects as it says.
    struct TRowRing {
        float mMoveSpacing = BOX_SPACING;
        int mFriendCount = 0;
        int mFriendidx = 0;
        int mLastListIdx = 0;
        int mNowDataIdx = 0;
        int mObjListIdx = 0;
        bool mIsDragUp = false;
        std::vector<float> rowY;   // each pool row's local y
        std::vector<int> rowData;  // the record each pool row shows

        // Rows for `count` records at the page's pitch and start: min(count, 7) of them, each showing its own
        // record; the end marker's local y.
        float Build(int count, float pitch, float startY);
        // The top index a clip offset y stands for (the list's top is 0, scrolling down makes y negative),
        // truncated and clamped to the rows there are.
        static int TopIndex(float clipY, float pitch, int count);
        // Moves rows round the ring until they show mFriendidx. A jump past seven rows refills only the last seven
        // moves; each refilled row is handed to fill(pool index, record index).
        void UpdateObjList(const std::function<void(int, int)>& fill);
        void Clear() { *this = TRowRing{}; }
    };
    TRowRing mRing;
    // What a row's card shows under the leader: the value the list is sorted by, or the leader's level.
    static std::u16string LeaderValueStr(const TFriendData& f, std::uint8_t kind);
    // The same written over `out`, reusing its storage.
    static void WriteLeaderValue(std::u16string& out, const TFriendData& f, std::uint8_t kind);

    // ---- sort and filter (ui/social/UI_FriendList_Sort.cpp) ----
    EFriendListTpye mPage = EFriendListTpye::FRIEND_LIST;
    // The records the rows show, in row order.
    std::vector<TFriendData> mFriendDataList;
    // The work list of the filter and sort.
    std::vector<TFriendData> mTempSortList;
    EFriendSortType mFriendSort = EFriendSortType::DEFAULT;
    TSortFilterDataSave mFriendSortData;

    // The helper pages (3 to 6).
    bool ChkPartnerList() const;
    // The saved sort setting of the friend sort page.
    void GetSort();
    // fData filtered and sorted by the setting in force into mFriendDataList.
    void GetSortData(const std::vector<TFriendData>& fData);
    void DoFilter();
    void DoSort();
    // The key a record sorts on by a kind; none for a kind without one.
    static std::optional<std::uint32_t> SortKey(const TFriendData& f, std::uint8_t kind);
    // The sort button's and the direction button's texts.
    std::u16string GetSortStr() const;
    std::u16string GetSortHTOLStr() const;

    // ---- the helper choice (ui/social/UI_FriendList_Helper.cpp) ----
    // The battle the helper pages choose for, written by the calling screen before it opens page 32; never cleared.
    static void SetStageData(std::int32_t stageId, std::u16string stageName);
    static void SetDefendData(std::uint16_t defendID);
    // The crusade boss to attack; the stage is forgotten.
    static void SetCrusadeData(std::uint64_t crusadeSN, std::uint8_t kind, std::u16string crusadeName);
    // The helper pages of a story stage, a defence battle and a crusade battle.
    static void OpenPartnerList();
    static void OpenDefendPartnerList();
    static void OpenCrusadePartnerList();
    // Straight to a story stage's team setting with the given helper card, passing no helper page (a player's
    // card, or with isNpc the stage's lent card; cardId 0 for none).
    static void OpenExploreSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t cardId, bool isNpc);
    // The team setting of the battle the helper page chooses for, with the chosen helper.
    void OpenExploreSetting(std::uint32_t friendId, std::uint16_t cardId, bool isNpc);
    // The (15,25) reply stored the chosen player's card: on to the team setting.
    void ReceiveChooseFriend();

    // The story stage offers NPC helpers at its current step (page 3 only).
    bool ChkStageHasParPartner() const;
    // One row per NPC helper of the stage.
    void SetNpc();
    // Whether the helper reaches the enemy from the helper slot of the team in use.
    static bool ChkFriendRange(const TFriendData& friendData);
    static bool ChkFriendRange(std::uint16_t cardID, std::uint16_t wpID);
    // The range a helper row shows: 3 with a reaching weapon, else the card's own.
    static std::int32_t GetRangeValue(const TFriendData& friendData);
    static std::int32_t GetRangeValue(std::uint16_t cardID, std::uint16_t wpID);
    // Any skill of the card unlocked in skillOpen (bit i + 1 for skill i) has the effect, itself or through the
    // parts of a compound skill.
    static bool CheckCharSkill(std::uint16_t cardId, std::uint16_t eftID, std::uint8_t skillOpen);
    static std::vector<std::int32_t> GetSkillList(std::int32_t skillID);
    static std::vector<TEquipEft> GetSkillEftList(std::int32_t skillID);
    // Stores the NPC as the battle's helper, as a (15,25) reply would.
    static void SendBattleSysNpcData(std::uint16_t charId, std::uint16_t charAI, std::uint8_t charLv);

    inline static std::int32_t mStageId = 0;
    inline static std::u16string mStageName;
    inline static std::uint64_t mCrusadeSN = 0;
    inline static std::uint8_t mCrusadeKind = 0;

    std::int32_t mChooseNpcIdx = -1;
    std::uint32_t mChooseFriendID = 0;
    std::uint16_t mChooseFriendCardID = 0;
    std::int32_t mChooseFriendBattleVal = 0;
    // The server confirmed a chosen player.
    bool mIsNeedChangeLeaderId = false;
    std::int32_t mSetRangeValue = 0;

private:
    static bool ChkRange(std::uint16_t cardID, std::uint16_t wpID, std::uint8_t skillOpen);
    void OpenHelperPage(EFriendListTpye page);
    void ChooseHelper(engine::SceneObject* aObj);

    ReplyFollow<UI_FriendList, TFriendRemoved> mRemovedFollow{
        this, [](UI_FriendList& s, const TFriendRemoved& removed) { s.ReloadList(removed.friendId); },
        EFollowWhen::Shown};
    ReplyFollow<UI_FriendList, TFriendSlotsBought> mSlotsBoughtFollow{
        this, [](UI_FriendList& s, const TFriendSlotsBought&) { s.UpdateFriendCount(); }};
    ReplyFollow<UI_FriendList, TPartnersStored> mPartnersFollow{
        this, [](UI_FriendList& s, const TPartnersStored&) { s.UpdateAllList(); }, EFollowWhen::Shown};
    ReplyFollow<UI_FriendList, TSupportFriendTaken> mSupportFollow{
        this, [](UI_FriendList& s, const TSupportFriendTaken&) { s.ReceiveChooseFriend(); }};
};
