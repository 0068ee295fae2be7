#pragma once

#include "engine/testkit/BundleBuilder.h"
#include "res/RMSData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testres {

// A test's resource bundles by "folder/name" path with the names each holds, written as the data folder the
// resource manager reads: every bundle as "<path>.pkg" and the index "ResMagData.txt" naming where each name is.
struct BundleSet {
    struct Content {
        engine::testkit::BundleBuilder builder;
        std::vector<std::string> names;
    };

    // The bundle at path; what is added to it joins the index under that path.
    Content& Bundle(const std::string& path) { return content[path]; }
    Content& AddText(const std::string& path, const std::string& name, std::string_view bytes);
    // Writes the bundles and the index into dataDir (ending in '/'); extra entries join the index as they are.
    // False when the index cannot be written.
    bool Write(const std::string& dataDir, const RMSData::Map& extra = {});

    std::map<std::string, Content> content;
};

}  // namespace testres
