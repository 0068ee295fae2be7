/*
 * Builds the sample tables in memory, keyed by file name, and feeds such a set through GData's own
 * loaders, tallying what went in and what did not.
 */
#include "support/tables/SampleData.h"

#include "app/GConst.h"
#include "data/DataLoadOrder.h"
#include "data/GData.h"
#include "engine/assets/TextAsset.h"
#include "packet/PacketData.h"

namespace support::sample {

TableFiles sampleTables(const Scale& scale) {
    TableFiles out;
    writeTextTables(out, scale);
    writeStageTables(out, scale);
    writeBattleTables(out, scale);
    writeCharacterTables(out, scale);
    writeEquipmentTables(out, scale);
    writeShopTables(out, scale);
    return out;
}

// A file absent from the set and one that LoadDataFile refuses both land in result.missing, and
// loading goes on with the next name either way.
LoadResult loadIntoStore(const TableFiles& files) {
    LoadResult result;
    PacketData pd;
    auto loadOne = [&](std::string_view file) {
        const auto it = files.find(file);
        if (it == files.end()) {
            result.missing.emplace_back(file);
            return;
        }
        // Whole-text files skip the packet reader and count as loaded once handed over, as their
        // setters' outcome is not checked.
        if (gdata::IsWholeTextFile(file)) {
            const engine::assets::TextAsset asset(std::string(file), it->second);
            if (file == GConst::FILE_NAME_LEGAL_STR_DATA)
                GData::SetLegalStrData(&asset);
            else
                GData::SetUserRuleStrData(&asset);
            ++result.loaded;
            return;
        }
        // One reader serves the table files in turn, released after the last.
        pd.ReadInPlace(it->second);
        if (GData::LoadDataFile(file, pd))
            ++result.loaded;
        else
            result.missing.emplace_back(file);
    };
    for (std::string_view file : gdata::kDataLoadOrder) loadOne(file);
    loadOne(GConst::FILE_NAME_MOTION_DATA);
    loadOne(GConst::FILE_NAME_CHAR_SKILL_DATA);
    pd.Release();
    return result;
}

}  // namespace support::sample
