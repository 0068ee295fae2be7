#pragma once

#include "data/TAvgData.h"
#include "data/TBattleCharData.h"
#include "data/TBattleData.h"
#include "data/TBattleModeData.h"
#include "data/TBoardData.h"
#include "data/TCashFlowData.h"
#include "data/TCharacterData.h"
#include "data/TClientRecords.h"
#include "data/TCommItemData.h"
#include "data/TCraftData.h"
#include "data/TEquipment.h"
#include "data/TFacilityData.h"
#include "data/THomeData.h"
#include "data/TItem.h"
#include "data/TLuckyBagOpenData.h"
#include "data/TMailData.h"
#include "data/TMapData.h"
#include "data/TMission.h"
#include "data/TNewPayBagData.h"
#include "data/TPlayerCrusadeData.h"
#include "data/TRewardData.h"
#include "data/TRoleData.h"
#include "data/TShopData.h"
#include "data/TShopSaveData.h"
#include "data/TSkill.h"
#include "data/TSocialData.h"
#include "data/TStageData.h"
#include "data/TStageMap.h"
#include "data/TTeamData.h"
#include "data/TTextData.h"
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

class PacketData;
class QEVSocket;

// Records that nobody constructed: all fields zero, unlike the defaults of the record types. A few arrays of the
// store start so until the login data or InitData fills them.
namespace gdata_detail {
inline TBattleItemData ZeroRecord(const TBattleItemData*) { return {0, 0}; }
inline TSearchTeam ZeroRecord(const TSearchTeam*) { return {{}, 0, 0, 0, false, 0}; }
inline TMission ZeroRecord(const TMission*) { return {0, 0, 0, false, false, 0}; }
inline TConnBattMemInfo ZeroRecord(const TConnBattMemInfo*) { return {0, 0, 0, {}, 0, 0, false, false}; }
// The effects whose numbers are hundredths, in the order the store starts with.
inline constexpr std::array<std::uint16_t, 87> kSkillMillionCount = {
    3,   4,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  17,  19,  24,  25,  27,  29,  30,  32,  33,  34,
    35,  36,  37,  38,  39,  40,  41,  43,  45,  50,  51,  55,  78,  79,  92,  93,  94,  95,  96,  97,  102, 103,
    104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 117, 120, 121, 122, 123, 124, 125, 127, 128, 129, 130, 131,
    132, 133, 134, 135, 136, 139, 140, 164, 165, 168, 169, 170, 171, 172, 173, 179, 180, 181, 182, 183, 184};
}  // namespace gdata_detail

template <class T, std::size_t N>
std::array<T, N> ZeroRecords() {
    std::array<T, N> out;
    out.fill(gdata_detail::ZeroRecord(static_cast<const T*>(nullptr)));
    return out;
}
namespace engine::assets {
class TextAsset;
}

// The global store of the game: every static table by id, the text tables, the player's live state and the
// server connections, all static and read and written by name on the main thread. Lookups go through GFunction,
// which gives an empty record for an unknown id. Members with constructors are defined in GData_Members.cpp (with
// their starting values), so that including this header does not compile their set-up again and again.
class GData {
public:
    // Whether two runs of text compare equal under the flags.
    using CompareInfo = bool (*)(std::u16string_view, std::u16string_view, engine::text::CompareOptions);

    // The culture comparer; null until InitData sets it (to engine::text::equals). Readers fall back to
    // engine::text::equals while it is null.
    inline static CompareInfo mCompareInfo = nullptr;
    // Ignore case, kana type and width (25); every caller of StringUtil::Include and StringUtil::Replace passes it.
    inline static engine::text::CompareOptions mCompareOpt = engine::text::CompareOptions::IgnoreCase |
                                                             engine::text::CompareOptions::IgnoreKanaType |
                                                             engine::text::CompareOptions::IgnoreWidth;

    // Read anew by every call that builds a per-player settings key.
    static TPlayerLoginInfo mPlayerLoginInfo;

    // ---- server connections, clock and maintenance ----
    // The game-server and second-server connections, made by InitSocket (defined with the sockets, in net/).
    static engine::Ref<QEVSocket> mQEVSocket;
    static engine::Ref<QEVSocket> mLURSocket;
    static void InitSocket();
    // The game clock in seconds since start, advanced once per frame; reply waits time out against it.
    inline static double mGameSec = 0.0;
    // All data tables are loaded.
    inline static bool mIsLoaded = false;
    // From the maintenance query: while set, every handled connection error shows mMaintainMsg and quits.
    inline static bool mNowIsMaintain = false;
    static std::u16string mMaintainMsg;

    // Dictionaries enumerate in the order their entries were added, as the screens that list them expect.
    template <class K, class V>
    using Dic = engine::OrderedMap<K, V>;

