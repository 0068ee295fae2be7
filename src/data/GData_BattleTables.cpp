// The tables of battle modes, battles and AI charts.

#include "app/GConst.h"
#include "data/GData_Loaders.h"

namespace gdata {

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

// Defence_C and the co-op drop lists sit with the store's first tables, which ResetStore puts back itself.
void ResetBattleTables() {
    using G = GData;
    Fresh(G::mBattleDic);
    Fresh(G::mAIDic);
    Fresh(G::mBattleTalkDic);
    Fresh(G::mTowerDataList);
    Fresh(G::mTowerRewardList);
    Fresh(G::mSearchTeamDataList);
    Fresh(G::mActBannerList);
    Fresh(G::mActStageDic);
    Fresh(G::mSanctuaryDic);
    Fresh(G::mCrusadeDataList);
    Fresh(G::mConnectBattleDic);
}

}  // namespace gdata
