// The board's supplies (food and water, paid per move, refilled by a purchase) and its stage buffs (offered by
// chance events, counted down per move, and sent with the requests that carry them).

#include "app/GConst.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "rules/texts/StageTexts.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/UI_MsgBox.h"

#include <algorithm>
#include <memory>

namespace GStageAdvMgr_Res_cpp {

// Kind 0 is food and kind 1 is water, the two slots of mResNow and mMoveCost. Callers test this
// before casting a kind to an index, so any other kind never reaches the arrays.
bool IsStored(std::int32_t kind) { return kind == 0 || kind == 1; }

void Redraw() {
    if (UI_Explore::IsExist()) UI_Explore::Inst()->UpdateUI();
}

// Returns the shared list itself, not a copy, so a push, an erase or a refilled turn count made
// through it changes the board's state.
std::vector<TStageBuff>& List(bool isGood) { return isGood ? GStageAdvMgr::mBuffList : GStageAdvMgr::mDebuffList; }

// Gives null for a negative or too large index. The pointer aims into the vector, so it must not
// be kept across a push or an erase on that list.
const TStageBuff* At(bool isGood, std::int32_t idx) {
    const std::vector<TStageBuff>& list = List(isGood);
    return idx >= 0 && static_cast<std::size_t>(idx) < list.size() ? &list[static_cast<std::size_t>(idx)] : nullptr;
}

// Sums over the running buffs with this effect: praVal receives the added strengths, the result
// the added turns left. Two buffs of strength 2 and 3 with 4 and 1 turns left give praVal 5 and a
// result of 5. No match gives 0 for both, so callers can test the result alone.
std::int32_t EffQuery(const std::vector<TStageBuff>& list, std::uint16_t effID, std::uint16_t& praVal) {
    praVal = 0;
    std::int32_t left = 0;
    for (const TStageBuff& buff : list) {
        // An expired buff can stay in its list until RefreshBuff erases it, so it has to be passed
        // over here.
        if (buff.mBuffSkillID == 0 || buff.mNowTurn == 0) continue;
        const TSkill skill = GFunction::GetSkillData(buff.mBuffSkillID);
        if (skill.skillEffID != effID) continue;
        praVal = static_cast<std::uint16_t>(praVal + skill.skillPar[0]);
        left += buff.mNowTurn;
    }
    return left;
}

}  // namespace GStageAdvMgr_Res_cpp

// ---- supplies ----

std::int32_t GStageAdvMgr::GetResNow(EResKind resKind) {
    const auto k = static_cast<std::int32_t>(resKind);
    return GStageAdvMgr_Res_cpp::IsStored(k) ? mResNow[static_cast<std::size_t>(k)] : 0;
}

std::int32_t GStageAdvMgr::GetResMax(EResKind resKind) {
    const auto k = static_cast<std::int32_t>(resKind);
    return GStageAdvMgr_Res_cpp::IsStored(k) ? GStageMgr::GetResMaxBonus(k) : 0;
}

// The zero test keeps an unknown kind, whose maximum is 0, from dividing by zero. The ratio is not
// limited to 1, since a stock may exceed its maximum.
float GStageAdvMgr::GetResPercent(EResKind resKind) {
    const std::int32_t max = GetResMax(resKind);
    return max == 0 ? 0.0f : static_cast<float>(GetResNow(resKind)) / static_cast<float>(max);
}

// Builds the before and after text for a gain. With 20 of 50 and a gain of 5, the left side reads
// 20/50 and the right side 25/50 with the 25 in green. A gain below 1 repeats the left side
// without colour.
std::u16string GStageAdvMgr::GetAddResMsgStr(EResKind resKind, std::int32_t addRes) {
    const std::int32_t now = GetResNow(resKind);
    const std::int32_t max = GetResMax(resKind);
    const std::u16string before = engine::text::format(u"{0}/{1}", now, max);
    const std::u16string after =
        addRes >= 1 ? engine::text::format(u"[c][00FF00]{0}[-][/c]/{1}", now + addRes, max) : before;
    return before + u" \u2192 " + after;
}

