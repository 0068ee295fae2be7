#pragma once

#include "ui/frame/UISingleton.h"

class PacketData;

// The challenge tower ranking. For now only what its callers need.
class UI_ChallengeTowerRank : public UISingleton<UI_ChallengeTowerRank> {
    ENGINE_COMPONENT(UI_ChallengeTowerRank, engine::Component)

public:
    // Byte result; result 0: uint serial, byte count, the rank entries (uint player id, string name into the name
    // cache, ushort head picture, ushort level, string message, ushort stars) into GData::mTowerRankList, which
    // results 0 and 1 empty first. Any result opens the ranking.
    void ReceiveRank(PacketData& aMsg);
};
