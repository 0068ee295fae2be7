// The collection on the real road, headless, against the login road's peers: a guest who has met one character
// reaches the home page, and the client's own collection tour (tours/collection.flow, played by its runner) opens
// the collection from the bottom bar's menu, taps a character not met and one met, looks at their virtual cards and
// the met one's story page, and comes back to the collection by the back key each time, all through the input at
// the widgets' screen positions. What the pages show is read off the screens frame by frame, as a person watching.

#include "data/TCharacterData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UiReach.h"
#include "support/app/StartupRig.h"
#include "support/net/LoginRoad.h"
#include "support/net/PeerSettle.h"
#include "support/net/ServerPeer.h"
#include "support/tours/PlayTour.h"
#include "ui/character/UI_CharacterCollect.h"
#include "ui/character/UI_CharacterInfomation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace UI_CharacterCollectRoadTest_cpp {

using support::app::StartupRig;

// A character page seen on its file page: whose card, whether it is a virtual one, whether its story tab takes
// touches.
struct CardSeen {
    std::uint16_t npc = 0;
    std::uint32_t card = 0;
    bool isVirtual = false;
    bool storyTab = false;
    bool operator==(const CardSeen&) const = default;
};

bool Shown(engine::SceneObject& root, const std::string& path) {
    const engine::SceneObject* o = engine::widgets::findPath(path, &root);
    return o && o->activeInHierarchy();
}

TEST(UI_CharacterCollectRoadTest, ACharacterTappedInTheCollectionOpensItsVirtualCardAndStory) {
    peers::ServerPeer game;
    peers::ServerPeer second;
    peers::LoginRoad login;
    login.SetNewPlayersStartTutorial(false);
    login.Install(game, second);
    // The guest has met one character: its card's story page opens, the others' wait.
    login.SetPlayerEdit([](const std::u16string&, peers::LoginData& d) { d.collected.push_back({2, 100}); });
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    StartupRig rig(game, second, capture);
    ASSERT_TRUE(rig.StartToLogin());
    const std::optional<std::string> unread = support::tours::PlayTour("collection", engine::testkit::captureDir());
    ASSERT_FALSE(unread) << *unread;

    std::vector<CardSeen> cards;
    std::vector<std::uint16_t> stories;
    // Where the grid stood each time it was at rest: its clip offset and its first row.
    std::set<std::pair<float, std::int32_t>> gridAt;
    const auto over = [&] {
        if (UI_CharacterCollect::ExistAndVisible() && UI_CharacterCollect::Inst()->IsLoaded()) {
            const UI_CharacterCollect& grid = *UI_CharacterCollect::Inst();
            const engine::ScrollView* view = grid.IconScrollView();
            if (grid.SlidePanel() && view && !view->isMoving())
                gridAt.emplace(grid.SlidePanel()->clipOffset().y, grid.CurrentStartRow());
        }
        if (UI_CharacterInfomation::ExistAndVisible() && UI_CharacterInfomation::Inst()->IsLoaded()) {
            UI_CharacterInfomation& info = *UI_CharacterInfomation::Inst();
            const TCharacterData* card = info.Current();
            if (card && Shown(info.object(), "UI_CharacterInfomation/Info_File")) {
                const engine::SceneObject* tab =
                    engine::widgets::findPath("UI_CharacterInfomation/Tabs/B03", &info.object());
                const auto* box = tab ? tab->getComponent<engine::BoxCollider>() : nullptr;
                const CardSeen seen{card->BattleData().npcID, card->CardID, UI_CharacterInfomation::isVirtualData,
                                    box && box->enabled()};
                if (cards.empty() || cards.back().npc != seen.npc) cards.push_back(seen);
            }
            if (card && Shown(info.object(), "UI_CharacterInfomation/Info_Story") &&
                (stories.empty() || stories.back() != card->BattleData().npcID))
                stories.push_back(card->BattleData().npcID);
        }
        return support::tours::TourOver();
    };
    for (int leg = 0; leg < 4 && !support::tours::TourOver(); ++leg)
        rig.Engine().stepUntil(over, StartupRig::kMaxFrames, StartupRig::kWallTimeout);
    client::TourRunner::mCapturesDir.clear();
    client::TourRunner::mFlow.reset();
    client::TourRunner::mQuitAtEnd = true;
    const engine::testkit::CaptureLog& log = rig.Engine().log();
    ASSERT_TRUE(client::TourRunner::mPlayed) << log.dump();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << log.dump();

    // The character not met first, its story tab closed; then the met one, whose story page opened.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_NE(cards[0].npc, 2);
    EXPECT_TRUE(cards[0].isVirtual);
    EXPECT_FALSE(cards[0].storyTab) << "the story tab of a character not met takes no touches";
    EXPECT_EQ(cards[1].npc, 2);
    EXPECT_TRUE(cards[1].isVirtual) << "the collection shows a met character's virtual card too";
    EXPECT_NE(cards[1].card, 0u);
    EXPECT_TRUE(cards[1].storyTab);
    EXPECT_EQ(stories, (std::vector<std::uint16_t>{2}));
    // The grid came back where it was left each time, and the view asked nothing of the server.
    EXPECT_EQ(gridAt.size(), 1u);
    for (const wire::ClientFrame& f : game.requests()) EXPECT_FALSE(f.main == 2 && f.sub == 20) << "no lock request";
}

}  // namespace UI_CharacterCollectRoadTest_cpp
