#include "support/ui/ScreenLayouts.h"

#include "engine/io/Files.h"
#include "engine/testkit/BundleBuilder.h"
#include "res/RMSData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace ui_test {

void InstallLayouts(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& layouts,
                    const std::vector<std::string>& late) {
    const std::string dataDir = t.persistentDir() + "/data";
    engine::io::createDirectories(dataDir + "/ui");
    engine::testkit::BundleBuilder bundle;
    RMSData::Map index;
    for (const NamedLayout& layout : layouts) {
        bundle.addLayout(layout.name, layout.json);
        index.insert_or_assign(layout.name, ResData("screens", "ui"));
    }
    for (const std::string& name : late) index.insert_or_assign(name, ResData("late", "ui"));
    bundle.writeBinary(dataDir + "/ui/screens.pkg");
    ASSERT_TRUE(engine::io::writeAll(dataDir + "/ResMagData.txt", RMSData::Encode(index)));
}

void WriteLateBundle(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& layouts) {
    engine::testkit::BundleBuilder bundle;
    for (const NamedLayout& layout : layouts) bundle.addLayout(layout.name, layout.json);
    bundle.writeBinary(t.persistentDir() + "/data/ui/late.pkg");
}

std::string ContentLayout(const std::string& name) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    const std::string root = source ? source : ".";
    const std::string path = root + "/content/ui/" + name + ".layout.json";
    const std::optional<engine::codec::Bytes> bytes = engine::io::readAll(path);
    EXPECT_TRUE(bytes.has_value()) << "cannot read " << path;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace ui_test
