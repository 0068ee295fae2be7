#include "support/tables/SampleData.h"

namespace support::sample {

void writeTextTables(TableFiles&, const Scale&) {}

}  // namespace support::sample
