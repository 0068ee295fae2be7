// The tables of battle modes, battles and AI charts.

#include "app/GConst.h"
#include "data/GData_Loaders.h"

namespace gdata {

// Ties each battle table's file name constant to the GData member that parses that file. The pairs
// are added to the map passed in, which is not cleared first, so other groups of loaders can share
// it.
void AddBattleLoaders(LoaderMap& loaders) {
    using G = GData;
    using C = GConst;
    loaders.insert({
        {C::FILE_NAME_BATTLE_DATA, &G::LoadBattleData},
        {C::FILE_NAME_AI_DATA, &G::LoadAIData},
        {C::FILE_NAME_BATTLE_TALK_DATA, &G::LoadBattleTalkData},
        {C::FILE_NAME_TOWER_DATA, &G::LoadTowerData},
        {C::FILE_NAME_SEARCHTEAM_DATA, &G::LoadSearchTeamData},
        {C::FILE_NAME_EVENT, &G::LoadActivityData},
        {C::FILE_NAME_SANCTUARY_DATA, &G::LoadSanctuaryData},
        {C::FILE_NAME_CRUSADE_DATA, &G::LoadCrusadeData},
        {C::FILE_NAME_CONNECT_BATTLE_DATA, &G::LoadConnectBattleData},
    });
}

}  // namespace gdata
