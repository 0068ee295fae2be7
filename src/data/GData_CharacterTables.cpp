// The tables of characters, owned cards, skills and motions.

#include "data/GData_Loaders.h"

namespace gdata {

void AddCharacterLoaders(LoaderMap&) {}

void ResetCharacterTables() {}

}  // namespace gdata
