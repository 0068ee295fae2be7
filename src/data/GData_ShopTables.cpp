// The tables of gacha, store, rewards, missions, guild, facilities, tutorial, home and collection.

#include "data/GData_Loaders.h"

namespace gdata {

void AddShopLoaders(LoaderMap&) {}

void ResetShopTables() {}

}  // namespace gdata
