#pragma once

#include "data/GData.h"
#include "data/TTeamData.h"

#include <array>
#include <cstdint>
#include <optional>

// A search about to end: the search team page shown notes the members' levels before they change.
struct TSearchEnding {
    std::uint8_t team = 0;
};

// A search the player stopped, once its box is answered: the search team page shown shows the team's finish.
struct TSearchStopSeen {
    std::uint8_t team = 0;
    std::int32_t startTime = 0;
};

// The answer about one search team: the search team page shown shows its finish (`finished`) and redraws it.
struct TSearchTeamAnswer {
    std::uint8_t team = 0;
    std::int32_t startTime = 0;
    bool finished = false;
};

// The server took the members of a search team: the bag shown hands them to whoever asked and closes its page.
struct TSearchMembersTaken {};

// The robbery materials held were stored anew: the robbery page shown redraws.
struct TRobMaterialsStored {};

// The robbery targets of a material were kept (GRobTargets): the robbery page opens its target list on them.
struct TRobTargetsStored {
    std::uint16_t matID = 0;
};

// The last search team sent, until its reply: the members reach the store on the server's yes, even when the bag
// that sent them has closed since.
struct TSentSearchTeam {
    std::int32_t team = 0;
    std::array<std::int32_t, 5> members{};
};

struct TSearchTeamSent {
    TSearchTeamSent() = delete;

    inline static std::optional<TSentSearchTeam> mSent;

    static void Apply() {
        if (!mSent) return;
        const TSentSearchTeam sent = *mSent;
        mSent.reset();
        if (sent.team < 0 || sent.team >= static_cast<std::int32_t>(GData::mSearchTeam.size())) return;
        auto& charIdx = GData::mSearchTeam[static_cast<std::size_t>(sent.team)].charIdx;
        for (std::size_t i = 0; i < charIdx.size() && i < sent.members.size(); ++i) charIdx[i] = sent.members[i];
    }
    static void Forget() { mSent.reset(); }
};

// The robbery battle just settled (8,22): won or not, and the material taken (0 none); the robbery page shows it
// as it opens again after the battle.
struct TRobBattleOutcome {
    TRobBattleOutcome() = delete;

    inline static bool mIsWin = false;
    inline static std::uint16_t mMatID = 0;

    static void Set(bool isWin, std::uint16_t matID) {
        mIsWin = isWin;
        mMatID = matID;
    }
};
