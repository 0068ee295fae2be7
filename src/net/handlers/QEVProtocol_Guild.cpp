// Main 18: guild lists, one guild's details, applying, creating and leaving, the own guild, its members and
// applicants, jobs, facilities, the guild message, the application switch and the new-applicant notice. Most
// answers go whole to the guild screen that asked; that screen reads the payload.

#include "data/GData.h"
#include "data/GGuildStore.h"
#include "data/ReplyNotice.h"
#include "data/TRoleData.h"
#include "data/TSocialReplies.h"
#include "net/handlers/QEVProtocol.h"
#include "net/handlers/SocialMsg.h"
#include "rules/GFunction.h"
#include "rules/texts/GuildTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildInfo.h"
#include "ui/social/UI_GuildMenu.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace QEVProtocol_Guild_cpp {

// Byte count, then the members (withRank: the member list's form) or applicants by player id; nothing for a list
// cut short.
std::optional<TGuildMemberList> ReadGuildMembers(PacketData& pd, bool withRank) {
    TGuildMemberList read;
    pd.ReadList<std::uint8_t>([&](PacketData& p) {
        auto member = std::make_shared<TGuildMemberData>(GFunction::ReadGuildMemberEntry(p, withRank));
        const std::uint32_t id = member->playerId;
        read.insert_or_assign(id, std::move(member));
    });
    if (pd.CutShort("UI_Guild", withRank ? "guild member list (18,45)" : "guild applicant list (18,36)"))
        return std::nullopt;
    return read;
}

// A byte result for the guild screen.
std::optional<std::uint8_t> ReadGuildResult(PacketData& pd, std::string_view what) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_Guild", what)) return std::nullopt;
    return result;
}

// Byte result, uint player id.
std::optional<TGuildMemberAnswer> ReadMemberAnswer(PacketData& pd, std::string_view what) {
    TGuildMemberAnswer answer;
    answer.result = pd.Get<std::uint8_t>();
    answer.playerId = pd.Get<std::uint32_t>();
    if (pd.CutShort("UI_Guild", what)) return std::nullopt;
    return answer;
}

// Byte count, then the guilds in the list form; nothing for a list cut short.
std::optional<std::vector<std::shared_ptr<TGuildData>>> ReadGuildList(PacketData& pd, std::string_view what) {
    std::vector<std::shared_ptr<TGuildData>> read = pd.ReadList<std::uint8_t>([](PacketData& p) {
        auto guild = std::make_shared<TGuildData>();
        GFunction::ReadGuildEntry(p, *guild, true, false, false);
        return guild;
    });
    if (pd.CutShort("UI_GuildMenu", what)) return std::nullopt;
    return read;
}

// A byte result for the guild menu.
std::optional<std::uint8_t> ReadMenuResult(PacketData& pd, std::string_view what) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_GuildMenu", what)) return std::nullopt;
    return result;
}

// Another guild's record after its id, with or without its message.
std::optional<TGuildData> ReadOtherGuild(PacketData& pd, std::int32_t guildId, bool withMessage, const char* reader) {
    TGuildData guild;
    guild.guildID = guildId;
    GFunction::ReadGuildEntry(pd, guild, false, withMessage, false);
    if (pd.CutShort(reader, "guild details (18,31)")) return std::nullopt;
    return guild;
}

// Result 1 of the pushed answers: the guild is busy.
void BusyOnOne(PacketData& pd, std::string_view what) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, what)) return;
    if (result == 1) UI_MsgBox::ShowOk(GuildTexts::Busy);
}

}  // namespace QEVProtocol_Guild_cpp

// The guild pages follow their replies for as long as they exist; a reply no page follows is not read, so that a
// frame cut short is logged only where a page would have taken it.

