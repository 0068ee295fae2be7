/*
 * Sends what was changed in the battle setting window to the server when it closes. Close()
 * collects the marked teams, sends the team numbers for the separate roles, then the line-ups of
 * the changed teams, and destroys the window. The role senders decide for themselves, by setting
 * type, rule or comparison with the player's data, whether a request is due. Numbers sent through
 * SendNumber are also queued until their reply.
 */
#include "data/GData.h"
#include "data/TTeamsSent.h"
#include "engine/core/Log.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <memory>

namespace UI_BattleSetting_Send_cpp {

bool ValidTeam(std::int32_t t) { return t >= 0 && t < UI_BattleSetting::TEAM_COUNT; }

// A team number request of one byte (number + 1); the number is kept for its reply. A number that names no team
// is never sent: its reply would put it into the player's state.
void SendNumber(std::uint8_t main, std::uint8_t sub, bool isLUR, std::int32_t team, std::deque<std::int32_t>& sent,
                const char* what) {
    if (!ValidTeam(team)) {
        engine::logf(engine::LogLevel::Warning, "UI_BattleSetting", "{} team {} is no team; not sent", what, team);
        return;
    }
    // The byte counts teams from 1 but the queue keeps them from 0: team 2 goes out as 3 and is
    // queued as 2. New numbers join at the back, so the oldest stands in front.
    PacketData request(isLUR);
    request.Push(static_cast<std::uint8_t>(team + 1));
    request.SendMsg(main, sub, false);
    sent.push_back(team);
}

}  // namespace UI_BattleSetting_Send_cpp

std::optional<std::int32_t> UI_BattleSetting::TakeSentMainTeam() { return TTeamsSent::TakeMainTeam(); }

void UI_BattleSetting::CloseBattleSetting() {
    if (!IsExist()) return;
    Inst()->Close();
}

// Leaving for the character bag or character info closes the window without sending, and the
// change marks stay set. Otherwise the marks are cleared while the teams are gathered as numbers
// from 1, so team 0 is listed as 1.
void UI_BattleSetting::Close() {
    if (mStaticGoToPage == CHARACTER_BAG || mStaticGoToPage == CHARACTER_INFO) {
        CloseAndDestroy();
        return;
    }
    std::vector<std::int32_t> changed;
    for (std::int32_t i = 0; i < TEAM_COUNT; ++i) {
        std::int32_t& mark = mRecordChangeTeamSetting[static_cast<std::size_t>(i)];
        if (mark < 1) continue;
        mark = 0;
        changed.push_back(i + 1);
    }
    const auto count = static_cast<std::int32_t>(changed.size());
    SendAtkDefTeamNum();
    SendMainTeamNum();
    SendRefugeTeamNum();
    SendConnectTeamNum();
    if (count >= 1) {
        UI_NoviceTeaching::CheckNovice(203, 313);
        SendServer(count, changed);
        if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    }
    CloseAndDestroy();
}

// Takes team numbers counted from 1 and writes the teams that pass the checks into one request.
// Nothing is sent when none is left.
void UI_BattleSetting::SendServer(std::int32_t aCount, const std::vector<std::int32_t>& cTeamSetting) {
    std::vector<std::int32_t> teams;
    for (std::int32_t i = 0; i < aCount && static_cast<std::size_t>(i) < cTeamSetting.size(); ++i) {
        const std::int32_t number = cTeamSetting[static_cast<std::size_t>(i)];
        if (!UI_BattleSetting_Send_cpp::ValidTeam(number - 1)) continue;
        // Nine slot entries leave out the friend slot; a team whose friend slot is no slot cannot be written so.
        if (mTeamData[static_cast<std::size_t>(number - 1)].friendIdx >= SLOT_COUNT) {
            engine::logf(engine::LogLevel::Warning, typeName(), "team {} has friend slot {}; not sent", number,
                         mTeamData[static_cast<std::size_t>(number - 1)].friendIdx);
            continue;
        }
        teams.push_back(number);
    }
    if (teams.empty()) return;
    auto request = std::make_shared<PacketData>();
    // The count comes from the filtered list, as it must match the teams that follow: of three
    // asked for with one refused, it is 2.
    request->Push(static_cast<std::uint8_t>(teams.size()));
    for (const std::int32_t number : teams) {
        const TBattleTeam& team = mTeamData[static_cast<std::size_t>(number - 1)];
        request->Push(static_cast<std::uint8_t>(number));
        // Friend and leader slots are written from 1, so slot 0 becomes 1.
        request->Push(static_cast<std::uint8_t>(team.friendIdx + 1));
        request->Push(static_cast<std::uint8_t>(team.leaderIdx + 1));
        for (std::size_t s = 0; s < team.charIdx.size(); ++s) {
            if (s == team.friendIdx) continue;
            const std::int32_t v = team.charIdx[s];
            // An empty slot still writes its three values, as zeros, so that the entries after it
            // keep their position.
            const bool empty = v < 0;
            request->Push(empty ? std::uint8_t{0} : GFunction::GetCardBagOrder(v));
            request->Push(empty ? std::uint8_t{0} : GFunction::GetCardBagIndex(v));
            request->Push(empty ? std::uint16_t{0} : GFunction::FindCharacterByIndex(v).CardID);
        }
    }
    GFunction::SendAndWait(request, 5, 1, true);
}

