// What the guild messages hand the guild screen: the own guild, its members and applicants, their teams, jobs,
// facilities, the guild message and the application switch.

#include "ui/social/UI_Guild.h"

#include "data/GData.h"
#include "engine/runtime/Engine.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/GuildTexts.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/StaticsReset.h"
#include "ui/shop/UI_Store.h"
#include "ui/social/UI_Friend.h"
#include "ui/versus/UI_TeamInfo.h"

#include <memory>
#include <vector>

// Back to the values at start: tests start each engine anew.
namespace UI_Guild_cpp {
const StaticsReset kStaticsReset(&UI_Guild::ResetStatics);
}

namespace UI_Guild_cpp {

// Looks the name up in the current member data, so call it while the player is still listed there.
std::u16string MemberName(std::uint32_t playerId) { return GFunction::GetGuildMemberData(playerId).playerName; }

// Gives a pointer into the guild record, so that the caller writes the field in place: kind 3
// gives guildDefBaseNeedValue. FacilityLvOf uses the same numbering for the levels.
std::int32_t* NeedValueOf(TGuildData& guild, std::uint8_t kind) {
    switch (kind) {
        case 1: return &guild.guildBaseNeedValue;
        case 2: return &guild.guildAtkBaseNeedValue;
        case 3: return &guild.guildDefBaseNeedValue;
        case 4: return &guild.guildEnergyBaseNeedValue;
        default: return nullptr;
    }
}

std::uint16_t* FacilityLvOf(TGuildData& guild, std::uint16_t kind) {
    switch (kind) {
        case 1: return &guild.guildBaseLv;
        case 2: return &guild.guildAtkBaseLv;
        case 3: return &guild.guildDefBaseLv;
        case 4: return &guild.guildEnergyBaseLv;
        default: return nullptr;
    }
}

}  // namespace UI_Guild_cpp

void UI_Guild::ReciveGuildData() {
    SetUI(EShowPage::MAIN);
    SetMain();
}

void UI_Guild::OpenGuildPageIfAsked() {
    // Without the bottom bar the request stays set, so a later call can still open the page.
    if (IsExist() || !mIsGoGuildPage || !UI_MainBottom::IsExist()) return;
    // Cleared before opening, so one request opens the page once.
    mIsGoGuildPage = false;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::GUILD, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_Guild::ReciveApplyMemberData(TGuildMemberList applicants) {
    // The list came by value, so the move empties only this method's copy and the reply keeps its
    // own. It is stored before the page is shown.
    GData::mGuildApplyMemberDataList = std::move(applicants);
    FrameTaskManager::StartFrameTaskEx(WaitApplyListSpacingTime(), false);
    ShowUI(EShowPage::APPLYLIST);
}

void UI_Guild::ShowGuildLeftMsg(bool leader) {
    UI_MsgBox::Inst()->ShowOneBtnMsg(leader ? GuildTexts::GoneAsMaster : GuildTexts::GoneAsMember,
                                     [](const std::vector<std::int32_t>&) { GFunction::OpenHomePage(); }, {});
}

void UI_Guild::TakeGuildLeft(const TGuildLeft& left) {
    if (!UI_Store::ExistAndVisible()) ShowGuildLeftMsg(left.leader);
}

void UI_Guild::TakeFriendRequestAnswer(const TFriendRequestAnswer& answer) {
    if (!UI_Friend::IsExist()) ReciveAddFriend(answer);
}

// Results 0 to 7 pick the texts 50006 to 50013: result 5 shows 50011 with the player's name,
// result 6 shows 50012 as it is. A higher result shows nothing.
void UI_Guild::ReciveAddFriend(const TFriendRequestAnswer& answer) {
    const std::uint8_t result = answer.result;
    const std::uint32_t playerId = answer.playerId;
    if (result > 7) return;
    const std::int32_t textId = 50006 + result;
    const bool named = result <= 3 || result == 5;
    if (named)
        UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(textId, UI_Guild_cpp::MemberName(playerId)));
    else
        UI_MsgBox::ShowOk(textId);
}

// The team is filed under the player of the last clicked row, and the page shown decides whether
// it goes to the applicants' or the members' teams.
void UI_Guild::ReciveMemberTeam(const TTeamView& view) {
    // A team once fetched stays for the screen's life; the first answer is the one kept.
    (mShowPage == EShowPage::APPLYLIST ? mMembers.mApplyTeamDic : mMembers.mMemberTeamDic)
        .try_emplace(mMembers.mChosenPlayerId, view.team);
    // The slots follow the same rule as the team: the first ones fetched for a player stay.
    mMembers.mTeamSlotDic.try_emplace(mMembers.mChosenPlayerId, view.friendIdx, view.leaderIdx);
    // This call gets only the player id, so the team and slots are stored before it.
    OpenTeamInfo(mMembers.mChosenPlayerId);
}

