#pragma once

#include "battle/TBuffInfo.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A row of buff icons and its paging, shared by the HUD member cards and the panel boxes: at most as many buffs as
// icon slots show still; more page every BuffState_ChangeInterval seconds, each page fading in and out.
struct BattleBuffRow {
    static constexpr float BuffState_ChangeInterval = 2.0f;

    using Slots = std::span<const engine::Ref<engine::Sprite>>;
    // The paging state of one row, by reference to its owner's fields.
    struct State {
        float& changeTime;
        int& row;
        bool& runCheck;
    };

    // The sprite name of a buff's icon, made once per buff: rows turn their pages all through a battle, and a name
    // short enough to sit in the string itself is then copied without touching the heap.
    static const std::string& PicName(std::uint16_t buffID);
    // Every slot shown at alpha 1, its colour kept.
    static void SpriteReset(Slots slots);
    // Decides between a still row and paging (restarted at page 0 with the full interval) and draws it.
    static void PrintControl(Slots slots, engine::SceneObject* back, State state, const std::vector<TBuffInfo>& buffs);
    // Slot i shows buff i + page × slots, or hides past the list.
    static void ShowPage(Slots slots, int page, const std::vector<TBuffInfo>& buffs);
    // The next page that starts in the list, else page 0.
    static void RowChange(Slots slots, State state, const std::vector<TBuffInfo>& buffs);
    // Turns the page when its time is over, then fades the shown slots by style (0-3; others nothing).
    static void Style(int style, Slots slots, State state, const std::vector<TBuffInfo>& buffs);
    // One frame of paging: the time goes down by deltaTime, then the style-2 fade.
    static void DynamicDisplay(float deltaTime, Slots slots, State state, const std::vector<TBuffInfo>& buffs);
    // Paging off, the back shown, every slot hidden.
    static void PrintClear(Slots slots, engine::SceneObject* back, State state);
};
