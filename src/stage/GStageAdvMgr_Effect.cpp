// The short chains that present the board's steps: walks and uncovered cells, the reachable cells, the held turn,
// the push back, the teleport, the preview, and the effects of targets, monsters, boxes, chances, broken
// obstacles and battles. Each chain ends in exactly one continuation: the runner, the player's turn, or the
// battle's load. A chain that needs a figure or a component that is not there skips that piece and goes on.

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/QuickLoadingEff.h"

#include <memory>
#include <string>

namespace GStageAdvMgr_Effect_cpp {

constexpr const char* kSender = "GStageAdvMgr";

// Does nothing when there is no audio system, so the chains below can call it without a check of
// their own.
void PlaySound(std::int32_t id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}

}  // namespace GStageAdvMgr_Effect_cpp

// Runs callBack once on each early path and otherwise hands it to WalkTo, so a caller can hang the
// rest of its flow on it. On the early paths the callback has already run when this returns, so
// callers must not rely on code placed after the call coming first.
void GStageAdvMgr::WalkFigure(Com_StageEvtChar& chr, std::int32_t posX, std::int32_t posY, CallBack callBack) {
    const GStageAdvMgr* mgr = Inst();
    if (!mgr || !mgr->ChkMapPos(posX, posY)) {
        // A walk off the board has no way there; the flow goes on from where the figure stands.
        engine::logf(engine::LogLevel::Warning, GStageAdvMgr_Effect_cpp::kSender, "walk to {}_{} off the board", posX,
                     posY);
        if (callBack) callBack();
        return;
    }
    // A figure whose search does not reach the cell would get an empty walk that never ends.
    if (!chr.CharCtrl() || chr.IsOnMove() || (!chr.IsSamePos(posX, posY) && chr.GetWalkPath(posX, posY).empty())) {
        // Without a model (or with one still walking) nothing would call back: the figure takes the cell at once.
        if (!chr.IsSamePos(posX, posY)) {
            // The old cell is stored before SetNowPos overwrites it, because a push back or a lost
            // battle later returns the figure to LastPosCell. For a figure going from 3_4 to 3_5,
            // the last cell becomes 3_4 and the current one 3_5.
            chr.SetLastPos(chr.NowPos().pX, chr.NowPos().pY);
            chr.SetNowPos(posX, posY);
            chr.IsMoved(true);
        }
        if (callBack) callBack();
        return;
    }
    // A figure with a model that already stands on the cell also comes here, because the empty
    // path test is skipped for it.
    chr.WalkTo(posX, posY, std::move(callBack));
}

// The delayed call goes through the static DoProcEvt, which looks the manager up again when the
// time has passed. The lambda therefore captures no pointer to this object.
void GStageAdvMgr::DoProcEvtAfter(float effTime) {
    invokeAfter(effTime, [] { GStageAdvMgr::DoProcEvt(); });
}

// ---- walks and the reachable cells ----

void GStageAdvMgr::PlayerWalkTo(std::int32_t posX, std::int32_t posY, CallBack callBack) {
    // The cell is uncovered and recorded as walked before the walk starts, and this also happens
    // when there is no player figure to move.
    FlipBlock(posX, posY);
    if (!mPlayer) {
        if (callBack) callBack();
        return;
    }
    WalkFigure(*mPlayer, posX, posY, std::move(callBack));
}

void GStageAdvMgr::FlipBlock(std::int32_t posX, std::int32_t posY) {
    // The walked test has to come before AddWalkedPos. On a first visit it still reads false, so
    // the map is passed true; with the two lines swapped the map would be passed false on first
    // visits as well.
    if (mStageMap) mStageMap->FlipBlock(posX, posY, !ChkWalkedPos(posX, posY));
    AddWalkedPos(posX, posY);
}

void GStageAdvMgr::PlayerShowPathRange(bool isVisible) {
    if (!mPlayer || !mStageMap) return;
    // The bonus is refreshed only when the range is shown. Hiding leaves the stored bonus alone
    // and asks for the range again with whatever bonus the figure holds.
    if (isVisible) mPlayer->BonusMoveRange(ChkBonusMoveRange());
    mStageMap->ShowPathRange(mPlayer->GetPathRange(0, false), isVisible);
}

