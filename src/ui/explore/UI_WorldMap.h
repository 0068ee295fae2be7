#pragma once

#include "data/GDefenceMapInfo.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Containers.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The world map: the world cut into regions, one per area map, shown open or closed by the player's progress; a
// tap on an open region opens its area map as a new page. Its defence mode shows the cities of the city defence
// event instead.
class UI_WorldMap : public UISingleton<UI_WorldMap> {
    ENGINE_COMPONENT(UI_WorldMap, engine::Component)

public:
    enum class EMapType : std::uint8_t { World = 0, Defence = 1 };
    static constexpr const char* STORY_EFF_STR = "EF02001";
    static constexpr std::int32_t SE_CLICK = 2;

    struct TWorldMapObject {
        std::uint16_t MainlandId = 0;
        engine::Ref<engine::SceneObject> MapObject;
        engine::Ref<engine::SceneObject> mapOpen;
        engine::Ref<engine::SceneObject> mapClose;
        engine::Ref<engine::ButtonColor> mapClickColor;
        engine::Ref<engine::PolygonCollider2D> mapCollider;
        engine::Ref<engine::Label> MapNameL;
        std::uint8_t MapState = 0;
        std::uint8_t MapId = 0;
    };
    struct TCityObject {
        engine::Ref<engine::SceneObject> cityObj;
        engine::Ref<engine::Label> cityL;
        engine::Ref<engine::TextureWidget> cityIcon;
        engine::Ref<engine::BoxCollider> cityCollider;
    };

    // By map id: 0 open, 1 closed. Kept across screens as the region states last computed.
    inline static engine::OrderedMap<std::uint8_t, std::uint8_t> mMapState;

    void OpenWorldMap() {
        mMapType = EMapType::World;
        Show(true);
    }
    void OpenDefenceMap() {
        mMapType = EMapType::Defence;
        Show(true);
    }
    // The region states from the point states and the progress.
    static void SetWorldMapData();
    static void InitMapPointState();
    // The preset of the region states for a layout of `regions` regions (ids 1 to 4, then 6 on: 5 is never preset).
    static void PresetMapState(int regions);
    // A region object's name "Map_<mainland>_<map>": its two numbers; 0 for a part that does not parse.
    static bool ParseRegionName(std::string_view name, std::uint16_t& mainland, std::uint8_t& mapId);
    static std::uint16_t getCityID(std::uint8_t cityIdx);
    static std::string getCityStr(std::uint8_t cityIdx);
    static std::uint8_t GetDefenceCityIdx(std::string_view name);
    static std::int32_t GetWorldMapId(std::string_view name);

    void OnClick_MapTouch(engine::SceneObject* obj);

    std::vector<TWorldMapObject> mMapObjList;
    std::vector<TCityObject> mCityObjList;
    engine::Ref<engine::SceneObject> mStoryHint;
    engine::Ref<engine::SceneObject> mTempHitObj;
    engine::Ref<engine::Camera> mMainCamera;
    engine::Ref<engine::SceneObject> mDefenceOpenObj, mDefenceCloseObj;
    // The defence map's open action: asks for the guild of each city (19,6), whose reply asks for the events
    // (19,7), whose reply shows the map.
    static void sendToGetDefenceIcon();
    // A city's tap: an open event asks for it (19,4) and enters its screen; any other city shows the final
    // ranking of its last event, asked again (19,3) unless the board held for it is under a minute old.
    void clickFunc(std::uint8_t cityID, std::uint16_t defenceID, bool isBattle);
    static void AskDefenceInfo(std::uint16_t defenceID);
    static void AskGuildRank(std::uint8_t cityID);
    // The final ranking of the board held, or message 130029 when it names no event.
    static void GetDefenceRank();
    static constexpr std::uint8_t kLastCity = GDefenceMapInfo::kLastCity;
    // The markers placed on the cities by the last painting.
    std::vector<engine::Ref<engine::SceneObject>> mDefenceMarkers;

    using TDefenceMap = ::TDefenceMap;

    // By city id, in the order the server listed them: the store's, which the defence replies write.
    inline static engine::OrderedMap<std::uint8_t, TDefenceMap>& mMapInfo = GDefenceMapInfo::mMapInfo;
    EMapType mMapType = EMapType::World;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void SetMap();
    void SetDefenceMap();
    void SetDefenceCity(TCityObject& city, std::uint8_t cityIdx, const TDefenceMap& info);
    void SetStoryHint();
    void SetButtonColor(engine::SceneObject* obj, bool pressed);
    TWorldMapObject* RegionOf(const engine::SceneObject* obj);
    bool PointerBlocked() const;
};
