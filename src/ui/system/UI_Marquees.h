#pragma once

#include "data/GShowQueues.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/UISingleton.h"

#include <deque>
#include <string>

// The announcement strip across the top of the screen: texts queued by the second server's system announcements
// scroll through it one after another, each a second after the one before; the strip fades in with the first and
// out after the last. The queue is class-wide, so texts that arrive before the strip has loaded wait their turn.
class UI_Marquees : public UISingleton<UI_Marquees> {
    ENGINE_COMPONENT(UI_Marquees, engine::Component)

public:
    // Texts whose width (units × font size) is below this scroll for MIN_SCROLL_SECS; longer ones at 100 a second.
    static constexpr float MIN_SCROLL_WIDTH = 720.0f;
    static constexpr float MIN_SCROLL_SECS = 7.2f;
    static constexpr float SCROLL_SPEED = 100.0f;
    static constexpr float SCROLL_DELAY_SECS = 1.0f;
    static constexpr float SCROLL_Y = 480.0f;

    // Queues a text (an empty one is ignored) and shows the strip when it is not up.
    static void AddShowText(const std::u16string& showText);
    // The scroll time of a text at a font size.
    static float ScrollSecs(std::size_t textUnits, int fontSize);
    // Shows the next queued text, or fades the strip out when none is left.
    void ShowMsg();

    static const std::deque<std::u16string>& TextList() { return mTextList; }
    static bool IsShow() { return mIsShow; }
    static void ResetStatics();

    engine::Ref<engine::TweenAlpha> mTAObj;
    engine::Ref<engine::Label> mLblText;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    inline static std::deque<std::u16string>& mTextList = GMarqueeTexts::mTextList;
    inline static bool& mIsShow = GMarqueeTexts::mIsShow;
    engine::Vec3 cOriPos{};
    engine::tween::Tween mScroll;
};
