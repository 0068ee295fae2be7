// What a skill effect does when it hits (its kind), the hidden-effect test, the attack commands that let an action
// hit its targets, the recording of each skill effect's targets before the animation plays, and the attack chain.

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "engine/core/SmallVec.h"
#include "present/ModelAnimController.h"
#include "present/SkillEffLists.h"
#include "rules/GFunction.h"

#include <algorithm>

namespace BattleSys_Command_cpp {

constexpr std::uint8_t kNull = BattleConst::STAND_IDX_NULL;

enum class Kind : std::uint8_t { NoKind, Atk, Heal, Buff, Other };

// Runs of ids, first and last.
struct Run {
    std::uint16_t from, to;
};
// clang-format off
constexpr Run kAtkIds[] = {{1, 1}, {31, 31}, {94, 97}, {115, 115}};
constexpr Run kHealIds[] = {{5, 5}, {71, 71}, {375, 375}};
constexpr Run kBuffIds[] = {
    {3, 4}, {6, 15}, {17, 19}, {22, 22}, {24, 25}, {27, 30}, {32, 41}, {43, 45}, {48, 48}, {50, 51}, {53, 55},
    {58, 64}, {67, 68}, {70, 70}, {78, 79}, {91, 93}, {102, 113}, {117, 117}, {120, 125}, {127, 140}, {150, 160},
    {163, 174}, {178, 184}, {200, 210}, {357, 373}, {376, 376}};
constexpr Run kOtherIds[] = {
    {2, 2}, {65, 66}, {69, 69}, {73, 75}, {80, 81}, {90, 90}, {98, 101}, {116, 116}, {118, 118}, {300, 300},
    {374, 374}};
// clang-format on
constexpr std::size_t kKindIds = 377;

template <std::size_t N>
constexpr void mark(std::array<Kind, kKindIds>& kinds, const Run (&runs)[N], Kind kind) {
    for (const Run& r : runs)
        for (std::uint16_t id = r.from; id <= r.to; ++id) kinds[id] = kind;
}

constexpr std::array<Kind, kKindIds> buildKinds() {
    std::array<Kind, kKindIds> kinds{};
    mark(kinds, kAtkIds, Kind::Atk);
    mark(kinds, kHealIds, Kind::Heal);
    mark(kinds, kBuffIds, Kind::Buff);
    mark(kinds, kOtherIds, Kind::Other);
    return kinds;
}
constexpr std::array<Kind, kKindIds> kKinds = buildKinds();

Kind kindOf(std::uint16_t id) { return id < kKindIds ? kKinds[id] : Kind::NoKind; }

// One skill effect being recorded: every target it takes gets the caster's attack command first.
struct Recording {
    std::uint8_t caster;
    TSkillEffInfo effect;

