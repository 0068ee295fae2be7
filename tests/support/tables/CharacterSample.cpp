// The character, skill and motion tables of the sample set: cards 1..characters with skills 1..skills, weapons
// 1..weapons and stage-unlocked skills on stages 1..stages, one motion and one skill-timeline entry per model.
// Odd skill ids strike the enemy (the attack chains and fatal skills name them), even ids raise stats of the own
// side (card, special and potential skills), so that a battle on the set hurts someone and can be decided.

#include "app/GConst.h"
#include "content/build/FigureCharacters.h"
#include "support/TableWriter.h"
#include "support/tables/CharacterTables.h"
#include "support/tables/GrowthRows.h"
#include "support/tables/GuideSample.h"
#include "support/tables/PotentialSample.h"
#include "support/tables/SampleData.h"
#include "support/tables/SampleWrite.h"
#include "support/tables/TimelineSample.h"

#include <algorithm>
#include <string>
#include <utility>

namespace support::sample {

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;

// A small deterministic generator for the values that are neither ids nor references.
class CharacterGen {
public:
    explicit CharacterGen(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next(std::uint32_t bound) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return bound == 0 ? 0 : state_ % bound;
    }

private:
    std::uint32_t state_;
};

// Stat effects that the bonus sums count.
constexpr u16 kStatEffects[] = {6, 7, 3, 8, 150, 151, 159, 0};

// A plain attack (the damage formula) and its targets: one random living enemy, or the whole enemy side.
constexpr u16 kStrike = 1;
constexpr u8 kOneEnemy = 70;
constexpr u8 kEnemySide = 75;

// The k-th striking (odd) and raising (even) skill id of n, wrapped; a set of one skill has only the striking one.
int strikeSkill(int k, int n) { return n > 1 ? 2 * (k % (n / 2)) + 1 : wrap(k, n); }
int raiseSkill(int k, int n) { return n > 1 ? 2 * (k % (n / 2)) + 2 : wrap(k, n); }
bool strikes(int id) { return id % 2 == 1; }

// Battle points a player level carries: a whole three-step chain (1 + 2 + 3) and a fatal skill's share on top.
u16 battlePoints(int lv) { return static_cast<u16>(9 + lv); }

// The character rows draw their values first from the set's generator, which the other tables go on drawing from.
std::vector<TBattleCharData> characterRows(const Scale& s, CharacterGen& gen) {
    const int rows = std::max(s.rowsPerTable, 1);
    const int groups = std::max(rows, GConst::POTENTIAL_TABLE_COUNT);
    std::vector<TBattleCharData> chars;
    for (int i = 1; i <= s.characters; ++i) {
        TBattleCharData r;
        r.charID = static_cast<u16>(i);
        r.npcID = static_cast<u16>(i);
        r.picID = static_cast<u16>(i);
        r.modelIdx = 0;
        r.actionID = static_cast<u16>(i);
        r.occuType = static_cast<u8>(1 + gen.next(5));
        r.wpType = static_cast<u8>(gen.next(8));
        r.wpID = static_cast<u16>(wrap(i - 1, s.weapons));
        r.atkRange = static_cast<u8>(1 + gen.next(3));
        r.rareVal = static_cast<u8>(1 + gen.next(5));
        for (int k = 0; k < 3; ++k)
            r.skillConsumeAy[k] = {static_cast<u16>(strikeSkill(i * 3 + k, s.skills)), static_cast<u8>(1 + k),
                                   static_cast<u8>(k)};
        r.fatalSkillID = {static_cast<u16>(strikeSkill(i * 5 + 3, s.skills)), 3, 1};
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t stage =
                k == 0 || s.stages == 0 ? 0u : static_cast<std::uint32_t>(wrap(i + k, s.stages));
            r.charSkill[k] = {static_cast<u16>(raiseSkill(i * 7 + 4 + k, s.skills)), stage};
        }
        for (int k = 0; k < GConst::POTENTIAL_TABLE_COUNT; ++k)
            r.potentialGroupID[k] = static_cast<u8>(wrap(i * 3 + k, std::min(groups, 255)));
        r.hp = {500 + gen.next(500), 5000 + gen.next(5000), static_cast<u8>(8 + gen.next(5)), 100};
        r.atk = {100 + gen.next(100), 1000 + gen.next(1000), 10, 20};
        r.def = {80 + gen.next(80), 800 + gen.next(800), 10, 15};
        r.critical = static_cast<u8>(gen.next(20));
        r.fireResist = static_cast<u8>(gen.next(50));
        r.coldResist = static_cast<u8>(gen.next(50));
        r.mindResist = static_cast<u8>(gen.next(50));
        r.fearResist = static_cast<u8>(gen.next(50));
        r.palsyResist = static_cast<u8>(gen.next(50));
        r.disableResist = static_cast<u8>(gen.next(50));
        r.baseWeight = static_cast<u8>(gen.next(10));
        r.buyCost = 1000 + gen.next(9000);
        r.giveExpID = static_cast<u16>(wrap(i - 1, rows));
        r.canSell = 1;
        r.sex = static_cast<u8>(gen.next(2));
        r.bornCity = static_cast<u8>(1 + gen.next(5));
        // Talk group i is character i's (the home tables make one per card); only the sample cards with a figure or
        // a picture to show name theirs, so a figure screen never asks for a figure that is not there.
        if (i <= content::kFigureCharacterCount || i == content::kPictureCharacter)
            r.live2DActionId = static_cast<u16>(i);
        for (int k = 0; k < 5; ++k)
            r.otherSkill[k] = {static_cast<u16>(raiseSkill(i * 5 + k, s.skills)), static_cast<u8>(k)};
        chars.push_back(r);
    }
    return chars;
}

