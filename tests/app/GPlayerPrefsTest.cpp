/*
 * Checks GPlayerPrefs against an in-memory settings store: the key a setting uses, the type it is
 * stored as, what it reads when absent or malformed, and whether a write flushes. Keys come in
 * three scopes: plain for the device, with the server number appended for accounts, and with the
 * login's two numbers appended for a player. The tests therefore depend on two pieces of shared
 * state, the stored GSNo and GData::mPlayerLoginInfo, both consulted at the time of a call. Tests
 * write either through the setters or directly into the store, the latter to produce values the
 * setters would not.
 */
#include "data/GPlayerPrefs.h"
#include "data/TClientRecords.h"
#include "data/TRoleData.h"

#include "app/Secrets.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::io::SettingValue;

// The store belongs to the engine member and is new for each test, while the login and the Secrets
// are static and outlive it.
class GPlayerPrefsTest : public ::testing::Test {
protected:
    // Gives player-scoped keys the suffix "_42_7" throughout these tests, unless a test changes
    // the login itself.
    GPlayerPrefsTest() { GData::mPlayerLoginInfo = {42, 7}; }
    ~GPlayerPrefsTest() override {
        // Both are process-wide, so without this reset a changed login or key would leak into
        // whichever test runs next.
        GData::mPlayerLoginInfo = {};
        Secrets::Set(Secrets{});
    }

    engine::io::MemorySettings& store() { return t.settings(); }

    // True when `key` holds exactly `value`, type included.
    bool holds(const std::string& key, const SettingValue& value) {
        // Checked first because the getters return their fallback for an absent key and could not
        // tell it apart from a stored value.
        if (!store().hasKey(key)) return false;
        // The fallback is a value no table row expects, so a key stored as another type yields the
        // fallback and fails the comparison. The float and string branches work the same way.
        if (const auto* i = std::get_if<std::int32_t>(&value)) return store().getInt(key, INT_MIN) == *i;
        if (const auto* f = std::get_if<float>(&value)) return store().getFloat(key, -12345.0f) == *f;
        return store().getString(key, u"\uFFFF") == std::get<std::u16string>(value);
    }

    engine::testkit::TestEngine t;
};

