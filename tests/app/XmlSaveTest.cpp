/*
 * Exercises saving and loading of typed objects as XML through text, files and player settings,
 * and the DES text encryption beneath the settings form. A sample object filled with edge values
 * goes out through one form and must come back equal, while damaged input must give an empty
 * optional and leave the stored data in place. The fixture owns a test engine whose log, settings
 * and directories the tests inspect. The save folder name and the secrets are static state shared
 * between tests, so the fixture puts them back after each one.
 */
#include "app/EAiType.h"
#include "app/GSecurity.h"
#include "app/GXmlSaveLoad.h"
#include "app/Secrets.h"
#include "engine/codec/Des.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Hex.h"
#include "engine/io/Files.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = engine::codec::Bytes;

struct TSaveItem {
    static constexpr std::string_view XmlName = "TSaveItem";
    std::uint16_t id = 0;
    std::u16string label;
    bool operator==(const TSaveItem&) const = default;
    // The serializer hands in an archive and the struct names its fields to it. The call order is
    // the element order in the document, so id is written before label, and the strings are the
    // element names that saved files depend on.
    template <class Ar>
    void XmlFields(Ar& ar) {
        ar("id", id)("label", label);
    }
};

struct TSaveData {
    static constexpr std::string_view XmlName = "TSaveData";
    std::int32_t level = 0;
    bool flag = false;
    float rate = 0.0f;
    double ratio = 0.0;
    std::int64_t serial = 0;
    std::uint64_t big = 0;
    std::int8_t delta = 0;
    // Enums travel as their number, not their name: the layout test expects FatalDef as 4.
    // Renumbering the enumerators would change the meaning of existing saves.
    EAiType ai = EAiType::Attack;
    std::u16string name;
    std::string tag;
    std::vector<std::int32_t> scores;
    // A fixed array cannot grow or shrink while loading, so it takes a different path from the
    // vectors: surplus elements in the document are dropped.
    std::array<std::uint8_t, 3> slots{};
    std::vector<TSaveItem> items;
    TSaveItem main;
    bool operator==(const TSaveData&) const = default;
    template <class Ar>
    void XmlFields(Ar& ar) {
        ar("level", level)("flag", flag)("rate", rate)("ratio", ratio)("serial", serial)("big", big)("delta", delta);
        ar("ai", ai)("name", name)("tag", tag)("scores", scores)("slots", slots)("items", items)("main", main);
    }
};

// Each value sits where a careless conversion would lose it. The integers are at the limits of
// their types, 1/3 needs the full precision of a double, and the name mixes outer spaces, XML
// special characters and an emoji that takes two UTF-16 units. The second item has an empty label,
// which must come back as an empty string.
TSaveData sample() {
    TSaveData d;
    d.level = -42;
    d.flag = true;
    d.rate = 0.1f;
    d.ratio = 1.0 / 3.0;
    d.serial = std::numeric_limits<std::int64_t>::min();
    d.big = std::numeric_limits<std::uint64_t>::max();
    d.delta = -128;
    d.ai = EAiType::FatalDef;
    d.name = u"  <Aki & \"Mio\">  ねこ 🐱 ";
    d.tag = "tag'1";
    d.scores = {3, -1, 2147483647};
    d.slots = {1, 2, 255};
    d.items = {{7, u"sword"}, {65535, u""}};
    d.main = {9, u"main"};
    return d;
}

using Save = GXmlSaveLoad<TSaveData>;

// Failures show the document, not the bytes of the object.
void PrintTo(const TSaveData& d, std::ostream* os) { *os << engine::text::toUtf8(Save::SerializeObject(d)); }

class XmlSaveTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test body early, so a changed folder or key cannot
    // leak into the next test. The member t is still alive here, because members are destroyed
    // after the destructor body.
    ~XmlSaveTest() override {
        XmlSaveLoadSet::mPath = "VrellBundle";
        Secrets::Set(Secrets{});
    }

    // The folder name is fixed here and does not follow mPath, so after a test changes mPath this
    // still points at the original folder.
    std::string persistentFile(std::string_view p) { return t.persistentDir() + "/VrellBundle/" + std::string(p); }

    engine::testkit::TestEngine t;
};

