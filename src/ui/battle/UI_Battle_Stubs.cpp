// The battle screen's handlers that the input, change and item panels and the co-op chat fill in later: until then
// each says it was called (in the battle log too).

#include "ui/battle/Com_Battle_CharacterBox.h"
#include "ui/battle/UI_Battle.h"

void UI_Battle::Change_Drag(engine::SceneObject*, engine::Vec2) { Port("Change_Drag"); }
void UI_Battle::Change_OnPressBox(engine::SceneObject*, bool pressed) {
    Port("Change_OnPressBox", {pressed ? 1.0 : 0.0});
}
void UI_Battle::UseItemObject_ItemBack(engine::SceneObject*) { Port("UseItemObject_ItemBack"); }
void UI_Battle::UseItemObject_OnclickUseItemButton(engine::SceneObject*) { Port("UseItemObject_OnclickUseItemButton"); }
