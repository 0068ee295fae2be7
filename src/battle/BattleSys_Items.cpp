// Items in battle: the bag's usability test, the target rules, the paid use and its four effect branches.

#include "app/BattleLog.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "engine/text/Utf.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <map>

namespace BattleSys_Items_cpp {

// Stands in the attacker's place in the BattleHit calls, since an item has no fighter behind it.
constexpr std::uint8_t kItem = BattleConst::STAND_IDX_ITEM;
// First index past my field. Enemy stands begin here, but in lists for my side the same numbers
// mean bench slots, so an index from here up can only be read together with isEnemy or the target
// state.
constexpr std::uint8_t kField = BattleConst::MAX_PEOPLE_NUM;
constexpr std::uint8_t kBench = 4;
constexpr std::uint16_t kDispel = 90;
constexpr std::uint16_t kSkillPoints = 73;
constexpr std::array<std::uint16_t, 1> kHide{58};

bool isHeal(std::uint16_t effID) { return effID == 5 || effID == 71 || effID == 375; }
bool isDamage(std::uint16_t effID) {
    return effID == 94 || effID == 95 || effID == 96 || effID == 97 || effID == 1 || effID == 31 || effID == 115;
}
bool has(const std::vector<std::uint8_t>& list, std::uint8_t idx) {
    return std::find(list.begin(), list.end(), idx) != list.end();
}
bool has(const std::vector<std::uint16_t>& list, std::uint16_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
bool holdsAnyBuff(const TCharacter_BattleData& rec, const std::vector<std::uint16_t>& ids) {
    return std::any_of(rec.BuffState.begin(), rec.BuffState.end(),
                       [&](const TBuffInfo& b) { return has(ids, b.buffID); });
}

// The first item of a combined item stands for it where one rule is asked for.
std::uint8_t subjectOf(std::uint16_t itemID) {
    const std::vector<std::uint16_t> list = BattleSys::getItemList(itemID);
    return list.empty() ? 0 : GFunction::GetItemData(list.front()).effSubject;
}

// Whether the item would act on the fighter (or bench record) rec with maximum HP maxHp.
bool wouldAct(const TItem& item, const std::vector<std::uint16_t>& dispel, const TCharacter_BattleData& rec,
              std::int32_t maxHp) {
    // A dispel item is judged by its buffs alone: one matching buff on the record is enough, and
    // without any the item would do nothing.
    if (!dispel.empty()) return holdsAnyBuff(rec, dispel);
    // A fighter at full HP does not count as a target for a heal, and one with full skill points
    // does not count for a skill point item.
    if (isHeal(item.skillEffID)) return rec.Hp_Now < maxHp;
    if (item.skillEffID == kSkillPoints) return rec.Skill_Now < rec.Skill_Max;
    return true;
}

// The living members of the side with the lowest (or highest) share of their maximum HP, all of those tied. The
// usability test reads them without drawing, so that what the item window greys out never moves a battle's rolls.
std::vector<std::uint8_t> hpExtremes(bool isEnemy, bool lowest, bool skipHidden) {
    std::vector<std::uint8_t> best;
    float bestShare = 0.0f;
    for (const std::uint8_t m : BattleSys::getMemberList(isEnemy)) {
        if (!BattleSys::isCharExist(m) || (skipHidden && BattleSys::isSkillEffNow(m, kHide))) continue;
        const float share =
            static_cast<float>(BattleSys::charData(m)->Hp_Now) / static_cast<float>(BattleSys::getCharMaxHp(m));
        // The first member opens the list, a better share replaces it and an equal one joins.
        // Looking for the lowest among 50/100, 30/100 and 60/200: 0.5 opens, 0.3 replaces it, the
        // second 0.3 joins, and two members come back.
        if (best.empty() || (lowest ? share < bestShare : share > bestShare)) {
            best.assign(1, m);
            bestShare = share;
        } else if (share == bestShare) {
            best.push_back(m);
        }
    }
    return best;
}

bool anyIn(const std::vector<std::uint8_t>& some, const std::vector<std::uint8_t>& list) {
    return std::any_of(some.begin(), some.end(), [&](std::uint8_t m) { return has(list, m); });
}

std::vector<std::uint16_t> widen(const std::vector<std::uint8_t>& list) { return {list.begin(), list.end()}; }

// The living (or dead) members of side that share the line of chosen.
std::vector<std::uint16_t> lineOf(std::span<const std::uint8_t> side, std::uint8_t chosen, bool column, bool dead) {
    // The side may hold both living and dead members, so each is first tested for the state the
    // rule wants and then for sharing the column or row.
    std::vector<std::uint16_t> out;
    for (const std::uint8_t m : side) {
        if (!(dead ? BattleSys::isCharDead(m) : BattleSys::isCharExist(m))) continue;
        if (column ? BattleSys::isSameColumn(chosen, m) : BattleSys::isSameRow(chosen, m)) out.push_back(m);
    }
    return out;
}

std::vector<std::uint16_t> allOf(std::span<const std::uint8_t> side, bool dead) {
    std::vector<std::uint16_t> out;
    for (const std::uint8_t m : side)
        if (dead ? BattleSys::isCharDead(m) : BattleSys::isCharExist(m)) out.push_back(m);
    return out;
}

// The targets of one (sub-)item by its rule. The random rules draw once per subject within one use: later
// sub-items of the same subject take the same picks.
std::vector<std::uint16_t> targetsOf(std::uint8_t s, std::uint8_t chosen, std::span<const std::uint8_t> mine,
                                     std::span<const std::uint8_t> enemies,
                                     std::map<std::uint8_t, std::vector<std::uint16_t>>& picks) {
    // Three bands draw at random: 1 to 5 from my living, 40 to 44 from my dead, 70 to 74 from the
    // living enemies.
    const bool random = (s >= 1 && s <= 5) || (s >= 40 && s <= 44) || (s >= 70 && s <= 74);
    if (random) {
        if (auto it = picks.find(s); it != picks.end()) return it->second;
        std::vector<std::uint16_t> drawn;
        // The subject also carries the number passed to the draw: 3 asks for 3 of my living, 42
        // for 42 - 39 = 3 of my dead, and 71 for 71 - 69 = 2 enemies.
        if (s <= 5)
            drawn = BattleSys::randGetTarget(mine, s, false);
        else if (s <= 44)
            drawn = BattleSys::randGetDead(mine, static_cast<std::uint16_t>(s - 39));
        else
            drawn = BattleSys::randGetTarget(enemies, static_cast<std::uint16_t>(s - 69), true);
        // An empty draw is stored too, so a later sub-item with the same subject does not roll
        // again.
        picks.emplace(s, drawn);
        return drawn;
    }
    // The rules that return chosen do not test it here. useItem has already passed it through
    // checkItemTarget, but by the first sub-item's rule.
    switch (s) {
        case 6: return allOf(mine, false);
        case 7: return lineOf(mine, chosen, true, false);
        case 8: return lineOf(mine, chosen, false, false);
        case 9:
        case 48: return {chosen};
        case 10: return BattleSys::hpLowTarget(mine, false);
        case 11: return BattleSys::hpHighTarget(mine, false);
        case 45: return allOf(mine, true);
        case 46: return lineOf(mine, chosen, true, true);
        case 47: return lineOf(mine, chosen, false, true);
        case 75: return allOf(enemies, false);
        case 76: return lineOf(enemies, chosen, true, false);
        case 77: return lineOf(enemies, chosen, false, false);
        case 78: return {chosen};
        case 79: return BattleSys::hpLowTarget(enemies, false);
        case 80: return BattleSys::hpHighTarget(enemies, false);
        // An unknown subject gives no targets, so that sub-item has no effect on anyone.
        default: return {};
    }
}

// These are the subjects whose target is one of my own members, possibly on the bench. itemUse
// then plays the effect through the item window instead of on the models.
bool choosesInWindow(std::uint8_t s) { return (s >= 7 && s <= 9) || (s >= 46 && s <= 48); }

// Returns a pointer into SupTeam, or null for an index below kField or past the bench. Index
// kField + 2 is bench slot 2.
TCharacter_BattleData* benchRecord(std::uint16_t t) {
    const std::size_t slot = static_cast<std::size_t>(t) - kField;
    return t >= kField && slot < BattleSys::SupTeam.size() ? &BattleSys::SupTeam[slot] : nullptr;
}

}  // namespace BattleSys_Items_cpp

std::vector<std::uint16_t> BattleSys::getItemList(std::uint16_t itemID) {
    const TItem item = GFunction::GetItemData(itemID);
    // An ordinary item is a list of itself, so callers can treat single and combined items alike.
    // Only one level is opened: a sub-item that is itself combined is listed as it stands.
    if (item.skillEffID != BattleConst::SK_EFF_MULTISKILL) return {itemID};
    std::vector<std::uint16_t> list;
    for (const std::uint16_t sub : item.skillPar) {
        // The first 0 ends the list: parameters 301, 302, 0, 305 give 301 and 302. A leading 0
        // gives an empty list, which callers treat as subject 0.
        if (sub == 0) break;
        list.push_back(sub);
    }
    return list;
}

std::vector<std::uint16_t> BattleSys::getBufCheckID(std::uint16_t itemID) {
    const TItem item = GFunction::GetItemData(itemID);
    std::vector<std::uint16_t> ids;
    // An empty result tells wouldAct that the item is not a dispel.
    if (item.skillEffID != BattleSys_Items_cpp::kDispel) return ids;
    // Zeros are skipped here and do not end the list as in getItemList, and repeats are dropped:
    // 12, 0, 12, 15 gives 12 and 15.
    for (const std::uint16_t id : item.skillPar)
        if (id != 0 && !BattleSys_Items_cpp::has(ids, id)) ids.push_back(id);
    return ids;
}

// Collects the indices on which at least one of the items would act, so a combined item stays
// usable when just one of its parts has something to do. With isDead it looks at fallen fighters
// in place of living ones.
std::vector<std::uint8_t> BattleSys::getItemTargetIdx(const std::vector<std::uint16_t>& itemIDList, bool isCheckSup,
                                                      bool isEnemy, bool isDead) {
    // The bench is searched for my side only, because its indices are the same numbers as the
    // enemy stands.
    const bool bench = isCheckSup && !isEnemy;
    const std::uint8_t from = isEnemy ? BattleSys_Items_cpp::kField : 0;
    const std::uint8_t to = isEnemy ? BattleConst::ENEMY_MAX_PEOPLE : BattleSys_Items_cpp::kField;
    std::vector<std::uint8_t> result;
    for (const std::uint16_t itemID : itemIDList) {
        const TItem item = GFunction::GetItemData(itemID);
        const std::vector<std::uint16_t> dispel = getBufCheckID(itemID);
        for (std::uint8_t i = from; i < to; ++i) {
            if (!BattleSys_Items_cpp::has(result, i) && (isDead ? isCharDead(i) : isCharExist(i)) &&
                BattleSys_Items_cpp::wouldAct(item, dispel, *charData(i), getCharMaxHp(i)))
                result.push_back(i);
            // A bench slot is listed after the stand of the same number; each index once, whatever the item.
            if (!bench || i >= BattleSys_Items_cpp::kBench) continue;
            // Bench slot i is reported as kField + i, the numbering that checkItemTarget and
            // benchRecord undo.
            const auto b = static_cast<std::uint8_t>(i + BattleSys_Items_cpp::kField);
            if (BattleSys_Items_cpp::has(result, b) || !(isDead ? isSupDead(i) : isSupExist(i))) continue;
            // A bench record is measured against its own Hp_Max, while field stands use
            // getCharMaxHp.
            if (BattleSys_Items_cpp::wouldAct(item, dispel, SupTeam[i], SupTeam[i].Hp_Max)) result.push_back(b);
        }
    }
    return result;
}

// Answers for the item window without changing anything. The subject picks the side, the living or
// the dead, and whether the bench counts: of all the subjects only 9 and 48 include it.
bool BattleSys::isItemCanUse(std::uint8_t itemIdx) {
    if (itemIdx >= mBattleItemBag.size() || mBattleItemBag[itemIdx].ItemCount == 0) return false;
    const std::vector<std::uint16_t> list = getItemList(static_cast<std::uint16_t>(mBattleItemBag[itemIdx].ItemId));
    const std::uint8_t s = list.empty() ? 0 : GFunction::GetItemData(list.front()).effSubject;
    if (s >= 1 && s <= 9) return !getItemTargetIdx(list, s == 9, false, false).empty();
    // It is not enough that someone could use the item; one of the members the rule may pick must.
    // With fighters at 100/100 and 40/100, a heal for the highest share would pick the full one,
    // so it counts as unusable although the other is hurt.
    if (s == 10 || s == 11)
        return BattleSys_Items_cpp::anyIn(BattleSys_Items_cpp::hpExtremes(false, s == 10, false),
                                          getItemTargetIdx(list, false, false, false));
    if (s >= 40 && s <= 48) return !getItemTargetIdx(list, s == 48, false, true).empty();
    if (s >= 70 && s <= 78) return !getItemTargetIdx(list, false, true, false).empty();
    // Enemies with the hiding status are left out before the extreme is sought, so a hidden one
    // can neither be the pick nor set the share to beat.
    if (s == 79 || s == 80)
        return BattleSys_Items_cpp::anyIn(BattleSys_Items_cpp::hpExtremes(true, s == 79, true),
                                          getItemTargetIdx(list, false, true, false));
    return false;
}

// Tells the caller which side to choose from: state 1 is mine, state 2 the enemy's. Other subjects
// need no choice and keep the default result. The state must come back unchanged to useItem, where
// checkItemTarget demands it.
TItemTarget BattleSys::getItemTarget(std::uint8_t itemIdx) {
    TItemTarget target;
    if (itemIdx >= mBattleItemBag.size()) return target;
    const TItemData& slot = mBattleItemBag[itemIdx];
    const std::vector<std::uint16_t> list = getItemList(static_cast<std::uint16_t>(slot.ItemId));
    const std::uint8_t s = list.empty() ? 0 : GFunction::GetItemData(list.front()).effSubject;
    if (s >= 7 && s <= 9) {
        target.state = 1;
        if (slot.ItemCount > 0) target.targetIdx = getItemTargetIdx(list, s == 9, false, false);
    } else if (s >= 46 && s <= 48) {
        target.state = 1;
        target.targetIdx = getItemTargetIdx(list, s == 48, false, true);
    } else if (s >= 76 && s <= 78) {
        target.state = 2;
        target.targetIdx = getItemTargetIdx(list, false, true, false);
    }
    return target;
}

bool BattleSys::checkItemTarget(std::uint8_t effSubject, std::uint8_t state, std::uint8_t target) {
    const bool field = target < BattleConst::MAX_PEOPLE_NUM;
    // Bench targets run from MAX_PEOPLE_NUM up to 9.
    const bool benchSlot = target >= BattleConst::MAX_PEOPLE_NUM && target < 10;
    // Means something only when benchSlot is true. For a field target the subtraction wraps, so
    // the cases below test benchSlot before they use it.
    const auto slot = static_cast<std::uint8_t>(target - BattleConst::MAX_PEOPLE_NUM);
    switch (effSubject) {
        case 7:
        case 8: return state == 1 && field && isCharExist(target);
        case 9: return state == 1 && ((field && isCharExist(target)) || (benchSlot && isSupExist(slot)));
        case 46:
        case 47: return state == 1 && field && isCharDead(target);
        case 48: return state == 1 && ((field && isCharDead(target)) || (benchSlot && isSupDead(slot)));
        case 76:
        case 77:
        case 78:
            // State 2 is what marks the number as an enemy stand; with state 1 the same number
            // would name a bench slot.
            return state == 2 && target >= BattleConst::MAX_PEOPLE_NUM && target < BattleConst::ENEMY_MAX_PEOPLE &&
                   isCharExist(target);
        // Rules without a choice accept any target, including the STAND_IDX_NULL that the short
        // useItem passes.
        default: return true;
    }
}

// For items that need no choice. One that needs a target is refused with 3, since state 0 matches
// none of the choosing rules.
std::uint8_t BattleSys::useItem(std::uint8_t itemIdx) { return useItem(itemIdx, 0, BattleConst::STAND_IDX_NULL); }

// Returns 0 when the item was used, 1 when act power is short, 2 when none are left, 3 for a
// target that breaks the rule and 4 when the battle does not accept items now. All tests come
// before the payment, so a refused use costs nothing.
std::uint8_t BattleSys::useItem(std::uint8_t itemIdx, std::uint8_t state, std::uint8_t target) {
    if (mIsLose || BattlePhaseCtrl::BattlePhase != EBattlePhase::ActPhase ||
        BattleScreenCalls::BattleState == BattleControlState::StartPrepare || itemIdx >= mBattleItemBag.size())
        return 4;
    TItemData& slot = mBattleItemBag[itemIdx];
    if (slot.ItemCount == 0) return 2;
    // Both sides are widened to signed 64 bits, so the comparison does not mix signed and unsigned
    // values.
    if (static_cast<std::int64_t>(mNowActPower) < static_cast<std::int64_t>(slot.BpCost)) return 1;
    if (!checkItemTarget(BattleSys_Items_cpp::subjectOf(static_cast<std::uint16_t>(slot.ItemId)), state, target))
        return 3;
    // The count cannot wrap, as 0 was refused above. slot is a reference, so the bag itself is
    // reduced.
    slot.ItemCount = static_cast<std::uint16_t>(slot.ItemCount - 1);
    SetActBar(static_cast<std::int64_t>(mNowActPower) - slot.BpCost);
    mTotalUseActPower += slot.BpCost;
    // Must follow the payment: the boxes compare each member's cost with the act power that is
    // left. With 5 points, an item of 3 leaves 2, and a fighter who needs 3 now shows as short of
    // power.
    checkAllMask();
    if (UI_NoviceTeaching::CheckStep(205, 0) > 0 && UI_NoviceTeaching::IsExist())
        UI_NoviceTeaching::Inst()->mIsItemUsed = true;
    BattleLog::call("BattleSys::useItem", {double(itemIdx), double(state), double(target), double(slot.ItemId)});
    const std::vector<std::uint8_t> mine = getMemberList(false);
    const std::vector<std::uint8_t> enemies = getMemberList(true);
    itemUse(itemIdx, target, mine, enemies);
    return 0;
}

void BattleSys::itemUse(std::uint8_t itemIdx, std::uint8_t target, std::span<const std::uint8_t> myTeamMember,
                        std::span<const std::uint8_t> enemyMember) {
    if (itemIdx >= mBattleItemBag.size()) return;
    const TItem bagItem = GFunction::GetItemData(mBattleItemBag[itemIdx].ItemId);
    // Lives for one use only, so sub-items share their random picks but the next item draws
    // afresh.
    std::map<std::uint8_t, std::vector<std::uint16_t>> picks;
    std::vector<std::uint16_t> affected;
    bool inWindow = false;
    // Sub-items take effect one after the other, and each looks up its targets only when its turn
    // comes. A part that revives a fighter can therefore bring it into a later part meant for all
    // the living.
    for (const std::uint16_t subID : getItemList(static_cast<std::uint16_t>(mBattleItemBag[itemIdx].ItemId))) {
        const TItem sub = GFunction::GetItemData(subID);
        const std::uint8_t s = sub.effSubject;
        const std::vector<std::uint16_t> targets =
            BattleSys_Items_cpp::targetsOf(s, target, myTeamMember, enemyMember, picks);
        if (BattleSys_Items_cpp::choosesInWindow(s)) inWindow = true;
        // Subjects from 70 up aim at the enemy side. The flag settles whether a target from
        // MAX_PEOPLE_NUM up is an enemy stand or my bench.
        const bool isEnemy = s > 69;
        // The four tests do not exclude each other: an effect that fits more than one of them runs
        // through each branch it fits.
        if (isBuffSkill(sub.skillEffID)) itemBuff(subID, isEnemy, targets);
        if (BattleSys_Items_cpp::isDamage(sub.skillEffID)) itemDamage(subID, isEnemy, targets);
        if (BattleSys_Items_cpp::isHeal(sub.skillEffID)) itemHeal(subID, isEnemy, targets);
        if (isOtherSkill(sub.skillEffID)) itemOther(subID, isEnemy, targets);
        // Gathers every target once, so a fighter hit by several sub-items shows the item's effect
        // a single time.
        for (const std::uint16_t t : targets)
            if (!BattleSys_Items_cpp::has(affected, t)) affected.push_back(t);
    }
    const std::string effect = engine::text::toUtf8(bagItem.effectID);
    if (inWindow) {
        // The window's data is refreshed after the sub-items have run, so it can show their
        // results before the effects play.
        BattleScreenCalls::UIport_UseItemDataUpdate();
        for (const std::uint16_t t : affected)
            BattleScreenCalls::UIport_UseItemEffectPlay(static_cast<std::uint8_t>(t), effect,
                                                        engine::Vec3{0.0f, -75.0f, 0.0f});
    } else if (!effect.empty()) {
        for (const std::uint16_t t : affected) {
            ModelAnimController* m = model(static_cast<std::uint8_t>(t));
            if (!m) continue;
            // The effect hangs on the model's hit point, or on the model's own object if it has
            // none.
            engine::Transform* anchor = m->HitTransform();
            EffectManager::PlayEft(effect, anchor ? &anchor->object() : &m->object(), engine::Vec3{},
                                   t < BattleConst::MAX_PEOPLE_NUM, 0);
        }
    }
    // Played once for the whole item, whatever the number of targets.
    if (bagItem.effectSound != 0) AudioSys::Inst()->CreateSoundBox(bagItem.effectSound);
}

void BattleSys::itemBuff(std::uint16_t itemID, bool isEnemy, const std::vector<std::uint16_t>& targets) {
    // The fifth argument tells whether the target is on stage: true for enemies and my field
    // members, false for my bench.
    for (const std::uint16_t t : targets)
        BattleHit::onBuff(itemID, BattleSys_Items_cpp::kItem, static_cast<std::uint8_t>(t), true,
                          isEnemy || t < BattleConst::MAX_PEOPLE_NUM, 0);
}

void BattleSys::itemOther(std::uint16_t itemID, bool isEnemy, const std::vector<std::uint16_t>& targets) {
    for (const std::uint16_t t : targets)
        BattleHit::onOther(itemID, BattleSys_Items_cpp::kItem, static_cast<std::uint8_t>(t),
                           isEnemy || t < BattleConst::MAX_PEOPLE_NUM, 0);
}

void BattleSys::itemDamage(std::uint16_t itemID, bool isEnemy, const std::vector<std::uint16_t>& targets) {
    for (const std::uint16_t t16 : targets) {
        const auto t = static_cast<std::uint8_t>(t16);
        // An index past my field is on stage only if it is an enemy; otherwise it is a bench slot.
        const bool onStage = isEnemy || t < BattleConst::MAX_PEOPLE_NUM;
        const TDamageInfo r = BattleHit::damageFunc(itemID, BattleSys_Items_cpp::kItem, t, false, onStage);
        // A bench member only loses HP: it gets no damage number, hit reaction or fall.
        if (!onStage) {
            if (TCharacter_BattleData* b = BattleSys_Items_cpp::benchRecord(t)) SetSupHPBar(t, b->Hp_Now - r.damage);
            continue;
        }
        TCharacter_BattleData* rec = charData(t);
        if (!rec) continue;
        BattleScreenCalls::UIport_DamageNumber_Control(t, r.hitColor, r.damage, 0);
        if (isEnemy)
            SetEnemyHPBar(t, rec->Hp_Now - r.damage);
        else
            SetMyTeamHPBar(t, rec->Hp_Now - r.damage);
        BattleCharCtrl::Hit(t, 0.0f);
        // Reads the HP again after the setter above, so the fall depends on that setter having
        // stored the new value. With 30 HP and 45 damage, the setter is handed -15.
        if (rec->Hp_Now < 1) BattleCharCtrl::Down(t);
    }
}

void BattleSys::itemHeal(std::uint16_t itemID, bool isEnemy, const std::vector<std::uint16_t>& targets) {
    // Counts heal sub-items that found a target on my side, not the fighters healed: one heal on
    // three members adds 1, a combined item with two heals adds 2.
    if (!isEnemy && !targets.empty()) ++mHealItemUseCount;
    for (const std::uint16_t t16 : targets) {
        const auto t = static_cast<std::uint8_t>(t16);
        const bool field = t < BattleConst::MAX_PEOPLE_NUM;
        const TDamageInfo r = BattleHit::healFunc(itemID, BattleSys_Items_cpp::kItem, t, false, field);
        // The bench is handled before charData is asked, because there the same index would mean
        // an enemy stand.
        if (!isEnemy && !field) {
            if (TCharacter_BattleData* b = BattleSys_Items_cpp::benchRecord(t)) SetSupHPBar(t, b->Hp_Now + r.heal);
            continue;
        }
        TCharacter_BattleData* rec = charData(t);
        if (!rec) continue;
        // Kept from before the setter runs, since the revival test at the end needs the old HP
        // next to the new.
        const std::int32_t before = rec->Hp_Now;
        if (isEnemy) {
            BattleScreenCalls::UIport_DamageNumber_Control(t, r.hitColor, r.heal, 0);
            SetEnemyHPBar(t, before + r.heal);
        } else {
            SetMyTeamHPBar(t, before + r.heal);
        }
        // Only a heal that gives HP brings a fallen fighter back, as any heal hit does: one of 0 would stand it
        // up with none.
        if (before < 1 && rec->Hp_Now >= 1) setCharReborn(t);
    }
}
