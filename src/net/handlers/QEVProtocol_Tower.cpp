// Main 17: the challenge tower's progress, its battle start and result, and its ranking.

#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/TStageEntry.h"
#include "data/TTowerReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/AskedReply.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"
#include "rules/texts/TowerTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/GPageStack.h"
#include "ui/versus/tower/UI_ChallengeTower.h"
#include "ui/versus/tower/UI_ChallengeTowerRank.h"

#include <optional>
#include <string>
#include <utility>

namespace QEVProtocol_Tower_cpp {

// Byte floor, then the star bits (one byte each of the store's).
std::optional<TTowerProgress> ReadTowerProgress(PacketData& pd) {
    TTowerProgress progress;
    progress.floor = pd.Get<std::uint8_t>();
    progress.starFlags = pd.GetBytes(static_cast<std::int32_t>(GData::mTowerStarFlagAy.size()));
    // Flags that do not fit leave the read error, so the sizes agree past this check.
    if (pd.CutShort("UI_ChallengeTower", "tower data")) return std::nullopt;
    return progress;
}

// After the result byte: byte cleared, byte floor, and, when the message goes on, one byte per condition.
std::optional<TTowerResult> ReadTowerResult(PacketData& pd) {
    TTowerResult result;
    result.cleared = pd.Get<std::uint8_t>();
    result.floor = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_ChallengeTower", "tower result")) return std::nullopt;
    result.hasConditions = pd.Index() < pd.Size();
    if (result.hasConditions) {
        for (std::uint8_t& m : result.met) m = pd.Get<std::uint8_t>();
        if (pd.CutShort("UI_ChallengeTower", "tower result conditions")) return std::nullopt;
    }
    return result;
}

// Byte result; result 0: uint serial, byte count, the rows (uint player id, string name, ushort head picture,
// ushort level, string message, ushort stars).
std::optional<TTowerRanking> ReadTowerRanking(PacketData& pd) {
    TTowerRanking ranking;
    ranking.result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_ChallengeTowerRank", "tower ranking")) return std::nullopt;
    if (ranking.result != 0) return ranking;
    ranking.serial = pd.Get<std::uint32_t>();
    ranking.rows = pd.ReadList<std::uint8_t>([](PacketData& p) {
        TTowerRankData row;
        row.playerID = p.Get<std::uint32_t>();
        std::u16string name = p.Get<std::u16string>();  // escaped by the name cache
        row.headPic = p.Get<std::uint16_t>();
        row.playerLV = p.Get<std::uint16_t>();
        row.playerMsg = GFunction::EscapeMarkup(p.Get<std::u16string>());
        row.getStarNum = p.Get<std::uint16_t>();
        return std::pair<TTowerRankData, std::u16string>{std::move(row), std::move(name)};
    });
    if (pd.CutShort("UI_ChallengeTowerRank", "tower ranking")) return std::nullopt;
    return ranking;
}

}  // namespace QEVProtocol_Tower_cpp

void QEVProtocol::NetMsg_017_001(PacketData& pd) {
    if (!AskedPageReply(*this, "the tower data (17,1)", EPage::TOWER)) return;
    const auto progress = QEVProtocol_Tower_cpp::ReadTowerProgress(pd);
    if (progress && GTowerMgr::StoreTowerProgress(*progress)) UI_ChallengeTower::OpenTowerPage();
}

void QEVProtocol::NetMsg_017_002(PacketData& pd) {
    if (!AskedReply(*this, "a tower battle start (17,2)")) return;
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("QEVProtocol", "tower battle start")) return;
    if (result != 0) {
        UI_MsgBox::ShowOk(TowerTexts::NoEnergy);
        return;
    }
    if (BattleSys::StartRefused("a tower battle start") || !BattleSys::GetChallengeTowerStart(pd)) return;
    TStageEntry::StartAccepted();
    UI_MainBottom::Inst()->closeMain();
    GPageStack::ClearLast();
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
    const auto end = QEVProtocol_Tower_cpp::ReadTowerResult(pd);
    if (!end) return;
    GTowerMgr::StoreTowerResult(*end);
    UI_ChallengeTower::OpenTowerPageFromBattle();
    BattleMemory::deleteBattle();
}

void QEVProtocol::NetMsg_017_004(PacketData& pd) {
    if (!AskedPageReply(*this, "the tower ranking (17,4)", EPage::TOWER_RANK)) return;
    auto ranking = QEVProtocol_Tower_cpp::ReadTowerRanking(pd);
    if (!ranking) return;
    GTowerMgr::StoreTowerRanking(std::move(*ranking));
    UI_ChallengeTowerRank::OpenUI();
}
