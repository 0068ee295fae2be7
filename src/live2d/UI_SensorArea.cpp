#include "live2d/UI_SensorArea.h"

ENGINE_FIELDS(UI_SensorArea, areaIdx, priority)
