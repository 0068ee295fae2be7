// The few methods of the player-state records.

#include "data/GLookups.h"
#include "data/GPlayerPrefs.h"
#include "data/GTimes.h"
#include "data/TPlayerCrusadeData.h"
#include "data/TSocialData.h"

#include <cmath>

// Computed from the friend's leader stats on each call, so it follows any change to those fields.
std::int32_t TFriendData::BattleVal() const {
    return GLookups::GetCharBattleVal(static_cast<std::int32_t>(friendLeaderHp), friendLeaderAtk, friendLeaderDef,
                                      friendCritical, friendCriticalDmg, friendFlyDmg);
}

// Copies field by field into a fresh record, so a field added to TFriendData keeps its default in
// the clone until it is listed here.
TFriendData TFriendData::Clone() const {
    TFriendData copy;
    copy.friendIdx = friendIdx;
    copy.friendId = friendId;
    copy.friendName = friendName;
    copy.friendLv = friendLv;
    copy.lastOnline = lastOnline;
    copy.friendLeaderId = friendLeaderId;
    copy.friendLeaderLv = friendLeaderLv;
    copy.friendLeaderHp = friendLeaderHp;
    copy.friendLeaderAtk = friendLeaderAtk;
    copy.friendLeaderDef = friendLeaderDef;
    copy.friendMessage = friendMessage;
    // These two are not carried over: the clone starts with both at 0 whatever the source holds.
    copy.friendType = 0;
    copy.isGetFriendPoint = 0;
    return copy;
}

std::uint16_t TPlayerCrusadeData::crusadeActId() const { return GPlayerPrefs::CrusadeActID(); }

std::u16string TPlayerCrusadeData::GetCrusadeEnergyTimeString() const {
    return GetCrusadeEnergyTimeString(GTimes::GetRealTimeTotalSecs());
}

std::u16string TPlayerCrusadeData::GetCrusadeEnergyTimeString(double nowSecs) const {
    std::uint32_t seconds = 0;
    // A past due time leaves 0, which keeps a negative difference away from the unsigned cast.
    if (mCrusadeEnergyRecTime >= nowSecs) {
        // With 61.6 seconds left this gives 62, shown as "1:02".
        const double left = std::ceil(mCrusadeEnergyRecTime - nowSecs);
        // Casting a double beyond the 32-bit range is undefined, so larger waits are capped at the
        // maximum.
        seconds = left < 4294967295.0 ? static_cast<std::uint32_t>(left) : 4294967295u;
    }
    return GTimes::GetSimpleTime(seconds);
}