// Takes the running cost buffs off the team's cost, but never below 1, so a move is never free. A
// cost of 5 with a strength of 3 gives 2; with a strength of 6 it would be -1 and becomes 1.
std::int32_t GStageAdvMgr::GetBuffMoveCost(std::int32_t resKind) {
    if (!GStageAdvMgr_Res_cpp::IsStored(resKind)) return 0;
    const std::uint16_t eff = resKind == 0 ? kEffFoodCost : kEffWaterCost;
    std::int32_t cost = mMoveCost[static_cast<std::size_t>(resKind)];
    std::uint16_t strength = 0;
    if (ChkHasEffBuff(eff, strength) > 0) cost -= strength;
    return std::max(cost, 1);
}

std::int32_t GStageAdvMgr::GetMoveCost(std::int32_t resKind) {
    return GStageAdvMgr_Res_cpp::IsStored(resKind) ? GetBuffMoveCost(resKind) : 0;
}

void GStageAdvMgr::DelMoveCost() { AddRes(-GetMoveCost(0), -GetMoveCost(1)); }

// With a live board the change goes through its CheckedAddRes. Without one the static stocks are
// changed directly and stop at 0, so a stock of 3 with a change of -5 ends at 0.
void GStageAdvMgr::AddRes(std::int32_t resFood, std::int32_t resWater) {
    if (GStageAdvMgr* mgr = Inst()) {
        mgr->CheckedAddRes(resFood, resWater, true);
        return;
    }
    mResNow[0] = std::max(mResNow[0] + resFood, 0);
    mResNow[1] = std::max(mResNow[1] + resWater, 0);
    GStageAdvMgr_Res_cpp::Redraw();
}

// Compares the stock with the price of one move after buffs; a stock equal to the price is enough.
// When short and asked to show it, the box's first callback depends on whether the role has real
// money: BuyRes or ShowNoMoney.
bool GStageAdvMgr::ChkRes(bool isShowMsg, std::int32_t resKind) {
    if (!GStageAdvMgr_Res_cpp::IsStored(resKind)) return false;
    if (mResNow[static_cast<std::size_t>(resKind)] >= GetMoveCost(resKind)) return true;
    if (isShowMsg) {
        const std::u16string text = GFunction::GetFormatCommStr(StageTexts::ResShort, 1);
        const bool canPay = GData::mRoleData.realMoney() != 0;
        if (canPay)
            UI_MsgBox::Inst()->ShowTwoBtnMsg(text, BuyRes, nullptr, true, {});
        else
            UI_MsgBox::Inst()->ShowTwoBtnMsg(text, ShowNoMoney, nullptr, false, {});
    }
    return false;
}

// Food is checked first and a failure there skips water, so at most one message box opens even
// when both are short.
bool GStageAdvMgr::ChkResEnough(bool isShowMsg) { return ChkRes(isShowMsg, 0) && ChkRes(isShowMsg, 1); }

// Has the parameter list of a message box callback and ignores it. It only sends the request; no
// stock changes here.
void GStageAdvMgr::BuyRes(const std::vector<std::int32_t>&) {
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint16_t>(1);
    request->Push<std::uint32_t>(1);
    GFunction::SendAndWait(request, 14, 14, true);
}

void GStageAdvMgr::ShowNoMoney(const std::vector<std::int32_t>&) { UI_MsgBox::ShowOk(ShopTexts::MoneyShort); }

// Adds one whole maximum to what is left instead of setting the stock to it: 5 left with a maximum
// of 50 becomes 55.
void GStageAdvMgr::FullRes(std::int32_t resKind) {
    if (!GStageAdvMgr_Res_cpp::IsStored(resKind)) return;
    mResNow[static_cast<std::size_t>(resKind)] += GStageMgr::GetResMaxBonus(resKind);
    GStageAdvMgr_Res_cpp::Redraw();
}

