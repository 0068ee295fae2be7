#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The exploration gear panel. For now only what its callers need: the map's unload destroys it, using a carried
// special item asks the board to use the item at that index of the item bag, and a change of a gear item's count
// asks it to rebuild or refresh its list.
class UI_ItemGear : public UISingleton<UI_ItemGear> {
    ENGINE_COMPONENT(UI_ItemGear, engine::Component)

public:
    void UseSpItem(std::int32_t useIdx);
    void SetResetFlag() { LogAction("SetResetFlag"); }
    void SetRefreshFlag() { LogAction("SetRefreshFlag"); }
};
