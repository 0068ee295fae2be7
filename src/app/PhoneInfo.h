#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The device facts that the login sends to the game server.
class PhoneInfo {
public:
    // The platform code of this client.
    static std::uint8_t GetPlatform() { return 2; }

    // The device's unique identifier as the platform reports it; empty until start-up gives the source.
    static std::u16string GetPhoneUDID();
    // Start-up hands over the device's identifier (UTF-8); tests hand over their own. An empty function clears it.
    static void SetPhoneUDIDSource(std::function<std::string()> source);

    // Sets (isTrue) or clears bit bitIndex of infoByte; an index above 7 leaves it unchanged.
    static void SetPhoneInfo(std::uint8_t& infoByte, std::uint8_t bitIndex, bool isTrue);

    // ---- the stage start's check string (ui/battle/UI_ExploreSetting_Start.cpp) ----
    // The string the platform gives to head a stage start; this desktop platform gives none.
    static std::u16string GetStageCheckStr() { return {}; }
};