// Lowers mMoveCost by the skills of each team member, with the friend's card standing in at the
// friend slot when there is one. The costs are changed in place, so every further call subtracts
// again from whatever they hold.
void GStageAdvMgr::SetTeamSkillVal() {
    const std::size_t teamIdx = GData::mRoleData.BattleTeamUse;
    if (teamIdx < GData::BattleTeam.size()) {
        const TBattleTeam& team = GData::BattleTeam[teamIdx];
        for (std::size_t i = 0; i < team.charIdx.size(); ++i) {
            if (i == team.friendIdx && BattleSys::mFriendCardID != 0)
                SetCharSkillVal(BattleSys::mFriendCardID);
            else
                SetCharSkillVal(GFunction::FindCharacterByIndex(team.charIdx[i]).CardID);
        }
    }
    // The floor is applied after the whole team is counted, so the order of the members does not
    // affect the result.
    for (std::int32_t& cost : mMoveCost) cost = std::max(cost, 1);
}

void GStageAdvMgr::SetCharSkillVal(std::uint16_t charID) {
    if (charID == 0) return;
    for (const std::uint16_t skillID : GFunction::GetCharSkillList(charID)) {
        if (skillID == 0) continue;
        const TSkill skill = GFunction::GetSkillData(skillID);
        if (skill.skillEffID == kEffWaterCost) mMoveCost[1] -= skill.skillPar[0];
        if (skill.skillEffID == kEffFoodCost) mMoveCost[0] -= skill.skillPar[0];
    }
}

// Changes the stocks at once, then plays the effect on the player's cell and the sound. The
// player's turn starts one second later.
void GStageAdvMgr::PlayAddresEff(std::int32_t addFood, std::int32_t addWater) {
    AddRes(addFood, addWater);
    PlayerShowPathRange(false);
    if (mStageMap && mPlayer)
        mStageMap->PlayEvtEff(mPlayer->NowPos().pX, mPlayer->NowPos().pY, GConst::STAGE_PAUSEMOVE_OVER_EFFID);
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(119);
    invokeAfter(1.0f, [this] { StartPlayerTurn(); });
}

// ---- buffs ----

void GStageAdvMgr::SetTempBuff(std::int32_t buffID, std::int32_t selIdx) {
    const auto id = static_cast<std::uint16_t>(buffID);
    const std::int32_t turns = GFunction::GetStageBuffTurn(id);
    if (turns == 0) return;
    TStageBuff buff;
    buff.mBuffSkillID = buffID;
    buff.mSkillEffID = GFunction::GetStageBuffEffID(id);
    buff.mNowTurn = buff.mMaxTurn = static_cast<std::uint8_t>(turns);
    buff.mSelIdx = selIdx;
    if (mPlayer) {
        buff.posX = static_cast<std::uint8_t>(mPlayer->NowPos().pX);
        buff.posY = static_cast<std::uint8_t>(mPlayer->NowPos().pY);
    }
    mTempBuff = buff;
}

// A buff already in the list only gets its turns refilled and is not added twice. Otherwise the ID
// must match the prepared mTempBuff, and a copy of that is pushed.
void GStageAdvMgr::AddBuff(std::uint16_t buffID, bool isGood) {
    if (ChkSameIDBuff(buffID, isGood)) {
        ChkAddBuffToDo();
        return;
    }
    if (buffID == 0 || buffID != mTempBuff.mBuffSkillID) return;
    ChkAddBuffToDo();
    GStageAdvMgr_Res_cpp::List(isGood).push_back(mTempBuff);
}

