/*
 * Keeps the game's local settings in the engine's settings store, each value behind a getter and a
 * setter over one key. Keys come in three scopes: bare ones shared by everybody on the device,
 * account ones that carry the server number, and ones that carry the player and server group ids.
 * Nothing is cached here, so a getter reads the store at each call and a scoped key follows the
 * server or login of that moment. Most setters flush at once through save(). The password alone is
 * encrypted, and the two larger records are kept as a group of keys and as JSON text.
 */
#include "data/GPlayerPrefs.h"

#include "app/BattleConst.h"
#include "app/Secrets.h"
#include "app/StringUtil.h"
#include "data/TClientRecords.h"
#include "data/TRoleData.h"
#include "engine/codec/Aead.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"

#include <exception>
#include <optional>
#include <string>

namespace {

constexpr std::string_view kGPlayerPrefsSender = "GPlayerPrefs";

// Fetched from the engine context at each call, so no reference here outlives the engine run it
// came from.
engine::io::SettingsStore& store() { return engine::ctx().settings(); }

// Player 12 of server group 3 turns "X" into "X_12_3". The ids come from GData::mPlayerLoginInfo,
// so that must hold the right player before a key of this scope is read or written.
std::string playerKey(std::string_view text) {
    std::string key(text);
    key += GPlayerPrefs::GetPlayerUniqueStr();
    return key;
}

// Server 1 uses the bare key and other servers append their number: "X" stays "X" on server 1 and
// becomes "X4" on server 4. A change to the bare form would lose sight of the values already
// stored for server 1.
std::string serverKey(std::string_view text) {
    std::string key(text);
    const std::int32_t no = GPlayerPrefs::GSNo();
    if (no != 1) key += std::to_string(no);
    return key;
}

// The index goes before the player suffix: index 2 for player 12 of group 3 gives "X2_12_3".
std::string aiTypeKey(std::string_view text, std::uint8_t idx) {
    std::string key(text);
    key += std::to_string(idx);
    key += GPlayerPrefs::GetPlayerUniqueStr();
    return key;
}

// ---- encodings

bool getBool(std::string_view key, bool def) { return store().getInt(key, def ? 1 : 0) == 1; }

// Writes and flushes even when the value is unchanged; setIntIfChanged is the variant that spares
// the flush.
void setIntFlush(std::string_view key, std::int32_t value) {
    store().setInt(key, value);
    store().save();
}

// Stored as 1 or 0. getBool takes exactly 1 as true, so another number under the key reads false.
void setBoolFlush(std::string_view key, bool value) { setIntFlush(key, value ? 1 : 0); }

// Nothing stored and no flush when the setting already reads `value`.
void setIntIfChanged(std::string_view key, std::int32_t def, std::int32_t value) {
    // A missing key counts as holding `def`, so setting the default on a fresh store writes no
    // key: GSNo(1) leaves nothing behind. `def` must therefore equal the default of the matching
    // getter, or a skipped write would read back as another value.
    if (store().getInt(key, def) == value) return;
    setIntFlush(key, value);
}

// The exact comparison is meant: it only spots the same value being set again, and the smallest
// real change is stored.
void setFloatIfChanged(std::string_view key, float def, float value) {
    if (store().getFloat(key, def) == value) return;
    store().setFloat(key, value);
    store().save();
}

void setStringIfChanged(std::string_view key, std::u16string_view value) {
    if (store().getString(key) == value) return;
    store().setString(key, value);
    store().save();
}

// The stage record's booleans: 0 is true, so a missing key reads true.
bool getInverted(std::string_view key) { return store().getInt(key) == 0; }

// Leaves the flush to the caller, which writes a whole record and saves once.
void setInverted(std::string_view key, bool value) { store().setInt(key, value ? 0 : 1); }

}  // namespace

