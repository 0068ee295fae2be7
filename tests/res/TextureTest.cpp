/*
 * Drives GTextureSys against a TextureWidget and checks which picture the widget ends up showing.
 * Pictures come from two sources: the RMSPreLoadMgr store, where a test puts a ready texture, and
 * encoded packages on disk, which load over several frames after their index has been read. The
 * tests hold the frames back or step them on purpose, so that a slow load and a newer request
 * overlap. What matters throughout is the widget's wantedName, its texture or material, and its
 * alpha, read once before and once after the running task ends.
 */
#include "app/FrameTaskManager.h"
#include "app/Secrets.h"
#include "engine/codec/Xor.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::AssetRef;
using engine::TextureWidget;
using engine::codec::Bytes;
using engine::render::Texture2D;

// The name matters more than the pixels: tests read it back through mainTexture.name() to tell
// which picture reached the widget.
AssetRef<Texture2D> MakeTexture(const std::string& name, int w, int h) {
    return AssetRef<Texture2D>::make(name, Texture2D::create(w, h, 4, false));
}

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The character-picture tests look textures up by SHADER_RGBTEX_ID and SHADER_ALPHATEX_ID,
        // so the ids are set up before any test body runs.
        GTextureSys::InitShaderIDs();
        widget = engine::scene::createObject("pic")->addComponent<TextureWidget>();
    }
    std::string Local(const std::string& file) const { return t.persistentDir() + "/data/" + file; }
    // Index entries and PNG packages of the given names (side 2); names listed in `missing` get an entry only.
    void Content(const std::vector<std::string>& names, const std::vector<std::string>& missing = {}) {
        RMSData::Map map;
        engine::io::createDirectories(t.persistentDir() + "/data/png");
        // Each entry's file name is numbered by the size of the map, so distinct names get
        // distinct packages.
        for (const auto& list : {names, missing})
            for (const std::string& n : list) map[n] = ResData("pic" + std::to_string(map.size()), "png");
        // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
        // function returning void, which is why Content and Run return nothing.
        ASSERT_TRUE(engine::io::writeAll(Local("ResMagData.txt"), RMSData::Encode(map)));
        for (const std::string& n : names) {
            Bytes content{2, 0, 4};
            // Only the 16 added bytes become 0x40; resize leaves the three leading bytes as they
            // are, giving 19 in all.
            content.resize(3 + 16, 0x40);
            // Compression comes first and the XOR second, so a reader has to undo the XOR before
            // it can inflate the package.
            Bytes package = engine::codec::deflate(content);
            engine::codec::xorInPlace(package, Secrets::Get().PNG_XOR_BYTE);
            ASSERT_TRUE(engine::io::writeAll(Local(map[n].GetBundlePath() + ".pkg"), package));
        }
        Run(RMS::Inst()->ReLoadRD());  // start-up loads the index before any picture is asked for
    }
    // Steps the engine until the task has ended, with a bound of 50 so that a task that hangs
    // fails the test. Only the end is checked, not success, so loads that are meant to fail can go
    // through here too.
    void Run(FrameTask task) {
        auto running = FrameTaskManager::StartFrameTaskEx(std::move(task));
        ASSERT_TRUE(t.stepUntil([&] { return !running->IsRunning(); }, 50));
    }
    // For calls that start their task themselves, where the test holds no handle whose end it
    // could wait for.
    void Settle() { t.step(20); }

    engine::testkit::TestEngine t;
    // Not owned here: the widget belongs to a scene object, and one test destroys that object
    // while a task still refers to it.
    TextureWidget* widget = nullptr;
};

TEST_F(TextureTest, LastHeadRequestWinsWhateverOrderLoadsEnd) {
    Content({"CSPNG_A"});
    RMSPreLoadMgr::AddResObj("CSPNG_B", MakeTexture("CSPNG_B", 8, 8));
    auto a = FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(widget, "CSPNG_A"));  // loads over frames
    Run(GTextureSys::SetTexture(widget, "CSPNG_B"));                                          // from the store, at once
    // The checks below mean something only once A has ended, since A could otherwise still replace
    // B later.
    ASSERT_TRUE(t.stepUntil([&] { return !a->IsRunning(); }, 50));
    EXPECT_EQ(widget->wantedName, "CSPNG_B");
    EXPECT_EQ(widget->mainTexture.name(), "CSPNG_B");
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
}

