#pragma once

#include "engine/core/Containers.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/text/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The store names its records only: a unit that reads a record's fields includes that record's header, so that
// the units that touch a few tables do not parse every record and its field checks.
struct AnnounceData;
struct StoryHintContent;
struct TAI;
struct TAbleGrow;
struct TActStageData;
struct TActStageGroupData;
struct TArmor;
struct TArmorData;
struct TAssistantData;
struct TAvgData;
struct TBannerData;
struct TBattleCharData;
struct TBattleData;
struct TBattleItemData;
struct TBattleTalk;
struct TBattleTalkStr;
struct TBattleTeam;
struct TBeadItem;
struct TCardCollectData;
struct TCardCollectDisplayInfo;
struct TCardCollectInfo;
struct TCashFlowData;
struct TCharAniData;
struct TCharExceed;
struct TCharExpData;
struct TCharLvData;
struct TCharPotentialData;
struct TCharStrData;
struct TCharacterData;
struct TChatData;
struct TChatRoutineData;
struct TClassBoard;
struct TClassLuckyBag;
struct TClassReward;
struct TCommItemData;
struct TCommItemSource;
struct TConnBattMemInfo;
struct TConnBattSearRoom;
struct TConnInvite;
struct TConnectBattle;
struct TCrusadeData;
struct TCrusadeTextData;
struct TDailyApInfo;
struct TDefence;
struct TDefenceBoard;
struct TDemoTextData;
struct TExchangeData;
struct TExchangeSave;
struct TFacilityLevelData;
struct TFirstWeekBonusInfo;
struct TForgingData;
struct TFriendData;
struct TFrontierReward;
struct TGachaMachine;
struct TGachaProb;
struct TGachaSave;
struct TGachaStep;
struct TGeneUnlockData;
struct TGuildBattleData;
struct TGuildData;
struct TGuildFacilityData;
struct TGuildMemberData;
struct THelp;
struct THometownData;
struct THometownTalkData;
struct TInFinityFriendData;
struct TInFinityRankData;
struct TInstructData;
struct TItem;
struct TItemData;
struct TKizunaData;
struct TL2DActionSet;
struct TLoadingCharData;
struct TLoginEventData;
struct TLoginEventInfo;
struct TLoginReward;
struct TLoginRewardGetInfo;
struct TLuckyBagData;
struct TLuckyBagOpenData;
struct TLvPresent;
struct TMailTextData;
struct TMakerData;
struct TMapData;
struct TMatItem;
struct TMemoryData;
struct TMission;
struct TMissionData;
struct TMoneyEvent;
struct TMoneyEvtAccuData;
struct TNewPayBagData;
struct TNovicePayBag;
struct TNoviceTeachData;
struct TNowLvPresentData;
struct TNpcMessageData;
struct TPackage;
struct TPackageMail;
struct TPayBag;
struct TPlayerCrusadeData;
struct TPlayerLoginInfo;
struct TPlayerLvData;
struct TPlayerRank;
struct TPotentialTableData;
struct TPrestigeData;
struct TProductSave;
struct TPvpData;
struct TRobItem;
struct TRobbery;
struct TRoleAccuData;
struct TRoleData;
struct TRotaryData;
struct TRotaryItemData;
struct TSanctuaryData;
struct TSearchEvtData;
struct TSearchTeam;
struct TSearchTeamData;
struct TSkill;
struct TSpItem;
struct TStageBouns;
struct TStageData;
struct TStageMap;
struct TStoreData;
struct TStoreSave;
struct TSuit;
struct TSuitEffect;
struct TTextByteIdData;
struct TTextData;
struct TTextMail;
struct TTextUshortIdData;
struct TTouchAreaCoordInfo;
struct TTowerData;
struct TTowerRankData;
struct TTowerRewardData;
struct TTraffic;
struct TTriStrData;
struct TTwoTextData;
struct TVip;
struct TVipLogin;
struct TWeapon;
struct TWeaponData;
struct TWeaponEffectData;
using TPlusItem = TSpItem;
struct TFatalSkillActor;
struct TFatalSkillEvent;
template <class Actor, class Event>
struct TFatalSkillTimeline;
template <class Timeline>
struct TCharSkillTimelines;
using TCharSkillData = TCharSkillTimelines<TFatalSkillTimeline<TFatalSkillActor, TFatalSkillEvent>>;
enum class ECashFlowType : std::uint8_t;
enum class EConnBattRequire : std::uint8_t;

class PacketData;
class QEVSocket;

namespace gdata_detail {
// The effects whose numbers are hundredths, in the order the store starts with.
inline constexpr std::array<std::uint16_t, 87> kSkillMillionCount = {
    3,   4,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  17,  19,  24,  25,  27,  29,  30,  32,  33,  34,
    35,  36,  37,  38,  39,  40,  41,  43,  45,  50,  51,  55,  78,  79,  92,  93,  94,  95,  96,  97,  102, 103,
    104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 117, 120, 121, 122, 123, 124, 125, 127, 128, 129, 130, 131,
    132, 133, 134, 135, 136, 139, 140, 164, 165, 168, 169, 170, 171, 172, 173, 179, 180, 181, 182, 183, 184};
}  // namespace gdata_detail

namespace engine::assets {
class TextAsset;
}

// The global store of the game: every static table by id, the text tables, the player's live state and the
// server connections, all static and read and written by name on the main thread. Lookups go through GFunction,
// which gives an empty record for an unknown id.
//
// Each section below holds one topic, in the order of the sources that implement it:
//    1. Table loading (GData.cpp)
//    2. Battles, battle modes, teams and expeditions (GData_Battle*.cpp)
//    3. Payment products (GData_CashFlow.cpp)
//    4. Characters, owned cards, skills, motions and the collection (GData_Character*.cpp)
//    5. Daily reset, gift box, mail and missions (GData_Daily.cpp; the day change in rules/GData_CrossDay.cpp)
//    6. Equipment and crafting (GData_Equipment*.cpp)
//    7. Guild, facilities, friends, chat and the tutorial (GData_Guild.cpp)
//    8. Home, assistants and the card collection (GData_Home.cpp)
//    9. Items (GData_Item.cpp)
//   10. New pay-bag offers (GData_NewPayBag.cpp)
//   11. Server connections, clocks, maintenance and re-login (net/GData_socket.cpp: its members reach the sockets)
//   12. Rewards, login rewards and level presents (GData_Reward.cpp)
//   13. Gacha, store, VIP, the wheel, money events and pay bags (GData_Shop*.cpp)
//   14. Stages, stage maps, stories and exploration maps (GData_Stage*.cpp)
//   15. The player, the flow flags and the store's own life (GData_Members.cpp, GData_Store.cpp)
//   16. Texts (GData_Text.cpp)
//
// Every field is stated once, with its start value, in its section's list GDATA_FIELDS_<TOPIC>(F): the list
// declares it here, defines it in GData_Members.cpp (so that including this header does not compile the set-up
// of every table again and again) and puts it back in ResetStore. A new field goes into its topic's list as
// F((type), name, start value); an empty start value is the type's own {}. The few members that no reset may
// touch are declared outside the lists, each with its reason.
#define GDATA_TYPE(...) __VA_ARGS__
#define GDATA_DECLARE(type, name, ...) static GDATA_TYPE type name;

class GData {
public:
    // Whether two runs of text compare equal under the flags.
    using CompareInfo = bool (*)(std::u16string_view, std::u16string_view, engine::text::CompareOptions);
    // Hands the text search of app/StringUtil.h the store's compare options (the store's own file does it when the
    // program starts); true.
    static bool StringCallsSet();
    // Dictionaries enumerate in the order their entries were added, as the screens that list them expect.
    template <class K, class V>
    using Dic = engine::OrderedMap<K, V>;
    using RequestSender = std::function<void(std::uint8_t mainKind, std::uint8_t subKind, const PacketData& msg)>;