// A card level's experience to the next and coins per material; the experience a material of exp id lv gives.
TCharLvData levelRow(int lv) {
    const auto l = static_cast<std::uint32_t>(lv);
    return {static_cast<u16>(lv), 50 * l, 10 * l, 5 * l, static_cast<u16>(lv), l / 5};
}
TCharExpData giveExpRow(int lv) { return {static_cast<u16>(lv), 100 * static_cast<std::uint32_t>(lv)}; }

std::vector<TCharExceed> exceedRows(const Scale& s) {
    std::vector<TCharExceed> exceed;
    for (int i = 1; i < s.characters; ++i) {
        TCharExceed e{static_cast<u16>(i), static_cast<u16>(i + 1), {}, 1000u * static_cast<std::uint32_t>(i)};
        for (int k = 0; k < 2; ++k) e.material[k] = {static_cast<u16>(10000 + wrap(i + k, s.items)), 1};
        exceed.push_back(e);
    }
    return exceed;
}

// A card's skill timelines, for the skills its row names.
TCharSkillData cardTimelines(const TBattleCharData& c, bool fullCutIn) {
    return SampleTimelines(c.charID,
                           {{c.skillConsumeAy[0].skillID, c.skillConsumeAy[1].skillID, c.skillConsumeAy[2].skillID},
                            c.fatalSkillID.skillID,
                            {c.otherSkill[0].skillID, c.otherSkill[1].skillID, c.otherSkill[2].skillID,
                             c.otherSkill[3].skillID, c.otherSkill[4].skillID}},
                           fullCutIn);
}

// The growth materials after the generated cards, each a copy of card 1 (its picture, model and motions) with its
// own id, rarity and experience row; they do not sell.
void appendGrowthMaterials(std::vector<TBattleCharData>& chars, const Scale& s) {
    if (chars.empty()) return;
    const int rows = std::max(s.rowsPerTable, 1);
    for (const auto& [id, rare] :
         {std::pair<u16, u8>{kSampleExpCard, 3}, std::pair<u16, u8>{kSampleRare7Material, 7}}) {
        TBattleCharData r = chars.front();
        r.charID = id;
        r.npcID = id;
        r.rareVal = rare;
        r.canSell = 0;
        r.giveExpID = static_cast<u16>(std::min<int>(rare, rows));
        chars.push_back(r);
    }
}

// The novice's card after the growth materials: card 1, stronger, with the launch on every hit for its first card
// skill.
void appendTutorialCard(std::vector<TBattleCharData>& chars) {
    if (chars.empty()) return;
    TBattleCharData r = chars.front();
    r.charID = guide::kTutorialCard;
    r.npcID = guide::kTutorialCard;
    r.atk.baseNum *= guide::kTutorialCardAttackTimes;
    r.atk.maxNum *= guide::kTutorialCardAttackTimes;
    r.charSkill[0] = {guide::kLaunchOnHitSkill, 0};
    for (TSkillConsume& c : r.skillConsumeAy) c.consumeVal = guide::kTutorialCardAttackCost;
    r.fatalSkillID.consumeVal = guide::kTutorialCardFatalCost;
    chars.push_back(r);
}

void appendRobberyTutorialTarget(std::vector<TBattleCharData>& chars) {
    if (chars.empty()) return;
    TBattleCharData r = chars.front();
    r.charID = guide::kRobberyTutorialTarget;
    r.npcID = guide::kRobberyTutorialTarget;
    r.hp = {1, 1, 1, 100};
    r.atk = {1, 1, 1, 1};
    chars.push_back(r);
}