    // ---- static tables of plain values (filled by the loaders of their families) ----
    static Dic<std::uint8_t, std::uint8_t> mWeaponSkeletonDic;
    static Dic<std::uint16_t, std::uint16_t> mStoryCityDic;
    static Dic<std::uint16_t, std::uint8_t> mStageKindItemBounsDic;
    static Dic<std::uint16_t, std::uint8_t> mStageKindApBounsDic;
    static Dic<std::uint16_t, engine::TableVec<std::int32_t>> mStageItemBounsDic;
    static Dic<std::uint8_t, std::u16string> mLvPresentPID;
    static Dic<std::uint16_t, engine::TableVec<std::uint16_t>> mForgingBaseWpDic;
    static Dic<std::uint16_t, engine::TableVec<TCommItemData>> mConnectDropDic;
    static std::vector<std::uint16_t> mBirthPlaceList;

    // ---- numbers among the tables ----
    // One re-claim price per day of the month.
    inline static std::array<std::uint16_t, 31> mLoginRewardRegetPriceAy{};
    // The price table replaces these arrays with arrays of its own length.
    static std::vector<std::uint32_t> mEqEnhancePriceAy;
    static std::vector<std::uint32_t> mEqDecorationPriceAy;
    static std::vector<std::uint32_t> mEqRemovePriceAy;
    inline static std::uint16_t mGuildOpenLv = 0;
    inline static std::uint16_t mGuildCreateLv = 0;
    inline static std::int32_t mGuildCreateMoney = 0;
    inline static std::int32_t mGuildContribution = 0;
    // Home interactions left and bought today.
    inline static std::uint16_t mInteractCount = 0;
    inline static std::uint16_t mInteractCountPurchased = 0;

    // ---- address maps from the resource server's lists ----
    static Dic<std::string, std::string> mWebUrlDic;
    static Dic<std::string, std::string> mDataServerIpDic;

    // ---- live state: role and account ----
    static TRoleData mRoleData;
    static TRoleAccuData mRoleAccuData;
    static TMoneyEvtAccuData mMoneyEvtAccuData;
    static TPvpData mPvpData;
    static TGuildBattleData mGuildBattleData;
    static TPlayerCrusadeData mPlayerCrusadeData;
    inline static std::int32_t PlayerLevel = 0;
    inline static float PlayerExp = 0;
    // The ...Change flags: a facility message raised an already known (non-zero) level.
    inline static bool LoungeLevelChange = false;
    inline static std::uint8_t LoungeLevel = 0;
    inline static bool InfoCenterLevelChange = false;
    inline static std::uint8_t InfoCenterLevel = 0;
    inline static bool LaboratoryLevelChange = false;
    inline static std::uint8_t LaboratoryLevel = 0;
    inline static bool InfirmaryLevelChange = false;
    inline static std::uint8_t InfirmaryLevel = 0;
    // Real-time second from which the name may be changed again.
    inline static double mChangeNameTime = 0;
    inline static bool mIsResetAccount = false;
    static std::u16string mInviteCode;
    inline static std::uint8_t mInviteCount = 0;
    inline static std::uint8_t mInviteLv20Count = 0;

    // ---- heart-beats, in real-time seconds: the next beat (above 0 while on), the last sent, the last reply ----
    inline static double mQEVCounter = 0;
    inline static double mQEVSendTime = 0;
    inline static double mQEVGetTime = 0;
    inline static double mLURCounter = 0;
    inline static double mLURSendTime = 0;
    inline static double mLURGetTime = 0;

    // ---- live state: login, loading and flow flags ----
    // A purchase waits for the login to end before it is credited.
    inline static bool mIsWaitLogin = false;
    // The login data asked for the gacha state (14,1); from then on every day change asks again.
    inline static bool mIsGetServerTime = false;
    inline static bool mIsLoginServer = false;
    inline static bool mIsCheckLoginReward = false;
    inline static bool mIsCheckLoginReward2 = false;
    // A web page is open: unused assets are not unloaded meanwhile.
    inline static bool mIsOpenUrlPage = false;
    // Shown screens with a touch mask.
    inline static std::int32_t mUIMaskCount = 0;
    inline static bool mIsNovice = false;
    inline static std::uint8_t mNoviceStep = 0;
    inline static bool mIsInFirstTime = false;
    // Bit n: first-time hint n already shown.
    inline static std::uint16_t mFirstTimeHintFlag = 0;
    inline static std::int32_t mBattleReturnEventStageID = 0;
    inline static bool mIsHomeInitialized = false;
    inline static bool mIsAppPause = false;
    inline static bool NeedShowBulletin = false;
    inline static bool mIsiOSHideMyCardBtn = false;
    inline static bool mIsAndroidHideMyCardBtn = false;

    // ---- live state: clocks, the rules' random generator, display constants ----
    // The game clock in whole milliseconds (mGameSec x 1000, truncated).
    inline static std::int64_t mGameMSec = 0;
    // Device ticks at start-up, the base of the real-time seconds.
    inline static std::int64_t mGameStartTick = 0;
    static engine::DateTime mServerLocalTime;
    // Server time minus the device's UTC time.
    static engine::TimeSpan mServerClientTimeGap;
    // Real-time second at which the wheel counts were last received.
    inline static double mSecondsFromGameStart = 0;
    // The one generator of the rules' rolls, drawn in the order the rules draw. InitData seeds it from the clock.
    static engine::Random mRandomSeed;
    // Equipment effects whose numbers are hundredths (shown / 100) and tenths (shown / 10).
    static std::vector<std::uint16_t> mSkillMillionCount;
    static std::vector<std::uint16_t> mSkillHundredCount;

