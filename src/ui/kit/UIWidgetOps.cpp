/*
 * Resolves screen objects by path, hangs a screen's named methods on click and long-press events,
 * and recolours buttons and tabs. The path and object forms of BindMethod each obtain an event
 * trigger and end in the trigger form, which alone picks the event. The object forms of EnableBtn
 * and SelTab find a sprite and a label, tint them through the helper that the sprite forms also
 * use, then switch the collider. No state is kept here; the effects land on the widgets passed in
 * or found.
 */
#include "ui/kit/UIWidgetOps.h"

#include "app/ComponentUtil.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "engine/assets/Delegate.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"

#include <string>

namespace {

// The two are tested separately, so a button with only a sprite or only a label is still tinted.
// On a label the effect colour changes, not the colour of the text itself.
void TintPair(engine::Sprite* sprite, engine::Label* label, const engine::Color& color) {
    if (sprite) sprite->setColor(color);
    if (label) label->setEffectColor(color);
}

// Looks on the object itself, whereas TintObject searches below it: a collider on a child keeps
// its state.
void SwitchOwnCollider(engine::SceneObject& object, bool on) {
    if (auto* collider = object.getComponent<engine::BoxCollider>()) collider->setEnabled(on);
}

void TintObject(engine::SceneObject& object, const engine::Color& color) {
    TintPair(object.getComponentInChildren<engine::Sprite>(false), object.getComponentInChildren<engine::Label>(false),
             color);
}

}  // namespace

engine::SceneObject* UIWidgetOps::FindScreenPath(const engine::Component& screen, std::string_view path) {
    // Has to come before screen.object() is read below.
    if (!screen.attached()) return nullptr;
    const engine::SceneObject& self = screen.object();
    const std::size_t slash = path.find('/');
    // Without a slash, find gives npos and substr(0, npos) is the whole path, so a bare screen
    // name is compared in full.
    const std::string_view head = path.substr(0, slash);
    if (head == self.name()) {
        if (slash == std::string_view::npos) return &screen.object();
        // On a screen object named "UI_Bag", "UI_Bag/Panel/Ok" looks for "Panel/Ok" below it. A
        // miss here returns null and does not fall back to the scene.
        engine::Transform* found = self.transform().find(path.substr(slash + 1));
        return found ? &found->object() : nullptr;
    }
    return engine::scene::find(path);
}

void UIWidgetOps::BindMethod(engine::Component& screen, std::string_view pathStr, std::string_view funcStr,
                             int evtType) {
    engine::SceneObject* target = FindScreenPath(screen, pathStr);
    if (!target) {
        engine::log(engine::LogLevel::Warning, "ComponentUtil", "Can not find " + std::string(pathStr));
        return;
    }
    BindMethod(screen, target->getOrAddComponent<engine::EventTrigger>(), funcStr, evtType);
}

void UIWidgetOps::BindMethod(engine::Component& screen, engine::SceneObject* gObj, std::string_view funcStr,
                             int evtType) {
    if (!gObj) return;
    BindMethod(screen, gObj->getOrAddComponent<engine::EventTrigger>(), funcStr, evtType);
}

void UIWidgetOps::BindMethod(engine::Component& screen, engine::EventTrigger* uiEvt, std::string_view funcStr,
                             int evtType) {
    if (!uiEvt) return;
    // The trigger hands its own object to a method that takes one, so one handler serves several buttons.
    engine::assets::Delegate handler(screen, std::string(funcStr));
    // set replaces the earlier handler, so a screen may bind again without its method running
    // twice per click.
    if (evtType == 0) {
        uiEvt->onClick.set(std::move(handler));
    } else if (evtType == 1) {
        uiEvt->onLongPress.set(std::move(handler));
    }
}

void UIWidgetOps::AddClickEvent(engine::SceneObject* targetObj, engine::Component* target, std::string_view funcName,
                                std::string_view objName) {
    if (!targetObj || !target) return;
    if (!objName.empty()) {
        // The descendant takes the place of targetObj, so the button is added there and the named
        // parent is left alone.
        targetObj = SceneObjectUtil::FindChildSceneObjectByName(targetObj, objName);
        if (!targetObj) return;
    }
    engine::Button* button = targetObj->getOrAddComponent<engine::Button>();
    button->onClick.add(engine::assets::Delegate(*target, std::string(funcName)));
}

void UIWidgetOps::EnableBtn(engine::Button* aBtn, engine::Label* btnLbl, bool isEnable) {
    if (aBtn) aBtn->setIsEnabled(isEnable);
    if (btnLbl) btnLbl->setEffectColor(isEnable ? engine::Color::white : GConst::CLR_GRAY);
}

void UIWidgetOps::EnableBtn(engine::Sprite* imgBtn, engine::Label* lblBtn, bool isEnable) {
    TintPair(imgBtn, lblBtn, isEnable ? engine::Color::white : GConst::CLR_GRAY);
}

void UIWidgetOps::EnableBtn(engine::SceneObject* btnObj, bool isEnable) {
    if (!btnObj) return;
    TintObject(*btnObj, isEnable ? engine::Color::white : GConst::CLR_GRAY);
    SwitchOwnCollider(*btnObj, isEnable);
}

void UIWidgetOps::EnableCollider(engine::SceneObject* btnObj, bool isEnable) {
    if (btnObj) SwitchOwnCollider(*btnObj, isEnable);
}

void UIWidgetOps::SelTab(engine::Sprite* imgTab, engine::Label* lblTab, bool isSel) {
    TintPair(imgTab, lblTab, isSel ? GConst::CLR_SELTAB : engine::Color::white);
}

void UIWidgetOps::SelTab(engine::SceneObject* tabObj, bool isSel) {
    if (!tabObj) return;
    TintObject(*tabObj, isSel ? GConst::CLR_SELTAB : engine::Color::white);
    // On for unselected tabs too, which also undoes an earlier EnableBtn(tabObj, false).
    SwitchOwnCollider(*tabObj, true);
}
