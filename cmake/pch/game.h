// Precompiled for every source of the game's libraries, the content builders and the programs: the engine's
// common headers plus the store and the packet codec, which most game sources include and which are the costliest
// to parse (every table record and its field list).
#pragma once

#include "engine.h"

#include "app/GConst.h"
#include "data/GData.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "net/PacketData.h"
#include "net/RecordFields.h"
#include "rules/GFunction.h"
