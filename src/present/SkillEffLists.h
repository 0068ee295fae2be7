#pragma once

#include "data/TFatalSkillData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A skill's effects and their targets are recorded at every action and copied into every timeline that plays it.
// Emptied entries leave their target lists here, and new entries take them again, so that a battle past its first
// actions records and plays its skills without allocating. Main thread only, as the battle is.
namespace SkillEffLists {

// Keeps at least `lists` target lists with room, and room to keep twice as many, so that a battle's actions find
// them from its start (made while it loads).
void reserve(std::size_t lists);
// An empty target list: a kept one when there is one.
engine::TableVec<std::uint8_t> takeTargets();
// Keeps the list's room for a later entry (a list without room is dropped).
void giveBack(engine::TableVec<std::uint8_t>&& targets);
// Empties `list`, keeping its entries' target lists.
void clear(std::vector<TSkillEffInfo>& list);
// `list` made equal to `from`; its own entries are filled again, new ones take kept target lists.
void assign(std::vector<TSkillEffInfo>& list, const std::vector<TSkillEffInfo>& from);

}  // namespace SkillEffLists