// The team the tutorial lends a novice for the exploration: copies of the first cards, each reaching every enemy
// from any cell, so that the lent back row fights whatever stands before it.
void appendLentCards(std::vector<TBattleCharData>& chars) {
    std::size_t from = 0;
    for (const std::uint16_t id : guide::kLentCards) {
        if (from >= chars.size()) return;
        TBattleCharData r = chars[from++];
        r.charID = id;
        r.npcID = id;
        r.atkRange = guide::kLentCardReach;
        r.fatalSkillID.consumeVal = guide::kLentCardFatalCost;
        chars.push_back(r);
    }
}

// The launch, and the card skill that sets it off on each hit (always: a chance of 100 in 100).
std::vector<TSkill> tutorialSkills() {
    TSkill launch;
    launch.skillID = guide::kLaunchSkill;
    launch.dashPos = 1;
    launch.hitCount = 1;
    launch.skillEffID = guide::kLaunchEffect;
    launch.skillPar[0] = guide::kLaunchHeight;
    launch.skillPar[1] = guide::kLaunchHeight;
    launch.effSubject = kOneEnemy;
    TSkill onHit;
    onHit.skillID = guide::kLaunchOnHitSkill;
    onHit.skillEffID = guide::kLaunchOnHitEffect;
    onHit.skillPar[0] = 100;
    onHit.skillPar[1] = guide::kLaunchSkill;
    onHit.effSubject = 1;
    return {launch, onHit};
}

// The card level rows past the set's own count, up to the sample cards' levels.
void appendCardLevels(std::vector<TCharLvData>& levels, int rows) {
    for (int lv = rows + 1; lv <= kSampleCardLevels; ++lv) levels.push_back(levelRow(lv));
}

}  // namespace

GrowthRows growthRows(const Scale& s) {
    CharacterGen gen(s.seed);
    GrowthRows out;
    // The rows the client's tables hold, in the same order.
    out.characters = characterRows(s, gen);
    addPotentialCards(out.characters, s);
    appendGrowthMaterials(out.characters, s);
    appendTutorialCard(out.characters);
    appendLentCards(out.characters);
    appendRobberyTutorialTarget(out.characters);
    out.exceed = exceedRows(s);
    const int rows = std::max(s.rowsPerTable, 1);
    for (int lv = 1; lv <= rows; ++lv) {
        out.levels.push_back(levelRow(lv));
        out.giveExp.push_back(giveExpRow(lv));
    }
    appendCardLevels(out.levels, rows);
    addPotentialLevel(out.levels, s);
    return out;
}

