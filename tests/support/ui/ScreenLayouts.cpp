#include "support/ui/ScreenLayouts.h"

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
#include "support/app/SampleContent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace screenlayouts {

struct PackedBundle {
    std::string path;
    engine::codec::Bytes binary;
    std::vector<std::string> names;
};
struct PackedUi {
    std::vector<PackedBundle> bundles;
    std::string error;  // empty when content/ui was packed
};

// content/ui packed once per program: it does not change while the tests run, and packing it (drawing the atlas
// above all) took most of the time of every screen test.
const PackedUi& SampleUi() {
    static const PackedUi packed = [] {
        PackedUi out;
        content::UiContent ui;
        if (!content::BuildUiContent(support::app::DefaultUiContentDir(), ui, out.error)) return out;
        for (const auto& [path, writer] : ui.bundles) {
            PackedBundle& bundle = out.bundles.emplace_back(PackedBundle{path, writer.binary(), {}});
            for (const auto& item : writer.items()) bundle.names.push_back(item.name);
        }
        return out;
    }();
    return packed;
}

}  // namespace screenlayouts

namespace ui_test {

void InstallLayouts(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& extra,
                    const std::vector<std::string>& late) {
    const std::string dataDir = t.persistentDir() + "/data";
    ASSERT_TRUE(engine::io::createDirectories(dataDir + "/ui"));
    const screenlayouts::PackedUi& ui = screenlayouts::SampleUi();
    ASSERT_TRUE(ui.error.empty()) << ui.error;

    RMSData::Map index;
    for (const screenlayouts::PackedBundle& packed : ui.bundles) {
        const std::string& path = packed.path;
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
    engine::testkit::BundleBuilder own;
    for (const NamedLayout& layout : extra) {
        own.addLayout(layout.name, layout.json);
        index.insert_or_assign(layout.name, ResData("screens", "ui"));
    }
    own.writeBinary(dataDir + "/ui/screens.pkg");
    for (const std::string& name : late) index.insert_or_assign(name, ResData("late", "ui"));
    ASSERT_TRUE(engine::io::writeAll(dataDir + "/ResMagData.txt", RMSData::Encode(index)));
}

void WriteLateBundle(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& layouts) {
    engine::testkit::BundleBuilder bundle;
    for (const NamedLayout& layout : layouts) bundle.addLayout(layout.name, layout.json);
    bundle.writeBinary(t.persistentDir() + "/data/ui/late.pkg");
}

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
    ASSERT_TRUE(t.stepUntil([] { return FrameTaskManager::FrameTaskCount() == 0; }, 200));
}

std::function<void(engine::EngineConfig&)> DrawnInto(std::shared_ptr<engine::render::CaptureBackend> capture) {
    return [capture = std::move(capture)](engine::EngineConfig& c) {
        if (!capture) return;
        c.renderBackend = capture;
        c.loadFont = true;
    };
}

}  // namespace ui_test