TEST_F(GPlayerPrefsTest, FreshDeviceDefaults) {
    using P = GPlayerPrefs;
    // The getters run while the array is built, so all of these reads come before the flush count
    // is checked at the end.
    const std::pair<const char*, bool> booleans[] = {
        {"IsNotifyApOFF", P::IsNotifyApOFF()},
        {"IsNotifyRuthOFF", P::IsNotifyRuthOFF()},
        {"IsNotifySearchOFF", P::IsNotifySearchOFF()},
        {"IsLobbyFilterOFF", P::IsLobbyFilterOFF()},
        {"IsGuildFilterOFF", P::IsGuildFilterOFF()},
        {"Setting_SkipMail", P::Setting_SkipMail()},
        {"Setting_PushMsg", P::Setting_PushMsg()},
        {"IsAiOn", P::IsAiOn()},
        {"IsPveRush", P::IsPveRush()},
        {"IsPvpRush", P::IsPvpRush()},
        {"IsAiTwice", P::IsAiTwice()},
        {"IsCrusadeFirstOpen", P::IsCrusadeFirstOpen()},
        {"IsCrusadeFirstEnd", P::IsCrusadeFirstEnd()},
    };
    for (const auto& [name, value] : booleans) EXPECT_FALSE(value) << name;
    // These two start as true, so an absent key must not simply be read as 0.
    EXPECT_TRUE(P::IsShowHitEffect());
    EXPECT_TRUE(P::IsAiFatal());

    struct Number {
        const char* name;
        // Wide enough to hold both the -1 defaults and the full unsigned 32-bit range in a single
        // table.
        std::int64_t read;
        std::int64_t expected;
    };
    const Number numbers[] = {
        {"GSNo", P::GSNo(), 1},
        {"ChannelID", P::ChannelID(), 1},
        {"RotaryPref", P::RotaryPref(), 1},
        {"UnFinishStageStep", P::UnFinishStageStep(), -1},
        {"AndroidNotifyID", P::AndroidNotifyID(), -1},
        {"AndroidNotifyID_Feast", P::AndroidNotifyID_Feast(), -1},
        {"AndroidNotifyID_Search", P::AndroidNotifyID_Search(), -1},
        {"UnFinishStageID", P::UnFinishStageID(), 0},
        {"UnFinishStageSN", P::UnFinishStageSN(), 0},
        {"CrusadeActID", P::CrusadeActID(), 0},
        {"LocalCheckFlag", P::LocalCheckFlag(), 0},
        {"IgnoreSoundDL", P::IgnoreSoundDL(), 0},
        {"GetPointId(3)", P::GetPointId(3), 0},
        {"LobbyFilterByte", P::LobbyFilterByte(), 0},
        {"GuildFilterByte", P::GuildFilterByte(), 0},
        {"GetPveAiType(0)", static_cast<std::int64_t>(P::GetPveAiType(0)), 1},
        {"GetPvpAiType(5)", static_cast<std::int64_t>(P::GetPvpAiType(5)), 1},
    };
    for (const Number& n : numbers) EXPECT_EQ(n.read, n.expected) << n.name;

    EXPECT_EQ(P::ChatAlpha(), 1.0f);
    EXPECT_EQ(P::BGMVol(), 0.5f);
    EXPECT_EQ(P::SEVol(), 0.5f);
    EXPECT_EQ(P::GSIp(), u"");
    EXPECT_EQ(P::AccountName(), u"");
    EXPECT_EQ(P::Password(), u"");
    EXPECT_EQ(P::J293AccountName(), u"");
    EXPECT_FALSE(P::GetVideoWatchLog().has_value());
    EXPECT_EQ(store().flushCount(), 0) << "reading never writes";
}

