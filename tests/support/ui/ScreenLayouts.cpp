/*
 * Packs content/ui at most once per process, or takes the packing from the test cache, and
 * installs it into a test engine's data folder. InstallLayouts starts a new index and writes it
 * whole; WriteLateBundle later supplies the file some of its names already point to, and
 * InstallPictures extends the index on disk and reloads it. The installing functions check with
 * ASSERT, which leaves only the function it stands in, so a caller runs on after a failure.
 */
#include "support/ui/ScreenLayouts.h"
#include "support/ui/FrameSettle.h"

#include "app/FrameTaskManager.h"
#include "content/build/UiContent.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/codec/Bytes.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/testkit/BundleBuilder.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/TestCache.h"
#include "support/app/SampleContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

namespace screenlayouts {

// One bundle as it goes to disk: its path below the data folder, its file bytes and its item
// names, held apart so that the index can be built without opening the bundle.
struct PackedBundle {
    std::string path;
    engine::codec::Bytes binary;
    std::vector<std::string> names;
};
struct PackedUi {
    std::vector<PackedBundle> bundles;
    std::string error;  // empty when content/ui was packed
};

// Part of the cache key and passed with each read and write, so a change to what Kept writes needs
// a new value here; otherwise an older copy could be read by the wrong rules.
constexpr std::string_view kPackFormat = "packed-ui/1";

// Reads back what Kept wrote, or nothing when the body does not read back whole.
std::optional<PackedUi> FromKept(std::string_view kept) {
    support::testcache::Reader in(kept);
    std::uint64_t bundles = 0;
    if (!in.Count(bundles)) return std::nullopt;
    PackedUi out;
    for (std::uint64_t b = 0; b < bundles; ++b) {
        std::string_view path, binary;
        std::uint64_t names = 0;
        // A name count above the size of the whole text cannot be right and is turned down before
        // the loop runs on it.
        if (!in.Bytes(path) || !in.Bytes(binary) || !in.Count(names) || names > kept.size()) return std::nullopt;
        PackedBundle& bundle = out.bundles.emplace_back();
        bundle.path = path;
        // The reader hands out views; the bytes are copied because the result outlives the kept
        // text.
        bundle.binary.assign(binary.begin(), binary.end());
        for (std::uint64_t i = 0; i < names; ++i) {
            std::string_view name;
            if (!in.Bytes(name)) return std::nullopt;
            bundle.names.emplace_back(name);
        }
    }
    // Anything left over means the text does not match this format, so it counts as unreadable and
    // SampleUi packs afresh.
    if (!in.AtEnd()) return std::nullopt;
    return out;
}

// Writes the bundle count, then for each bundle its path, bytes, name count and names; FromKept
// must read in this same order. The error is not written, so only a successful packing may be
// passed on to the cache.
std::string Kept(const PackedUi& packed) {
    std::string out;
    support::testcache::PutCount(out, packed.bundles.size());
    for (const PackedBundle& bundle : packed.bundles) {
        support::testcache::PutBytes(out, bundle.path);
        support::testcache::PutBytes(out, bundle.binary);
        support::testcache::PutCount(out, bundle.names.size());
        for (const std::string& name : bundle.names) support::testcache::PutBytes(out, name);
    }
    return out;
}

PackedUi Pack(const std::string& uiDir) {
    PackedUi out;
    content::UiContent ui;
    if (!content::BuildUiContent(uiDir, ui, out.error)) return out;
    for (const auto& [path, writer] : ui.bundles) {
        PackedBundle& bundle = out.bundles.emplace_back(PackedBundle{path, writer.binary(), {}});
        for (const auto& item : writer.items()) bundle.names.push_back(item.name);
    }
    return out;
}

// content/ui packed once per program: it does not change while the tests run. Packing it (parsing every layout,
// drawing the atlas) took most of the time of every screen test, so the first test process of a build keeps its copy
// for the others.
const PackedUi& SampleUi() {
    // The lambda runs on the first call only. Later calls in the process share its result, a
    // failed packing included.
    static const PackedUi packed = [] {
        const std::string uiDir = support::app::DefaultUiContentDir();
        const std::uint64_t key = support::testcache::Key(kPackFormat, uiDir);
        const std::string name = "packed-ui-" + std::to_string(key);
        if (std::optional<std::string> kept = support::testcache::Read(name, kPackFormat, key))
            if (std::optional<PackedUi> read = FromKept(*kept)) return std::move(*read);
        PackedUi out = Pack(uiDir);
        // A failure is not kept, so the next process tries the packing itself instead of
        // inheriting an empty one.
        if (out.error.empty()) support::testcache::Write(name, kPackFormat, key, Kept(out));
        return out;
    }();
    return packed;
}

}  // namespace screenlayouts

