// Stage bonuses and activity keys, the action-point cost of a stage, and the room left in the bags.

#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Ceiling of one item stack, from which ItemStackFull works out the room left.
constexpr std::int32_t kItemStackMax = 9999;
// The game's local calendar is UTC+8.
constexpr double kLocalOffsetSecs = 28800.0;

// ChkBouns has to come first, because at() throws for an id without a row. With no bonus in force
// the caller gets a default-built entry.
TStageBouns BonusInForce() {
    if (!GFunction::ChkBouns()) return {};
    return GData::mStageBounsDic.at(GData::mNowStageBounsId);
}

// value x percent / 100, rounded up in single precision.
std::int64_t PercentUp(std::int64_t value, std::uint16_t percent) {
    // 101 at 50 percent is 50.5 and becomes 51. Float holds every whole number only up to
    // 16,777,216, so a change to double or integer arithmetic can alter results for larger
    // products.
    return static_cast<std::int64_t>(std::ceil(static_cast<float>(value) * static_cast<float>(percent) / 100.0f));
}

// The stored time is shifted to the game's local calendar, so it is eight hours ahead of the
// unshifted conversion. Both packet readers go through here so that their entries agree.
void StoreKeyTime(std::uint8_t groupId, std::int32_t openUntil) {
    GData::mActGroupKeyTime.erase(groupId);
    GData::mActGroupKeyTime.insert_or_assign(
        groupId, GFunction::UnixTimeToSystemDateTime(static_cast<double>(openUntil)).addSeconds(kLocalOffsetSecs));
}

// Two values stand for "no time": a default-built DateTime and the conversion of Unix time 0.
bool IsUnset(const engine::DateTime& t) {
    return t == engine::DateTime{} || t == GFunction::UnixTimeToSystemDateTime(0);
}

// Filling the bag exactly is still allowed: with a maximum of 100 and 98 cards held, 2 more fit
// and 3 do not. The sum is made in 64 bits so that a large aCount cannot overflow it.
template <class Bag>
bool CardBagFull(std::int32_t countMax, const Bag& bag, std::int32_t aCount) {
    return static_cast<std::int64_t>(countMax) <
           static_cast<std::int64_t>(aCount) + static_cast<std::int64_t>(bag.size());
}

// Ids outside 1 to 65535 are reported as not full, which also keeps the narrowing cast below from
// turning one id into another.
bool ItemStackFull(std::int32_t itemID, std::int32_t aCount) {
    if (itemID <= 0 || itemID > 0xFFFF) return false;
    const TItemData held = GFunction::SearchItemInBagByItemID(static_cast<std::uint16_t>(itemID));
    // A new stack always fits.
    if (held.ItemId == 0) return false;
    // With 9990 held the room is 9, so 9 more fit and 10 do not. Subtracting from the ceiling
    // avoids adding a large aCount to the held count.
    return kItemStackMax - held.ItemCount < aCount;
}

}  // namespace

void GFunction::AskStageBouns() { SendAndWait(std::make_shared<PacketData>(), 2, 36, false, nullptr); }

// Once the check reports an end, both ids go to 0 together, and ChkBouns reads 0 as no bonus.
void GFunction::ChkStageBounsIsEnd() {
    if (!CheckTimeSendStageBouns()) return;
    GData::mNowStageBounsId = 0;
    GData::mNowStageItemBounsId = 0;
}

// The percentage becomes a whole multiplier with its fraction dropped, so 250 gives 2. Without a
// bonus the neutral factor is 1.
std::int32_t GFunction::GetExploreBonus() {
    if (!ChkBouns()) return 1;
    return BonusInForce().exploreBouns / 100;
}

// The percentage covers the whole amount, not just the extra: 150 turns 101 into 151.5, rounded up
// to 152.
std::int32_t GFunction::GetMoneyBonus(std::int32_t aMoney) {
    if (!ChkBouns()) return aMoney;
    return static_cast<std::int32_t>(PercentUp(aMoney, BonusInForce().moneyBouns));
}

// Without a bonus row the percentage is 100 and the cost stays as it was. At 50, a cost of 15
// becomes 8. The stage's kind is not looked at here; GetStageCost asks ChkApBouns first.
std::uint16_t GFunction::GetApBouns(std::uint16_t oriAp) {
    const auto it = GData::mStageBounsDic.find(GData::mNowStageBounsId);
    const std::uint16_t percent = it != GData::mStageBounsDic.end() ? it->second.apBouns : 100;
    return static_cast<std::uint16_t>(PercentUp(oriAp, percent));
}

void GFunction::AskServerActStageList() { SendAndWait(std::make_shared<PacketData>(), 16, 0, true, nullptr); }

void GFunction::ReciveActGroupKey(PacketData& aMsg, std::uint8_t groupId) {
    const auto openUntil = aMsg.Get<std::int32_t>();
    // The error test comes before the store, so a packet cut short leaves the held key time
    // unchanged.
    if (aMsg.HasReadError()) return;
    StoreKeyTime(groupId, openUntil);
}

void GFunction::ReciveActGroupKeys(PacketData& aMsg) {
    std::vector<std::pair<std::uint8_t, std::int32_t>> keys =
        aMsg.ReadList<std::uint8_t, std::pair<std::uint8_t, std::int32_t>>();
    // The whole list is read before anything is stored, so a failed read changes no group. If a
    // group occurs twice, its later entry wins.
    if (aMsg.HasReadError()) return;
    for (const auto& [group, openUntil] : keys) StoreKeyTime(group, openUntil);
}

