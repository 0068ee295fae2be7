#pragma once

#include <cstdint>

// Told of each request written whole to its socket; unattended tours check what was sent by it.
inline void (*gOnRequestSent)(std::uint8_t mainKind, std::uint8_t subKind) = nullptr;
