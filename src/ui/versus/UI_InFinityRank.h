#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

class PacketData;

// The endless tower ranking. For now only what its callers need.
class UI_InFinityRank : public UISingleton<UI_InFinityRank> {
    ENGINE_COMPONENT(UI_InFinityRank, engine::Component)

public:
    // Mode 0: the top ranking; 1: the friends'.
    void OpenUI(std::int32_t mode) {
        mMode = mode;
        LogAction("OpenUI");
    }
    // The top ranking of the running infinity event.
    static void OpenTop100() { Inst()->OpenUI(0); }
    // Ushort (ignored), uint own arrival time, byte count, the rank entries: the friends who arrived somewhere,
    // and the player when on a floor, sorted; then the friends' view.
    void ReceiveFriendRankList(PacketData& aMsg);
    // Byte result; result 0: uint serial, ushort (ignored), byte count, the rank entries into
    // GData::mInFinityRank100List, which results 0 and 1 empty first. Any result opens the top view.
    void ReceiveTop100RankList(PacketData& aMsg);

    std::int32_t mMode = -1;
};
