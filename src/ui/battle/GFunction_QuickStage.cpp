// The full action-point check of a stage, the members and rewards of a stage battle's reply, and the quick stage.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/TBattleFinishData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/EnergyTexts.h"
#include "stage/GStageMgr.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace GFunction_QuickStage_cpp {

// Both reward lists of a quick stage pass through here, one call each. Stages that are not
// frontier stages are left alone, so callers need no check of their own.
void FrontierPoints(std::int32_t stageId, const std::vector<TCommItemData>& rewards) {
    if (!GFunction::ChkIsFrontierStage(stageId)) return;
    for (const TCommItemData& reward : rewards) GFunction::AddSaveFrontierPoint(reward);
}

}  // namespace GFunction_QuickStage_cpp

// isAPEnough is settled before the function returns, while the callbacks belong to the windows and
// may run later. With enough points, or a stage unknown to mStageDic, it is true and neither
// callback is called, so the caller goes on by itself. callbackEvt is handed on only to the AP
// window.
void GFunction::ChkStageCost(std::int32_t stageId, bool& isAPEnough, std::function<void()> callbackEvt,
                             std::function<void()> cancelBack) {
    isAPEnough = true;
    if (!GData::mStageDic.contains(stageId)) return;
    const std::uint16_t cost = GetStageCost(stageId);
    if (GData::mRoleData.nowAct >= cost) return;
    isAPEnough = false;
    if (UI_MainBottom::ExistAndVisible()) UI_MainBottom::Inst()->ScreenLock(false);
    // A maximum below the cost gets a plain message instead of the AP window: at cost 30, a
    // maximum of 25 ends here, while 10 points of a maximum of 40 go on to the checks below.
    if (GData::mRoleData.maxAct < cost) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(EnergyTexts::ApShort,
                                         [cancelBack = std::move(cancelBack)](const std::vector<std::int32_t>&) {
                                             if (cancelBack) cancelBack();
                                         },
                                         {});
        return;
    }
    // In the novice case neither callback is kept; the button hands over to the teaching screen,
    // if that still exists when it is pressed.
    if (GData::mIsNovice) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(UI_NoviceTeaching::GetNoviceNoApExceptionStr(),
                                         [](const std::vector<std::int32_t>&) {
                                             if (UI_NoviceTeaching::IsExist())
                                                 UI_NoviceTeaching::Inst()->DoNoviceNoApException();
                                         },
                                         {});
        return;
    }
    UI_ApAdd::openApAdd(std::move(callbackEvt), std::move(cancelBack));
}

// Reads a count, then for each member a slot and its card. On false, members may already hold some
// entries and the reader stands in mid-message, so the caller must drop both.
bool GFunction::ReadStageTeamMembers(PacketData& aMsg, std::vector<TCharacterData>& members) {
    const auto count = aMsg.Get<std::uint8_t>();
    const std::uint8_t teamUse = GData::mRoleData.BattleTeamUse;
    for (std::uint8_t i = 0; i < count && !aMsg.HasReadError(); ++i) {
        const auto slot = aMsg.Get<std::uint8_t>();
        // Slots count from 1, so slot 1 is charIdx[0] and slot 0 must be refused before the
        // subtraction below. The check also has to precede the card, whose bag order and index
        // come from the local team.
        if (teamUse >= GData::BattleTeam.size() || slot < 1 || slot > GData::BattleTeam[teamUse].charIdx.size()) {
            engine::logf(engine::LogLevel::Error, "GFunction", "stage team member in slot {} of team {}: no such slot",
                         slot, teamUse);
            return false;
        }
        const std::int32_t cardIndex = GData::BattleTeam[teamUse].charIdx[slot - 1u];
        members.push_back(SocketGet_CharacterCard(aMsg, GetCardBagOrder(cardIndex), GetCardBagIndex(cardIndex)));
    }
    return !aMsg.CutShort("GFunction", "stage team members");
}

// The read order is the message layout: kind, rarity, then two 32-bit values. A cut message is not
// reported here; ReciveQuickStage checks for it after its last read.
std::vector<TCommItemData> GFunction::ReadStageRewards(PacketData& aMsg) {
    return aMsg.ReadList<std::uint8_t>([](PacketData& p) {
        TCommItemData item;
        item.itemKind = p.Get<std::uint8_t>();
        item.itemRarity = p.Get<std::uint8_t>();
        item.itemPraAy[0] = p.Get<std::int32_t>();
        item.itemPraAy[1] = p.Get<std::int32_t>();
        return item;
    });
}

void GFunction::ReciveQuickStage(PacketData& aMsg, std::int32_t stageId) {
    const auto type = aMsg.Get<std::uint8_t>();
    if (type != 1 && type != 2) return;
    // Summed wide and held at the int range, since the steps' values come from the server.
    std::int64_t playerExp = 0;
    std::int64_t charExp = 0;
    if (type == 1) {
        playerExp = aMsg.Get<std::int32_t>();
        charExp = aMsg.Get<std::int32_t>();
    }
    std::vector<TCharacterData> members;
    if (!ReadStageTeamMembers(aMsg, members)) return;
    std::vector<TCommItemData> rewards;
    std::vector<TCommItemData> extra;
    if (type == 1) {
        rewards = ReadStageRewards(aMsg);
    } else {
        // Type 2 carries its experience per step, after the members, and all steps' rewards join
        // one list: steps of 100 and 250 player experience give 350.
        aMsg.ReadList<std::uint8_t>([&](PacketData& p) {
            playerExp += p.Get<std::int32_t>();
            charExp += p.Get<std::int32_t>();
            const std::vector<TCommItemData> step = ReadStageRewards(p);
            rewards.insert(rewards.end(), step.begin(), step.end());
        });
        extra = ReadStageRewards(aMsg);
    }
    // Nothing below may move above this check, or a cut message would leave half a result in the
    // shared data.
    if (aMsg.CutShort("GFunction", "quick stage result")) return;
    GData::mIsNowStage = true;
    if (type == 1 && !rewards.empty()) GStageMgr::ChkRewardBagFull(rewards);
    GFunction_QuickStage_cpp::FrontierPoints(stageId, rewards);
    GFunction_QuickStage_cpp::FrontierPoints(stageId, extra);
    TBattleFinishData::SetMembers(members);
    TBattleFinishData::SetItems(rewards);
    // Moving extra empties it, so its frontier points have to be counted first.
    if (type == 2) UI_BattleFinish::Inst()->SetTempRewardListData(std::move(extra));
    // Two steps of 2,000,000,000 sum to 4,000,000,000 and are passed on as 2,147,483,647 instead
    // of wrapping to a negative number.
    const auto toInt = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    FrameTaskManager::StartFrameTaskEx(UI_BattleFinish::WaitAPAndEnterStage(GData::mRoleData.BattleTeamUse,
                                                                            toInt(charExp), toInt(playerExp), stageId));
}
