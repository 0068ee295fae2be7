// (21,2): the prestige state at login, for the prestige login window.

#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/TRoleData.h"
#include "net/handlers/QEVProtocol.h"
#include "net/handlers/SocialMsg.h"

void QEVProtocol::NetMsg_021_002(PacketData& pd) {
    const auto day = pd.Get<std::uint16_t>();
    pd.Get<std::uint16_t>();
    const auto points = pd.Get<std::uint32_t>();
    const auto rank = pd.Get<std::uint8_t>();
    const auto oldPoints = pd.Get<std::uint32_t>();
    const auto oldRank = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "prestige login (21,2)")) return;
    GData::mRoleData.vipPoint = points;
    GData::mRoleData.vipRank = rank;
    // Rank 0 before the update is shown as the first rank.
    GPrestigeLogin::SetPrestigeLogin(day, oldRank != 0 ? oldRank : 1, oldPoints);
}
