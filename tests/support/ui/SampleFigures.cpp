/*
 * Adds figure and picture bundles to a data folder that already has a resource index. The index is
 * read into memory, the bundle files are written and their names merged into the map, and only
 * then is the index written back and reloaded by a frame task. An early failure therefore leaves
 * the index on disk as it was, though bundle files written by then stay.
 */
#include "support/ui/SampleFigures.h"

#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "content/build/HomeContent.h"
#include "engine/io/Files.h"
#include "res/RMS.h"
#include "res/RMSData.h"

#include <fmt/format.h>

#include <optional>

namespace ui_test {

bool InstallSampleFigures(engine::testkit::TestEngine& t, std::string& error, const FigureContent& content) {
    const std::string data = t.persistentDir() + "/data/";
    auto bytes = engine::io::readAll(data + "ResMagData.txt");
    std::optional<RMSData::Map> index;
    if (bytes) index = RMSData::Decode(*bytes);
    if (!index) {
        error = "no resource index in " + data;
        return false;
    }
    if (!content.pictures.empty()) {
        const std::string file = data + "bgpic/" + content.pictureBundle + ".pkg";
        if (!engine::io::createDirectories(data + "bgpic") ||
            !content::homeBackgroundBundle(content.pictures).writeBinary(file, error))
            return false;
        for (const std::int32_t id : content.pictures)
            index->insert_or_assign(fmt::format("BG{:04}", id), ResData(content.pictureBundle, "bgpic"));
    }
    if (content.figures) {
        for (auto& [path, bundle] : content::figureCharacterBundles()) {
            const std::string file = data + path;
            if (!engine::io::createDirectories(file.substr(0, file.rfind('/'))) || !bundle.writeBinary(file, error))
                return false;
            // The last four characters are the ending; what remains is split at its last slash, so
            // "a/b.pkg" is indexed as bundle "b" in folder "a".
            const std::string stem = path.substr(0, path.size() - 4);
            const auto slash = stem.rfind('/');
            for (const auto& item : bundle.items())
                index->insert_or_assign(item.name, ResData(stem.substr(slash + 1), stem.substr(0, slash)));
        }
    }
    if (!engine::io::writeAll(data + "ResMagData.txt", RMSData::Encode(*index))) {
        error = "the resource index cannot be written";
        return false;
    }
    FrameTaskManager::StartFrameTaskEx(RMS::Inst()->ReLoadRD());
    // Waits until no frame task at all is left, so an unrelated task still running holds this up
    // too, for 400 steps at most.
    if (!t.stepUntil([] { return FrameTaskManager::FrameTaskCount() == 0; }, 400)) {
        error = "the resource index did not reload";
        return false;
    }
    return true;
}

}  // namespace ui_test