    Recording(std::uint8_t casterIdx, std::int32_t skillID) : caster(casterIdx) {
        effect.skillID = skillID;
        effect.target = SkillEffLists::takeTargets();
    }
    // A record not kept leaves its list's room for the next one.
    ~Recording() { SkillEffLists::giveBack(std::move(effect.target)); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    void add(std::uint8_t target) {
        BattleSys::insertToAtkCmdInfo(caster, target, effect.skillID);
        effect.target.push_back(target);
    }
    // A heal aimed at a fallen fighter switches its collider back on, so that the heal can reach it.
    void addWaking(std::uint8_t target, bool heals) {
        add(target);
        if (!heals || !BattleSys::isCharDead(target)) return;
        if (ModelAnimController* m = BattleSys::model(target)) m->boxColliderSwitch(true);
    }
    // The record goes with the caster's action; an item has none to keep it.
    void keep() {
        if (caster == BattleConst::STAND_IDX_ITEM) return;
        TCharBattleInfo* info = BattleSys::charInfo(caster);
        if (!info) {
            engine::logf(engine::LogLevel::Warning, "BattleSys", "skill {} recorded for {}, who is no fighter",
                         effect.skillID, caster);
            return;
        }
        info->skillEff.push_back(std::move(effect));
    }
};

bool heals(std::int32_t skillID) { return BattleSys::isHealSkill(GFunction::GetSkillData(skillID).skillEffID); }

// The aim of a whole side: its middle front stand.
std::uint8_t sideAim(std::span<const std::uint8_t> member) {
    if (member.empty()) return kNull;
    return member.front() < BattleConst::MAX_PEOPLE_NUM ? 1 : 7;
}

}  // namespace BattleSys_Command_cpp

bool BattleSys::isAtkSkill(std::uint16_t skillEftID) {
    return BattleSys_Command_cpp::kindOf(skillEftID) == BattleSys_Command_cpp::Kind::Atk;
}
bool BattleSys::isHealSkill(std::uint16_t skillEftID) {
    return BattleSys_Command_cpp::kindOf(skillEftID) == BattleSys_Command_cpp::Kind::Heal;
}
bool BattleSys::isBuffSkill(std::uint16_t skillEftID) {
    return BattleSys_Command_cpp::kindOf(skillEftID) == BattleSys_Command_cpp::Kind::Buff;
}
bool BattleSys::isOtherSkill(std::uint16_t skillEftID) {
    return BattleSys_Command_cpp::kindOf(skillEftID) == BattleSys_Command_cpp::Kind::Other;
}

bool BattleSys::isHideSkillEff(std::uint8_t idx, std::span<const std::uint16_t> skillEffID) {
    const TCharacter_BattleData* rec = charData(idx);
    if (!rec) return false;
    // A copy (on the stack while the list is short): a caller may change the list while it acts on the answer.
    engine::SmallVec<TBuffInfo, 32> hidden;
    hidden.assign(rec->hideBuffState.begin(), rec->hideBuffState.end());
    return std::any_of(hidden.begin(), hidden.end(), [&](const TBuffInfo& b) {
        return std::find(skillEffID.begin(), skillEffID.end(), b.buffID) != skillEffID.end();
    });
}

bool BattleSys::isHideSkillEff(std::uint8_t idx, std::uint16_t skillEffID) {
    return isHideSkillEff(idx, std::span<const std::uint16_t>(&skillEffID, 1));
}

void BattleSys::insertToAtkCmdInfo(std::uint8_t sourceIdx, std::uint8_t targetIdx, std::int32_t skillID) {
    mAtkCmdInfo.insert_or_assign(TAtkCmdInfo{sourceIdx, targetIdx, skillID}, std::uint16_t{0});
}

bool BattleSys::checkAtkCmdInfo(std::uint8_t source, std::uint8_t target) {
    return std::any_of(mAtkCmdInfo.begin(), mAtkCmdInfo.end(),
                       [&](const auto& cmd) { return cmd.first.sourceIdx == source && cmd.first.targetIdx == target; });
}

std::vector<TSkillConsume> BattleSys::getAllAtkID(std::uint8_t idx) {
    std::vector<TSkillConsume> chain;
    for (std::uint8_t step = 0; step < 3; ++step) {
        chain.push_back(getAtkID(idx, step));
        if (isNotNextAtk(idx, step)) break;
    }
    return chain;
}

std::uint8_t BattleSys::skillPreSetOne(std::uint8_t idx, std::int32_t skillID,
                                       const std::vector<std::uint16_t>& target) {
    BattleSys_Command_cpp::Recording rec(idx, skillID);
    const bool heals = BattleSys_Command_cpp::heals(skillID);
    for (const std::uint16_t t : target) {
        if (t > 255) {
            engine::logf(engine::LogLevel::Warning, "BattleSys", "skill {} aimed at {}, which names no stand", skillID,
                         t);
            continue;
        }
        rec.addWaking(static_cast<std::uint8_t>(t), heals);
    }
    rec.keep();
    if (target.empty()) return BattleSys_Command_cpp::kNull;
    return target.size() == 1 ? static_cast<std::uint8_t>(target.front()) : BattleConst::STAND_IDX_CENTER;
}

std::uint8_t BattleSys::skillPreSetTeam(std::uint8_t idx, std::int32_t skillID, std::span<const std::uint8_t> member) {
    BattleSys_Command_cpp::Recording rec(idx, skillID);
    for (const std::uint8_t m : member)
        if (isCharExist(m)) rec.add(m);
    rec.keep();
    return BattleSys_Command_cpp::sideAim(member);
}

std::uint8_t BattleSys::skillPreSetTeamDead(std::uint8_t idx, std::int32_t skillID,
                                            std::span<const std::uint8_t> member) {
    BattleSys_Command_cpp::Recording rec(idx, skillID);
    const bool heals = BattleSys_Command_cpp::heals(skillID);
    for (const std::uint8_t m : member)
        if (isCharDead(m)) rec.addWaking(m, heals);
    rec.keep();
    return BattleSys_Command_cpp::sideAim(member);
}

std::uint8_t BattleSys::skillPreSetVertical(std::uint8_t idx, std::int32_t skillID,
                                            std::span<const std::uint8_t> member, std::int32_t line) {
    // Lines 0-3 are the columns across the field: my front and back, then the enemy's front and back.
    const bool valid = line >= 0 && line <= 3;
    BattleSys_Command_cpp::Recording rec(idx, skillID);
    for (const std::uint8_t m : member)
        if (valid && m / 3 == line && isCharExist(m)) rec.add(m);
    rec.keep();
    return valid ? static_cast<std::uint8_t>(3 * line + 1) : BattleSys_Command_cpp::kNull;
}

std::uint8_t BattleSys::skillPreSetHorizontal(std::uint8_t idx, std::int32_t skillID,
                                              std::span<const std::uint8_t> member, std::int32_t line) {
    const bool valid = line >= 0 && line <= 2;
    BattleSys_Command_cpp::Recording rec(idx, skillID);
    for (const std::uint8_t m : member)
        if (valid && m % 3 == line && isCharExist(m)) rec.add(m);
    const bool none = rec.effect.target.empty();
    const bool mine = !none && rec.effect.target.front() < BattleConst::MAX_PEOPLE_NUM;
    rec.keep();
    if (none) return BattleSys_Command_cpp::kNull;
    return static_cast<std::uint8_t>(mine ? line : BattleConst::MAX_PEOPLE_NUM + line);
}
