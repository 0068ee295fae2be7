#include "ui/frame/WidgetUtil.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "ui/frame/UISingleton.h"

void WidgetUtil::ClearAllUI() {
    // Over a copy: a screen's destruction may make or remove others.
    for (const UIScreenList::Entry& entry : UIScreenList::Live()) {
        engine::Component* screen = entry.screen.get();
        if (!screen || !screen->attached()) continue;
        if (entry.keepOnClearAll && entry.keepOnClearAll(*screen)) continue;
        engine::scene::destroy(&screen->object());
    }
    mMaskCount = 0;
}
