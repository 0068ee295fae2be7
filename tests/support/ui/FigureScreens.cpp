#include "support/ui/FigureScreens.h"

#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Raster.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/ui/ScreenLayouts.h"

#include <fmt/format.h>

namespace ui_test {

FigureScreenTest::FigureScreenTest(std::shared_ptr<engine::render::CaptureBackend> backend)
    : capture(std::move(backend)), t(DrawnInto(capture)) {}

void FigureScreenTest::InstallFigureScreens(const FigureContent& content) {
    GData::ResetStore();
    engine::l2d::initialize();
    InstallLayouts(t);
    const std::string data = t.persistentDir() + "/data/";
    auto bytes = engine::io::readAll(data + "ResMagData.txt");
    ASSERT_TRUE(bytes);
    auto index = RMSData::Decode(*bytes);
    ASSERT_TRUE(index);
    std::string error;
    if (!content.pictures.empty()) {
        ASSERT_TRUE(engine::io::createDirectories(data + "bgpic"));
        const std::string file = data + "bgpic/" + content.pictureBundle + ".pkg";
        ASSERT_TRUE(content::homeBackgroundBundle(content.pictures).writeBinary(file, error)) << error;
        for (const std::int32_t id : content.pictures)
            index->insert_or_assign(fmt::format("BG{:04}", id), ResData(content.pictureBundle, "bgpic"));
    }
    if (content.figures) {
        for (auto& [path, bundle] : content::figureCharacterBundles()) {
            const std::string file = data + path;
            ASSERT_TRUE(engine::io::createDirectories(file.substr(0, file.rfind('/'))));
            ASSERT_TRUE(bundle.writeBinary(file, error)) << error;
            const std::string stem = path.substr(0, path.size() - 4);
            const auto slash = stem.rfind('/');
            for (const auto& item : bundle.items())
                index->insert_or_assign(item.name, ResData(stem.substr(slash + 1), stem.substr(0, slash)));
        }
    }
    ASSERT_TRUE(engine::io::writeAll(data + "ResMagData.txt", RMSData::Encode(*index)));
    FrameTaskManager::StartFrameTaskEx(RMS::Inst()->ReLoadRD());
    ASSERT_TRUE(t.stepUntil([] { return FrameTaskManager::FrameTaskCount() == 0; }, 400));
}

}  // namespace ui_test