    // ==== 1. Table loading (GData.cpp) ====
#define GDATA_FIELDS_LOADING(F)                                   \
    /* All data tables are loaded. */                             \
    F((bool), mIsLoaded, false)                                   \
    F((Dic<std::uint8_t, TLoadingCharData>), mLoadingCharDataDic) \
    F((Dic<std::uint16_t, TDefence>), mDefenceDic)
    GDATA_FIELDS_LOADING(GDATA_DECLARE)

    // The keyed tables: per target dictionary a block of an int count and that many V records, keyed by the
    // record's first field. The first row of a key wins; later ones are logged and dropped. isGoNext has no
    // effect: the download bar always steps, unless a target is missing.
    template <class K, class V>
    static void LoadStructData(PacketData& packData, std::string_view fileName, bool isGoNext,
                               std::span<Dic<K, V>* const> dataDicAy);
    template <class K, class V>
    static void LoadStructData(PacketData& packData, std::string_view fileName, bool isGoNext,
                               std::initializer_list<Dic<K, V>*> dataDicAy) {
        LoadStructData<K, V>(packData, fileName, isGoNext,
                             std::span<Dic<K, V>* const>(dataDicAy.begin(), dataDicAy.size()));
    }
    // Reads one table file with its loader; false when no loader of that name exists (yet), or when the loader
    // read past the bytes or refused them (an empty file is a table with no rows).
    static bool LoadDataFile(std::string_view fileName, PacketData& pdata);
    // The table files that LoadDataFile knows, in byte order of their names.
    static std::vector<std::string_view> LoadableFiles();

    // ==== 2. Battles, battle modes, teams and expeditions (GData_Battle*.cpp) ====
#define GDATA_FIELDS_BATTLE(F)                                                                             \
    /* Battle_C, AIChart_C and BattleTalk. */                                                              \
    F((Dic<std::uint16_t, TBattleData>), mBattleDic)                                                       \
    F((Dic<std::uint16_t, TAI>), mAIDic)                                                                   \
    F((Dic<std::uint16_t, TBattleTalk>), mBattleTalkDic)                                                   \
    /* Challenge_C: floors sorted by number, rewards by star count (both stable). */                       \
    F((std::vector<TTowerData>), mTowerDataList)                                                           \
    F((std::vector<TTowerRewardData>), mTowerRewardList)                                                   \
    /* SpecialEvtGroup_C: one record per map, in order of first appearance. */                             \
    F((std::vector<TSearchTeamData>), mSearchTeamDataList)                                                 \
    /* Event_C, file order. */                                                                             \
    F((std::vector<TActStageGroupData>), mActBannerList)                                                   \
    F((Dic<std::int32_t, TActStageData>), mActStageDic)                                                    \
    F((Dic<std::uint16_t, TSanctuaryData>), mSanctuaryDic)                                                 \
    F((std::vector<TCrusadeData>), mCrusadeDataList)                                                       \
    /* TeamFight_C and its drop lists; Defence_C is mDefenceDic of the generic tables. */                  \
    F((Dic<std::uint16_t, TConnectBattle>), mConnectBattleDic)                                             \
    F((Dic<std::uint16_t, engine::TableVec<TCommItemData>>), mConnectDropDic)                              \
    /* The teams, the expeditions and their events. */                                                     \
    F((std::array<TBattleTeam, 5>), BattleTeam)                                                            \
    /* Zero records (map 0) until the login data fills them; a return to the title makes them so again. */ \
    F((std::array<TSearchTeam, 5>), mSearchTeam, ZeroRecords<TSearchTeam, 5>())                            \
    F((std::uint16_t), mTeamUseFriendCardID, 0)                                                            \
    /* VIP level -> expedition hours. */                                                                   \
    F((Dic<std::uint8_t, std::uint8_t>), mAllSearchTime)                                                   \
    F((std::array<double, 5>), mNowSearchTime)                                                             \
    /* Search-team index -> the events the team meets, in the server's order. */                           \
    F((Dic<std::uint8_t, std::vector<TSearchEvtData>>), mSearchTeamEvtDic)                                 \
    F((std::int32_t), mBattleReturnEventStageID, 0)                                                        \
    /* Versus, guild battle and crusade state; the class boards and defence boards. */                     \
    F((TPvpData), mPvpData)                                                                                \
    F((TGuildBattleData), mGuildBattleData)                                                                \
    F((TPlayerCrusadeData), mPlayerCrusadeData)                                                            \
    F((std::uint8_t), mIsPvPClassOpen, 0)                                                                  \
    F((std::u16string), mClassOpenDate)                                                                    \
    F((std::u16string), mClassCloseDate)                                                                   \
    F((std::vector<TClassBoard>), mPlayerRankList)                                                         \
    F((std::uint32_t), mClassBoardTopID, 0)                                                                \
    F((std::vector<TPlayerRank>), mClassBoardTopList)                                                      \
    F((std::uint32_t), mClassBoardNearID, 0)                                                               \
    F((std::vector<TPlayerRank>), mClassBoardNearList)                                                     \
    F((std::uint8_t), mDefenceMapCity, 0)                                                                  \
    F((std::uint8_t), mDefenceGuildCity, 0)                                                                \
    F((std::uint16_t), mDefenceGuildID, 0)                                                                 \
    F((double), mDefenceGuildBoardTime, 0)                                                                 \
    F((std::vector<TDefenceBoard>), mDefenceGuildBoard)                                                    \
    F((std::uint16_t), mDefenceSelfID, 0)                                                                  \
    F((double), mDefenceSelfBoardTime, 0)                                                                  \
    F((std::vector<TDefenceBoard>), mDefenceSelfBoard)                                                     \
    /* Frontier, endless mode and challenge tower. */                                                      \
    F((bool), mIsFrontierOpen, false)                                                                      \
    F((std::int32_t), mFrontierActID, 0)                                                                   \
    F((std::int32_t), mFrontierNowPoint, 0)                                                                \
    F((std::int32_t), mFrontierUpdatePoint, 0)                                                             \
    F((std::int32_t), mFrontierNowRank, 0)                                                                 \
    F((std::int32_t), mFrontierRankSN, 0)                                                                  \
    F((std::int32_t), mSaveFrontierPoint, 0)                                                               \
    F((std::u16string), mFrontierDateTime)                                                                 \
    F((std::vector<TPlayerRank>), mFAroundPlayerRankList)                                                  \
    F((std::vector<TPlayerRank>), mFTop100PlayerRankList)                                                  \
    F((Dic<std::int32_t, std::uint16_t>), mFrontierStoryStageDic)                                          \
    F((bool), mIsInFinity, false)                                                                          \
    F((std::int32_t), mNowInFinityFloor, 0)                                                                \
    F((std::int32_t), mInFinityActID, 0)                                                                   \
    F((std::uint32_t), mNowFloorArriveTime, 0)                                                             \
    F((Dic<std::uint16_t, std::vector<TInFinityFriendData>>), mFriendFloorDataDic)                         \
    F((std::uint32_t), mInFinityRank100SN, 0)                                                              \
    F((std::vector<TInFinityRankData>), mInFinityRank100List)                                              \
    F((std::vector<TInFinityRankData>), mInFinityFriendRankList)                                           \
    F((std::int32_t), mNowTowerFloor, 0)                                                                   \
    /* Bit floor x 3 - 3 + condition, floors from 1, conditions 0 to 2. */                                 \
    F((std::array<std::uint8_t, 75>), mTowerStarFlagAy)                                                    \
    F((std::int32_t), mTowerAct, 0)                                                                        \
    F((std::int32_t), mRoleTowerStarNum, 0)                                                                \
    F((std::uint32_t), mTowerRankSN, 0)                                                                    \
    F((std::vector<TTowerRankData>), mTowerRankList)                                                       \
    /* The co-op room. */                                                                                  \
    F((std::vector<std::uint16_t>), mConnBattStageList)                                                    \
    F((std::int64_t), mConnSearchSN, 0)                                                                    \
    F((std::int32_t), mConnSearchRoomID, 0)                                                                \
    F((std::vector<TConnBattSearRoom>), mConnSearchList)                                                   \
    F((std::vector<std::uint32_t>), mConnInviList)                                                         \
    F((std::vector<TConnInvite>), mConnGetInviList)                                                        \
    /* One room chat per 60 real-time seconds. */                                                          \
    F((double), mConnSendChatLastTime, 0)                                                                  \
    /* 0: no room. */                                                                                      \
    F((std::uint32_t), mConnRoomID, 0)                                                                     \
    F((std::uint16_t), mConnStageID, 0)                                                                    \
    F((EConnBattRequire), mConnRequire, EConnBattRequire::All)                                             \
    F((std::u16string), mConnRoomPw)                                                                       \
    F((std::u16string), mConnRoomMsg)                                                                      \
    /* Zero records (level 0). */                                                                          \
    F((std::array<TConnBattMemInfo, 4>), mConnMemAry, ZeroRecords<TConnBattMemInfo, 4>())
    GDATA_FIELDS_BATTLE(GDATA_DECLARE)

