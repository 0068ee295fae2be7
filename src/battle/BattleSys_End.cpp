// The end of a battle: the victory and defeat sequences, the continue after a defeat and what it is paid with, the
// report chosen per mode, the clean-up after it, the give-up button and the text of the win condition.

#include "app/BattleLog.h"
#include "app/StageCalls.h"
#include "battle/BattleHit.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "battle/FatalSkillSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/time/FrameClock.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "rules/texts/GachaTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace BattleSys_End_cpp {

using P = EBattlePhase;

constexpr std::int32_t SOUND_WIN = 22;
constexpr std::int32_t SOUND_LOSE = 162;
constexpr std::int32_t MUSIC_WIN = 20;
constexpr std::int32_t VOICE_WIN = 5;
constexpr float NOVICE_WEAK_SECS = 3.0f;
constexpr std::int32_t TEXT_CRYSTALS = 2;

bool isMode(EBattle mode) { return BattleSys::battleMode() == mode; }
bool isCoop() { return isMode(EBattle::Connect) || isMode(EBattle::ConnectOut); }

// Defence shows view 3 whether the battle was won or lost; elsewhere the caller's value stands, 1
// from the victory path and 2 from the defeat path.
std::uint8_t finishKind(std::uint8_t otherwise) { return isMode(EBattle::Defence) ? 3 : otherwise; }

// The end phases leave the battle screen for the result, which the report's reply opens.
void leaveScreen() {
    if (BattleScreenCalls::IsExist()) BattleScreenCalls::Show(false);
    QuickLoadingEff::LoadingStart(u"");
    BattleSys::ChkMissionDamage();
}

void toBanner() { BattlePhaseCtrl::SetBattlePhase(P::BattleLoseNotContinue, 0.0f); }

// My living members with their status effects off.
template <class Each>
void eachLivingMember(Each each) {
    // The status effects go off before the callback runs, and they go off even for a member
    // without a model, which the callback never sees.
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) {
        if (!BattleSys::isCharExist(idx)) continue;
        BattleHit::closeAllStatusEffect(idx);
        if (ModelAnimController* m = BattleSys::model(idx)) each(*m);
    }
}

// The class report with both sides' survivors, the crusade report from the boss's HP.
void sendPvpEndWithCounts(bool isWin) {
    BattleSys::sendPvpEnd(isWin, static_cast<std::uint8_t>(BattleSys::getMemberNum(false, false)),
                          static_cast<std::uint8_t>(BattleSys::getMemberNum(true, false)));
}
void sendDemonEndOfBoss() {
    // A negative HP reports no damage and no kill. With mDemonHpNow at 1000, a boss left at 300
    // reports 700 and false, and one at 0 reports 1000 and true.
    const std::int32_t boss = BattleSys::getBossHp();
    BattleSys::sendDemonEnd(boss >= 0 ? BattleSys::mDemonHpNow - boss : 0, boss == 0);
}

