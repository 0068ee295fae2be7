#include "app/GConst.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/ButtonColor.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"

namespace GFunction_ButtonMask_cpp {

// The components of a kind on the active objects at and below `o`, in the order getComponentsInChildren lists
// them, without the list: a button is masked again at every change of a choice (a drag choosing cards).
template <class T, class F>
void EachActiveBelow(engine::SceneObject& o, const F& f) {
    if (!o.activeInHierarchy()) return;
    for (engine::Component* c : o.components()) {
        if (T* t = engine::detail::componentAs<T>(c)) f(*t);
    }
    for (engine::SceneObject* child : o.children()) EachActiveBelow<T>(*child, f);
}

}  // namespace GFunction_ButtonMask_cpp

void GFunction::UI_SetButtonMask(engine::SceneObject* buttonObject, bool activeA) {
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    UI_SetButtonMask(buttonObject, activeA, activeA ? white : GConst::CLR_GRAY, activeA ? white : GConst::CLR_GRAY);
}

void GFunction::UI_SetButtonMask(engine::SceneObject* buttonObject, bool activeA, const engine::Color& sColor,
                                 const engine::Color& lColor) {
    if (!buttonObject) return;
    using GFunction_ButtonMask_cpp::EachActiveBelow;
    EachActiveBelow<engine::ButtonColor>(*buttonObject,
                                         [activeA](engine::ButtonColor& tint) { tint.setEnabled(activeA); });
    EachActiveBelow<engine::Sprite>(*buttonObject, [&sColor](engine::Sprite& sprite) { sprite.setColor(sColor); });
    EachActiveBelow<engine::Label>(*buttonObject, [&lColor](engine::Label& label) { label.setEffectColor(lColor); });
}