// The underscore between the ids keeps pairs apart: player 1 of group 23 gives "_1_23", player 12
// of group 3 gives "_12_3". Keys already stored depend on this exact form.
std::string GPlayerPrefs::GetPlayerUniqueStr() {
    const TPlayerLoginInfo& info = GData::mPlayerLoginInfo;
    std::string suffix = "_";
    suffix += std::to_string(info.playerID);
    suffix += '_';
    suffix += std::to_string(info.serverGroupID);
    return suffix;
}

// ---- sound

float GPlayerPrefs::BGMVol() { return store().getFloat(BGMVOL_PREF_STR, 0.5f); }
// Sets the value without a flush of its own; the next save(), from whichever setter, takes it
// along.
void GPlayerPrefs::BGMVol(float value) { store().setFloat(BGMVOL_PREF_STR, value); }
float GPlayerPrefs::SEVol() { return store().getFloat(SEVOL_PREF_STR, 0.5f); }
void GPlayerPrefs::SEVol(float value) { store().setFloat(SEVOL_PREF_STR, value); }
// Only the lower end is held: -0.2 is stored as 0, while 1.5 goes through as it is.
void GPlayerPrefs::SetBGMVol(float volVal) { BGMVol(volVal <= 0.0f ? 0.0f : volVal); }
void GPlayerPrefs::SetSEVol(float volVal) { SEVol(volVal <= 0.0f ? 0.0f : volVal); }

// ---- notifications

bool GPlayerPrefs::IsNotifyApOFF() { return getBool(NOTIFICATION_AP_SWITCH, false); }
// Worded in the negative: a missing key reads false, so nothing counts as off until true has been
// stored.
void GPlayerPrefs::IsNotifyApOFF(bool value) { setBoolFlush(NOTIFICATION_AP_SWITCH, value); }
bool GPlayerPrefs::IsNotifyRuthOFF() { return getBool(NOTIFICATION_RUTH_SWITCH, false); }
void GPlayerPrefs::IsNotifyRuthOFF(bool value) { setBoolFlush(NOTIFICATION_RUTH_SWITCH, value); }
bool GPlayerPrefs::IsNotifySearchOFF() { return getBool(NOTIFICATION_SEARCH_SWITCH, false); }
void GPlayerPrefs::IsNotifySearchOFF(bool value) { setBoolFlush(NOTIFICATION_SEARCH_SWITCH, value); }
std::int32_t GPlayerPrefs::AndroidNotifyID() { return store().getInt(ANDROID_NOTIFY_ID, -1); }
// -1 stands for no id. Setting it over a stored id replaces that id, but on a missing key it
// writes nothing, since the getter answers -1 anyway.
void GPlayerPrefs::AndroidNotifyID(std::int32_t value) { setIntIfChanged(ANDROID_NOTIFY_ID, -1, value); }
std::int32_t GPlayerPrefs::AndroidNotifyID_Feast() { return store().getInt(ANDROID_NOTIFY_ID_FEAST, -1); }
void GPlayerPrefs::AndroidNotifyID_Feast(std::int32_t value) { setIntIfChanged(ANDROID_NOTIFY_ID_FEAST, -1, value); }
std::int32_t GPlayerPrefs::AndroidNotifyID_Search() { return store().getInt(ANDROID_NOTIFY_ID_SEARCH, -1); }
void GPlayerPrefs::AndroidNotifyID_Search(std::int32_t value) { setIntIfChanged(ANDROID_NOTIFY_ID_SEARCH, -1, value); }

// ---- game server and account