TEST_F(XmlSaveTest, SerializedTextLayout) {
    TSaveItem item{5, u"a<b"};
    const std::u16string text = GXmlSaveLoad<TSaveItem>::SerializeObject(item);
    EXPECT_EQ(text,
              u"\uFEFF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              u"<TSaveItem>\n"
              u"  <id>5</id>\n"
              u"  <label>a&lt;b</label>\n"
              u"</TSaveItem>\n");
    // The text starts with a BOM, so this also shows that the reader accepts one.
    EXPECT_EQ(GXmlSaveLoad<TSaveItem>::DeserializeObject(text), item);
    EXPECT_EQ(GXmlSaveLoad<TSaveItem>::StringToUTF8ByteArray(u"é"), (Bytes{0xC3, 0xA9})) << "no BOM";

    const std::string nested = engine::text::toUtf8(Save::SerializeObject(sample()));
    // These searches fix two spaces of indent for each level and the element names inside lists:
    // int for std::int32_t, unsignedByte for std::uint8_t, and XmlName for a struct.
    EXPECT_NE(nested.find("  <scores>\n    <int>3</int>\n"), std::string::npos) << nested;
    EXPECT_NE(nested.find("    <TSaveItem>\n      <id>7</id>"), std::string::npos) << nested;
    EXPECT_NE(nested.find("<slots>\n    <unsignedByte>1</unsignedByte>"), std::string::npos) << nested;
    // 0.1f widened to double would print as 0.10000000149011612. The short text shows that the
    // float is formatted as a float.
    EXPECT_NE(nested.find("<rate>0.1</rate>"), std::string::npos) << "shortest float text";
    EXPECT_NE(nested.find("<flag>true</flag>"), std::string::npos);
    EXPECT_NE(nested.find("<ai>4</ai>"), std::string::npos);
}

TEST_F(XmlSaveTest, ValuesSurviveEveryForm) {
    TSaveData odd = sample();
    odd.name = u"   ";
    // An XML reader turns a literal CR LF into a single LF, so this text survives only if the
    // writer escapes the carriage return.
    odd.tag = "line\r\nbreak\ttab";
    odd.rate = std::numeric_limits<float>::quiet_NaN();
    odd.ratio = -std::numeric_limits<double>::infinity();
    TSaveData tiny = sample();
    tiny.rate = std::numeric_limits<float>::denorm_min();
    tiny.ratio = std::numeric_limits<double>::max();
    const std::uint8_t codes[] = {0, 1, 0x5A, 0xFF};
    // Four objects times four codes times four forms gives 64 round trips. The same file and
    // settings names are reused, so each save also has to replace what the previous one left.
    for (const TSaveData& d : {sample(), odd, tiny, TSaveData{}}) {
        for (std::uint8_t code : codes) {
            const auto viaText = Save::DeserializeObject(Save::SerializeObject(d, code), code);
            Save::SaveXML(EXMLKind::Persistent, "f.xml", d, code);
            const auto viaFile = Save::LoadXml(EXMLKind::Persistent, "f.xml", code);
            Save::SaveXMLToPlayerPrefs(d, code, "save");
            const auto viaPrefs = Save::LoadXmlFromPlayerPrefs(code, "save");
            Save::SaveXML(EXMLKind::Resource, "r.xml", d, code);
            const auto viaResource = Save::LoadXml(EXMLKind::Resource, "r.xml", code);
            for (const auto* got : {&viaText, &viaFile, &viaPrefs, &viaResource}) {
                ASSERT_TRUE(got->has_value()) << "code " << int(code) << "\n" << t.log().dump();
                // NaN is unequal to itself, so the defaulted operator== would reject a correct
                // result. The rate is checked on its own, then set to 0 in both copies so that the
                // other fields can still be compared.
                if (std::isnan(d.rate)) {
                    EXPECT_TRUE(std::isnan((*got)->rate));
                    TSaveData a = **got, b = d;
                    a.rate = b.rate = 0;
                    EXPECT_EQ(a, b) << "code " << int(code);
                } else {
                    EXPECT_EQ(**got, d) << "code " << int(code);
                }
            }
        }
    }
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 0) << t.log().dump();
}

