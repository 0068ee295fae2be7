#include "ui/explore/UI_WorldMap.h"

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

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
    std::vector<std::pair<std::uint8_t, TDefenceMap>> entries = aMsg.ReadList<std::uint8_t>([&](PacketData& p) {
        const auto city = p.Get<std::uint8_t>();
        TDefenceMap entry;
        entry.guildName = GFunction::EscapeMarkup(p.Get<std::u16string>());
        entry.iconID = p.Get<std::uint16_t>();
        return std::pair<std::uint8_t, TDefenceMap>{city, std::move(entry)};
    });
    if (aMsg.CutShort(typeName(), "defence icons")) return;
    mMapInfo.clear();
    for (const auto& [city, entry] : entries) MergeCity(city, entry);
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    GFunction::SendAndWait(request, 19, 7, false);
}

void UI_WorldMap::getDefenceOpenInfo(PacketData& aMsg) {
    std::vector<std::pair<std::uint8_t, TDefenceMap>> entries = aMsg.ReadList<std::uint8_t>([&](PacketData& p) {
        const auto city = p.Get<std::uint8_t>();
        TDefenceMap entry;
        entry.defenceID = p.Get<std::uint16_t>();
        entry.isBattle = p.Get<std::uint8_t>() == 0;
        return std::pair<std::uint8_t, TDefenceMap>{city, std::move(entry)};
    });
    if (aMsg.CutShort(typeName(), "defence open states")) return;
    for (const auto& [city, entry] : entries) MergeCity(city, entry);
    mMapType = EMapType::Defence;
    Show(true);
}
