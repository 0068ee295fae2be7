#include "support/tables/SampleData.h"

namespace support::sample {

void writeCharacterTables(TableFiles&, const Scale&) {}

}  // namespace support::sample
