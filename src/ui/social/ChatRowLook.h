#pragma once

// What a chat row shows for one record: the chat screen's lists and the co-op room's chat draw records alike, so the
// texts, colour and touch area are worked out here once and each list puts them on its own widgets.

#include "data/TSocialData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

struct TChatRowLook {
    static constexpr std::uint32_t kInviteSpeaker = 0xFFFFFFFF;
    static constexpr std::uint8_t kNoSticker = 255;
    static constexpr std::uint8_t kPrivateKind = 2;

    // The name the row is drawn with: kept on the record, so a name the cache forgets later is still shown.
    std::u16string name;
    std::u16string nameText;
    std::u16string content;
    std::u16string timeText;
    engine::Color colour;
    // The name object is named by the player a tap on it concerns.
    std::uint32_t nameId = 0;
    engine::Vec3 touchCenter{95.0f, 0.0f, 0.0f};
    engine::Vec3 touchSize{200.0f, 50.0f, 0.0f};
    bool invite = false;
    bool empty = false;

    static TChatRowLook Of(const TChatData& record);
    // The same written over this look, its texts' room kept: a list that refills its rows as it scrolls makes no
    // new text for a row that fits the room an earlier row left.
    void Fill(const TChatData& record);
    // The record's sticker on the row's picture, or the picture hidden for a text line.
    static void ShowSticker(engine::TextureWidget* tex, const TChatData& record);
};