// ---- the held turn ----

void GStageAdvMgr::PlayPlayerPauseMove(std::int32_t leftTurn) {
    // Without a player the effect is requested at a default cell, and the turn still ends through
    // PauseMoveEnd below.
    const TPoint at = mPlayer ? mPlayer->NowPos() : TPoint{};
    if (mStageMap) mStageMap->PlayEvtEff(at.pX, at.pY, GConst::STAGE_PAUSEMOVE_EFFID);
    ModelAnimController* ctrl = mPlayer ? mPlayer->CharCtrl() : nullptr;
    if (!ctrl) {
        // Without a model there is no shake to report an end, so a delay of one second stands in
        // for it and passes the same leftTurn on.
        invokeAfter(1.0f, [this, leftTurn] { PauseMoveEnd(leftTurn); });
        return;
    }
    // The callback is handed to the model controller, so it captures a Ref to the manager and
    // tests it before the call instead of keeping a bare this.
    const engine::Ref<GStageAdvMgr> self(this);
    ctrl->Shake(
        [self](std::int32_t left) {
            if (self) self->PauseMoveEnd(left);
        },
        leftTurn);
}

void GStageAdvMgr::PauseMoveEnd(std::int32_t leftTurn) {
    // The idle pose comes back only when the hold is running out. With leftTurn 1 or 0 the figure
    // returns to Idle and the closing effect plays; with leftTurn 3 the pose stays. The flow goes
    // on after the same delay in both cases.
    if (leftTurn <= 1 && mPlayer) {
        mPlayer->SetIdleAni(ESkillAnimation::Idle);
        mPlayer->PlayIdleAni();
        if (mStageMap)
            mStageMap->PlayEvtEff(mPlayer->NowPos().pX, mPlayer->NowPos().pY, GConst::STAGE_PAUSEMOVE_OVER_EFFID);
    }
    DelayDoProc(1.0f);
}

// ---- the push back ----

void GStageAdvMgr::PlayerGoLastPos() {
    // The push back is timed and not driven by callbacks: 0.1 seconds to the move, 0.2 more to the
    // idle pose, so the turn returns after about 0.3 seconds. It ends in StartPlayerTurn and not
    // in the runner, so steps queued behind it would not be played by this chain.
    if (mPlayer && mStageMap) mStageMap->PlayEvtEff(mPlayer->NowPos().pX, mPlayer->NowPos().pY, "07_11_03_000");
    GStageAdvMgr_Effect_cpp::PlaySound(165);
    invokeAfter(0.1f, [this] { PlayerGoLastPosNext1(); });
}

void GStageAdvMgr::PlayerGoLastPosNext1() {
    if (mPlayer) {
        // A figure with a model goes back through GoLastPos and plays the hit; one without a model
        // only has its cell set back to the last one.
        if (ModelAnimController* ctrl = mPlayer->CharCtrl()) {
            mPlayer->GoLastPos();
            ctrl->Play(ESkillAnimation::Hit);
        } else {
            mPlayer->SetNowPos(mPlayer->LastPosCell().pX, mPlayer->LastPosCell().pY);
        }
    }
    invokeAfter(0.2f, [this] { PlayerGoLastPosNext2(); });
}

void GStageAdvMgr::PlayerGoLastPosNext2() {
    // Idle replaces the hit animation started in the step before. The turn starts outside the null
    // check, so it comes back even when the player figure is gone.
    if (mPlayer) mPlayer->PlayIdleAni();
    StartPlayerTurn();
}

// ---- the teleport ----

