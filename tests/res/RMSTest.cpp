/*
 * Exercises the resource loader RMS on package files written to a test folder, from the index that
 * maps a name to its bundle up to the delivered object. A load looks up its name in RD, opens the
 * bundle as the single temporary one or unpacks a PNG package, fills the caller's ResObj and calls
 * either the end or the error callback. Loads run as frame tasks and share mTempAssetBundle, its
 * name and the IsAbLoading flag, so many checks concern who waits and who clears the flag. Content
 * is written before the first load, because that load starts reading the index.
 */
#include "app/FrameTaskManager.h"
#include "app/Secrets.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/codec/Xor.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "res/RMSPreLoadMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::AssetRef;
using engine::assets::bundles;
using engine::assets::TextAsset;
using engine::codec::Bytes;
using engine::render::Texture2D;

// A PNG package of one square texture, as the resource packer writes it.
Bytes PngPackage(int side, int formatCode, std::uint8_t fill) {
    // The result is dereferenced unchecked, so the format code has to be one the texture class
    // knows.
    const std::size_t size = *Texture2D::dataSize(side, side, formatCode, false);
    // The header is the side with its low byte first, then the format code: a side of 4 gives 4, 0
    // and the code. The pixel bytes follow, all set to fill.
    Bytes content{static_cast<std::uint8_t>(side & 0xFF), static_cast<std::uint8_t>(side >> 8),
                  static_cast<std::uint8_t>(formatCode)};
    content.resize(3 + size, fill);
    // Compressed first and scrambled second, so a reader has to undo the XOR before it can
    // inflate.
    Bytes package = engine::codec::deflate(content);
    engine::codec::xorInPlace(package, Secrets::Get().PNG_XOR_BYTE);
    return package;
}

// One load's outcome, as its callbacks and holder saw it.
struct Load {
    // Created up front and handed to LoadEx, so the result can still be read once the task is
    // gone.
    ResObjPtr holder = std::make_shared<ResObj>();
    std::vector<std::string> errors;
    int ends = 0;
    FrameTaskManager::FrameTaskExPtr task;
    // A null task counts as ended, as after a test has reset the pointer.
    bool ended() const { return !task || !task->IsRunning(); }
};

// Writes no files by itself, so each test decides whether an index exists before its first load.
class RMSTest : public ::testing::Test {
protected:
    std::string Local(const std::string& file) const { return t.persistentDir() + "/data/" + file; }
    std::string Shipped(const std::string& file) const { return t.dataDir() + "/data/" + file; }

    void WriteIndex(const std::string& path, const RMSData::Map& map) {
        engine::io::createDirectories(path.substr(0, path.rfind('/')));
        ASSERT_TRUE(engine::io::writeAll(path, RMSData::Encode(map)));
    }
    // The text is made from the asset's name, so TextOf can tell which asset a load delivered: a1
    // holds "text of a1".
    void WriteBundle(const std::string& bundlePath, const std::vector<std::string>& names) {
        engine::testkit::BundleBuilder builder;
        for (const std::string& name : names) builder.addText(name, "text of " + name);
        const std::string path = Local(bundlePath + ".pkg");
        engine::io::createDirectories(path.substr(0, path.rfind('/')));
        builder.writeBinary(path);
    }
    void WritePng(const std::string& bundlePath, int side) {
        const std::string path = Local(bundlePath + ".pkg");
        engine::io::createDirectories(path.substr(0, path.rfind('/')));
        ASSERT_TRUE(engine::io::writeAll(path, PngPackage(side, 4, 0x7F)));
    }
    // The usual index: a1, a2 in bundle "pack/a"; b1 in "pack/b"; a PNG; an entry whose package is missing.
    void StandardContent() {
        // "top" has an empty folder, so its bundle path is just topbundle. "gone" is listed but
        // never written, which separates a package missing on disk from a name missing in the
        // index.
        WriteIndex(Local("ResMagData.txt"), {{"a1", {"a", "pack"}},
                                             {"a2", {"a", "pack"}},
                                             {"b1", {"b", "pack"}},
                                             {"top", {"topbundle", ""}},
                                             {"CSPNG01", {"cspng01", "png"}},
                                             {"gone", {"gone", "pack"}}});
        WriteBundle("pack/a", {"a1", "a2"});
        WriteBundle("pack/b", {"b1"});
        WriteBundle("topbundle", {"top"});
        WritePng("png/cspng01", 4);
    }