    static void LoadBattleData(PacketData& pdata);
    static void LoadAIData(PacketData& pdata);
    static void LoadBattleTalkData(PacketData& pdata);
    // No progress step.
    static void LoadTowerData(PacketData& pdata);
    // Stops with a format error line where an entry runs past the end; no progress step.
    static void LoadSearchTeamData(PacketData& pdata);
    static void LoadActivityData(PacketData& pdata);
    static void LoadSanctuaryData(PacketData& pdata);
    static void LoadCrusadeData(PacketData& pdata);
    // No progress step.
    static void LoadConnectBattleData(PacketData& pdata);

    // ==== 3. Payment products (GData_CashFlow.cpp) ====
#define GDATA_FIELDS_CASHFLOW(F)                                                                                \
    /* Every platform's products as the table lists them, by row id; emptied once the platform's are chosen. */ \
    F((Dic<std::uint8_t, TCashFlowData>), mCashFlowDataDic)                                                     \
    /* The products of the platform in use, by partial id, in table order. */                                   \
    F((Dic<std::u16string, TCashFlowData>), mCashFlowPlatformDataDic)                                           \
    F((ECashFlowType), mCashFlowType, ECashFlowType::None)
    GDATA_FIELDS_CASHFLOW(GDATA_DECLARE)

    static void LoadCashFlowData(PacketData& pdata);
    // The platform's products, chosen once per process (after the first login that finds some).
    static void SetCashFlowPlatformData();
    // The platform of this build's store switch.
    static ECashFlowType StoreCashFlowType();
    // A new dictionary of one platform's products of the raw table, by partial id; a repeated one is logged.
    static Dic<std::u16string, TCashFlowData> GetCashFlowDataDicByVersion(std::uint8_t versionCode);
    // A hit copies the product into reslutData and gives true; a miss leaves it as it was.
    static bool GetCashFlowData(std::u16string_view partialID, TCashFlowData& reslutData);
    // The first product that gives crystalPoint points. True when reslutData has a row id afterwards, so callers
    // pass a zero record.
    static bool GetCashFlowData(std::uint16_t crystalPoint, TCashFlowData& reslutData);
    static std::uint16_t GetCashFlowPriceByPartialID(std::u16string_view partialID);
    static std::uint16_t GetCashFlowPriceByFullID(std::u16string_view fullID);
    static std::u16string GetCashFlowDataPartialIDByPoint(std::uint16_t crystalPoint);
    // Common text 15014 with the points, for a currency pack or an unknown product; empty for other kinds.
    static std::u16string GetProductName(std::uint16_t productPoint);

    // ==== 4. Characters, owned cards, skills, motions and the collection (GData_Character*.cpp) ====
#define GDATA_FIELDS_CHARACTER(F)                                                                           \
    /* Character_C, Exceed_C, LvUp, KizunaReward_C, Geneunlock_C and Potential_C. */                        \
    F((Dic<std::uint16_t, TBattleCharData>), mBattleCharDic)                                                \
    F((Dic<std::uint16_t, TCharExceed>), mCharExceedDic)                                                    \
    F((Dic<std::uint16_t, TPlayerLvData>), mPlayerLvDic)                                                    \
    F((Dic<std::uint16_t, TCharLvData>), mCharLvDic)                                                        \
    F((Dic<std::uint16_t, TCharExpData>), mCharExpDic)                                                      \
    /* Bond group -> its reward steps in file order. */                                                     \
    F((Dic<std::uint8_t, engine::TableVec<TKizunaData>>), mKizunaDataDic)                                   \
    F((std::vector<TGeneUnlockData>), mGeneUnlockDatas)                                                     \
    F((std::vector<TPotentialTableData>), mPotentialTableList)                                              \
    /* Skill, CharSkill (loaded by the model preloader), MotionData (likewise) and the weapon skeletons. */ \
    F((Dic<std::uint16_t, TSkill>), mSkillDic)                                                              \
    F((Dic<std::int32_t, TCharSkillData>), mCharSkillDataDic)                                               \
    F((Dic<std::uint16_t, TCharAniData>), mCharAniDataDic)                                                  \
    F((Dic<std::uint8_t, std::uint8_t>), mWeaponSkeletonDic)                                                \
    /* The owned cards and their potential records. */                                                      \
    F((std::vector<TCharacterData>), PlayerCharacterBag)                                                    \
    F((std::vector<TCharPotentialData>), mPlayerPotentialBag)                                               \
    /* Five times a count from the server. */                                                               \
    F((std::int32_t), PlayerCharacterBagCountMax, 0)                                                        \
    F((std::int32_t), CostMax, 0)                                                                           \
    F((std::uint8_t), mPlayerCharBagBuyCount, 0)                                                            \
    /* Card-collected display flags 1..399 at bit n - 1. */                                                 \
    F((std::array<std::uint8_t, 50>), mPlayerCollectDisplayData)                                            \
    /* Collected characters by character id, with their affection. */                                       \
    F((Dic<std::uint16_t, TCardCollectData>), mPlayerCollectData)                                           \
    /* Stages a bond change has opened, waiting for the screen that tells them. */                          \
    F((std::vector<StoryHintContent>), mStageUnlockHintList)
    GDATA_FIELDS_CHARACTER(GDATA_DECLARE)

    static void LoadBattleCharData(PacketData& pdata);
    static void LoadCharExceedData(PacketData& pdata);
    static void LoadLvExpData(PacketData& pdata);
    // No progress step.
    static void LoadKizunaData(PacketData& pdata);
    static void LoadGeneUnlockData(PacketData& pdata);
    static void LoadPotentialTableData(PacketData& pdata);
    static void LoadSkillData(PacketData& pdata);
    // Strings in the UTF-16 form; the layout of each event depends on the file's version.
    static void LoadCharSkillData(PacketData& pdata);
    static void LoadMotionData(PacketData& pdata);
    static void LoadWeaponSkeletonData(PacketData& pdata);