// Every setter's key per scope and its stored type and encoding. Player 42 in group 7; server number 2.
TEST_F(GPlayerPrefsTest, KeysScopesAndEncodings) {
    using P = GPlayerPrefs;
    struct Row {
        std::string key;
        // Deferred as a function because the store has to be emptied before each write.
        std::function<void()> write;
        SettingValue stored;
    };
    // Booleans are stored as the integers 1 and 0, and setting false writes a 0 instead of
    // removing the key. The stage serial is text because 4294967295 does not fit the store's
    // signed 32-bit integer.
    const std::vector<Row> rows = {
        // device
        {"BgmVol", [] { P::BGMVol(0.25f); }, 0.25f},
        {"SeVol", [] { P::SEVol(0.75f); }, 0.75f},
        {"NotifyApSwitch", [] { P::IsNotifyApOFF(true); }, 1},
        {"NotifyRuthSwitch", [] { P::IsNotifyRuthOFF(true); }, 1},
        {"NotifySearchSwitch", [] { P::IsNotifySearchOFF(false); }, 0},
        {"GSIp", [] { P::GSIp(u"10.0.0.1"); }, std::u16string(u"10.0.0.1")},
        {"AllSwitch", [] { P::IsLobbyFilterOFF(true); }, 1},
        {"GuildSwitch", [] { P::IsGuildFilterOFF(true); }, 1},
        {"ChannelID", [] { P::ChannelID(4); }, 4},
        {"ChatAlpha", [] { P::ChatAlpha(0.5f); }, 0.5f},
        {"SkipMail", [] { P::Setting_SkipMail(true); }, 1},
        {"PushMsg", [] { P::Setting_PushMsg(true); }, 1},
        {"IsShowHitEffect", [] { P::IsShowHitEffect(false); }, 0},
        {"LocalCheckFlag", [] { P::LocalCheckFlag(-9); }, -9},
        {"IgnoreSoundDL", [] { P::IgnoreSoundDL(2); }, 2},
        {"RotaryPref", [] { P::RotaryPref(10); }, 10},
        {"VideoWatchLog",
         [] {
             P::SetVideoWatchLog({{u"3_12", 1}});
         },
         std::u16string(uR"({"3_12":1})")},
        {"AndroidNotifyID", [] { P::AndroidNotifyID(17); }, 17},
        {"AndroidNotifyID_Feast", [] { P::AndroidNotifyID_Feast(18); }, 18},
        {"AndroidNotifyID_Search", [] { P::AndroidNotifyID_Search(19); }, 19},
        // server
        {"AccountName2", [] { P::AccountName(u"aki"); }, std::u16string(u"aki")},
        {"J293AccountName2", [] { P::J293AccountName(u"j293"); }, std::u16string(u"j293")},
        // player
        {"Map_3_42_7", [] { P::SetPointId(3, 65535); }, 65535},
        {"UnFinishStageID_42_7", [] { P::UnFinishStageID(1203); }, 1203},
        {"UnFinishStageStep_42_7", [] { P::UnFinishStageStep(2); }, 2},
        {"UnFinishStageSN_42_7", [] { P::UnFinishStageSN(4294967295u); }, std::u16string(u"4294967295")},
        {"IsAiOn_42_7", [] { P::IsAiOn(true); }, 1},
        {"IsAiFatal_42_7", [] { P::IsAiFatal(false); }, 0},
        {"AiType0_42_7", [] { P::SetPveAiType(0, EAiType::Critical); }, 2},
        {"AiTypePvp5_42_7", [] { P::SetPvpAiType(5, EAiType::FatalDef); }, 4},
        {"IsAiRush_42_7", [] { P::IsPveRush(true); }, 1},
        {"IsAiRushPvp_42_7", [] { P::IsPvpRush(true); }, 1},
        {"IsAiTwice_42_7", [] { P::IsAiTwice(true); }, 1},
        {"CrusadeActID_42_7", [] { P::CrusadeActID(65535); }, 65535},
        {"IsCrusadeFirstOpen_42_7", [] { P::IsCrusadeFirstOpen(true); }, 1},
        {"IsCrusadeFirstEnd_42_7", [] { P::IsCrusadeFirstEnd(true); }, 1},
    };
    for (const Row& row : rows) {
        // Without this, a key left by an earlier row could satisfy the check for a later one.
        store().deleteAll();
        // With server 2 the account rows must end in "2", while device and player keys must stay
        // unaffected by it.
        store().setInt("GSNo", 2);
        row.write();
        EXPECT_TRUE(holds(row.key, row.stored)) << row.key;
    }

    // A player key follows the login at the time of the call.
    store().deleteAll();
    P::IsAiOn(true);
    // The largest values of both numbers: they must be printed as unsigned, since a signed
    // conversion would put a minus sign into the key.
    GData::mPlayerLoginInfo = {4294967295u, 65535};
    EXPECT_EQ(P::GetPlayerUniqueStr(), "_4294967295_65535");
    EXPECT_FALSE(P::IsAiOn()) << "another player's key";
    P::IsAiOn(true);
    EXPECT_TRUE(store().hasKey("IsAiOn_4294967295_65535"));
    GData::mPlayerLoginInfo = {42, 7};
    // Nothing was copied or moved on the switch; returning to the first login finds its value
    // again.
    EXPECT_TRUE(P::IsAiOn());
}

TEST_F(GPlayerPrefsTest, ServerNumberSelectsTheAccountKeys) {
    using P = GPlayerPrefs;
    P::AccountName(u"first");
    P::Password(u"pw1");
    // For server number 1, the default, the key has no suffix. Higher numbers are appended, as in
    // AccountName3.
    EXPECT_TRUE(store().hasKey("AccountName"));
    EXPECT_TRUE(store().hasKey("Password"));

    P::GSNo(3);
    EXPECT_EQ(P::AccountName(), u"") << "AccountName3 is not stored yet";
    EXPECT_EQ(P::Password(), u"");
    P::AccountName(u"third");
    EXPECT_TRUE(holds("AccountName3", std::u16string(u"third")));

    // Changing the number only selects other keys, so going back to 1 reaches the values saved at
    // the beginning.
    P::GSNo(1);
    EXPECT_EQ(P::AccountName(), u"first") << "the old number's values stay";
    EXPECT_EQ(P::Password(), u"pw1");
}

