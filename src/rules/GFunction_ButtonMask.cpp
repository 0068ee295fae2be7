#include "app/GConst.h"
#include "engine/widgets/ButtonColor.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"

void GFunction::UI_SetButtonMask(engine::SceneObject* buttonObject, bool activeA) {
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    UI_SetButtonMask(buttonObject, activeA, activeA ? white : GConst::CLR_GRAY, activeA ? white : GConst::CLR_GRAY);
}

void GFunction::UI_SetButtonMask(engine::SceneObject* buttonObject, bool activeA, const engine::Color& sColor,
                                 const engine::Color& lColor) {
    if (!buttonObject) return;
    for (engine::ButtonColor* tint : buttonObject->getComponentsInChildren<engine::ButtonColor>())
        tint->setEnabled(activeA);
    for (engine::Sprite* sprite : buttonObject->getComponentsInChildren<engine::Sprite>()) sprite->setColor(sColor);
    for (engine::Label* label : buttonObject->getComponentsInChildren<engine::Label>()) label->setEffectColor(lColor);
}