void writeCharacterTables(TableFiles& out, const Scale& s) {
    using C = GConst;
    CharacterGen gen(s.seed);
    const int rows = std::max(s.rowsPerTable, 1);
    const int groups = std::max(rows, GConst::POTENTIAL_TABLE_COUNT);

    std::vector<TBattleCharData> chars = characterRows(s, gen);
    addPotentialCards(chars, s);
    std::vector<TBattleCharData> cardRows = chars;
    appendGrowthMaterials(cardRows, s);
    appendTutorialCard(cardRows);
    appendLentCards(cardRows);
    appendRobberyTutorialTarget(cardRows);
    put(out, C::FILE_NAME_CHAR_DATA, tables::Character_C(cardRows));
    put(out, C::FILE_NAME_EXCEED_DATA, tables::Exceed_C(exceedRows(s)));

    std::vector<TPlayerLvData> players;
    std::vector<TCharLvData> charLv;
    std::vector<TCharExpData> exps;
    for (int lv = 1; lv <= rows; ++lv) {
        const auto l = static_cast<std::uint32_t>(lv);
        players.push_back({static_cast<u16>(lv), 100 * l, static_cast<u16>(50 + lv), static_cast<u16>(20 + lv / 5),
                           static_cast<u8>(lv % 2), battlePoints(lv)});
        charLv.push_back(levelRow(lv));
        exps.push_back(giveExpRow(lv));
    }
    appendCardLevels(charLv, rows);
    addPotentialLevel(charLv, s);
    put(out, C::FILE_NAME_LV_EXP_DATA, tables::LvUp(players, charLv, exps));

    std::vector<tables::KizunaGroup> kizuna;
    for (int g = 1; g <= std::min(rows, 255); ++g) {
        tables::KizunaGroup group{static_cast<u8>(g), {}};
        for (int k = 1; k <= 5; ++k)
            group.steps.push_back(
                {static_cast<u16>(100 * k), static_cast<u8>(k), TCommItemData{6, 1, {wrap(g + k, s.items), k}}});
        kizuna.push_back(group);
    }
    put(out, C::FILE_NAME_KIZUNA_DATA, tables::KizunaReward_C(kizuna));

    put(out, C::FILE_NAME_GENE_UNLOCK_DATA, tables::Geneunlock_C(geneRows(s)));

    std::vector<std::vector<TPotentialTableData>> potential;
    for (int g = 1; g <= std::min(groups, 255); ++g) {
        TPotentialTableData t{static_cast<u8>(g), {}};
        for (int layer = 1; layer <= 5; ++layer)
            for (int k = 1; k <= 2; ++k)
                t.potentialDatas.push_back({static_cast<u8>(layer * 10 + k),
                                            static_cast<u8>(layer * 2),
                                            {static_cast<u8>(layer > 1 ? (layer - 1) * 10 + k : 0), 0},
                                            static_cast<u8>(1 + gen.next(3)),
                                            static_cast<u16>(raiseSkill(g * 10 + layer * 2 + k, s.skills)),
                                            ascii("PotentialIcon" + std::to_string(layer))});
        potential.push_back({t});
    }
    addPotentialGroups(potential, s);
    put(out, C::FILE_NAME_POTENTIAL_TABLE_DATA, tables::Potential_C(potential));

    std::vector<TSkill> skills;
    for (int i = 1; i <= s.skills; ++i) {
        TSkill k;
        k.skillID = static_cast<u16>(i);
        k.dashPos = static_cast<u8>(1 + gen.next(3));
        k.hitCount = static_cast<u8>(1 + gen.next(4));
        if (strikes(i)) {
            // 90-110 % of the formula at full strength; every fourth strike hits the whole enemy side. The raising
            // skills go to one or two random members of the own side.
            k.skillEffID = kStrike;
            k.skillPar[0] = 90;
            k.skillPar[1] = 110;
            k.skillPar[2] = 1000;
            k.effSubject = i % 8 == 7 ? kEnemySide : kOneEnemy;
        } else {
            k.skillEffID = kStatEffects[static_cast<std::size_t>(i / 2) % std::size(kStatEffects)];
            const auto value = static_cast<u16>(10 + gen.next(200));
            k.skillPar[0] = value;
            k.skillPar[1] = static_cast<u16>(value + gen.next(20));
            k.effSubject = static_cast<u8>(1 + gen.next(2));
        }
        skills.push_back(k);
    }
    if (!chars.empty())
        for (const TSkill& k : tutorialSkills()) skills.push_back(k);
    put(out, C::FILE_NAME_SKILL_DATA, tables::Skill(skills));

    std::vector<std::pair<u8, u8>> skeleton;
    for (int t = 0; t < std::min(rows, 16); ++t) skeleton.emplace_back(static_cast<u8>(t), static_cast<u8>(t % 3));
    put(out, C::FILE_NAME_WEAPON_SKELETON_DATA, tables::WeaponSkeleton(skeleton));

    static constexpr const char* kClips[] = {"Idle", "Attack_1", "Hit"};
    std::vector<TCharAniData> motions;
    std::vector<TCharSkillData> timelines;
    for (int i = 1; i <= static_cast<int>(chars.size()); ++i) {
        TCharAniData a{static_cast<u16>(i), static_cast<u16>(i), 3, {}};
        for (const char* clip : kClips) {
            TMotionData m{ascii(clip), static_cast<u16>(gen.next(100)), 1.0f, 0.1f, 1, {}};
            m.eventAy.push_back({0.5f, static_cast<u16>(1 + gen.next(100)), static_cast<u16>(wrap(i, s.skills)), 0, 1,
                                 0.25f, -0.5f, false});
            a.motionDataAy.push_back(m);
        }
        motions.push_back(a);
        timelines.push_back(cardTimelines(chars[static_cast<std::size_t>(i - 1)], i == 1));
    }
    // The growth materials, the novice's card and the lent cards move as card 1 does; the novice's card plays its full
    // cut-in too.
    for (std::size_t k = chars.size(); k < cardRows.size() && !motions.empty(); ++k) {
        TCharAniData a = motions.front();
        a.charID = cardRows[k].charID;
        motions.push_back(a);
        timelines.push_back(cardTimelines(cardRows[k], cardRows[k].charID == guide::kTutorialCard));
    }
    put(out, C::FILE_NAME_MOTION_DATA, tables::MotionData(motions));
    put(out, C::FILE_NAME_CHAR_SKILL_DATA, tables::CharSkill(9, timelines));
}

}  // namespace support::sample
