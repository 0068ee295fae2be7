// The generated sample set is the client's own content: every table of the start-up must be in it and load
// without a single warning, and the families' references must meet.

#include "DataTest.h"
#include "data/TBattleCharData.h"
#include "data/THomeData.h"

#include "app/GConst.h"
#include "content/build/FigureCharacters.h"
#include "data/DataLoadOrder.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "support/tables/SampleData.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

class SampleDataTest : public FreshStoreDataTest {};

TEST_F(SampleDataTest, SmallSetLoadsEveryTableCleanly) {
    const auto files = support::sample::sampleTables(support::sample::kSmall);
    const auto result = support::sample::loadIntoStore(files);
    EXPECT_TRUE(result.missing.empty()) << ::testing::PrintToString(result.missing);
    EXPECT_EQ(result.loaded, GConst::DATA_LOAD_NUM + 2);
    EXPECT_EQ(log_.count(engine::LogLevel::Warning), 0) << log_.dump();
    EXPECT_EQ(log_.count(engine::LogLevel::Error), 0) << log_.dump();
    // Every loader steps the bar once, except the six that do not and the two whole texts.
    EXPECT_FLOAT_EQ(UI_Downloading::mLoadProgress, Steps(GConst::DATA_LOAD_NUM - 6 + 2));
    EXPECT_FALSE(GData::mCommonStrDic.empty());
    EXPECT_FALSE(GData::mLegalText.empty());
    // The character page and the home stand a card's figure up through its talk group: each sample card with a
    // figure or a picture names a group that shows that card.
    std::vector<int> shown;
    for (int c = 1; c <= content::kFigureCharacterCount; ++c) shown.push_back(c);
    shown.push_back(content::kPictureCharacter);
    for (const int c : shown) {
        const auto row = GData::mBattleCharDic.find(static_cast<std::uint16_t>(c));
        ASSERT_NE(row, GData::mBattleCharDic.end()) << c;
        const auto talk = GData::mHometownTalkData.find(row->second.live2DActionId);
        ASSERT_NE(talk, GData::mHometownTalkData.end()) << "card " << c << " names no talk group";
        EXPECT_EQ(talk->second.charId, c);
    }
}

TEST_F(SampleDataTest, EveryLoaderOfTheStoreHasItsFileInTheSet) {
    const auto files = support::sample::sampleTables(support::sample::kSmall);
    for (std::string_view file : GData::LoadableFiles()) EXPECT_TRUE(files.contains(file)) << file;
    std::set<std::string_view> order(gdata::kDataLoadOrder.begin(), gdata::kDataLoadOrder.end());
    EXPECT_EQ(order.size(), gdata::kDataLoadOrder.size()) << "a file is listed twice";
}

// A loader that ran into the end of its bytes, or into bytes it refuses, fails its file: the load step must not
// take a damaged table for a loaded one. An empty file is a table without rows.
TEST_F(SampleDataTest, LoadingAFileFailsForBytesCutShortOrRefused) {
    const auto files = support::sample::sampleTables(support::sample::kSmall);
    PacketData pd;
    const auto load = [&](std::string_view file, std::vector<std::uint8_t> bytes) {
        pd.Clear();
        pd.PushBytes(bytes);
        return GData::LoadDataFile(file, pd);
    };
    for (std::string_view file : GData::LoadableFiles()) {
        SCOPED_TRACE(std::string(file));
        const std::vector<std::uint8_t>& bytes = files.at(std::string(file));
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(load(file, bytes));
        EXPECT_TRUE(load(file, {}));
        EXPECT_FALSE(load(file, {bytes.begin(), bytes.end() - 1}));
    }
    // Refused without a cut: a help group with a negative page count.
    EXPECT_FALSE(load(GConst::FILE_NAME_HELPSTR_DATA, {1, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(load("NoSuchTable", files.begin()->second));
}

TEST_F(SampleDataTest, GenerationIsDeterministic) {
    EXPECT_EQ(support::sample::sampleTables(support::sample::kSmall),
              support::sample::sampleTables(support::sample::kSmall));
}

}  // namespace
