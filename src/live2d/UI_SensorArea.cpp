/*
 * Lists areaIdx and priority as UI_SensorArea's fields for the engine.
 */
#include "live2d/UI_SensorArea.h"

#include "engine/core/Fields.h"

ENGINE_FIELDS(UI_SensorArea, areaIdx, priority)
