#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <functional>

#include <cstdint>
#include <vector>

// The character meeting screen. For now only what its callers need; the screen fills it in later.
class UI_Meet : public UISingleton<UI_Meet> {
    ENGINE_COMPONENT(UI_Meet, engine::Component)

public:
    // Characters met for the first time, to be introduced when the screen opens.
    inline static std::vector<std::uint16_t> mNewChars;
    static void SetNewChar(std::uint16_t charId) { mNewChars.push_back(charId); }

    // ---- after a battle (ui/character/UI_Meet_StubsEntry.cpp) ----
    enum class EMeetType : std::uint8_t { BattleFin = 3 };
    // Presents the characters met for the first time among the items, then runs the callback. The presentation is
    // not built yet: the list is noted and the callback runs a frame later.
    static void Meet(EMeetType meetType, std::function<void()> callbackFunc, std::vector<TCommItemData> itemList);
    inline static std::vector<TCommItemData> mMeetItems;
    inline static int mMeetCount = 0;
    // After the meeting story ends. The presentation is not built yet: the end is noted.
    void OnAvgEnd() { LogAction("OnAvgEnd"); }
};
