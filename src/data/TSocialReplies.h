#pragma once

#include "data/TBattleCharData.h"
#include "data/TEquipment.h"
#include "data/TResultReply.h"
#include "data/TSocialData.h"
#include "engine/core/Containers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The friend and guild replies as the handlers read them, handed to their pages.

// The answer to the player's friend request: the result (0 to 7 have a box) and the player asked.
struct TFriendRequestAnswer {
    std::uint8_t result = 0;
    std::uint32_t playerId = 0;
};

// A friend the server removed from the list.
struct TFriendRemoved {
    std::uint32_t friendId = 0;
};

// Another player's card with its equipment and potential table, as the full page shows it.
struct TOtherPlayerCard {
    std::uint16_t cardId = 0;
    std::uint8_t level = 0;
    std::uint8_t rank = 0;
    std::uint8_t charSkillState = 0;
    TWeaponData weapon;
    // Head, body, pants, hand and accessory.
    std::array<TArmorData, 5> armors{};
    bool hasPotentialData = false;
    TPotentialInfo potentialData;
    std::u16string name;
};

// The answer to the guild the player asked to create: the result, and for result 6 the seconds left to wait.
struct TGuildCreateAnswer {
    std::uint8_t result = 0;
    std::int32_t seconds = 0;
};

// A guild answer about one player: the result and the player.
struct TGuildMemberAnswer {
    std::uint8_t result = 0;
    std::uint32_t playerId = 0;
};

// The answer to a job set: the result, the player and the job given.
struct TGuildJobAnswer {
    std::uint8_t result = 0;
    std::uint32_t playerId = 0;
    std::uint8_t rank = 0;
};

// An accepted contribution: the facility kind, the facility's new need for kinds 1 to 4, and the player's points.
struct TGuildContribution {
    std::uint8_t kind = 0;
    bool hasNeed = false;
    std::int32_t need = 0;
    std::int32_t points = 0;
};

// A facility's new level, for kinds 1 to 4.
struct TGuildFacilityLevel {
    std::uint16_t kind = 0;
    std::uint16_t level = 0;
};

// The guild's members or applicants by player id, as a list reply carries them.
using TGuildMemberList = engine::OrderedMap<std::uint32_t, std::shared_ptr<TGuildMemberData>>;

// The guild replies the guild pages follow, each its own record, for the pages tell them apart by kind.
// The guilds the player applied to (18,0) and a search's guilds (18,30), in the list form.
struct TGuildAppliedList {
    std::vector<std::shared_ptr<TGuildData>> guilds;
};
struct TGuildSearchList {
    std::vector<std::shared_ptr<TGuildData>> guilds;
};
// The byte results of a cancelled application (18,1), a sent application (18,33), the guild message (18,35) and
// the application switch (18,51).
using TGuildApplyCancelled = TResultReply<struct TGuildApplyCancelledKind>;
using TGuildApplySent = TResultReply<struct TGuildApplySentKind>;
using TGuildMessageAnswer = TResultReply<struct TGuildMessageAnswerKind>;
using TGuildApplySwitch = TResultReply<struct TGuildApplySwitchKind>;
// Another guild's details (18,31) as the guild menu reads them (with the message) and as the guild information
// reads them (without).
struct TGuildMenuDetails {
    TGuildData guild;
};
struct TGuildInfoDetails {
    TGuildData guild;
};
// The applicants (18,36); the answers about an applicant (18,37) and about an expelled member (18,40).
struct TGuildApplicants {
    TGuildMemberList applicants;
};
struct TGuildApplicantAnswer {
    TGuildMemberAnswer answer;
};
struct TGuildExpelAnswer {
    TGuildMemberAnswer answer;
};

// The friend requests as stored anew (15,8), for the friend page's unread count while it is shown.
struct TFriendRequestsStored {};
// The partner list as stored anew (15,13), for the helper list that is shown.
struct TPartnersStored {};
// The support friend the battle took (15,25), for the helper list.
struct TSupportFriendTaken {};
// A player's name the cache now holds (15,20), or the server's refusal to name one, for the chat that asked: the
// chat screen when it is shown, else the co-op room's.
struct TPlayerNameCached {
    std::uint32_t playerId = 0;
};
struct TPlayerNameRefused {};
// Whether the guild has new applicants, as stored anew (18,48), for the home's guild hint.
struct TGuildApplicantsStored {};
// The own guild's record as stored anew (18,31), for the guild page while it exists.
struct TSelfGuildStored {};
// The player's guild is gone (the guild id cleared by a property change): the guild page or the store's guild
// exchange, whichever shows, says so in a box whose OK goes home. leader: whether the player led the guild.
struct TGuildLeft {
    bool leader = false;
};
