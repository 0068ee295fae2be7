#include "support/tables/SampleData.h"

namespace support::sample {

void writeStageTables(TableFiles&, const Scale&) {}

}  // namespace support::sample
