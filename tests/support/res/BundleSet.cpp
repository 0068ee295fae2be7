/*
 * Gathers named texts into bundles in memory, then writes each bundle as a .pkg file beside one
 * index of the names.
 */
#include "support/res/BundleSet.h"

#include "engine/io/Files.h"

namespace testres {

BundleSet::Content& BundleSet::AddText(const std::string& path, const std::string& name, std::string_view bytes) {
    Content& c = Bundle(path);
    c.builder.addText(name, bytes);
    // Write builds the index from this list.
    c.names.push_back(name);
    return c;
}

bool BundleSet::Write(const std::string& dataDir, const RMSData::Map& extra) {
    RMSData::Map index = extra;
    for (auto& [path, c] : content) {
        const auto slash = path.rfind('/');
        // "ui/main" splits into "main" and "ui"; its file is dataDir + "ui/main.pkg", so dataDir
        // must bring its own trailing slash.
        const ResData where(path.substr(slash + 1), path.substr(0, slash));
        for (const std::string& n : c.names) index.emplace(n, where);
        const std::string file = dataDir + path + ".pkg";
        engine::io::createDirectories(file.substr(0, file.rfind('/')));
        c.builder.writeBinary(file);
    }
    // Without bundles the loop creates no folder for the index.
    engine::io::createDirectories(dataDir);
    return engine::io::writeAll(dataDir + "ResMagData.txt", RMSData::Encode(index));
}

}  // namespace testres
