/*
 * Builds the world a battle test runs in: it resets the battle statics, fills the store's tables
 * from short rows, stands fighters with models on the field and steps the engine. The resets run
 * both when a rig is made and when it goes, so tests in one program do not inherit each other's
 * battle. Rows go in before the calls that look them up: Place reads the card and weapon tables,
 * and SetTeam names cards by their positions in SetBag. AddResource gathers files that Publish
 * writes and has reloaded.
 */
#include "support/battle/BattleRig.h"

#include "app/BattleConst.h"
#include "app/FrameTaskManager.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleTalk.h"
#include "battle/ConnectBattle.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/testkit/LayoutBuilder.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

namespace battlerig {

namespace BattleRig_cpp {

// Gives the first two numbers the same value and the last two zero, so a row can state hp, attack
// or defence as one number.
TCharAbility Flat(std::uint32_t value) { return TCharAbility{value, value, 0, 0}; }

// The bag order of the rig's cards: their card indices are 1000 + position (order 0, index 0 names no card).
constexpr std::uint8_t kBagOrder = 1;

// Builds a prefab in memory from a layout, a two-second particle system that does not loop with a
// 40 by 40 box, and hands it to MMS, so the effect needs no bundle. It is registered under the
// name GetParticleEffName returns, not under the timeline's name.
void PreloadEffect(std::u16string_view timelineName) {
    namespace tk = engine::testkit;
    const std::string name = GFunction::GetParticleEffName(timelineName);
    const tk::Layout layout = tk::Layout(name)
                                  .add(tk::component("ParticleSystem").set("duration", 2.0f).set("loop", false))
                                  .add(tk::component("ParticleRenderer"))
                                  .add(tk::component("BoxCollider").vec("size", engine::Vec3{40.0f, 40.0f, 0.0f}));
    std::string error;
    auto prefab = engine::assets::Prefab::parse(layout.assetName(), layout.text(), error);
    // A fatal assertion returns from this function only, so PreloadEffects still goes on to the
    // next name.
    ASSERT_TRUE(prefab) << error;
    MMS::Inst()->SetParticle(name, engine::AssetRef<engine::assets::Prefab>::make(layout.assetName(), prefab));
}

}  // namespace BattleRig_cpp

void PreloadEffects(std::initializer_list<std::u16string_view> names) {
    for (std::u16string_view name : names) BattleRig_cpp::PreloadEffect(name);
}

void PreloadEffects(const std::vector<std::u16string>& names) {
    for (const std::u16string& name : names) BattleRig_cpp::PreloadEffect(name);
}

// Puts the battle's static state back to its starting values. It is no replacement for ResetStore,
// which the rig and BattleFixture call beside it; a static added to the battle code needs its line
// here, or its value carries over into the next test.
void ResetBattleState() {
    // InjectRandom passes on a pointer the test owns, so it must not stay set once the test is
    // over.
    GData::mRandomSeed.inject(nullptr);
    // ScriptTutorial's hook captures the rig, so it has to be cleared before the rig is gone.
    UI_NoviceTeaching::mScriptedCheckNovice = nullptr;
    UI_NoviceTeaching::mScriptedCheckStep = nullptr;
    UI_NoviceTeaching::ResetState();
    UI_Battle::ResetBattleScreen();
    BattleTalk::talkPhase = false;
    BattleTalk::SetBattleTalk(0);
    BattleTalk::mTalkData.clear();
    BattleTalk::mTalkDataIdx = 0;
    BattleSys::mRebornCount = 0;
    BattleSys::mHealItemUseCount = 0;
    BattleSys::mTotalUseActPower = 0;
    BattleSys::mBattleItemBag = {};
    BattleSys::mDropList.clear();
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
    BattleSys::mMecaCtrlDic.clear();
    BattleSys::BattleTeam = {};
    BattleSys::SupTeam = {};
    BattleSys::EnemyTeam = {};
    BattleSys::mCharBattleInfo = {};
    BattleCharCtrl::ResetParms();
    BattleSys::mBattleMode = 0;
    BattleSys::mIsNeedRandAct = false;
    BattleSys::teamIdx = 0;
    BattleSys::mWinKind = 0;
    BattleSys::mWinKindProp = 0;
    BattleSys::mWinKindProp2 = 0;
    BattleSys::mNowWave = 1;
    BattleSys::mMaxWave = 255;
    BattleSys::mTurnNum = 0;
    BattleSys::totalTurnNum = 0;
    BattleSys::mNowActPower = 0;
    BattleSys::mEnemyNowAct = 0;
    BattleSys::mTotalUseActPower = 0;
    BattleSys::mTeamLossTotalHP = 0;
    BattleSys::mEnemyLossTotalHP = 0;
    BattleSys::mEnemyLossTotalTrueHP = 0;
    BattleSys::mEnemyPlayerLv = 1;
    BattleSys::mBattleField = -1;
    BattleSys::mFriend = {};
    BattleSys::mBattleWave.clear();
    BattleSys::mPvpInfo.clear();
    BattleSys::mOriginPos.fill({});
    GStageMgr::StageID = 0;
    BattleMemory::deleteBattle();
    // Zeroed after the call above, so whatever deleteBattle does to the count is not carried over.
    BattleMemory::mDeleteCount = 0;
    BattleSys::mAtkCmdInfo.clear();
    BattleSys::mDebuffCountAy = {};
    BattleSys::mEnemyTurnDamageHP = 0;
    BattleSys::mBFMode = false;
    BattleSys::mBFCount = -1.0f;
    BattleSys::mBFCharNum = 0;
    // A cast that paused the battle (its cut-in) would otherwise leave the next test paused.
    BattleSys::mIsClickPause = false;
    BattleSys::mIsLose = false;
    BattleSys::mRebornCount = 0;
    ConnectBattle::ResetBattleState();
    ConnectBattle::mHitInfo.clear();
    // A co-op room a start reader joined is left too.
    ConnectBattle::mPlayerInfo.clear();
    ConnectBattle::mNeedRandActID = 0;
    // A co-op end wait left running would end the next battle when its deadline passes on the next rig's clock.
    ConnectBattle::mWaitBattleEndTime = 0;
    ConnectBattle::mEndIsWin = false;
    AI::ResetPorts();
    MMS::Inst()->ClearParticleSource();
}

BattleRig::BattleRig() : BattleRig(std::function<void(engine::EngineConfig&)>{}) {}

BattleRig::BattleRig(const std::function<void(engine::EngineConfig&)>& configure) : t_(configure) {
    GData::ResetStore();
    ResetBattleState();
    // Attached after the resets, so what they do is not recorded as part of the test.
    BattleLog::attach(&sink_);
}

BattleRig::~BattleRig() {
    // Detached first, so the resets below are not logged and no pointer to the sink is left when
    // that member is destroyed.
    BattleLog::detach();
    ResetBattleState();
    GData::ResetStore();
}

// Fields a row does not name keep the record's defaults, and a repeated id replaces the earlier
// row. The other Add functions that fill a table work the same way.
void BattleRig::AddChars(std::initializer_list<CharRow> rows) {
    for (const CharRow& r : rows) {
        TBattleCharData row;
        row.charID = r.id;
        row.npcID = r.npcID;
        row.actionID = r.actionID;
        row.wpID = r.wpID;
        row.rareVal = r.rare;
        row.atkRange = r.atkRange;
        row.hp = BattleRig_cpp::Flat(r.hp);
        row.atk = BattleRig_cpp::Flat(r.atk);
        row.def = BattleRig_cpp::Flat(r.def);
        GData::mBattleCharDic[r.id] = row;
    }
}

void BattleRig::AddSkills(std::initializer_list<SkillRow> rows) {
    for (const SkillRow& r : rows) {
        TSkill row;
        row.skillID = r.id;
        row.skillEffID = r.skillEffID;
        row.dashPos = r.dashPos;
        row.effSubject = r.effSubject;
        row.hitCount = r.hitCount;
        GData::mSkillDic[r.id] = row;
    }
}

void BattleRig::AddAIs(std::initializer_list<AiRow> rows) {
    for (const AiRow& r : rows) {
        TAI row;
        row.patternID = r.id;
        row.wpEquip = r.wpEquip;
        row.actTimes = r.actTimes;
        GData::mAIDic[r.id] = row;
    }
}

void BattleRig::AddBattles(std::initializer_list<BattleRow> rows) {
    // Filled by position, so a field moved or inserted in TBattleData shifts these values.
    for (const BattleRow& r : rows)
        GData::mBattleDic[r.id] = TBattleData{r.id, r.map, r.monsterMusic, r.bossMusic, 0, r.talk};
}

void BattleRig::AddLevels(std::initializer_list<LvRow> rows) {
    for (const LvRow& r : rows) {
        TCharLvData row;
        row.lv = r.lv;
        row.exp = r.exp;
        GData::mCharLvDic[r.lv] = row;
    }
}

void BattleRig::AddAnims(std::initializer_list<AnimRow> rows) {
    for (const AnimRow& r : rows) {
        TCharSkillData record;
        record.charId = r.actionID;
        for (const auto& [type, seconds] : r.times) {
            const int index = ModelAnimController::SkillAnimIndex(type);
            // An animation without a skill index is left out silently.
            if (index < 0) continue;
            // The list is indexed by animation, so it grows to reach the index: index 3 in an
            // empty record makes four entries, with 0 to 2 holding no events. A lower index later
            // finds its entry there already.
            if (record.skillAy.size() <= static_cast<std::size_t>(index)) record.skillAy.resize(index + 1);
            auto& events = record.skillAy[static_cast<std::size_t>(index)].eventAy;
            // One clip event (type 1) that lasts the whole animation.
            TFatalSkillEvent ev;
            ev.eventType = 1;
            ev.timeSpan = seconds;
            events.push_back(ev);
            // A dash also moves its owner (actor 100) linearly to the play's move position over the same time.
            if (type == ESkillAnimation::Dash || type == ESkillAnimation::DashBack) {
                TFatalSkillEvent move;
                move.eventId = 1;
                move.eventType = 3;
                move.timeSpan = seconds;
                move.mainChar = 100;
                move.targetType = 17;
                move.targetTypeParam = 2;
                events.push_back(move);
            }
        }
        // Both the key and the record's charId hold the action id, not a card's id.
        GData::mCharSkillDataDic[r.actionID] = record;
    }
}

void BattleRig::AddWeapons(std::initializer_list<WeaponRow> rows) {
    for (const WeaponRow& r : rows) {
        TWeapon row;
        // The record keeps 16 bits, so ids have to stay below 65536; 65537 would be recorded as 1.
        row.weaponID = static_cast<std::uint16_t>(r.id);
        row.atkID = r.atkID;
        GData::mWeaponDic[r.id] = row;
    }
}

// Replaces the whole bag. A card's place in the list becomes its bag index, and its card index
// follows from that: the third card, at position 2, gets 1002. Positions are held in 8 bits, so
// the list must not exceed 256 cards.
void BattleRig::SetBag(std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> cardsAndLevels) {
    GData::PlayerCharacterBag.clear();
    std::int32_t i = 0;
    for (const auto& [card, level] : cardsAndLevels) {
        TCharacterData c;
        c.CardID = card;
        c.Level = level;
        c.BagOrder = BattleRig_cpp::kBagOrder;
        c.BagIndex = static_cast<std::uint8_t>(i);
        // The counter advances here, after BagIndex has taken it, so both values come from the
        // same position.
        c.Index = GFunction::GetCardIndex(BattleRig_cpp::kBagOrder, static_cast<std::uint8_t>(i++));
        GData::PlayerCharacterBag.push_back(c);
    }
}

// Takes positions in the bag, with a negative one for an empty slot: 0, -1, 2 becomes 1000, -1,
// 1002, and the slots after them stay -1. The bag itself is not looked at, so a position without a
// card is written all the same.
void BattleRig::SetTeam(std::initializer_list<std::int32_t> bagPositions, std::uint8_t friendIdx) {
    TBattleTeam team;
    team.charIdx.fill(-1);
    std::size_t slot = 0;
    for (std::int32_t pos : bagPositions) {
        // Positions beyond the team's size are dropped.
        if (slot >= team.charIdx.size()) break;
        team.charIdx[slot++] =
            pos < 0 ? -1 : GFunction::GetCardIndex(BattleRig_cpp::kBagOrder, static_cast<std::uint8_t>(pos));
    }
    team.friendIdx = friendIdx;
    GData::BattleTeam[0] = team;
    // The team was stored as number 0, so that one is selected.
    BattleSys::teamIdx = 0;
}

void BattleRig::SetMode(EBattle mode) { BattleSys::mBattleMode = static_cast<std::int32_t>(mode); }

// Only gathers the file; it reaches the disk with the next Publish.
void BattleRig::AddResource(const std::string& bundlePath, const std::string& name, std::string_view bytes) {
    bundles_.AddText(bundlePath, name, bytes);
}

void BattleRig::Publish() {
    // The bundles have to be on disk before the reload below starts to read them.
    ASSERT_TRUE(bundles_.Write(t_.persistentDir() + "/data/"));
    bool ended = false;
    // The notification's kind is ignored, so ended means that the reload task is over, not that it
    // succeeded.
    FrameTaskManager::StartFrameTaskEx(RMS::Inst()->ReLoadRD(), [&ended](const auto&, CrNotifyKind) { ended = true; });
    ASSERT_TRUE(t_.stepUntil([&] { return ended; }, 200));
}

void BattleRig::ScriptTutorial(std::function<bool(std::int32_t, std::int32_t)> checkNovice) {
    // Tested before checkNovice is moved into the hook below. An empty function turns the novice
    // flag off and removes the hook.
    GData::mIsNovice = checkNovice != nullptr;
    if (!checkNovice) {
        UI_NoviceTeaching::mScriptedCheckNovice = nullptr;
        return;
    }
    UI_NoviceTeaching::mScriptedCheckNovice = [this, answer = std::move(checkNovice)](std::int32_t id,
                                                                                      std::int32_t step) {
        // Recorded before the test's function runs, so that function already finds the current
        // call in the list.
        noviceCalls_.emplace_back(id, step);
        return answer(id, step);
    };
}

// Writes a fighter's record directly, without the battle's own set-up, and then deploys its model.
// Stands below MAX_PEOPLE_NUM belong to the player's team; the others are turned into an enemy
// slot by modelToTeamIdx. The card and its weapon should be in the tables first, since hit points
// and attack order come from them. Returns null for a stand that is no fighter's.
ModelAnimController* BattleRig::Place(std::uint8_t stand, std::uint16_t charID, std::uint16_t level, bool isBoss) {
    if (!BattleIndex::isFighterIdx(stand)) return nullptr;
    if (stand < BattleConst::MAX_PEOPLE_NUM) {
        const TBattleCharData bc = GFunction::GetBattleCharData(charID);
        TCharacter_BattleData& d = BattleSys::BattleTeam[stand];
        // Clears the stand's previous fighter. Attack, defence and weapon id are not filled on
        // this side, so a test that depends on them sets them after the call.
        d = TCharacter_BattleData{};
        d.Index = stand;
        d.CardId = charID;
        d.Level = level;
        d.Hp_Max = static_cast<std::int32_t>(GFunction::GetCharHp(bc.hp, level, bc.rareVal, 0));
        d.Hp_Now = d.Hp_Max;
        d.Skill_Max = BattleConst::MAX_SP;
        d.AtkOrder = GFunction::GetWeaponData(bc.wpID).atkID;
    } else {
        // The table card at its level, without the set-up's AI, equipment and skills.
        const TBattleCharData bc = GFunction::GetBattleCharData(charID);
        // The slot in EnemyTeam differs from the stand, while Index below keeps the stand.
        TCharacter_BattleData& d = BattleSys::EnemyTeam[BattleSys::modelToTeamIdx(stand)];
        d = TCharacter_BattleData{};
        d.Index = stand;
        d.CardId = charID;
        d.weaponID = bc.wpID;
        d.Level = level;
        d.Hp_Max = static_cast<std::int32_t>(GFunction::GetCharHp(bc.hp, level, bc.rareVal, 0));
        d.Hp_Now = d.Hp_Max;
        d.atk = static_cast<std::int32_t>(GFunction::GetCharAtk(bc.atk, level, bc.rareVal, 0));
        d.def = static_cast<std::int32_t>(GFunction::GetCharDef(bc.def, level, bc.rareVal, 0));
        d.critical = bc.critical;
        d.Skill_Max = BattleConst::MAX_SP;
        d.AtkOrder = GFunction::GetWeaponData(bc.wpID).atkID;
        d.IsNpc = true;
        d.IsBoss = isBoss;
    }
    if (TCharBattleInfo* info = BattleSys::charInfo(stand)) info->mCharPhase = ECharPhase::Idle;
    const TCharacter_BattleData* d = BattleSys::charData(stand);
    std::vector<std::uint8_t> order;
    if (d)
        for (std::uint8_t k : d->AtkOrder) order.push_back(k);
    // The weapon id is read back from the record, so a player's fighter is deployed with the
    // record's default one, not the weapon of its card.
    return UI_Battle::DeployModel(stand, charID, d ? d->weaponID : 0, order, isBoss);
}

// Marks the battle screen as loaded without waiting for its loading. The flag is set after Inst,
// so nothing done while fetching the screen can undo it.
void BattleRig::ScreenReady() {
    UI_Battle::Inst();
    UI_Battle::isLoadComplete = true;
}

// Both are microseconds per frame and are set apart: 10000 against 20000 runs game time at half
// the speed of real time.
void BattleRig::SetDeltas(std::int64_t gameMicros, std::int64_t realMicros) {
    t_.setDelta(gameMicros);
    t_.setRealDelta(realMicros);
}

void BattleRig::Step(int frames) { t_.step(frames); }

bool BattleRig::StepUntil(const std::function<bool()>& pred, int maxFrames) { return t_.stepUntil(pred, maxFrames); }

// The rig does not own the source. The caller keeps it alive while battle code may draw from it;
// the rig's destructor takes it out through ResetBattleState.
void BattleRig::InjectRandom(engine::RandomSource* source) { GData::mRandomSeed.inject(source); }

}  // namespace battlerig
