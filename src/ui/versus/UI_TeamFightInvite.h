#pragma once

#include "data/TSocialData.h"
#include "ui/frame/UISingleton.h"

#include <string>

// The co-op invitation window: the invitations received and the players to invite. For now only what its
// callers need.
class UI_TeamFightInvite : public UISingleton<UI_TeamFightInvite> {
    ENGINE_COMPONENT(UI_TeamFightInvite, engine::Component)

public:
    // GData::mConnGetInviList changed.
    void RefreshGetInvite() { LogAction("RefreshGetInvite"); }
    // The window on the invitations received.
    void OpenForGetInvite() {
        LogAction("OpenForGetInvite");
        Show(true);
    }
    // The window on the friends and players to invite.
    void OpenForInviteFriend() {
        LogAction("OpenForInviteFriend");
        Show(true);
    }
    // The room of an invitation, as the server has it now; an empty record (room id 0) when it is gone.
    void GetRoomInfo(const TConnBattSearRoom& room) {
        mRoomInfo = room;
        LogAction("GetRoomInfo " + std::to_string(room.roomID));
    }
    const TConnBattSearRoom& RoomInfo() const { return mRoomInfo; }

private:
    TConnBattSearRoom mRoomInfo;
};
