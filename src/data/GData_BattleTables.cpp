// The tables of battle modes, battles and AI charts.

#include "data/GData_Loaders.h"

namespace gdata {

void AddBattleLoaders(LoaderMap&) {}

void ResetBattleTables() {}

}  // namespace gdata
