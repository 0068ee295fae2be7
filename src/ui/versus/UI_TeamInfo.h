#pragma once

#include "data/TTeamData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

class PacketData;

// The team information pop-up. For now only what its callers need.
class UI_TeamInfo : public UISingleton<UI_TeamInfo> {
    ENGINE_COMPONENT(UI_TeamInfo, engine::Component)

public:
    void CloseTeamInfo() { CloseAndDestroy(); }

    // The team shown: whose, its leader and friend slots and its members.
    std::uint32_t mPlayerId = 0;
    std::uint8_t mLeaderIdx = 255;
    std::uint8_t mFriendIdx = 255;
    std::vector<TTeamInfoData> mTeam;
    std::u16string mPlayerName;
};
