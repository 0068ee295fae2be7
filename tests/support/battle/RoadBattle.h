#pragma once

#include "support/battle/BattleRig.h"
#include "support/peers/BattleRoadClient.h"

#include <cstdint>

// A story stage battle against the game peer's battle road, brought up as the stage brings it up: the start
// asked and answered, then the load run frame by frame with the road answering what the client sends meanwhile,
// until the battle screen is shown and the loaded battle opened.
namespace battlerig {

// The stage battle start sent for battleID of stageID (the stage's number set too) and the road's answer read:
// whether the stage counts itself in its battle, which is then loading.
bool AskRoadStageBattle(peers::BattleRoadClient& client, std::uint16_t battleID, std::uint32_t stageID);

// The load's frames, each with an exchange, until the battle screen is shown (at most loadFrames), then the loaded
// battle opened as the screen opens it. False when it was never shown.
bool OpenRoadStageBattle(BattleRig& rig, peers::BattleRoadClient& client, int loadFrames = 600);

}  // namespace battlerig
