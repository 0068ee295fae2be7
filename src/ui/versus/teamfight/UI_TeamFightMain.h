#pragma once

#include "app/FrameTask.h"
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

// The co-op lobby (page 53): the open rooms of the second server with a filter (every room, the rooms of friends, or
// the rooms of one co-op stage), a search by room id, refresh, create, chat with its unread count, and help. A room
// row opens the room information; its info button the stage's drops.
class UI_TeamFightMain : public UISingleton<UI_TeamFightMain> {
    ENGINE_COMPONENT(UI_TeamFightMain, engine::Component)

public:
    static constexpr int ROOM_OBJ_COUNT = 5;
    static constexpr float ROOM_OBJ_Y_SIZE = 230.0f;
    static constexpr float ROOM_END_POS_ADD = 120.0f;
    static constexpr float MSG_SIZE = 418.0f;
    static constexpr engine::Vec3 MSG_ORIGIN_POS{-150.0f, -120.0f, 0.0f};
    static constexpr engine::Vec3 DROP_UP_LIST_POS{-140.0f, -34.0f, 0.0f};
    static constexpr std::int32_t kUnreadShownMax = 200;

    UI_TeamFightMain();

    // The unread chat badge.
    void UpdateMsgNum();
    // GData::mConnSearchList changed, or the filter: the rooms shown are taken again.
    void UpdateRoomData();
    // The room searched for by its id; an empty record (room id 0) when there is none.
    void GetSearRoomIdResult(const TConnBattSearRoom& room);

    // Widget handlers.
    void ClickedRoom(engine::SceneObject* row);
    void ClickedDropInfo(engine::SceneObject* info);
    void ClickedRefresh(engine::SceneObject* = nullptr);
    void ClickedSearch(engine::SceneObject* = nullptr);
    void ClickedCreate(engine::SceneObject* = nullptr);
    void ClickedChat(engine::SceneObject* = nullptr);
    void ClickedHelp(engine::SceneObject* = nullptr);

    // The rooms of `rooms` a filter keeps, the player's own removed: 0 every room, 1 the rooms of friends, k >= 2 the
    // rooms of co-op stage k - 2 of `stages`.
    static std::vector<TConnBattSearRoom> FilterRooms(const std::vector<TConnBattSearRoom>& rooms, int filter,
                                                      const std::vector<TFriendData>& friends,
                                                      const std::vector<std::uint16_t>& stages, std::uint32_t selfID);
    // The badge's text: the count, or "200+" above 200.
    static std::u16string UnreadText(std::int32_t n);
    // The search input as a room id: a decimal u32 that is not 0, else 0.
    static std::uint32_t ParseRoomID(std::u16string_view text);

    const TConnBattSearRoom& SearchedRoom() const { return mSearchedRoom; }
    const std::vector<TConnBattSearRoom>& ShownRooms() const { return mRoomDataList; }
    const TeamFightRowList& RowList() const { return mRows; }
    int GetRoomSelect() const;

    engine::Ref<engine::SceneObject> mChatHintObj;
    engine::Ref<engine::SceneObject> mChatMsgObj;
    engine::Ref<engine::Label> mChatMsgNum;
    engine::Ref<engine::PopupList> mRoomSelect;
    engine::Ref<engine::Panel> mRoomParent;
    engine::Ref<engine::SceneObject> mRoomObj;
    engine::Ref<engine::SceneObject> mRoomEmptyObj;
    engine::Ref<engine::ScrollBar> mRoomScrollBar;
    engine::Ref<engine::InputField> mSearchIdInput;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    FrameTask ShowUI();
    void SetRoomSelectList();
    void InitRoomList();
    void SetRoomUI(engine::SceneObject* obj, const TConnBattSearRoom& room);

    TeamFightRowList mRows;
    std::vector<TConnBattSearRoom> mRoomDataList;
    TConnBattSearRoom mSearchedRoom;
    bool mIsLoadComplete = false;
    ReplyFollow<UI_TeamFightMain, TLobbyRoomFound> mFoundFollow{
        this, [](UI_TeamFightMain& s, const TLobbyRoomFound& found) { s.GetSearRoomIdResult(found.room); },
        EFollowWhen::Shown};
    ReplyFollow<UI_TeamFightMain, TRoomListStored> mListFollow{
        this, [](UI_TeamFightMain& s, const TRoomListStored&) { s.UpdateRoomData(); }, EFollowWhen::Shown};
};
