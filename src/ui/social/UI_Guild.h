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
    static void ChkSelfGuildDataTime() { engine::log(engine::LogLevel::Info, "UI_Guild", "ChkSelfGuildDataTime"); }
    // Asks for the own guild's data and opens the guild screen.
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

    // Keeps `flag` false for the spacing time of a list fetch, then sets it again.
    static FrameTask WaitListSpacing(bool& flag);
    static FrameTask WaitListSpacingTime() { return WaitListSpacing(mIsNeedGetGuildMemberData); }
    static FrameTask WaitApplyListSpacingTime() { return WaitListSpacing(mIsNeedGetApplyListData); }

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
