// Main 18: guild lists, one guild's details, applying, creating and leaving, the own guild, its members and
// applicants, jobs, facilities, the guild message, the application switch and the new-applicant notice. Most
// answers go whole to the guild screen that asked; that screen reads the payload.

#include "data/GData.h"
#include "data/TRoleData.h"
#include "data/TSocialReplies.h"
#include "net/handlers/QEVProtocol.h"
#include "net/handlers/SocialMsg.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildInfo.h"
#include "ui/social/UI_GuildMenu.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace QEVProtocol_Guild_cpp {

constexpr std::int32_t kBusyText = 50124;
constexpr std::int32_t kGoneText = 50115;

// Hands the packet to the screen when it exists.
template <class Screen>
void ToGuildScreen(PacketData& pd, void (Screen::*receive)(PacketData&)) {
    if (Screen::IsExist()) (Screen::Inst()->*receive)(pd);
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
    if (result == 1) UI_MsgBox::Inst()->ShowOneBtnMsg(kBusyText, {}, {});
}

}  // namespace QEVProtocol_Guild_cpp

void QEVProtocol::NetMsg_018_000(PacketData& pd) {
    if (!UI_GuildMenu::IsExist()) return;
    if (auto list = QEVProtocol_Guild_cpp::ReadGuildList(pd, "applied-to list (18,0)"))
        UI_GuildMenu::Inst()->ReciveCheckList(std::move(*list));
}
void QEVProtocol::NetMsg_018_001(PacketData& pd) {
    if (!UI_GuildMenu::IsExist()) return;
    if (const auto result = QEVProtocol_Guild_cpp::ReadMenuResult(pd, "application cancelled (18,1)"))
        UI_GuildMenu::Inst()->ReciveCancelApply(*result);
}
void QEVProtocol::NetMsg_018_030(PacketData& pd) {
    if (!UI_GuildMenu::IsExist()) return;
    if (auto list = QEVProtocol_Guild_cpp::ReadGuildList(pd, "guild search (18,30)"))
        UI_GuildMenu::Inst()->ReciveSearchList(std::move(*list));
}

void QEVProtocol::NetMsg_018_031(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "guild details (18,31)")) return;
    if (result == 1) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(QEVProtocol_Guild_cpp::kGoneText, {}, {});
        UI_GuildInfo::CloseAndDestroy();
        return;
    }
    if (result != 0) return;
    const auto guildId = pd.Get<std::int32_t>();
    if (MsgCutShort(pd, "guild details (18,31)")) return;
    const bool isOwn = guildId >= 0 && static_cast<std::uint32_t>(guildId) == GData::mRoleData.guildId;
    if (!isOwn) {
        // The server sends the one record after the id; each screen reads it from there, on its own copy.
        if (UI_GuildMenu::IsExist()) {
            PacketData forMenu = pd;
            if (auto guild = QEVProtocol_Guild_cpp::ReadOtherGuild(forMenu, guildId, true, "UI_GuildMenu"))
                UI_GuildMenu::Inst()->ReciveGuildData(std::move(*guild));
        }
        if (UI_GuildInfo::IsExist()) {
            if (auto guild = QEVProtocol_Guild_cpp::ReadOtherGuild(pd, guildId, false, "UI_GuildInfo"))
                UI_GuildInfo::Inst()->getGuildInfo(std::move(*guild));
        }
        return;
    }
    if (GData::mRoleData.guildId != 0) UI_Guild::ReciveGuildData(pd, guildId);
}

void QEVProtocol::NetMsg_018_033(PacketData& pd) {
    if (!UI_GuildMenu::IsExist()) return;
    if (const auto result = QEVProtocol_Guild_cpp::ReadMenuResult(pd, "application sent (18,33)"))
        UI_GuildMenu::Inst()->ReciveApply(*result);
}
void QEVProtocol::NetMsg_018_034(PacketData& pd) {
    if (!UI_GuildMenu::IsExist()) return;
    TGuildCreateAnswer answer;
    answer.result = pd.Get<std::uint8_t>();
    if (answer.result == 6) answer.seconds = pd.Get<std::int32_t>();
    if (pd.CutShort("UI_GuildMenu", "guild created (18,34)")) return;
    UI_GuildMenu::Inst()->ReciveCreateGuild(answer);
}
void QEVProtocol::NetMsg_018_035(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_Guild::ReciveGuildMessage);
}
void QEVProtocol::NetMsg_018_036(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_Guild::ReciveApplyMemberData);
}
void QEVProtocol::NetMsg_018_037(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_Guild::ReciveApplyMember);
}
void QEVProtocol::NetMsg_018_040(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_Guild::ReciveOutMember);
}
void QEVProtocol::NetMsg_018_041(PacketData& pd) { QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_Guild::ReciveSetJob); }
void QEVProtocol::NetMsg_018_043(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_Guild::ReciveFacility);
}
void QEVProtocol::NetMsg_018_045(PacketData& pd) { UI_Guild::ReciveGuildMemberData(pd); }
void QEVProtocol::NetMsg_018_046(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_Guild::ReciveFacilityLvUp);
}

void QEVProtocol::NetMsg_018_047(PacketData& pd) { QEVProtocol_Guild_cpp::BusyOnOne(pd, "guild answer (18,47)"); }

void QEVProtocol::NetMsg_018_048(PacketData& pd) {
    const auto state = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "new applicant notice (18,48)")) return;
    if (state == 1) GData::mIsNewApply = true;
    if (state == 0) GData::mIsNewApply = false;
    if (UI_Home::IsExist()) UI_Home::Inst()->UpdateGuildHint();
}

void QEVProtocol::NetMsg_018_050(PacketData& pd) { QEVProtocol_Guild_cpp::BusyOnOne(pd, "guild disbanded (18,50)"); }
void QEVProtocol::NetMsg_018_051(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_Guild::ReciveApplyState);
}
