#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The expedition (search team) screen. For now only what its callers need; the screen fills it in later.
class UI_SearchTeam : public UISingleton<UI_SearchTeam> {
    ENGINE_COMPONENT(UI_SearchTeam, engine::Component)

public:
    // Keeps the members' levels before the server's update, for the report's comparison.
    void CacheMemberLv(std::uint8_t teamIdx) { Note("CacheMemberLv", teamIdx); }
    void UpdateTeam(std::uint8_t teamIdx) { Note("UpdateTeam", teamIdx); }
    void UpdateSearchTeamUI(std::uint8_t teamIdx) { Note("UpdateSearchTeamUI", teamIdx); }
    void UpdateSearchInfoTime(std::uint8_t teamIdx) { Note("UpdateSearchInfoTime", teamIdx); }
    void UpdateSearchEvtInfo(std::uint8_t teamIdx) { Note("UpdateSearchEvtInfo", teamIdx); }
    // Opens the report of the team's search that began at startTime.
    void RecieveSearchFinish(std::uint8_t teamIdx, std::int32_t startTime) {
        mReportTeamIdx = teamIdx;
        mReportStartTime = startTime;
        ++mReportCount;
        Note("RecieveSearchFinish", teamIdx);
    }
    // Shows the search-team page.
    void OpenSearchTeam() { Show(true); }

    // The report asked for last.
    std::uint8_t mReportTeamIdx = 0;
    std::int32_t mReportStartTime = 0;
    int mReportCount = 0;

private:
    void Note(const char* action, std::uint8_t teamIdx) const {
        engine::logf(engine::LogLevel::Info, typeName(), "{} {}", action, teamIdx);
    }
};