TEST_F(XmlSaveTest, FilesLiveInTheSaveFolder) {
    Save::SaveXML("slot1.xml", sample());
    const auto bytes = engine::io::readAll(persistentFile("slot1.xml"));
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GE(bytes->size(), 3u);
    EXPECT_EQ((Bytes(bytes->begin(), bytes->begin() + 3)), (Bytes{0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(Save::LoadXml("slot1.xml"), sample());

    // A code scrambles every byte of the file.
    Save::SaveXML("slot2.xml", sample(), 0x21);
    auto scrambled = engine::io::readAll(persistentFile("slot2.xml")).value();
    // XOR is its own inverse, so applying the code again must give the plain file. The BOM is
    // scrambled as well: 0xEF ^ 0x21 is 0xCE, which is why a load without the code finds no XML.
    for (std::uint8_t& b : scrambled) b ^= 0x21;
    EXPECT_EQ(scrambled, *bytes);
    EXPECT_FALSE(Save::LoadXml("slot2.xml").has_value()) << "read without the code";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "slot2.xml"));

    // The sub folder does not exist beforehand, so saving has to create the folders in a relative
    // name.
    Save::SaveXML(EXMLKind::Temporary, "sub/t.xml", sample(), 0);
    EXPECT_TRUE(engine::io::exists(t.temporaryDir() + "/VrellBundle/sub/t.xml"));
    // slot1.xml still exists under the first folder. It cannot be found now because the path is
    // built from mPath on each call, not remembered from the save.
    XmlSaveLoadSet::mPath = "Other";
    EXPECT_FALSE(Save::LoadXml("slot1.xml").has_value()) << "the folder is read at every call";
    Save::SaveXML("slot1.xml", TSaveData{});
    EXPECT_TRUE(engine::io::exists(t.persistentDir() + "/Other/slot1.xml"));
    // Has to be put back before the delete below, which would otherwise act on the copy in the
    // other folder.
    XmlSaveLoadSet::mPath = "VrellBundle";

    // Drops the warning that the slot2.xml load left behind, so that the zero count below covers
    // just the missing file.
    t.log().clear();
    Save::DeleteXML("slot1.xml");
    EXPECT_FALSE(engine::io::exists(persistentFile("slot1.xml")));
    Save::DeleteXML("slot1.xml");  // missing: nothing happens
    EXPECT_FALSE(Save::LoadXml("slot1.xml").has_value());
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 0) << "a missing save is silent";
}

TEST_F(XmlSaveTest, UnknownKindDoesNothing) {
    const auto kind = static_cast<EXMLKind>(3);
    // Gives the unknown kind a real file of the same name, so a fallback to the persistent folder
    // would show up as a deleted or loaded file.
    Save::SaveXML("f.xml", sample());
    Save::SaveXML(kind, "f.xml", sample(), 0);
    Save::DeleteXML(kind, "f.xml");
    EXPECT_FALSE(Save::LoadXml(kind, "f.xml", 0).has_value());
    EXPECT_TRUE(engine::io::exists(persistentFile("f.xml")));
    // The listing covers the whole engine root with subfolders, so a file written anywhere under
    // it would raise the count.
    EXPECT_EQ(engine::io::listFiles(t.root(), "", true).size(), 1u);
}

