#include "support/ui/ScreenLayouts.h"

#include "content/build/UiContent.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/io/Files.h"
#include "engine/testkit/BundleBuilder.h"
#include "res/RMSData.h"
#include "support/app/SampleContent.h"

#include <gtest/gtest.h>

namespace ui_test {

void InstallLayouts(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& extra,
                    const std::vector<std::string>& late) {
    const std::string dataDir = t.persistentDir() + "/data";
    ASSERT_TRUE(engine::io::createDirectories(dataDir + "/ui"));
    content::UiContent ui;
    std::string error;
    ASSERT_TRUE(content::BuildUiContent(support::app::DefaultUiContentDir(), ui, error)) << error;

    RMSData::Map index;
    for (const auto& [path, writer] : ui.bundles) {
        if (path == content::kUiAtlasBundle) {
            // Resident: open before any screen loads, as the start-up opens it.
            if (engine::assets::bundles().find(path)) continue;
            auto atlas = engine::assets::Bundle::openBytes(path, writer.binary(), error);
            ASSERT_TRUE(atlas) << error;
            ASSERT_TRUE(engine::assets::bundles().add(atlas));
            continue;
        }
        ASSERT_TRUE(engine::io::writeAll(dataDir + "/" + path, writer.binary())) << path;
        const std::string bundle = path.substr(0, path.size() - 4);  // without ".pkg"
        for (const auto& item : writer.items()) index.insert_or_assign(item.name, ResData(std::string_view(bundle)));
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

}  // namespace ui_test