std::u16string GPlayerPrefs::GSIp() { return store().getString(GSIP_PREF_STR); }
void GPlayerPrefs::GSIp(std::u16string_view value) { setStringIfChanged(GSIP_PREF_STR, value); }
// The default of 1 agrees with serverKey, so a device with no stored server number uses the
// unsuffixed account keys.
std::int32_t GPlayerPrefs::GSNo() { return store().getInt(GSNO_PREF_STR, 1); }
void GPlayerPrefs::GSNo(std::int32_t value) { setIntIfChanged(GSNO_PREF_STR, 1, value); }
std::u16string GPlayerPrefs::AccountName() { return store().getString(serverKey(ACCOUNT_NAME_STR)); }
// The key is built from the current GSNo, so the server number has to be set before the account
// name and password, or they land under the previous server's key.
void GPlayerPrefs::AccountName(std::u16string_view value) { setStringIfChanged(serverKey(ACCOUNT_NAME_STR), value); }
std::u16string GPlayerPrefs::J293AccountName() { return store().getString(serverKey(J293_ACCOUNT_NAME)); }
void GPlayerPrefs::J293AccountName(std::u16string_view value) {
    setStringIfChanged(serverKey(J293_ACCOUNT_NAME), value);
}

// The password is kept sealed with AES-256-GCM (a fresh nonce each time, so equal passwords never store alike)
// under a key made from the PW_STORE_KEY setting, as "A1:" and the Base64 of nonce, ciphertext and tag. A value
// stored the older way (DES under PW_DESCRYPT_KEY, no prefix) still reads, and the next change stores it sealed.
namespace {

constexpr std::u16string_view kSealedPrefix = u"A1:";

// Hashing brings a setting of whatever length to the 32 bytes AES-256 needs. Another PW_STORE_KEY
// gives another key, and passwords sealed under the former one then no longer open.
engine::codec::Sha256Digest PasswordKey() {
    return engine::codec::sha256(engine::codec::asBytes(engine::text::toUtf8(Secrets::Get().PW_STORE_KEY)));
}

// The password a value stored sealed holds; nullopt for a value stored another way, or one that does not open.
std::optional<std::u16string> OpenSealed(std::u16string_view stored) {
    if (!stored.starts_with(kSealedPrefix)) return std::nullopt;
    // Either step may fail: text that is not Base64 yields no bytes, and GCM refuses bytes whose
    // tag does not match, as with a wrong key or an altered value. Both end as nullopt.
    const auto sealed = engine::codec::base64Decode(engine::text::toUtf8(stored.substr(kSealedPrefix.size())));
    const auto plain = sealed ? engine::codec::aes256GcmOpen(PasswordKey(), *sealed) : std::nullopt;
    if (!plain) return std::nullopt;
    return engine::text::toUtf16(engine::codec::asText(*plain));
}

}  // namespace

std::u16string GPlayerPrefs::Password() {
    const std::string key = serverKey(PASSWORD_STR);
    // A missing key is the ordinary case of no password yet, so it returns before the decoding and
    // logs no warning.
    if (!store().hasKey(key)) return {};
    const std::u16string stored = store().getString(key);
    // The prefix alone picks the format. A sealed value that fails to open is not tried with the
    // older cipher, which could only make nonsense of it.
    if (stored.starts_with(kSealedPrefix)) {
        if (std::optional<std::u16string> plain = OpenSealed(stored)) return *std::move(plain);
        engine::logf(engine::LogLevel::Warning, kGPlayerPrefsSender,
                     "stored password under {} does not decipher; reads as none", key);
        // The caller sees the same empty text as for a password never stored; only the log tells
        // the two apart.
        return {};
    }
    const Secrets& secrets = Secrets::Get();
    // The older decoding reports a bad value by throwing, unlike OpenSealed, so the failure is
    // turned into an empty password here.
    try {
        return StringUtil::FromCryptDes(stored, secrets.PW_DESCRYPT_KEY, secrets.PW_DESCRYPT_IV);
    } catch (const std::exception&) {
        // A damaged value or a changed key must not block the login: the player types the password again.
        engine::logf(engine::LogLevel::Warning, kGPlayerPrefsSender,
                     "stored password under {} does not decipher; reads as none", key);
        return {};
    }
}