// Both numbers are remembered before they are checked, so they are kept even when nothing is sent.
// The AI type and rush setting of the defence go along as they stand in GData. Teams are handed
// over counted from 0 here, unlike in SendNumber.
void UI_BattleSetting::SendAtkDefTeamNum() {
    if (!Rule().sendsAtkDef) return;
    mstaticChallengeNumber = mChoices.mChallengeNumber;
    mstaticDefendNumber = mChoices.mDefendNumber;
    if (!UI_BattleSetting_Send_cpp::ValidTeam(mChoices.mChallengeNumber) ||
        !UI_BattleSetting_Send_cpp::ValidTeam(mChoices.mDefendNumber)) {
        engine::logf(engine::LogLevel::Warning, typeName(), "class teams {} and {}: no such team; not sent",
                     mChoices.mChallengeNumber, mChoices.mDefendNumber);
        return;
    }
    UI_BattleAuto::SendClassTeams(
        {static_cast<std::uint8_t>(mChoices.mChallengeNumber), static_cast<std::uint8_t>(mChoices.mDefendNumber)},
        GData::mPvpData.defAiType, GData::mPvpData.defIsRush, false);
}

// This and the two senders below differ in message numbers and in queue; separate queues keep the
// numbers of one kind of request from mixing with another's.
void UI_BattleSetting::SendMainTeam(std::int32_t team) {
    UI_BattleSetting_Send_cpp::SendNumber(5, 15, false, team, mSentMainTeam, "main");
}
void UI_BattleSetting::SendRefugeTeam(std::int32_t team) {
    UI_BattleSetting_Send_cpp::SendNumber(16, 27, false, team, mSentRefugeTeam, "refuge");
}
void UI_BattleSetting::SendConnectTeam(std::int32_t team) {
    UI_BattleSetting_Send_cpp::SendNumber(120, 28, true, team, mSentConnectTeam, "co-op");
}

// Sends the static main team number, and only if it differs from the one in the player's data.
// Explore teams never send it.
void UI_BattleSetting::SendMainTeamNum() {
    if (mSettingType == SettingType::EXPLORE_TEAM) return;
    if (GData::mRoleData.BattleMainTeam == mstaticMainTeamNumber) return;
    SendMainTeam(mstaticMainTeamNumber);
}

// There is no comparison with an earlier number here: where the rule allows it, a valid number
// goes out at each sending close.
void UI_BattleSetting::SendRefugeTeamNum() {
    if (!Rule().sendsRefuge) return;
    mstaticRefugeNumber = mChoices.mRefugeNumber;
    SendRefugeTeam(mChoices.mRefugeNumber);
}

void UI_BattleSetting::SendConnectTeamNum() {
    if (!Rule().sendsConnect) return;
    // Only a change of the team in use is asked for; the remembered number is cleared by every set-up and
    // would ask for the same team again at every close.
    if (GData::mRoleData.BattleTeamUse == mNowTeamNumber) return;
    // The team in use is simply the page shown at closing; it is remembered only when the request
    // is due.
    mStaticNowTeamNumber = mNowTeamNumber;
    SendConnectTeam(mNowTeamNumber);
}