// For display only: the total is capped at the 32-bit maximum rather than wrapping to a small
// number. BuyBattleReborn compares the uncapped total.
std::uint32_t crystalsShown() {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(GFunction::CrystalsHeld(), std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace BattleSys_End_cpp

// ---- victory ----

void BattlePhaseCtrl::BattleWin() {
    // Starts the victory chain at normal speed. Each step below does its part and then sets the
    // phase that follows, until BattleWinWaitVictoryEnd sends the report.
    engine::clock().setTimeScale(1.0f);
    BattleScreenCalls::UIport_CloseTouch(false);
    SetBattlePhase(EBattlePhase::BattleWinWaitActStart, 0.0f);
}

void BattlePhaseCtrl::BattleWinWaitActEnd() {
    BattleScreenCalls::UIport_CloseTouch(false);
    BattleScreenCalls::UIport_CloseAllWindow();
    BattleScreenCalls::UIport_ComboReStart();
    BattleSys::AllDashBack();
    SetBattlePhase(EBattlePhase::BattleWinWaitIdleStart, 0.0f);
}

void BattlePhaseCtrl::BattleWinWaitIdleEnd() {
    BattleScreenCalls::UIport_TimeStopControl(false);
    // This tutorial step leaves the usual chain here: the members play the Weak animation, and
    // neither the enemies' walk-off nor the win pose is started.
    if (GData::mIsNovice && UI_NoviceTeaching::CheckStep(221, 221010) == 2) {
        BattleEndNoviceStage2Weak();
        return;
    }
    // The enemies left standing walk off the way the waves come in.
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        ModelAnimController* m = BattleSys::isCharExist(idx) ? BattleSys::model(idx) : nullptr;
        if (!m) continue;
        engine::Vec3 out = BattleSys::mOriginPos[idx];
        out.x += BattleConst::DIST_START_DASH;
        // idx is captured by value because the callback may run after the loop has moved on; a
        // reference would then name the wrong stand or a dead variable.
        m->SkillDashBack([idx](std::uint8_t) { BattleSys::setCharIdle(idx); }, out, BattleSys::mOriginDepth[idx]);
    }
    SetBattlePhase(EBattlePhase::BattleWinWaitStart, 0.0f);
}

void BattlePhaseCtrl::BattleWinWaitStartEnd() {
    const std::vector<std::uint8_t> members = BattleSys::getMemberList(false);
    const std::vector<std::uint16_t> speaker = BattleSys::randGetTarget(members, 1, false);
    // The list is empty when nobody could be picked; the music and the win pose still follow, just
    // without a voice.
    if (!speaker.empty()) {
        const std::uint16_t npc = BattleSys::getNpcID(static_cast<std::uint8_t>(speaker.front()));
        // The sound id is the character id times 100 plus the voice number, so 123 gives 12305.
        // Ids outside 1 to 40000 play nothing.
        if (npc >= 1 && npc <= 40000) AudioSys::Inst()->CreateSoundBox(npc * 100 + BattleSys_End_cpp::VOICE_WIN);
    }
    AudioSys::Inst()->PlayMusic(BattleSys_End_cpp::MUSIC_WIN);
    BattleSys_End_cpp::eachLivingMember([](ModelAnimController& m) {
        m.Transparent(false);
        m.Play(ESkillAnimation::Win);
    });
    SetBattlePhase(EBattlePhase::BattleWinWaitPoseStart, 0.0f);
}

void BattlePhaseCtrl::BattleEndNoviceStage2Weak() {
    BattleSys_End_cpp::eachLivingMember([](ModelAnimController& m) { m.Play(ESkillAnimation::Weak); });
    // The phase gets a time of 3 seconds, where the other steps of the victory chain pass 0.
    SetBattlePhase(EBattlePhase::BattleWinWaitNoviceStage2Weak, BattleSys_End_cpp::NOVICE_WEAK_SECS);
}

void BattlePhaseCtrl::BattleWinWaitPoseEnd() {
    AudioSys::Inst()->PlaySound(BattleSys_End_cpp::SOUND_WIN);
    BattleScreenCalls::UIport_GameFinishView(BattleSys_End_cpp::finishKind(1));
    SetBattlePhase(EBattlePhase::BattlwWinWaitVictoryStart, 0.0f);
}

void BattlePhaseCtrl::BattleWinWaitVictoryEnd() {
    BattleSys_End_cpp::leaveScreen();
    // The report has to go out before battleEnd, which resets mBattleData and empties the wave and
    // PvP data.
    BattleSys::SendBattleWinProtocal();
    BattleSys::battleEnd();
}

// ---- defeat ----

void BattlePhaseCtrl::SetBattlePhaseLose(bool isWin, bool isClickButton) {
    // The phase steps take no arguments, so both flags are kept in members. BattleLoseWaitStartEnd
    // reads them to decide on the continue, and BattleLoseWaitFailEnd hands them to the report.
    mLoseIsWin = isWin;
    mLoseIsClickButton = isClickButton;
    SetBattlePhase(EBattlePhase::BattleLose, 0.0f);
}

// Stores the same two flags but goes straight to the defeat banner, so no continue is offered.
void BattlePhaseCtrl::SetBattlePhaseLoseNotContinue(bool isWin, bool isClickButton) {
    mLoseIsWin = isWin;
    mLoseIsClickButton = isClickButton;
    SetBattlePhase(EBattlePhase::BattleLoseNotContinue, 0.0f);
}

void BattlePhaseCtrl::BattleLose() {
    engine::clock().setTimeScale(1.0f);
    BattleScreenCalls::UIport_CloseTouch(false);
    // A paused battle does not wait for my members to finish falling.
    SetBattlePhase(BattleSys::mIsClickPause ? EBattlePhase::BattleLoseWaitStartEnd : EBattlePhase::BattleLoseWaitStart,
                   0.0f);
}

void BattlePhaseCtrl::BattleLoseWaitStartEnd() {
    if (!BattleSys::mIsClickPause) BattleScreenCalls::UIport_CloseTouch(false);
    BattleScreenCalls::UIport_CloseAllWindow();
    BattleScreenCalls::UIport_ComboReStart();
    // The battle stays paused while the player decides. battleLoseContinue lifts the pause after a
    // continue, and connectBattleSelfLoseEnd lifts it when a Connect battle goes on without this
    // team.
    BattleSys::pauseOn();
    // Any one of these skips the offer: a mode or count that allows no continue, a defeat flagged
    // as a win, the novice battle, or a player who gave up with the button.
    if (!BattleSys::isRebornBattle() || mLoseIsWin || GData::mIsNovice || mLoseIsClickButton) {
        BattleSys_End_cpp::toBanner();
        return;
    }
    BattleSys::clickAIBtn(0);
    BattleScreenCalls::UIport_CloseTouch(true);
    // Holding even one rebornWater means the item is offered; crystals are offered only when there
    // is none.
    const bool hasWater = GData::mRoleData.rebornWater != 0;
    if (BattleSys_End_cpp::isCoop()) {
        // In co-op, refusing and the connection-close callback both lead to
        // connectBattleSelfLoseEnd, which can take this team out without ending the Connect
        // battle.
        const Action out = [] { connectBattleSelfLoseEnd(); };
        if (hasWater)
            UseRebornWater(
                21, [] { BattleSys::SendUseRebornWater(); }, out, out);
        else
            UseRealMoney(
                22, [] { BuyBattleReborn(); }, out, out);
        return;
    }
    const bool storyOrSanctuary = BattleSys::isMainStage() || BattleSys_End_cpp::isMode(EBattle::Sanctuary);
    // This branch does not return: the prompt below opens as well, and the round's answer closes
    // that prompt before acting in the player's place.
    if (!storyOrSanctuary && StageCalls::IsNowStageRound()) {
        // The round's answer counts only while the prompt it answers is still open.
        StageCalls::RebornBattle(
            [] {
                if (!BattleScreenCalls::ItemMsgOpen()) return;
                BattleScreenCalls::CloseItemMsg();
                if (GData::mRoleData.rebornWater != 0)
                    BattleSys::SendUseRebornWater();
                else
                    BuyBattleReborn();
            },
            [] {
                if (!BattleScreenCalls::ItemMsgOpen()) return;
                BattleScreenCalls::CloseItemMsg();
                BattleSys_End_cpp::toBanner();
            });
    }
    // The tip kind depends on both mode and payment: 11 and 12 for main stage and Sanctuary, 1 and
    // 2 for the rest, the first of each pair being the item. The close callback is left empty
    // here, unlike in co-op.
    if (hasWater)
        UseRebornWater(storyOrSanctuary ? 11 : 1, [] { BattleSys::SendUseRebornWater(); }, BattleSys_End_cpp::toBanner,
                       {});
    else
        UseRealMoney(storyOrSanctuary ? 12 : 2, [] { BuyBattleReborn(); }, BattleSys_End_cpp::toBanner, {});
}

void BattlePhaseCtrl::BattleLoseNotContinue() {
    AudioSys::Inst()->PlaySound(BattleSys_End_cpp::SOUND_LOSE);
    BattleScreenCalls::UIport_GameFinishView(BattleSys_End_cpp::finishKind(2));
    SetBattlePhase(EBattlePhase::BattleLoseWaitFailStart, 0.0f);
}

void BattlePhaseCtrl::BattleLoseWaitFailEnd() {
    BattleSys_End_cpp::leaveScreen();
    // Both flags still hold what was set when the defeat began, so the report can tell a give-up
    // or a flagged win from a plain defeat.
    BattleSys::SendBattleLoseProtocal(mLoseIsWin, mLoseIsClickButton);
    BattleSys::battleEnd();
}

// ---- the continue ----

void BattlePhaseCtrl::UseRebornWater(std::uint8_t tipKind, Action yesFunc, Action noFunc, Action connCloseFunc) {
    // The two numbers are the amount held and the cost; a continue costs one item.
    // UseRealMoneyContinue fills the same places with crystals and the store price.
    BattleScreenCalls::UIport_TipUseItemMsg_Open(tipKind, GData::mRoleData.rebornWater, 1, std::move(yesFunc),
                                                 std::move(noFunc), std::move(connCloseFunc));
}

void BattlePhaseCtrl::UseRealMoney(std::uint8_t tipKind, Action yesFunc, Action noFunc, Action connCloseFunc) {
    // The price may have to be fetched first, so the prompt is opened from a callback. It captures
    // copies, since the parameters are gone once this method returns.
    GFunction::CheckAskProduct(EProductType::BattleReborn,
                               [=] { UseRealMoneyContinue(tipKind, yesFunc, noFunc, connCloseFunc); });
}

void BattlePhaseCtrl::UseRealMoneyContinue(std::uint8_t tipKind, Action yesFunc, Action noFunc, Action connCloseFunc) {
    if (!GFunction::HasStoreSave(EProductType::BattleReborn)) {
        // Without the price no prompt can open, and the battle would stay in the defeat dialog for good.
        engine::log(engine::LogLevel::Warning, "BattlePhaseCtrl", "the continue's price never arrived; no continue");
        // The missing price is treated as a refusal, so the defeat goes on. The check is needed
        // because an empty callback must not be called.
        if (noFunc) noFunc();
        return;
    }
    BattleScreenCalls::UIport_TipUseItemMsg_Open(tipKind, BattleSys_End_cpp::crystalsShown(),
                                                 GFunction::GetStoreSave(EProductType::BattleReborn).Price,
                                                 std::move(yesFunc), std::move(noFunc), std::move(connCloseFunc));
}

void BattlePhaseCtrl::BuyBattleReborn() {
    // The price is looked up again on confirmation, because GetStoreSave is read both for the
    // comparison below and in SendUseCrystalReborn.
    if (!GFunction::HasStoreSave(EProductType::BattleReborn)) {
        engine::log(engine::LogLevel::Warning, "BattlePhaseCtrl", "the continue's price never arrived; no continue");
        connectBattleSelfLoseEnd();
        return;
    }
    // The sum of free and paid crystals without the 32-bit wrap.
    if (GFunction::CrystalsHeld() < GFunction::GetStoreSave(EProductType::BattleReborn).Price) {
        UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(GachaTexts::NotEnough,
                                                      GFunction::GetCommStr(BattleSys_End_cpp::TEXT_CRYSTALS)));
        connectBattleSelfLoseEnd();
        return;
    }
    // Only the request goes out here; the crystals held are not reduced in this step.
    BattleSys::SendUseCrystalReborn();
}