TEST_F(XmlSaveTest, BadFilesLoadAsNoneAndStay) {
    engine::io::createDirectories(t.persistentDir() + "/VrellBundle");
    struct Case {
        const char* what;
        std::string text;
        // A part of the expected log text. Field errors name the path of the field, such as
        // items/id, without the element of the list item in between.
        const char* warning;
    };
    // Numbers must be used up to their last character, so 3x fails instead of giving 3, and must
    // fit the field: 200 is above the 127 of an std::int8_t. One bad field rejects the whole
    // document, even deep in a list.
    const Case cases[] = {
        {"not XML", "\xEF\xBB\xBFnot <xml", "bad.xml"},
        {"cut short", "<TSaveData><level>3</level>", "bad.xml"},
        {"another root", "<Other><level>3</level></Other>", "root element <Other>"},
        {"a number that does not parse", "<TSaveData><level>3x</level></TSaveData>", "field level"},
        {"out of range", "<TSaveData><delta>200</delta></TSaveData>", "field delta"},
        {"nested", "<TSaveData><items><TSaveItem><id>-1</id></TSaveItem></items></TSaveData>", "field items/id"},
        {"a bad boolean", "<TSaveData><flag>yes</flag></TSaveData>", "field flag"},
        {"empty", "", "bad.xml"},
    };
    for (const Case& c : cases) {
        const std::string file = persistentFile("bad.xml");
        engine::io::writeAll(file, c.text);
        t.log().clear();
        EXPECT_FALSE(Save::LoadXml("bad.xml").has_value()) << c.what;
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, c.warning)) << c.what << "\n" << t.log().dump();
        EXPECT_TRUE(engine::io::exists(file)) << "a failed load deletes nothing: " << c.what;
    }
    // Missing elements keep their defaults, unknown ones are ignored, a fixed array keeps its length.
    engine::io::writeAll(persistentFile("old.xml"),
                         "<TSaveData><level>7</level><gone>1</gone><slots><a>4</a><a>5</a><a>6</a><a>7</a></slots>"
                         "<flag>1</flag></TSaveData>");
    const auto old = Save::LoadXml("old.xml");
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->level, 7);
    EXPECT_TRUE(old->flag);
    // The document holds four slots and the array three, so the 7 is dropped. Their elements are
    // called a, not unsignedByte, so the names inside a list are not checked. The flag written as
    // 1 counts as true.
    EXPECT_EQ(old->slots, (std::array<std::uint8_t, 3>{4, 5, 6}));
    EXPECT_EQ(old->name, u"");
    EXPECT_TRUE(old->items.empty());
}

TEST_F(XmlSaveTest, SettingsFormIsEncryptedUnflushedAndNeverDeletedOnFailure) {
    Save::SaveXMLToPlayerPrefs(sample(), "Team");
    EXPECT_EQ(t.settings().flushCount(), 0) << "durable with the next flush";
    const std::u16string stored = t.settings().getString("Team");
    ASSERT_FALSE(stored.empty());
    // DES works in blocks of 8 bytes and each byte takes two hex digits, so whole blocks come in
    // multiples of 16 characters.
    EXPECT_EQ(stored.size() % 16, 0u);
    for (char16_t c : stored) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    // The plain text is the XML without its BOM.
    const std::u16string plain = GSecurity::Decrypt(stored);
    EXPECT_TRUE(plain.starts_with(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << engine::text::toUtf8(plain);
    EXPECT_EQ(Save::LoadXmlFromPlayerPrefs("Team"), sample());

    EXPECT_FALSE(Save::LoadXmlFromPlayerPrefs("Absent").has_value());
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 0);

    // The values fail at different stages: no hex digits, three bytes that do not fill a block, a
    // readable text with the wrong root, and a readable text that is not XML. All four give the
    // same message with the settings key.
    const std::u16string bad[] = {u"ZZ", u"ABCDEF", GSecurity::Encrypt(u"<Other/>"), GSecurity::Encrypt(u"<no")};
    for (const std::u16string& value : bad) {
        t.settings().setString("Team", value);
        t.log().clear();
        EXPECT_FALSE(Save::LoadXmlFromPlayerPrefs("Team").has_value());
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "LoadXmlFromPlayerPrefs Error Team"));
        EXPECT_EQ(t.settings().getString("Team"), value) << "the stored value stays";
    }

    // Another configured secret cannot read it, but does not lose it either.
    t.settings().setString("Team", stored);
    Secrets other;
    other.XML_SAVE_KEY = u"1111111111";
    Secrets::Set(other);
    EXPECT_FALSE(Save::LoadXmlFromPlayerPrefs("Team").has_value());
    EXPECT_EQ(t.settings().getString("Team"), stored);
    // The same stored text becomes readable again, so the key is taken from the current secrets at
    // the time of the call.
    Secrets::Set(Secrets{});
    EXPECT_EQ(Save::LoadXmlFromPlayerPrefs("Team"), sample());
}

