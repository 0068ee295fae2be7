#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

class PacketData;

// The defence the main view opens with: the city, the defence and its remaining seconds from the moment the main
// data arrived.
struct TDefenceMainView {
    std::uint8_t city = 0;
    std::uint16_t defenceId = 0;
    double remainSecs = 0;
};

// The base defence screen. For now only what its callers need.
class UI_Defence : public UISingleton<UI_Defence> {
    ENGINE_COMPONENT(UI_Defence, engine::Component)

public:
    void updateDefenceAP() { LogAction("updateDefenceAP"); }

    // The defence stage chosen on the screen, which the defence battle's report names.
    inline static std::uint16_t DefenceID = 0;
    // The defence the main view opens with.
    inline static TDefenceMainView mDefenceMain;
    static void setDefenceMain(std::uint8_t city, std::uint16_t defenceId, double remainSecs) {
        mDefenceMain = {city, defenceId, remainSecs};
    }
    // Shows the defence main view (the open action of its page).
    void openDefenceMain() { Show(true); }
    // A rival's team view (five members), shown with the name from the defence self board.
    void getMainTeamInfo(PacketData& pd);
};