    // ---- live state: bags and collection ----
    // Zero records, card index 0: the login data fills them.
    static std::array<TBattleItemData, 6> PlayerBattleItemBag;
    static Dic<std::uint16_t, std::int32_t> mPlayerRobMatItem;
    // Five times a count from the server.
    inline static std::int32_t PlayerCharacterBagCountMax = 0;
    inline static std::int32_t PlayerEquipmentBagCountMax = 0;
    inline static std::int32_t PlayerWeaponBagCountMax = 0;
    inline static std::int32_t CostMax = 0;
    inline static std::uint8_t mPlayerCharBagBuyCount = 0;
    inline static std::uint8_t mPlayerWeaponBagBuyCount = 0;
    inline static std::uint8_t mPlayerArmorBagBuyCount = 0;
    // Card-collected display flags 1..399 at bit n - 1.
    inline static std::array<std::uint8_t, 50> mPlayerCollectDisplayData{};
    // Collected characters by character id, with their affection.
    static Dic<std::uint16_t, TCardCollectData> mPlayerCollectData;
    // Stages a bond change has opened, waiting for the screen that tells them.
    static std::vector<StoryHintContent> mStageUnlockHintList;

    // ---- live state: teams and expeditions ----
    static std::array<TBattleTeam, 5> BattleTeam;
    // Zero records (map 0) until the login data fills them; a return to the title makes them so again.
    static std::array<TSearchTeam, 5> mSearchTeam;
    inline static std::uint16_t mTeamUseFriendCardID = 0;
    // VIP level -> expedition hours.
    static Dic<std::uint8_t, std::uint8_t> mAllSearchTime;
    inline static std::array<double, 5> mNowSearchTime{};

    // ---- live state: friends, guild and chat ----
    static std::vector<TFriendData> mFriendDataList;
    static std::vector<TFriendData> mChkFriendDataList;
    static std::vector<TFriendData> mParnterDataList;
    // Device ticks of the last partner fetch; zero or below: fetch now.
    inline static std::int64_t mStaticChkPantnerTicks = -1;
    inline static std::uint8_t mUnreadFriendInviteCount = 0;
    static Dic<std::uint32_t, std::shared_ptr<TGuildMemberData>> mGuildMemberDataList;
    static Dic<std::uint32_t, std::shared_ptr<TGuildMemberData>> mGuildApplyMemberDataList;
    static std::vector<std::shared_ptr<TGuildData>> mSearchGuildDataList;
    static std::vector<std::shared_ptr<TGuildData>> mCheckGuildDataList;
    // Replaced as a whole, never null.
    static std::shared_ptr<TGuildData> mSelfGuildData;
    // -1: no fetch timed.
    inline static std::int64_t mStaticSelfGuildDataTicks = -1;
    inline static bool mIsNewApply = false;
    inline static bool mGuildFisrtOpen = false;
    inline static bool mFirstChatLogReceived = false;
    // Chat room whose history is being asked for; 0 none.
    inline static std::uint8_t mNowAskingRoom = 0;
    inline static std::array<std::uint8_t, 4> mRealMsgAy{};
    static std::array<std::vector<TChatData>, 4> mChatDataListAy;
    static Dic<std::uint32_t, std::u16string> mPlayerNameCacheDic;

    // ---- live state: mail and gifts ----
    // Both newest first.
    static std::vector<TPackageMail> PlayerPackageBox;
    static std::vector<TTextMail> PlayerMailBox;
    static std::vector<TLuckyBagOpenData> LuckyBagPrizeCache;
    inline static std::uint8_t PlayerPackageCount = 0;
    inline static std::uint8_t PlayerMailCount = 0;
    inline static std::uint8_t PlayerUnreadMailCount = 0;
    // The gift-box reminder was shown today.
    inline static bool PlayerPackageReminder = false;
    inline static bool PlayerMailNeedUpdate = true;
    inline static bool PlayerPackageNeedUpdate = true;

    // ---- live state: login rewards and daily values ----
    inline static std::uint16_t mLoginDay = 0;
    inline static std::uint8_t mLoginRewardDayGet = 0;
    inline static std::uint8_t mLoginRewardResignCount = 0;
    static std::queue<TLoginRewardGetInfo> mLoginRewardDay;
    inline static std::uint8_t mFirstWeekBonusStep = 0;
    // The device's UTC time at start (set by InitData).
    static engine::DateTime mNextFirstWeekBonusTime;
    inline static std::uint8_t mDailyApCurrentIdx = 0;
    static Dic<std::uint8_t, TNowLvPresentData> mNowLvPresentData;

