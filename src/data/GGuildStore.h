#pragma once

#include "app/FrameTask.h"
#include "data/TSocialReplies.h"

// The own guild's record and member list as the guild messages bring them, and which of the guild's lists must be
// fetched again. Both outlive the guild page: the handlers write here whether or not the page exists, and the page
// reads what is stored and follows the record's notice while it exists.
class GGuildStore {
public:
    GGuildStore() = delete;

    // The own guild's record (18,31): stamped, written through to whoever holds the record, and told as
    // TSelfGuildStored.
    static void SetSelfGuild(TGuildData guild);
    // The member list (18,45), after which the list is not fetched again for GET_GUILD_SPACING_TIME.
    static void SetMembers(TGuildMemberList members);

    // Keeps `flag` false for `seconds` after a list fetch, then sets it again.
    static FrameTask WaitListSpacing(bool& flag, float seconds);
    // The member and applicant lists are fetched at most every 3 s.
    static constexpr float GET_GUILD_SPACING_TIME = 3.0f;
    static FrameTask WaitMemberListSpacing() {
        return WaitListSpacing(mIsNeedGetGuildMemberData, GET_GUILD_SPACING_TIME);
    }
    static FrameTask WaitApplyListSpacing() { return WaitListSpacing(mIsNeedGetApplyListData, GET_GUILD_SPACING_TIME); }

    inline static bool mIsNeedGetSelfGuildData = true;
    inline static bool mIsNeedGetGuildMemberData = true;
    inline static bool mIsNeedGetApplyListData = true;

    // Back to the values at start.
    static void Reset() {
        mIsNeedGetSelfGuildData = true;
        mIsNeedGetGuildMemberData = true;
        mIsNeedGetApplyListData = true;
    }
};
