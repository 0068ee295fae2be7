// The headers nearly every unit of the game parses, compiled once per library as its precompiled header. Only
// outside headers that no source configures with a macro of its own: the game's headers change too often to be
// precompiled, and a precompiled header hides nothing of what a source includes itself.
#include <fmt/core.h>
#include <tsl/ordered_map.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
