#include "data/GDataRecords.h"

// The store's fields, defined here once from the lists in GData.h: defined inline in the header they were
// constructed, guarded and destroyed in every source that includes it, which cost every such source seconds of
// compiling.
#define GDATA_DEFINE(type, name, ...) decltype(GData::name) GData::name{__VA_ARGS__};
GDATA_FIELDS(GDATA_DEFINE)
#undef GDATA_DEFINE

// The members outside the lists.
decltype(GData::mQEVSocket) GData::mQEVSocket;
decltype(GData::mLURSocket) GData::mLURSocket;
decltype(GData::mSendWaitRequest) GData::mSendWaitRequest;
