#pragma once

#include "engine/core/Containers.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>

class PacketData;

// The world map screen. For now only what its callers need: the defence entries of the cities.
class UI_WorldMap : public UISingleton<UI_WorldMap> {
    ENGINE_COMPONENT(UI_WorldMap, engine::Component)

public:
    enum class EMapType : std::uint8_t { World = 0, Defence = 1 };
    // Opens the guild defence map by asking for its icons; until the map lands it only says so.
    static void sendToGetDefenceIcon() { engine::log(engine::LogLevel::Info, "UI_WorldMap", "sendToGetDefenceIcon"); }

    // A city's defence on the world map.
    struct TDefenceMap {
        std::uint16_t defenceID = 0;
        std::u16string guildName;
        std::uint16_t iconID = 0;
        bool isBattle = false;

        // What the other entry of the same city knows wins; an id of 0 or an empty name knows nothing.
        TDefenceMap Combine(const TDefenceMap& other) const {
            TDefenceMap out;
            out.defenceID = other.defenceID != 0 ? other.defenceID : defenceID;
            out.iconID = other.iconID != 0 ? other.iconID : iconID;
            out.guildName = !other.guildName.empty() ? other.guildName : guildName;
            out.isBattle = isBattle || other.isBattle;
            return out;
        }
    };

    // By city id, in the order the server listed them.
    engine::OrderedMap<std::uint8_t, TDefenceMap> mMapInfo;
    EMapType mMapType = EMapType::World;

    // The defence icons: byte count, then per city byte id, string guild name, ushort icon id. Replaces every
    // entry, then asks for the open states (19,7).
    void getDefenceIconInfo(PacketData& aMsg);
    // The open states: byte count, then per city byte id, ushort defence id, byte state (0: a battle runs).
    // Merged into the entries; then the defence map is shown.
    void getDefenceOpenInfo(PacketData& aMsg);

private:
    void MergeCity(std::uint8_t city, const TDefenceMap& entry);
};
