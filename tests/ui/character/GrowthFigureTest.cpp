// The growth presentation's figure: each card's Live2D figure loads once per screen and is then only shown or
// hidden; a card without one shows its picture and hides the figure.

#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/l2d/Runtime.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DModel.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_Character_Animation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Ani = UI_Character_Animation;

// Puts the figure bundles and an index naming their items into the test's data directory, reloads
// the resource index, and adds three card rows. The test opens the star-up for card 1 and then
// switches cards on that same screen through LoadL2D, comparing the current figure, its visibility
// and the number of cached figures. The order in SetUp matters: bundles and index are written
// before the reload, and the reload has settled before a screen opens.
class GrowthFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetStore();
        engine::l2d::initialize();
        ui_test::InstallLayouts(t);
        const std::string data = t.persistentDir() + "/data/";
        auto bytes = engine::io::readAll(data + "ResMagData.txt");
        ASSERT_TRUE(bytes);
        // The index is extended, not built anew, so entries already in it under other names stay.
        auto index = RMSData::Decode(*bytes);
        ASSERT_TRUE(index);
        std::string error;
        for (auto& [path, bundle] : content::figureCharacterBundles()) {
            const std::string file = data + path;
            ASSERT_TRUE(engine::io::createDirectories(file.substr(0, file.rfind('/'))));
            ASSERT_TRUE(bundle.writeBinary(file, error)) << error;
            // Drops a four-character extension, then splits at the last slash: "a/b/c.xyz" gives
            // the stem "a/b/c" and from it ResData("c", "a/b").
            const std::string stem = path.substr(0, path.size() - 4);
            const auto slash = stem.rfind('/');
            for (const auto& item : bundle.items())
                index->insert_or_assign(item.name, ResData(stem.substr(slash + 1), stem.substr(0, slash)));
        }
        ASSERT_TRUE(engine::io::writeAll(data + "ResMagData.txt", RMSData::Encode(*index)));
        FrameTaskManager::StartFrameTaskEx(RMS::Inst()->ReLoadRD());
        ASSERT_TRUE(ui_test::SettleFrameTasks(t, 400));
        for (std::uint16_t c : {1, 2, 6})
            GData::mBattleCharDic[c] = {.charID = c, .npcID = c, .picID = c, .rareVal = 3};
    }
    // The screen is destroyed and two frames run before the store is emptied, so the card rows
    // outlast the screen.
    void TearDown() override {
        Ani::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
    }
    void Settle() { ASSERT_TRUE(ui_test::SettleFrameTasks(t, 400)); }

    engine::testkit::TestEngine t;
};

TEST_F(GrowthFigureTest, EachFigureLoadsOnceAndAPictureHidesIt) {
    TCharacterData card;
    card.CardID = 1;
    card.Level = 10;
    Ani::Inst()->Value_StarUpAni_Open(card, [] {});
    ASSERT_TRUE(t.stepUntil([] { return Ani::Inst()->IsLoaded(); }, 300));
    Settle();
    Ani& ani = *Ani::Inst();
    L2DModel* first = ani.Figure();
    ASSERT_NE(first, nullptr) << "the star-up opens with the card's figure";
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(ani.CachedFigures(), 1u);

    ani.LoadL2D(nullptr, 2);
    Settle();
    ASSERT_NE(ani.Figure(), nullptr);
    EXPECT_NE(ani.Figure(), first);
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(ani.CachedFigures(), 2u);

    // Back to the first card: from the cache, at once, nothing loaded.
    ani.LoadL2D(nullptr, 1);
    // There is no Settle before this check, so a figure that took frames to load would fail it.
    EXPECT_EQ(ani.Figure(), first);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(ani.CachedFigures(), 2u);

    // A card without a figure: its picture, and the figure hidden.
    auto* tex = Ani::Inst()->object().transform().find(
        "UI_Character_Animation/CharacterStartUp/CharacterStarUp/"
        "CharacterTexture");
    ASSERT_NE(tex, nullptr);
    engine::TextureWidget* picture = tex->object().getComponent<engine::TextureWidget>();
    // Hidden first, so that the activeSelf check below shows that LoadL2D turned the picture on.
    picture->object().setActive(false);
    ani.LoadL2D(picture, 6);
    Settle();
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(picture->object().activeSelf());
    EXPECT_EQ(ani.CachedFigures(), 2u);
}

}  // namespace