// Without a stored key an empty password writes nothing. With one, an empty password is sealed
// like any other and replaces the old value; the key is not removed. A sealed value that no longer
// opens compares unequal to every password, so the next call overwrites it.
void GPlayerPrefs::Password(std::u16string_view value) {
    const std::string key = serverKey(PASSWORD_STR);
    // Compared with what the sealed form holds, not with what reads back: a password kept the older way reads the
    // same as the one given, and is sealed anew.
    if (store().hasKey(key) ? OpenSealed(store().getString(key)) == value : value.empty()) return;
    // Sealed as UTF-8, which OpenSealed turns back to UTF-16; the two conversions must stay a
    // pair.
    const std::string plain = engine::text::toUtf8(value);
    const auto sealed = engine::codec::aes256GcmSeal(PasswordKey(), engine::codec::asBytes(plain));
    if (!sealed) {
        // Never in the clear: without a working cipher nothing is stored.
        engine::log(engine::LogLevel::Error, kGPlayerPrefsSender, "password not stored: the cipher failed");
        // The value stored before, if there was one, stays as it was.
        return;
    }
    // The prefix stays outside the encoded part, so the format can be told without decrypting.
    store().setString(key, std::u16string(kSealedPrefix) + engine::text::toUtf16(engine::codec::base64Encode(*sealed)));
    store().save();
}

// ---- player progress

void GPlayerPrefs::SetPointId(std::uint8_t aMapId, std::uint16_t aPointId) {
    // One key for each map: map 5 for player 12 of group 3 ends in "_5_12_3". GetPointId must
    // build the same text.
    setIntFlush(playerKey(std::string(MAP_STR) + "_" + std::to_string(aMapId)), aPointId);
}
// 0 when no point was saved for the map.
std::int32_t GPlayerPrefs::GetPointId(std::uint8_t aMapId) {
    return store().getInt(playerKey(std::string(MAP_STR) + "_" + std::to_string(aMapId)));
}
std::int32_t GPlayerPrefs::UnFinishStageID() { return store().getInt(playerKey(UNFINISH_STAGEID_STR)); }
void GPlayerPrefs::UnFinishStageID(std::int32_t value) { setIntFlush(playerKey(UNFINISH_STAGEID_STR), value); }
// A missing step reads -1, which keeps step 0 distinct from none stored; a missing stage id reads
// 0.
std::int32_t GPlayerPrefs::UnFinishStageStep() { return store().getInt(playerKey(UNFINISH_STAGESTEP_STR), -1); }
void GPlayerPrefs::UnFinishStageStep(std::int32_t value) { setIntFlush(playerKey(UNFINISH_STAGESTEP_STR), value); }
// Kept as decimal text because the integer settings are signed 32-bit: a serial such as 4000000000
// would not fit. Missing or unreadable text gives 0.
std::uint32_t GPlayerPrefs::UnFinishStageSN() {
    const std::u16string text = store().getString(playerKey(UNFINISH_STAGESN_STR));
    return engine::text::parseInt<std::uint32_t>(text).value_or(0);
}
void GPlayerPrefs::UnFinishStageSN(std::uint32_t value) {
    store().setString(playerKey(UNFINISH_STAGESN_STR), engine::text::fromAscii(std::to_string(value)));
    store().save();
}
// Sets the three values before a single flush, so no save in between can pair a new stage id with
// an old step or serial. Keys and formats must match the single setters, as the same getters read
// them.
void GPlayerPrefs::UnFinishStage(std::int32_t stageID, std::int32_t step, std::uint32_t serial) {
    store().setInt(playerKey(UNFINISH_STAGEID_STR), stageID);
    store().setInt(playerKey(UNFINISH_STAGESTEP_STR), step);
    store().setString(playerKey(UNFINISH_STAGESN_STR), engine::text::fromAscii(std::to_string(serial)));
    store().save();
}
// The setter takes 16 bits, so the cast gives back what it stored, 60000 included.
std::uint16_t GPlayerPrefs::CrusadeActID() {
    return static_cast<std::uint16_t>(store().getInt(playerKey(CRUSADE_ACT_ID_STR)));
}
void GPlayerPrefs::CrusadeActID(std::uint16_t value) { setIntFlush(playerKey(CRUSADE_ACT_ID_STR), value); }
bool GPlayerPrefs::IsCrusadeFirstOpen() { return getBool(playerKey(IS_CRUSADE_FIRST_OPEN), false); }
void GPlayerPrefs::IsCrusadeFirstOpen(bool value) { setBoolFlush(playerKey(IS_CRUSADE_FIRST_OPEN), value); }
bool GPlayerPrefs::IsCrusadeFirstEnd() { return getBool(playerKey(IS_CRUSADE_FIRST_END), false); }
void GPlayerPrefs::IsCrusadeFirstEnd(bool value) { setBoolFlush(playerKey(IS_CRUSADE_FIRST_END), value); }

