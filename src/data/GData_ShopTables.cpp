// The tables of gacha, store, rewards, missions, guild, facilities, tutorial, home and collection.

#include "app/GConst.h"
#include "data/GData_Loaders.h"

namespace gdata {

void AddShopLoaders(LoaderMap& loaders) {
    using C = GConst;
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
    for (const auto& [file, loader] : files) loaders.emplace(file, loader);
}

void ResetShopTables() {
    GData::mGachaMachineDic.clear();
    GData::mGachaBtnDic.clear();
    GData::mGachaStepDic.clear();
    GData::mGachaPropDic.clear();
    GData::mStoreDataDic.clear();
    GData::mInstructDataDic.clear();
    GData::mPrestigeDataDic.clear();
    GData::mExchangeDataDic.clear();
    GData::mPackageDic.clear();
    GData::mLuckyBagDic.clear();
    GData::mPayBagDic.clear();
    GData::mVipDataList.clear();
    GData::mVipLoginDataList.clear();
    GData::mRotaryEventDic.clear();
    GData::mRotaryItemDic.clear();

    GData::mLoginRewardDic.clear();
    GData::mEventRewardDic.clear();
    Fresh(GData::mLoginRewardEvent);
    GData::mClassRewardRank.clear();
    GData::mClassRewardTop.clear();
    GData::mClassRewardPoint.clear();
    GData::mClassRewardPlayTime.clear();
    GData::mClassRewardWin.clear();
    GData::mClassRewardLose.clear();
    GData::mClassRewardRanking.clear();
    GData::mLvPresentDataDic.clear();
    GData::mDailyApInfoList.clear();
    GData::mFirstWeekBonusInfoDic.clear();
    GData::mMissionDataDic.clear();
    GData::mBannerData.clear();
    GData::mDefenceGuildRankDic.clear();
    GData::mDefenceGuildPointDic.clear();
    GData::mDefenceSelfPointDic.clear();
    GData::mFRankRewardList.clear();
    GData::mFPointRewardList.clear();

    GData::mGuildFacilityDataDic.clear();
    GData::mFacilityLevelDataDic.clear();
    GData::mRobberyDic.clear();
    GData::mNoviceTeachData.clear();

    GData::mHometownData.clear();
    GData::mHometownDataList.clear();
    GData::mHometownTalkData.clear();
    GData::mL2DActionSetData.clear();
    GData::mTouchAreaCoordInfo.clear();
    GData::mMoraleRoutineDataDic.clear();
    GData::mMemoryDataDic.clear();
    GData::mAssistantDic.clear();
    GData::mCardCollectInfoDic.clear();
    GData::mCardCollectDisplayInfoDic.clear();
}

}  // namespace gdata