    // ---- live state: missions ----
    inline static std::uint32_t mDailyEndTimeUNIX = 0;
    inline static std::uint32_t mWeeklyEndTimeUNIX = 0;
    inline static std::uint32_t mTimeDailyEndTimeUNIX = 0;
    // One bit per mission id.
    inline static std::array<std::uint8_t, 100> mMissionMark{};
    // Zero records (isHint false) until InitData.
    static std::array<TMission, 15> mMissionAy;
    static std::array<TMission, 15> mTimeMissionAy;
    static std::array<TMission, 20> mDailyMissionAy;
    static std::array<TMission, 10> mWeeklyMissionAy;
    // Bit 7 set: the daily (weekly) bonus is taken.
    inline static std::uint8_t mDailyClearNum = 0;
    inline static std::uint8_t mDailyClearNumWeek = 0;
    inline static std::uint8_t mWeeklyClearNum = 0;
    inline static bool mIsNewMission = false;
    // Done hints: bit 1 normal, 2 timed, 3 daily, 4 weekly.
    inline static std::uint8_t mHasMissionDone = 0;

    // ---- live state: stage and map progress ----
    // Stages below it are cleared.
    inline static std::int32_t mNowStoryStageID = 0;
    // Bit 7: the all-clear reward.
    inline static std::uint8_t mNowStoryStageStat = 0;
    static Dic<std::int32_t, std::uint8_t> mStageStatDic;
    static std::vector<std::int32_t> mStageList;
    static Dic<std::uint8_t, engine::DateTime> mActGroupKeyTime;
    static Dic<std::int32_t, std::int32_t> mActStageTime;
    inline static std::int64_t mActStageTimeTicks = 0;
    // One flag per map once the map table is loaded.
    static std::vector<bool> mIsFirstSendServer;
    static Dic<std::uint16_t, std::uint8_t> mMapPointState;
    inline static bool mIsNowStage = false;
    inline static std::uint16_t mNowStageBounsId = 0;
    inline static std::uint16_t mNowStageItemBounsId = 0;
    static engine::DateTime mStageBounsOverTime;
    static engine::DateTime mStageItemBounsOverTime;

    // ---- live state: class boards and defence boards ----
    inline static std::uint8_t mIsPvPClassOpen = 0;
    static std::u16string mClassOpenDate;
    static std::u16string mClassCloseDate;
    static std::vector<TClassBoard> mPlayerRankList;
    inline static std::uint32_t mClassBoardTopID = 0;
    static std::vector<TPlayerRank> mClassBoardTopList;
    inline static std::uint32_t mClassBoardNearID = 0;
    static std::vector<TPlayerRank> mClassBoardNearList;
    inline static std::uint8_t mDefenceMapCity = 0;
    inline static std::uint8_t mDefenceGuildCity = 0;
    inline static std::uint16_t mDefenceGuildID = 0;
    inline static double mDefenceGuildBoardTime = 0;
    static std::vector<TDefenceBoard> mDefenceGuildBoard;
    inline static std::uint16_t mDefenceSelfID = 0;
    inline static double mDefenceSelfBoardTime = 0;
    static std::vector<TDefenceBoard> mDefenceSelfBoard;

    // ---- live state: frontier, endless mode and challenge tower ----
    inline static bool mIsFrontierOpen = false;
    inline static std::int32_t mFrontierActID = 0;
    inline static std::int32_t mFrontierNowPoint = 0;
    inline static std::int32_t mFrontierUpdatePoint = 0;
    inline static std::int32_t mFrontierNowRank = 0;
    inline static std::int32_t mFrontierRankSN = 0;
    inline static std::int32_t mSaveFrontierPoint = 0;
    static std::u16string mFrontierDateTime;
    static std::vector<TPlayerRank> mFAroundPlayerRankList;
    static std::vector<TPlayerRank> mFTop100PlayerRankList;
    static Dic<std::int32_t, std::uint16_t> mFrontierStoryStageDic;
    inline static bool mIsInFinity = false;
    inline static std::int32_t mNowInFinityFloor = 0;
    inline static std::int32_t mInFinityActID = 0;
    inline static std::uint32_t mNowFloorArriveTime = 0;
    static Dic<std::uint16_t, std::vector<TInFinityFriendData>> mFriendFloorDataDic;
    inline static std::uint32_t mInFinityRank100SN = 0;
    static std::vector<TInFinityRankData> mInFinityRank100List;
    static std::vector<TInFinityRankData> mInFinityFriendRankList;
    inline static std::int32_t mNowTowerFloor = 0;
    // Bit floor x 3 - 3 + condition, floors from 1, conditions 0 to 2.
    inline static std::array<std::uint8_t, 75> mTowerStarFlagAy{};
    inline static std::int32_t mTowerAct = 0;
    inline static std::int32_t mRoleTowerStarNum = 0;
    inline static std::uint32_t mTowerRankSN = 0;

