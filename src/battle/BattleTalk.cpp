/*
 * Chooses and plays the scripted dialogue of a round start. SetBattleTalk loads a wave's groups
 * and clears the two bit masks, CheckTalkPhase then picks a speaker and loads its lines, and
 * PlayTalk shows one line per call. PlayTalk sets the next battle phase with the line's duration,
 * so the phase control paces the talk. As the state is static, the calls must come in that order.
 */
#include "battle/BattleTalk.h"
#include "battle/BattleScreenCalls.h"

#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "engine/time/FrameClock.h"
#include "rules/GFunction.h"

namespace BattleTalk_cpp {

// The enemy record a talk condition names by the server's cell byte; null when it names none.
const TCharacter_BattleData* enemyAt(std::uint8_t standByte) {
    const std::uint8_t idx = BattleSys::enemyByteToModIdx(standByte);
    if (idx < BattleConst::MAX_PEOPLE_NUM || idx >= BattleConst::ENEMY_MAX_PEOPLE) return nullptr;
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    // A record with Index -1 counts as nobody, so the callers see null for it just as for a byte
    // outside the enemy range.
    return rec && rec->Index != -1 ? rec : nullptr;
}

}  // namespace BattleTalk_cpp

void BattleTalk::SetTalkPhase(bool isOn) {
    talkPhase = isOn;
    if (isOn)
        engine::clock().setTimeScale(1.0f);
    else if (BattleSys::aiKind() == 2)
        engine::clock().setTimeScale(BattleConst::AI_TWICE_TIME_UP);
}

void BattleTalk::SetBattleTalk(std::uint16_t talkID) {
    BattleLog::call("BattleTalk::SetBattleTalk", {double(talkID)});
    mTalkGrp.clear();
    if (talkID != 0) {
        const TBattleTalk talk = GFunction::GetBattleTalkData(talkID);
        mTalkGrp.assign(talk.talkGrp.begin(), talk.talkGrp.end());
    }
    mConditionCheck = 0;
    mReported = 0;
}

bool BattleTalk::CheckTalkPhase() {
    int speaker = -1;
    for (int i = 0; i < static_cast<int>(mTalkGrp.size()); ++i) {
        // The loop runs on after a hit: if groups 0 and 2 both hold, bits 0 and 2 are set, speaker
        // ends as 2, and group 0's lines are not shown in this wave.
        if (GFunction::GetBit0_7(mConditionCheck, i) != 0) continue;
        if (!CheckTalkCondition(i)) continue;
        GFunction::SetBit0_7(mConditionCheck, i, 1);
        speaker = i;
    }
    BattleLog::call("BattleTalk::CheckTalkPhase", {double(speaker)});
    if (speaker < 0) return false;
    mTalkDataIdx = 0;
    const auto& lines = GFunction::GetBattleTalkStrData(mTalkGrp[static_cast<std::size_t>(speaker)].talkStrID);
    mTalkData.assign(lines.begin(), lines.end());
    return true;
}

bool BattleTalk::CheckTalkCondition(int idx) {
    if (idx < 0 || idx >= static_cast<int>(mTalkGrp.size())) return false;
    const TBattleTalkGrp& grp = mTalkGrp[static_cast<std::size_t>(idx)];
    const std::uint32_t turn = BattleSys::turnNum();
    switch (grp.condition) {
        // Marks the group used without letting it speak, so later checks skip it.
        case 0: GFunction::SetBit0_7(mConditionCheck, idx, 1); return false;
        case 1: return true;
        case 2: return turn == grp.parm1;
        case 3:
        case 4: {
            const float share = grp.condition == 3 ? GetCharHpPercent(grp.parm2) : GetCharSpPercent(grp.parm2);
            // This test must come before the threshold: a share of -1 would pass the "at or below"
            // comparison of condition 3.
            if (share < 0.0f) {
                reportOnce(idx, grp.condition == 3 ? "names no enemy" : "names no enemy with skill points");
                return false;
            }
            // parm1 is a percentage: 30 becomes 0.3, so an enemy with 250 of 1000 HP (0.25) fires
            // condition 3. Condition 4 fires from the threshold upwards instead.
            const float threshold = static_cast<float>(grp.parm1) * 0.01f;
            return grp.condition == 3 ? share <= threshold : share >= threshold;
        }
        case 8:
            // A period of 0 would divide by zero: such a group never speaks.
            if (grp.parm1 == 0) {
                reportOnce(idx, "has a period of 0");
                return false;
            }
            // With a period of 3 this holds on turns 3, 6 and 9, but the used bit lets only the
            // first hit speak.
            return turn % grp.parm1 == 0;
        default: return false;
    }
}

float BattleTalk::GetCharHpPercent(std::uint8_t standByte) {
    const TCharacter_BattleData* rec = BattleTalk_cpp::enemyAt(standByte);
    if (!rec) return -1.0f;
    const std::uint8_t idx = BattleSys::enemyByteToModIdx(standByte);
    return static_cast<float>(rec->Hp_Now) / static_cast<float>(BattleSys::getCharMaxHp(idx));
}

float BattleTalk::GetCharSpPercent(std::uint8_t standByte) {
    const TCharacter_BattleData* rec = BattleTalk_cpp::enemyAt(standByte);
    // A maximum of 0 or less is turned away here, which keeps the division below valid.
    if (!rec || rec->Skill_Max <= 0) return -1.0f;
    return static_cast<float>(rec->Skill_Now) / static_cast<float>(rec->Skill_Max);
}

void BattleTalk::PlayTalk() {
    if (!BattleScreenCalls::isLoadComplete) return;
    if (mTalkDataIdx < 0 || mTalkDataIdx >= static_cast<int>(mTalkData.size())) {
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnStartTalkEnd, 0.0f);
        return;
    }
    const TBattleTalkStr& line = mTalkData[static_cast<std::size_t>(mTalkDataIdx)];
    // showSec is in milliseconds: 2500 gives 2.5 seconds, used both for the display and as the
    // countdown to the next call.
    const float secs = static_cast<float>(line.showSec) / 1000.0f;
    BattleScreenCalls::UIport_PrintSimpleAvg(line.charID, std::u16string(line.talkStr.view()), secs);
    ++mTalkDataIdx;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnStartTalk, secs);
}

void BattleTalk::TalkEnd() { BattlePhaseCtrl::TurnStartTalkEnd(); }

void BattleTalk::reportOnce(int idx, const char* why) {
    if (GFunction::GetBit0_7(mReported, idx) == 1) return;
    GFunction::SetBit0_7(mReported, idx, 1);
    engine::logf(engine::LogLevel::Warning, "BattleTalk", "talk group {} {}: it never speaks", idx, why);
}
