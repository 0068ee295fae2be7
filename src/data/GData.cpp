/*
 * Connects the name of a table file to the code that parses it into GData's static dictionaries.
 * MakeLoaders builds one map from file name to a callable taking a PacketData, and Loaders keeps
 * that map for the rest of the run. LoadDataFile looks a name up, runs the loader it finds and
 * reports whether the bytes were read without error, while LoadableFiles lists the names from the
 * same map, so the two cannot disagree. Parsed rows do not come back to the caller: the loaders
 * leave them in the store's static fields.
 */
#include "data/GData.h"
#include "data/GData_Loaders.h"
#include "data/TTextData.h"

#include "app/GConst.h"
#include "engine/core/TableMemory.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

namespace {

using gdata::Generic;

// The text tables and the tables of the store's first families, then every other family's.
gdata::LoaderMap MakeLoaders() {
    using G = GData;
    using C = GConst;
    using u16 = std::uint16_t;
    using i32 = std::int32_t;
    // An entry is later called with the packet alone, so Generic is given the file name a second
    // time; a mismatch between the two names would still compile. Its template arguments are the
    // key and record types of the target dictionaries: mNpcTeamStrDic, for example, is keyed by
    // uint8_t, while most text tables here use uint16_t or int32_t. The equipment texts fill two
    // dictionaries from one file, weapons listed before armour. The plain &G::Load... entries are
    // static members, so they need no object.
    gdata::LoaderMap loaders = {
        {C::FILE_NAME_DEFENCE_DATA, Generic<u16, TDefence>(C::FILE_NAME_DEFENCE_DATA, {&G::mDefenceDic})},
        {C::FILE_NAME_LOADING_CHAR_DATA,
         Generic<std::uint8_t, TLoadingCharData>(C::FILE_NAME_LOADING_CHAR_DATA, {&G::mLoadingCharDataDic})},
        {C::FILE_NAME_CASHFLOW_DATA, &G::LoadCashFlowData},
        {C::FILE_NAME_NEWPAYBAG_DATA, &G::LoadNewPayBagData},
        {C::FILE_NAME_CHARSTR_DATA, &G::LoadCharStrData},
        {C::FILE_NAME_STEP_NPCTALK_DATA, &G::LoadNpcMessageData},
        {C::FILE_NAME_EXCHANGESTR_DATA, &G::LoadExchangeStrData},
        {C::FILE_NAME_CRUSADE_STR_DATA, &G::LoadCrusadeTextData},
        {C::FILE_NAME_TEXT_DATA, Generic<i32, TDemoTextData>(C::FILE_NAME_TEXT_DATA, {&G::mTextDataDic})},
        {C::FILE_NAME_TIP_STR_DATA, Generic<u16, TTextUshortIdData>(C::FILE_NAME_TIP_STR_DATA, {&G::mTipStrDic})},
        {C::FILE_NAME_ITEMSTR_DATA, Generic<u16, TTwoTextData>(C::FILE_NAME_ITEMSTR_DATA, {&G::mItemStrDic})},
        {C::FILE_NAME_MAIL_STR_DATA, Generic<u16, TMailTextData>(C::FILE_NAME_MAIL_STR_DATA, {&G::mMailStrDic})},
        {C::FILE_NAME_GACHASTR_DATA, &G::LoadGachaStrData},
        {C::FILE_NAME_SKILLSTR_DATA, Generic<u16, TTwoTextData>(C::FILE_NAME_SKILLSTR_DATA, {&G::mSkillStrDic})},
        {C::FILE_NAME_COMMSTR_DATA, Generic<i32, TTextData>(C::FILE_NAME_COMMSTR_DATA, {&G::mCommonStrDic})},
        {C::FILE_NAME_STORE_STR_DATA, Generic<u16, TTwoTextData>(C::FILE_NAME_STORE_STR_DATA, {&G::mStoreStrDic})},
        {C::FILE_NAME_EFFECTSTR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_EFFECTSTR_DATA, {&G::mEffectStrDic})},
        {C::FILE_NAME_CITYNAMESTR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_CITYNAMESTR_DATA, {&G::mCityStrDic})},
        {C::FILE_NAME_MEMORY_STR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_MEMORY_STR_DATA, {&G::mMemoryStrDic})},
        {C::FILE_NAME_NPCTEAMSTR_DATA,
         Generic<std::uint8_t, TTextByteIdData>(C::FILE_NAME_NPCTEAMSTR_DATA, {&G::mNpcTeamStrDic})},
        {C::FILE_NAME_PACKAGE_STR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_PACKAGE_STR_DATA, {&G::mPackageStrDic})},
        {C::FILE_NAME_DIRTYWORD_STR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_DIRTYWORD_STR_DATA, {&G::mDirtyStrDic})},
        {C::FILE_NAME_CHANCEEVTSTR_DATA,
         Generic<u16, TTwoTextData>(C::FILE_NAME_CHANCEEVTSTR_DATA, {&G::mChanceStrDic})},
        {C::FILE_NAME_STAGENAMESTR_DATA, Generic<i32, TTextData>(C::FILE_NAME_STAGENAMESTR_DATA, {&G::mStageNameDic})},
        {C::FILE_NAME_LUCKYBAG_STR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_LUCKYBAG_STR_DATA, {&G::mLuckyBagStrDic})},
        {C::FILE_NAME_STRENGTHENSTR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_STRENGTHENSTR_DATA, {&G::mStrengthenStrDic})},
        {C::FILE_NAME_RANDOMNAME_STR_DATA,
         Generic<u16, TTriStrData>(C::FILE_NAME_RANDOMNAME_STR_DATA, {&G::mRandomNameStrDic})},
        {C::FILE_NAME_LIVE2D_TALK_STR_DATA,
         Generic<i32, TTextData>(C::FILE_NAME_LIVE2D_TALK_STR_DATA, {&G::mLive2DTalkStrDic})},
        {C::FILE_NAME_STAGE_NPCTALK_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_STAGE_NPCTALK_DATA, {&G::mStageNpcTalkStrDic})},
        {C::FILE_NAME_SYSTEMSAY_STR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_SYSTEMSAY_STR_DATA, {&G::mSystemSayContentDic})},
        {C::FILE_NAME_CONNECT_BATTLE_STR_DATA,
         Generic<u16, TTwoTextData>(C::FILE_NAME_CONNECT_BATTLE_STR_DATA, {&G::mConnectBattleStrDic})},
        {C::FILE_NAME_EQUIPSTR_DATA,
         Generic<u16, TTwoTextData>(C::FILE_NAME_EQUIPSTR_DATA, {&G::mWeaponStrDic, &G::mArmorStrDic})},
        {C::FILE_NAME_DEFENCE_STR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_DEFENCE_STR_DATA, {&G::mDefenceStrDic})},
        {C::FILE_NAME_EVENT_STR_DATA, Generic<i32, TTextData>(C::FILE_NAME_EVENT_STR_DATA, {&G::mActStrDic})},
        {C::FILE_NAME_MISSION_STR_DATA, Generic<u16, TTwoTextData>(C::FILE_NAME_MISSION_STR_DATA, {&G::mMissionStr})},
        {C::FILE_NAME_BATTLE_TALK_STR_DATA, &G::LoadBattleTalkStrData},
        {C::FILE_NAME_SUIT_STR_DATA, Generic<u16, TTextUshortIdData>(C::FILE_NAME_SUIT_STR_DATA, {&G::mSuitStrDic})},
        {C::FILE_NAME_SUITEFF_STR_DATA,
         Generic<u16, TTextUshortIdData>(C::FILE_NAME_SUITEFF_STR_DATA, {&G::mSuitEffStrDic})},
        {C::FILE_NAME_UISTR_DATA, Generic<i32, TTextData>(C::FILE_NAME_UISTR_DATA, {&G::mUIStrDic})},
        {C::FILE_NAME_TOWERSTR_DATA, Generic<u16, TTextUshortIdData>(C::FILE_NAME_TOWERSTR_DATA, {&G::mTowerStrDic})},
        {C::FILE_NAME_HELPSTR_DATA, &G::LoadHelpStrData},
        {C::FILE_NAME_KEYWORD_CONTROL, &G::LoadHelpKeywordControl},
        {C::FILE_NAME_SYSTEMSAY_DATA, &G::LoadSystemSayData},
    };
    // These calls extend the same map in place and have to come before the return: Loaders hands
    // it out as const, so a name not registered by then is unknown to LoadDataFile for the whole
    // run.
    gdata::AddStageLoaders(loaders);
    gdata::AddBattleLoaders(loaders);
    gdata::AddCharacterLoaders(loaders);
    gdata::AddEquipmentLoaders(loaders);
    gdata::AddShopLoaders(loaders);
    return loaders;
}