// Results 0 and 1 act when the player presses OK in the box, not when the answer arrives; other
// results do nothing.
void UI_Guild::ReciveGuildMessage(std::uint8_t result) {
    if (result == 0) {
        // The message as it was sent: a later edit in the open editor is not what the server accepted.
        UI_MsgBox::Inst()->ShowOneBtnMsg(GuildTexts::MessageSet,
                                         [message = mMessage.mEditMessage](const std::vector<std::int32_t>&) {
                                             // The guild record may be gone by the time OK is
                                             // pressed. The message is stored in escaped form,
                                             // which EditableMessage turns back for the editor.
                                             if (GData::mSelfGuildData)
                                                 GData::mSelfGuildData->guildMessage = GFunction::EscapeMarkup(message);
                                             // The record is updated even when the screen was
                                             // closed behind the box; only the label and the
                                             // editor need the screen.
                                             if (!IsExist()) return;
                                             Inst()->ResetGuildMessage();
                                             Inst()->OpenOrCloseEditUI(false, false);
                                         },
                                         {});
    } else if (result == 1) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(GuildTexts::Busy,
                                         [](const std::vector<std::int32_t>&) {
                                             // The stored message stays as it was, and the editor
                                             // closes without asking for its text to be cleared.
                                             if (IsExist()) Inst()->OpenOrCloseEditUI(false, false);
                                         },
                                         {});
    }
}

// Result 0 makes the applicant a member and result 3 drops the applicant, both once OK is pressed.
// Results 1, 2 and 4 only show their text, and others are ignored.
void UI_Guild::ReciveApplyMember(const TGuildMemberAnswer& answer) {
    const std::uint8_t result = answer.result;
    const std::uint32_t playerId = answer.playerId;
    switch (result) {
        case 0:
            UI_MsgBox::Inst()->ShowOneBtnMsg(
                GFunction::GetFormatCommStr(GuildTexts::ApplyAccepted,
                                            GFunction::GetGuildApplyMemberData(playerId).playerName),
                [playerId](const std::vector<std::int32_t>&) {
                    auto& applicants = GData::mGuildApplyMemberDataList;
                    const auto it = applicants.find(playerId);
                    // The applicant may have left the list while the box was open; then only the
                    // windows are brought up to date.
                    if (it != applicants.end()) {
                        // Both lists share the one record, which replaces an entry the player
                        // already has. It must be inserted before the erase, which ends the
                        // iterator; an empty record is erased without becoming a member.
                        if (it->second) GData::mGuildMemberDataList.insert_or_assign(playerId, it->second);
                        applicants.erase(it);
                    }
                    if (UI_TeamInfo::IsExist()) UI_TeamInfo::Inst()->CloseTeamInfo();
                    if (IsExist()) Inst()->AfterApplicantLeft();
                },
                {});
            return;
        case 1: UI_MsgBox::ShowOk(GuildTexts::Busy); return;
        case 2: UI_MsgBox::ShowOk(GuildTexts::ApplicantAnswer2); return;
        case 3:
            UI_MsgBox::Inst()->ShowOneBtnMsg(GuildTexts::ApplicantAnswer3,
                                             [playerId](const std::vector<std::int32_t>&) {
                                                 // Without the screen nothing is refused, and the
                                                 // applicant stays in the stored list.
                                                 if (IsExist()) Inst()->RefuseApplicant(playerId);
                                             },
                                             {});
            return;
        case 4: UI_MsgBox::ShowOk(GuildTexts::ApplicantAnswer4); return;
        default: return;
    }
}

void UI_Guild::ReciveOutMember(const TGuildMemberAnswer& answer) {
    const std::uint8_t result = answer.result;
    const std::uint32_t playerId = answer.playerId;
    // Busy shows its box and then leaves through the next check, as does each other result but 0.
    if (result == 1) UI_MsgBox::ShowOk(GuildTexts::Busy);
    if (result != 0) return;
    // The name is read now, while the member is still stored; the callback erases the record only
    // after OK.
    UI_MsgBox::Inst()->ShowOneBtnMsg(
        GFunction::GetFormatCommStr(GuildTexts::MemberOut, UI_Guild_cpp::MemberName(playerId)),
        [playerId](const std::vector<std::int32_t>&) {
            // Erasing an id that is no longer there does nothing, so a member list fetched anew in
            // the meantime does no harm.
            GData::mGuildMemberDataList.erase(playerId);
            if (UI_TeamInfo::IsExist()) UI_TeamInfo::Inst()->CloseTeamInfo();
            if (IsExist()) Inst()->SetList();
        },
        {});
}

