/*
 * Packs a folder of PNG files into an atlas, writes it out as a bundle and loads it back through
 * the asset system, then compares texture pixels with the colours that were drawn. The first test
 * goes from files on disk to PackAtlasFolder, BundleWriter and resources().load, so the directory
 * must be written before the load. The second builds an Atlas in memory and checks only its name
 * lookup.
 */
#include "content/build/AtlasBuild.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/codec/Png.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using namespace engine;

// Gives row 0 its own colour, so a picture that was flipped vertically on its way into the atlas
// would show up in the pixel checks.
void writePng(const std::filesystem::path& path, int w, int h, Color32 top, Color32 rest) {
    codec::Bytes px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color32 c = y == 0 ? top : rest;
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    }
    const codec::Bytes png = codec::encodePng(w, h, 4, px);
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the packer opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

TEST(AtlasPackTest, PngFolderBecomesAnAtlasWithItsTexture) {
    testkit::TestEngine t;
    const std::filesystem::path pics = t.temporaryDir() + "/pics";
    std::filesystem::create_directories(pics);
    writePng(pics / "btn.png", 20, 10, {255, 0, 0, 255}, {0, 0, 255, 255});
    writePng(pics / "icon.png", 8, 30, {0, 255, 0, 255}, {0, 255, 0, 128});
    // The key is the picture's file name without its extension; its four numbers come back as the
    // sprite's border.
    std::ofstream(pics / "borders.json") << R"({"btn": [4, 3, 4, 3]})";
    std::ofstream(pics / "notes.txt") << "not a picture";

    assets::BundleWriter writer;
    std::string error;
    ASSERT_TRUE(content::PackAtlasFolder(pics.string(), "ui/packed", writer, error)) << error;
    // The bundle goes into Resources under the data directory, which is where the load below finds
    // it by the name given to the packer.
    const std::string dir = t.dataDir() + "/Resources";
    ASSERT_TRUE(writer.writeDirectory(dir, error)) << error;

    AssetRef<Atlas> atlas = assets::resources().load<Atlas>("ui/packed");
    ASSERT_TRUE(atlas);
    // Two sprites from four files: the JSON and the text file do not become sprites.
    ASSERT_EQ(atlas->sprites().size(), 2u);
    const AtlasSprite* btn = atlas->sprite("btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->rect.width, 20);
    EXPECT_EQ(btn->rect.height, 10);
    EXPECT_EQ(btn->border, (Vec4{4, 3, 4, 3}));
    const AtlasSprite* icon = atlas->sprite("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(btn->rect.overlaps(icon->rect));

    const render::Texture2D* tex = atlas->texture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->format(), render::TextureFormat::RGBA32);
    EXPECT_EQ(atlas->textureWidth(), tex->width());
    // The picture's top row lands where the rect's top is, in the texture's bottom-up rows.
    const auto pixel = [&](float x, float yFromTop) {
        // Sprite rects count y from the top while the texture stores its bottom row first. In a
        // texture 64 high, y 0 reads row 63.
        const int row = tex->height() - 1 - static_cast<int>(yFromTop);
        const std::size_t i = (static_cast<std::size_t>(row) * tex->width() + static_cast<int>(x)) * 4;
        return Color32(tex->rawData()[i], tex->rawData()[i + 1], tex->rawData()[i + 2], tex->rawData()[i + 3]);
    };
    EXPECT_EQ(pixel(btn->rect.x, btn->rect.y), Color32(255, 0, 0, 255));
    EXPECT_EQ(pixel(btn->rect.x + 3, btn->rect.y + 5), Color32(0, 0, 255, 255));
    // Row 29 is the last of the icon's 30, so this checks the far end of the rect as well as an
    // alpha that is not opaque.
    EXPECT_EQ(pixel(icon->rect.x, icon->rect.y + 29), Color32(0, 255, 0, 128));

    // A broken picture is reported, not packed.
    std::ofstream(pics / "zz_bad.png") << "garbage";
    // The two good pictures are still in the folder, so one unreadable file fails the whole pack,
    // and the error names it.
    assets::BundleWriter again;
    EXPECT_FALSE(content::PackAtlasFolder(pics.string(), "ui/packed", again, error));
    EXPECT_NE(error.find("zz_bad"), std::string::npos);
}

}  // namespace

namespace {

// Pictures are found by name whatever order they came in; a name given again replaces its picture in place, and the
// list keeps the order they came in.
TEST(AtlasPackTest, PicturesAreFoundByNameAndReplacedInPlace) {
    engine::Atlas atlas("ui/test", "ui/test_tex", 64, 64);
    // The second "a" must overwrite x 2 with 4 and stay in slot 1, leaving three sprites from four
    // calls.
    for (const auto& [name, x] : std::vector<std::pair<const char*, float>>{{"b", 1}, {"a", 2}, {"ab", 3}, {"a", 4}})
        atlas.addSprite({name, engine::Rect{x, 0, 8, 8}, {}, {}});
    ASSERT_EQ(atlas.sprites().size(), 3u);
    EXPECT_EQ(atlas.sprites()[0].name, "b");
    EXPECT_EQ(atlas.sprites()[1].name, "a");
    EXPECT_EQ(atlas.sprites()[2].name, "ab");
    for (const auto& [name, x] : std::vector<std::pair<const char*, float>>{{"a", 4}, {"ab", 3}, {"b", 1}}) {
        const engine::AtlasSprite* s = atlas.sprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->rect.x, x) << name;
    }
    // Near misses: "aa" sorts between "a" and "ab", "abc" extends a known name, and "c" sorts
    // after the last one.
    for (const char* missing : {"", "aa", "abc", "c"}) EXPECT_EQ(atlas.sprite(missing), nullptr) << missing;
}

}  // namespace