// What each setter does to the store's flush count: "if changed" setters given the value they already read do not
// flush; flushing setters always do; the volumes never do.
TEST_F(GPlayerPrefsTest, FlushRules) {
    using P = GPlayerPrefs;
    // The expected flushes for the three calls of a row, in the order same, other, other again:
    // Flush gives 1, 1, 1, IfChanged gives 0, 1, 0 and NoFlush gives 0, 0, 0.
    enum Rule { Flush, IfChanged, NoFlush };
    struct Row {
        const char* name;
        Rule rule;
        std::function<void()> same;   // the value the setting reads on a fresh device
        std::function<void()> other;  // a different one
    };
    const Row rows[] = {
        {"GSIp", IfChanged, [] { P::GSIp(u""); }, [] { P::GSIp(u"h"); }},
        {"GSNo", IfChanged, [] { P::GSNo(1); }, [] { P::GSNo(2); }},
        {"AccountName", IfChanged, [] { P::AccountName(u""); }, [] { P::AccountName(u"a"); }},
        {"Password", IfChanged, [] { P::Password(u""); }, [] { P::Password(u"p"); }},
        {"J293AccountName", IfChanged, [] { P::J293AccountName(u""); }, [] { P::J293AccountName(u"j"); }},
        {"ChannelID", IfChanged, [] { P::ChannelID(1); }, [] { P::ChannelID(2); }},
        {"ChatAlpha", IfChanged, [] { P::ChatAlpha(1.0f); }, [] { P::ChatAlpha(0.3f); }},
        {"AndroidNotifyID", IfChanged, [] { P::AndroidNotifyID(-1); }, [] { P::AndroidNotifyID(5); }},
        {"AndroidNotifyID_Feast", IfChanged, [] { P::AndroidNotifyID_Feast(-1); }, [] { P::AndroidNotifyID_Feast(5); }},
        {"AndroidNotifyID_Search", IfChanged, [] { P::AndroidNotifyID_Search(-1); },
         [] { P::AndroidNotifyID_Search(5); }},
        {"BGMVol", NoFlush, [] { P::BGMVol(0.5f); }, [] { P::BGMVol(0.1f); }},
        {"SetSEVol", NoFlush, [] { P::SetSEVol(0.5f); }, [] { P::SetSEVol(0.1f); }},
        {"IsNotifyApOFF", Flush, [] { P::IsNotifyApOFF(false); }, [] { P::IsNotifyApOFF(true); }},
        {"IsShowHitEffect", Flush, [] { P::IsShowHitEffect(true); }, [] { P::IsShowHitEffect(false); }},
        {"RotaryPref", Flush, [] { P::RotaryPref(1); }, [] { P::RotaryPref(10); }},
        {"UnFinishStageSN", Flush, [] { P::UnFinishStageSN(0); }, [] { P::UnFinishStageSN(9); }},
        {"SetPointId", Flush, [] { P::SetPointId(1, 0); }, [] { P::SetPointId(1, 4); }},
        {"SetPveAiType", Flush, [] { P::SetPveAiType(1, EAiType::Attack); },
         [] { P::SetPveAiType(1, EAiType::Defend); }},
        {"StageRoundSetting", Flush, [] { P::StageRoundSetting(TStageRoundSetting{}); },
         [] { P::StageRoundSetting(TStageRoundSetting{.roundCount = 3}); }},
        {"SetVideoWatchLog", Flush, [] { P::SetVideoWatchLog({}); },
         [] {
             P::SetVideoWatchLog({{u"1_1", 1}});
         }},
    };
    for (const Row& row : rows) {
        // The "same" values are the defaults, so they count as unchanged only on an emptied store.
        // It also removes the GSNo written by an earlier row, which would redirect the account
        // keys.
        store().deleteAll();
        // Taken after deleteAll, so whatever that does to the counter stays out of the result.
        const int before = store().flushCount();
        row.same();
        const int afterSame = store().flushCount() - before;
        row.other();
        const int afterOther = store().flushCount() - before - afterSame;
        // Repeats the value just stored, which tells a comparison with the stored value from a
        // comparison with the default.
        row.other();
        const int afterRepeat = store().flushCount() - before - afterSame - afterOther;
        switch (row.rule) {
            case Flush:
                EXPECT_EQ(afterSame, 1) << row.name;
                EXPECT_EQ(afterOther, 1) << row.name;
                EXPECT_EQ(afterRepeat, 1) << row.name;
                break;
            case IfChanged:
                EXPECT_EQ(afterSame, 0) << row.name;
                EXPECT_EQ(afterOther, 1) << row.name;
                EXPECT_EQ(afterRepeat, 0) << row.name;
                break;
            // Counts cannot be negative, so a sum of 0 means that none of the three calls flushed.
            case NoFlush: EXPECT_EQ(afterSame + afterOther + afterRepeat, 0) << row.name; break;
        }
    }
}

