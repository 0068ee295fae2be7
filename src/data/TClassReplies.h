#pragma once

#include <cstdint>
#include <deque>
#include <optional>

// The ladder's state was stored anew: the quest entrance shown shows it, or else the ladder's entrance shown does.
struct TClassStateStored {};

// The server stored the class teams and the defence choices: the auto-battle dialog shown closes on it.
struct TClassTeamsStored {};

// The attack and defence team numbers of one class-team request, 0-based.
struct TClassTeams {
    std::uint8_t atkTeam = 0;
    std::uint8_t defTeam = 0;
};

// The class-team requests still unanswered, oldest first: each reply commits the teams its own request asked for,
// whatever the set-up pages hold by then.
struct TClassTeamsSent {
    TClassTeamsSent() = delete;

    inline static std::deque<TClassTeams> mPending;

    // The teams of the oldest request still unanswered, none when nothing was asked.
    static std::optional<TClassTeams> Take() {
        if (mPending.empty()) return std::nullopt;
        const TClassTeams teams = mPending.front();
        mPending.pop_front();
        return teams;
    }
};

// The outcome of the class battle just fought, set by the battle before it reports the end: the end reply counts
// it for the missions and the finish page shows it.
struct TClassBattleOutcome {
    TClassBattleOutcome() = delete;

    inline static bool mIsWin = false;
    inline static std::int32_t mTurn = 0;
    inline static std::int32_t mLife = 0;
};