    // ==== 5. Daily reset, gift box, mail and missions (GData_Daily.cpp) ====
#define GDATA_FIELDS_DAILY(F)                                                    \
    /* Both newest first. */                                                     \
    F((std::vector<TPackageMail>), PlayerPackageBox)                             \
    F((std::vector<TTextMail>), PlayerMailBox)                                   \
    F((std::vector<TLuckyBagOpenData>), LuckyBagPrizeCache)                      \
    F((std::uint8_t), PlayerPackageCount, 0)                                     \
    F((std::uint8_t), PlayerMailCount, 0)                                        \
    F((std::uint8_t), PlayerUnreadMailCount, 0)                                  \
    /* The gift-box reminder was shown today. */                                 \
    F((bool), PlayerPackageReminder, false)                                      \
    F((bool), PlayerMailNeedUpdate, true)                                        \
    F((bool), PlayerPackageNeedUpdate, true)                                     \
    /* Missions. */                                                              \
    F((std::uint32_t), mDailyEndTimeUNIX, 0)                                     \
    F((std::uint32_t), mWeeklyEndTimeUNIX, 0)                                    \
    F((std::uint32_t), mTimeDailyEndTimeUNIX, 0)                                 \
    /* One bit per mission id. */                                                \
    F((std::array<std::uint8_t, 100>), mMissionMark)                             \
    /* Zero records (isHint false) until InitData. */                            \
    F((std::array<TMission, 15>), mMissionAy, ZeroRecords<TMission, 15>())       \
    F((std::array<TMission, 15>), mTimeMissionAy, ZeroRecords<TMission, 15>())   \
    F((std::array<TMission, 20>), mDailyMissionAy, ZeroRecords<TMission, 20>())  \
    F((std::array<TMission, 10>), mWeeklyMissionAy, ZeroRecords<TMission, 10>()) \
    /* Bit 7 set: the daily (weekly) bonus is taken. */                          \
    F((std::uint8_t), mDailyClearNum, 0)                                         \
    F((std::uint8_t), mDailyClearNumWeek, 0)                                     \
    F((std::uint8_t), mWeeklyClearNum, 0)                                        \
    F((bool), mIsNewMission, false)                                              \
    /* Done hints: bit 1 normal, 2 timed, 3 daily, 4 weekly. */                  \
    F((std::uint8_t), mHasMissionDone, 0)
    GDATA_FIELDS_DAILY(GDATA_DECLARE)
    // The day change: counters and daily flags reset, the gacha state asked for again once the login data has
    // asked for it, one more login day reported, the daily purchase counters cleared. A rule that also refreshes
    // the home screen and the missions, so it is defined with the rules (rules/GData_CrossDay.cpp).
    static void CrossDay();
    // Replaces the gift box with the entries of the payload at the read index.
    static void ReceivePackage(PacketData& aMsg);
    static void SortPackageByTime();
    static void SortMailByTime();
    static void ClearLuckyBagCache();
    static void ClearMission();
    static void ClearTimeMission();
    static void ClearDailyMission();
    static void ClearWeeklyMission();
    // Only the serials: the rest of the events stays.
    static void ClearMoneyEvt();

    // ==== 6. Equipment and crafting (GData_Equipment*.cpp) ====
#define GDATA_FIELDS_EQUIPMENT(F)                                                                 \
    /* Weapons and armour by id. */                                                               \
    F((Dic<std::int32_t, TWeapon>), mWeaponDic)                                                   \
    F((Dic<std::int32_t, TArmor>), mArmorDic)                                                     \
    F((Dic<std::uint8_t, TAbleGrow>), mEquipmentAbleGrow)                                         \
    F((Dic<std::uint16_t, TWeaponEffectData>), mWeaponEffectDic)                                  \
    F((Dic<std::uint16_t, TSuit>), mSuitDic)                                                      \
    F((Dic<std::uint16_t, TSuitEffect>), mSuitEffDic)                                             \
    /* Forging rows by main weapon, the base weapons of each; crafting recipes in file order. */  \
    F((Dic<std::uint16_t, TForgingData>), mForgingDataDic)                                        \
    F((Dic<std::uint16_t, engine::TableVec<std::uint16_t>>), mForgingBaseWpDic)                   \
    F((std::vector<TMakerData>), mMaker_Weapon)                                                   \
    F((std::vector<TMakerData>), mMaker_Armor)                                                    \
    F((std::vector<TMakerData>), mMaker_Other)                                                    \
    /* The price table replaces these arrays with arrays of its own length. */                    \
    F((std::vector<std::uint32_t>), mEqEnhancePriceAy)                                            \
    F((std::vector<std::uint32_t>), mEqDecorationPriceAy)                                         \
    F((std::vector<std::uint32_t>), mEqRemovePriceAy)                                             \
    /* Equipment effects whose numbers are hundredths (shown / 100) and tenths (shown / 10). */   \
    F((std::vector<std::uint16_t>), mSkillMillionCount, gdata_detail::kSkillMillionCount.begin(), \
      gdata_detail::kSkillMillionCount.end())                                                     \
    F((std::vector<std::uint16_t>), mSkillHundredCount, {28, 54})                                 \
    /* The owned pieces, replaced whenever the server sends them, and the bags' sizes. */         \
    F((std::vector<TArmorData>), PlayerEquipmentBag)                                              \
    F((std::vector<TWeaponData>), PlayerWeaponBag)                                                \
    F((std::int32_t), PlayerEquipmentBagCountMax, 0)                                              \
    F((std::int32_t), PlayerWeaponBagCountMax, 0)                                                 \
    F((std::uint8_t), mPlayerWeaponBagBuyCount, 0)                                                \
    F((std::uint8_t), mPlayerArmorBagBuyCount, 0)
    GDATA_FIELDS_EQUIPMENT(GDATA_DECLARE)

    static void LoadEquipData(PacketData& pdata);
    static void LoadEqPriceData(PacketData& pdata);
    static void LoadEqiupmentGrowAbleData(PacketData& pdata);
    static void LoadWeaponEffectData(PacketData& pdata);
    static void LoadSuitData(PacketData& pdata);
    static void LoadSuitEffData(PacketData& pdata);
    static void LoadForgingData(PacketData& pdata);
    static void LoadMakerData(PacketData& pdata);
    // The screens' prices; 0 for a rarity below 1 or an entry outside the array.
    static std::uint32_t GetEqEnhancePrice(std::int32_t rareVal, std::int32_t level);
    static std::uint32_t GetEqRemovePrice(std::int32_t rareVal, std::int32_t level);
    static std::uint32_t GetEqDecorationPrice(std::int32_t rareVal);

    // ==== 7. Guild, facilities, friends, chat and the tutorial (GData_Guild.cpp) ====
#define GDATA_FIELDS_GUILD(F)                                                               \
    /* Facility kind (its place in the guild table, from 1) -> its levels. */               \
    F((Dic<std::uint8_t, TGuildFacilityData>), mGuildFacilityDataDic)                       \
    F((Dic<std::uint8_t, TFacilityLevelData>), mFacilityLevelDataDic)                       \
    F((Dic<std::uint16_t, TRobbery>), mRobberyDic)                                          \
    F((Dic<std::uint16_t, TNoviceTeachData>), mNoviceTeachData)                             \
    F((std::uint16_t), mGuildOpenLv, 0)                                                     \
    F((std::uint16_t), mGuildCreateLv, 0)                                                   \
    F((std::int32_t), mGuildCreateMoney, 0)                                                 \
    F((std::int32_t), mGuildContribution, 0)                                                \
    /* The own guild and the guilds searched for. */                                        \
    F((Dic<std::uint32_t, std::shared_ptr<TGuildMemberData>>), mGuildMemberDataList)        \
    F((Dic<std::uint32_t, std::shared_ptr<TGuildMemberData>>), mGuildApplyMemberDataList)   \
    F((std::vector<std::shared_ptr<TGuildData>>), mSearchGuildDataList)                     \
    F((std::vector<std::shared_ptr<TGuildData>>), mCheckGuildDataList)                      \
    /* Replaced as a whole, never null. */                                                  \
    F((std::shared_ptr<TGuildData>), mSelfGuildData, std::make_shared<TGuildData>())        \
    /* -1: no fetch timed. */                                                               \
    F((std::int64_t), mStaticSelfGuildDataTicks, -1)                                        \
    F((bool), mIsNewApply, false)                                                           \
    F((bool), mGuildFisrtOpen, false)                                                       \
    /* The ...Change flags: a facility message raised an already known (non-zero) level. */ \
    F((bool), LoungeLevelChange, false)                                                     \
    F((std::uint8_t), LoungeLevel, 0)                                                       \
    F((bool), InfoCenterLevelChange, false)                                                 \
    F((std::uint8_t), InfoCenterLevel, 0)                                                   \
    F((bool), LaboratoryLevelChange, false)                                                 \
    F((std::uint8_t), LaboratoryLevel, 0)                                                   \
    F((bool), InfirmaryLevelChange, false)                                                  \
    F((std::uint8_t), InfirmaryLevel, 0)                                                    \
    /* Friends and chat. */                                                                 \
    F((std::vector<TFriendData>), mFriendDataList)                                          \
    F((std::vector<TFriendData>), mChkFriendDataList)                                       \
    F((std::vector<TFriendData>), mParnterDataList)                                         \
    /* Device ticks of the last partner fetch; zero or below: fetch now. */                 \
    F((std::int64_t), mStaticChkPantnerTicks, -1)                                           \
    F((std::uint8_t), mUnreadFriendInviteCount, 0)                                          \
    F((bool), mFirstChatLogReceived, false)                                                 \
    /* Chat room whose history is being asked for; 0 none. */                               \
    F((std::uint8_t), mNowAskingRoom, 0)                                                    \
    F((std::array<std::uint8_t, 4>), mRealMsgAy)                                            \
    F((std::array<std::vector<TChatData>, 4>), mChatDataListAy)                             \
    F((Dic<std::uint32_t, std::u16string>), mPlayerNameCacheDic)                            \
    /* The tutorial and the first-time hints. */                                            \
    F((bool), mIsNovice, false)                                                             \
    F((std::uint8_t), mNoviceStep, 0)                                                       \
    F((bool), mIsInFirstTime, false)                                                        \
    /* Bit n: first-time hint n already shown. */                                           \
    F((std::uint16_t), mFirstTimeHintFlag, 0)
    GDATA_FIELDS_GUILD(GDATA_DECLARE)

