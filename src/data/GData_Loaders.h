#pragma once

// The store's table of loaders, put together from one part per family of tables so that each family keeps its
// loaders beside its own code.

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

using Loader = std::function<void(PacketData&)>;
using LoaderMap = std::unordered_map<std::string_view, Loader>;

// A keyed table read by the generic loader into its target dictionaries.
template <class K, class V>
Loader Generic(std::string_view file, std::initializer_list<GData::Dic<K, V>*> targets) {
    return [file, list = std::vector<GData::Dic<K, V>*>(targets)](PacketData& pd) {
        GData::LoadStructData<K, V>(pd, file, true, std::span<GData::Dic<K, V>* const>(list));
    };
}

// Each family adds its loaders by file name.
void AddStageLoaders(LoaderMap& loaders);
void AddBattleLoaders(LoaderMap& loaders);
void AddCharacterLoaders(LoaderMap& loaders);
void AddEquipmentLoaders(LoaderMap& loaders);
void AddShopLoaders(LoaderMap& loaders);

}  // namespace gdata
