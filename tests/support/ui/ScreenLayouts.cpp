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

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

#include <unistd.h>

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

// The packed copy kept beside the build for the test processes after the first: ctest starts every test in a
// process of its own, and packing content/ui (parsing every layout, drawing the atlas) took most of the time of
// every screen test. It is named by what it was packed from (the bytes of every file of the folder) and by the test
// program that packed it (a rebuilt packer packs again). A copy that does not read back whole is packed again.
std::uint64_t PackKey(const std::string& uiDir) {
    std::uint64_t key = 0;
    const auto mix = [&](std::string_view bytes) {
        key = (key ^ std::hash<std::string_view>{}(bytes)) * 0x100000001b3ULL + bytes.size();
    };
    for (const std::string& path : engine::io::listFiles(uiDir, {}, true)) {
        mix(path.substr(uiDir.size()));
        const std::optional<std::vector<std::uint8_t>> bytes = engine::io::readAll(path);
        if (!bytes) return 0;
        mix(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto size = ec ? 0 : std::filesystem::file_size(self, ec);
    const auto time = ec ? std::filesystem::file_time_type() : std::filesystem::last_write_time(self, ec);
    if (ec) return 0;
    const std::string program =
        self.string() + ":" + std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
    mix(program);
    return key == 0 ? 1 : key;
}

constexpr std::string_view kPackMagic = "packed-ui/1";

void PutCount(std::string& out, std::uint64_t n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }
void PutBytes(std::string& out, std::string_view bytes) {
    PutCount(out, bytes.size());
    out.append(bytes);
}

// Reads back what WritePack wrote, or nothing when the file is missing, of another key, or cut short.
std::optional<PackedUi> ReadPack(const std::string& file, std::uint64_t key) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::io::readAll(file);
    if (!bytes) return std::nullopt;
    std::string_view in(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const auto count = [&](std::uint64_t& n) {
        if (in.size() < sizeof n) return false;
        std::memcpy(&n, in.data(), sizeof n);
        in.remove_prefix(sizeof n);
        return true;
    };
    const auto text = [&](std::string_view& t) {
        std::uint64_t n = 0;
        if (!count(n) || n > in.size()) return false;
        t = in.substr(0, n);
        in.remove_prefix(n);
        return true;
    };
    std::string_view magic;
    std::uint64_t stored = 0, bundles = 0;
    if (!text(magic) || magic != kPackMagic || !count(stored) || stored != key || !count(bundles)) return std::nullopt;
    PackedUi out;
    for (std::uint64_t b = 0; b < bundles; ++b) {
        std::string_view path, binary;
        std::uint64_t names = 0;
        if (!text(path) || !text(binary) || !count(names) || names > in.size()) return std::nullopt;
        PackedBundle& bundle = out.bundles.emplace_back();
        bundle.path = path;
        bundle.binary.assign(binary.begin(), binary.end());
        for (std::uint64_t i = 0; i < names; ++i) {
            std::string_view name;
            if (!text(name)) return std::nullopt;
            bundle.names.emplace_back(name);
        }
    }
    if (!in.empty()) return std::nullopt;
    return out;
}

// Written under a name of this process's own and renamed into place, so that tests starting together never read
// one another's half-written copy.
void WritePack(const std::string& file, std::uint64_t key, const PackedUi& packed) {
    std::string out;
    PutBytes(out, kPackMagic);
    PutCount(out, key);
    PutCount(out, packed.bundles.size());
    for (const PackedBundle& bundle : packed.bundles) {
        PutBytes(out, bundle.path);
        PutBytes(out, std::string_view(reinterpret_cast<const char*>(bundle.binary.data()), bundle.binary.size()));
        PutCount(out, bundle.names.size());
        for (const std::string& name : bundle.names) PutBytes(out, name);
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const std::string temporary = file + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!stream.flush()) {
            stream.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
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

// content/ui packed once per program: it does not change while the tests run.
const PackedUi& SampleUi() {
    static const PackedUi packed = [] {
        const std::string uiDir = support::app::DefaultUiContentDir();
        const std::uint64_t key = PackKey(uiDir);
        const std::string file = std::string(GAME_TEST_CACHE_DIR) + "/packed-ui-" + std::to_string(key);
        if (key != 0)
            if (std::optional<PackedUi> kept = ReadPack(file, key)) return std::move(*kept);
        PackedUi out = Pack(uiDir);
        if (key != 0 && out.error.empty()) WritePack(file, key, out);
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
        // A screen test reads a few of the frames it steps: only those are drawn.
        capture->setDrawnWhenRead(true);
        c.renderBackend = capture;
        c.loadFont = true;
    };
}

}  // namespace ui_test
