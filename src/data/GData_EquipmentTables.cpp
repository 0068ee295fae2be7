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
    Fresh(GData::mWeaponDic);
    Fresh(GData::mArmorDic);
    Fresh(GData::mEquipmentAbleGrow);
    Fresh(GData::mWeaponEffectDic);
    Fresh(GData::mSuitDic);
    Fresh(GData::mSuitEffDic);
    Fresh(GData::mItemDic);
    Fresh(GData::mMatItemDic);
    Fresh(GData::mSpItemDic);
    Fresh(GData::mPlusItemDic);
    Fresh(GData::mTrafficDic);
    Fresh(GData::mRobItemDic);
    Fresh(GData::mBeadItemDic);
    Fresh(GData::mCommItemSourceDic);
    Fresh(GData::mForgingDataDic);
    Fresh(GData::mMaker_Weapon);
    Fresh(GData::mMaker_Armor);
    Fresh(GData::mMaker_Other);
    Fresh(GData::PlayerEquipmentBag);
    Fresh(GData::PlayerWeaponBag);
    Fresh(GData::PlayerItemBag);
}

}  // namespace gdata