void QEVProtocol::NetMsg_018_000(PacketData& pd) {
    if (!ReplyNotice<TGuildAppliedList>::Followed()) return;
    if (auto list = QEVProtocol_Guild_cpp::ReadGuildList(pd, "applied-to list (18,0)"))
        ReplyNotice<TGuildAppliedList>::Publish({std::move(*list)});
}
void QEVProtocol::NetMsg_018_001(PacketData& pd) {
    if (!ReplyNotice<TGuildApplyCancelled>::Followed()) return;
    if (const auto result = QEVProtocol_Guild_cpp::ReadMenuResult(pd, "application cancelled (18,1)"))
        ReplyNotice<TGuildApplyCancelled>::Publish({*result});
}
void QEVProtocol::NetMsg_018_030(PacketData& pd) {
    if (!ReplyNotice<TGuildSearchList>::Followed()) return;
    if (auto list = QEVProtocol_Guild_cpp::ReadGuildList(pd, "guild search (18,30)"))
        ReplyNotice<TGuildSearchList>::Publish({std::move(*list)});
}

void QEVProtocol::NetMsg_018_031(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "guild details (18,31)")) return;
    if (result == 1) {
        UI_MsgBox::ShowOk(GuildTexts::Gone);
        UI_GuildInfo::CloseAndDestroy();
        return;
    }
    if (result != 0) return;
    const auto guildId = pd.Get<std::int32_t>();
    if (MsgCutShort(pd, "guild details (18,31)")) return;
    const bool isOwn = guildId >= 0 && static_cast<std::uint32_t>(guildId) == GData::mRoleData.guildId;
    if (!isOwn) {
        // The server sends the one record after the id; each screen reads it from there, on its own copy.
        if (ReplyNotice<TGuildMenuDetails>::Followed()) {
            PacketData forMenu = pd;
            if (auto guild = QEVProtocol_Guild_cpp::ReadOtherGuild(forMenu, guildId, true, "UI_GuildMenu"))
                ReplyNotice<TGuildMenuDetails>::Publish({std::move(*guild)});
        }
        if (ReplyNotice<TGuildInfoDetails>::Followed()) {
            if (auto guild = QEVProtocol_Guild_cpp::ReadOtherGuild(pd, guildId, false, "UI_GuildInfo"))
                ReplyNotice<TGuildInfoDetails>::Publish({std::move(*guild)});
        }
        return;
    }
    if (GData::mRoleData.guildId == 0) return;
    TGuildData guild;
    guild.guildID = guildId;
    GFunction::ReadGuildEntry(pd, guild, false, true, true);
    if (pd.CutShort("UI_Guild", "own guild data (18,31)")) return;
    GGuildStore::SetSelfGuild(std::move(guild));
    UI_Guild::OpenGuildPageIfAsked();
}