    // Starts a load and returns its record without stepping a frame. The record owns the task, so
    // the callbacks capture a raw pointer; a shared one would form a cycle. The caller therefore
    // has to keep the returned Load for as long as the task may call back.
    std::shared_ptr<Load> Start(const std::string& name) {
        auto load = std::make_shared<Load>();
        Load* raw = load.get();
        load->task = FrameTaskManager::StartFrameTaskEx(RMS::Inst()->LoadEx(
            name, load->holder, [raw](const AssetRef<>&) { ++raw->ends; },
            [raw](const std::string& failed) { raw->errors.push_back(failed); }));
        return load;
    }
    void Finish(const std::vector<std::shared_ptr<Load>>& loads) {
        ASSERT_TRUE(t.stepUntil(
            [&] {
                for (const auto& l : loads)
                    if (!l->ended()) return false;
                return true;
            },
            50));
    }
    std::string TextOf(const Load& load) const {
        const auto text = load.holder->loadedObj.as<TextAsset>();
        return text ? engine::text::toUtf8(text->text()) : std::string("<none>");
    }

    engine::testkit::TestEngine t;
};

TEST(ResDataTest, BundlePathAndFullPathForm) {
    // An empty folder adds no leading slash.
    EXPECT_EQ(ResData("name", "").GetBundlePath(), "name");
    EXPECT_EQ(ResData("name", "ui/sub").GetBundlePath(), "ui/sub/name");
    // The one-argument form splits at the last slash and lowers the case: UI/Sub/Name becomes
    // folder ui/sub and bundle name.
    const ResData full(std::string_view("UI/Sub/Name"));
    EXPECT_EQ(full.AstbdlName, "name");
    EXPECT_EQ(full.FolderPath, "ui/sub");
    EXPECT_EQ(ResData(std::string_view("Top")).GetBundlePath(), "top");
}

TEST(RMSDataTest, DecodeRoundTripsAndRefusesWhatIsNotAnObject) {
    const RMSData::Map map{{"UI_Main", {"ui_main", "ui"}}, {"Top", {"top", ""}}};
    Bytes bytes = RMSData::Encode(map);
    EXPECT_EQ(RMSData::Decode(bytes), map);

    // Valid JSON that is not an object, such as [1,2] or a plain string, is refused just like
    // broken text. Each text is scrambled as a real index would be, so the content is what fails.
    for (const std::string text : {"[1,2]", "not json", "", "\"str\""}) {
        Bytes scrambled(text.begin(), text.end());
        engine::codec::xorInPlace(scrambled, RMSData::XOR_BYTE());
        EXPECT_FALSE(RMSData::Decode(scrambled)) << text;
    }
    // A member that is not an object, or lacks fields, stays empty and is then unusable.
    const std::string partial = R"({"a":{"AstbdlName":"x"},"b":5,"c":{"FolderPath":"f"}})";
    Bytes scrambled(partial.begin(), partial.end());
    engine::codec::xorInPlace(scrambled, RMSData::XOR_BYTE());
    const auto decoded = RMSData::Decode(scrambled);
    ASSERT_TRUE(decoded);
    // Only "a" survives, with an empty folder, because the bundle name is the one field it cannot
    // do without. "b" is a number and "c" has no bundle name.
    EXPECT_EQ(decoded->size(), 1u);
    EXPECT_EQ(decoded->at("a").GetBundlePath(), "x");
}

