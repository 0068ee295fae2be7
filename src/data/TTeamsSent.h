#pragma once

#include "engine/core/Log.h"

#include <cstdint>
#include <deque>
#include <optional>

// The team numbers sent and not yet answered, oldest first, one list a request: the main team (5,15), the refuge
// team (16,27) and, on the second server, the team in use (120,28). Each reply commits the number its own request
// carried, whatever the set-up page holds by then.
struct TTeamsSent {
    TTeamsSent() = delete;

    inline static std::deque<std::int32_t> mMainTeam;
    inline static std::deque<std::int32_t> mRefugeTeam;
    inline static std::deque<std::int32_t> mConnectTeam;

    // The oldest number of `sent`; none when nothing was asked (logged).
    static std::optional<std::int32_t> Take(std::deque<std::int32_t>& sent, const char* what) {
        if (sent.empty()) {
            engine::logf(engine::LogLevel::Warning, "UI_BattleSetting", "{} reply with nothing asked", what);
            return std::nullopt;
        }
        const std::int32_t team = sent.front();
        sent.pop_front();
        return team;
    }
    static std::optional<std::int32_t> TakeMainTeam() { return Take(mMainTeam, "main team (5,15)"); }
    static std::optional<std::int32_t> TakeRefugeTeam() { return Take(mRefugeTeam, "refuge team (16,27)"); }
    static std::optional<std::int32_t> TakeConnectTeam() { return Take(mConnectTeam, "team in use (120,28)"); }
    // A renewed connection answers none of the requests sent on the one before it.
    static void ForgetGameTeams() {
        mMainTeam.clear();
        mRefugeTeam.clear();
    }
    static void ForgetConnectTeams() { mConnectTeam.clear(); }
};
