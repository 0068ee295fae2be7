/*
 * Pins constants that other code depends on and exercises the small helpers around them: the
 * device identifier, single-bit writes and the Secrets settings. The constant tests compare
 * against literals, so a changed value must be changed here as well. The Secrets tests work on one
 * process-wide object, which their fixture puts back to the built-in defaults after each test, and
 * they read the captured log to see that refused and accepted values stay out of it.
 */
#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/GWideCharConst.h"
#include "app/PhoneInfo.h"
#include "app/Secrets.h"
#include "engine/io/Files.h"
#include "engine/io/TempDir.h"
#include "engine/testkit/CaptureLog.h"
#include "rules/GFunction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Lengths are checked at compile time and chosen entries at run time, so an entry that was
// dropped, added or moved does not go unnoticed.
TEST(GConstTest, ArraysHaveTheirListedLengthsAndEnds) {
    static_assert(GConst::LV_MAX.size() == 11 && GConst::LV_MIN.size() == 11);
    static_assert(GConst::STAGEMAP_EFF_ID_AY.size() == 8 && GConst::STAGEMAP_EFFEX_ID_AY.size() == 8);
    static_assert(GConst::COLOR_AY.size() == 15 && GConst::NICO_COLOR_AY.size() == 5);
    static_assert(GConst::REWARD_SMALLPIC_AY.size() == 4);
    static_assert(GConst::WORD_CHECK.size() == 16 && GConst::DWORD_CHECK.size() == 32);
    static_assert(GConst::SEARCHTEAM_LIMIT_LV.size() == 5);
    static_assert(GConst::SEARCH_TIME.size() == 4 && GConst::SEARCH_TIME_VIP_LV.size() == 4);

    EXPECT_EQ(GConst::LV_MAX.front(), 50);
    EXPECT_EQ(GConst::LV_MAX.back(), 200);
    EXPECT_EQ(GConst::LV_MIN[6], 100);
    EXPECT_EQ(GConst::STAGEMAP_EFF_ID_AY[2], 11);
    EXPECT_EQ(GConst::STAGEMAP_EFFEX_ID_AY[5], 1);
    EXPECT_EQ(GConst::COLOR_AY.back(), u"[FF5858]");
    EXPECT_EQ(GConst::NICO_COLOR_AY.back(), u"[000000]");
    EXPECT_EQ(GConst::REWARD_SMALLPIC_AY[2], "UIp_002d");
    EXPECT_EQ(GConst::SEARCH_TIME_VIP_LV.back(), 9);
}

TEST(GConstTest, BitMasksHoldBitNAtIndexN) {
    // The index streamed at the end appears in the failure message. The unsigned 1 matters for bit
    // 31, which a signed int could not hold as a positive value.
    for (std::size_t n = 0; n < GConst::WORD_CHECK.size(); ++n) EXPECT_EQ(GConst::WORD_CHECK[n], 1u << n) << n;
    for (std::size_t n = 0; n < GConst::DWORD_CHECK.size(); ++n) EXPECT_EQ(GConst::DWORD_CHECK[n], 1u << n) << n;
    EXPECT_EQ(GConst::WORD_CHECK.back(), 32768u);
    EXPECT_EQ(GConst::DWORD_CHECK.back(), 2147483648u);
}

TEST(GConstTest, ValuesThatOtherCodeRelies) {
    EXPECT_EQ(GConst::DATA_LOAD_NUM, 107);
    EXPECT_EQ(GConst::FILE_NAME_AI_DATA, "AIChart_C");
    EXPECT_EQ(GConst::FILE_NAME_LEGAL_STR_DATA, "LegalStr");
    EXPECT_EQ(GConst::TRY_CONNECT_COUNT, 3);
    EXPECT_EQ(GConst::CONNECT_ERROR_STRID_SHIFT, 300);
    EXPECT_EQ(GConst::SORT_SAVE_FILE, "dat0048_{0}.sav");
    // Matches only a tag that closes itself: at least one character that is neither a slash nor a
    // closing bracket, then a slash and the closing bracket. Plain opening and closing tags do not
    // match.
    EXPECT_EQ(GConst::TAG_MATCH_PATTERN, u"<[^/>]+/>");
    EXPECT_EQ(GConst::POS_SPLIT_STR, u'_');
    EXPECT_EQ(GConst::ENDL, u"\n");
    EXPECT_EQ(GConst::CLR_STORE_SEL_TEXT, engine::Color(0.004f, 0.149f, 0.298f, 1.0f));
    EXPECT_EQ(GConst::CMP_POS_OFFSET, engine::Vec3(-72.0f, 72.0f, 0.0f));
    EXPECT_EQ(GConst::BAG_INDEX_NULL, -1);
    // The trailing slash lets a relative path be appended directly.
    EXPECT_EQ(GConst::URL_CACHING_DOMAIN.back(), '/');
}