// Finds a running buff with another ID but the same effect and returns its index, which fits
// RemoveBuff for the same list. The result is -1 when there is none or when buffID has no skill
// data.
std::int32_t GStageAdvMgr::ChkSameEffBuff(std::uint16_t buffID, bool isGood) const {
    const TSkill skill = GFunction::GetSkillData(buffID);
    if (skill.skillID == 0) return -1;
    const std::vector<TStageBuff>& list = GStageAdvMgr_Res_cpp::List(isGood);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TStageBuff& buff = list[i];
        if (buff.mNowTurn == 0 || buff.mBuffSkillID == buffID) continue;
        const TSkill other = GFunction::GetSkillData(buff.mBuffSkillID);
        if (other.skillID != 0 && other.skillEffID == skill.skillEffID) return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool GStageAdvMgr::ChkSameIDBuff(std::uint16_t buffID, bool isGood) {
    for (TStageBuff& buff : GStageAdvMgr_Res_cpp::List(isGood)) {
        if (buff.mBuffSkillID != buffID) continue;
        // This also revives an entry that has run down to 0 but has not been erased yet.
        buff.mNowTurn = buff.mMaxTurn;
        return true;
    }
    return false;
}

// Reads the effect from mTempBuff and not from a list, so it acts on the buff prepared last.
void GStageAdvMgr::ChkAddBuffToDo() {
    if (mTempBuff.mSkillEffID != kEffPauseMove || !mPlayer) return;
    mPlayer->SetIdleAni(ESkillAnimation::Weak);
    mPlayer->PlayIdleAni();
}

// Erasing moves later entries down by one, so indices taken earlier no longer match.
void GStageAdvMgr::RemoveBuff(std::int32_t buffIdx, bool isGood) {
    std::vector<TStageBuff>& list = GStageAdvMgr_Res_cpp::List(isGood);
    if (buffIdx < 0 || static_cast<std::size_t>(buffIdx) >= list.size()) return;
    list.erase(list.begin() + buffIdx);
}

std::uint16_t GStageAdvMgr::GetBuffIDByIdx(std::int32_t buffIdx, bool isGood) const {
    const TStageBuff* buff = GStageAdvMgr_Res_cpp::At(isGood, buffIdx);
    return buff ? static_cast<std::uint16_t>(buff->mBuffSkillID) : 0;
}

std::int32_t GStageAdvMgr::GetBuffNowTurnByIdx(std::int32_t buffIdx, bool isGood) const {
    const TStageBuff* buff = GStageAdvMgr_Res_cpp::At(isGood, buffIdx);
    return buff ? buff->mNowTurn : 0;
}

// Erases expired buffs only when a refresh was asked for, and then clears the request.
void GStageAdvMgr::RefreshBuff() {
    if (mIsNeedRefreshBuff) {
        const auto expired = [](const TStageBuff& b) { return b.mNowTurn == 0; };
        std::erase_if(mBuffList, expired);
        std::erase_if(mDebuffList, expired);
    }
    mIsNeedRefreshBuff = false;
}

// Only counts down and stops at 0. Entries stay in place, so list indices hold until RefreshBuff
// runs.
void GStageAdvMgr::UpdateBuffTurn() {
    for (std::vector<TStageBuff>* list : {&mBuffList, &mDebuffList})
        for (TStageBuff& buff : *list)
            if (buff.mNowTurn > 0) --buff.mNowTurn;
}

std::int32_t GStageAdvMgr::ChkHasEffBuff(std::uint16_t effID, std::uint16_t& praVal) {
    return GStageAdvMgr_Res_cpp::EffQuery(mBuffList, effID, praVal);
}

std::int32_t GStageAdvMgr::ChkHasEffDeBuff(std::uint16_t effID, std::uint16_t& praVal) {
    return GStageAdvMgr_Res_cpp::EffQuery(mDebuffList, effID, praVal);
}

std::int32_t GStageAdvMgr::ChkBonusMoveRange() {
    std::uint16_t strength = 0;
    return ChkHasEffBuff(kEffMoveRange, strength) > 0 ? strength : 0;
}

// The result is the turns left, not the strength; above 0 means a pause debuff is still running.
std::int32_t GStageAdvMgr::ChkPauseMove() {
    std::uint16_t strength = 0;
    return ChkHasEffDeBuff(kEffPauseMove, strength);
}

bool GStageAdvMgr::ChkStopBuff(const TCommItemData& itemData) {
    // For this item kind the first parameter is used as the buff ID, hence the test for an empty
    // list.
    if (itemData.itemKind != 7 || itemData.itemPraAy.empty()) return false;
    return GFunction::GetStageBuffEffID(static_cast<std::uint16_t>(itemData.itemPraAy[0])) == kEffPauseMove;
}
