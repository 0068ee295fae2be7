#pragma once

// The small writing helpers that every sample table generator shares.

#include "support/TableWriter.h"
#include "support/tables/SampleData.h"

#include <string>
#include <string_view>

namespace support::sample {

// Keeps a written table under its file name.
inline void put(TableFiles& out, std::string_view file, const TableWriter& w) { out[std::string(file)] = w.bytes(); }

// An ASCII text as game text.
inline std::u16string ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// The id of the k-th of n things starting at 1, wrapped; 0 when there are none.
inline int wrap(int k, int n) { return n > 0 ? (k % n) + 1 : 0; }

}  // namespace support::sample
