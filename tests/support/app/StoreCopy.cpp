/*
 * Saves and restores the store by expanding one field list, GDATA_FIELDS, twice, so a field added
 * to that list is copied and put back without a change here.
 */
#include "support/app/StoreCopy.h"

#include "data/GDataRecords.h"

namespace support::app {

struct StoreCopy::Fields {
#define STORE_COPY_FIELD(type, name, ...) decltype(GData::name) name = GData::name;
    GDATA_FIELDS(STORE_COPY_FIELD)
#undef STORE_COPY_FIELD
};

StoreCopy::StoreCopy() : fields_(std::make_unique<Fields>()) {}

StoreCopy::~StoreCopy() = default;

void StoreCopy::Restore() const {
#define STORE_COPY_RESTORE(type, name, ...) GData::name = fields_->name;
    GDATA_FIELDS(STORE_COPY_RESTORE)
#undef STORE_COPY_RESTORE
}

}  // namespace support::app