void GStageAdvMgr::PlayerRndTransmission(std::int32_t minRange, std::int32_t maxRange) {
    // The shown range belongs to the cell the player is about to leave, so it is hidden before the
    // position changes.
    PlayerShowPathRange(false);
    if (!mPlayer) return;
    const std::u16string key = mPlayer->FindRandomTransPos(minRange, maxRange);
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (GFunction::GetPosFromStr(key, x, y)) {
        // Id 0 stands for the player, the one id that PlayCharTransmission acts on.
        PlayCharTransmission(0, x, y);
        return;
    }
    // A key that does not parse would leave the turn without an end.
    engine::log(engine::LogLevel::Warning, GStageAdvMgr_Effect_cpp::kSender, "teleport found no cell");
    StartPlayerTurn();
}

void GStageAdvMgr::PlayCharTransmission(std::int32_t aId, std::int32_t tX, std::int32_t tY) {
    if (aId != 0 || !mPlayer) return;
    // The target is kept on the figure because the fade's callback carries no cell;
    // PlayerTransHideEnd reads it back through TransmissionPos.
    mPlayer->SetTransmissionPos(tX, tY);
    mPlayer->FadeVisible(false, [this] { PlayerTransHideEnd(); });
}

void GStageAdvMgr::PlayerTransHideEnd() {
    if (!mPlayer) return;
    // The move happens while the figure is faded out. The view then travels to the new cell, and
    // the figure fades in only after the view has arrived.
    const TPoint to = mPlayer->TransmissionPos();
    if (mPlayer->CharCtrl())
        mPlayer->GoTransmissionPos();
    else if (!mPlayer->IsSamePos(to.pX, to.pY))
        mPlayer->SetNowPos(to.pX, to.pY);
    if (!mStageMap) {
        PlayerTransMoveViewEnd();
        return;
    }
    mStageMap->MoveViewPos(mPlayer->NowPos().pX, mPlayer->NowPos().pY, [this] { PlayerTransMoveViewEnd(); });
}

void GStageAdvMgr::PlayerTransMoveViewEnd() {
    if (!mPlayer) return;
    // The end of this fade is what gives the turn back. The effect and the flipped cell below only
    // accompany it, so a missing map drops them without holding up the turn.
    mPlayer->FadeVisible(true, [this] { StartPlayerTurn(); });
    const TPoint at = mPlayer->NowPos();
    if (!mStageMap) return;
    mStageMap->PlayEft(at.pX, at.pY, EStageEvtKind::Transmission, 0, nullptr);
    // Only the map's own flip is played here. AddWalkedPos is not called, so the record of walked
    // cells stays as it was.
    mStageMap->FlipBlock(at.pX, at.pY, !ChkWalkedPos(at.pX, at.pY));
}

// ---- the preview ----

void GStageAdvMgr::PreviewBlock(std::int32_t, std::int32_t maxRange) {
    PlayerShowPathRange(false);
    // The path is kept in a member because both later box passes read it. From this call the boxes
    // appear after 0.5 seconds, start to hide after 1.0, and the player's turn begins after 1.5.
    mPreviewPath = mPlayer ? mPlayer->GetPathRange(maxRange, true) : std::vector<std::u16string>{};
    if (mStageMap) mStageMap->PlayPreviewEft(mPreviewPath);
    invokeAfter(0.5f, [this] { PreviewEftEnd(); });
}

// The reward boxes along the previewed path, shown and then hidden again: a box event's cell, or a box component
// the player has not uncovered.
void GStageAdvMgr::FadePreviewBoxes(float alpha) {
    for (const std::u16string& key : mPreviewPath) {
        const auto found = mEvtCompDic.find(key);
        if (found == mEvtCompDic.end()) continue;
        Com_StageEvtComp& comp = *found->second;
        // A cell whose event is a reward box qualifies whatever its visibility. A box component
        // with another event qualifies only while Visible() is false, so one already uncovered is
        // not faded out by the pass with alpha 0.
        const bool boxEvt = comp.BlkEvt().evtType == static_cast<std::uint8_t>(EStageEvtKind::RewardBox);
        const bool hiddenBox = comp.CompType() == EStageEvtCmpType::RewardBox && !comp.Visible();
        if (boxEvt || hiddenBox) comp.FadeAlpha(alpha, nullptr);
    }
}

