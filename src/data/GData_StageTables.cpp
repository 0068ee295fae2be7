// The tables of stages, stage maps, stories and exploration maps.

#include "app/GConst.h"
#include "data/GData_Loaders.h"

namespace gdata {

void AddStageLoaders(LoaderMap& loaders) {
    using G = GData;
    using C = GConst;
    loaders.insert({
        {C::FILE_NAME_STAGE_DATA, &G::LoadStageData},
        {C::FILE_NAME_STAGE_BONUS_DATA, &G::LoadStageBouns},
        {C::FILE_NAME_STOYRCITY_DATA, &G::LoadStoryCityData},
        {C::FILE_NAME_MAP_DATA, &G::LoadMapData},
    });
}

// Story_C, the bonus kinds and lists and the stage progress sit with the store's first fields, which ResetStore
// puts back itself.
void ResetStageTables() {
    Fresh(GData::mStageDic);
    Fresh(GData::mStageBounsDic);
    Fresh(GData::mMapDic);
}

}  // namespace gdata