TEST(RMSDataTest, EntriesThatWouldLeaveTheDataFolderAreDropped) {
    struct Case {
        ResData data;
        bool kept;
    };
    // The bundle name and the folder are both checked: a ".." in either one is enough to drop the
    // entry.
    const Case cases[] = {
        {{"a", "ui"}, true},    {{"..", "ui"}, false},     {{"a", "../up"}, false},
        {{"a", "/abs"}, false}, {{"a", "ui\\win"}, false}, {{std::string("a\0b", 3), ""}, false},
        {{"a", "c:"}, false},   {{"", "ui"}, false},       {{"a", "ui//x"}, false},
    };
    for (const Case& c : cases) {
        Bytes bytes = RMSData::Encode({{"res", c.data}});
        const auto decoded = RMSData::Decode(bytes);
        // A dropped entry does not fail the whole index; Decode still returns a map, here an empty
        // one.
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->contains("res"), c.kept) << c.data.FolderPath << " | " << c.data.AstbdlName;
    }
}

TEST_F(RMSTest, IndexFallsBackToTheShippedCopyWhenTheLocalOneIsNotAnObject) {
    // Scrambled correctly below, so the local copy fails as JSON and not at the XOR step.
    const std::string junk = "{broken";
    Bytes bytes(junk.begin(), junk.end());
    engine::codec::xorInPlace(bytes, RMSData::XOR_BYTE());
    engine::io::createDirectories(t.persistentDir() + "/data");
    ASSERT_TRUE(engine::io::writeAll(Local("ResMagData.txt"), bytes));
    WriteIndex(Shipped("ResMagData.txt"), {{"shipped", {"s", ""}}});

    FrameTaskManager::StartFrameTaskEx(RMS::Inst()->ReLoadRD());
    ASSERT_TRUE(t.stepUntil([] { return RMS::Inst()->mIsLoadOk; }, 10));
    EXPECT_TRUE(RMS::Inst()->ChkResExists("shipped"));
    EXPECT_EQ(RMS::Inst()->RD.ResDataList.size(), 1u);
}

TEST_F(RMSTest, MissingIndexLeavesTheIndexAsItWasAndLoadsFail) {
    // Entered by hand while no index file exists, so finding it later shows that the failed read
    // did not empty the list.
    RMS::Inst()->RD.AddData("kept", {"k", ""});
    auto load = Start("kept");
    Finish({load});
    EXPECT_TRUE(RMS::Inst()->mStartLoad);
    EXPECT_TRUE(RMS::Inst()->ChkResExists("kept"));             // the failed read changed nothing
    EXPECT_EQ(load->errors, std::vector<std::string>{"kept"});  // and its package is missing
}

TEST_F(RMSTest, FirstLoadStartsTheIndexLoadAndFindsEveryPath) {
    StandardContent();
    RMS* rms = RMS::Inst();
    // Nothing has asked for the index yet; the first Start sets off the read without a call to
    // ReLoadRD.
    EXPECT_FALSE(rms->mStartLoad);
    auto first = Start("a1");
    auto second = Start("top");
    Finish({first, second});
    EXPECT_EQ(TextOf(*first), "text of a1");
    EXPECT_EQ(TextOf(*second), "text of top");
    EXPECT_EQ(rms->FindBundlePath("top"), "topbundle");
    EXPECT_EQ(rms->FindBundlePath("a1"), "pack/a");
    EXPECT_EQ(rms->FindBundlePath("nope"), "");
    // A resource path is the bundle path followed by the resource's own name.
    EXPECT_EQ(rms->FindResPath("top"), "topbundle/top");
    EXPECT_EQ(rms->FindResPath("nope"), "");
    // Needs both an index entry and a package on disk: "gone" lacks the package, "nope" the entry.
    EXPECT_TRUE(rms->ChkResFileExists("a1"));
    EXPECT_FALSE(rms->ChkResFileExists("gone"));
    EXPECT_FALSE(rms->ChkResFileExists("nope"));
}