    static void LoadGuildData(PacketData& pdata);
    static void LoadFacilityLevelData(PacketData& pdata);
    static void LoadRobberyData(PacketData& pdata);
    static void LoadNoviceTeachData(PacketData& pdata);

    // ==== 8. Home, assistants and the card collection (GData_Home.cpp) ====
#define GDATA_FIELDS_HOME(F)                                                                           \
    F((Dic<std::uint16_t, THometownData>), mHometownData)                                              \
    /* Every home row in file order, never emptied: the home selection takes the last unlocked one. */ \
    F((std::vector<THometownData>), mHometownDataList)                                                 \
    F((Dic<std::uint16_t, THometownTalkData>), mHometownTalkData)                                      \
    F((Dic<std::uint16_t, TL2DActionSet>), mL2DActionSetData)                                          \
    F((Dic<std::int32_t, TTouchAreaCoordInfo>), mTouchAreaCoordInfo)                                   \
    F((Dic<std::int32_t, TChatRoutineData>), mMoraleRoutineDataDic)                                    \
    F((Dic<std::uint8_t, TMemoryData>), mMemoryDataDic)                                                \
    F((Dic<std::uint16_t, TAssistantData>), mAssistantDic)                                             \
    /* By npcId. */                                                                                    \
    F((Dic<std::uint16_t, TCardCollectInfo>), mCardCollectInfoDic)                                     \
    F((Dic<std::uint16_t, TCardCollectDisplayInfo>), mCardCollectDisplayInfoDic)                       \
    /* The birth places the filters offer. */                                                          \
    F((std::vector<std::uint16_t>), mBirthPlaceList)                                                   \
    F((bool), mIsHomeInitialized, false)                                                               \
    /* Home interactions left and bought today. */                                                     \
    F((std::uint16_t), mInteractCount, 0)                                                              \
    F((std::uint16_t), mInteractCountPurchased, 0)                                                     \
    F((std::vector<std::uint16_t>), mAssistantActivityList)                                            \
    F((std::array<std::uint8_t, 25>), mAssistantPreservedFlag)                                         \
    F((std::uint16_t), mCurrentAssistantID, 0)
    GDATA_FIELDS_HOME(GDATA_DECLARE)

    static void LoadHomeTownData(PacketData& pdata);
    static void LoadHomeTownTalkData(PacketData& pdata);
    static void LoadL2DActionSet(PacketData& pdata);
    static void LoadTouchAreaCoordInfo(PacketData& pdata);
    static void LoadMoraleRoutineData(PacketData& pdata);
    static void LoadMemoryData(PacketData& pdata);
    static void LoadAssistantData(PacketData& pdata);
    static void LoadCardCollectData(PacketData& pdata);
    static void LoadCardCollectDisplayData(PacketData& pdata);

    // ==== 9. Items (GData_Item.cpp) ====
#define GDATA_FIELDS_ITEM(F)                                                                    \
    /* The item families by item id. */                                                         \
    F((Dic<std::int32_t, TItem>), mItemDic)                                                     \
    F((Dic<std::int32_t, TMatItem>), mMatItemDic)                                               \
    F((Dic<std::int32_t, TSpItem>), mSpItemDic)                                                 \
    F((Dic<std::int32_t, TPlusItem>), mPlusItemDic)                                             \
    F((Dic<std::int32_t, TTraffic>), mTrafficDic)                                               \
    F((Dic<std::int32_t, TRobItem>), mRobItemDic)                                               \
    F((Dic<std::int32_t, TBeadItem>), mBeadItemDic)                                             \
    F((Dic<std::int32_t, TCommItemSource>), mCommItemSourceDic)                                 \
    /* The owned item stacks, replaced whenever the server sends them. */                       \
    F((std::vector<TItemData>), PlayerItemBag)                                                  \
    /* Zero records, card index 0: the login data fills them. */                                \
    F((std::array<TBattleItemData, 6>), PlayerBattleItemBag, ZeroRecords<TBattleItemData, 6>()) \
    F((Dic<std::uint16_t, std::int32_t>), mPlayerRobMatItem)
    GDATA_FIELDS_ITEM(GDATA_DECLARE)

    static void LoadItemData(PacketData& pdata);

    // ==== 10. New pay-bag offers (GData_NewPayBag.cpp) ====
#define GDATA_FIELDS_NEWPAYBAG(F)                                         \
    F((Dic<std::uint16_t, TNewPayBagData>), mNewPayBagDataDic)            \
    /* Offers on sale now (from the offer list message). */               \
    F((std::int32_t), mNewPayBagCount, 0)                                 \
    /* Offer id -> itself, for the offers on sale now. */                 \
    F((Dic<std::int32_t, std::int32_t>), mNewPayBagIDDic)                 \
    F((bool), mShowNewPayBagHint, false)                                  \
    /* The seen list was compared once since start-up; never set back. */ \
    F((bool), mCheckedNewPayBagHint, false)
    GDATA_FIELDS_NEWPAYBAG(GDATA_DECLARE)

    static void LoadNewPayBagData(PacketData& pdata);
    // The seen-offer file in the download save folder.
    static std::string GetNewPayBagISavePath();
    // Writes the offers on sale as the seen list; failures are ignored.
    static void SaveNewPayBagIDList();
    // Once per run: marks the offers as new when any on sale was not on sale when the player last looked.
    static void ChkNewPayBagHasChange();