void BattlePhaseCtrl::connectBattleSelfLoseEnd() {
    // Connect alone keeps running: the team is reported as beaten and the pause is lifted. All
    // other modes, ConnectOut included, go to the defeat banner with both flags false.
    if (!BattleSys_End_cpp::isMode(EBattle::Connect)) {
        SetBattlePhaseLoseNotContinue(false, false);
        return;
    }
    ConnectBattle::sendMyTeamGameOver();
    BattleSys::pauseOff();
}

void BattlePhaseCtrl::checkRebornWaterConnectBattle() {
    // Uses the item at once without asking. With none left, the message's single button ends this
    // team's battle through connectBattleSelfLoseEnd.
    if (GData::mRoleData.rebornWater != 0) {
        BattleSys::SendUseRebornWater();
        return;
    }
    UI_MsgBox::Inst()->ShowOneBtnMsg(BattleTexts::NoRebornItem,
                                     [](const std::vector<std::int32_t>&) { connectBattleSelfLoseEnd(); }, {});
}

void BattlePhaseCtrl::continueRefused() {
    // A refusal counts only while the defeat dialog's phase is current; one that arrives after the
    // battle has moved on is ignored.
    if (BattlePhase != EBattlePhase::BattleLoseWaitStartEnd) return;
    engine::log(engine::LogLevel::Info, "BattlePhaseCtrl", "the continue was refused");
    connectBattleSelfLoseEnd();
}