TEST_F(RMSTest, FailuresCallOnlyTheErrorCallbackAndClearTheFlag) {
    StandardContent();
    for (const std::string name : {"", "absent", "gone", "a1-missing-in-bundle"}) {
        // Added only on its own turn, when the earlier loads have finished with the index. It
        // points to a real bundle that holds no such asset, so the failure comes after the bundle
        // is open.
        if (name == "a1-missing-in-bundle") RMS::Inst()->RD.ResDataList[name] = {"a", "pack"};
        auto load = Start(name);
        Finish({load});
        EXPECT_EQ(load->errors, std::vector<std::string>{name}) << name;
        EXPECT_EQ(load->ends, 0) << name;
        EXPECT_FALSE(load->holder->loadedObj) << name;
        EXPECT_FALSE(RMS::Inst()->IsAbLoading) << name;
    }
    // The bundle without the asset stays open; a missing package leaves none.
    EXPECT_EQ(RMS::Inst()->mTempAssetBundleName, "pack/a");
}

TEST_F(RMSTest, MissingPackageLeavesNoBundleOpen) {
    StandardContent();
    auto a = Start("a1");
    Finish({a});
    // The load first unloads pack/a to make room, then fails on its own package, so no temporary
    // bundle is left.
    auto gone = Start("gone");
    Finish({gone});
    EXPECT_FALSE(RMS::Inst()->mTempAssetBundle);
    EXPECT_EQ(RMS::Inst()->mTempAssetBundleName, "");
    EXPECT_TRUE(bundles().open().empty());
    EXPECT_TRUE(a->holder->loadedObj);  // taken before the unload, still usable
}

TEST_F(RMSTest, OneTemporaryBundleIsOpenAtATime) {
    StandardContent();
    auto a1 = Start("a1");
    Finish({a1});
    // A second reference to the same bundle. It tests false once that bundle is unloaded, which
    // the check after b1 uses.
    const engine::assets::BundleRef bundleA = RMS::Inst()->mTempAssetBundle;
    ASSERT_TRUE(bundleA);

    auto a2 = Start("a2");
    Finish({a2});
    EXPECT_TRUE(RMS::Inst()->mTempAssetBundle == bundleA);  // same bundle, not reopened
    EXPECT_EQ(TextOf(*a2), "text of a2");

    auto b1 = Start("b1");
    Finish({b1});
    EXPECT_FALSE(bundleA);                 // A was unloaded ...
    EXPECT_EQ(TextOf(*a1), "text of a1");  // ... keeping what was taken from it
    EXPECT_EQ(RMS::Inst()->mTempAssetBundleName, "pack/b");
    ASSERT_EQ(bundles().open().size(), 1u);
    EXPECT_EQ(TextOf(*b1), "text of b1");
}

TEST_F(RMSTest, ALoadWaitsWhileAnotherOpensItsBundle) {
    StandardContent();
    auto first = Start("a1");
    // Both assets live in pack/a, so the second load has to wait for the opening and then take its
    // asset from the same bundle.
    auto second = Start("a2");
    bool sawWaiting = false;
    ASSERT_TRUE(t.stepUntil(
        [&] {
            // Sampled at every step, since the flag is up only while the bundle opens. Without it
            // the test could pass with no overlap between the two loads.
            if (RMS::Inst()->IsAbLoading && !second->ended()) sawWaiting = true;
            return first->ended() && second->ended();
        },
        50));
    EXPECT_TRUE(sawWaiting);
    EXPECT_EQ(TextOf(*first), "text of a1");
    EXPECT_EQ(TextOf(*second), "text of a2");
    EXPECT_EQ(bundles().open().size(), 1u);
    EXPECT_FALSE(RMS::Inst()->IsAbLoading);
}

TEST_F(RMSTest, OnlyTheLoadThatSetTheFlagClearsIt) {
    StandardContent();
    auto opener = Start("a1");
    // Stops stepping as soon as the first load is opening its bundle, so the next two loads start
    // inside that window.
    ASSERT_TRUE(t.stepUntil([] { return RMS::Inst()->IsAbLoading; }, 10));
    // Failing loads while the bundle opens leave the flag to its owner.
    auto empty = Start("");
    auto absent = Start("absent");
    // An empty name fails within Start itself, before another frame is stepped.
    ASSERT_TRUE(empty->ended());
    EXPECT_TRUE(RMS::Inst()->IsAbLoading);
    ASSERT_TRUE(t.stepUntil([&] { return absent->ended(); }, 10));
    // The load of "absent" may take some frames, and the opener may finish meanwhile; only then
    // may the flag be down.
    EXPECT_TRUE(RMS::Inst()->IsAbLoading || opener->ended());
    Finish({opener});
    EXPECT_FALSE(RMS::Inst()->IsAbLoading);
    EXPECT_EQ(TextOf(*opener), "text of a1");
}