void GStageAdvMgr::PreviewEftEnd() {
    FadePreviewBoxes(1.0f);
    invokeAfter(0.5f, [this] { PreviewRwdBoxEnd(); });
}

void GStageAdvMgr::PreviewRwdBoxEnd() {
    FadePreviewBoxes(0.0f);
    invokeAfter(0.5f, [this] { StartPlayerTurn(); });
}

// ---- targets, monsters, boxes and chances ----

void GStageAdvMgr::PlayMainEvtEff1() {
    // The main event plays two effects in a row: one on the map at the player's cell, then one on
    // the explore window. Each effect's callback brings a time that is used as the wait before the
    // next link, and 0 stands in when the effect can't be played.
    const TPoint at = mPlayer ? mPlayer->NowPos() : TPoint{};
    if (!mStageMap) {
        OnPlayMainEvt1EffEnd(0.0f);
        return;
    }
    mStageMap->PlayEft(at.pX, at.pY, GetNextMainEvtKind(), 1, [this](float t) { OnPlayMainEvt1EffEnd(t); });
}

void GStageAdvMgr::OnPlayMainEvt1EffEnd(float effTime) {
    invokeAfter(effTime, [this] { PlayMainEvtEff2(); });
}

void GStageAdvMgr::PlayMainEvtEff2() {
    GStageAdvMgr_Effect_cpp::PlaySound(13);
    UI_Explore* explore = UI_Explore::IsExist() ? UI_Explore::Inst() : nullptr;
    if (!explore) {
        // The screen effect has no parent to play on and would never end.
        OnPlayMainEvt2EffEnd(0.0f);
        return;
    }
    // As with the shake, the effect's callback holds a Ref and tests it, because it is handed to
    // EffectManager.
    const engine::Ref<GStageAdvMgr> self(this);
    EffectManager::PlayEft(
        GConst::STAGE_MAINEVT_EFFID, &explore->object(), 0.0f, 0.0f,
        [self](float t) {
            if (self) self->OnPlayMainEvt2EffEnd(t);
        },
        true);
}

void GStageAdvMgr::OnPlayMainEvt2EffEnd(float effTime) { DoProcEvtAfter(effTime); }

void GStageAdvMgr::PlayNpcEff(std::int32_t posX, std::int32_t posY) {
    mNpcEffTargetPos.SetPos(posX, posY);
    if (!mStageMap) {
        OnPlayNpcEffEnd(0.0f);
        return;
    }
    mStageMap->PlayEft(posX, posY, EStageEvtKind::Monster, 0, [this](float t) { OnPlayNpcEffEnd(t); });
}

void GStageAdvMgr::OnPlayNpcEffEnd(float effTime) {
    Com_StageEvtChar* npc = ActNpc();
    if (!npc) {
        // Nothing enters: the flow goes on rather than stopping here.
        DelayDoProcEvt();
        return;
    }
    // An NPC already on view waits for the effect to finish. A hidden one starts to come in at
    // once, and its walk takes the place of the wait.
    if (npc->Visible())
        invokeAfter(effTime, [this] { OnNpcComeEnd(); });
    else
        PlayNpcCome();
}

void GStageAdvMgr::PlayNpcCome() {
    Com_StageEvtChar* npc = ActNpc();
    if (!npc || !mPlayer) {
        DelayDoProcEvt();
        return;
    }
    const std::int32_t px = mPlayer->NowPos().pX;
    // The NPC enters from two columns beside the player, on the side that exists at the board's
    // edges. With a width of 10, a player in column 9 gives a start at 7, column 0 gives 2, and
    // column 5 gives 3 or 7 at random.
    const std::int32_t w = MapWidthForSearch();
    std::int32_t fromX = 0;
    if (px >= w - 1)
        fromX = px - 2;
    else if (px <= 0)
        fromX = px + 2;
    else
        fromX = GData::mRandomSeed.next(0, 2) == 0 ? px - 2 : px + 2;
    // The fade has no callback because the walk's end carries the flow; using both would run the
    // next step twice.
    npc->FadeVisible(true, nullptr);
    const TPoint to = npc->NowPos();
    if (!npc->CharCtrl()) {
        OnNpcComeEnd();
        return;
    }
    // The start combines the chosen column with the NPC's own row, and the end is the cell the NPC
    // already holds, so its place on the board is the same afterwards.
    npc->WalkTo(fromX, to.pY, to.pX, to.pY, [this] { OnNpcComeEnd(); });
}