void QEVProtocol::NetMsg_018_033(PacketData& pd) {
    if (!ReplyNotice<TGuildApplySent>::Followed()) return;
    if (const auto result = QEVProtocol_Guild_cpp::ReadMenuResult(pd, "application sent (18,33)"))
        ReplyNotice<TGuildApplySent>::Publish({*result});
}
void QEVProtocol::NetMsg_018_034(PacketData& pd) {
    if (!ReplyNotice<TGuildCreateAnswer>::Followed()) return;
    TGuildCreateAnswer answer;
    answer.result = pd.Get<std::uint8_t>();
    if (answer.result == 6) answer.seconds = pd.Get<std::int32_t>();
    if (pd.CutShort("UI_GuildMenu", "guild created (18,34)")) return;
    ReplyNotice<TGuildCreateAnswer>::Publish(answer);
}
void QEVProtocol::NetMsg_018_035(PacketData& pd) {
    if (!ReplyNotice<TGuildMessageAnswer>::Followed()) return;
    if (const auto result = QEVProtocol_Guild_cpp::ReadGuildResult(pd, "guild message answer (18,35)"))
        ReplyNotice<TGuildMessageAnswer>::Publish({*result});
}
void QEVProtocol::NetMsg_018_036(PacketData& pd) {
    if (!ReplyNotice<TGuildApplicants>::Followed()) return;
    if (auto applicants = QEVProtocol_Guild_cpp::ReadGuildMembers(pd, false))
        ReplyNotice<TGuildApplicants>::Publish({std::move(*applicants)});
}
void QEVProtocol::NetMsg_018_037(PacketData& pd) {
    if (!ReplyNotice<TGuildApplicantAnswer>::Followed()) return;
    if (const auto answer = QEVProtocol_Guild_cpp::ReadMemberAnswer(pd, "applicant answer (18,37)"))
        ReplyNotice<TGuildApplicantAnswer>::Publish({*answer});
}
void QEVProtocol::NetMsg_018_040(PacketData& pd) {
    if (!ReplyNotice<TGuildExpelAnswer>::Followed()) return;
    if (const auto answer = QEVProtocol_Guild_cpp::ReadMemberAnswer(pd, "member expelled (18,40)"))
        ReplyNotice<TGuildExpelAnswer>::Publish({*answer});
}
void QEVProtocol::NetMsg_018_041(PacketData& pd) {
    if (!ReplyNotice<TGuildJobAnswer>::Followed()) return;
    TGuildJobAnswer answer;
    answer.result = pd.Get<std::uint8_t>();
    answer.playerId = pd.Get<std::uint32_t>();
    answer.rank = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_Guild", "job set (18,41)")) return;
    ReplyNotice<TGuildJobAnswer>::Publish(answer);
}
void QEVProtocol::NetMsg_018_043(PacketData& pd) {
    if (!ReplyNotice<TGuildContribution>::Followed()) return;
    // Byte result; result 0: byte kind, for kinds 1 to 4 the facility's new need, then the player's points.
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_Guild", "contribution (18,43)") || result != 0) return;
    TGuildContribution contribution;
    contribution.kind = pd.Get<std::uint8_t>();
    contribution.hasNeed = contribution.kind >= 1 && contribution.kind <= 4;
    if (contribution.hasNeed) contribution.need = pd.Get<std::int32_t>();
    contribution.points = pd.Get<std::int32_t>();
    if (pd.CutShort("UI_Guild", "contribution (18,43)")) return;
    ReplyNotice<TGuildContribution>::Publish(contribution);
}
void QEVProtocol::NetMsg_018_045(PacketData& pd) {
    if (auto members = QEVProtocol_Guild_cpp::ReadGuildMembers(pd, true)) GGuildStore::SetMembers(std::move(*members));
}
void QEVProtocol::NetMsg_018_046(PacketData& pd) {
    if (!ReplyNotice<TGuildFacilityLevel>::Followed()) return;
    // Ushort kind (1 to 4), ushort level.
    TGuildFacilityLevel facility;
    facility.kind = pd.Get<std::uint16_t>();
    if (pd.CutShort("UI_Guild", "facility level (18,46)") || facility.kind < 1 || facility.kind > 4) return;
    facility.level = pd.Get<std::uint16_t>();
    if (pd.CutShort("UI_Guild", "facility level (18,46)")) return;
    ReplyNotice<TGuildFacilityLevel>::Publish(facility);
}

void QEVProtocol::NetMsg_018_047(PacketData& pd) { QEVProtocol_Guild_cpp::BusyOnOne(pd, "guild answer (18,47)"); }

void QEVProtocol::NetMsg_018_048(PacketData& pd) {
    const auto state = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "new applicant notice (18,48)")) return;
    if (state == 1) GData::mIsNewApply = true;
    if (state == 0) GData::mIsNewApply = false;
    ReplyNotice<TGuildApplicantsStored>::Publish({});
}

void QEVProtocol::NetMsg_018_050(PacketData& pd) { QEVProtocol_Guild_cpp::BusyOnOne(pd, "guild disbanded (18,50)"); }
void QEVProtocol::NetMsg_018_051(PacketData& pd) {
    if (!ReplyNotice<TGuildApplySwitch>::Followed()) return;
    if (const auto result = QEVProtocol_Guild_cpp::ReadGuildResult(pd, "application switch (18,51)"))
        ReplyNotice<TGuildApplySwitch>::Publish({*result});
}