TEST_F(GPlayerPrefsTest, BooleansAndNarrowNumbersRead) {
    using P = GPlayerPrefs;
    // Only exactly 1 is true, whatever the default.
    struct Row {
        std::int32_t stored;
        bool apOff;
        bool hitEffect;
    };
    // The two settings have opposite defaults, false and true, yet read alike for every stored
    // integer. A stored 2 or -1 is false even where the default is true, so the default stands in
    // only when there is no usable integer.
    for (const Row& r : {Row{1, true, true}, Row{0, false, false}, Row{2, false, false}, Row{-1, false, false}}) {
        store().setInt("NotifyApSwitch", r.stored);
        store().setInt("IsShowHitEffect", r.stored);
        EXPECT_EQ(P::IsNotifyApOFF(), r.apOff) << r.stored;
        EXPECT_EQ(P::IsShowHitEffect(), r.hitEffect) << r.stored;
    }
    // A key of another type reads as the default.
    store().setString("IsShowHitEffect", u"1");
    EXPECT_TRUE(P::IsShowHitEffect());

    P::IsLobbyFilterOFF(true);
    // The byte and the boolean are two views of the same key, so a write through one is visible
    // through the other.
    EXPECT_EQ(P::LobbyFilterByte(), 1);
    P::IsLobbyFilterOFF(false);
    EXPECT_EQ(P::LobbyFilterByte(), 0);
    // 257 is 256 + 1, so the low byte is 1. The boolean compares the whole integer with 1 and is
    // false, which means the two views can disagree for values outside 0 and 1.
    store().setInt("GuildSwitch", 257);
    EXPECT_EQ(P::GuildFilterByte(), 1) << "truncated to 8 bits";
    EXPECT_FALSE(P::IsGuildFilterOFF());
    store().setInt("CrusadeActID_42_7", 70000);
    // The value is cut to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(P::CrusadeActID(), 70000 - 65536);
}

TEST_F(GPlayerPrefsTest, VolumesClampOnlyThroughTheirSetFunctions) {
    using P = GPlayerPrefs;
    // There is only a lower bound: -0.2 becomes 0, while 1.5 is stored as it is.
    const std::pair<float, float> cases[] = {{-0.2f, 0.0f}, {0.0f, 0.0f}, {1.5f, 1.5f}, {0.3f, 0.3f}};
    for (const auto& [given, stored] : cases) {
        P::SetBGMVol(given);
        P::SetSEVol(given);
        EXPECT_EQ(P::BGMVol(), stored) << given;
        EXPECT_EQ(P::SEVol(), stored) << given;
    }
    // The overload with an argument writes directly, so callers that need the lower bound have to
    // use SetBGMVol or SetSEVol.
    P::BGMVol(-0.2f);
    EXPECT_EQ(P::BGMVol(), -0.2f) << "the property stores the value unchanged";
}