void GStageAdvMgr::OnNpcComeEnd() { DelayDoProcEvt(); }

void GStageAdvMgr::PlayRewardBoxEff() {
    const TPoint at = mPlayer ? mPlayer->NowPos() : TPoint{};
    if (!mStageMap) {
        OnPlayRewardBoxEnd(0.0f);
        return;
    }
    // The last number selects the effect's variant: 0 when the component is already visible, 1
    // when it is still hidden. The overload below does the same for a given cell instead of the
    // player's.
    mStageMap->PlayEft(at.pX, at.pY, EStageEvtKind::RewardBox, IsNowEvtCompVisible() ? 0 : 1,
                       [this](float t) { OnPlayRewardBoxEnd(t); });
}

void GStageAdvMgr::PlayRewardBoxEff(std::int32_t posX, std::int32_t posY) {
    if (!mStageMap) {
        OnPlayRewardBoxEnd(0.0f);
        return;
    }
    mStageMap->PlayEft(posX, posY, EStageEvtKind::RewardBox, IsEvtCompVisible(posX, posY) ? 0 : 1,
                       [this](float t) { OnPlayRewardBoxEnd(t); });
}

void GStageAdvMgr::OnPlayRewardBoxEnd(float effTime) {
    // Both waits are shorter than the effect. For an effect of 2.5 seconds the opening sound comes
    // at 1.5 and the next step at 2.0, so the two overlap its end.
    invokeAfter(effTime - 1.0f, [this] { PlayBoxOpenSound(); });
    DoProcEvtAfter(effTime - 0.5f);
}

void GStageAdvMgr::PlayBoxOpenSound() { GStageAdvMgr_Effect_cpp::PlaySound(8); }

void GStageAdvMgr::PlayChanceEvtEff() {
    const TClientBlockEvt evt = GetNowEvtCompBlockEvt();
    // Only the low byte of praVal2 picks the effect's variant: 0x0103 gives 3.
    const auto type = static_cast<std::uint8_t>(evt.praVal2 & 0xFF);
    const TPoint at = mPlayer ? mPlayer->NowPos() : TPoint{};
    if (!mStageMap) {
        OnPlayChanceEvtEffEnd(0.0f);
        return;
    }
    mStageMap->PlayEft(at.pX, at.pY, EStageEvtKind::Chance, type, [this](float t) { OnPlayChanceEvtEffEnd(t); });
}

void GStageAdvMgr::OnPlayChanceEvtEffEnd(float effTime) { DoProcEvtAfter(effTime); }

// ---- a broken obstacle ----

void GStageAdvMgr::PlayNpcBreakObs() {
    // The obstacle is looked for on the acting NPC's own cell, so the NPC must already stand there
    // when this step is played. It is shown for 0.8 seconds and then removed as the attack begins.
    Com_StageEvtChar* npc = ActNpc();
    if (!npc || !mStageMap) {
        DelayDoProcEvt();
        return;
    }
    mStageMap->ShowObsComp(npc->NowPos().pX, npc->NowPos().pY);
    invokeAfter(0.8f, [this] { RemoveObs(); });
}

