#pragma once

#include <concepts>
#include <string>

// The home screen's numbered layout children ("MainMenu/Button3"), named alike by the screen, its menus and its
// facilities.
namespace HomeLayoutPaths {

template <std::integral I>
std::string Indexed(const char* prefix, I i) {
    return prefix + std::to_string(i);
}

}  // namespace HomeLayoutPaths
