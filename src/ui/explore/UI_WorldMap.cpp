#include "ui/explore/UI_WorldMap.h"

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"

#include <memory>
#include <utility>
#include <vector>

void UI_WorldMap::MergeCity(std::uint8_t city, const TDefenceMap& entry) {
    const auto it = mMapInfo.find(city);
    if (it == mMapInfo.end())
        mMapInfo.emplace(city, entry);
    else
        mMapInfo[city] = it->second.Combine(entry);
}

void UI_WorldMap::getDefenceIconInfo(PacketData& aMsg) {
    std::vector<std::pair<std::uint8_t, TDefenceMap>> entries;
    const auto n = aMsg.Get<std::uint8_t>();
    for (std::uint8_t i = 0; i < n && !aMsg.HasReadError(); ++i) {
        const auto city = aMsg.Get<std::uint8_t>();
        TDefenceMap entry;
        entry.guildName = aMsg.Get<std::u16string>();
        entry.iconID = aMsg.Get<std::uint16_t>();
        entries.emplace_back(city, std::move(entry));
    }
    if (aMsg.HasReadError()) {
        engine::log(engine::LogLevel::Error, typeName(), "defence icons are cut short; dropped");
        return;
    }
    mMapInfo.clear();
    for (const auto& [city, entry] : entries) MergeCity(city, entry);
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    request->SendMsg(19, 7, false);
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->StartWaitServer(19, 7, nullptr);
}

void UI_WorldMap::getDefenceOpenInfo(PacketData& aMsg) {
    std::vector<std::pair<std::uint8_t, TDefenceMap>> entries;
    const auto n = aMsg.Get<std::uint8_t>();
    for (std::uint8_t i = 0; i < n && !aMsg.HasReadError(); ++i) {
        const auto city = aMsg.Get<std::uint8_t>();
        TDefenceMap entry;
        entry.defenceID = aMsg.Get<std::uint16_t>();
        entry.isBattle = aMsg.Get<std::uint8_t>() == 0;
        entries.emplace_back(city, std::move(entry));
    }
    if (aMsg.HasReadError()) {
        engine::log(engine::LogLevel::Error, typeName(), "defence open states are cut short; dropped");
        return;
    }
    for (const auto& [city, entry] : entries) MergeCity(city, entry);
    mMapType = EMapType::Defence;
    Show(true);
}
