// The battle item window's parts that the item rules call.

#include "ui/battle/UI_Battle.h"

void UI_Battle::UIport_UseItemEffectPlay(std::uint8_t idx, const std::string& effectID, const engine::Vec3& offset) {
    Port("UIport_UseItemEffectPlay", {double(idx), double(offset.y)});
    (void)effectID;
}
