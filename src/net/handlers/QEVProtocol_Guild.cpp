// Main 18: guild lists, one guild's details, applying, creating and leaving, the own guild, its members and
// applicants, jobs, facilities, the guild message, the application switch and the new-applicant notice. Most
// answers go whole to the guild screen that asked; that screen reads the payload.

#include "data/GData.h"
#include "data/TRoleData.h"
#include "net/handlers/QEVProtocol.h"
#include "net/handlers/SocialMsg.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_Guild.h"
#include "ui/social/UI_GuildInfo.h"
#include "ui/social/UI_GuildMenu.h"

namespace QEVProtocol_Guild_cpp {

constexpr std::int32_t kBusyText = 50124;
constexpr std::int32_t kGoneText = 50115;

// Hands the packet to the screen when it exists.
template <class Screen>
void ToGuildScreen(PacketData& pd, void (Screen::*receive)(PacketData&)) {
    if (Screen::IsExist()) (Screen::Inst()->*receive)(pd);
}

// Result 1 of the pushed answers: the guild is busy.
void BusyOnOne(PacketData& pd, std::string_view what) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, what)) return;
    if (result == 1) UI_MsgBox::Inst()->ShowOneBtnMsg(kBusyText, {}, {});
}

}  // namespace QEVProtocol_Guild_cpp

void QEVProtocol::NetMsg_018_000(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_GuildMenu::ReciveCheckList);
}
void QEVProtocol::NetMsg_018_001(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_GuildMenu::ReciveCancelApply);
}
void QEVProtocol::NetMsg_018_030(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_GuildMenu::ReciveSearchList);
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
            UI_GuildMenu::Inst()->ReciveGuildData(forMenu, guildId);
        }
        if (UI_GuildInfo::IsExist()) UI_GuildInfo::Inst()->getGuildInfo(pd, guildId);
        return;
    }
    if (GData::mRoleData.guildId != 0) UI_Guild::ReciveGuildData(pd, guildId);
}

void QEVProtocol::NetMsg_018_033(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_GuildMenu::ReciveApply);
}
void QEVProtocol::NetMsg_018_034(PacketData& pd) {
    QEVProtocol_Guild_cpp::ToGuildScreen(pd, &UI_GuildMenu::ReciveCreateGuild);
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