TEST_F(TextureTest, StoredPictureGoesOnAtOnceAndAnEarlierLoadLeavesIt) {
    Content({"CSPNG_A"});
    RMSPreLoadMgr::AddResObj("CSPNG_B", MakeTexture("CSPNG_B", 8, 8));
    // Not stored: nothing is touched, the picture is the routine's to load.
    EXPECT_FALSE(GTextureSys::SetStoredTexture(widget, "CSPNG_A"));
    EXPECT_TRUE(widget->wantedName.empty());
    // Without a widget or without a name the call reports false, the same answer as for a picture
    // that is not stored.
    EXPECT_FALSE(GTextureSys::SetStoredTexture(nullptr, "CSPNG_B"));
    EXPECT_FALSE(GTextureSys::SetStoredTexture(widget, ""));

    // The old picture has to be 32x32 for the alpha check below: a smaller one, such as 31x32,
    // stays visible during a load.
    widget->mainTexture = MakeTexture("old", 32, 32);
    auto a = FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(widget, "CSPNG_A"));
    ASSERT_TRUE(a->IsRunning());
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);  // hidden while A loads
    ASSERT_TRUE(GTextureSys::SetStoredTexture(widget, "CSPNG_B"));
    EXPECT_EQ(widget->wantedName, "CSPNG_B");
    EXPECT_EQ(widget->mainTexture.name(), "CSPNG_B");
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    // The same checks again after A's load has ended: it must change neither the texture nor the
    // alpha.
    ASSERT_TRUE(t.stepUntil([&] { return !a->IsRunning(); }, 50));
    EXPECT_EQ(widget->mainTexture.name(), "CSPNG_B");
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
}

TEST_F(TextureTest, RepeatedRequestStartsNoLoadAndFailedLoadShowsNothing) {
    Content({}, {"CSPNG_GONE"});
    // Name and texture are both set by hand to look like an earlier finished request. CS_X has no
    // index entry, so nothing but the repeat rule is exercised.
    widget->wantedName = "CS_X";
    widget->mainTexture = MakeTexture("CS_X", 8, 8);
    auto repeat = FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(widget, "CS_X"));
    EXPECT_FALSE(repeat->IsRunning());  // ended inside its first step

    // The index knows this name but its package was never written, so the load fails. The old CS_X
    // picture must go and the widget must not stay hidden.
    Run(GTextureSys::SetTexture(widget, "CSPNG_GONE"));
    EXPECT_FALSE(widget->mainTexture);
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
}

TEST_F(TextureTest, OnlyLargePicturesAreHiddenWhileTheNextLoads) {
    Content({"CSPNG_N"});
    struct Case {
        int w, h;
        bool hides;
    };
    for (const Case c : {Case{32, 32, true}, Case{31, 32, false}}) {
        // The first round leaves CSPNG_N as the wanted name; without clearing it the second
        // request would count as a repeat and end at once.
        widget->wantedName.clear();
        widget->setAlpha(1.0f);
        widget->mainTexture = MakeTexture("old", c.w, c.h);
        auto task = FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(widget, "CSPNG_N"));
        // Read between the start and the end of the load, the only time the widget may be hidden.
        EXPECT_EQ(widget->alpha() == 0.0f, c.hides) << c.w << "x" << c.h;
        ASSERT_TRUE(t.stepUntil([&] { return !task->IsRunning(); }, 50));
        EXPECT_EQ(widget->mainTexture.name(), "CSPNG_N");
        EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    }
}

TEST_F(TextureTest, HeadByRewardKind) {
    const std::string item = GFunction::GetItemHeadPicName(1201);
    ASSERT_FALSE(item.empty());
    RMSPreLoadMgr::AddResObj(item, MakeTexture(item, 4, 4));
    // The same id with kind 7, and then id 0 with kind 6, must leave the widget untouched; only
    // 1201 with kind 6 asks for a picture.
    GTextureSys::SetHeadTEx(widget, 1201, 7);
    EXPECT_TRUE(widget->wantedName.empty());
    GTextureSys::SetHeadTEx(widget, 0, 6);
    EXPECT_TRUE(widget->wantedName.empty());
    GTextureSys::SetHeadTEx(widget, 1201, 6);
    Settle();
    EXPECT_EQ(widget->wantedName, item);
    EXPECT_EQ(widget->mainTexture.name(), item);
    GTextureSys::SetHeadTEx(nullptr, 1201, 6);  // no widget: nothing
}

// A picture the store holds is shown at once, with no task; one it lacks is asked of the loader, and that load,
// still running when the stored one is shown, leaves the newer picture be.
TEST_F(TextureTest, StoredItemHeadShowsAtOnceAndAMissingOneLoads) {
    Content({GFunction::GetItemHeadPicName(50002)});
    const std::string stored = GFunction::GetItemHeadPicName(50001);  // ids from 50000 name their own pictures
    RMSPreLoadMgr::AddResObj(stored, MakeTexture(stored, 4, 4));
    GTextureSys::SetStoredItemHead(widget, 50002);  // not stored: a loading task
    // The wanted name is set during the call itself, before the load has ended; that is how a
    // later request can outdate it.
    EXPECT_EQ(widget->wantedName, GFunction::GetItemHeadPicName(50002));
    GTextureSys::SetStoredItemHead(widget, 50001);
    EXPECT_EQ(widget->mainTexture.name(), stored) << "no frame stepped";
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    // Gives the load of 50002 time to end, so the checks below also cover its late arrival.
    Settle();
    EXPECT_EQ(widget->wantedName, stored);
    EXPECT_EQ(widget->mainTexture.name(), stored);
    GTextureSys::SetStoredItemHead(nullptr, 50001);
}

