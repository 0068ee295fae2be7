/*
 * Builds UI bundles from layout files written to a temporary folder, then opens the results as the
 * engine would. BuildUiContent reads the layouts, gathers the sprite names they use, draws the
 * atlases and returns a bundle writer for each package path, or false with an error text. The
 * tests follow that path from item names, through loading an atlas by name, to a frame drawn from
 * the built prefab. The last test measures the real sample content instead of a made-up folder.
 */
#include "content/build/UiContent.h"

#include "app/ZLibUtil.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Atlas.h"
#include "support/app/SampleContent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::testkit::component;
using engine::testkit::Layout;
using engine::testkit::sprite;

// The path must contain a slash, since everything before the last one is created as a folder
// first. The function returns void because the ASSERT macros leave it with a plain return.
void write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(engine::io::createDirectories(path.substr(0, path.rfind('/'))));
    ASSERT_TRUE(engine::io::writeAll(path, text));
}

// Keeps the order in which the writer holds its items, so the comparisons below check order as
// well as content.
std::vector<std::string> itemNames(const engine::assets::BundleWriter& b) {
    std::vector<std::string> names;
    for (const auto& item : b.items()) names.push_back(item.name);
    return names;
}

// The engine is declared before the path because the path is initialised from the engine's root
// folder.
class UiContentTest : public ::testing::Test {
protected:
    engine::testkit::TestEngine t;
    std::string ui = t.root() + "/ui";
};

TEST_F(UiContentTest, LayoutsGoToTheirBundlesAndEveryNamedSpriteIsDrawn) {
    write(ui + "/ui_common/UI_Box.layout.json",
          Layout("UI_Box")
              .add(sprite("panel_bg"))
              .child(engine::testkit::LayoutObject("B_Ok")
                         .add(sprite("btn_ok"))
                         .add(component("Button").set("normalSprite", "btn_ok").set("pressedSprite", "btn_ok_on")))
              .child(engine::testkit::LayoutObject("Other").add(sprite("not_ours", "ui/ui_other")))
              .text());
    write(ui + "/ui_login/UI_Start.layout.json", Layout("UI_Start").add(sprite("bar_hp")).text());
    // Lists sprites that no layout need name. The text mixes a comment, a Windows line end, an
    // empty line, a line of spaces and a name the login layout uses too, and only the two names
    // may come out of it.
    write(ui + "/sprites.txt", "# set by code\nicon_gem\r\n\n  \nbar_hp\n");

    UiContent out;
    std::string error;
    ASSERT_TRUE(BuildUiContent(ui, out, error)) << error;
    // Sorted and without repeats: btn_ok is named by a Sprite and a Button, and bar_hp by a layout
    // and the list, yet each appears once. not_ours is absent because it belongs to another atlas.
    EXPECT_EQ(out.sprites, (std::vector<std::string>{"bar_hp", "btn_ok", "btn_ok_on", "icon_gem", "panel_bg"}));
    // One bundle for each of the two layout folders and one for the shared atlas.
    ASSERT_EQ(out.bundles.size(), 3u);
    // A sprite of another atlas is drawn into that atlas, in the bundle of the layout that names it.
    EXPECT_EQ(itemNames(out.bundles.at("ui/ui_common.pkg")),
              (std::vector<std::string>{"UI_Box", "ui/ui_other", "ui/ui_other_tex"}));
    EXPECT_EQ(itemNames(out.bundles.at("ui/ui_login.pkg")), std::vector<std::string>{"UI_Start"});
    EXPECT_EQ(itemNames(out.bundles.at(kUiAtlasBundle)), (std::vector<std::string>{"ui/ui_at01", "ui/ui_at01_tex"}));

    // Opening the written bytes again shows that the package can be read, not just that the writer
    // holds the right names.
    auto atlas = engine::assets::Bundle::openBytes("atlas", out.bundles.at(kUiAtlasBundle).binary(), error);
    ASSERT_TRUE(atlas) << error;
    auto loaded = atlas->load<engine::Atlas>(kUiAtlasName);
    ASSERT_TRUE(loaded);
    for (const std::string& name : out.sprites) EXPECT_NE(loaded->sprite(name), nullptr) << name;
    auto common = engine::assets::Bundle::openBytes("common", out.bundles.at("ui/ui_common.pkg").binary(), error);
    ASSERT_TRUE(common) << error;
    auto other = common->load<engine::Atlas>("ui/ui_other");
    ASSERT_TRUE(other);
    EXPECT_NE(other->sprite("not_ours"), nullptr);
}

