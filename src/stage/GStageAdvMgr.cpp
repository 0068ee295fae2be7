#include "stage/GStageAdvMgr.h"

#include "packet/PacketData.h"

void GStageAdvMgr::ReceiveAdvEvtList(PacketData& aMsg) { mAdvEvtListIndex = aMsg.Index(); }
