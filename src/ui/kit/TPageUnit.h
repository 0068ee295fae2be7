#pragma once

#include "rules/EPage.h"

#include <functional>
#include <string>

// One entry of the page stack: the page, the actions that show and close its screen, a title (kept only by the
// battle-return entries) and whether the top bar and the bottom button row show with it.
struct TPageUnit {
    using Action = std::function<void()>;

    EPage Page = EPage::NONE;
    Action OpenFunc;
    Action CloseFunc;
    std::u16string TitleStr;
    bool isTop = false;
    bool isBottom = false;

    // All zero: no page, no title, both bars off; the operations fill in what they name.
    TPageUnit() = default;
    // The empty unit, with both bars on.
    explicit TPageUnit(bool) : isTop(true), isBottom(true) {}
    TPageUnit(EPage page, Action openFunc, Action closeFunc, std::u16string title, bool top, bool bottom)
        : Page(page),
          OpenFunc(std::move(openFunc)),
          CloseFunc(std::move(closeFunc)),
          TitleStr(std::move(title)),
          isTop(top),
          isBottom(bottom) {}
};