TEST(GDefineTest, BuildSwitchesAndEndpoints) {
#ifdef NDEBUG
    // The debug switch must follow NDEBUG, the macro that also turns off the standard assert.
    EXPECT_FALSE(GDefine::_Debug);
#else
    EXPECT_TRUE(GDefine::_Debug);
#endif
    EXPECT_EQ(GDefine::_LoadType, EDataLoadType::Asset);
    EXPECT_EQ(static_cast<int>(GDefine::_Version), 0);
    EXPECT_EQ(GDefine::_StoreType, EStoreType::Platform);
    EXPECT_EQ(GDefine::_Channel, "Google");
    EXPECT_EQ(GDefine::GAME_SERVER_PORT, 5172);
    EXPECT_EQ(GDefine::LUR_SERVER_PORT, 5173);
    EXPECT_EQ(GDefine::VERSION, 20205);
    // Seconds, not hours: UTC+8 is 28800.
    EXPECT_EQ(GDefine::TIME_ZONE_OFFSET_TO_UTC, 8 * 3600.0);
    // Only its presence is checked, so the address can change without breaking the test.
    EXPECT_FALSE(GDefine::GAME_SERVER_IP.empty());
    EXPECT_EQ(GDefine::ENTRANCE_API, "c_status");
    EXPECT_EQ(GWideCharConst::Len_16 + GWideCharConst::Len_200, 216);
}

TEST(PhoneInfoTest, PlatformIdentifierAndInfoBits) {
    EXPECT_EQ(PhoneInfo::GetPlatform(), 2);

    EXPECT_EQ(PhoneInfo::GetPhoneUDID(), u"");
    // The three escaped bytes are one character in UTF-8; the result must hold it as a single
    // UTF-16 unit, which shows that the source's text is converted and not widened byte by byte.
    PhoneInfo::SetPhoneUDIDSource([] { return std::string("dev-\xE6\x97\xA5"); });
    EXPECT_EQ(PhoneInfo::GetPhoneUDID(), u"dev-日");
    // An empty source brings back the empty identifier and leaves nothing behind for other tests.
    PhoneInfo::SetPhoneUDIDSource({});
    EXPECT_EQ(PhoneInfo::GetPhoneUDID(), u"");

    struct Case {
        std::uint8_t before;
        std::uint8_t bit;
        bool on;
        std::uint8_t after;
    };
    // Clearing bit 7 of 0xFF gives 0x7F, and setting a bit that is already set changes nothing.
    // Bits 8 and 255 lie outside the byte and must leave it as it was, for setting and clearing
    // alike.
    const Case cases[] = {
        {0x00, 0, true, 0x01}, {0x00, 7, true, 0x80}, {0xFF, 7, false, 0x7F}, {0x81, 0, false, 0x80},
        {0x10, 4, true, 0x10}, {0x00, 8, true, 0x00}, {0xFF, 8, false, 0xFF}, {0x00, 255, true, 0x00},
    };
    for (const Case& c : cases) {
        // A copy, because SetPhoneInfo changes its argument in place and the message below still
        // needs the starting value.
        std::uint8_t info = c.before;
        PhoneInfo::SetPhoneInfo(info, c.bit, c.on);
        // The casts make the message print numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(info, c.after) << int(c.before) << " bit " << int(c.bit);
    }

    std::uint8_t b = 0;
    GFunction::SetBit0_7(b, 3, 5);  // any value of 1 or more sets
    EXPECT_EQ(b, 0x08);
    // A negative index is ignored like one that is too large, so bit 3 stays the only one set.
    GFunction::SetBit0_7(b, -1, 1);
    EXPECT_EQ(b, 0x08);
    GFunction::SetBit0_7(b, 3, 0);
    EXPECT_EQ(b, 0x00);
}

// Sends the log to a buffer for the length of a test. The sink must be detached in TearDown,
// before the buffer is destroyed with the fixture.
class SecretsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogSink(&log); }
    void TearDown() override {
        // Set replaces the process-wide object, so without this the overrides of one test would be
        // the starting values of the next.
        Secrets::Set(Secrets{});
        engine::setLogSink(nullptr);
    }
    engine::testkit::CaptureLog log;
};

