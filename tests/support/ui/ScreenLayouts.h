#pragma once

#include "engine/testkit/TestEngine.h"

#include <string>
#include <utility>
#include <vector>

// Puts screen layouts where the resource loader finds them, so that screens load through the real path: one
// bundle "ui/screens" in the persistent data folder holding each layout under its screen's name, and an index
// that names that bundle for each.
namespace ui_test {

struct NamedLayout {
    std::string name;  // the screen's resource name ("UI_MsgBox")
    std::string json;  // layout/1 text
};

// Writes the bundle and the index (replacing earlier ones). The names in `late` are indexed to a second bundle,
// "ui/late", that is not there yet: their loads fail until WriteLateBundle writes it.
void InstallLayouts(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& layouts,
                    const std::vector<std::string>& late = {});
void WriteLateBundle(engine::testkit::TestEngine& t, const std::vector<NamedLayout>& layouts);

// The text of content/ui/<name>.layout.json in the source tree; fails the test when it cannot be read.
std::string ContentLayout(const std::string& name);

}  // namespace ui_test
