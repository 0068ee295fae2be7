/*
 * Checks how a character id is turned into picture names, and how profession and rarity are turned
 * into sprite names. The picture functions look for a Live2D name in the resource index and fall
 * back to the CBPNG and T2D names when it is not held. The fixture supplies the row of character
 * 5, and each test decides for itself whether a resource manager exists. Ids without a row, such
 * as 77, exercise the defaults.
 */
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"

#include "support/tables/StoreRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Character 5 is put in after the reset, because a reset that came later would remove its row
// again.
class CharPicNameTest : public ::testing::Test {
protected:
    CharPicNameTest() {
        GData::ResetStore();
        support::rows::PutCardFive();
    }
    ~CharPicNameTest() override { GData::ResetStore(); }

    // This call brings the resource manager into being, so a test that needs to run without one
    // must not use it.
    static void Index(const std::vector<std::string>& names) {
        for (const std::string& n : names) RMS::Inst()->RD.AddData(n, ResData("l2d", "chars"));
    }

    engine::testkit::TestEngine t;
};

TEST_F(CharPicNameTest, TheLive2DNameWinsOnlyWhenTheIndexHoldsItForTheFullModelID) {
    struct Case {
        const char* what;
        std::vector<std::string> index;
        std::uint16_t charID;
        bool live2D;
        std::u16string pic, t2d;
    };
    const std::vector<Case> cases = {
        {"held", {"L2D205_2"}, 5, true, u"L2D205_2", u"L2D205_2"},
        {"missing", {"CBPNG205_2", "T2D205_2"}, 5, false, u"CBPNG205_2", u"T2D205_2"},
        {"only the picture id", {"L2D205"}, 5, false, u"CBPNG205_2", u"T2D205_2"},
        {"names are case-sensitive", {"l2d205_2"}, 5, false, u"CBPNG205_2", u"T2D205_2"},
        {"unknown character: the default model", {"L2D10003"}, 77, true, u"L2D10003", u"L2D10003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index outlives a case. Without this, L2D205_2 from the first case would still be
        // held in the second and turn its expected CBPNG205_2 into a Live2D name.
        RMS::Inst()->RD.ResDataList.clear();
        Index(c.index);
        EXPECT_EQ(GFunction::ChkCharacterLive2D(c.charID), c.live2D);
        EXPECT_EQ(GFunction::GetCharPicName(c.charID), c.pic);
        EXPECT_EQ(GFunction::GetT2DCharPicName(c.charID), c.t2d);
    }
}

TEST_F(CharPicNameTest, WithoutAResourceManagerNothingIsLive2DAndNoneIsMade) {
    EXPECT_FALSE(GFunction::ChkCharacterLive2D(5));
    EXPECT_EQ(GFunction::GetCharPicName(5), u"CBPNG205_2");
    EXPECT_EQ(GFunction::GetT2DCharPicName(5), u"T2D205_2");
    // The three queries above must not create the manager as a side effect of asking for it.
    EXPECT_FALSE(RMS::IsExist());
}

TEST_F(CharPicNameTest, ClassAndRaritySpritesCoverTheirRangesAndFallBackOutsideThem) {
    struct Pro {
        std::int32_t profession;
        const char* pic;
    };
    for (const Pro& p : std::vector<Pro>{{-1, ""}, {0, "class_00"}, {6, "class_06"}, {7, ""}, {255, ""}})
        EXPECT_EQ(GFunction::GetProfessionPic(p.profession), p.pic) << p.profession;

    struct Rare {
        std::int32_t rarity;
        const char* withStars;
        const char* plain;
    };
    // The starred frame is held to 0 through 6, so 9 shows as 06_SSSSRs. The plain one has its own
    // frames for 3 and 4, shares 00_Ns_05 between 5 and 6, and drops back to 00_Ns above that.
    const std::vector<Rare> frames = {
        {-1, "00_Ns", "00_Ns"},      {0, "00_Ns", "00_Ns"},        {1, "01_Ns", "00_Ns"},
        {2, "02_Rs", "00_Ns"},       {3, "03_SRs", "00_Ns_03"},    {4, "04_SSRs", "00_Ns_04"},
        {5, "05_SSSRs", "00_Ns_05"}, {6, "06_SSSSRs", "00_Ns_05"}, {9, "06_SSSSRs", "00_Ns"},
    };
    for (const Rare& r : frames) {
        SCOPED_TRACE(r.rarity);
        EXPECT_EQ(GFunction::GetRarityFrame(r.rarity, true), r.withStars);
        EXPECT_EQ(GFunction::GetRarityFrame(r.rarity, false), r.plain);
    }

    EXPECT_EQ(GFunction::GetCharacterProfessionPic(5), "class_03");
    EXPECT_EQ(GFunction::GetCharacterRarityPic(5), "04_SSRs") << "the character's frame shows its stars";
    EXPECT_EQ(GFunction::GetCharacterProfessionPic(77), "class_00") << "an unknown character reads as profession 0";
    EXPECT_EQ(GFunction::GetCharacterRarityPic(77), "00_Ns");
}

}  // namespace