TEST_F(GPlayerPrefsTest, PasswordIsKeptSealedAndABadValueReadsAsNone) {
    using P = GPlayerPrefs;
    P::Password(u"s3cret-パス");
    // Reads the raw stored text, which the getter would already have deciphered.
    const std::u16string stored = store().getString("Password");
    EXPECT_EQ(stored.find(u"s3cret"), std::u16string::npos) << "never in the clear";
    // The prefix marks the sealed form; the getter also accepts values without it, as the older
    // one below.
    EXPECT_TRUE(stored.starts_with(u"A1:")) << engine::text::toUtf8(stored);
    EXPECT_EQ(P::Password(), u"s3cret-パス");

    const int flushes = store().flushCount();
    // The setter has to decipher the stored value before comparing. Comparing stored texts would
    // find a difference each time because of the nonce, and would flush on each login.
    P::Password(u"s3cret-パス");
    EXPECT_EQ(store().flushCount(), flushes) << "compared in plain text";
    // Saving another password in between is needed, as setting the same one again would be skipped
    // and leave the old text in place.
    P::Password(u"other");
    P::Password(u"s3cret-パス");
    EXPECT_NE(store().getString("Password"), stored) << "a fresh nonce each time: equal passwords store unalike";

    // A password stored the older way still reads, so a saved login keeps working; the next save seals it, also
    // when it saves the same password (as each login does).
    const std::u16string older = StringUtil::ToCryptDes(u"old-pass", u"30719645", u"41076203");
    store().setString("Password", older);
    EXPECT_EQ(P::Password(), u"old-pass");
    // A different password first: the normal replacement path, which drops the older form.
    P::Password(u"newer");
    EXPECT_TRUE(store().getString("Password").starts_with(u"A1:"));
    EXPECT_EQ(P::Password(), u"newer");
    store().setString("Password", older);
    // The plain texts are equal here, so the skip for unchanged values must not apply as long as
    // the stored form lacks the prefix. Otherwise the older form would stay for good.
    P::Password(u"old-pass");
    EXPECT_TRUE(store().getString("Password").starts_with(u"A1:")) << "the same password, sealed";
    EXPECT_EQ(P::Password(), u"old-pass");

    // Damaged values and a changed key: no password, a warning without the value, and the login can go on.
    P::Password(u"s3cret-パス");
    // Kept as a known good value, both as the base of the damaged variants and for the changed-key
    // check further down.
    const std::u16string sealed = store().getString("Password");
    std::u16string flipped = sealed;
    // Index 5 lies behind the three-character prefix, so the value is still recognised as sealed
    // and only its content is altered. Choosing between two letters guarantees that the character
    // really changes.
    flipped[5] = flipped[5] == u'A' ? u'B' : u'A';
    // Covers both forms: text that cannot be decoded, text that decodes to far too few bytes (four
    // base64 characters carry three), one altered character, and a value with its last four
    // characters cut off.
    const std::u16string damaged[] = {u"not base64!",    u"AAAA", u"A1:AAAA",
                                      u"A1:not base64!", flipped, sealed.substr(0, sealed.size() - 4)};
    for (const std::u16string& value : damaged) {
        store().setString("Password", value);
        // Cleared for each value, so the warning found below belongs to this read and not to an
        // earlier one.
        t.log().clear();
        EXPECT_EQ(P::Password(), u"") << engine::text::toUtf8(value);
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "does not decipher"));
        // The warning must not quote the stored text, because logs may be passed on.
        EXPECT_EQ(t.log().dump().find(engine::text::toUtf8(value)), std::string::npos);
    }
    // Puts the undamaged value back, so the failed read that follows is due to the changed key
    // alone.
    store().setString("Password", sealed);
    Secrets changed;
    changed.PW_STORE_KEY = u"another key";
    Secrets::Set(changed);
    EXPECT_EQ(P::Password(), u"");
    // A stored value that cannot be deciphered must not block saving: the setter still has to
    // replace it.
    P::Password(u"new");
    EXPECT_EQ(P::Password(), u"new") << "a new password is stored under the configured key";
}