    // ==== 11. Server connections, clocks, maintenance and re-login (net/GData_socket.cpp) ====
#define GDATA_FIELDS_CONNECTION(F)                                                                            \
    /* Read anew by every call that builds a per-player settings key. */                                      \
    F((TPlayerLoginInfo), mPlayerLoginInfo)                                                                   \
    /* Address maps from the resource server's lists. */                                                      \
    F((Dic<std::string, std::string>), mWebUrlDic)                                                            \
    F((Dic<std::string, std::string>), mDataServerIpDic)                                                      \
    /* A purchase waits for the login to end before it is credited. */                                        \
    F((bool), mIsWaitLogin, false)                                                                            \
    F((bool), mIsLoginServer, false)                                                                          \
    /* The login data asked for the gacha state (14,1); from then on every day change asks again. */          \
    F((bool), mIsGetServerTime, false)                                                                        \
    /* From the maintenance query: while set, every handled connection error shows mMaintainMsg and quits. */ \
    F((bool), mNowIsMaintain, false)                                                                          \
    F((std::u16string), mMaintainMsg)                                                                         \
    /* Heart-beats, in real-time seconds: the next beat (above 0 while on), the last sent, the last reply. */ \
    F((double), mQEVCounter, 0)                                                                               \
    F((double), mQEVSendTime, 0)                                                                              \
    F((double), mQEVGetTime, 0)                                                                               \
    F((double), mLURCounter, 0)                                                                               \
    F((double), mLURSendTime, 0)                                                                              \
    F((double), mLURGetTime, 0)                                                                               \
    /* The game clock in seconds since start, advanced once per frame; reply waits time out against it. */    \
    F((double), mGameSec, 0.0)                                                                                \
    /* The game clock in whole milliseconds (mGameSec x 1000, truncated). */                                  \
    F((std::int64_t), mGameMSec, 0)                                                                           \
    /* Device ticks at start-up, the base of the real-time seconds. */                                        \
    F((std::int64_t), mGameStartTick, 0)                                                                      \
    F((engine::DateTime), mServerLocalTime)                                                                   \
    /* Server time minus the device's UTC time. */                                                            \
    F((engine::TimeSpan), mServerClientTimeGap)                                                               \
    /* Real-time second at which the wheel counts were last received. */                                      \
    F((double), mSecondsFromGameStart, 0)
    GDATA_FIELDS_CONNECTION(GDATA_DECLARE)
    // Not in the list: the game-server and second-server connections live as long as the process (scene objects
    // made by InitSocket, defined with the sockets in net/); ResetStore keeps them.
    static engine::Ref<QEVSocket> mQEVSocket;
    static engine::Ref<QEVSocket> mLURSocket;

    // Defined with the sockets (net/GData_socket.cpp), which the store sits below.
    static void InitSocket();
    // The game-server (second-server) connection is logged in again after a reconnect.
    static bool IsGSReLogin();
    static bool IsLURReLogin();
    // Not in the list: a hook its installer sets and clears (tests record the requests there); ResetStore keeps it.
    static RequestSender mSendWaitRequest;
    // Sends an empty request to the game server and starts a reply wait for the same numbers that keeps it for a
    // resend, with no leave action. Through mSendWaitRequest when set (tests record the calls there).
    static void SendWaitRequest(std::uint8_t mainKind, std::uint8_t subKind);

    // ==== 12. Rewards, login rewards and level presents (GData_Reward.cpp) ====
#define GDATA_FIELDS_REWARD(F)                                                     \
    /* Month -> its days in order. */                                              \
    F((Dic<std::uint8_t, engine::TableVec<TLoginReward>>), mLoginRewardDic)        \
    F((Dic<std::uint16_t, TLoginEventData>), mEventRewardDic)                      \
    /* Event login rewards waiting to be shown (from the game server). */          \
    F((std::queue<TLoginEventInfo>), mLoginRewardEvent)                            \
    F((std::vector<TClassReward>), mClassRewardRank)                               \
    F((std::vector<TClassReward>), mClassRewardTop)                                \
    F((std::vector<TClassReward>), mClassRewardPoint)                              \
    F((std::vector<TClassReward>), mClassRewardPlayTime)                           \
    F((std::vector<TClassLuckyBag>), mClassRewardWin)                              \
    F((std::vector<TClassLuckyBag>), mClassRewardLose)                             \
    F((std::vector<TClassReward>), mClassRewardRanking)                            \
    F((Dic<std::uint8_t, engine::TableVec<TLvPresent>>), mLvPresentDataDic)        \
    F((Dic<std::uint8_t, std::u16string>), mLvPresentPID)                          \
    F((std::vector<TDailyApInfo>), mDailyApInfoList)                               \
    F((Dic<std::uint8_t, TFirstWeekBonusInfo>), mFirstWeekBonusInfoDic)            \
    F((Dic<std::uint16_t, TMissionData>), mMissionDataDic)                         \
    F((std::vector<TBannerData>), mBannerData)                                     \
    /* By the reward id of a base-defence row. */                                  \
    F((Dic<std::uint16_t, engine::TableVec<TClassReward>>), mDefenceGuildRankDic)  \
    F((Dic<std::uint16_t, engine::TableVec<TClassReward>>), mDefenceGuildPointDic) \
    F((Dic<std::uint16_t, engine::TableVec<TClassReward>>), mDefenceSelfPointDic)  \
    F((std::vector<TFrontierReward>), mFRankRewardList)                            \
    /* The last point reward of the file first. */                                 \
    F((std::vector<TFrontierReward>), mFPointRewardList)                           \
    /* One re-claim price per day of the month. */                                 \
    F((std::array<std::uint16_t, 31>), mLoginRewardRegetPriceAy)                   \
    /* Login rewards and daily values. */                                          \
    F((std::uint16_t), mLoginDay, 0)                                               \
    F((std::uint8_t), mLoginRewardDayGet, 0)                                       \
    F((std::uint8_t), mLoginRewardResignCount, 0)                                  \
    F((std::queue<TLoginRewardGetInfo>), mLoginRewardDay)                          \
    F((bool), mIsCheckLoginReward, false)                                          \
    F((bool), mIsCheckLoginReward2, false)                                         \
    F((std::uint8_t), mFirstWeekBonusStep, 0)                                      \
    /* The device's UTC time at start (set by InitData). */                        \
    F((engine::DateTime), mNextFirstWeekBonusTime)                                 \
    F((std::uint8_t), mDailyApCurrentIdx, 0)                                       \
    F((Dic<std::uint8_t, TNowLvPresentData>), mNowLvPresentData)
    GDATA_FIELDS_REWARD(GDATA_DECLARE)

    static void LoadLoginRewardData(PacketData& pdata);
    static void LoadLoginRewardEventData(PacketData& pdata);
    static void LoadClassRewardData(PacketData& pdata);
    static void LoadLvPresent(PacketData& pdata);
    static void LoadDailyApInfo(PacketData& pdata);
    static void LoadFirstWeekBonusInfo(PacketData& pdata);
    static void LoadMissionData(PacketData& pdata);
    static void LoadBannerData(PacketData& pdata);
    static void LoadDefenceRewardData(PacketData& pdata);
    static void LoadFrontierRewardData(PacketData& pdata);

