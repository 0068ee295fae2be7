// The tables of equipment, items and crafting.

#include "data/GData_Loaders.h"

namespace gdata {

void AddEquipmentLoaders(LoaderMap&) {}

void ResetEquipmentTables() {}

}  // namespace gdata