TEST_F(TextureTest, CharPictureCombinesBothTexturesInAMaterial) {
    Content({"CBPNG7_rgb", "CBPNG7_alpha"});
    // The std::string overload returns a task for the caller to run; the std::uint16_t one starts
    // its own and keeps it in mSetTextureFrameTask.
    Run(GTextureSys::SetCharPic(widget, std::string("CBPNG7")));
    ASSERT_TRUE(widget->material);
    EXPECT_EQ(widget->material->shader()->name(), GTextureSys::SHADER_RGBCOMBINE);
    EXPECT_EQ(widget->material->texture(GTextureSys::SHADER_RGBTEX_ID).name(), "CBPNG7_rgb");
    EXPECT_EQ(widget->material->texture(GTextureSys::SHADER_ALPHATEX_ID).name(), "CBPNG7_alpha");
    EXPECT_FALSE(widget->mainTexture);
    EXPECT_TRUE(RMSPreLoadMgr::ChkResObj("CBPNG7_rgb"));
    EXPECT_TRUE(RMSPreLoadMgr::ChkResObj("CBPNG7_alpha"));
}

TEST_F(TextureTest, MissingAlphaEntryShowsTheDefaultPictureUnderTheAskedName) {
    // CBPNG8_alpha is missing from the index altogether, unlike a name whose package is missing.
    // Both halves then come from cbpng10003, although CBPNG8_rgb could be loaded, so colour and
    // alpha never mix two pictures.
    Content({"CBPNG8_rgb", "cbpng10003_rgb", "cbpng10003_alpha"});
    Run(GTextureSys::SetCharPic(widget, std::string("CBPNG8")));
    ASSERT_TRUE(widget->material);
    EXPECT_EQ(widget->material->texture(GTextureSys::SHADER_RGBTEX_ID).name(), "cbpng10003_rgb");
    EXPECT_EQ(widget->material->texture(GTextureSys::SHADER_ALPHATEX_ID).name(), "cbpng10003_alpha");
    // The default halves are stored under the asked names, so a lookup of CBPNG8_rgb yields the
    // texture named cbpng10003_rgb.
    EXPECT_EQ(RMSPreLoadMgr::GetResObj("CBPNG8_rgb").name(), "cbpng10003_rgb");
    EXPECT_EQ(RMSPreLoadMgr::GetResObj("CBPNG8_alpha").name(), "cbpng10003_alpha");
}

TEST_F(TextureTest, FailedAlphaLeavesItsSlotEmptyAndAnOwnMaterialIsKept) {
    // Here the alpha half has an index entry but no package: its load fails, no default steps in,
    // and nothing is stored under its name.
    Content({"CBPNG9_rgb"}, {"CBPNG9_alpha"});
    auto own = std::make_shared<engine::render::Material>(engine::render::Shader::find("Unlit/Transparent"));
    widget->material = own;
    Run(GTextureSys::SetCharPic(widget, std::string("CBPNG9")));
    // The textures go into the material the widget already had; it is the same object, not a
    // replacement.
    EXPECT_EQ(widget->material, own);
    EXPECT_EQ(own->texture(GTextureSys::SHADER_RGBTEX_ID).name(), "CBPNG9_rgb");
    EXPECT_FALSE(own->texture(GTextureSys::SHADER_ALPHATEX_ID));
    EXPECT_FALSE(RMSPreLoadMgr::ChkResObj("CBPNG9_alpha"));
}

TEST_F(TextureTest, NewCharPicStopsTheRunningOneAndReleasesTheLoadingFlag) {
    GTextureSys::SetCharPic(widget, std::uint16_t{0});
    EXPECT_FALSE(GTextureSys::mSetTextureFrameTask(widget));
    EXPECT_TRUE(widget->wantedName.empty());

    const std::string pic = engine::text::toUtf8(GFunction::GetAvgCharPicName(1));
    Content({pic + "_rgb", pic + "_alpha"});
    GTextureSys::SetCharPic(widget, std::uint16_t{1});
    // Kept in a local so the first task can still be compared and questioned after the field has
    // moved on to the second.
    auto first = GTextureSys::mSetTextureFrameTask(widget);
    ASSERT_TRUE(first);
    RMS::Inst()->IsAbLoading = true;  // as if it were opening a package
    GTextureSys::SetCharPic(widget, std::uint16_t{2});
    // Checked before any frame is stepped: the flag is released inside the call. A stopped task
    // cannot clear it any more, and it would stay set.
    EXPECT_FALSE(RMS::Inst()->IsAbLoading);
    auto second = GTextureSys::mSetTextureFrameTask(widget);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    Settle();
    EXPECT_FALSE(first->IsRunning());
    EXPECT_FALSE(GTextureSys::mSetTextureFrameTask(widget));  // the ended task cleared the field
}

TEST_F(TextureTest, DestroyedWidgetIsLeftAlone) {
    Content({"CSPNG_D"});
    auto task = FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(widget, "CSPNG_D"));
    // No frame has been stepped since the start, so the load ends after its widget is gone; it
    // must do so without an error.
    engine::scene::destroy(&widget->object());
    ASSERT_TRUE(t.stepUntil([&] { return !task->IsRunning(); }, 50));
    EXPECT_EQ(task->error(), "");
}

}  // namespace
