/*
 * Scrolls queued texts one after another: the end of each move calls ShowMsg, which takes the next
 * text, until an empty queue fades the strip out. mIsShow tells whether the strip is up and
 * mScroll whether a text is moving; OnShow reads both to choose between starting a text and
 * leaving it to that chain.
 */
#include "ui/system/UI_Marquees.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenComponents.h"
#include "present/TweenUtil.h"

namespace UI_Marquees_cpp {

// The comma expression registers the hook during static initialization; the constant exists only
// to make that happen.
[[maybe_unused]] const bool kResetHooked = (engine::addResetHook(&UI_Marquees::ResetStatics), true);

}  // namespace UI_Marquees_cpp

void UI_Marquees::ResetStatics() { GMarqueeTexts::Reset(); }

void UI_Marquees::AddShowText(const std::u16string& showText) {
    if (GMarqueeTexts::Add(showText)) Inst()->Show(true);
}

// The width is an estimate, UTF-16 units times font size: 10 units at size 24 give 240, which
// lasts 240 / SCROLL_SPEED seconds unless it is under MIN_SCROLL_WIDTH.
float UI_Marquees::ScrollSecs(std::size_t textUnits, int fontSize) {
    const float a = static_cast<float>(textUnits) * static_cast<float>(fontSize);
    return a < MIN_SCROLL_WIDTH ? MIN_SCROLL_SECS : a / SCROLL_SPEED;
}

void UI_Marquees::OnLoadComplete() {
    if (engine::SceneObject* group = FindInLayout("G_Msg")) {
        mTAObj = group->getComponent<engine::TweenAlpha>();
        if (engine::Transform* label = group->transform().find("L_Message")) {
            mLblText = label->object().getComponent<engine::Label>();
            cOriPos = label->localPosition();
        }
    }
}

void UI_Marquees::OnShow(bool isShow) {
    if (!isShow) return;
    // A text arriving while one scrolls shows the screen again: it waits in the queue instead.
    if (!mIsShow || !mScroll.isActive()) ShowMsg();
    // Fades in once per run of texts; ShowMsg clears the flag when the queue runs dry.
    if (!mIsShow) {
        if (engine::TweenAlpha* fade = mTAObj.get()) fade->playForward();
        mIsShow = true;
    }
}

void UI_Marquees::ShowMsg() {
    if (mTextList.empty()) {
        if (engine::TweenAlpha* fade = mTAObj.get()) fade->playReverse();
        mIsShow = false;
        return;
    }
    // Copied, because pop_front destroys the queued string.
    const std::u16string text = mTextList.front();
    mTextList.pop_front();
    engine::Label* label = mLblText.get();
    if (!label) {
        // No strip to scroll on: the texts are dropped rather than kept forever.
        mTextList.clear();
        mIsShow = false;
        return;
    }
    label->setText(text);
    engine::Transform& moving = label->transform();
    // The previous move left the label at its far end, so each text starts again from the layout's
    // position.
    moving.setLocalPosition(cOriPos);
    const float a = static_cast<float>(text.size()) * static_cast<float>(label->fontSize());
    const engine::Ref<UI_Marquees> self(this);
    mScroll = TweenUtil::LocalMove(moving, {-a, SCROLL_Y, 0.0f}, ScrollSecs(text.size(), label->fontSize()),
                                   SCROLL_DELAY_SECS, TweenUtil::Ease::Linear, [self] {
                                       if (UI_Marquees* strip = self.get()) strip->ShowMsg();
                                   });
}

void UI_Marquees::onDestroy() {
    mScroll.kill();
    mIsShow = false;
    UISingleton<UI_Marquees>::onDestroy();
}
