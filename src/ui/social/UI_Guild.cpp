// What the guild messages hand the guild screen: the own guild, its members and applicants, their teams, jobs,
// facilities, the guild message and the application switch.

#include "ui/social/UI_Guild.h"

#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/runtime/Engine.h"
#include "engine/tasks/Wait.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/GuildTexts.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/UI_TeamInfo.h"

#include <memory>
#include <vector>

// Back to the values at start: tests start each engine anew.
bool UI_Guild::sResetHooked = (engine::addResetHook(&UI_Guild::ResetStatics), true);

namespace UI_Guild_cpp {

constexpr std::int32_t kMessageSetText = 50131;

constexpr std::int32_t kBusyText = 50124;

void Box(std::int32_t textId) { UI_MsgBox::Inst()->ShowOneBtnMsg(textId, {}, {}); }
void Box(const std::u16string& text) { UI_MsgBox::Inst()->ShowOneBtnMsg(text, {}, {}); }

// n member or applicant entries by player id, or nothing when the list is cut short.
bool ReadGuildMembers(PacketData& pd, bool withRank,
                      GData::Dic<std::uint32_t, std::shared_ptr<TGuildMemberData>>& dic) {
    GData::Dic<std::uint32_t, std::shared_ptr<TGuildMemberData>> read;
    pd.ReadList<std::uint8_t>([&](PacketData& p) {
        auto member = std::make_shared<TGuildMemberData>(GFunction::ReadGuildMemberEntry(p, withRank));
        const std::uint32_t id = member->playerId;
        read.insert_or_assign(id, std::move(member));
    });
    if (pd.CutShort("UI_Guild", withRank ? "guild member list (18,45)" : "guild applicant list (18,36)")) return false;
    dic = std::move(read);
    return true;
}

std::u16string MemberName(std::uint32_t playerId) { return GFunction::GetGuildMemberData(playerId).playerName; }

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

FrameTask UI_Guild::WaitListSpacing(bool& flag, float seconds) {
    flag = false;
    // A throttle of the player's requests: real seconds, as the friend lists' throttle counts them.
    co_yield engine::realSeconds(seconds);
    flag = true;
}

void UI_Guild::ReciveGuildData(PacketData& pd, std::int32_t guildId) {
    TGuildData guild;
    guild.guildID = guildId;
    GFunction::ReadGuildEntry(pd, guild, false, true, true);
    if (pd.CutShort("UI_Guild", "own guild data (18,31)")) return;
    // The stamp of the own guild's arrival counts on the real running time, as every other fetch stamp does, so
    // a changed device clock cannot make the data look fresh or stale.
    GData::mStaticSelfGuildDataTicks = GTimes::GetRealTimeTicks();
    mIsNeedGetSelfGuildData = false;
    // Written through: whoever holds the own guild's record sees the new data.
    if (!GData::mSelfGuildData) GData::mSelfGuildData = std::make_shared<TGuildData>();
    *GData::mSelfGuildData = std::move(guild);
    if (IsExist()) {
        Inst()->SetUI(EShowPage::MAIN);
        Inst()->SetMain();
        return;
    }
    if (!mIsGoGuildPage || !UI_MainBottom::IsExist()) return;
    mIsGoGuildPage = false;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::GUILD, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_Guild::ReciveGuildMemberData(PacketData& pd) {
    if (!UI_Guild_cpp::ReadGuildMembers(pd, true, GData::mGuildMemberDataList)) return;
    FrameTaskManager::StartFrameTaskEx(WaitListSpacingTime(), false);
}

void UI_Guild::ReciveApplyMemberData(PacketData& pd) {
    if (!UI_Guild_cpp::ReadGuildMembers(pd, false, GData::mGuildApplyMemberDataList)) return;
    FrameTaskManager::StartFrameTaskEx(WaitApplyListSpacingTime(), false);
    ShowUI(EShowPage::APPLYLIST);
}

void UI_Guild::ReciveAddFriend(const TFriendRequestAnswer& answer) {
    const std::uint8_t result = answer.result;
    const std::uint32_t playerId = answer.playerId;
    if (result > 7) return;
    const std::int32_t textId = 50006 + result;
    const bool named = result <= 3 || result == 5;
    if (named)
        UI_Guild_cpp::Box(GFunction::GetFormatCommStr(textId, UI_Guild_cpp::MemberName(playerId)));
    else
        UI_Guild_cpp::Box(textId);
}

void UI_Guild::ReciveMemberTeam(const TTeamView& view) {
    // A team once fetched stays for the screen's life; the first answer is the one kept.
    (mShowPage == EShowPage::APPLYLIST ? mApplyTeamDic : mMemberTeamDic).try_emplace(mChosenPlayerId, view.team);
    mTeamSlotDic.try_emplace(mChosenPlayerId, view.friendIdx, view.leaderIdx);
    OpenTeamInfo(mChosenPlayerId);
}

void UI_Guild::ReciveGuildMessage(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_Guild", "guild message answer (18,35)")) return;
    if (result == 0) {
        // The message as it was sent: a later edit in the open editor is not what the server accepted.
        UI_MsgBox::Inst()->ShowOneBtnMsg(UI_Guild_cpp::kMessageSetText,
                                         [message = mEditMessage](const std::vector<std::int32_t>&) {
                                             if (GData::mSelfGuildData)
                                                 GData::mSelfGuildData->guildMessage = GFunction::EscapeMarkup(message);
                                             if (!IsExist()) return;
                                             Inst()->ResetGuildMessage();
                                             Inst()->OpenOrCloseEditUI(false, false);
                                         },
                                         {});
    } else if (result == 1) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(UI_Guild_cpp::kBusyText,
                                         [](const std::vector<std::int32_t>&) {
                                             if (IsExist()) Inst()->OpenOrCloseEditUI(false, false);
                                         },
                                         {});
    }
}

void UI_Guild::ReciveApplyMember(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto playerId = pd.Get<std::uint32_t>();
    if (pd.CutShort("UI_Guild", "applicant answer (18,37)")) return;
    switch (result) {
        case 0:
            UI_MsgBox::Inst()->ShowOneBtnMsg(
                GFunction::GetFormatCommStr(GuildTexts::ApplyAccepted,
                                            GFunction::GetGuildApplyMemberData(playerId).playerName),
                [playerId](const std::vector<std::int32_t>&) {
                    auto& applicants = GData::mGuildApplyMemberDataList;
                    const auto it = applicants.find(playerId);
                    if (it != applicants.end()) {
                        if (it->second) GData::mGuildMemberDataList.insert_or_assign(playerId, it->second);
                        applicants.erase(it);
                    }
                    if (UI_TeamInfo::IsExist()) UI_TeamInfo::Inst()->CloseTeamInfo();
                    if (IsExist()) Inst()->AfterApplicantLeft();
                },
                {});
            return;
        case 1: UI_Guild_cpp::Box(UI_Guild_cpp::kBusyText); return;
        case 2: UI_Guild_cpp::Box(50179); return;
        case 3:
            UI_MsgBox::Inst()->ShowOneBtnMsg(50180,
                                             [playerId](const std::vector<std::int32_t>&) {
                                                 if (IsExist()) Inst()->RefuseApplicant(playerId);
                                             },
                                             {});
            return;
        case 4: UI_Guild_cpp::Box(50122); return;
        default: return;
    }
}

void UI_Guild::ReciveOutMember(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto playerId = pd.Get<std::uint32_t>();
    if (pd.CutShort("UI_Guild", "member expelled (18,40)")) return;
    if (result == 1) UI_Guild_cpp::Box(UI_Guild_cpp::kBusyText);
    if (result != 0) return;
    UI_MsgBox::Inst()->ShowOneBtnMsg(
        GFunction::GetFormatCommStr(GuildTexts::MemberOut, UI_Guild_cpp::MemberName(playerId)),
        [playerId](const std::vector<std::int32_t>&) {
            GData::mGuildMemberDataList.erase(playerId);
            if (UI_TeamInfo::IsExist()) UI_TeamInfo::Inst()->CloseTeamInfo();
            if (IsExist()) Inst()->SetList();
        },
        {});
}

void UI_Guild::ReciveSetJob(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto playerId = pd.Get<std::uint32_t>();
    const auto rank = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_Guild", "job set (18,41)")) return;
    if (result == 1) UI_Guild_cpp::Box(UI_Guild_cpp::kBusyText);
    if (result != 0) return;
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
    std::uint32_t formerMaster = 0;
    if (rank == 1)
        for (auto& [id, member] : GData::mGuildMemberDataList)
            if (member && member->guildRank == 1) {
                formerMaster = id;
                member->guildRank = 2;
            }
    it->second->guildRank = rank;
    if (mShowPage == EShowPage::SETJOB_LIST) {
        if (rank != 1)
            SetList();
        else if (formerMaster == GData::mPlayerLoginInfo.playerID)
            ShowUI(EShowPage::MAIN);
    } else if (mShowPage == EShowPage::MAIN) {
        SetMain();
    }
}

void UI_Guild::ReciveFacility(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_Guild", "contribution (18,43)") || result != 0) return;
    const auto kind = pd.Get<std::uint8_t>();
    const bool hasNeed = kind >= 1 && kind <= 4;
    const std::int32_t need = hasNeed ? pd.Get<std::int32_t>() : 0;
    const std::int32_t points = pd.Get<std::int32_t>();
    if (pd.CutShort("UI_Guild", "contribution (18,43)")) return;
    if (hasNeed && GData::mSelfGuildData) *UI_Guild_cpp::NeedValueOf(*GData::mSelfGuildData, kind) = need;
    const std::uint32_t self = GData::mPlayerLoginInfo.playerID;
    const auto it = GData::mGuildMemberDataList.find(self);
    TGuildMemberData* member = it != GData::mGuildMemberDataList.end() ? it->second.get() : nullptr;
    const std::int64_t old = member ? member->guildPoint : static_cast<std::int64_t>(GData::mRoleData.guildPointAll);
    if (member) member->guildPoint = points;
    GData::mRoleData.guildPointAll = static_cast<std::uint32_t>(points);
    // The missions count a contribution only against the player's own member record.
    if (member && points > old) {
        GMissionMgr::UpdateMissionCond(EMissionCond::OrgSacPt, 0, static_cast<std::uint32_t>(points - old));
        GMissionMgr::UpdateMissionCond(EMissionCond::AccuOrgSacPt, 0, static_cast<std::uint32_t>(points));
    }
    OpenOrCloseContribution(false);
    SetBase();
}

void UI_Guild::ReciveFacilityLvUp(PacketData& pd) {
    const auto kind = pd.Get<std::uint16_t>();
    if (pd.CutShort("UI_Guild", "facility level (18,46)") || kind < 1 || kind > 4) return;
    const auto level = pd.Get<std::uint16_t>();
    if (pd.CutShort("UI_Guild", "facility level (18,46)") || !GData::mSelfGuildData) return;
    TGuildData& guild = *GData::mSelfGuildData;
    *UI_Guild_cpp::FacilityLvOf(guild, kind) = level;
    // The member limit follows the base's level through the checked look-up: a level the table lacks gives 0.
    if (kind == 1) guild.guildMemberMaxCount = GFunction::GetGuildFacilityValue(1, level);
    mLvUpEffectKind = kind;
    // The boxes show the new level at their next refresh; a page never opened has no box to play on.
    const TGuildBase& box = mFacilities.mGuildBase[static_cast<std::size_t>(kind - 1)];
    if (box.baseObj) FrameTaskManager::StartFrameTaskEx(TGuildBase::ShowLvUpEff(box));
}

void UI_Guild::ReciveApplyState(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_Guild", "application switch (18,51)")) return;
    if (result == 0) {
        mIsOpenApply = !mIsOpenApply;
        SetApplyStateBtn(mIsOpenApply);
    }
    if (result == 1) UI_Guild_cpp::Box(UI_Guild_cpp::kBusyText);
}
