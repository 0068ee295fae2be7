#pragma once

#include "ui/frame/UISingleton.h"
#include "ui/shop/UI_NewPayBagList.h"

#include <vector>

// The new pay-bag screen. For now only what its callers need; the screen fills it in later.
class UI_NewPayBag : public UISingleton<UI_NewPayBag> {
    ENGINE_COMPONENT(UI_NewPayBag, engine::Component)

public:
    std::vector<TNewPayBagEntry> mList;
    // Reads the list and shows it.
    void OpenUI(PacketData& datastr) {
        mList = ReadNewPayBagList(datastr);
        engine::logf(engine::LogLevel::Info, "UI_NewPayBag", "OpenUI {}", mList.size());
        Show(true);
    }
};
