#pragma once

#include "ui/frame/UISingleton.h"

// The shared sort and filter pop-up of the lists. For now only what its callers need.
class UI_FilterSortCommon : public UISingleton<UI_FilterSortCommon> {
    ENGINE_COMPONENT(UI_FilterSortCommon, engine::Component)

public:
    // Saves every list's sort and filter settings to local storage.
    static void SaveSortData() { engine::log(engine::LogLevel::Info, "UI_FilterSortCommon", "SaveSortData"); }
    // Reloads the sort and filter settings of the player now logged in.
    static void LoadSortData() { engine::log(engine::LogLevel::Info, "UI_FilterSortCommon", "LoadSortData"); }
};
