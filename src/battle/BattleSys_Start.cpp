// From the start message to the first round: loading and preloading, the start of the battle once the screen is
// ready, and its opening banner and voice.

#include "app/BattleLog.h"
#include "app/StageCalls.h"
#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "present/AudioSys.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "ui/system/UI_LoadingLong.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include "engine/text/Utf.h"

namespace BattleSys_Start {
// The twelve shared battle effects, in their preload order.
constexpr std::array<std::string_view, 12> kSharedEffects{
    BattleConst::EFFECT_REBORN,   BattleConst::EFFECT_BOMB,    BattleConst::EFFECT_ATK_BUFF,
    BattleConst::EFFECT_FLY,      BattleConst::EFFECT_SP_FULL, BattleConst::EFFECT_BURN,
    BattleConst::EFFECT_FREEZE,   BattleConst::EFFECT_CONTROL, BattleConst::EFFECT_FRIGHTEN,
    BattleConst::EFFECT_PARALYSE, BattleConst::EFFECT_WEAKEN,  BattleConst::EFFECT_FORCE_LOCK};

// Skill effects whose first parameter is a card the skill brings onto the field.
constexpr std::uint16_t kSplitEffect = 66;
constexpr std::uint16_t kChangeEffect = 300;

// Only NPCs 1 to 40000 have voices.
bool hasVoice(std::uint16_t npcID) { return npcID >= 1 && npcID <= 40000; }

// Voice kinds run from 1 (attack) to 8 (the second rush kind); the sound id is NPC id x 100 + kind.
constexpr std::int32_t kVoiceKinds = 8;
// What plays whoever fights: defend, refusal, the fatal cut-in, the turn-end explosion and the split.
constexpr std::array<std::int32_t, 5> kSharedSounds{1, 4, 108, 117, 118};

// Everything a fighter may make heard or show beyond its model: its voices, its weapon's hit, its timelines'
// sounds and hit sounds, and its timelines' effects. A first play loaded mid-battle would open a package inside a
// frame of the fight.
void preloadPlays(std::uint16_t charID, std::uint16_t weaponID) {
    MMS* mms = MMS::Inst();
    if (!mms) return;
    mms->PreLoadSkillEffectAsync(charID, weaponID);
    const TBattleCharData row = GFunction::GetBattleCharData(charID);
    BattleSys::reserveVoiceGuards(row.npcID);
    if (hasVoice(row.npcID))
        for (std::int32_t kind = 1; kind <= kVoiceKinds; ++kind) mms->PreLoadSoundAsync(row.npcID * 100 + kind);
    mms->PreLoadSoundAsync(GFunction::GetWeaponData(weaponID).hitSound);
    for (const TFatalSkillData& timeline : GFunction::GetCharSkillDataById(row.actionID).skillAy)
        for (const TFatalSkillEvent& e : timeline.eventAy) {
            if (e.eventType == 6) mms->PreLoadSoundAsync(e.effectID);
            if (e.eventType == 2) mms->PreLoadSoundAsync(e.onHitSoundID);
        }
}

void preloadCard(std::uint16_t charID) {
    BattleLog::add(BattleLogKind::Preload, "Model", {double(charID)});
    const std::uint16_t weaponID = GFunction::GetBattleCharData(charID).wpID;
    if (MMS* mms = MMS::Inst()) mms->PreLoadAsync(charID, weaponID);
    preloadPlays(charID, weaponID);
}

// A card's fatal picture, waited for only when the picture store does not hold it yet.
FrameTask preloadFatalPicture(std::uint16_t charID) {
    const std::string name = engine::text::toUtf8(GFunction::GetBigAttackPicture(charID));
    BattleLog::add(BattleLogKind::Preload, "Picture", {double(charID)});
    if (!RMSPreLoadMgr::ChkResObj(name)) co_yield RMSPreLoadMgr::PreLoadObj(name);
}

bool isClassMatch() {
    return BattleSys::battleMode() == EBattle::Class || BattleSys::battleMode() == EBattle::ClassTrain;
}
}  // namespace BattleSys_Start

FrameTask BattleSys::LoadBattle(bool isPlayChapter) {
    engine::logf(engine::LogLevel::Info, "BattleSys", "LoadBattle {}", isPlayChapter);
    UI_LoadingLong::OpenUI(true);
    if (RMS* rms = RMS::Inst()) {
        co_yield rms->ClearUnusedObj();
        rms->KeepLoaded(true);
    }
    co_yield PreLoadModel();
    if (isPlayChapter && UI_LoadingLong::mIsLoading) UI_LoadingLong::OpenUI(false);
    // The chapter card, when asked, comes before the battle screen once it is built; until then the screen opens at
    // once. The screen calls BattleStart when it has loaded.
    BattleLog::add(BattleLogKind::ScreenPort, "ShowBattle", {double(isPlayChapter)});
    BattleScreenCalls::Show(true);
}

