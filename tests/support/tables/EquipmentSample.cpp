#include "support/tables/SampleData.h"

namespace support::sample {

void writeEquipmentTables(TableFiles&, const Scale&) {}

}  // namespace support::sample
