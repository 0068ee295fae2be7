#pragma once

#include "app/EAiType.h"
#include "data/GData.h"
#include "data/TClientRecords.h"
#include "engine/core/Containers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The client's small settings kept on the device between runs, over the engine's settings store. Nothing is
// cached: every call builds its key and goes to the store, so values follow the player and server at the time of
// the call. Main thread only.
//
// Scopes: a device key is the key text alone; a server key appends GSNo unless it is 1 (AccountName,
// AccountName2); a player key appends GetPlayerUniqueStr() (IsAiOn_42_7).
// Booleans are stored as 1 and 0 and read true only for exactly 1. Setters flush the store at once, except the
// volumes (no flush) and those marked "if changed", which do nothing when the value reads the same already.
class GPlayerPrefs {
public:
    GPlayerPrefs() = delete;

    // Money-event videos already watched: "<kind>_<serial>" to 1.
    using VideoWatchLog = engine::OrderedMap<std::u16string, std::uint8_t>;

    // ---- key texts ----
    static constexpr std::string_view BGMVOL_PREF_STR = "BgmVol";
    static constexpr std::string_view SEVOL_PREF_STR = "SeVol";
    static constexpr std::string_view NOTIFICATION_AP_SWITCH = "NotifyApSwitch";
    static constexpr std::string_view NOTIFICATION_RUTH_SWITCH = "NotifyRuthSwitch";
    static constexpr std::string_view NOTIFICATION_SEARCH_SWITCH = "NotifySearchSwitch";
    static constexpr std::string_view GSIP_PREF_STR = "GSIp";
    static constexpr std::string_view GSNO_PREF_STR = "GSNo";
    static constexpr std::string_view ACCOUNT_NAME_STR = "AccountName";
    static constexpr std::string_view PASSWORD_STR = "Password";
    static constexpr std::string_view J293_ACCOUNT_NAME = "J293AccountName";
    // The map key is MAP_STR, "_", the map id, then the player suffix.
    static constexpr std::string_view MAP_STR = "Map";
    static constexpr std::string_view UNFINISH_STAGEID_STR = "UnFinishStageID";
    static constexpr std::string_view UNFINISH_STAGESTEP_STR = "UnFinishStageStep";
    static constexpr std::string_view UNFINISH_STAGESN_STR = "UnFinishStageSN";
    static constexpr std::string_view ALL_SWITCH_STR = "AllSwitch";
    static constexpr std::string_view GUILD_SWITCH_STR = "GuildSwitch";
    static constexpr std::string_view CHANNEL_ID_STR = "ChannelID";
    static constexpr std::string_view CHAT_ALPHA_STR = "ChatAlpha";
    static constexpr std::string_view SETTING_MAILSKIP = "SkipMail";
    static constexpr std::string_view SETTING_PUSHMSG = "PushMsg";
    static constexpr std::string_view IS_SHOW_HIT_EFFECT_STR = "IsShowHitEffect";
    static constexpr std::string_view IS_AI_ON_STR = "IsAiOn";
    static constexpr std::string_view IS_AI_FATAL_STR = "IsAiFatal";
    // The AI-type keys are the text, the member index, then the player suffix.
    static constexpr std::string_view AI_TYPE_PVE_STR = "AiType";
    static constexpr std::string_view AI_TYPE_PVP_STR = "AiTypePvp";
    static constexpr std::string_view IS_PVE_RUSH_STR = "IsAiRush";
    static constexpr std::string_view IS_PVP_RUSH_STR = "IsAiRushPvp";
    static constexpr std::string_view IS_AI_TWICE_STR = "IsAiTwice";
    static constexpr std::string_view CRUSADE_ACT_ID_STR = "CrusadeActID";
    static constexpr std::string_view IS_CRUSADE_FIRST_OPEN = "IsCrusadeFirstOpen";
    static constexpr std::string_view IS_CRUSADE_FIRST_END = "IsCrusadeFirstEnd";
    static constexpr std::string_view LOCAL_CHECK_FLAG_STR = "LocalCheckFlag";
    static constexpr std::string_view IGNORE_SOUNDDL = "IgnoreSoundDL";
    static constexpr std::string_view ROTARY_PREF = "RotaryPref";
    static constexpr std::string_view VIDEO_WATCH_LOG_STR = "VideoWatchLog";
    static constexpr std::string_view ANDROID_NOTIFY_ID = "AndroidNotifyID";
    static constexpr std::string_view ANDROID_NOTIFY_ID_FEAST = "AndroidNotifyID_Feast";
    static constexpr std::string_view ANDROID_NOTIFY_ID_SEARCH = "AndroidNotifyID_Search";
    // The auto-repeat stage record: a marker and one key per field, booleans inverted (0 is true).
    static constexpr std::string_view SAVE_STAGEROUND_SETTING = "SaveStageRoundSetting";
    static constexpr std::string_view IS_OPEN_STAGEROUND = "IsOpenStageRound";
    static constexpr std::string_view STAGEROUND_COUNT = "StageRoundCount";
    static constexpr std::string_view STOP_WHEN_BATTLE_LOSE = "StopWhenBattleLose";
    static constexpr std::string_view AUTO_USE_AP = "AutoUseAP";
    static constexpr std::string_view USE_AP_COUNT = "UseAPCount";
    static constexpr std::string_view AUTO_REBORN = "AutoReborn";
    static constexpr std::string_view AUTO_REBORN_COUNT = "AutoRebornCount";
    static constexpr std::string_view IS_RANDOM_FRIEND = "IsRandomFriend";
    static constexpr std::string_view STOP_TEAM_LVMAX = "StopTeamLvMax";
    static constexpr std::string_view IS_SHAKE = "IsShake";