FrameTask BattleSys::PreLoadModel() {
    using namespace BattleSys_Start;
    if (GData::mIsNovice && (UI_NoviceTeaching::CheckStep(205, -1) > 0 || UI_NoviceTeaching::CheckStep(221, -1) > 0))
        UI_NoviceTeaching::PresetNoviceTeamMemberData();
    const std::size_t teamAt = static_cast<std::size_t>(teamIdx);
    if (teamIdx >= 0 && teamAt < GData::BattleTeam.size()) {
        const TBattleTeam team = GData::BattleTeam[teamAt];
        const std::size_t slots = isBattleChange() ? team.charIdx.size() : BattleConst::MAX_PEOPLE_NUM;
        for (std::size_t i = 0; i < slots; ++i) {
            if (i == team.friendIdx || team.charIdx[i] == -1) continue;
            const TCharacterData card = GFunction::FindCharacterByIndex(team.charIdx[i]);
            BattleLog::add(BattleLogKind::Preload, "Model", {double(card.CardID)});
            if (MMS* mms = MMS::Inst()) mms->PreLoadAsync(card.CardID, card.BattleData().wpID);
            preloadPlays(card.CardID, card.BattleData().wpID);
            co_yield preloadFatalPicture(card.CardID);
        }
    }
    if (isFriendBattle() && mFriend.cardID != 0) {
        preloadCard(mFriend.cardID);
        co_yield preloadFatalPicture(mFriend.cardID);
    }
    if (isPveMode()) {
        const auto waves = mBattleWave;
        for (const TBattleWave& w : waves)
            for (const TMonsterInfo& m : w.monsterList) {
                preloadCard(m.monsterID);
                co_yield preloadFatalPicture(m.monsterID);
                PreLoadSplitModel(m.monsterID);
                PreLoadChangeCharModel(m.monsterID);
            }
    } else {
        const auto team = mPvpInfo;
        for (const TPvpInfo& p : team) {
            preloadCard(p.charID);
            co_yield preloadFatalPicture(p.charID);
        }
    }
    if (battleMode() == EBattle::Connect) {
        const auto players = ConnectBattle::mPlayerInfo;
        for (const auto& p : players) preloadCard(p.headPicID);
    }
    if (isBattleItemUse())
        for (const TItemData& item : mBattleItemBag)
            if (item.ItemId > 0) {
                BattleLog::add(BattleLogKind::Preload, "ItemEffect", {double(item.ItemId)});
                if (MMS* mms = MMS::Inst()) mms->PreLoadItemEffectAsync(static_cast<std::uint16_t>(item.ItemId));
            }
    for (std::size_t e = 0; e < kSharedEffects.size(); ++e) {
        BattleLog::add(BattleLogKind::Preload, "Effect", {double(e)});
        if (MMS* mms = MMS::Inst()) mms->PreLoadParticleAsync(std::string(kSharedEffects[e]));
    }
    if (MMS* mms = MMS::Inst())
        for (const std::int32_t sound : kSharedSounds) mms->PreLoadSoundAsync(sound);
    if (MMS* mms = MMS::Inst()) co_yield mms->WaitPreLoadAsync();
}

void BattleSys::PreLoadSplitModel(std::uint16_t cardID) {
    for (const TSkillUnlock& s : GFunction::GetBattleCharData(cardID).charSkill)
        PreLoadSkillUseCharModel(s.skillID, BattleSys_Start::kSplitEffect);
}

void BattleSys::PreLoadChangeCharModel(std::uint16_t cardID) {
    const TBattleCharData row = GFunction::GetBattleCharData(cardID);
    for (const TSkillConsume& s : row.skillConsumeAy)
        PreLoadSkillUseCharModel(s.skillID, BattleSys_Start::kChangeEffect);
    PreLoadSkillUseCharModel(row.fatalSkillID.skillID, BattleSys_Start::kChangeEffect);
    for (const TSpecialSconsume& s : row.otherSkill)
        PreLoadSkillUseCharModel(s.skillID, BattleSys_Start::kChangeEffect);
}

void BattleSys::PreLoadSkillUseCharModel(std::uint16_t skillID, std::uint16_t skillEffID) {
    if (skillID == 0) return;
    for (const std::int32_t id : getSkillList(skillID, true)) {
        const TSkill s = GFunction::GetSkillData(id);
        if (s.skillEffID == skillEffID && s.skillPar[0] != 0) BattleSys_Start::preloadCard(s.skillPar[0]);
    }
}

