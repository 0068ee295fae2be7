#pragma once

#include "engine/testkit/TestEngine.h"

#include <string>

namespace ui_test {

// Writes the sample figure characters' bundles and the home-city pictures BG0001 and BG0002 into the engine's data
// folder, adds them to the resource index and reloads it, so that a screen showing a character's figure finds one.
// False, with the reason, when a file cannot be written or the reload does not end.
bool InstallSampleFigures(engine::testkit::TestEngine& t, std::string& error);

}  // namespace ui_test