TEST_F(RMSTest, AStoppedLoadReleasesTheFlagAndItsBundleIsReused) {
    StandardContent();
    auto stopped = Start("a1");
    ASSERT_TRUE(t.stepUntil([] { return RMS::Inst()->IsAbLoading; }, 10));
    stopped->task->Stop();
    stopped->task.reset();  // the manager drops the stopped task, and its frame with it
    t.step(3);
    // If the flag stayed up, later bundle loads would go on waiting for a load that no longer
    // exists.
    EXPECT_FALSE(RMS::Inst()->IsAbLoading);
    // Neither callback ran: a stopped load reports no success and no error.
    EXPECT_EQ(stopped->ends + static_cast<int>(stopped->errors.size()), 0);

    // a2 comes from the same pack/a, so one open bundle at the end shows that the opening begun by
    // the stopped load was not repeated.
    auto again = Start("a2");
    Finish({again});
    EXPECT_EQ(TextOf(*again), "text of a2");
    EXPECT_EQ(bundles().open().size(), 1u);
}

TEST_F(RMSTest, PngPackageGivesATextureAndLeavesTheOpenBundle) {
    StandardContent();
    auto a = Start("a1");
    Finish({a});
    // A PNG package is no asset bundle, so this load has no need to replace the open pack/a.
    auto png = Start("CSPNG01");
    Finish({png});
    const auto texture = png->holder->loadedObj.as<Texture2D>();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(texture->mipmapCount(), 1);
    EXPECT_EQ(texture->wrapMode(), engine::render::TextureWrapMode::Clamp);
    EXPECT_EQ(RMS::Inst()->mTempAssetBundleName, "pack/a");
    EXPECT_FALSE(RMS::Inst()->IsAbLoading);

    // A damaged package fails cleanly.
    Bytes damaged = PngPackage(4, 4, 1);
    // With half of the compressed data gone the package cannot be unpacked. The load still has to
    // report through its error callback and leave the flag down.
    damaged.resize(damaged.size() / 2);
    ASSERT_TRUE(engine::io::writeAll(Local("png/cspng01.pkg"), damaged));
    auto broken = Start("CSPNG01");
    Finish({broken});
    EXPECT_EQ(broken->errors, std::vector<std::string>{"CSPNG01"});
    EXPECT_FALSE(RMS::Inst()->IsAbLoading);
}

TEST_F(RMSTest, StartFormsRunTheirCallbacks) {
    StandardContent();
    std::vector<std::string> seen;
    CrNotifyKind outcome = CrNotifyKind::nkNone;
    // These forms start their own task and need no holder. The three loads overlap, so the order
    // in seen is not fixed and the checks below search it.
    RMS::Inst()->LoadEx("a1", [&](const AssetRef<>& o) { seen.push_back("end " + o.name()); });
    RMS::Inst()->LoadEx("absent", nullptr, [&](const std::string& n) { seen.push_back("error " + n); });
    // Both asset callbacks are null here, so the final notice is the only sign that b1 is done;
    // nkNone means it has not come yet.
    RMS::Inst()->LoadEx("b1", nullptr, nullptr,
                        [&](const FrameTaskManager::FrameTaskExPtr&, CrNotifyKind kind) { outcome = kind; });
    ASSERT_TRUE(t.stepUntil([&] { return seen.size() == 2 && outcome != CrNotifyKind::nkNone; }, 50));
    EXPECT_EQ(outcome, CrNotifyKind::nkOk);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "end a1"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "error absent"), seen.end());
}