    // ---- live state: co-op room ----
    static std::vector<std::uint16_t> mConnBattStageList;
    inline static std::int64_t mConnSearchSN = 0;
    inline static std::int32_t mConnSearchRoomID = 0;
    static std::vector<TConnBattSearRoom> mConnSearchList;
    static std::vector<std::uint32_t> mConnInviList;
    static std::vector<TConnInvite> mConnGetInviList;
    // One room chat per 60 real-time seconds.
    inline static double mConnSendChatLastTime = 0;
    // 0: no room.
    inline static std::uint32_t mConnRoomID = 0;
    inline static std::uint16_t mConnStageID = 0;
    inline static EConnBattRequire mConnRequire = EConnBattRequire::All;
    static std::u16string mConnRoomPw;
    static std::u16string mConnRoomMsg;
    // Zero records (level 0).
    static std::array<TConnBattMemInfo, 4> mConnMemAry;

    // ---- live state: shop saves, wheel and assistants ----
    static Dic<std::uint16_t, TGachaSave> mGachaSaveDic;
    static Dic<std::uint16_t, TStoreSave> mStoreSaveDic;
    static Dic<std::uint16_t, TProductSave> mProductSaveDic;
    static Dic<std::uint16_t, TExchangeSave> mExchangeSaveDic;
    static Dic<std::uint16_t, std::int32_t> mPrestigeBoughtDic;
    inline static std::uint8_t mGachaFlag = 0;
    // Real-time second at which the rookie gacha ends.
    inline static double mRookieRemainTime = 0;
    static std::u16string mRotaryBroadcastStr;
    inline static bool mRotaryFirstOpen = false;
    static std::vector<std::uint16_t> mAssistantActivityList;
    inline static std::array<std::uint8_t, 25> mAssistantPreservedFlag{};
    inline static std::uint16_t mCurrentAssistantID = 0;

    // ---- live state: first purchase, money events and pay bags ----
    inline static bool mIsPkgBought = false;
    inline static bool mNeedRefreshPoint = false;
    inline static std::uint8_t mFirstChargeRank = 0;
    // A clear bit: that first-purchase reward is still available.
    inline static std::array<std::uint8_t, 3> mFirstChargeSaveAy{};
    static std::array<TMoneyEvent, 4> mMoneyEvtDataAy;
    // Video key -> times watched; read from the local settings by InitData.
    static engine::OrderedMap<std::u16string, std::uint8_t> mVideoWatchLogDic;
    inline static std::uint8_t mMoneyEvtOpenStat = 0;
    inline static std::uint8_t mIsMoneyEvtHint = 0;
    inline static std::array<std::uint8_t, 4> mMoneyEvtItemCntAy{};
    static Dic<std::uint8_t, std::int32_t> mNowPayBagTime;
    // The active pay bags, in display order.
    static std::vector<TPayBag> mNowPayBagData;
    inline static std::int64_t mPayBagTimeTicks = -1;
    // The next pay bag to open by itself.
    inline static std::int32_t mPayBagOpenCount = 0;
    inline static std::int32_t mNowPayBagCount = 0;
    inline static float mNewPayBagScrollBarValue = 0;
    static std::vector<TNovicePayBag> mNovicePayBagList;
    inline static std::int64_t mNovicePayBagTimeTicks = -1;
    // -1: none.
    inline static std::int32_t mNovicePayBagTime = -1;
    inline static std::uint8_t mPayBagSendKind = 0;

    // Completes what the class initialisation leaves blank: the generator's seed and the first-week time from the
    // clock, flag-made money events and missions, empty chat lists, the culture comparer and the video-watch
    // log. Called once at start-up, after InitSocket, with the engine running.
    static void InitData();
    // Every field of the store back to its value at class initialisation (tests and a full restart).
    static void ResetStore();

    // ---- payment products ----
    // Every platform's products as the table lists them, by row id; emptied once the platform's are chosen.
    static Dic<std::uint8_t, TCashFlowData> mCashFlowDataDic;
    // The products of the platform in use, by partial id, in table order.
    static Dic<std::u16string, TCashFlowData> mCashFlowPlatformDataDic;
    inline static ECashFlowType mCashFlowType = ECashFlowType::None;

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

    // ---- new pay-bag offers ----
    static Dic<std::uint16_t, TNewPayBagData> mNewPayBagDataDic;
    // Offers on sale now (from the offer list message).
    inline static std::int32_t mNewPayBagCount = 0;
    // Offer id -> itself, for the offers on sale now.
    static Dic<std::int32_t, std::int32_t> mNewPayBagIDDic;
    inline static bool mShowNewPayBagHint = false;
    // The seen list was compared once since start-up; never set back.
    inline static bool mCheckedNewPayBagHint = false;

    static void LoadNewPayBagData(PacketData& pdata);
    // The seen-offer file in the download save folder.
    static std::string GetNewPayBagISavePath();
    // Writes the offers on sale as the seen list; failures are ignored.
    static void SaveNewPayBagIDList();
    // Once per run: marks the offers as new when any on sale was not on sale when the player last looked.
    static void ChkNewPayBagHasChange();

