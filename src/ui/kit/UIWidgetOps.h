#pragma once

#include "engine/Forward.h"

#include <string_view>

// The wiring and tinting operations every screen uses on its layout: binding buttons to its handlers by name, and
// greying out buttons and marking tabs. Each skips a widget, button or collider that is null or missing.
class UIWidgetOps {
public:
    // Binds `screen`'s method funcStr to the click (evtType 0) or long-touch (1) list of an event trigger,
    // replacing what that list held; other kinds bind nothing. The path form resolves a path whose first segment
    // names the screen object from that object (the screens' own "UI_X/UI_X/..." paths), any other path through
    // the scene, and logs "Can not find <path>" when nothing is there. The object forms add a trigger when the
    // object has none.
    static void BindMethod(engine::Component& screen, std::string_view pathStr, std::string_view funcStr, int evtType);
    static void BindMethod(engine::Component& screen, engine::SceneObject* gObj, std::string_view funcStr, int evtType);
    static void BindMethod(engine::Component& screen, engine::EventTrigger* uiEvt, std::string_view funcStr,
                           int evtType);

    // Appends a click handler calling `target`'s method funcName to the button on targetObj, or on its descendant
    // objName when that is not empty (nothing when it is not found); the object gets a button when it has none.
    // Earlier handlers stay.
    static void AddClickEvent(engine::SceneObject* targetObj, engine::Component* target, std::string_view funcName,
                              std::string_view objName);

    // The button's enabled state, and its label's effect colour white or grey.
    static void EnableBtn(engine::Button* aBtn, engine::Label* btnLbl, bool isEnable);
    // The sprite's colour and the label's effect colour white or grey.
    static void EnableBtn(engine::Sprite* imgBtn, engine::Label* lblBtn, bool isEnable);
    // The first sprite and first label on the object or its active descendants as above, and the object's own
    // box collider switched; nothing at all for a null object.
    static void EnableBtn(engine::SceneObject* btnObj, bool isEnable);
    static void EnableCollider(engine::SceneObject* btnObj, bool isEnable);
    // Selected: the selected-tab colour; otherwise white.
    static void SelTab(engine::Sprite* imgTab, engine::Label* lblTab, bool isSel);
    // As EnableBtn on an object with the selected-tab colour; the object's own collider is always switched on.
    static void SelTab(engine::SceneObject* tabObj, bool isSel);

    // The object at a screen path as BindMethod resolves it, without the warning; null when absent.
    static engine::SceneObject* FindScreenPath(const engine::Component& screen, std::string_view path);
};