TEST_F(RMSTest, ClearUnusedObjWaitsForBundleLoadsAndForItself) {
    StandardContent();
    RMS* rms = RMS::Inst();
    // Set by hand to look like a bundle load in progress. Both ways of asking for a clear must
    // then give up at once, without raising mIsClearing.
    rms->IsAbLoading = true;
    auto skipped = FrameTaskManager::StartFrameTaskEx(rms->ClearUnusedObj());
    EXPECT_FALSE(skipped->IsRunning());
    EXPECT_FALSE(rms->mIsClearing);
    rms->DoClearUnusedObj();
    EXPECT_FALSE(rms->mIsClearing);

    rms->IsAbLoading = false;
    rms->DoClearUnusedObj();
    EXPECT_TRUE(rms->mIsClearing);
    const int running = FrameTaskManager::FrameTaskCount();
    rms->DoClearUnusedObj();  // one clear at a time
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), running);
    // At 20 ms a frame, a clear takes 25 frames of waiting and one for the drop, well inside this
    // limit.
    ASSERT_TRUE(t.stepUntil([&] { return !rms->mIsClearing; }, 100));
}

// The frames, counted from a clear's request, after which an unused asset was gone and the clear was over.
struct ClearTiming {
    // -1 means the event was not seen, so a clear that drops nothing keeps it here.
    int dropped = -1;
    int ended = -1;
    bool operator==(const ClearTiming&) const = default;
};

// Asks for the clear in its update of the first frame it runs, as a battle's turn start does.
class ClearAsker final : public engine::Component {
    ENGINE_COMPONENT(ClearAsker, engine::Component)

public:
    std::function<void()> ask;

protected:
    void update() override {
        // The exchange empties ask before the request runs, so later updates ask for nothing.
        if (ask) std::exchange(ask, nullptr)();
    }
};

// Measures the same clear asked for in two ways, as a frame task through ClearUnusedObj and
// directly through DoClearUnusedObj, and expects equal timings even when a stop-all comes in
// between.
TEST_F(RMSTest, ATaskFreeClearDropsInTheSameFrameAsTheClearTask) {
    StandardContent();
    RMS* rms = RMS::Inst();
    // stopAt: the frame after which a stop-all comes (0: none). fromUpdate: asked in an update rather than between
    // frames.
    auto timeClear = [&](const std::function<void()>& request, int stopAt, bool fromUpdate) {
        auto load = Start("a2");
        Finish({load});
        // The weak_ptr watches the asset without keeping it alive; it expires when the last owner
        // lets go.
        const std::weak_ptr<engine::assets::detail::AssetSlot> slot = load->holder->loadedObj.slot();
        EXPECT_FALSE(slot.expired());
        // After this the bundle's cache is what still holds the asset, so its disappearance marks
        // the moment of the clear.
        load->holder->DelObj();
        EXPECT_FALSE(slot.expired()) << "the bundle still caches it";
        if (fromUpdate) {
            engine::scene::createObject("asker")->addComponent<ClearAsker>()->ask = request;
            t.step();  // the asker's start
        } else {
            request();
        }
        EXPECT_TRUE(rms->mIsClearing);
        ClearTiming timing;
        // Frame 1 is the first step after the request. The loop ends when both events are seen; a
        // clear that never drops runs through all 60 frames.
        for (int frame = 1; frame <= 60 && (timing.dropped < 0 || timing.ended < 0); ++frame) {
            t.step();
            // Comes after the step, so a stopAt of 10 lets ten whole frames run first.
            if (frame == stopAt) FrameTaskManager::StopAllFrameTaskEx();
            if (timing.dropped < 0 && slot.expired()) timing.dropped = frame;
            if (timing.ended < 0 && !rms->mIsClearing) timing.ended = frame;
        }
        // Lowered by hand so that a clear still unfinished here cannot make the next one be
        // refused.
        rms->mIsClearing = false;
        return timing;
    };
    const auto asTask = [rms] { FrameTaskManager::StartFrameTaskEx(rms->ClearUnusedObj()); };
    const auto taskFree = [rms] { rms->DoClearUnusedObj(); };
    // Baseline to show that neither form leaves a task behind.
    const int tasks = FrameTaskManager::FrameTaskCount();

    // 20 ms frames: the wait ends in frame 25, the drop comes in the next one.
    const ClearTiming task = timeClear(asTask, 0, false);
    EXPECT_EQ(task, (ClearTiming{26, 26}));
    EXPECT_EQ(timeClear(taskFree, 0, false), task);
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), tasks);
    // Asked from an update, the count may depend on where in the frame the request falls, so the
    // two forms are compared with each other and not with 26.
    EXPECT_EQ(timeClear(asTask, 0, true), timeClear(taskFree, 0, true));

    // A stop-all during the wait drops nothing; the clear is over once the wait has run out.
    const ClearTiming stopped = timeClear(asTask, 10, false);
    EXPECT_EQ(stopped.dropped, -1);
    // One frame sooner than a full clear, as no drop follows the wait.
    EXPECT_EQ(stopped.ended, 25);
    EXPECT_EQ(timeClear(taskFree, 10, false), stopped);
    // One after the wait does not stop the drop.
    EXPECT_EQ(timeClear(asTask, 25, false), task);
    EXPECT_EQ(timeClear(taskFree, 25, false), task);
}