void BattlePhaseCtrl::battleLoseContinue() {
    engine::log(engine::LogLevel::Info, "BattlePhaseCtrl", "battleLoseContinue");
    // This check must come before the count goes up: main stages and Sanctuary allow a continue
    // only at mRebornCount 0, so counting first would turn down the very first one.
    if (GData::mIsNovice || !BattleSys::isRebornBattle()) return;
    BattleSys::mRebornCount += 1;
    BattleScreenCalls::UIport_CloseTouch(false);
    BattleSys::pauseOff();
    // Under win kind 2 the turn count starts over. Co-op never gets here with that kind, since
    // isRebornBattle refuses it.
    if (BattleSys::mWinKind == 2) BattleSys::totalTurnNum = 0;
    // The order matters: field and bench records are emptied and the old models removed before
    // showMyTeam sets the team up again. Clearing any later would wipe the revived members.
    BattleSys::BattleTeam.fill(TCharacter_BattleData{});
    BattleSys::SupTeam.fill(TCharacter_BattleData{});
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) BattleSys::removeModel(idx);
    BattleSys::showMyTeam(BattleSys::teamIdx);
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) {
        ModelAnimController* m = BattleSys::isCharExist(idx) ? BattleSys::model(idx) : nullptr;
        engine::Transform* anchor = m ? m->HitTransform() : nullptr;
        // The effect hangs on the model's hit transform, or on the model itself when it has none;
        // stands without a living member or model are passed over.
        if (m)
            EffectManager::PlayEft(BattleConst::EFFECT_REBORN, anchor ? &anchor->object() : &m->object(),
                                   engine::Vec3{}, true, 0);
    }
    BattleSys::SetActBar(BattleSys::getMaxActPower(false));
    BattleSys::checkAllMask();
    BattleSys::setSystemMask();
    BattleScreenCalls::UIport_CloseTouch(true);
    // A Connect battle resumes in the turn it was in. With OneWhoFirstRound not 0, the turn end is
    // sent if that side is done and none was sent yet, otherwise the enemy AI is reset. With 0,
    // the attack buff goes out only if my side is done and the phase is not already waiting for
    // it, which prevents a second send.
    if (BattleSys_End_cpp::isMode(EBattle::Connect)) {
        if (BattleScreenCalls::OneWhoFirstRound != 0) {
            if (BattleSys::isAllMemberActDone(true, BattleConst::STAND_IDX_NULL) && ConnectBattle::mIsSendTurnEnd == 0)
                ConnectBattle::sendTurnEnd(true);
            else
                BattleSys::aiEnemyTeamReset(false);
        } else if (BattleSys::isAllMemberActDone(false, BattleConst::STAND_IDX_NULL) &&
                   BattlePhase != EBattlePhase::ConnectWaitAtkBuff) {
            ConnectBattle::sendAttackBuff();
        }
    } else {
        BattleScreenCalls::UIport_SetRoundStart(BattleScreenCalls::WhoRound_We);
    }
    // The defeat dialog switched the AI button to 0; within a stage round it is put back here, to
    // 2 or 1 by the saved preference.
    if (StageCalls::IsNowStageRound()) BattleSys::clickAIBtn(GPlayerPrefs::IsAiTwice() ? 2 : 1);
}

