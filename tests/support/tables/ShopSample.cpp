#include "support/tables/SampleData.h"

namespace support::sample {

void writeShopTables(TableFiles&, const Scale&) {}

}  // namespace support::sample
