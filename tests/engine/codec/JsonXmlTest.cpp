/*
 * Pins down the exact text that the JSON and XML writers produce and what the parsers accept or
 * refuse. Most checks compare whole strings, so a change in member order, spacing, number format
 * or indentation fails here even if the data means the same. Text that was written is also read
 * back, to show that nothing is lost on the way.
 */
#include "engine/codec/Json.h"
#include "engine/codec/Xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace engine::codec;

TEST(CodecJson, KeepsMemberOrderAndIsCompact) {
    Json j;
    // The names are added out of alphabetical order, so a container that sorts its members would
    // be noticed.
    j["zeta"] = 1;
    j["alpha"] = "x";
    j["mid"] = Json::array({1, 2});
    EXPECT_EQ(dumpJson(j), R"({"zeta":1,"alpha":"x","mid":[1,2]})");

    auto parsed = parseJson(" {\n\t\"b\" : 1 ,\r\n \"10\":true, \"a\":{\"y\":null,\"x\":[ ]} } ");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(dumpJson(*parsed), R"({"b":1,"10":true,"a":{"y":null,"x":[]}})");
    EXPECT_TRUE(parsed->contains("10")) << "integer-looking names are plain strings";
}

TEST(CodecJson, MalformedTextGivesNullopt) {
    // Covers empty input, unfinished values, a trailing comma, single quotes, a missing comma or
    // colon, a bare control character and extra text after a complete value.
    const char* bad[] = {"",      " ",         "{",   "{\"a\":}", "[1,]", "nul", "{'a':1}", "{} x", "\"unterminated",
                         "[1 2]", "{\"a\" 1}", "\x01"};
    for (const char* text : bad) EXPECT_FALSE(parseJson(text)) << '"' << text << '"';
}

TEST(CodecJson, NestingIsBounded) {
    // A depth of 2 gives "[[]]", which is well formed, so only the depth can be the reason for a
    // refusal.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(parseJson(nested(kMaxJsonDepth)));
    EXPECT_FALSE(parseJson(nested(kMaxJsonDepth + 1)));
    // Nothing is closed here, so the text is invalid at any limit; the point is that a million
    // levels end in a plain refusal and don't exhaust the stack.
    EXPECT_FALSE(parseJson(std::string(1000000, '[')));
    // Brackets inside strings do not count.
    EXPECT_TRUE(parseJson("[\"" + std::string(1000, '[') + "\\\"\"]"));
}

TEST(CodecJson, FloatsAreWrittenAsTheirShortestText) {
    const std::pair<float, const char*> cases[] = {
        {0.3f, "0.3"},     {0.1f, "0.1"}, {12.5f, "12.5"}, {-2.75f, "-2.75"}, {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100.0"},
    };
    // jsonFloat must return the double whose shortest text is also the float's: for 0.3f that is
    // the double 0.3, not the widened 0.30000001192092896. Whole numbers keep their ".0".
    for (const auto& [f, text] : cases) EXPECT_EQ(dumpJson(Json(jsonFloat(f))), text);
    EXPECT_EQ(dumpJson(Json(static_cast<double>(0.3f))), "0.30000001192092896") << "what jsonFloat avoids";

    // Whatever the text, it reads back as the same float.
    for (float f : {1e-7f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.0f, 0.0f, -0.0f}) {
        // The list takes in the largest float, the smallest normal and the smallest subnormal one.
        // 16777217 has no float of its own and is already 16777216 before it is written. Zero and
        // minus zero compare equal, so the sign of zero is not checked.
        auto back = parseJson(dumpJson(Json(jsonFloat(f))));
        ASSERT_TRUE(back);
        EXPECT_EQ(static_cast<float>(back->get<double>()), f);
    }
    EXPECT_TRUE(std::isnan(jsonFloat(std::numeric_limits<float>::quiet_NaN())));
}

TEST(CodecJson, InvalidUtf8IsReplacedWhenWritten) {
    // The byte 0xFF can't occur in UTF-8; it becomes U+FFFD, written as the three bytes EF BF BD.
    EXPECT_EQ(dumpJson(Json(std::string("a\xFF"))), "\"a\xEF\xBF\xBD\"");
}

TEST(CodecXml, WritesBomDeclarationAndTwoSpaceIndent) {
    pugi::xml_document doc;
    auto root = doc.append_child("save");
    root.append_attribute("version") = 2;
    auto item = root.append_child("item");
    item.append_attribute("id") = "7";
    // The ampersand is stored raw and escaped only on writing, so reading the text back must give
    // the plain character again.
    item.append_child(pugi::node_pcdata).set_value("caf\xC3\xA9 & co");
    root.append_child("empty");

    const std::string text = writeXml(doc);
    EXPECT_EQ(text,
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<save version=\"2\">\n"
              "  <item id=\"7\">caf\xC3\xA9 &amp; co</item>\n"
              "  <empty />\n"
              "</save>\n");

    auto back = parseXml(text);
    ASSERT_TRUE(back);
    // Writing the parsed document again gives the same bytes, so the indentation isn't taken in as
    // content and doesn't grow with each round.
    EXPECT_EQ(writeXml(*back), text);
    EXPECT_STREQ(back->child("save").child("item").text().get(), "caf\xC3\xA9 & co");
}

TEST(CodecXml, ReadsWithOrWithoutBomAndReplacesADeclaration) {
    for (const char* text : {"\xEF\xBB\xBF<a x=\"1\"/>", "<a x=\"1\"/>", "<?xml version=\"1.0\"?>\n<a x=\"1\"/>"}) {
        auto doc = parseXml(std::string_view(text));
        ASSERT_TRUE(doc) << text;
        EXPECT_EQ(doc->child("a").attribute("x").as_int(), 1);
    }

    pugi::xml_document withDecl;
    // pugixml drops the declaration by default; without the extra flag the document would have
    // none to replace.
    ASSERT_TRUE(withDecl.load_string("<?xml version=\"1.0\" encoding=\"latin1\"?><a/>",
                                     pugi::parse_default | pugi::parse_declaration));
    EXPECT_EQ(writeXml(withDecl), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a />\n");
}

TEST(CodecXml, MalformedTextGivesAnError) {
    // A lone byte order mark counts as malformed too, because no root element follows it.
    for (const char* text : {"<a>", "<a></b>", "\xEF\xBB\xBF", "<a x=1/>", "</a>"}) {
        // A new string for each text makes sure the message comes from this parse and not from an
        // earlier one.
        std::string error;
        EXPECT_FALSE(parseXml(std::string_view(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