TEST_F(GPlayerPrefsTest, AiTypesOnlyForTeamMembers) {
    using P = GPlayerPrefs;
    // Accepted positions are 0 to 5. Anything higher is dropped silently: no key is written,
    // nothing is flushed, and the caller gets no sign of it.
    P::SetPveAiType(6, EAiType::Defend);
    P::SetPvpAiType(200, EAiType::Defend);
    EXPECT_FALSE(store().hasKey("AiType6_42_7"));
    EXPECT_FALSE(store().hasKey("AiTypePvp200_42_7"));
    EXPECT_EQ(store().flushCount(), 0);
    EXPECT_EQ(P::GetPveAiType(6), EAiType::Attack);

    // Bypasses the setter, which would refuse position 6, to show that the getter builds the key
    // from whatever position it is given.
    store().setInt("AiType6_42_7", 3);
    EXPECT_EQ(P::GetPveAiType(6), EAiType::Defend) << "the getters have no bound";
    // The highest position the setter accepts.
    P::SetPveAiType(5, EAiType::FatalDef);
    EXPECT_EQ(P::GetPveAiType(5), EAiType::FatalDef);
    EXPECT_EQ(P::GetPvpAiType(5), EAiType::Attack) << "separate keys for pvp";
}

TEST_F(GPlayerPrefsTest, StageRoundRecordKeysAndInvertedBooleans) {
    using P = GPlayerPrefs;
    // Nothing is stored yet, so the default record is returned as a whole instead of being
    // assembled from missing fields.
    EXPECT_EQ(P::StageRoundSetting(), TStageRoundSetting{});
    EXPECT_TRUE(P::StageRoundSetting().isShake);

    // Set to differ from what missing keys would give, and with a negative count to show that
    // signs survive the round trip.
    TStageRoundSetting record;
    record.isOpenRoundMode = true;
    record.roundCount = 5;
    record.stopWhenBattleLose = false;
    record.autoRecoverAp = true;
    record.useRecoverApCount = 3;
    record.autoRebornBattle = true;
    record.useRebornBattleCount = -2;
    record.isRandomFriend = false;
    record.stopWhenCharLvMax = 2;
    record.isShake = false;
    P::StageRoundSetting(record);
    // The record spreads over eleven keys, but they are flushed together, so a save costs one
    // write-out.
    EXPECT_EQ(store().flushCount(), 1) << "one flush for the whole record";

    // Booleans are stored inverted in this record: true becomes 0 and false becomes 1. The numbers
    // are stored unchanged, and the first key is the marker saying that a record exists.
    const std::pair<const char*, std::int32_t> keys[] = {
        {"SaveStageRoundSetting_42_7", 1},
        {"IsOpenStageRound_42_7", 0},
        {"StageRoundCount_42_7", 5},
        {"StopWhenBattleLose_42_7", 1},
        {"AutoUseAP_42_7", 0},
        {"UseAPCount_42_7", 3},
        {"AutoReborn_42_7", 0},
        {"AutoRebornCount_42_7", -2},
        {"IsRandomFriend_42_7", 1},
        {"StopTeamLvMax_42_7", 2},
        {"IsShake_42_7", 1},
    };
    for (const auto& [key, value] : keys) EXPECT_TRUE(holds(key, value)) << key;
    EXPECT_EQ(P::StageRoundSetting(), record);

    // A missing field key reads 0: true for an inverted boolean, 0 for a number; any other value is false.
    store().deleteKey("IsShake_42_7");
    store().deleteKey("UseAPCount_42_7");
    // An inverted boolean is true only for exactly 0, so 2 reads as false, just as 1 does.
    store().setInt("IsRandomFriend_42_7", 2);
    // 65537 is 65536 + 1, and the count keeps 16 bits, so it reads as 1.
    store().setInt("StageRoundCount_42_7", 65537);
    // 258 is 256 + 2, and this field keeps 8 bits, so it reads as 2.
    store().setInt("StopTeamLvMax_42_7", 258);
    const TStageRoundSetting read = P::StageRoundSetting();
    EXPECT_TRUE(read.isShake);
    EXPECT_EQ(read.useRecoverApCount, 0);
    EXPECT_FALSE(read.isRandomFriend);
    EXPECT_EQ(read.roundCount, 1);
    EXPECT_EQ(read.stopWhenCharLvMax, 2);

    // Without the marker the record is the default, whatever else is stored.
    store().deleteKey("SaveStageRoundSetting_42_7");
    // The remaining field keys are still in the store, which shows that the marker alone decides
    // whether they are looked at.
    EXPECT_EQ(P::StageRoundSetting(), TStageRoundSetting{});
    // The marker is per player.
    P::StageRoundSetting(record);
    // Same first number, different second one: both are part of the key, so this login has no
    // marker of its own.
    GData::mPlayerLoginInfo = {42, 8};
    EXPECT_EQ(P::StageRoundSetting(), TStageRoundSetting{});
}

