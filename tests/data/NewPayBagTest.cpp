/*
 * Loads the two offer lists of the pay-bag file into one dictionary, then tests the mark that
 * tells the player an offer on sale has not been seen yet. The mark comes from comparing the ids
 * on sale with a small JSON file of seen ids, which saving rewrites. The dictionaries, the flags
 * and the file paths are all global, so the fixture resets the store and points the paths at a
 * fresh temporary directory around each test. The comparison also runs only while its own flag is
 * clear, so a test that wants a second comparison must clear that flag first.
 */
#include "DataTest.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "packet/PacketData.h"
#include "support/TableWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using support::TableWriter;
using namespace support::tables;

namespace {

// Takes the full year, while a table row holds it as one byte counted from 2000: At(2024, 2, 29,
// 23) equals the bytes 24, 2, 29, 23.
engine::DateTime At(int y, int m, int d, int h) { return engine::DateTime::tryMake(y, m, d, h).value(); }

class NewPayBagTest : public DataTest {
protected:
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // string literal. The old paths are saved before the new ones are set, or the destructor would
    // have nothing to go back to.
    NewPayBagTest() {
        GData::ResetStore();
        char pattern[] = "/tmp/gdata-newpaybag-XXXXXX";
        root_ = mkdtemp(pattern);
        saved_ = engine::io::paths();
        engine::io::setPaths(engine::io::Paths(root_ + "/persistent", root_ + "/temporary", root_ + "/data"));
    }
    ~NewPayBagTest() override {
        engine::io::setPaths(saved_);
        std::filesystem::remove_all(root_);
        GData::ResetStore();
    }

    // Replaces the offers on sale, using the id as both key and value, the same shape the seen
    // file has. The count is a separate field and has to be set along with the dictionary.
    static void OnSale(std::initializer_list<int> ids) {
        GData::mNewPayBagIDDic.clear();
        for (int id : ids) GData::mNewPayBagIDDic[id] = id;
        GData::mNewPayBagCount = static_cast<int>(ids.size());
    }
    // The temporary root starts empty, so the data directory is made before the file is written.
    static void WriteSeen(const std::string& text) {
        engine::io::createDirectories(engine::io::paths().persistent() + "/data");
        engine::io::writeAll(GData::GetNewPayBagISavePath(), text);
    }
    static std::optional<std::string> SeenText() { return engine::io::readText(GData::GetNewPayBagISavePath()); }

    std::string root_;
    engine::io::Paths saved_;
};

TEST_F(NewPayBagTest, LoadsBothListsIntoOneTableFirstIdWins) {
    const TNewPayBagData first{.id = 3,
                               .sortId = 2,
                               .bannerStr = u"bn03",
                               .count = 1,
                               .cashflowId = u"bag03",
                               .packageId = 501,
                               .packageId2 = 502,
                               .startTime = At(2025, 6, 1, 10),
                               .endTime = At(2025, 6, 30, 23),
                               .instructions = u"Once only"};
    const TNewPayBagData second{.id = 8,
                                .sortId = 1,
                                .bannerStr = u"bn08",
                                .count = 5,
                                .kind = 2,
                                .parameter = 77,
                                .packageId = 801,
                                .startTime = At(2025, 1, 1, 0),
                                .endTime = At(2026, 1, 1, 0)};
    // The same id as the first list's offer but with the other offer's contents. If the later row
    // won, id 3 would show the banner bn08.
    TNewPayBagData again = second;
    again.id = 3;
    PacketData pd = NewPaybag_C({first}, {second, again}).packet();
    GData::LoadDataFile(GConst::FILE_NAME_NEWPAYBAG_DATA, pd);
    EXPECT_EQ(pd.Index(), pd.Size());
    ASSERT_EQ(GData::mNewPayBagDataDic.size(), 2u);
    const TNewPayBagData& a = GData::mNewPayBagDataDic.at(3);
    EXPECT_EQ(a.bannerStr, u"bn03");
    EXPECT_EQ(a.cashflowId, u"bag03");
    EXPECT_EQ(a.kind, 0);
    EXPECT_EQ(a.packageId2, 502);
    EXPECT_EQ(a.startTime, At(2025, 6, 1, 10));
    EXPECT_EQ(a.endTime, At(2025, 6, 30, 23));
    EXPECT_EQ(a.instructions, u"Once only");
    const TNewPayBagData& b = GData::mNewPayBagDataDic.at(8);
    EXPECT_EQ(b.cashflowId, u"");
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.parameter, 77);
    EXPECT_EQ(b.count, 5);
    EXPECT_EQ(UI_Downloading::mLoadProgress, Steps(1));
}

