#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The characters the server reported newly obtained (by npc), in the order reported and each once: filled by the
// replies and the stage rounds before any presentation exists, and taken by the presentation of the characters
// just obtained, which shows them as new.
class GNewCharQueue {
public:
    GNewCharQueue() = delete;

    static bool Holds(std::uint16_t npcID) {
        return std::find(mNewMeetList.begin(), mNewMeetList.end(), npcID) != mNewMeetList.end();
    }
    // False for an npc already queued.
    static bool Add(std::uint16_t npcID) {
        if (Holds(npcID)) return false;
        mNewMeetList.push_back(npcID);
        return true;
    }
    static void Clear() { mNewMeetList.clear(); }

    inline static std::vector<std::uint16_t> mNewMeetList;
};
