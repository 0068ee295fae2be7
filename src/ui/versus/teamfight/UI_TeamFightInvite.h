#pragma once

#include "data/TClientRecords.h"
#include "data/TSocialData.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/versus/teamfight/TeamFightRowList.h"

#include <cstdint>
#include <string>
#include <vector>

// The co-op invitation window, on one of two pages: the friends a room's host invites one by one (or everyone at
// once, at most once a minute), sorted and filtered with the shared sort screen; or the invitations the player has
// received, each accepted (the room is looked up, then its information opens) or refused (deleted on the server).
class UI_TeamFightInvite : public UISingleton<UI_TeamFightInvite> {
    ENGINE_COMPONENT(UI_TeamFightInvite, engine::Component)

public:
    enum class EOpenMode : std::int32_t { None = 0, InviteFriend = 1, GetInvite = 2 };

    static constexpr int FRIEND_OBJ_COUNT = 6;
    static constexpr float FRIEND_OBJ_Y_SIZE = 190.0f;
    static constexpr float FRIEND_END_POS_ADD = 166.0f;
    static constexpr double FRIEND_INVITE_ALL_LOCK_TIME = 60.0;
    static constexpr float MSG_SIZE = 276.0f;
    static constexpr engine::Vec3 MSG_ORIGIN_POS{-128.0f, 10.0f, 0.0f};
    static constexpr int INVITE_OBJ_COUNT = 6;
    static constexpr float INVITE_OBJ_Y_SIZE = 190.0f;
    static constexpr float INVITE_END_POS_ADD = 166.0f;

    UI_TeamFightInvite();

    void OpenForInviteFriend();
    void OpenForGetInvite();
    // GData::mConnGetInviList changed: the received rows are filled again.
    void RefreshGetInvite();
    // Sets its call of app/ScreenCalls.h (its own file does it when the program starts); true.
    static bool ScreenCallsSet();
    // The room of the invitation being accepted, as the server has it now; an empty record (room id 0) when gone.
    void GetRoomInfo(const TConnBattSearRoom& room);

    // Widget handlers.
    void ClickedSelect(engine::SceneObject* = nullptr);
    void ClickedSort(engine::SceneObject* = nullptr);
    void ClickedSendChat(engine::SceneObject* = nullptr);
    void ClickedInviteFriend(engine::SceneObject* button);
    void ClickedInviteOk(engine::SceneObject* button);
    void ClickedInviteCancel(engine::SceneObject* button);

    // The friends of `friends` a sort and filter setting shows, in its order.
    static std::vector<TFriendData> SortedFriends(const std::vector<TFriendData>& friends,
                                                  const TSortFilterDataSave& setting);
    // −1, 0 or 1: d1 before, beside or after d2 under the setting.
    static int FriendDataSortFunc(const TFriendData& d1, const TFriendData& d2, const TSortFilterDataSave& setting);
    // How long ago a Unix time was: minutes, hours, days, or "long ago" past 30 days.
    static std::u16string GetLastOnlineStr(std::uint32_t lastOnline, double nowUnix);
    // Whole seconds until everyone may be invited again (0: now).
    static std::int32_t InviteAllWait(double lastTime, double now);

    EOpenMode OpenMode() const { return mOpenMode; }
    const TConnInvite& AcceptedInvite() const { return mInviRoomData; }
    const std::vector<TFriendData>& FriendDataList() const { return mFriendDataList; }
    const std::vector<engine::Ref<engine::SceneObject>>& InviteObjList() const { return mInviteObjList; }
    const TeamFightRowList& FriendRows() const { return mFriendRows; }

    engine::Ref<engine::SceneObject> mFriendGrp;
    engine::Ref<engine::Label> mFriendSelectLabel;
    engine::Ref<engine::Label> mFriendSortLabel;
    engine::Ref<engine::Sprite> mFriendSortSprite;
    engine::Ref<engine::Panel> mFriendPanel;
    engine::Ref<engine::SceneObject> mFriendPanelEndObj;
    engine::Ref<engine::SceneObject> mFriendObj;
    engine::Ref<engine::SceneObject> mSendChatBtn;
    engine::Ref<engine::Label> mSendChatBtnLabel;
    engine::Ref<engine::SceneObject> mInviteGrp;
    engine::Ref<engine::Panel> mInvitePanel;
    engine::Ref<engine::SceneObject> mInvitePanelEndObj;
    engine::Ref<engine::SceneObject> mInviteObj;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    void ShowForInviteFriend();
    void ShowForGetInvite();
    void UpdateFriendDataList();
    void SetFriendObj(engine::SceneObject* obj, int index);
    void SetFriendObjInviteBtn(engine::SceneObject* button, int index);
    void UpdateSendChatBtn(bool isForce);
    void SendInvite(std::uint32_t playerID);
    void SetInviteObj(engine::SceneObject* obj, int index);
    void UpdateInviteObjList();
    void RefreshInviteObjList();
    void PlaceInviteEnd();
    void DestroyInviteRows();
    int InviteIndexOf(engine::SceneObject* child) const;
    int FriendIndexOf(engine::SceneObject* child) const;

    TeamFightRowList mFriendRows;
    TSortFilterDataSave mFriendSelectSort;
    std::vector<TFriendData> mFriendDataList;
    std::vector<engine::Ref<engine::SceneObject>> mInviteObjList;
    TConnInvite mInviRoomData;
    int mInviteTopIdx = 0;
    float mInviteOriClip = 0.0f;
    EOpenMode mOpenMode = EOpenMode::None;
    bool mIsLoadComplete = false;
    bool mSendChatEnabled = true;
    ReplyFollow<UI_TeamFightInvite, TInviteRoomFound> mFoundFollow{
        this, [](UI_TeamFightInvite& s, const TInviteRoomFound& found) { s.GetRoomInfo(found.room); },
        EFollowWhen::Shown};
};

// Whatever includes this screen links the file that sets its calls.
inline const bool kUI_TeamFightInviteScreenCallsLinked = UI_TeamFightInvite::ScreenCallsSet();
