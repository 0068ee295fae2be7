#include "support/tables/SampleData.h"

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

}  // namespace support::sample