namespace ui_test {

// The index starts empty and replaces the file, so names that InstallPictures or
// InstallSampleFigures added before are dropped from it. Call this before them.
void InstallLayouts(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& extra,
                    const std::vector<std::string>& late) {
    const std::string dataDir = t.persistentDir() + "/data";
    ASSERT_TRUE(engine::io::createDirectories(dataDir + "/ui"));
    const screenlayouts::PackedUi& ui = screenlayouts::SampleUi();
    ASSERT_TRUE(ui.error.empty()) << ui.error;

    RMSData::Map index;
    for (const screenlayouts::PackedBundle& packed : ui.bundles) {
        const std::string& path = packed.path;
        // The atlas is neither written to disk nor indexed. A second call in the same engine finds
        // it open and leaves it alone.
        if (path == content::kUiAtlasBundle) {
            // Resident: open before any screen loads, as the start-up opens it.
            if (engine::assets::bundles().find(path)) continue;
            std::string error;
            auto atlas = engine::assets::Bundle::openBytes(path, packed.binary, error);
            ASSERT_TRUE(atlas) << error;
            ASSERT_TRUE(engine::assets::bundles().add(atlas));
            continue;
        }
        ASSERT_TRUE(engine::io::writeAll(dataDir + "/" + path, packed.binary)) << path;
        const std::string bundle = path.substr(0, path.size() - 4);  // without ".pkg"
        for (const std::string& name : packed.names) index.insert_or_assign(name, ResData(std::string_view(bundle)));
    }
    // The last entry for a name wins: a test's own layout replaces a packed one of the same name,
    // and a name in `late` replaces both.
    engine::testkit::BundleBuilder own;
    for (const NamedLayout& layout : extra) {
        own.addLayout(layout.name, layout.json);
        index.insert_or_assign(layout.name, ResData("screens", "ui"));
    }
    own.writeBinary(dataDir + "/ui/screens.pkg");
    for (const std::string& name : late) index.insert_or_assign(name, ResData("late", "ui"));
    ASSERT_TRUE(engine::io::writeAll(dataDir + "/ResMagData.txt", RMSData::Encode(index)));
}

// Only the file is written, since InstallLayouts has already indexed the late names; "late" and
// "ui" must match what it put there.
void WriteLateBundle(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& layouts) {
    engine::testkit::BundleBuilder bundle;
    for (const NamedLayout& layout : layouts) bundle.addLayout(layout.name, layout.json);
    bundle.writeBinary(t.persistentDir() + "/data/ui/late.pkg");
}

// Opens the bundles from the packed bytes in memory, so it reads no installed files. Those already
// open, such as the atlas after InstallLayouts, are passed over.
void OpenEveryUiBundle() {
    const screenlayouts::PackedUi& ui = screenlayouts::SampleUi();
    ASSERT_TRUE(ui.error.empty()) << ui.error;
    for (const screenlayouts::PackedBundle& packed : ui.bundles) {
        if (engine::assets::bundles().find(packed.path)) continue;
        std::string error;
        auto bundle = engine::assets::Bundle::openBytes(packed.path, packed.binary, error);
        ASSERT_TRUE(bundle) << packed.path << ": " << error;
        ASSERT_TRUE(engine::assets::bundles().add(bundle)) << packed.path;
    }
}

void InstallPictures(engine::testkit::TestEngine& t, const std::string& path,
                     const engine::assets::BundleWriter& bundle) {
    const std::string dataDir = t.persistentDir() + "/data/";
    constexpr std::string_view kEnding = ".pkg";
    ASSERT_TRUE(path.ends_with(kEnding)) << path;
    // For "sticker/sticker0001.pkg" the index gets "sticker/sticker0001" and the folder made below
    // is "sticker". A path without a slash goes straight into the data folder.
    const std::string indexed = path.substr(0, path.size() - kEnding.size());
    const std::size_t folder = path.rfind('/');
    if (folder != std::string::npos) {
        ASSERT_TRUE(engine::io::createDirectories(dataDir + path.substr(0, folder)));
    }
    ASSERT_TRUE(engine::io::writeAll(dataDir + path, bundle.binary())) << path;
    std::optional<std::vector<std::uint8_t>> bytes = engine::io::readAll(dataDir + "ResMagData.txt");
    ASSERT_TRUE(bytes) << "no index: InstallLayouts first";
    std::optional<RMSData::Map> index = RMSData::Decode(*bytes);
    ASSERT_TRUE(index);
    for (const engine::assets::BundleWriter::Item& item : bundle.items())
        index->insert_or_assign(item.name, ResData(std::string_view(indexed)));
    ASSERT_TRUE(engine::io::writeAll(dataDir + "ResMagData.txt", RMSData::Encode(*index)));
    FrameTaskManager::StartFrameTaskEx(RMS::Inst()->ReLoadRD());
    // Without this wait a screen loaded right after the call could still look its pictures up in
    // the old index.
    ASSERT_TRUE(ui_test::SettleFrameTasks(t, 200));
}

// The returned function shares ownership of the capture, so it can be run after the caller has let
// go of its own pointer. With a null capture the config stays as it was, font setting included.
std::function<void(engine::EngineConfig&)> DrawnInto(std::shared_ptr<engine::render::CaptureBackend> capture,
                                                     bool drawnWhenRead) {
    return [capture = std::move(capture), drawnWhenRead](engine::EngineConfig& c) {
        if (!capture) return;
        // A screen test reads a few of the frames it steps: only those are drawn.
        if (drawnWhenRead) capture->setDrawnWhenRead(true);
        c.renderBackend = capture;
        c.loadFont = true;
    };
}

}  // namespace ui_test
