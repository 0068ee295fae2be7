#pragma once

#include <cstdint>

// Helpers shared by the screens.
class WidgetUtil {
public:
    WidgetUtil() = delete;

    // How many UI masks are up.
    inline static std::int32_t mMaskCount = 0;

    // Destroys every screen object except those that survive a clear (the download screen, the effects and the
    // story screens), and resets the mask count.
    static void ClearAllUI();
};
