#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "engine/widgets/TextureWidget.h"

#include <cstdint>
#include <string>
#include <string_view>

// Puts head, item, weapon, armour and character pictures on texture widgets. Loads run as frame tasks through RMS
// and the preload store; the widget's wantedName (the picture last asked for) decides which request may show its
// picture, so the last request wins whatever order the loads end in. Main thread.
class GTextureSys {
public:
    GTextureSys() = delete;

    static constexpr std::string_view DEFAULT_CHARPIC = "cbpng10003";
    static constexpr std::string_view CARD_RGB = "_rgb";
    static constexpr std::string_view CARD_ALPHA = "_alpha";
    static constexpr std::string_view SHADER_RGBCOMBINE = "Custom/Unlit/RGB&A Combine";
    static constexpr std::string_view SHADER_RGBTEX = "_MainTex";
    static constexpr std::string_view SHADER_ALPHATEX = "_AlphaTex";
    // Interned on first use; GData::InitData may set them again with the same values.
    inline static std::int32_t SHADER_RGBTEX_ID = -1;
    inline static std::int32_t SHADER_ALPHATEX_ID = -1;
    static void InitShaderIDs();

    // Each starts the head-picture routine (stoppable by a stop-all); nothing without a widget or a name.
    static void SetCharHeadTexEX(engine::TextureWidget* widget, std::uint16_t charID);
    static void SetItemHeadTexEX(engine::TextureWidget* widget, std::uint16_t itemID);
    static void SetWeaponHeadTexEX(engine::TextureWidget* widget, std::uint16_t weaponID);
    static void SetArmorHeadTexEX(engine::TextureWidget* widget, std::uint16_t armorID);
    // An item's head picture at once when the preload store holds it (the routine's own first step, without its
    // task): a list that refills its rows while it scrolls sets one on every cell. Otherwise as SetItemHeadTexEX.
    static void SetStoredItemHead(engine::TextureWidget* widget, std::uint16_t itemID);
    // By reward kind: character 5, item 6, weapon 14, armour 15; any other kind does nothing.
    static void SetHeadTEx(engine::TextureWidget* widget, std::uint16_t praID, std::uint8_t rewardKind);
    // Stops the widget's running character-picture task and starts a new one.
    static void SetCharPic(engine::TextureWidget* widget, std::uint16_t charID);

    // The routines themselves, to start as a frame task or run inside another routine.
    static FrameTask SetTexture(engine::TextureWidget* widget, std::string resName);
    static FrameTask SetCharPic(engine::TextureWidget* widget, std::string resName);
    // Shows a picture the preload store already holds at once, as the head routine would once started, and says
    // whether it could; a picture that is not stored is left to the routine. For grids that refill their icons
    // every scrolled row, where a routine per refill would cost more than the picture.
    static bool SetStoredTexture(engine::TextureWidget* widget, const std::string& resName);

    // The widget's running character-picture task (the game's field beside the widget); null when none.
    static FrameTaskManager::FrameTaskExPtr mSetTextureFrameTask(const engine::TextureWidget* widget);

private:
    static void StartHead(engine::TextureWidget* widget, std::string resName);
};
