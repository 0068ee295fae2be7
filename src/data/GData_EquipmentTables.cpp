// The tables of equipment, items and crafting.

#include "app/GConst.h"
#include "data/GData_Loaders.h"

namespace gdata {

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

// The price arrays and mForgingBaseWpDic are put back with the store's shared values.
void ResetEquipmentTables() {
    GData::mWeaponDic = {};
    GData::mArmorDic = {};
    GData::mEquipmentAbleGrow = {};
    GData::mWeaponEffectDic = {};
    GData::mSuitDic = {};
    GData::mSuitEffDic = {};
    GData::mItemDic = {};
    GData::mMatItemDic = {};
    GData::mSpItemDic = {};
    GData::mPlusItemDic = {};
    GData::mTrafficDic = {};
    GData::mRobItemDic = {};
    GData::mBeadItemDic = {};
    GData::mCommItemSourceDic = {};
    GData::mForgingDataDic = {};
    GData::mMaker_Weapon = {};
    GData::mMaker_Armor = {};
    GData::mMaker_Other = {};
    GData::PlayerEquipmentBag = {};
    GData::PlayerWeaponBag = {};
    GData::PlayerItemBag = {};
}

}  // namespace gdata
