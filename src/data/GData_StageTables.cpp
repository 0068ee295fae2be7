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

}  // namespace gdata
