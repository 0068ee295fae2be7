#pragma once

// The generic block loader of GData, for the sources that load tables: kept out of GData.h so that the screens
// and readers including the store do not compile the loader's reading and progress machinery.

#include "app/LoadProgress.h"
#include "data/GData.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <cstddef>
#include <string>

template <class K, class V>
void GData::LoadStructData(PacketData& packData, std::string_view fileName, bool /*isGoNext*/,
                           std::span<Dic<K, V>* const> dataDicAy) {
    std::size_t index = 0;
    for (Dic<K, V>* dic : dataDicAy) {
        if (!dic) {
            engine::log(engine::LogLevel::Error, "GData",
                        std::string(fileName) + " dataDicAy[" + std::to_string(index) + "] null !");
            return;
        }
        dic->clear();
        ++index;
    }
    std::size_t block = 0;
    auto dic = dataDicAy.begin();
    while (dic != dataDicAy.end() && packData.Index() < packData.Size()) {
        const std::int32_t count = tableread::CappedCount(packData, packData.Get<std::int32_t>());
        // Every row that adds a key has read that key, so no more rows than keys fit in the bytes left.
        (*dic)->reserve(static_cast<std::size_t>(tableread::CappedCount(packData, count, sizeof(K))));
        for (std::int32_t i = 0; i < count; ++i) {
            V row = packData.Get<V>(true);
            const K key = tableread::FirstField<K>(row);
            // Formatted on the stack: a table of many duplicates must not cost a few allocations a line.
            if (!(*dic)->try_emplace(key, std::move(row)).second)
                engine::logf(engine::LogLevel::Error, "GData", "{} data set {} id duplicate ({})", fileName, block + 1,
                             +key);
        }
        ++block;
        ++dic;
    }
    LoadProgress::GoNext();
}