TEST_F(RMSTest, WhatLoadsWhileKeepingStaysLoadedThroughClearsUntilKeepingEnds) {
    StandardContent();
    RMS* rms = RMS::Inst();
    auto before = Start("a1");  // loaded before keeping starts: not kept
    Finish({before});
    rms->KeepLoaded(true);
    // Loading a1 a second time is what makes it kept; the load from before does not count.
    auto a1 = Start("a1");
    auto b1 = Start("b1");  // b's bundle replaces a's
    Finish({a1, b1});
    // Remembered for comparison: after the clear FindKept must return this very object, not a
    // fresh copy.
    const AssetRef<> kept = a1->holder->loadedObj;
    ASSERT_TRUE(kept);
    a1->holder->DelObj();
    before->holder->DelObj();
    rms->DoClearUnusedObj();
    ASSERT_TRUE(t.stepUntil([&] { return !rms->mIsClearing; }, 100));
    EXPECT_TRUE(rms->FindKept("a1") == kept);
    EXPECT_TRUE(rms->FindKept("b1"));
    // It shares a bundle with a1 but was not loaded while keeping, so being in an open bundle is
    // not enough.
    EXPECT_FALSE(rms->FindKept("a2"));

    // Loaded again from what is kept: its bundle is not reopened over the open one.
    auto again = Start("a1");
    Finish({again});
    EXPECT_TRUE(again->holder->loadedObj == kept);
    EXPECT_EQ(rms->mTempAssetBundleName, "pack/b");

    again->holder->DelObj();
    // Ending the keep lets go of the kept references at once; no clear is needed before FindKept
    // comes back empty.
    rms->KeepLoaded(false);
    EXPECT_FALSE(rms->FindKept("a1"));
    EXPECT_FALSE(rms->FindKept("b1"));
    auto after = Start("a1");  // nor kept once keeping ended
    Finish({after});
    // Keeping starts with nothing: a1 is not found although its holder still has the object.
    rms->KeepLoaded(true);
    EXPECT_FALSE(rms->FindKept("a1"));
    rms->KeepLoaded(false);
}