// ---- chat

bool GPlayerPrefs::IsLobbyFilterOFF() { return getBool(ALL_SWITCH_STR, false); }
void GPlayerPrefs::IsLobbyFilterOFF(bool value) { setBoolFlush(ALL_SWITCH_STR, value); }
// The same key as IsLobbyFilterOFF, given as the stored number cut to 8 bits: 1 after true, 0
// after false or for a missing key.
std::uint8_t GPlayerPrefs::LobbyFilterByte() { return static_cast<std::uint8_t>(store().getInt(ALL_SWITCH_STR)); }
bool GPlayerPrefs::IsGuildFilterOFF() { return getBool(GUILD_SWITCH_STR, false); }
void GPlayerPrefs::IsGuildFilterOFF(bool value) { setBoolFlush(GUILD_SWITCH_STR, value); }
std::uint8_t GPlayerPrefs::GuildFilterByte() { return static_cast<std::uint8_t>(store().getInt(GUILD_SWITCH_STR)); }
std::int32_t GPlayerPrefs::ChannelID() { return store().getInt(CHANNEL_ID_STR, 1); }
void GPlayerPrefs::ChannelID(std::int32_t value) { setIntIfChanged(CHANNEL_ID_STR, 1, value); }
float GPlayerPrefs::ChatAlpha() { return store().getFloat(CHAT_ALPHA_STR, 1.0f); }
void GPlayerPrefs::ChatAlpha(float value) { setFloatIfChanged(CHAT_ALPHA_STR, 1.0f, value); }

// ---- system settings

bool GPlayerPrefs::Setting_SkipMail() { return getBool(SETTING_MAILSKIP, false); }
void GPlayerPrefs::Setting_SkipMail(bool value) { setBoolFlush(SETTING_MAILSKIP, value); }
bool GPlayerPrefs::Setting_PushMsg() { return getBool(SETTING_PUSHMSG, false); }
void GPlayerPrefs::Setting_PushMsg(bool value) { setBoolFlush(SETTING_PUSHMSG, value); }
// On until false is stored, since a missing key reads true.
bool GPlayerPrefs::IsShowHitEffect() { return getBool(IS_SHOW_HIT_EFFECT_STR, true); }
void GPlayerPrefs::IsShowHitEffect(bool value) { setBoolFlush(IS_SHOW_HIT_EFFECT_STR, value); }
std::int32_t GPlayerPrefs::LocalCheckFlag() { return store().getInt(LOCAL_CHECK_FLAG_STR); }
void GPlayerPrefs::LocalCheckFlag(std::int32_t value) { setIntFlush(LOCAL_CHECK_FLAG_STR, value); }
std::int32_t GPlayerPrefs::IgnoreSoundDL() { return store().getInt(IGNORE_SOUNDDL); }
void GPlayerPrefs::IgnoreSoundDL(std::int32_t value) { setIntFlush(IGNORE_SOUNDDL, value); }
std::int32_t GPlayerPrefs::RotaryPref() { return store().getInt(ROTARY_PREF, 1); }
void GPlayerPrefs::RotaryPref(std::int32_t value) { setIntFlush(ROTARY_PREF, value); }