void UI_Guild::ReciveSetJob(const TGuildJobAnswer& answer) {
    const std::uint8_t result = answer.result;
    const std::uint32_t playerId = answer.playerId;
    const std::uint8_t rank = answer.rank;
    if (result == 1) UI_MsgBox::ShowOk(GuildTexts::Busy);
    if (result != 0) return;
    // The member and the rank are both checked before any rank changes, so a dropped answer leaves
    // the list as it was.
    const auto it = GData::mGuildMemberDataList.find(playerId);
    if (it == GData::mGuildMemberDataList.end() || !it->second) {
        engine::logf(engine::LogLevel::Error, "UI_Guild", "job set (18,41) for player {} not in the guild; dropped",
                     playerId);
        return;
    }
    if (rank > 2) {
        engine::logf(engine::LogLevel::Error, "UI_Guild", "job set (18,41) to job {}, which no member holds; dropped",
                     rank);
        return;
    }
    // Stays 0 when no member held rank 1 or when the rank being set is not 1.
    std::uint32_t formerMaster = 0;
    // Keeps a single master: each holder of rank 1 drops to 2 before the new rank is written. The
    // order matters when the player named is already the master, who goes from 1 to 2 and back to
    // 1 below.
    if (rank == 1)
        for (auto& [id, member] : GData::mGuildMemberDataList)
            if (member && member->guildRank == 1) {
                formerMaster = id;
                member->guildRank = 2;
            }
    it->second->guildRank = rank;
    // A changed job other than master redraws the job list. If the own player was the master until
    // now, the screen goes back to the main page instead.
    if (mShowPage == EShowPage::SETJOB_LIST) {
        if (rank != 1)
            SetList();
        else if (formerMaster == GData::mPlayerLoginInfo.playerID)
            ShowUI(EShowPage::MAIN);
    } else if (mShowPage == EShowPage::MAIN) {
        SetMain();
    }
}

// The answer carries the player's new point total, not the amount given, so the gain is worked out
// here from the total held before.
void UI_Guild::ReciveFacility(const TGuildContribution& contribution) {
    const std::uint8_t kind = contribution.kind;
    const bool hasNeed = contribution.hasNeed;
    const std::int32_t need = contribution.need;
    const std::int32_t points = contribution.points;
    if (hasNeed && GData::mSelfGuildData) *UI_Guild_cpp::NeedValueOf(*GData::mSelfGuildData, kind) = need;
    const std::uint32_t self = GData::mPlayerLoginInfo.playerID;
    const auto it = GData::mGuildMemberDataList.find(self);
    TGuildMemberData* member = it != GData::mGuildMemberDataList.end() ? it->second.get() : nullptr;
    // Read before both totals are overwritten below. The role's total stands in when the player
    // has no member record, and 64 bits hold its whole unsigned range.
    const std::int64_t old = member ? member->guildPoint : static_cast<std::int64_t>(GData::mRoleData.guildPointAll);
    if (member) member->guildPoint = points;
    GData::mRoleData.guildPointAll = static_cast<std::uint32_t>(points);
    // The missions count a contribution only against the player's own member record.
    if (member && points > old) {
        // The first condition takes the gain and the second the new total: going from 5000 to 6000
        // points reports 1000 and then 6000. Requiring a rise above also keeps the unsigned gain
        // from wrapping.
        GMissionMgr::UpdateMissionCond(EMissionCond::OrgSacPt, 0, static_cast<std::uint32_t>(points - old));
        GMissionMgr::UpdateMissionCond(EMissionCond::AccuOrgSacPt, 0, static_cast<std::uint32_t>(points));
    }
    // The box closes and the facility page is set again once the new values are stored.
    OpenOrCloseContribution(false);
    SetBase();
}

void UI_Guild::ReciveFacilityLvUp(const TGuildFacilityLevel& facility) {
    const std::uint16_t kind = facility.kind;
    const std::uint16_t level = facility.level;
    // Without a guild record there is no level to raise, so neither the effect kind nor a box is
    // touched.
    if (!GData::mSelfGuildData) return;
    TGuildData& guild = *GData::mSelfGuildData;
    *UI_Guild_cpp::FacilityLvOf(guild, kind) = level;
    // The member limit follows the base's level through the checked look-up: a level the table lacks gives 0.
    if (kind == 1) guild.guildMemberMaxCount = GFunction::GetGuildFacilityValue(1, level);
    // Kinds count from 1 and the boxes from 0, so kind 1 plays on box 0.
    mFacilities.mLvUpEffectKind = kind;
    // The boxes show the new level at their next refresh; a page never opened has no box to play on.
    const TGuildBase& box = mFacilities.mGuildBase[static_cast<std::size_t>(kind - 1)];
    // The task takes its own copy of the box, so it does not refer back to the array.
    if (box.baseObj) FrameTaskManager::StartFrameTaskEx(TGuildBase::ShowLvUpEff(box));
}

void UI_Guild::ReciveApplyState(std::uint8_t result) {
    if (result == 0) {
        // The answer brings no state of its own, so success flips the one the screen holds; a
        // failed request leaves flag and button alone.
        mMainPage.mIsOpenApply = !mMainPage.mIsOpenApply;
        SetApplyStateBtn(mMainPage.mIsOpenApply);
    }
    if (result == 1) UI_MsgBox::ShowOk(GuildTexts::Busy);
}