TEST_F(GPlayerPrefsTest, UnfinishedStageSerialAsDecimalText) {
    using P = GPlayerPrefs;
    P::UnFinishStageSN(4294967295u);
    EXPECT_EQ(P::UnFinishStageSN(), 4294967295u);
    // The whole text must be a number from 0 to 4294967295. One more, 4294967296, gives 0 instead
    // of wrapping, and "12x" gives 0 instead of its leading 12.
    const std::pair<std::u16string, std::uint32_t> texts[] = {
        {u"123", 123}, {u"abc", 0}, {u"-1", 0}, {u"4294967296", 0}, {u"", 0}, {u"12x", 0},
    };
    for (const auto& [text, value] : texts) {
        store().setString("UnFinishStageSN_42_7", text);
        EXPECT_EQ(P::UnFinishStageSN(), value) << engine::text::toUtf8(text);
    }
    // The getter asks the store for a string, so an integer 5 counts as no value and is not
    // converted.
    store().setInt("UnFinishStageSN_42_7", 5);
    EXPECT_EQ(P::UnFinishStageSN(), 0u) << "an integer under the key is not the text form";
}

TEST_F(GPlayerPrefsTest, VideoWatchLogAsCompactJson) {
    using P = GPlayerPrefs;
    P::SetVideoWatchLog({{u"3_12", 1}, {u"1_2", 1}});
    // No spaces, and the members keep the order in which they were given: sorting would have put
    // 1_2 first.
    EXPECT_EQ(store().getString("VideoWatchLog"), uR"({"3_12":1,"1_2":1})");
    const auto log = P::GetVideoWatchLog();
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->size(), 2u);
    EXPECT_EQ(log->at(u"3_12"), 1);

    P::SetVideoWatchLog({});
    // Callers can tell an empty log from none at all: the first is an optional holding an empty
    // map, the second has no value.
    ASSERT_TRUE(P::GetVideoWatchLog().has_value()) << "an empty log is a log";
    EXPECT_TRUE(P::GetVideoWatchLog()->empty());

    store().setString("VideoWatchLog", u"{not json");
    // Unparsable text gives no log, with a warning that names the key, and does not throw.
    EXPECT_FALSE(P::GetVideoWatchLog().has_value());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "VideoWatchLog"));
    // 300 exceeds a byte and "x" is not a number, so these two go, while 1 and the upper limit 255
    // stay. A bad member costs only itself, not the rest of the log.
    store().setString("VideoWatchLog", uR"({"1_1":1,"2_2":300,"3_3":"x","4_4":255})");
    const auto partial = P::GetVideoWatchLog();
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->size(), 2u) << "members without a byte value are dropped";
    EXPECT_EQ(partial->at(u"4_4"), 255);
}

}  // namespace
