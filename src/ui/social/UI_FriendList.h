#pragma once

#include "data/TClientRecords.h"
#include "data/TSocialData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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

// The friend list screen. For now its sort and filter and what its callers need.
class UI_FriendList : public UISingleton<UI_FriendList> {
    ENGINE_COMPONENT(UI_FriendList, engine::Component)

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

    void ReloadList(std::uint32_t friendId) {
        (void)friendId;
        LogAction("ReloadList");
    }
    void UpdateFriendCount() { LogAction("UpdateFriendCount"); }
    // Rebuilds the list from the partner list.
    void UpdateAllList() { LogAction("UpdateAllList"); }
    // The support friend was confirmed: on to the battle.
    void ReceiveChooseFriend() { LogAction("ReceiveChooseFriend"); }
    // The pending-request page: its data and the screen.
    void OpenFriendCheckList() {
        LogAction("OpenFriendCheckList");
        Show(true);
    }
    void CloseFriendList() {
        LogAction("CloseFriendList");
        CloseAndDestroy();
    }

    // ---- the friend card choice before a stage (ui/social/UI_FriendList_StubsSetting.cpp) ----
    // Opens the pre-battle team setting of the stage as the page titled with the stage's name, with the chosen
    // friend card: a player's card, or with isNpc the stage's lent card (cardId 0 for none).
    static void OpenExploreSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t cardId, bool isNpc);

    // ---- the helper choice of a stage ----
    // The stage to start after the helper choice, with its name.
    static void SetStageData(std::int32_t stageId, std::u16string stageName) {
        mStageId = stageId;
        mStageName = std::move(stageName);
    }
    // Until the helper list exists, the choice is "no helper": on to the stage's team setting.
    static void OpenPartnerList() { OpenExploreSetting(mStageId, 0, 0, false); }
    // The crusade boss to attack after the helper choice, with the attack's kind and the act's name; the stage is
    // forgotten.
    static void SetCrusadeData(std::uint64_t crusadeSN, std::uint8_t kind, std::u16string crusadeName) {
        mStageId = 0;
        mCrusadeSN = crusadeSN;
        mCrusadeKind = kind;
        mCrusadeName = std::move(crusadeName);
    }
    // Until the helper list exists, the choice is "no helper": on to the crusade's team setting.
    void OpenCrusadePartnerList();
    inline static std::uint64_t mCrusadeSN = 0;
    inline static std::uint8_t mCrusadeKind = 0;
    inline static std::u16string mCrusadeName;
    inline static std::int32_t mStageId = 0;
    inline static std::u16string mStageName;

    // ---- the partner choice of a defence battle ----
    // The event to fight after the partner choice, with its title.
    static void SetDefendData(std::uint16_t defenceID);
    // Until the partner list exists, the choice is "no partner": on to the defence battle's team setting.
    static void OpenDefendPartnerList();
    inline static std::uint16_t mDefendId = 0;
    inline static std::u16string mDefendName;
};