TEST_F(SecretsTest, DefaultsAndOverridesWithoutLeakingValues) {
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_KEY, u"30719645");
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_IV, u"41076203");

    // An override changes only the members it names; the other one keeps its default.
    EXPECT_TRUE(Secrets::LoadOverrides(R"({"PW_DESCRYPT_KEY": "11112222"})"));
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_KEY, u"11112222");
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_IV, u"41076203");

    // What is usable is taken, the rest is skipped with its name only.
    EXPECT_FALSE(
        Secrets::LoadOverrides(R"({"PW_DESCRYPT_IV": "1234567", "Other": "x", "PW_DESCRYPT_KEY": "99990000"})"));
    // The refused value has seven characters where eight are needed, so the former one stays. The
    // call returned false, yet the valid key beside it was taken, as the next check shows: false
    // means that something was skipped, not that nothing was applied.
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_IV, u"41076203");
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_KEY, u"99990000");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "PW_DESCRYPT_IV must be 8 bytes"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "unknown member Other"));
    // The right digits as a JSON number are still refused, since this member must be a string; the
    // next two calls fail because the text is not an object or not JSON at all.
    EXPECT_FALSE(Secrets::LoadOverrides(R"({"PW_DESCRYPT_IV": 41076203})"));
    EXPECT_FALSE(Secrets::LoadOverrides("[1, 2]"));
    EXPECT_FALSE(Secrets::LoadOverrides("{not json"));
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_IV, u"41076203");
    // Covers accepted, refused and default values alike, over everything logged since the test
    // began.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("1234567"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("99990000"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("41076203"), std::string::npos) << line.text;
    }

    // Starts from the defaults, so replacing the whole object changes just this one key.
    Secrets custom;
    custom.PW_DESCRYPT_KEY = u"00000000";
    Secrets::Set(custom);
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_KEY, u"00000000");
}

// The exhibition wheel's access code is a setting like the keys: 9 characters, never in the log.
TEST_F(SecretsTest, TheExhibitionAccessCodeIsASettingOfNineCharacters) {
    EXPECT_EQ(Secrets::Get().EXHIBITION_ACCESS_CODE, u"240613857");
    EXPECT_TRUE(Secrets::LoadOverrides(R"({"EXHIBITION_ACCESS_CODE": "975318642"})"));
    EXPECT_EQ(Secrets::Get().EXHIBITION_ACCESS_CODE, u"975318642");
    // Five characters instead of nine: refused, and the code set before stays in force.
    EXPECT_FALSE(Secrets::LoadOverrides(R"({"EXHIBITION_ACCESS_CODE": "12345"})"));
    EXPECT_EQ(Secrets::Get().EXHIBITION_ACCESS_CODE, u"975318642");
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("975318642"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("12345"), std::string::npos) << line.text;
    }
}

// The client's configuration file is where the keys become settings; one named on the command line comes first.
TEST_F(SecretsTest, TheConfigurationFileOverridesTheShippedKeys) {
    engine::io::testing::TempDir dir;
    const std::string data = dir.path("data");
    ASSERT_TRUE(engine::io::createDirectories(data));
    const std::string inData = data + "/" + std::string(Secrets::CONFIG_FILE_NAME);
    const std::string named = dir.path("elsewhere.json");

    // With no file named on the command line, a missing one in the data folder is normal and
    // counts as success.
    EXPECT_TRUE(Secrets::LoadConfigFile("", data)) << "no file: the shipped keys";
    EXPECT_EQ(Secrets::Get().COMMAND_XOR_BYTE, Secrets{}.COMMAND_XOR_BYTE);

    ASSERT_TRUE(engine::io::writeAll(
        inData, R"({"window": 1, "secrets": {"COMMAND_XOR_BYTE": 90, "COMMAND_SHA1_KEY": "k-data"}})"));
    // Only the secrets object is read for settings; the window member beside it is no error.
    EXPECT_TRUE(Secrets::LoadConfigFile("", data));
    EXPECT_EQ(Secrets::Get().COMMAND_XOR_BYTE, 90);
    EXPECT_EQ(Secrets::Get().COMMAND_SHA1_KEY, u"k-data");
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_KEY, Secrets{}.PW_DESCRYPT_KEY);

    // Back to the defaults, so that values from the first file cannot be taken for values read
    // from the second.
    Secrets::Set(Secrets{});
    ASSERT_TRUE(engine::io::writeAll(named, R"({"secrets": {"PNG_XOR_BYTE": 17, "PW_DESCRYPT_IV": "short"}})"));
    EXPECT_FALSE(Secrets::LoadConfigFile(named, data)) << "a skipped key is reported";
    EXPECT_EQ(Secrets::Get().PNG_XOR_BYTE, 17);
    // The data folder's file still sets this byte to 90; the default shows that the two files are
    // not merged when one is named.
    EXPECT_EQ(Secrets::Get().COMMAND_XOR_BYTE, Secrets{}.COMMAND_XOR_BYTE) << "the named file, not the data folder's";
    EXPECT_EQ(Secrets::Get().PW_DESCRYPT_IV, Secrets{}.PW_DESCRYPT_IV);

    Secrets::Set(Secrets{});
    // Unlike the unnamed case, a named file that is missing or is not an object fails. There is no
    // fallback either: the data folder's valid file is still there, but its key must not appear.
    for (const std::string& broken : {dir.path("missing.json"), dir.path("list.json")}) {
        ASSERT_TRUE(engine::io::writeAll(dir.path("list.json"), "[1, 2]"));
        EXPECT_FALSE(Secrets::LoadConfigFile(broken, data)) << broken;
        EXPECT_EQ(Secrets::Get().COMMAND_SHA1_KEY, Secrets{}.COMMAND_SHA1_KEY) << broken;
    }
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("k-data"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("short"), std::string::npos) << line.text;
    }
}

}  // namespace