void GStageAdvMgr::RemoveObs() {
    // The acting NPC is looked up anew in each link, because time passes between them and the
    // index may no longer name a figure.
    Com_StageEvtChar* npc = ActNpc();
    if (!npc || !mStageMap) {
        DelayDoProcEvt();
        return;
    }
    mStageMap->RemoveObsComp(npc->NowPos().pX, npc->NowPos().pY);
    // Stays 0 for an NPC without a model, which then goes straight on to BreakObsEnd. Otherwise
    // the obstacle is already gone while the attack plays out.
    float actionTime = 0.0f;
    if (ModelAnimController* ctrl = npc->CharCtrl()) {
        ctrl->Play(ESkillAnimation::Attack_1);
        actionTime = ctrl->ActionTime();
    }
    invokeAfter(actionTime, [this] { BreakObsEnd(); });
}

void GStageAdvMgr::BreakObsEnd() {
    if (Com_StageEvtChar* npc = ActNpc())
        if (ModelAnimController* ctrl = npc->CharCtrl()) ctrl->Play(ESkillAnimation::Idle);
    DelayDoProc(0.5f);
}

// ---- the battle's start ----

void GStageAdvMgr::DoPlayBattleEff() {
    QuickLoadingEff::LoadingEnd();
    const TPoint at = mPlayer ? mPlayer->NowPos() : TPoint{};
    if (!mStageMap) {
        OnPlayBattleEffEnd(0.0f);
        return;
    }
    mStageMap->PlayEft(at.pX, at.pY, EStageEvtKind::Monster, 1, [this](float t) { OnPlayBattleEffEnd(t); });
}

void GStageAdvMgr::OnPlayBattleEffEnd(float effTime) {
    // The battle starts loading 1.2 seconds before the effect is over: for an effect of 3 seconds,
    // after 1.8.
    invokeAfter(effTime - 1.2f, [this] { LoadBattle(); });
}

// No runner call follows here. The list rests on its AfterBattle step until it is resumed with the
// battle's result.
void GStageAdvMgr::LoadBattle() {
    engine::log(engine::LogLevel::Info, GStageAdvMgr_Effect_cpp::kSender, "battle load");
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
}

// ---- figures' animations and a box taken away ----

void GStageAdvMgr::PlayAni(std::int32_t aID, ESkillAnimation aniType) {
    // The cast gives null both for an unknown id and for a component that is not a figure; either
    // way the step is skipped and the list goes on.
    auto* chr = dynamic_cast<Com_StageEvtChar*>(GetCompByID(aID, false));
    if (!chr) {
        DelayDoProcEvt();
        return;
    }
    if (ModelAnimController* ctrl = chr->CharCtrl()) ctrl->Play(aniType);
    const Com_StageEvtChar* acting = ActNpc();
    const ModelAnimController* actCtrl = acting ? acting->CharCtrl() : nullptr;
    DoProcEvtAfter(actCtrl ? actCtrl->ActionTime() : 0.0f);
}

void GStageAdvMgr::NpcTakeRewardBox(std::int32_t aID) {
    Com_StageEvtComp* comp = GetCompByID(aID, true);
    if (!comp) {
        DelayDoProcEvt();
        return;
    }
    const TPoint at = comp->NowPos();
    const auto found = mEvtCompDic.find(GFunction::GetKeyStr(at.pX, at.pY, 0));
    // The component was found by its id, so the entry under its cell may be missing or belong to
    // something else. Only an entry that holds this very component is removed.
    if (found != mEvtCompDic.end() && found->second.get() == comp) {
        // The component leaves the board's keys now; it is kept alive until its fade has ended.
        const std::u16string key = found->first;
        // The shared pointer lets the fade's callback own the component once the dictionary has
        // let it go. The emptied entry is erased straight away, before ResetCellGrids, so nobody
        // finds a null component under that key.
        std::shared_ptr<Com_StageEvtComp> leaving(std::move(mEvtCompDic.at(key)));
        mEvtCompDic.erase(key);
        ResetCellGrids();
        leaving->Enable(false);
        leaving->FadeVisible(false, [this, leaving] { DelayDoProcEvt(); });
        return;
    }
    // A component that is not the one stored under its cell keeps its owner and is only disabled
    // and faded out.
    comp->Enable(false);
    comp->FadeVisible(false, [this] { DelayDoProcEvt(); });
}
