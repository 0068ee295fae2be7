#include "stage/GStageAdvMgr.h"

#include "net/PacketData.h"

void GStageAdvMgr::ReceiveAdvEvtList(PacketData& aMsg) { mAdvEvtListIndex = aMsg.Index(); }
