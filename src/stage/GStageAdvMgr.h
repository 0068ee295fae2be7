#pragma once

#include "app/FrameTask.h"

// The adventure-map manager.
class GStageAdvMgr {
public:
    // Initialises the manager once the tables are loaded; the adventure map has nothing to prepare yet.
    static FrameTask Init() { co_return; }
};