    // "_<playerID>_<serverGroupID>" of GData::mPlayerLoginInfo as it is now.
    static std::string GetPlayerUniqueStr();

    // ---- sound (device, no flush) ----
    static float BGMVol();
    static void BGMVol(float value);
    static float SEVol();
    static void SEVol(float value);
    // Store 0 for a value at or below 0; no upper bound.
    static void SetBGMVol(float volVal);
    static void SetSEVol(float volVal);

    // ---- notifications (device) ----
    static bool IsNotifyApOFF();
    static void IsNotifyApOFF(bool value);
    static bool IsNotifyRuthOFF();
    static void IsNotifyRuthOFF(bool value);
    static bool IsNotifySearchOFF();
    static void IsNotifySearchOFF(bool value);
    // Ids of the scheduled notifications; -1 none. If changed.
    static std::int32_t AndroidNotifyID();
    static void AndroidNotifyID(std::int32_t value);
    static std::int32_t AndroidNotifyID_Feast();
    static void AndroidNotifyID_Feast(std::int32_t value);
    static std::int32_t AndroidNotifyID_Search();
    static void AndroidNotifyID_Search(std::int32_t value);

    // ---- game server and account ----
    // Device, if changed.
    static std::u16string GSIp();
    static void GSIp(std::u16string_view value);
    static std::int32_t GSNo();
    static void GSNo(std::int32_t value);
    // Server keys, if changed.
    static std::u16string AccountName();
    static void AccountName(std::u16string_view value);
    static std::u16string J293AccountName();
    static void J293AccountName(std::u16string_view value);
    // Kept sealed (see GPlayerPrefs.cpp); a value stored DES-encrypted (Base64) under the key and IV of Secrets
    // still reads. A stored value that does not decipher reads as no password (empty). The setter stores unless
    // the sealed value already holds the password given, so that an older form is sealed on the next save.
    static std::u16string Password();
    static void Password(std::u16string_view value);

    // ---- player progress (player keys, flush) ----
    static void SetPointId(std::uint8_t aMapId, std::uint16_t aPointId);
    static std::int32_t GetPointId(std::uint8_t aMapId);
    static std::int32_t UnFinishStageID();
    static void UnFinishStageID(std::int32_t value);
    static std::int32_t UnFinishStageStep();
    static void UnFinishStageStep(std::int32_t value);
    // Stored as decimal text; a text that is not an unsigned 32-bit number reads 0.
    static std::uint32_t UnFinishStageSN();
    static void UnFinishStageSN(std::uint32_t value);
    // The three resume keys of a stage save, made durable together in one flush.
    static void UnFinishStage(std::int32_t stageID, std::int32_t step, std::uint32_t serial);
    static std::uint16_t CrusadeActID();
    static void CrusadeActID(std::uint16_t value);
    static bool IsCrusadeFirstOpen();
    static void IsCrusadeFirstOpen(bool value);
    static bool IsCrusadeFirstEnd();
    static void IsCrusadeFirstEnd(bool value);

    // ---- chat (device) ----
    static bool IsLobbyFilterOFF();
    static void IsLobbyFilterOFF(bool value);
    // The stored integer truncated to 8 bits, as the chat server takes it.
    static std::uint8_t LobbyFilterByte();
    static bool IsGuildFilterOFF();
    static void IsGuildFilterOFF(bool value);
    static std::uint8_t GuildFilterByte();
    // If changed.
    static std::int32_t ChannelID();
    static void ChannelID(std::int32_t value);
    static float ChatAlpha();
    static void ChatAlpha(float value);

    // ---- system settings (device) ----
    static bool Setting_SkipMail();
    static void Setting_SkipMail(bool value);
    static bool Setting_PushMsg();
    static void Setting_PushMsg(bool value);
    static bool IsShowHitEffect();
    static void IsShowHitEffect(bool value);
    static std::int32_t LocalCheckFlag();
    static void LocalCheckFlag(std::int32_t value);
    // 0 no choice yet; 1 sound packages left out of downloads; 2 sounds downloaded.
    static std::int32_t IgnoreSoundDL();
    static void IgnoreSoundDL(std::int32_t value);
    // Roulette spins last chosen: 1 or 10.
    static std::int32_t RotaryPref();
    static void RotaryPref(std::int32_t value);

    // ---- auto battle (player keys) ----
    static bool IsAiOn();
    static void IsAiOn(bool value);
    static bool IsAiFatal();
    static void IsAiFatal(bool value);
    // The setters ignore an index at or above BattleConst::MAX_PEOPLE_NUM; the getters read any index, Attack when
    // absent.
    static void SetPveAiType(std::uint8_t idx, EAiType type);
    static EAiType GetPveAiType(std::uint8_t idx);
    static void SetPvpAiType(std::uint8_t idx, EAiType type);
    static EAiType GetPvpAiType(std::uint8_t idx);
    static bool IsPveRush();
    static void IsPveRush(bool value);
    static bool IsPvpRush();
    static void IsPvpRush(bool value);
    static bool IsAiTwice();
    static void IsAiTwice(bool value);
    // Eleven player keys. Without the marker key the record's defaults, whatever else is stored.
    static TStageRoundSetting StageRoundSetting();
    static void StageRoundSetting(TStageRoundSetting value);

    // ---- video log (device, compact JSON) ----
    // None when absent or unreadable (logged); members whose value is not 0..255 are dropped.
    static std::optional<VideoWatchLog> GetVideoWatchLog();
    static void SetVideoWatchLog(const VideoWatchLog& logDic);
};
