#pragma once

#include "data/ReplyNotice.h"
#include "data/TBoardData.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // The settled battle, from the end reply: mode as 1 easy to 3 hard.
    inline static std::int32_t mRank = 0;
    inline static std::int32_t mPoint = 0;
    inline static std::int32_t mMode = 0;
    inline static std::u16string mEnemyName;
    inline static std::uint16_t mEnemyPic = 0;
    inline static std::uint16_t mLuckyBagID = 0;

    static void SetWin(bool isWin, std::int32_t life, std::int32_t turn) {
        mIsWin = isWin;
        mLife = life;
        mTurn = turn;
    }
    // `mode` is the challenge's difficulty byte as the wire carries it (3 easy, 1 hard).
    static void Settle(std::int32_t rank, std::int32_t point, std::int32_t mode, std::u16string enemyName,
                       std::uint16_t enemyPic, std::uint16_t luckyBagID) {
        mRank = rank;
        mPoint = point;
        mMode = 4 - mode;
        mEnemyName = std::move(enemyName);
        mEnemyPic = enemyPic;
        mLuckyBagID = luckyBagID;
    }
};

// The challengers of the last offer (8,4), kept for the challenge page, which draws them as it opens or, while it
// is up, as a new offer comes; they outlive the screen.
struct TClassChallenge {
    TClassChallenge() = delete;

    inline static std::uint32_t mBattleID = 0;
    inline static TChallenge mEasyPlayer;
    inline static TChallenge mNormalPlayer;
    inline static TChallenge mHardPlayer;

    static void Store(const TChallengeOffer& offer) {
        mBattleID = offer.battleID;
        mHardPlayer = offer.challengers[0];
        mNormalPlayer = offer.challengers[1];
        mEasyPlayer = offer.challengers[2];
    }
};

// A battle report list was stored anew: the report page, while it exists, shows it in place of the rows it holds.
struct TClassReportsStored {};

// The battle report list last answered (at least one record), newest first, kept for the report page.
struct TClassReports {
    TClassReports() = delete;

    static constexpr std::uint8_t REPORT_COUNT = 10;
    inline static std::vector<TReportData> mReportDataList;

    // The order in which the exploration ring's records are shown: wire positions, newest first.
    static std::vector<std::size_t> ExploreOrder(std::uint8_t dataIdx, std::size_t count) {
        std::vector<std::size_t> order;
        // The ring's index 0 is its end, as 10 is.
        const std::uint8_t at = dataIdx == 0 ? REPORT_COUNT : dataIdx;
        if (at > REPORT_COUNT || count > REPORT_COUNT)
            engine::logf(engine::LogLevel::Warning, "UI_PvpReport",
                         "exploration reports: ring index {} with {} records; shown newest last received", int(dataIdx),
                         count);
        if (at >= REPORT_COUNT || count != REPORT_COUNT) {
            for (std::size_t i = count; i-- > 0;) order.push_back(i);
            return order;
        }
        for (std::size_t k = 0; k < REPORT_COUNT; ++k) order.push_back((at + 2 * REPORT_COUNT - 1 - k) % REPORT_COUNT);
        return order;
    }
    // The ranked and robbery lists come newest first.
    static void Store(std::vector<TReportData> reports) {
        mReportDataList = std::move(reports);
        ReplyNotice<TClassReportsStored>::Publish({});
    }
    // The exploration ring's records in wire order, with the ring's index of the newest.
    static void StoreExplore(std::uint8_t dataIdx, std::vector<TReportData> wire) {
        const std::uint8_t at = dataIdx == 0 ? REPORT_COUNT : dataIdx;
        for (std::size_t i = 0; i < wire.size(); ++i)
            wire[i].dataIndex = static_cast<std::uint8_t>(i >= at ? i - at : i + REPORT_COUNT - at);
        std::vector<TReportData> shown;
        for (const std::size_t i : ExploreOrder(dataIdx, wire.size())) shown.push_back(wire[i]);
        Store(std::move(shown));
    }
};