// Main stages and Sanctuary allow one continue per battle, counted by mRebornCount. Other Normal
// stages follow their stage's own setting with no count checked here, co-op depends on the win
// kind alone, and the remaining modes never allow one.
bool BattleSys::isRebornBattle() {
    switch (battleMode()) {
        case EBattle::Normal:
            return isMainStage() ? mRebornCount == 0 : GFunction::ChkStageIsReborn(StageCalls::StageID());
        case EBattle::Connect:
        case EBattle::ConnectOut: return mWinKind != 2;
        case EBattle::Sanctuary: return mRebornCount == 0;
        default: return false;
    }
}

void BattleSys::SendUseRebornWater() {
    auto request = std::make_shared<PacketData>();
    // The order and the width of each Push make up the message, so changing a type or swapping two
    // lines changes what the receiver reads.
    request->Push<std::uint16_t>(mBattleData.battleID);
    request->Push<std::uint32_t>(mBattleSN);
    request->Push<std::int32_t>(StageCalls::StageID());
    sendReport(request, 2, 12);
}

void BattleSys::SendUseCrystalReborn() {
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint16_t>(static_cast<std::uint16_t>(EProductType::BattleReborn));
    // The price known to this client goes along with the request. The caller must have made sure
    // the store entry exists, as BuyBattleReborn does.
    request->Push<std::uint32_t>(GFunction::GetStoreSave(EProductType::BattleReborn).Price);
    request->Push<std::uint16_t>(mBattleData.battleID);
    request->Push<std::uint32_t>(mBattleSN);
    request->Push<std::int32_t>(StageCalls::StageID());
    sendReport(request, 14, 14);
}