void BattleSys::BattleStart() {
    using namespace BattleSys_Start;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleStart, 0.0f);
    setBattleBackground();
    // What a resumed battle takes from its turn file; a fresh one starts from zero.
    const bool resume = isSaveMode();
    // Waves count from 1, also when the memory holds none.
    mNowWave = resume ? std::max<std::uint32_t>(BattleMemory::nowWave(), 1) : 1;
    mTurnNum = resume ? BattleMemory::turnNum() : 0;
    totalTurnNum = resume ? static_cast<std::int32_t>(BattleMemory::totalTurnNum()) : 0;
    mMecaCtrlDic.clear();
    // Every stand's home, where the screen places its stands (a skill preview may have borrowed the table).
    std::copy(MMS::POS_FIELD_AY.begin(), MMS::POS_FIELD_AY.end(), mOriginPos.begin());
    mDownTime = resume ? BattleMemory::downTime() : 0;
    mRebornCount = resume ? BattleMemory::rebornCount() : 0;
    mEnemyLossTotalHP = 0;
    mEnemyTurnDamageHP = 0;
    mEnemyLossTotalTrueHP = resume ? BattleMemory::enemyLossHP() : 0;
    mIsDefended = resume ? BattleMemory::IsDefended() : 0;
    mSkillCount = resume ? BattleMemory::SkillCount() : 0;
    mHealItemUseCount = resume ? BattleMemory::HealItemUseCount() : 0;
    mDebuffCountAy = resume ? BattleMemory::DebuffCountAy() : std::array<std::int32_t, 6>{};
    mTeamLossTotalHP = resume ? BattleMemory::TeamLossTotalHP() : 0;
    mTotalUseActPower = resume ? BattleMemory::TotalUseActPower() : 0;
    ConnectBattle::resetReceivedTurn();
    BattleScreenCalls::UIport_UpdateWaveNum();
    if (isPveMode()) BattleTalk::SetBattleTalk(waveTalk());

    std::int64_t power = 0;
    if (resume && !BattleMemory::loadBattleTeam().empty()) {
        showMyTeamRestart();
        power = BattleMemory::nowActPower();
    } else {
        showMyTeam(teamIdx);
        power = isClassMatch() ? getActPowerRecovery(false) : getMaxActPower(false);
    }
    SetActBar(power);

    bool hasBoss = false;
    std::int64_t enemyPower = 0;
    if (resume && !BattleMemory::loadEnemyTeam().empty()) {
        hasBoss = isPveMode() ? showEnemyRestart() : showPvpRestart();
        enemyPower = isClassMatch() ? BattleMemory::enemyActPower() : getMaxActPower(true);
    } else {
        hasBoss = isPveMode() ? showEnemy(static_cast<std::int32_t>(mNowWave)) : showPvp();
        enemyPower = isClassMatch() ? BattleConst::PVE_ENEMY_BP : getMaxActPower(true);
    }
    SetEnemyAct(enemyPower);

    BattleScreenCalls::UIport_UpdateBoxData_All();
    BattleScreenCalls::Uiport_UpdateBuffStateAll();
    checkFatalEff();
    checkAllMask();
    setSystemMask();
    playBattleMusic(hasBoss);
    if (GPlayerPrefs::IsAiOn() || StageCalls::IsNowStageRound()) {
        const bool coop = battleMode() == EBattle::Connect || battleMode() == EBattle::ConnectOut;
        clickAIBtn(coop ? 1 : (GPlayerPrefs::IsAiTwice() ? 2 : 1));
    }
    if (battleMode() == EBattle::Connect)
        ConnectBattle::sendBattleSyncStart();
    else
        BattleStartContinue();
}

void BattleSys::BattleStartContinue() {
    const TBattleWave* wave = isPveMode() ? currentWave() : nullptr;
    const bool hasBoss = wave && wave->boss != 0;
    BattleScreenCalls::UIport_Start_Control(getWinKindStr(), hasBoss, mMyTeamStart ? 0 : 1);
    const std::vector<std::uint16_t> picked = randGetTarget(getMemberList(false), 1, false);
    if (picked.empty()) return;
    const std::uint16_t npc = getNpcID(static_cast<std::uint8_t>(picked.front()));
    if (BattleSys_Start::hasVoice(npc)) AudioSys::Inst()->CreateSoundBox(npc * 100 + 4);
}

// A resumed wave number past the list reads the last wave; without waves there is no wave, no boss and no talk.
const TBattleWave* BattleSys::currentWave() {
    if (mBattleWave.empty()) return nullptr;
    return &mBattleWave[std::clamp<std::size_t>(mNowWave, 1, mBattleWave.size()) - 1];
}

std::uint16_t BattleSys::waveTalk() {
    if (mBattleWave.empty()) return 0;
    return mBattleData.GetWaveTalk(static_cast<std::int32_t>(std::clamp<std::size_t>(mNowWave, 1, mBattleWave.size())));
}

void BattleSys::playBattleMusic(bool hasBoss) {
    AudioSys* audio = AudioSys::Inst();
    if (!audio) return;
    if (isPveMode()) {
        audio->PlayMusic(hasBoss ? mBattleData.bossMusic : mBattleData.monsterMusic);
    } else {
        audio->mCurrentBGMID = 16;
        audio->PlayMusic(GFunction::GetBGMFileName(16));
    }
}