// The first parameter selects the key counter and the second is the number needed; holding exactly
// that number is enough. A kind other than 1 or 2 can never be met.
bool GFunction::ChkGroupKeyCount(std::uint8_t groupId) {
    const TCommItemData key = GetActStageGroupData(groupId).commItem;
    const std::int32_t kind = key.Param(0);
    const std::int32_t need = key.Param(1);
    if (kind == 1) return GData::mRoleData.stageKey1 >= need;
    if (kind == 2) return GData::mRoleData.stageKey2 >= need;
    return false;
}

std::uint16_t GFunction::GetStageCost(std::int32_t stageId) {
    const std::uint16_t cost = FindOr(GData::mStageDic, stageId).energyCost;
    return ChkBouns() && ChkApBouns(stageId) ? GetApBouns(cost) : cost;
}

bool GFunction::ChkStageCost(std::int32_t stageId) {
    // A stage without a row is refused here, before a cost is looked up for it.
    if (!GData::mStageDic.contains(stageId)) return false;
    return GData::mRoleData.nowAct >= GetStageCost(stageId);
}

bool GFunction::ChkApBouns(std::int32_t stageId) {
    const auto it = GData::mStageBounsDic.find(GData::mNowStageBounsId);
    // A percentage of 100 changes nothing, so it counts as no action-point bonus.
    if (it == GData::mStageBounsDic.end() || it->second.apBouns == 100) return false;
    return ChkStageKindApBouns(FindOr(GData::mStageDic, stageId).stageKind);
}

// Bit n of the mask stands for stage kind n: a mask of 5 covers kinds 0 and 2. Kinds above 7 are
// refused before the shift.
bool GFunction::ChkStageKindApBouns(std::uint8_t stageKind) {
    if (stageKind > 7) return false;
    const auto it = GData::mStageKindApBounsDic.find(GData::mNowStageBounsId);
    if (it == GData::mStageKindApBounsDic.end()) return false;
    return (it->second >> stageKind) & 1;
}

bool GFunction::CheckTimeSendStageBouns() {
    const engine::DateTime now = GetFixedServerUtcTime();
    const engine::DateTime& stageEnd = GData::mStageBounsOverTime;
    const engine::DateTime& itemEnd = GData::mStageItemBounsOverTime;
    // The earlier of the two set end times decides; if only one is set, that one does. The target
    // itself already counts as reached.
    engine::DateTime target;
    if (!IsUnset(stageEnd) && !IsUnset(itemEnd))
        target = itemEnd < stageEnd ? itemEnd : stageEnd;
    else
        target = !IsUnset(stageEnd) ? stageEnd : itemEnd;
    // With neither end time known the answer is true, so ChkStageBounsIsEnd clears the ids in that
    // case too.
    if (IsUnset(target)) return true;
    return now >= target;
}

// The three card bags are measured by their number of entries and ignore itemID; only Other looks
// at the stack of that item.
bool GFunction::ChkBagFullEX(EBagType bagType, std::uint16_t itemID, std::int32_t aCount) {
    switch (bagType) {
        case EBagType::Character:
            return CardBagFull(GData::PlayerCharacterBagCountMax, GData::PlayerCharacterBag, aCount);
        case EBagType::Weapon: return CardBagFull(GData::PlayerWeaponBagCountMax, GData::PlayerWeaponBag, aCount);
        case EBagType::Armor: return CardBagFull(GData::PlayerEquipmentBagCountMax, GData::PlayerEquipmentBag, aCount);
        case EBagType::Other: return ItemStackFull(itemID, aCount);
        default: return false;
    }
}

// The order decides the answer when several are full: character, weapon, armor, then the item
// stack. aCount is tried against each of them in turn.
EBagType GFunction::GetFullBagType(std::int32_t aID, std::int32_t aCount) {
    for (const EBagType bag : {EBagType::Character, EBagType::Weapon, EBagType::Armor})
        if (ChkBagFullEX(bag, 0, aCount)) return bag;
    return ItemStackFull(aID, aCount) ? EBagType::Other : EBagType::None;
}

bool GFunction::ChkRewardBagFull(const TCommItemData& chkReward) {
    if (chkReward.itemKind != 6) return false;
    const std::int32_t itemId = chkReward.Param(0);
    // Without this range test the cast below would turn 65537 into item 1.
    if (itemId < 0 || itemId > 0xFFFF) return false;
    return ChkBagFullEX(EBagType::Other, static_cast<std::uint16_t>(itemId), chkReward.Param(1));
}

// The results are added to what the caller passes in, so the counters must be set beforehand. For
// type 0 each card kind adds at most 1, however many entries it has: three characters and one
// weapon add 1 and 1, while type 1 adds 3 and 1. Item amounts are summed by id for both.
void GFunction::AnalyzeLukcyBagQuantity(const TLuckyBagData& data, std::int32_t& card, std::int32_t& weapon,
                                        std::int32_t& armor, std::unordered_map<std::int32_t, std::int32_t>& otherDic) {
    if (data.luckyBagType > 3) return;
    bool anyCard = false, anyWeapon = false, anyArmor = false;
    for (const TCommItemData& content : data.luckyBagContentAy) {
        switch (content.itemKind) {
            case 0: continue;
            case 5:
                anyCard = true;
                if (data.luckyBagType != 0) ++card;
                break;
            case 14:
                anyWeapon = true;
                if (data.luckyBagType != 0) ++weapon;
                break;
            case 15:
                anyArmor = true;
                if (data.luckyBagType != 0) ++armor;
                break;
            case 6: otherDic[content.Param(0)] += content.Param(1); break;
            default: break;
        }
    }
    if (data.luckyBagType == 0) {
        card += anyCard;
        weapon += anyWeapon;
        armor += anyArmor;
    }
}

// Both tests matter: 0 means no bonus, and a non-zero id may still lack a row in the table.
bool GFunction::ChkBouns() {
    return GData::mNowStageBounsId != 0 && GData::mStageBounsDic.contains(GData::mNowStageBounsId);
}
