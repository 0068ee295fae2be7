// The tables of gacha, store, rewards, missions, guild, facilities, tutorial, home and collection.

#include "app/GConst.h"
#include "data/GData_Loaders.h"

namespace gdata {

// Registers the loaders of this family under their file names. Nothing is read here: each entry
// only ties a name to a static GData method, which runs when the map's user calls it with that
// file's data. A new table of this family needs one more line in the list.
void AddShopLoaders(LoaderMap& loaders) {
    using C = GConst;
    // Plain function pointers, so each loader must be static and take just a PacketData reference.
    // The array ends with this call, but the map holds its own copies of pointer and name. The
    // name is a string_view that does not own its text, so the constants must outlive the map.
    const std::pair<std::string_view, void (*)(PacketData&)> files[] = {
        {C::FILE_NAME_GACHA_DATA, &GData::LoadGachaData},
        {C::FILE_NAME_GACHA_PROP_DATA, &GData::LoadGachaPropData},
        {C::FILE_NAME_STORE_DATA, &GData::LoadStoreData},
        {C::FILE_NAME_EXCHANGE_DATA, &GData::LoadExchangeData},
        {C::FILE_NAME_PACKAGE_DATA, &GData::LoadPackageData},
        {C::FILE_NAME_LUCKYBAG_DATA, &GData::LoadLuckyBagData},
        {C::FILE_NAME_PAYBAG_DATA, &GData::LoadPayBagData},
        {C::FILE_NAME_VIP_DATA, &GData::LoadVipData},
        {C::FILE_NAME_ROTARY_DATA, &GData::LoadRotaryData},
        {C::FILE_NAME_LOGIN_REWARD_DATA, &GData::LoadLoginRewardData},
        {C::FILE_NAME_EVENT_REWARD_DATA, &GData::LoadLoginRewardEventData},
        {C::FILE_NAME_CLASS_REWARD_DATA, &GData::LoadClassRewardData},
        {C::FILE_NAME_LV_PRESENT_DATA, &GData::LoadLvPresent},
        {C::FILE_NAME_DAILY_AP_DATA, &GData::LoadDailyApInfo},
        {C::FILE_NAME_FIRSTWEEK_BONUS_DATA, &GData::LoadFirstWeekBonusInfo},
        {C::FILE_NAME_MISSION_DATA, &GData::LoadMissionData},
        {C::FILE_NAME_BANNER_DATA, &GData::LoadBannerData},
        {C::FILE_NAME_DEFENCE_REWARD_DATA, &GData::LoadDefenceRewardData},
        {C::FILE_NAME_FRONTIER_REWARD_DATA, &GData::LoadFrontierRewardData},
        {C::FILE_NAME_GUILD_DATA, &GData::LoadGuildData},
        {C::FILE_NAME_FACILITY_LEVEL_DATA, &GData::LoadFacilityLevelData},
        {C::FILE_NAME_ROBBERY_DATA, &GData::LoadRobberyData},
        {C::FILE_NAME_NOVICETEACH, &GData::LoadNoviceTeachData},
        {C::FILE_NAME_HOMETOWN_DATA, &GData::LoadHomeTownData},
        {C::FILE_NAME_HOMETOWN_TALK_DATA, &GData::LoadHomeTownTalkData},
        {C::FILE_NAME_L2D_ACTION_SET_DATA, &GData::LoadL2DActionSet},
        {C::FILE_NAME_TOUCHCOORD_DATA, &GData::LoadTouchAreaCoordInfo},
        {C::FILE_NAME_MORALE_ROUTINE_DATA, &GData::LoadMoraleRoutineData},
        {C::FILE_NAME_MEMORY_DATA, &GData::LoadMemoryData},
        {C::FILE_NAME_L2DSELL_DATA, &GData::LoadAssistantData},
        {C::FILE_NAME_CARD_COLLECT_DATA, &GData::LoadCardCollectData},
        {C::FILE_NAME_CARD_COLLECT_DISPLAY_DATA, &GData::LoadCardCollectDisplayData},
    };
    // emplace leaves an existing entry alone: if a file name is already in the map, the loader
    // added first stays and this one is ignored without a message.
    for (const auto& [file, loader] : files) loaders.emplace(file, loader);
}

}  // namespace gdata
