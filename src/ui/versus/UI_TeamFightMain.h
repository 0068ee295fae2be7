#pragma once

#include "data/TSocialData.h"
#include "ui/frame/UISingleton.h"

// The co-op battle main screen (the room list). For now only what its callers need.
class UI_TeamFightMain : public UISingleton<UI_TeamFightMain> {
    ENGINE_COMPONENT(UI_TeamFightMain, engine::Component)

public:
    // The unread chat badge.
    void UpdateMsgNum() { LogAction("UpdateMsgNum"); }
    // GData::mConnSearchList changed.
    void UpdateRoomData() { LogAction("UpdateRoomData"); }
    // The room searched for by its id; an empty record (room id 0) when there is none.
    void GetSearRoomIdResult(const TConnBattSearRoom& room) {
        mSearchedRoom = room;
        LogAction("GetSearRoomIdResult " + std::to_string(room.roomID));
    }
    const TConnBattSearRoom& SearchedRoom() const { return mSearchedRoom; }

private:
    TConnBattSearRoom mSearchedRoom;
};
