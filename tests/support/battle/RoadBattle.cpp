/*
 * Asks the battle road for a stage battle, then steps frames with exchanges until the loaded
 * battle can be opened.
 */
#include "support/battle/RoadBattle.h"

#include "app/BattleLog.h"
#include "stage/GStageMgr.h"
#include "support/battle/SampleBattle.h"

namespace battlerig {

bool AskRoadStageBattle(peers::BattleRoadClient& client, std::uint16_t battleID, std::uint32_t stageID) {
    GStageMgr::StageID = static_cast<std::int32_t>(stageID);
    peers::BattleRoadClient::SendBattleStart(battleID, stageID);
    client.Exchange();
    return GStageMgr::mNowInBattle;
}

bool OpenRoadStageBattle(BattleRig& rig, peers::BattleRoadClient& client, int loadFrames) {
    // The count covers the whole log, so an entry left from an earlier battle would end the wait
    // at once.
    const auto shown = [&] { return rig.Log().count(BattleLogKind::ScreenPort, "ShowBattle") > 0; };
    for (int frames = 0; frames < loadFrames && !shown(); ++frames) {
        rig.Step();
        client.Exchange();
    }
    if (!shown()) return false;
    OpenLoadedBattle(rig);
    return true;
}

}  // namespace battlerig