    // ==== 13. Gacha, store, VIP, the wheel, money events and pay bags (GData_Shop*.cpp) ====
#define GDATA_FIELDS_SHOP(F)                                                    \
    F((Dic<std::uint16_t, TGachaMachine>), mGachaMachineDic)                    \
    F((Dic<std::uint16_t, TTextUshortIdData>), mGachaBtnDic)                    \
    /* Key gacha id x 100 + step number. */                                     \
    F((Dic<std::uint32_t, TGachaStep>), mGachaStepDic)                          \
    F((Dic<std::uint16_t, TGachaProb>), mGachaPropDic)                          \
    F((Dic<std::uint16_t, TStoreData>), mStoreDataDic)                          \
    F((Dic<std::uint16_t, TInstructData>), mInstructDataDic)                    \
    F((Dic<std::uint16_t, TPrestigeData>), mPrestigeDataDic)                    \
    F((Dic<std::uint16_t, TExchangeData>), mExchangeDataDic)                    \
    F((Dic<std::uint16_t, TPackage>), mPackageDic)                              \
    F((Dic<std::uint16_t, TLuckyBagData>), mLuckyBagDic)                        \
    F((Dic<std::uint8_t, TPayBag>), mPayBagDic)                                 \
    /* File order: row n - 1 is level n. */                                     \
    F((std::vector<TVip>), mVipDataList)                                        \
    F((std::vector<TVipLogin>), mVipLoginDataList)                              \
    F((Dic<std::uint16_t, TRotaryData>), mRotaryEventDic)                       \
    /* Wheel group -> slot id -> slot. */                                       \
    F((Dic<std::uint8_t, Dic<std::uint8_t, TRotaryItemData>>), mRotaryItemDic)  \
    /* Shop saves and the wheel. */                                             \
    F((Dic<std::uint16_t, TGachaSave>), mGachaSaveDic)                          \
    F((Dic<std::uint16_t, TStoreSave>), mStoreSaveDic)                          \
    F((Dic<std::uint16_t, TProductSave>), mProductSaveDic)                      \
    F((Dic<std::uint16_t, TExchangeSave>), mExchangeSaveDic)                    \
    F((Dic<std::uint16_t, std::int32_t>), mPrestigeBoughtDic)                   \
    F((std::uint8_t), mGachaFlag, 0)                                            \
    /* Real-time second at which the rookie gacha ends. */                      \
    F((double), mRookieRemainTime, 0)                                           \
    F((std::u16string), mRotaryBroadcastStr)                                    \
    F((bool), mRotaryFirstOpen, false)                                          \
    /* First purchase, money events and pay bags. */                            \
    F((bool), mIsPkgBought, false)                                              \
    F((bool), mNeedRefreshPoint, false)                                         \
    F((std::uint8_t), mFirstChargeRank, 0)                                      \
    /* A clear bit: that first-purchase reward is still available. */           \
    F((std::array<std::uint8_t, 3>), mFirstChargeSaveAy)                        \
    F((TMoneyEvtAccuData), mMoneyEvtAccuData)                                   \
    F((std::array<TMoneyEvent, 4>), mMoneyEvtDataAy)                            \
    /* Video key -> times watched; read from the local settings by InitData. */ \
    F((engine::OrderedMap<std::u16string, std::uint8_t>), mVideoWatchLogDic)    \
    F((std::uint8_t), mMoneyEvtOpenStat, 0)                                     \
    F((std::uint8_t), mIsMoneyEvtHint, 0)                                       \
    F((std::array<std::uint8_t, 4>), mMoneyEvtItemCntAy)                        \
    F((Dic<std::uint8_t, std::int32_t>), mNowPayBagTime)                        \
    /* The active pay bags, in display order. */                                \
    F((std::vector<TPayBag>), mNowPayBagData)                                   \
    F((std::int64_t), mPayBagTimeTicks, -1)                                     \
    /* The next pay bag to open by itself. */                                   \
    F((std::int32_t), mPayBagOpenCount, 0)                                      \
    F((std::int32_t), mNowPayBagCount, 0)                                       \
    F((float), mNewPayBagScrollBarValue, 0)                                     \
    F((std::vector<TNovicePayBag>), mNovicePayBagList)                          \
    F((std::int64_t), mNovicePayBagTimeTicks, -1)                               \
    /* -1: none. */                                                             \
    F((std::int32_t), mNovicePayBagTime, -1)                                    \
    F((std::uint8_t), mPayBagSendKind, 0)
    GDATA_FIELDS_SHOP(GDATA_DECLARE)

    static void LoadGachaData(PacketData& pdata);
    static void LoadGachaPropData(PacketData& pdata);
    static void LoadStoreData(PacketData& pdata);
    static void LoadExchangeData(PacketData& pdata);
    static void LoadPackageData(PacketData& pdata);
    static void LoadLuckyBagData(PacketData& pdata);
    static void LoadPayBagData(PacketData& pdata);
    // Also rebuilds mAllSearchTime from the levels.
    static void LoadVipData(PacketData& pdata);
    static void LoadRotaryData(PacketData& pdata);

    // ==== 14. Stages, stage maps, stories and exploration maps (GData_Stage*.cpp) ====
#define GDATA_FIELDS_STAGE(F)                                                          \
    /* StageData_C, StageBonus_C, MapData_C, Story_C and the bonus kinds and lists. */ \
    F((Dic<std::int32_t, TStageData>), mStageDic)                                      \
    F((Dic<std::uint16_t, TStageBouns>), mStageBounsDic)                               \
    F((Dic<std::uint8_t, TMapData>), mMapDic)                                          \
    F((Dic<std::uint16_t, std::uint16_t>), mStoryCityDic)                              \
    F((Dic<std::uint16_t, std::uint8_t>), mStageKindItemBounsDic)                      \
    F((Dic<std::uint16_t, std::uint8_t>), mStageKindApBounsDic)                        \
    F((Dic<std::uint16_t, engine::TableVec<std::int32_t>>), mStageItemBounsDic)        \
    /* Stage and map progress. Stages below mNowStoryStageID are cleared. */           \
    F((std::int32_t), mNowStoryStageID, 0)                                             \
    /* Bit 7: the all-clear reward. */                                                 \
    F((std::uint8_t), mNowStoryStageStat, 0)                                           \
    F((Dic<std::int32_t, std::uint8_t>), mStageStatDic)                                \
    F((std::vector<std::int32_t>), mStageList)                                         \
    F((Dic<std::uint8_t, engine::DateTime>), mActGroupKeyTime)                         \
    F((Dic<std::int32_t, std::int32_t>), mActStageTime)                                \
    F((std::int64_t), mActStageTimeTicks, 0)                                           \
    /* One flag per map once the map table is loaded. */                               \
    F((std::vector<bool>), mIsFirstSendServer)                                         \
    F((Dic<std::uint16_t, std::uint8_t>), mMapPointState)                              \
    F((bool), mIsNowStage, false)                                                      \
    F((std::uint16_t), mNowStageBounsId, 0)                                            \
    F((std::uint16_t), mNowStageItemBounsId, 0)                                        \
    F((engine::DateTime), mStageBounsOverTime)                                         \
    F((engine::DateTime), mStageItemBounsOverTime)
    GDATA_FIELDS_STAGE(GDATA_DECLARE)

    // Rows with an id already loaded, or 0, are logged and dropped.
    static void LoadStageData(PacketData& pdata);
    static void LoadStageBouns(PacketData& pdata);
    // The last pair of a key wins.
    static void LoadStoryCityData(PacketData& pdata);
    static void LoadMapData(PacketData& pdata);
    // The status byte is replaced, never combined.
    static void ReNewStageStat(std::int32_t stageID, std::uint8_t stageStat);
    static void ReNewMapStat(std::uint16_t pointID, std::uint8_t pointStat);
    // The on-demand files "SMAP%05d" and "SAVG%05d"; no progress step. An entry outside the map or the limits is
    // refused with a log line.
    static void LoadStageMapData(PacketData& packData, TStageMap* mapData);
    static void LoadAvgData(PacketData& packData, TAvgData* avgData);

    // ==== 15. The player, the flow flags and the store's own life (GData_Members.cpp, GData_Store.cpp) ====
#define GDATA_FIELDS_PLAYER(F)                                                                                        \
    /* Role and account. */                                                                                           \
    F((TRoleData), mRoleData)                                                                                         \
    F((TRoleAccuData), mRoleAccuData)                                                                                 \
    F((std::int32_t), PlayerLevel, 0)                                                                                 \
    F((float), PlayerExp, 0)                                                                                          \
    /* Real-time second from which the name may be changed again. */                                                  \
    F((double), mChangeNameTime, 0)                                                                                   \
    F((bool), mIsResetAccount, false)                                                                                 \
    F((std::u16string), mInviteCode)                                                                                  \
    F((std::uint8_t), mInviteCount, 0)                                                                                \
    F((std::uint8_t), mInviteLv20Count, 0)                                                                            \
    /* Flow flags. A web page is open (mIsOpenUrlPage): unused assets are not unloaded meanwhile. */                  \
    F((bool), mIsOpenUrlPage, false)                                                                                  \
    /* Shown screens with a touch mask. */                                                                            \
    F((std::int32_t), mUIMaskCount, 0)                                                                                \
    F((bool), mIsAppPause, false)                                                                                     \
    F((bool), NeedShowBulletin, false)                                                                                \
    F((bool), mIsiOSHideMyCardBtn, false)                                                                             \
    F((bool), mIsAndroidHideMyCardBtn, false)                                                                         \
    /* The one generator of the rules' rolls, drawn in the order the rules draw. InitData seeds it from the clock; */ \
    /* tests plug a scripted source in (inject). */                                                                   \
    F((engine::InjectableRandom), mRandomSeed, 0)
    GDATA_FIELDS_PLAYER(GDATA_DECLARE)