// Each case adds one bad file to a folder that is otherwise valid, and the error must contain the
// given words, so a refusal for a different reason fails the test.
TEST_F(UiContentTest, BadSourcesAreRefusedWithTheirFile) {
    const struct {
        const char* file;
        const char* text;
        const char* said;
    } cases[] = {
        {"/UI_Loose.layout.json", R"({"format":"layout/1","root":{"name":"UI_Loose"}})", "bundle folder"},
        {"/ui_common/UI_Bad.layout.json", "{not json", "UI_Bad.layout.json: not a layout"},
        {"/ui_common/UI_Bare.layout.json", R"({"root":{}})", "UI_Bare.layout.json: not a layout"},
        {"/ui_login/UI_Twice.layout.json", R"({"format":"layout/1","root":{"name":"UI_Twice"}})", "second layout"},
        {"/ui_login/UI_Shared.layout.json",
         R"({"format":"layout/1","root":{"name":"UI_Shared","components":[{"type":"Sprite","atlas":"ui/ui_own","sprite":"a"}]}})",
         "the atlas ui/ui_own is named from the bundles"},
    };
    // These two layouts are valid alone. They give the later cases something to clash with: a
    // second UI_Twice in ui_login, and a second bundle naming the atlas ui/ui_own.
    write(ui + "/ui_common/UI_Twice.layout.json", R"({"format":"layout/1","root":{"name":"UI_Twice"}})");
    write(
        ui + "/ui_common/UI_Own.layout.json",
        R"({"format":"layout/1","root":{"name":"UI_Own","components":[{"type":"Sprite","atlas":"ui/ui_own","sprite":"b"}]}})");
    for (const auto& c : cases) {
        const std::string path = ui + c.file;
        write(path, c.text);
        UiContent out;
        std::string error;
        EXPECT_FALSE(BuildUiContent(ui, out, error)) << c.file;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        // Removed before the next round, as a bad file left behind could be reported in place of
        // the one under test.
        std::filesystem::remove(path);
    }
    UiContent empty;
    std::string error;
    // An empty folder path is no error: there are no sprites, but one bundle is still made.
    ASSERT_TRUE(BuildUiContent("", empty, error)) << error;
    EXPECT_TRUE(empty.sprites.empty());
    EXPECT_EQ(empty.bundles.size(), 1u);
}

TEST(UiContentDrawTest, ALayoutDrawsWithTheSampleAtlasAndCanBeCaptured) {
    // Shared between the engine's configuration and the test, which reads the drawn frame from it
    // after the step.
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t([&](engine::EngineConfig& c) {
        c.renderBackend = capture;
        c.loadFont = true;
        c.screenWidth = 64;
        c.screenHeight = 64;
    });
    const std::string ui = t.root() + "/ui";
    write(ui + "/ui_common/UI_Swatch.layout.json",
          Layout("UI_Swatch")
              .add(engine::testkit::panel(0))
              .child(engine::testkit::LayoutObject("Face").add(sprite("btn_swatch").size(40, 40)))
              .text());
    UiContent out;
    std::string error;
    ASSERT_TRUE(BuildUiContent(ui, out, error)) << error;
    // Every bundle is registered before the prefab is resolved, because the layout and the atlas
    // it draws from are in different packages.
    for (const auto& [path, writer] : out.bundles) {
        auto bundle = engine::assets::Bundle::openBytes(path, writer.binary(), error);
        ASSERT_TRUE(bundle) << error;
        ASSERT_TRUE(engine::assets::bundles().add(bundle));
    }
    auto* cam = engine::scene::createObject("cam")->addComponent<engine::Camera>();
    cam->orthographicSize = 32;
    // Black makes the pixel sum 0 wherever nothing is drawn, which the corner check below relies
    // on.
    cam->backgroundColor = engine::Color(0, 0, 0, 1);
    auto prefab = engine::assets::resolve("UI_Swatch", engine::assets::AssetKind::Prefab).as<engine::assets::Prefab>();
    ASSERT_TRUE(prefab);
    ASSERT_NE(engine::assets::instantiate(*prefab), nullptr);
    // Runs the frame that fills the capture; lastFrame is read only after it.
    t.step();

    const engine::render::Image* frame = capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    // On the 64 by 64 screen, a centred face of 40 at one unit a pixel would span 12 to 52, so
    // (32, 32) falls inside it and (4, 4) outside.
    auto at = [&](int x, int y) { return engine::testkit::pixelSum(*frame, x, y); };
    EXPECT_GT(at(32, 32), 0);  // the button's face
    EXPECT_EQ(at(4, 4), 0);    // the background around it
    const std::string path = engine::testkit::saveCapture(*capture, "ui_content_swatch");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
}

// The client inflates a package into one buffer of ZLibUtil::BUFFER_SIZE bytes, and the sample atlas is the largest
// package: past the buffer, "ui/ui_at01.pkg" is refused and no screen after the logo loads. Every new screen adds
// sprites, so the headroom is printed where it shrinks rather than found in a failed tour.
TEST(UiContentSampleTest, TheSampleAtlasInflatesIntoTheClientsPackageBuffer) {
    UiContent out;
    std::string error;
    ASSERT_TRUE(BuildUiContent(support::app::DefaultUiContentDir(), out, error)) << error;
    // The size is taken from the writer's own bytes, the form the package has once inflated.
    const std::size_t size = out.bundles.at(kUiAtlasBundle).binary().size();
    const auto limit = static_cast<std::size_t>(ZLibUtil::BUFFER_SIZE);
    // Printed on passing runs too; a package half as large as the buffer shows as 50 %.
    std::printf("sample atlas: %zu sprites, %zu bytes, %.0f %% of the package buffer\n", out.sprites.size(), size,
                100.0 * static_cast<double>(size) / static_cast<double>(limit));
    // A package that fills the buffer exactly still passes; one byte more fails.
    EXPECT_LE(size, limit) << "the sample UI atlas no longer fits the client's package buffer: give the sample art's "
                              "shapes smaller sizes (tools/content/build/UiArt.cpp)";
}

}  // namespace
}  // namespace content
