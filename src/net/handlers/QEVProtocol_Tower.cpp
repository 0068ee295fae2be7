// Main 17: the challenge tower's progress, its battle start and result, and its ranking.

#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "net/handlers/AskedReply.h"
#include "net/handlers/QEVProtocol.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/tower/UI_ChallengeTower.h"
#include "ui/versus/tower/UI_ChallengeTowerRank.h"

namespace QEVProtocol_Tower_cpp {

constexpr std::int32_t kNoEnergyText = 10174;

}  // namespace QEVProtocol_Tower_cpp

void QEVProtocol::NetMsg_017_001(PacketData& pd) {
    if (AskedPageReply(*this, "the tower data (17,1)", EPage::TOWER)) UI_ChallengeTower::ReceiveTowerData(pd);
}

void QEVProtocol::NetMsg_017_002(PacketData& pd) {
    if (!AskedReply(*this, "a tower battle start (17,2)")) return;
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("QEVProtocol", "tower battle start")) return;
    if (result != 0) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(QEVProtocol_Tower_cpp::kNoEnergyText, {}, {});
        return;
    }
    if (BattleSys::StartRefused("a tower battle start") || !BattleSys::GetChallengeTowerStart(pd)) return;
    if (UI_ExploreSetting::ExistAndVisible()) UI_ExploreSetting::Inst()->mIsEnterStage = true;
    UI_MainBottom::Inst()->closeMain();
    UI_MainBottom::ClearPageStackLast();
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false), false);
}

void QEVProtocol::NetMsg_017_003(PacketData& pd) {
    if (!BattleSys::TakeEndReply(17, 3, "a tower battle result")) return;
    // The tower's battles resume like the other saving modes', so its whole end reply ends the snapshot as theirs
    // do; one cut short leaves the battle to be resumed.
    const auto result = pd.Get<std::uint8_t>();
    if (pd.HasReadError()) return;
    if (result != 0) {
        BattleMemory::deleteBattle();
        return;
    }
    BattleSys::sendUseItem(4);
    UI_ChallengeTower::ReceiveTowerResult(pd);
    if (!pd.HasReadError()) BattleMemory::deleteBattle();
}

void QEVProtocol::NetMsg_017_004(PacketData& pd) {
    if (AskedPageReply(*this, "the tower ranking (17,4)", EPage::TOWER_RANK))
        UI_ChallengeTowerRank::Inst()->ReceiveRank(pd);
}