    // Completes what the class initialisation leaves blank: the generator's seed and the first-week time from the
    // clock, flag-made money events and missions, empty chat lists, the culture comparer and the video-watch
    // log. Called once at start-up, after InitSocket, with the engine running.
    static void InitData();
    // Every field of the lists back to its start value (tests and a full restart); the members outside the lists
    // stay as they are.
    static void ResetStore();

    // ==== 16. Texts (GData_Text.cpp) ====
#define GDATA_FIELDS_TEXT(F)                                                                                         \
    /* The culture comparer; null until InitData sets it (to engine::text::equals). Readers fall back to             \
     * engine::text::equals while it is null. */                                                                     \
    F((CompareInfo), mCompareInfo, nullptr)                                                                          \
    /* Ignore case, kana type and width (25); every caller of StringUtil::Include and StringUtil::Replace passes it. \
     */                                                                                                              \
    F((engine::text::CompareOptions), mCompareOpt,                                                                   \
      engine::text::CompareOptions::IgnoreCase | engine::text::CompareOptions::IgnoreKanaType |                      \
          engine::text::CompareOptions::IgnoreWidth)                                                                 \
    /* The text tables and whole texts. */                                                                           \
    F((Dic<std::uint16_t, TTextUshortIdData>), mTowerStrDic)                                                         \
    F((Dic<std::int32_t, TTextData>), mUIStrDic)                                                                     \
    F((Dic<std::int32_t, TTextData>), mGachaStrDic)                                                                  \
    F((Dic<std::uint16_t, TTextUshortIdData>), mGachaNpcStrDic)                                                      \
    F((Dic<std::int32_t, TTextData>), mCommonStrDic)                                                                 \
    F((Dic<std::int32_t, TTextData>), mStageNameDic)                                                                 \
    F((Dic<std::int32_t, TTextData>), mLive2DTalkStrDic)                                                             \
    F((Dic<std::int32_t, TTextData>), mActStrDic)                                                                    \
    F((Dic<std::uint8_t, TTextByteIdData>), mNpcTeamStrDic)                                                          \
    F((Dic<std::uint16_t, TTextUshortIdData>), mTipStrDic)                                                           \
    F((Dic<std::uint16_t, TTextUshortIdData>), mCityStrDic)                                                          \
    F((Dic<std::uint16_t, TTextUshortIdData>), mDirtyStrDic)                                                         \
    F((Dic<std::uint16_t, TTextUshortIdData>), mMemoryStrDic)                                                        \
    F((Dic<std::uint16_t, TTextUshortIdData>), mEffectStrDic)                                                        \
    F((Dic<std::uint16_t, TTextUshortIdData>), mPackageStrDic)                                                       \
    F((Dic<std::uint16_t, TTextUshortIdData>), mLuckyBagStrDic)                                                      \
    F((Dic<std::uint16_t, TTextUshortIdData>), mStrengthenStrDic)                                                    \
    F((Dic<std::uint16_t, TTextUshortIdData>), mExchangeItemStrDic)                                                  \
    F((Dic<std::uint16_t, TTextUshortIdData>), mStageNpcTalkStrDic)                                                  \
    F((Dic<std::uint16_t, TTextUshortIdData>), mExchangeGroupStrDic)                                                 \
    F((Dic<std::uint16_t, TTextUshortIdData>), mDefenceStrDic)                                                       \
    F((Dic<std::uint16_t, TTwoTextData>), mItemStrDic)                                                               \
    F((Dic<std::uint16_t, TTwoTextData>), mSkillStrDic)                                                              \
    F((Dic<std::uint16_t, TTwoTextData>), mArmorStrDic)                                                              \
    F((Dic<std::uint16_t, TTwoTextData>), mStoreStrDic)                                                              \
    F((Dic<std::uint16_t, TTwoTextData>), mWeaponStrDic)                                                             \
    F((Dic<std::uint16_t, TTwoTextData>), mChanceStrDic)                                                             \
    F((Dic<std::uint16_t, TTwoTextData>), mCollectStrDic)                                                            \
    F((Dic<std::uint16_t, TTwoTextData>), mExchangeNameStrDic)                                                       \
    F((Dic<std::uint16_t, TTwoTextData>), mConnectBattleStrDic)                                                      \
    F((Dic<std::uint16_t, TTextUshortIdData>), mSystemSayContentDic)                                                 \
    F((Dic<std::uint16_t, TTriStrData>), mRandomNameStrDic)                                                          \
    F((Dic<std::uint16_t, THelp>), mHelpDataDic)                                                                     \
    F((Dic<std::int32_t, TDemoTextData>), mTextDataDic)                                                              \
    F((Dic<std::uint16_t, TCharStrData>), mCharStrDic)                                                               \
    F((Dic<std::uint16_t, TMailTextData>), mMailStrDic)                                                              \
    F((std::vector<TNpcMessageData>), mNpcMessageList)                                                               \
    /* Each name once; never emptied, so a second reading of the character texts adds only new names. */             \
    F((std::vector<std::u16string>), mIllustratorList)                                                               \
    F((std::vector<std::u16string>), mVocalList)                                                                     \
    F((Dic<std::uint16_t, TTwoTextData>), mMissionStr)                                                               \
    F((Dic<std::uint16_t, engine::TableVec<TBattleTalkStr>>), mBattleTalkStrDic)                                     \
    F((Dic<std::uint16_t, TTextUshortIdData>), mSuitStrDic)                                                          \
    F((Dic<std::uint16_t, TTextUshortIdData>), mSuitEffStrDic)                                                       \
    F((Dic<std::uint16_t, AnnounceData>), mAnnounceData)                                                             \
    F((Dic<std::uint16_t, TCrusadeTextData>), mCrusadeTextDataDic)                                                   \
    F((std::u16string), mUserRuleText)                                                                               \
    F((std::u16string), mLegalText)                                                                                  \
    F((Dic<std::uint16_t, std::int32_t>), mHelpKeywordControl)
    GDATA_FIELDS_TEXT(GDATA_DECLARE)

    static void LoadGachaStrData(PacketData& pdata);
    static void LoadExchangeStrData(PacketData& pdata);
    static void LoadCharStrData(PacketData& pdata);
    static void LoadNpcMessageData(PacketData& pdata);
    static void LoadCrusadeTextData(PacketData& pdata);
    static void LoadBattleTalkStrData(PacketData& pdata);
    static void LoadHelpStrData(PacketData& pdata);
    static void LoadHelpKeywordControl(PacketData& pdata);
    static void LoadSystemSayData(PacketData& pdata);
    // The whole texts take the loaded resource; none (or not a text) gives the empty text. No progress step.
    static void SetUserRuleStrData(const engine::assets::TextAsset* textAst);
    static void SetLegalStrData(const engine::assets::TextAsset* textAst);
};

// Whatever includes the store links the file that hands the text search its compare options.
inline const bool kGDataStringCallsLinked = GData::StringCallsSet();

// The whole list, for the definitions, the reset and the tests.
#define GDATA_FIELDS(F)        \
    GDATA_FIELDS_LOADING(F)    \
    GDATA_FIELDS_BATTLE(F)     \
    GDATA_FIELDS_CASHFLOW(F)   \
    GDATA_FIELDS_CHARACTER(F)  \
    GDATA_FIELDS_DAILY(F)      \
    GDATA_FIELDS_EQUIPMENT(F)  \
    GDATA_FIELDS_GUILD(F)      \
    GDATA_FIELDS_HOME(F)       \
    GDATA_FIELDS_ITEM(F)       \
    GDATA_FIELDS_NEWPAYBAG(F)  \
    GDATA_FIELDS_CONNECTION(F) \
    GDATA_FIELDS_REWARD(F)     \
    GDATA_FIELDS_SHOP(F)       \
    GDATA_FIELDS_STAGE(F)      \
    GDATA_FIELDS_PLAYER(F)     \
    GDATA_FIELDS_TEXT(F)
