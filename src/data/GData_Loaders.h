#pragma once

// The store's table of loaders, put together from one part per family of tables so that each family keeps its
// loaders, and the start values it restores, beside its own code.

#include "data/GData.h"
#include "data/GData_LoadStructData.h"
#include "packet/PacketData.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gdata {

// Empties a table or a field of the store and gives back its memory: assigning {} to a container keeps its storage
// (and an emptied store would still hold every table's arrays).
template <class T>
void Fresh(T& value) {
    value = T();
}

using Loader = std::function<void(PacketData&)>;
using LoaderMap = std::unordered_map<std::string_view, Loader>;

// A keyed table read by the generic loader into its target dictionaries.
template <class K, class V>
Loader Generic(std::string_view file, std::initializer_list<GData::Dic<K, V>*> targets) {
    return [file, list = std::vector<GData::Dic<K, V>*>(targets)](PacketData& pd) {
        GData::LoadStructData<K, V>(pd, file, true, std::span<GData::Dic<K, V>* const>(list));
    };
}

// Each family adds its loaders by file name, and puts back its tables' start values.
void AddStageLoaders(LoaderMap& loaders);
void AddBattleLoaders(LoaderMap& loaders);
void AddCharacterLoaders(LoaderMap& loaders);
void AddEquipmentLoaders(LoaderMap& loaders);
void AddShopLoaders(LoaderMap& loaders);

void ResetStageTables();
void ResetBattleTables();
void ResetCharacterTables();
void ResetEquipmentTables();
void ResetShopTables();

}  // namespace gdata