TEST_F(XmlSaveTest, ResourceAndFolderForms) {
    Save::SaveXML(EXMLKind::Resource, "cfg/team.xml", sample(), 0);
    // Resource files go under the data directory and, unlike the persistent and temporary kinds,
    // without the mPath folder.
    const std::string file = t.dataDir() + "/Resources/cfg/team.xml";
    EXPECT_TRUE(engine::io::exists(file));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "File written = " + file));
    EXPECT_EQ(Save::LoadXml(EXMLKind::Resource, "cfg/team.xml", 0), sample());
    Save::DeleteXML(EXMLKind::Resource, "cfg/team.xml");
    EXPECT_FALSE(engine::io::exists(file));
    EXPECT_FALSE(Save::LoadXml(EXMLKind::Resource, "cfg/team.xml", 0).has_value());

    const std::string folder = t.persistentDir() + "/pc";
    Save::SaveXMLToPC(folder, "a.xml", sample(), 0);
    EXPECT_TRUE(engine::io::isDirectory(folder));
    EXPECT_FALSE(engine::io::exists(folder + "/a.xml")) << "the folder forms write nothing here";
    Save::SaveXMLToPC(folder + "/b.xml", sample(), 0);
    EXPECT_TRUE(engine::io::listFiles(folder).empty());
    // A valid document is put there by hand, so the empty results below cannot be explained by a
    // missing file.
    engine::io::writeAll(folder + "/a.xml", engine::text::toUtf8(Save::SerializeObject(sample())));
    EXPECT_FALSE(Save::LoadXmlToPC(folder, "a.xml", 0).has_value());
    EXPECT_FALSE(Save::LoadXmlToPC(folder + "/a.xml", 0).has_value());
}

TEST(GSecurityTest, CipherTextShapeAndFailures) {
    engine::testkit::TestEngine t;
    struct Length {
        std::u16string plain;
        std::size_t digits;
    };
    // Padding adds 1 to 8 bytes: 7 characters fill one block and give 16 digits, while 8
    // characters need a second block and give 32. An empty text still takes one block. At two
    // bytes a character, 7 characters would already need 32 digits, so the text is encoded as
    // UTF-8.
    for (const Length& c : {Length{u"", 16}, Length{u"1234567", 16}, Length{u"12345678", 32}, Length{u"é", 16}}) {
        const std::u16string hex = GSecurity::Encrypt(c.plain);
        EXPECT_EQ(hex.size(), c.digits) << engine::text::toUtf8(c.plain);
        for (char16_t ch : hex) EXPECT_TRUE((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F'));
        EXPECT_EQ(GSecurity::Decrypt(hex), c.plain);
        EXPECT_EQ(GSecurity::Decrypt(engine::text::asciiLower(hex)), c.plain) << "either case";
        EXPECT_EQ(GSecurity::Decrypt(hex + u"7"), c.plain) << "a last odd digit is ignored";
    }
    // Failure is reported as the text N/A. An empty input fails too, since even an empty plain
    // text encrypts to 16 digits.
    for (std::u16string_view bad : {u"0011223344", u"XY00112233445566", u"", u"00112233445566778899AABBCCDDEEFF"})
        EXPECT_EQ(GSecurity::Decrypt(bad), u"N/A") << engine::text::toUtf8(bad);

    // An 8-byte key text is the DES key itself; other lengths go through MD5.
    const std::u16string explicitHex = GSecurity::Encrypt(u"abc", u"12345678", u"87654321");
    const auto direct = engine::codec::desCbcEncrypt(engine::codec::asBytes("12345678"),
                                                     engine::codec::asBytes("87654321"), engine::codec::asBytes("abc"));
    EXPECT_EQ(engine::text::toUtf8(explicitHex), engine::codec::hexEncode(direct.value()));
    const auto keyDigest = engine::codec::md5(engine::codec::asBytes("8094720387"));
    const auto key = GSecurity::CipherBytes(u"8094720387");
    // The comparison runs over the length of the key, so the key has to be the leading bytes of
    // the longer digest.
    EXPECT_TRUE(std::equal(key.begin(), key.end(), keyDigest.begin()));
    EXPECT_EQ(GSecurity::Decrypt(GSecurity::Encrypt(u"x"), u"8094720387", u"7029381750"), u"x")
        << "the short forms use the configured secrets";
    EXPECT_NE(GSecurity::Encrypt(u"x", u"", u""), u"") << "any key text works";
}

}  // namespace