// ---- auto battle

bool GPlayerPrefs::IsAiOn() { return getBool(playerKey(IS_AI_ON_STR), false); }
void GPlayerPrefs::IsAiOn(bool value) { setBoolFlush(playerKey(IS_AI_ON_STR), value); }
// Starts as true, unlike the other switches of this section.
bool GPlayerPrefs::IsAiFatal() { return getBool(playerKey(IS_AI_FATAL_STR), true); }
void GPlayerPrefs::IsAiFatal(bool value) { setBoolFlush(playerKey(IS_AI_FATAL_STR), value); }
void GPlayerPrefs::SetPveAiType(std::uint8_t idx, EAiType type) {
    // An index at or past MAX_PEOPLE_NUM is dropped without a sign to the caller, which keeps
    // stray keys out of the store.
    if (idx >= BattleConst::MAX_PEOPLE_NUM) return;
    setIntFlush(aiTypeKey(AI_TYPE_PVE_STR, idx), static_cast<std::int32_t>(type));
}
// Needs no range check: a key never written, which includes the indices the setter drops, reads
// Attack.
EAiType GPlayerPrefs::GetPveAiType(std::uint8_t idx) {
    return static_cast<EAiType>(store().getInt(aiTypeKey(AI_TYPE_PVE_STR, idx), static_cast<int>(EAiType::Attack)));
}
void GPlayerPrefs::SetPvpAiType(std::uint8_t idx, EAiType type) {
    if (idx >= BattleConst::MAX_PEOPLE_NUM) return;
    setIntFlush(aiTypeKey(AI_TYPE_PVP_STR, idx), static_cast<std::int32_t>(type));
}
EAiType GPlayerPrefs::GetPvpAiType(std::uint8_t idx) {
    return static_cast<EAiType>(store().getInt(aiTypeKey(AI_TYPE_PVP_STR, idx), static_cast<int>(EAiType::Attack)));
}
bool GPlayerPrefs::IsPveRush() { return getBool(playerKey(IS_PVE_RUSH_STR), false); }
void GPlayerPrefs::IsPveRush(bool value) { setBoolFlush(playerKey(IS_PVE_RUSH_STR), value); }
bool GPlayerPrefs::IsPvpRush() { return getBool(playerKey(IS_PVP_RUSH_STR), false); }
void GPlayerPrefs::IsPvpRush(bool value) { setBoolFlush(playerKey(IS_PVP_RUSH_STR), value); }
bool GPlayerPrefs::IsAiTwice() { return getBool(playerKey(IS_AI_TWICE_STR), false); }
void GPlayerPrefs::IsAiTwice(bool value) { setBoolFlush(playerKey(IS_AI_TWICE_STR), value); }

TStageRoundSetting GPlayerPrefs::StageRoundSetting() {
    // Built once, so all keys of the record carry the same player; the setter below does likewise.
    const std::string suffix = GetPlayerUniqueStr();
    auto key = [&](std::string_view text) { return std::string(text) + suffix; };
    TStageRoundSetting record;
    // This marker tells a saved record from none. Without the check, the inverted booleans of a
    // player who never saved would all read true, switching on the round mode and the automatic
    // uses; the default record is returned instead.
    if (!store().hasKey(key(SAVE_STAGEROUND_SETTING))) return record;
    engine::io::SettingsStore& s = store();
    record.isOpenRoundMode = getInverted(key(IS_OPEN_STAGEROUND));
    record.roundCount = static_cast<std::uint16_t>(s.getInt(key(STAGEROUND_COUNT)));
    record.stopWhenBattleLose = getInverted(key(STOP_WHEN_BATTLE_LOSE));
    record.autoRecoverAp = getInverted(key(AUTO_USE_AP));
    record.useRecoverApCount = s.getInt(key(USE_AP_COUNT));
    record.autoRebornBattle = getInverted(key(AUTO_REBORN));
    record.useRebornBattleCount = s.getInt(key(AUTO_REBORN_COUNT));
    record.isRandomFriend = getInverted(key(IS_RANDOM_FRIEND));
    record.stopWhenCharLvMax = static_cast<std::uint8_t>(s.getInt(key(STOP_TEAM_LVMAX)));
    record.isShake = getInverted(key(IS_SHAKE));
    return record;
}

