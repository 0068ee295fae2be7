/*
 * Keeps the list of live screens behind UIScreenList and hooks a reset that clears it together
 * with several screens' statics.
 */
#include "ui/frame/UISingleton.h"

#include "engine/runtime/Engine.h"
#include "ui/frame/WidgetUtil.h"
#include "ui/social/UI_Guild.h"
#include "ui/system/UI_Downloading.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"
#include "ui/versus/UI_Frontier.h"

#include <algorithm>

namespace {

std::vector<UIScreenList::Entry>& Entries() {
    static std::vector<UIScreenList::Entry> entries;
    return entries;
}

// The statics of the screens outlive the screens; tests start each engine from the values at start.
void ResetScreenStatics() {
    Entries().clear();
    WidgetUtil::mMaskCount = 0;
    UI_Downloading::ResetStatics();
    UI_Guild::ResetStatics();
    UI_Frontier::mRankListType = 0;
    UI_NoviceTeachingFinish::mIsAppWebBack = false;
}

[[maybe_unused]] const bool kResetHooked = (engine::addResetHook(&ResetScreenStatics), true);

}  // namespace

void UIScreenList::Add(engine::Component& screen, bool (*keepOnClearAll)(const engine::Component&)) {
    Entries().push_back({engine::Ref<engine::Component>(&screen), keepOnClearAll});
}

void UIScreenList::Remove(const engine::Component& screen) {
    // Entries whose screen is already gone are dropped too. Removing a screen twice does no harm,
    // which matters because both onDestroy and the destructor of UISingleton call this.
    std::erase_if(Entries(), [&screen](const Entry& e) {
        const engine::Component* live = e.screen.get();
        return live == nullptr || live == &screen;
    });
}

// Returns a copy, so a caller can destroy screens while looping over it, although each destruction
// erases from the real list.
std::vector<UIScreenList::Entry> UIScreenList::Live() {
    std::vector<Entry> live;
    for (const Entry& e : Entries()) {
        if (e.screen.get()) live.push_back(e);
    }
    return live;
}
