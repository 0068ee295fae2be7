#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where data tables and resources come from.
enum class EDataLoadType : std::int32_t {
    Resource = 0,  // built into the application
    Asset = 1,     // asset bundles downloaded from the data server
};

// Regional edition; it picks the resource folder suffix ("_TW", "_CN").
enum class EVersion : std::int32_t {
    _TARVO = 0,
    _CHINA = 1,
};

// The store that purchases go through.
enum class EStoreType : std::int32_t {
    Platform = 0,
    MyCard = 1,
    Joint = 2,
    Huawei = 3,
};

// Build switches, fixed at compile time, and the server endpoints that start-up fills in.
class GDefine {
public:
    // Developer features. Follows the build type, so release builds (NDEBUG) ship without them.
#ifdef NDEBUG
    static constexpr bool _Debug = false;
#else
    static constexpr bool _Debug = true;
#endif
    static constexpr EDataLoadType _LoadType = EDataLoadType::Asset;
    // Resources come from bundles (not from the editor's folders), which decides the start-up's download steps.
    static constexpr bool kAssetMode = _LoadType == EDataLoadType::Asset;
    static constexpr EVersion _Version = EVersion::_TARVO;
    static constexpr EStoreType _StoreType = EStoreType::Platform;
    static constexpr std::string_view _Channel = "Google";

    static constexpr std::int32_t GAME_SERVER_PORT = 5172;
    static constexpr std::int32_t LUR_SERVER_PORT = 5173;
    // The first value of the login request.
    static constexpr std::int32_t VERSION = 20205;
    // The game's calendar runs at UTC+8.
    static constexpr double TIME_ZONE_OFFSET_TO_UTC = 28800.0;

    // Development endpoints (the local peers of the embedded default); start-up and the server list replace
    // them before the first connection.
    inline static std::string GAME_SERVER_IP = "127.0.0.1";
    inline static std::string LUR_SERVER_IP = "127.0.0.1";
    // Base address of the maintenance service; empty means it is not asked.
    inline static std::string MAINTAIN_URL = "http://127.0.0.1:8080/maintain/";

    // Appended to MAINTAIN_URL.
    static constexpr std::string_view ENTRANCE_API = "c_status";
    static constexpr std::string_view PICKUP_API = "c_pickup";
    static constexpr std::string_view MYCARDBTN_API = "c_mycard_btn";
};