    // ---- daily reset, gift box, mail and clears ----
    // Sends an empty request to the game server and starts a reply wait for the same numbers that keeps it for a
    // resend, with no leave action. Through mSendWaitRequest when set (tests record the calls there).
    static void SendWaitRequest(std::uint8_t mainKind, std::uint8_t subKind);
    using RequestSender = std::function<void(std::uint8_t mainKind, std::uint8_t subKind, const PacketData& msg)>;
    static RequestSender mSendWaitRequest;
    // The game-server (second-server) connection is logged in again after a reconnect.
    static bool IsGSReLogin();
    static bool IsLURReLogin();

    // The day change: counters and daily flags reset, the gacha state asked for again once the login data has
    // asked for it, one more login day reported, the daily purchase counters cleared.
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

    // ---- static tables of the generic loader ----
    static Dic<std::uint8_t, TLoadingCharData> mLoadingCharDataDic;
    static Dic<std::uint16_t, TDefence> mDefenceDic;
    static Dic<std::uint16_t, std::int32_t> mHelpKeywordControl;

    // ---- text tables and whole texts ----
    static Dic<std::uint16_t, TTextUshortIdData> mTowerStrDic;
    static Dic<std::int32_t, TTextData> mUIStrDic;
    static Dic<std::int32_t, TTextData> mGachaStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mGachaNpcStrDic;
    static Dic<std::int32_t, TTextData> mCommonStrDic;
    static Dic<std::int32_t, TTextData> mStageNameDic;
    static Dic<std::int32_t, TTextData> mLive2DTalkStrDic;
    static Dic<std::int32_t, TTextData> mActStrDic;
    static Dic<std::uint8_t, TTextByteIdData> mNpcTeamStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mTipStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mCityStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mDirtyStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mMemoryStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mEffectStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mPackageStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mLuckyBagStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mStrengthenStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mExchangeItemStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mStageNpcTalkStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mExchangeGroupStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mDefenceStrDic;
    static Dic<std::uint16_t, TTwoTextData> mItemStrDic;
    static Dic<std::uint16_t, TTwoTextData> mSkillStrDic;
    static Dic<std::uint16_t, TTwoTextData> mArmorStrDic;
    static Dic<std::uint16_t, TTwoTextData> mStoreStrDic;
    static Dic<std::uint16_t, TTwoTextData> mWeaponStrDic;
    static Dic<std::uint16_t, TTwoTextData> mChanceStrDic;
    static Dic<std::uint16_t, TTwoTextData> mCollectStrDic;
    static Dic<std::uint16_t, TTwoTextData> mExchangeNameStrDic;
    static Dic<std::uint16_t, TTwoTextData> mConnectBattleStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mSystemSayContentDic;
    static Dic<std::uint16_t, TTriStrData> mRandomNameStrDic;
    static Dic<std::uint16_t, THelp> mHelpDataDic;
    static Dic<std::int32_t, TDemoTextData> mTextDataDic;
    static Dic<std::uint16_t, TCharStrData> mCharStrDic;
    static Dic<std::uint16_t, TMailTextData> mMailStrDic;
    static std::vector<TNpcMessageData> mNpcMessageList;
    // Each name once; never emptied, so a second reading of the character texts adds only new names.
    static std::vector<std::u16string> mIllustratorList;
    static std::vector<std::u16string> mVocalList;
    static Dic<std::uint16_t, TTwoTextData> mMissionStr;
    static Dic<std::uint16_t, engine::TableVec<TBattleTalkStr>> mBattleTalkStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mSuitStrDic;
    static Dic<std::uint16_t, TTextUshortIdData> mSuitEffStrDic;
    static Dic<std::uint16_t, AnnounceData> mAnnounceData;
    static Dic<std::uint16_t, TCrusadeTextData> mCrusadeTextDataDic;
    static std::u16string mUserRuleText;
    static std::u16string mLegalText;

    // ---- table loaders: each reads one file's bytes, from the read index, into the containers it fills ----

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

    // ==== stages, stage maps, stories and exploration maps ====
    // StageData_C, StageBonus_C and MapData_C (Story_C and the bonus kinds and lists are above).
    static Dic<std::int32_t, TStageData> mStageDic;
    static Dic<std::uint16_t, TStageBouns> mStageBounsDic;
    static Dic<std::uint8_t, TMapData> mMapDic;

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

    // ==== battle modes, battles and AI charts ====
    // Battle_C, AIChart_C and BattleTalk.
    static Dic<std::uint16_t, TBattleData> mBattleDic;
    static Dic<std::uint16_t, TAI> mAIDic;
    static Dic<std::uint16_t, TBattleTalk> mBattleTalkDic;
    // Challenge_C: floors sorted by number, rewards by star count (both stable).
    static std::vector<TTowerData> mTowerDataList;
    static std::vector<TTowerRewardData> mTowerRewardList;
    // SpecialEvtGroup_C: one record per map, in order of first appearance.
    static std::vector<TSearchTeamData> mSearchTeamDataList;
    // Event_C, file order.
    static std::vector<TActStageGroupData> mActBannerList;
    static Dic<std::int32_t, TActStageData> mActStageDic;
    static Dic<std::uint16_t, TSanctuaryData> mSanctuaryDic;
    static std::vector<TCrusadeData> mCrusadeDataList;
    // TeamFight_C (its drop lists are mConnectDropDic above); Defence_C is mDefenceDic of the generic tables.
    static Dic<std::uint16_t, TConnectBattle> mConnectBattleDic;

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