// ---- the report per mode ----

void BattleSys::SendBattleWinProtocal() {
    switch (battleMode()) {
        case EBattle::Normal: sendBattleEnd(true, isNoMember(false), getMyDeadMember(), getUseItem()); break;
        case EBattle::Class: BattleSys_End_cpp::sendPvpEndWithCounts(true); break;
        case EBattle::ClassTrain: setPvpTrainEnd(); break;
        case EBattle::Search: sendSearchEnd(true); break;
        case EBattle::Robbery:
            // A new player's first robbery is the tutorial's: it reports nothing and tells the robbery page.
            if (GData::mIsInFirstTime && UI_NoviceTeaching::CheckFirstTimeTeachStep(214, -1) >= 1) {
                battleEnd();
                UI_Fight::Inst()->robBattleFinish(true, 40067);
            } else {
                sendRobberyEnd(true);
            }
            break;
        case EBattle::Connect:
        case EBattle::ConnectOut: sendConnectBattleEndNext(); break;
        // Defence and Demon send the same report after a win and after a defeat: the first carries
        // the enemy's total HP loss, the second works out damage and kill from the boss's
        // remaining HP.
        case EBattle::Defence: sendDefenceEnd(mEnemyLossTotalHP); break;
        case EBattle::Demon: BattleSys_End_cpp::sendDemonEndOfBoss(); break;
        case EBattle::Sanctuary: sendSanctuaryEnd(true); break;
        case EBattle::Tower: SendChallengeTowerEnd(true); break;
    }
}

