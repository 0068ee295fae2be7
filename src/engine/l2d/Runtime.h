#pragma once

#include <cstdint>

// The figure runtime's process-wide state: initialised once at start-up, and the user clock that figure
// animations read. A fresh engine starts uninitialised with the clock at 0.
namespace engine::l2d {

void initialize();
void dispose();
bool isInitialized();

void setUserTimeMSec(std::int64_t msec);
std::int64_t userTimeMSec();

}  // namespace engine::l2d
