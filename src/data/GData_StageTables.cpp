// The tables of stages, stage maps, stories and exploration maps.

#include "data/GData_Loaders.h"

namespace gdata {

void AddStageLoaders(LoaderMap&) {}

void ResetStageTables() {}

}  // namespace gdata
