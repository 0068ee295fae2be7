#include "support/tables/SampleData.h"

namespace support::sample {

void writeBattleTables(TableFiles&, const Scale&) {}

}  // namespace support::sample