    // ==== characters, owned cards, skills and motions ====

    // Character_C, Exceed_C, LvUp, KizunaReward_C, Geneunlock_C and Potential_C.
    static Dic<std::uint16_t, TBattleCharData> mBattleCharDic;
    static Dic<std::uint16_t, TCharExceed> mCharExceedDic;
    static Dic<std::uint16_t, TPlayerLvData> mPlayerLvDic;
    static Dic<std::uint16_t, TCharLvData> mCharLvDic;
    static Dic<std::uint16_t, TCharExpData> mCharExpDic;
    // Bond group -> its reward steps in file order.
    static Dic<std::uint8_t, engine::TableVec<TKizunaData>> mKizunaDataDic;
    static std::vector<TGeneUnlockData> mGeneUnlockDatas;
    static std::vector<TPotentialTableData> mPotentialTableList;
    // Skill, CharSkill (loaded by the model preloader), MotionData (likewise); mWeaponSkeletonDic is above.
    static Dic<std::uint16_t, TSkill> mSkillDic;
    static Dic<std::int32_t, TCharSkillData> mCharSkillDataDic;
    static Dic<std::uint16_t, TCharAniData> mCharAniDataDic;
    // The owned cards and their potential records.
    static std::vector<TCharacterData> PlayerCharacterBag;
    static std::vector<TCharPotentialData> mPlayerPotentialBag;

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

    // ==== equipment, items and crafting ====
    // Weapons and armour by id.
    static Dic<std::int32_t, TWeapon> mWeaponDic;
    static Dic<std::int32_t, TArmor> mArmorDic;
    static Dic<std::uint8_t, TAbleGrow> mEquipmentAbleGrow;
    static Dic<std::uint16_t, TWeaponEffectData> mWeaponEffectDic;
    static Dic<std::uint16_t, TSuit> mSuitDic;
    static Dic<std::uint16_t, TSuitEffect> mSuitEffDic;
    // The item families by item id (the price arrays and mForgingBaseWpDic are higher up).
    static Dic<std::int32_t, TItem> mItemDic;
    static Dic<std::int32_t, TMatItem> mMatItemDic;
    static Dic<std::int32_t, TSpItem> mSpItemDic;
    static Dic<std::int32_t, TPlusItem> mPlusItemDic;
    static Dic<std::int32_t, TTraffic> mTrafficDic;
    static Dic<std::int32_t, TRobItem> mRobItemDic;
    static Dic<std::int32_t, TBeadItem> mBeadItemDic;
    static Dic<std::int32_t, TCommItemSource> mCommItemSourceDic;
    // Forging rows by main weapon; crafting recipes in file order.
    static Dic<std::uint16_t, TForgingData> mForgingDataDic;
    static std::vector<TMakerData> mMaker_Weapon;
    static std::vector<TMakerData> mMaker_Armor;
    static std::vector<TMakerData> mMaker_Other;
    // The owned pieces and item stacks, replaced whenever the server sends them.
    static std::vector<TArmorData> PlayerEquipmentBag;
    static std::vector<TWeaponData> PlayerWeaponBag;
    static std::vector<TItemData> PlayerItemBag;

    static void LoadEquipData(PacketData& pdata);
    static void LoadEqPriceData(PacketData& pdata);
    static void LoadEqiupmentGrowAbleData(PacketData& pdata);
    static void LoadWeaponEffectData(PacketData& pdata);
    static void LoadSuitData(PacketData& pdata);
    static void LoadSuitEffData(PacketData& pdata);
    static void LoadItemData(PacketData& pdata);
    static void LoadForgingData(PacketData& pdata);
    static void LoadMakerData(PacketData& pdata);
    // The screens' prices; 0 for a rarity below 1 or an entry outside the array.
    static std::uint32_t GetEqEnhancePrice(std::int32_t rareVal, std::int32_t level);
    static std::uint32_t GetEqRemovePrice(std::int32_t rareVal, std::int32_t level);
    static std::uint32_t GetEqDecorationPrice(std::int32_t rareVal);

