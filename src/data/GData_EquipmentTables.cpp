// The tables of equipment, items and crafting.

#include "app/GConst.h"
#include "data/GData_Loaders.h"

namespace gdata {

// Registers the loader function of each equipment, item and crafting table under its file name.
// Nothing is read here: the map only stores the functions for a later call, and an entry already
// present under the same name is replaced.
void AddEquipmentLoaders(LoaderMap& loaders) {
    loaders[GConst::FILE_NAME_EQUIP_DATA] = GData::LoadEquipData;
    loaders[GConst::FILE_NAME_EQUIPPRICE_DATA] = GData::LoadEqPriceData;
    loaders[GConst::FILE_NAME_EQUIPABLEGROW] = GData::LoadEqiupmentGrowAbleData;
    loaders[GConst::FILE_NAME_WEAPONEFFECT_DATA] = GData::LoadWeaponEffectData;
    loaders[GConst::FILE_NAME_SUIT_DATA] = GData::LoadSuitData;
    loaders[GConst::FILE_NAME_SUIT_EFFECT_DATA] = GData::LoadSuitEffData;
    loaders[GConst::FILE_NAME_ITEM_DATA] = GData::LoadItemData;
    loaders[GConst::FILE_NAME_FORGING_DATA] = GData::LoadForgingData;
    loaders[GConst::FILE_NAME_MAKERDATA] = GData::LoadMakerData;
}

}  // namespace gdata
