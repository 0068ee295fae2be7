#pragma once

#include "ui/frame/UISingleton.h"

// The guild screen. Which of its lists must be fetched again outlives the screen.
class UI_Guild : public UISingleton<UI_Guild> {
    ENGINE_COMPONENT(UI_Guild, engine::Component)

public:
    inline static bool mIsNeedGetSelfGuildData = true;
    inline static bool mIsNeedGetGuildMemberData = true;
    inline static bool mIsNeedGetApplyListData = true;
    // The next opening goes to the guild page.
    inline static bool mIsGoGuildPage = false;

    // Back to the values at start.
    static void ResetStatics() {
        mIsNeedGetSelfGuildData = true;
        mIsNeedGetGuildMemberData = true;
        mIsNeedGetApplyListData = true;
        mIsGoGuildPage = false;
    }
};