    // ==== gacha, store, rewards, missions, guild, facilities, tutorial, home and collection ====
    // (also here from the tables above: mLvPresentPID, mBirthPlaceList, mLoginRewardRegetPriceAy, the four guild
    // values, mAllSearchTime and LuckyBagPrizeCache)
    static Dic<std::uint16_t, TGachaMachine> mGachaMachineDic;
    static Dic<std::uint16_t, TTextUshortIdData> mGachaBtnDic;
    // Key gacha id x 100 + step number.
    static Dic<std::uint32_t, TGachaStep> mGachaStepDic;
    static Dic<std::uint16_t, TGachaProb> mGachaPropDic;
    static Dic<std::uint16_t, TStoreData> mStoreDataDic;
    static Dic<std::uint16_t, TInstructData> mInstructDataDic;
    static Dic<std::uint16_t, TPrestigeData> mPrestigeDataDic;
    static Dic<std::uint16_t, TExchangeData> mExchangeDataDic;
    static Dic<std::uint16_t, TPackage> mPackageDic;
    static Dic<std::uint16_t, TLuckyBagData> mLuckyBagDic;
    static Dic<std::uint8_t, TPayBag> mPayBagDic;
    // File order: row n - 1 is level n.
    static std::vector<TVip> mVipDataList;
    static std::vector<TVipLogin> mVipLoginDataList;
    static Dic<std::uint16_t, TRotaryData> mRotaryEventDic;
    // Wheel group -> slot id -> slot.
    static Dic<std::uint8_t, Dic<std::uint8_t, TRotaryItemData>> mRotaryItemDic;

    // Month -> its days in order.
    static Dic<std::uint8_t, engine::TableVec<TLoginReward>> mLoginRewardDic;
    static Dic<std::uint16_t, TLoginEventData> mEventRewardDic;
    // Event login rewards waiting to be shown (from the game server).
    static std::queue<TLoginEventInfo> mLoginRewardEvent;
    static std::vector<TClassReward> mClassRewardRank;
    static std::vector<TClassReward> mClassRewardTop;
    static std::vector<TClassReward> mClassRewardPoint;
    static std::vector<TClassReward> mClassRewardPlayTime;
    static std::vector<TClassLuckyBag> mClassRewardWin;
    static std::vector<TClassLuckyBag> mClassRewardLose;
    static std::vector<TClassReward> mClassRewardRanking;
    static Dic<std::uint8_t, engine::TableVec<TLvPresent>> mLvPresentDataDic;
    static std::vector<TDailyApInfo> mDailyApInfoList;
    static Dic<std::uint8_t, TFirstWeekBonusInfo> mFirstWeekBonusInfoDic;
    static Dic<std::uint16_t, TMissionData> mMissionDataDic;
    static std::vector<TBannerData> mBannerData;
    // By the reward id of a base-defence row.
    static Dic<std::uint16_t, engine::TableVec<TClassReward>> mDefenceGuildRankDic;
    static Dic<std::uint16_t, engine::TableVec<TClassReward>> mDefenceGuildPointDic;
    static Dic<std::uint16_t, engine::TableVec<TClassReward>> mDefenceSelfPointDic;
    static std::vector<TFrontierReward> mFRankRewardList;
    // The last point reward of the file first.
    static std::vector<TFrontierReward> mFPointRewardList;

    // Facility kind (its place in the guild table, from 1) -> its levels.
    static Dic<std::uint8_t, TGuildFacilityData> mGuildFacilityDataDic;
    static Dic<std::uint8_t, TFacilityLevelData> mFacilityLevelDataDic;
    static Dic<std::uint16_t, TRobbery> mRobberyDic;
    static Dic<std::uint16_t, TNoviceTeachData> mNoviceTeachData;

    static Dic<std::uint16_t, THometownData> mHometownData;
    // Every home row in file order, never emptied: the home selection takes the last unlocked one.
    static std::vector<THometownData> mHometownDataList;
    static Dic<std::uint16_t, THometownTalkData> mHometownTalkData;
    static Dic<std::uint16_t, TL2DActionSet> mL2DActionSetData;
    static Dic<std::int32_t, TTouchAreaCoordInfo> mTouchAreaCoordInfo;
    static Dic<std::int32_t, TChatRoutineData> mMoraleRoutineDataDic;
    static Dic<std::uint8_t, TMemoryData> mMemoryDataDic;
    static Dic<std::uint16_t, TAssistantData> mAssistantDic;
    // By npcId.
    static Dic<std::uint16_t, TCardCollectInfo> mCardCollectInfoDic;
    static Dic<std::uint16_t, TCardCollectDisplayInfo> mCardCollectDisplayInfoDic;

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

    static void LoadGuildData(PacketData& pdata);
    static void LoadFacilityLevelData(PacketData& pdata);
    static void LoadRobberyData(PacketData& pdata);
    static void LoadNoviceTeachData(PacketData& pdata);

    static void LoadHomeTownData(PacketData& pdata);
    static void LoadHomeTownTalkData(PacketData& pdata);
    static void LoadL2DActionSet(PacketData& pdata);
    static void LoadTouchAreaCoordInfo(PacketData& pdata);
    static void LoadMoraleRoutineData(PacketData& pdata);
    static void LoadMemoryData(PacketData& pdata);
    static void LoadAssistantData(PacketData& pdata);
    static void LoadCardCollectData(PacketData& pdata);
    static void LoadCardCollectDisplayData(PacketData& pdata);

    // ---- live state: search teams, tower ranking ----
    // Search-team index -> the events the team meets, in the server's order.
    static Dic<std::uint8_t, std::vector<TSearchEvtData>> mSearchTeamEvtDic;
    static std::vector<TTowerRankData> mTowerRankList;
};
