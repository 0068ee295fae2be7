// The gift box, the mail and gift-box order and the clears of whole families of live state.

#include "data/GData.h"
#include "data/GTexts.h"
#include "data/TableRead.h"
#include "engine/text/Format.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <memory>
#include <string>

// Rebuilds the gift box from a packet, puts gifts and mail in order, and resets mission, lucky bag
// and money event state. ReceivePackage replaces the whole box, sorts it and only then lowers
// PlayerPackageNeedUpdate. The mission clears share mHasMissionDone, in which each family owns one
// bit.
void GData::ReceivePackage(PacketData& aMsg) {
    PlayerPackageBox.clear();
    const auto n = aMsg.Get<std::uint8_t>();
    PlayerPackageBox.reserve(n);
    for (int i = 0; i < n; ++i) {
        TPackageMail entry;
        entry.idx = aMsg.Get<std::uint8_t>();
        const auto flags = aMsg.Get<std::uint8_t>();
        entry.time = engine::DateTime::fromUnixSeconds(aMsg.Get<std::uint32_t>());
        entry.expireTime = engine::TimeSpan::fromHours(aMsg.Get<std::uint16_t>());
        const auto textId = aMsg.Get<std::uint16_t>();
        const auto value0 = aMsg.Get<std::uint16_t>();
        const auto value1 = aMsg.Get<std::uint16_t>();
        entry.serialNum = aMsg.Get<std::uint32_t>();
        // This byte is not used, but it must be read to keep the following fields aligned.
        aMsg.Get<std::uint8_t>();
        // Always the four fields, also for kind 0: not the common item's own short form.
        entry.commonData.itemKind = aMsg.Get<std::uint8_t>();
        entry.commonData.itemRarity = aMsg.Get<std::uint8_t>();
        // Braces evaluate from left to right, so the first number read lands in element 0.
        entry.commonData.itemPraAy = {aMsg.Get<std::int32_t>(), aMsg.Get<std::int32_t>()};
        // Bit 0 means that the text itself follows in the packet. Otherwise nothing more is read,
        // and a template is filled in: "(0) of (1)" with 3 and 10 becomes "3 of 10".
        if (flags & 1) {
            entry.descText = aMsg.Get<std::u16string>(false);
        } else {
            entry.descText = GTexts::GetPackageStr(textId);
            tableread::ReplaceAll(entry.descText, u"(0)", engine::text::toString(value0));
            tableread::ReplaceAll(entry.descText, u"(1)", engine::text::toString(value1));
        }
        PlayerPackageBox.push_back(std::move(entry));
    }
    PlayerPackageCount = n;
    SortPackageByTime();
    PlayerPackageNeedUpdate = false;
}

void GData::SortPackageByTime() {
    // Newest first. The comparison must stay strict, as std::sort does not allow >= here; entries
    // with equal times come in no fixed order.
    std::sort(PlayerPackageBox.begin(), PlayerPackageBox.end(),
              [](const TPackageMail& a, const TPackageMail& b) { return a.time > b.time; });
}

void GData::SortMailByTime() {
    std::sort(PlayerMailBox.begin(), PlayerMailBox.end(),
              [](const TTextMail& a, const TTextMail& b) { return a.time > b.time; });
}

void GData::ClearLuckyBagCache() { LuckyBagPrizeCache.clear(); }

namespace {

template <std::size_t N>
void ClearMissions(std::array<TMission, N>& slots, std::uint8_t keepMask) {
    // The mask has a zero only at the family's own bit: 0x0F & 0xFD gives 0x0D, which drops bit 1
    // and leaves the other families' marks.
    GData::mHasMissionDone &= keepMask;
    for (TMission& m : slots) m.Clear();
}

}  // namespace

void GData::ClearMission() { ClearMissions(mMissionAy, 0xFD); }
void GData::ClearTimeMission() { ClearMissions(mTimeMissionAy, 0xFB); }
void GData::ClearDailyMission() { ClearMissions(mDailyMissionAy, 0xF7); }
void GData::ClearWeeklyMission() { ClearMissions(mWeeklyMissionAy, 0xEF); }

void GData::ClearMoneyEvt() {
    // Only the serial number is reset; the event's other fields keep their old values.
    for (TMoneyEvent& evt : mMoneyEvtDataAy) evt.evtSN = 0;
}