TEST_F(RMSTest, ResidentBundlesOpenOnceAndAtlasesAreReplaced) {
    StandardContent();
    // Only these two resident packages exist. A missing one leaves its reference empty but does
    // not stop the task from ending.
    WriteBundle("ui/ui_font", {"font"});
    WriteBundle("ui/ui_at01", {"at01"});
    RMS* rms = RMS::Inst();
    auto first = FrameTaskManager::StartFrameTaskEx(rms->PreLoadCommonAB());
    ASSERT_TRUE(t.stepUntil([&] { return !first->IsRunning(); }, 50));
    ASSERT_TRUE(rms->mLoadedFont);
    ASSERT_TRUE(rms->mLoadedUIAT01);
    EXPECT_FALSE(rms->mLoadGashaAtlas);  // its package is missing
    // Copies for comparing with the second run: the font bundle must still be the same, while the
    // old atlas must read as unloaded and be replaced by a new one.
    const auto font = rms->mLoadedFont;
    const auto atlas = rms->mLoadedUIAT01;

    auto second = FrameTaskManager::StartFrameTaskEx(rms->PreLoadCommonAB());
    ASSERT_TRUE(t.stepUntil([&] { return !second->IsRunning(); }, 50));
    EXPECT_TRUE(rms->mLoadedFont == font);
    EXPECT_FALSE(atlas);
    EXPECT_TRUE(rms->mLoadedUIAT01);

    // Temporary bundles come and go beside the residents.
    auto a = Start("a1");
    auto b = Start("b1");
    Finish({a, b});
    // The three are the font, the atlas and one temporary bundle, since pack/a and pack/b share a
    // single place.
    EXPECT_EQ(bundles().open().size(), 3u);
}

TEST_F(RMSTest, PreLoadStoresObjectsAndCardPicturePairs) {
    StandardContent();
    RMS::Inst()->RD.ResDataList.clear();
    // Replaces the index written by StandardContent before any load has read it.
    WriteIndex(Local("ResMagData.txt"), {{"a1", {"a", "pack"}},
                                         {"CBPNG1_rgb", {"cbpng1_rgb", "png"}},
                                         {"CBPNG1_alpha", {"cbpng1_alpha", "png"}},
                                         {"CBPNG2_rgb", {"cbpng2_rgb", "png"}},
                                         {"CBPNG3_rgb", {"cbpng3_rgb", "png"}},
                                         {"CBPNG3_alpha", {"cbpng3_alpha", "png"}}});
    WriteBundle("pack/a", {"a1"});
    WritePng("png/cbpng1_rgb", 2);
    WritePng("png/cbpng1_alpha", 2);
    WritePng("png/cbpng2_rgb", 2);
    WritePng("png/cbpng3_rgb", 2);  // its alpha package is missing

    // Each preload runs to its end alone, so the store can be checked right after it.
    auto run = [&](const std::string& name) {
        auto task = FrameTaskManager::StartFrameTaskEx(RMSPreLoadMgr::PreLoadObj(name));
        ASSERT_TRUE(t.stepUntil([&] { return !task->IsRunning(); }, 50)) << name;
    };
    run("a1");
    EXPECT_TRUE(RMSPreLoadMgr::GetResObj("a1").is<TextAsset>());
    // The bare card name covers two resources, found by adding _rgb and _alpha.
    run("CBPNG1");
    EXPECT_TRUE(RMSPreLoadMgr::GetResObj("CBPNG1_rgb").is<Texture2D>());
    EXPECT_TRUE(RMSPreLoadMgr::GetResObj("CBPNG1_alpha").is<Texture2D>());
    // Both names have to be in the index before anything is loaded, so the existing colour package
    // is not stored either. In the next case the alpha is listed and fails only when it is loaded,
    // after which the colour texture stays.
    run("CBPNG2");  // no alpha entry: nothing
    EXPECT_FALSE(RMSPreLoadMgr::ChkResObj("CBPNG2_rgb"));
    run("CBPNG3");  // alpha fails: only the colour texture
    EXPECT_TRUE(RMSPreLoadMgr::ChkResObj("CBPNG3_rgb"));
    EXPECT_FALSE(RMSPreLoadMgr::ChkResObj("CBPNG3_alpha"));

    // Stored names keep their first object.
    const AssetRef<> first = RMSPreLoadMgr::GetResObj("a1");
    // Tries to replace a1 twice, by adding another object directly and by preloading the name
    // again.
    RMSPreLoadMgr::AddResObj("a1", AssetRef<Texture2D>::make("other", Texture2D::white()));
    run("a1");
    EXPECT_TRUE(RMSPreLoadMgr::GetResObj("a1") == first);
    // The store is static, so without this its objects would carry over into later tests.
    RMSPreLoadMgr::ClearResObjs();
    EXPECT_FALSE(RMSPreLoadMgr::ChkResObj("a1"));
}

}  // namespace
