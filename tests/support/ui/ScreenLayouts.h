#pragma once

#include "engine/testkit/TestEngine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class CaptureBackend;
}
namespace engine::assets {
class BundleWriter;
}

// Puts the screens' layouts where the resource loader finds them, so that screens load through the real path: the
// layouts of content/ui packed as the client gets them (their bundles under the persistent data folder, the
// sample UI atlas open), plus a test's own layouts in a bundle "ui/screens", all in one index.
namespace ui_test {

struct NamedLayout {
    std::string name;  // the screen's resource name ("UI_Probe")
    std::string json;  // layout/1 text
};

// Writes the bundles and the index (replacing earlier ones). The names in `late` are indexed to a bundle
// "ui/late" that is not there yet: their loads fail until WriteLateBundle writes it.
void InstallLayouts(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& extra = {},
                    const std::vector<std::string>& late = {});
void WriteLateBundle(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& layouts);

// Opens every bundle of content/ui packed as the client gets them, so that anything a layout names in its own bundle
// (an atlas drawn before the default one is open) resolves as it does in the client.
void OpenEveryUiBundle();

// Adds a bundle of pictures beside the installed layouts, as a download puts one: the bundle file at `path`
// ("sticker/sticker0001.pkg") under the persistent data folder, each of its names indexed to it, and the index read
// again, so that the screens load them through the resource loader. Call after InstallLayouts.
void InstallPictures(engine::testkit::TestEngine& t, const std::string& path,
                     const engine::assets::BundleWriter& bundle);

// A test engine's set-up that draws its frames into `capture` with the client's font, or draws nothing when there
// is no capture. The frames are drawn when read, or each as it ends where `drawnWhenRead` is off.
std::function<void(engine::EngineConfig&)> DrawnInto(std::shared_ptr<engine::render::CaptureBackend> capture,
                                                     bool drawnWhenRead = true);

}  // namespace ui_test