// File name -> its loader.
const gdata::LoaderMap& Loaders() {
    // Built on the first call instead of at program start, so it does not depend on the order in
    // which other units initialise their statics.
    static const gdata::LoaderMap loaders = MakeLoaders();
    return loaders;
}

}  // namespace

// The views copy no text; they stay valid because the map they come from is static and does not
// change once built. Sorting makes the result independent of the map's own order. The comparison
// is by byte, so a name starting with 'S' comes before one starting with 'b'.
std::vector<std::string_view> GData::LoadableFiles() {
    std::vector<std::string_view> files;
    for (const auto& entry : Loaders()) files.push_back(entry.first);
    std::sort(files.begin(), files.end());
    return files;
}

bool GData::LoadDataFile(std::string_view fileName, PacketData& pdata) {
    const auto& loaders = Loaders();
    const auto it = loaders.find(fileName);
    // An unknown name leaves the packet unread. The caller gets the same false as for a failed
    // read; LoadableFiles can tell the two apart.
    if (it == loaders.end()) return false;
    // An empty file is a table without rows: its reads of a count from no bytes are no cut.
    const bool empty = pdata.Size() == 0;
    // The records' lists come from table memory: a table set is tens of thousands of them, and the heap would
    // take a malloc to make and a free to empty each.
    const engine::tablemem::Scope tableMemory;
    // The loader writes straight into the store, and nothing here undoes that when the result is
    // false, so rows stored before a read error stay there.
    it->second(pdata);
    // The error flag means something only after the loader has run, whereas emptiness was noted
    // before it. With a loader that starts by reading a four-byte count, a file of 0 bytes gives
    // true, but one of 3 bytes gives false.
    return empty || !pdata.HasReadError();
}
