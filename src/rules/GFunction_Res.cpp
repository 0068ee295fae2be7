#include "rules/GFunction.h"

#include "engine/core/Log.h"

// The screens it steps back from land with their subsystems; until then the way back is only announced.
void GFunction::PreLoadErrorBack() { engine::log(engine::LogLevel::Info, "GFunction", "back after a failed preload"); }
