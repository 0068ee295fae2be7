#pragma once

#include "data/TBattleModeData.h"
#include "data/TBoardData.h"
#include "data/TSocialData.h"
#include "data/TTeamData.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The player-versus-player replies as the handlers read them, handed to the versus pages.

// The class ladder's offer of three challengers for one battle: hard, normal, easy.
struct TChallengeOffer {
    std::uint32_t battleID = 0;
    std::array<TChallenge, 3> challengers;
};

// Another player's team as a team view carries it: the player, the leader's and the friend's slots (255 none), and
// the members in their slots.
struct TTeamView {
    std::uint32_t playerId = 0;
    std::uint8_t leaderIdx = 255;
    std::uint8_t friendIdx = 255;
    std::vector<TTeamInfoData> team;
};

// A city's defence on the world map.
struct TDefenceMap {
    std::uint16_t defenceID = 0;
    std::u16string guildName;
    std::uint16_t iconID = 0;
    bool isBattle = false;

    // What the other entry of the same city knows wins; an id of 0 or an empty name knows nothing.
    TDefenceMap Combine(const TDefenceMap& other) const {
        TDefenceMap out;
        out.defenceID = other.defenceID != 0 ? other.defenceID : defenceID;
        out.iconID = other.iconID != 0 ? other.iconID : iconID;
        out.guildName = !other.guildName.empty() ? other.guildName : guildName;
        out.isBattle = isBattle || other.isBattle;
        return out;
    }
};

// The defence replies' cities: the city id and what the reply knows of its defence.
using TDefenceCities = std::vector<std::pair<std::uint8_t, TDefenceMap>>;

// The robbery targets the server found holding one material.
struct TRobTargets {
    std::uint16_t matID = 0;
    std::vector<TRobPlayer> targets;
};

// A crusade's rewards as the server gave them: the discoverer's, the crusader's and the bonus coins.
struct TCrusadeRewards {
    std::uint32_t discoverCoin = 0;
    std::uint32_t crusadeCoin = 0;
    std::uint32_t bonusCoin = 0;
};

// A boss the crusade search found, by its level.
struct TCrusadeBossFound {
    std::uint16_t bossLv = 0;
};

// A co-op room's member slot that changed (-1: a member the room did not hold).
struct TRoomSlotChanged {
    std::int32_t slot = 0;
};

// The frontier's state (16,20), its points (16,22) and its period (16,23) as stored anew, for the pages showing
// them; and the ranking the frontier page asked for, stored or found unchanged (16,21).
struct TFrontierStateStored {};
struct TFrontierPointStored {};
struct TFrontierPeriodStored {};
struct TFrontierRankingStored {};

// Another player's team as (15,26) carries it for the guild page and then for the defence's main view, each read
// from the message in turn, and as (15,27) carries the attacker's for the class ladder's entrance.
struct TGuildMemberTeam {
    TTeamView view;
};
struct TDefenceMainTeam {
    TTeamView view;
};
struct TAttackerTeam {
    TTeamView view;
};

// The co-op room's changes as stored anew, for the pages showing them: the invitations (the room's hint first,
// then the home's), a member's ready state, the host, the room joined again, the room's settings, the change
// the host asked for accepted, the entry allowed, the rooms listed and the co-op stages (120,0).
struct TCoopInvitesChanged {};
struct TCoopInviteHintChanged {};
struct TRoomReadyChanged {
    std::int32_t slot = 0;
    bool isHost = false;
    bool isReady = false;
};
struct TRoomHostChanged {};
struct TRoomRejoined {};
struct TRoomSettingsStored {};
struct TRoomChangeAccepted {};
struct TRoomEntryAllowed {};
struct TRoomListStored {};
struct TCoopStagesStored {};
// A search for one room answered (a room with id 0: none), for the window that asked: the invitation window, or
// the lobby's search by id.
struct TInviteRoomFound {
    TConnBattSearRoom room;
};
struct TLobbyRoomFound {
    TConnBattSearRoom room;
};

// The crusade's changes for the pages showing them: its state for the quest menu (20,0); the boss in question
// found gone (20,2), and that box read; a help request sent (20,3); a start refused for a dead or expired boss,
// once its box is read (20,4); the boss deleted (20,7); the ranking stored (20,9).
struct TCrusadeStateStored {};
struct TCrusadeBossGone {};
struct TCrusadeBossGoneRead {};
struct TCrusadeHelpSent {};
struct TCrusadeBossDeadRead {};
struct TCrusadeBossExpiredRead {};
struct TCrusadeBossDeleted {};
struct TCrusadeRankingStored {};
