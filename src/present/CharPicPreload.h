#pragma once

#include <cstdint>

// Loads a character's picture ahead of the presentation of the characters just obtained, so that it slides in
// without waiting; and queues a newly obtained character for that presentation with its picture loading.
class CharPicPreload {
public:
    CharPicPreload() = delete;

    // Starts loading the picture of the card, unless it is loaded already.
    static void PreloadPic(std::uint16_t charID);
    // A character the server reported newly obtained (by npc): queued once in GNewCharQueue, its picture loading;
    // one without a collection record is never new.
    static void QueueNewChar(std::uint16_t npcID);
};
