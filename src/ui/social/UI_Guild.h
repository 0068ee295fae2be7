#pragma once

#include "app/FrameTask.h"
#include "data/TTeamData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PacketData;

// The guild screen. Which of its lists must be fetched again outlives the screen.
class UI_Guild : public UISingleton<UI_Guild> {
    ENGINE_COMPONENT(UI_Guild, engine::Component)

public:
    inline static bool mIsNeedGetSelfGuildData = true;
    inline static bool mIsNeedGetGuildMemberData = true;
    inline static bool mIsNeedGetApplyListData = true;
    // The next opening goes to the guild page.
    inline static bool mIsGoGuildPage = false;

    // Back to the values at start.
    static void ResetStatics() {
        mIsNeedGetSelfGuildData = true;
        mIsNeedGetGuildMemberData = true;
        mIsNeedGetApplyListData = true;
        mIsGoGuildPage = false;
    }

    // ---- what the guild messages hand the screen; each reads its part of the packet ----
    // The own guild's data (the own-guild form after the id), also without the screen.
    static void ReciveGuildData(PacketData& pd, std::int32_t guildId);
    // The own guild's data is asked for again once it is older than the screen allows.
    static void ChkSelfGuildDataTime();
    // Makes the own guild's record and member list current, then shows the guild screen (or its main page).
    static FrameTask GetGuildData(bool openUI);
    // The member list, also without the screen.
    static void ReciveGuildMemberData(PacketData& pd);
    void ReciveApplyMemberData(PacketData& pd);
    void ReciveAddFriend(PacketData& pd);
    void ReciveMemberTeam(PacketData& pd);
    void ReciveGuildMessage(PacketData& pd);
    void ReciveApplyMember(PacketData& pd);
    void ReciveOutMember(PacketData& pd);
    void ReciveSetJob(PacketData& pd);
    void ReciveFacility(PacketData& pd);
    void ReciveFacilityLvUp(PacketData& pd);
    void ReciveApplyState(PacketData& pd);

    // Keeps `flag` false for `seconds` after a list fetch, then sets it again.
    static FrameTask WaitListSpacing(bool& flag, float seconds);
    // The member and applicant lists are fetched at most every 3 s.
    static constexpr float GET_GUILD_SPACING_TIME = 3.0f;
    static FrameTask WaitListSpacingTime() {
        return WaitListSpacing(mIsNeedGetGuildMemberData, GET_GUILD_SPACING_TIME);
    }
    static FrameTask WaitApplyListSpacingTime() {
        return WaitListSpacing(mIsNeedGetApplyListData, GET_GUILD_SPACING_TIME);
    }

    // The player whose team the screen asked for, and whether its applicant page asked.
    std::uint32_t mChosenPlayerId = 0;
    bool mIsApplyPage = false;
    // Teams of guild members and of applicants by player id, as the team view shows them.
    std::map<std::uint32_t, std::vector<TTeamInfoData>> mMemberTeamDic;
    std::map<std::uint32_t, std::vector<TTeamInfoData>> mApplyTeamDic;
    // The guild message being edited, and whether its editor is open.
    std::u16string mEditMessage;
    bool mIsMessageEditorOpen = false;
    // Whether the screen shows applications as open.
    bool mIsOpenApply = false;
    // The facility whose level-up effect played last (0: none).
    std::uint16_t mLvUpEffectKind = 0;
};