void BattleSys::SendBattleLoseProtocal(bool isWin, bool isClickButton) {
    switch (battleMode()) {
        case EBattle::Normal:
            // A battle can come through the defeat path with isWin set; it is then reported as won
            // and with an empty list of dead members.
            sendBattleEnd(isWin, isNoMember(false), isWin ? std::vector<std::uint8_t>{} : getMyDeadMember(),
                          getUseItem());
            break;
        case EBattle::Class: BattleSys_End_cpp::sendPvpEndWithCounts(false); break;
        case EBattle::ClassTrain: setPvpTrainEnd(); break;
        case EBattle::Search: sendSearchEnd(false); break;
        case EBattle::Robbery: sendRobberyEnd(false); break;
        case EBattle::Connect:
        case EBattle::ConnectOut:
            // Leaving co-op by the button goes back through connectBattleReturn; only a battle
            // that ran to its defeat sends the end report.
            if (isClickButton)
                ConnectBattle::connectBattleReturn(false, true);
            else
                sendConnectBattleEndNext();
            break;
        case EBattle::Defence: sendDefenceEnd(mEnemyLossTotalHP); break;
        case EBattle::Demon: BattleSys_End_cpp::sendDemonEndOfBoss(); break;
        case EBattle::Sanctuary: sendSanctuaryEnd(false); break;
        case EBattle::Tower: SendChallengeTowerEnd(false); break;
    }
}

// ---- after the report ----

void BattleSys::battleEnd() {
    BattleLog::call("BattleSys::battleEnd");
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleEnd, 0.0f);
    // In Connect both client hearts are left as they are; every other mode closes those still on.
    if (battleMode() != EBattle::Connect) {
        if (GFunction::IsQEVClientHeartOn()) GFunction::CloseQEVClientHeart();
        if (GFunction::IsLURClientHeartOn()) GFunction::CloseLURClientHeart();
    }
    mBattleData = TBattleData{};
    for (auto& entry : mMecaCtrlDic) entry.second = nullptr;
    mMecaCtrlDic.clear();
    mAtkCmdInfo.clear();
    mBattleWave.clear();
    mPvpInfo.clear();
    mExploreBuff.clear();
    mAtkSoundDic.clear();
    mDieSoundDic.clear();
    FatalSkillSys::Release();
    if (RMS* rms = RMS::Inst()) rms->KeepLoaded(false);
    // The battle's effect copies kept for reuse go with its assets.
    EffectManager::ClearKept();
    // Within a stage round the clean-up stops here: this battle's data is gone, but the wider
    // release of loaded resources below waits for a battle outside a round.
    if (StageCalls::IsNowStageRound()) return;
    if (MMS::IsExist()) MMS::Inst()->PartialRelease(false);
    if (RMS* rms = RMS::Inst()) rms->DoClearUnusedObj();
    RMSPreLoadMgr::ClearResObjs();
}

void BattleSys::battleLoseBtn() {
    if (BattleScreenCalls::BattleState == BattleControlState::StartPrepare) return;
    // The button does nothing while a turn is ending, except in the wait for the attack buff,
    // which IsTurnEndPhase may also cover.
    if (BattlePhaseCtrl::IsTurnEndPhase() && !BattlePhaseCtrl::IsConnectWaitAtkBuffPhase()) return;
    if (battleMode() == EBattle::Connect) {
        GFunction::SendLeaveRoom();
        // The room is left in either case; a team already beaten goes straight to the banner
        // instead of through the defeat steps again.
        if (mIsLose) {
            BattlePhaseCtrl::SetBattlePhaseLoseNotContinue(false, true);
            return;
        }
    }
    // The second flag marks the defeat as the player's own choice, which makes
    // BattleLoseWaitStartEnd skip the continue offer.
    BattlePhaseCtrl::SetBattlePhaseLose(false, true);
}

std::u16string BattleSys::getWinKindStr() {
    if (isPveMode() && mBattleData.showWinProp == 0) return GFunction::GetCommStr(BattleTexts::WinPlain);
    // The text id is the base plus the win kind, so these texts must stay consecutive and in the
    // order of the kinds: kind 2 reads WinKindBase + 2, filled in with mWinKindProp.
    return GFunction::GetFormatCommStr(BattleTexts::WinKindBase + mWinKind, mWinKindProp);
}
