#pragma once

#include <string>

namespace battlerig {

// Twelve stand-in cards (card i shows picture i) and two weapons (1 on model 1, kind 10; 2 on model 12, kind 20):
// their models written as resources under dataDir, their rows in the store, and every piece held by the model
// manager, as after a battle's preload. A missing piece is a test failure.
void InstallStandInModels(const std::string& dataDir);
// The same outside a test (the benchmarks): false, with the reason in error, when a piece is missing.
bool LoadStandInModels(const std::string& dataDir, std::string& error);

}  // namespace battlerig