TEST_F(NewPayBagTest, AYearByteOfZeroOrAnImpossibleDateIsTheZeroDate) {
    TableWriter file;
    file.i32(2);
    // Dates are four raw bytes: year, month, day, hour. The start has year byte 0 and the end has
    // month 13, and both give the zero date without disturbing the fields after them.
    file.u8(1).u8(0).str(u"").u8(1).i32(0).i32(0).str(u"").raw({0, 6, 1, 10}).raw({25, 13, 1, 0}).str(u"");
    // February 29 does not exist in 2025, so the start becomes the zero date, but it does in 2024,
    // so the end is kept.
    file.u8(2).u8(0).str(u"").u8(1).i32(0).i32(0).str(u"").raw({25, 2, 29, 0}).raw({24, 2, 29, 23}).str(u"");
    file.i32(0);
    PacketData pd = file.packet();
    GData::LoadNewPayBagData(pd);
    EXPECT_EQ(GData::mNewPayBagDataDic.at(1).startTime, engine::DateTime());
    EXPECT_EQ(GData::mNewPayBagDataDic.at(1).endTime, engine::DateTime());
    EXPECT_EQ(GData::mNewPayBagDataDic.at(2).startTime, engine::DateTime());
    EXPECT_EQ(GData::mNewPayBagDataDic.at(2).endTime, At(2024, 2, 29, 23));
    EXPECT_EQ(TNewPayBagData{}.startTime, engine::DateTime::fromUnixSeconds(0));
}

// Ids are matched one by one, whatever their order in the file. With 3 and 7 on sale, a file of 3
// and 9 has the right count but still raises the mark for 7. A missing file, broken text or a JSON
// array counts as nothing seen, and with nothing on sale there is no mark. The value 259 is 0x103,
// whose low byte is 3.
TEST_F(NewPayBagTest, TheMarkShowsWhenAnOfferOnSaleWasNotSeen) {
    struct Case {
        std::initializer_list<int> onSale;
        std::optional<std::string> seenFile;
        bool mark;
    } cases[] = {
        {{3, 7}, R"({"3":3,"7":7})", false},
        {{3, 7}, R"({"7":7, "3":3})", false},
        {{3, 7}, R"({"3":3})", true},
        {{3, 7}, R"({"3":3,"9":9})", true},
        {{3, 7}, std::nullopt, true},
        {{3, 7}, "not json", true},
        {{3, 7}, R"([3,7])", true},
        {{}, std::nullopt, false},
        {{}, R"({"3":3})", false},
        // Only the low byte of a seen value names the offer.
        {{3}, R"({"3":259})", false},
    };
    for (const Case& c : cases) {
        // Without clearing the checked flag, the cases after the first would skip the comparison
        // and see a stale mark.
        GData::mCheckedNewPayBagHint = false;
        GData::mShowNewPayBagHint = false;
        std::filesystem::remove(GData::GetNewPayBagISavePath());
        if (c.seenFile) WriteSeen(*c.seenFile);
        OnSale(c.onSale);
        GData::ChkNewPayBagHasChange();
        EXPECT_EQ(GData::mShowNewPayBagHint, c.mark) << c.seenFile.value_or("(no file)");
        EXPECT_TRUE(GData::mCheckedNewPayBagHint);
    }
}

TEST_F(NewPayBagTest, TheComparisonRunsOncePerRun) {
    OnSale({3, 7});
    WriteSeen(R"({"3":3,"7":7})");
    GData::ChkNewPayBagHasChange();
    EXPECT_FALSE(GData::mShowNewPayBagHint);
    // Neither 4 nor 5 is in the seen file, so a second comparison would raise the mark. It stays
    // down because the checked flag is already set.
    OnSale({4, 5});
    GData::ChkNewPayBagHasChange();
    EXPECT_FALSE(GData::mShowNewPayBagHint);
}

TEST_F(NewPayBagTest, SavingWritesTheOffersOnSaleAndReadsBackAsSeen) {
    OnSale({});
    GData::SaveNewPayBagIDList();
    EXPECT_EQ(SeenText(), "{}");
    OnSale({3, 7});
    GData::SaveNewPayBagIDList();
    EXPECT_EQ(SeenText(), R"({"3":3,"7":7})");
    GData::ChkNewPayBagHasChange();
    EXPECT_FALSE(GData::mShowNewPayBagHint);
}

}  // namespace