void GPlayerPrefs::StageRoundSetting(TStageRoundSetting value) {
    const std::string suffix = GetPlayerUniqueStr();
    auto key = [&](std::string_view text) { return std::string(text) + suffix; };
    engine::io::SettingsStore& s = store();
    // Marks the record as saved for the getter. It may be set first because nothing is flushed
    // until the save() after the last field.
    s.setInt(key(SAVE_STAGEROUND_SETTING), 1);
    setInverted(key(IS_OPEN_STAGEROUND), value.isOpenRoundMode);
    setInverted(key(STOP_WHEN_BATTLE_LOSE), value.stopWhenBattleLose);
    s.setInt(key(STAGEROUND_COUNT), value.roundCount);
    // Inverted as in the getter: true is stored as 0 and false as 1. A field moved to plain setInt
    // on one side alone would read back reversed.
    setInverted(key(AUTO_USE_AP), value.autoRecoverAp);
    s.setInt(key(USE_AP_COUNT), value.useRecoverApCount);
    setInverted(key(AUTO_REBORN), value.autoRebornBattle);
    s.setInt(key(AUTO_REBORN_COUNT), value.useRebornBattleCount);
    setInverted(key(IS_RANDOM_FRIEND), value.isRandomFriend);
    s.setInt(key(STOP_TEAM_LVMAX), value.stopWhenCharLvMax);
    setInverted(key(IS_SHAKE), value.isShake);
    s.save();
}

// ---- video log

std::optional<GPlayerPrefs::VideoWatchLog> GPlayerPrefs::GetVideoWatchLog() {
    const std::u16string text = store().getString(VIDEO_WATCH_LOG_STR);
    // No log yet gives nullopt without a warning, while a stored "{}" gives a log that is present
    // but empty.
    if (text.empty()) return std::nullopt;
    const auto json = engine::codec::parseJson(engine::text::toUtf8(text));
    if (!json || !json->is_object()) {
        engine::log(engine::LogLevel::Warning, kGPlayerPrefsSender, "VideoWatchLog is not a JSON object; read as none");
        return std::nullopt;
    }
    VideoWatchLog log;
    int dropped = 0;
    for (const auto& [name, value] : json->items()) {
        // The type is tested before the value is taken, as get() would throw on text. Of 0, 255,
        // 256, -1, 1.5 and "3", the first two are kept; a bad member costs only itself, not the
        // whole log.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 255) {
            ++dropped;
            continue;
        }
        log[engine::text::toUtf16(name)] = static_cast<std::uint8_t>(value.get<std::int64_t>());
    }
    if (dropped > 0)
        engine::logf(engine::LogLevel::Warning, kGPlayerPrefsSender,
                     "VideoWatchLog: {} member(s) without a byte value dropped", dropped);
    return log;
}

// Replaces the whole stored log, so adding one entry means reading the log, changing it and
// passing all of it back. Members the getter dropped are gone after that.
void GPlayerPrefs::SetVideoWatchLog(const VideoWatchLog& logDic) {
    // Starting from an object makes an empty log store as "{}", not as null, which the getter
    // would refuse.
    engine::codec::Json json = engine::codec::Json::object();
    for (const auto& [name, value] : logDic) json[engine::text::toUtf8(name)] = value;
    store().setString(VIDEO_WATCH_LOG_STR, engine::text::toUtf16(engine::codec::dumpJson(json)));
    store().save();
}
