#pragma once

#include "data/TTeamData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

class PacketData;

// The full team information screen. For now only what its callers need.
class UI_TeamInfoFull : public UISingleton<UI_TeamInfoFull> {
    ENGINE_COMPONENT(UI_TeamInfoFull, engine::Component)

public:
    void BtnCloseClick() { CloseAndDestroy(); }
    // Another player's team: its owner's name, the friend's and the leader's places (255 none) and the members.
    void SetData(const std::u16string& playerName, std::uint8_t friendIdx, std::uint8_t leaderIdx,
                 std::vector<TTeamInfoData> members) {
        mPlayerName = playerName;
        mFriendIdx = friendIdx;
        mLeaderIdx = leaderIdx;
        mMembers = std::move(members);
        LogAction("SetData");
    }
    // A team view of nine members read from the packet (its slots checked); the caller shows the screen.
    void SetData(PacketData& pd);
    const std::u16string& PlayerName() const { return mPlayerName; }
    std::uint8_t FriendIdx() const { return mFriendIdx; }
    std::uint8_t LeaderIdx() const { return mLeaderIdx; }
    const std::vector<TTeamInfoData>& Members() const { return mMembers; }

private:
    std::u16string mPlayerName;
    std::uint8_t mFriendIdx = 255;
    std::uint8_t mLeaderIdx = 255;
    std::vector<TTeamInfoData> mMembers;
};
