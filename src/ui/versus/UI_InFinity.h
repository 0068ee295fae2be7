#pragma once

#include "app/FrameTask.h"
#include "ui/frame/UISingleton.h"

class PacketData;

// The endless tower screen. For now only what its callers need.
class UI_InFinity : public UISingleton<UI_InFinity> {
    ENGINE_COMPONENT(UI_InFinity, engine::Component)

public:
    void OpenUI() { LogAction("OpenUI"); }
    // The frame task that enters the floor once the action points have settled: closes the page frame, drops the
    // last page of the stack and loads the battle.
    static FrameTask WaitAPAndEnterFloor();
    // Byte count, then per entry uint player id, string name, ushort head picture, ushort floor: the friends'
    // floors into GData::mFriendFloorDataDic (player id 0 dropped, names into the name cache); then the page
    // INFINITY opens.
    void ReceiveFriendFloor(PacketData& aMsg);
};
