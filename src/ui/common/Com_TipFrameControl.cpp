/*
 * Fills a tip frame's two labels and wires its confirm button. The SetData overloads go through
 * SetTexts, which looks the children up if that has not been done yet, and then OnYes, which needs
 * the button that lookup found. A tap hides the frame, and in the overload that returns the
 * component it runs onFinish first.
 */
#include "ui/common/Com_TipFrameControl.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"

void Com_TipFrameControl::update() { Bind(); }

void Com_TipFrameControl::Bind() {
    auto labelOf = [this](const char* name) -> engine::Label* {
        engine::SceneObject* o = object().findDescendant(name);
        return o ? o->getComponent<engine::Label>() : nullptr;
    };
    _Title = labelOf("Title");
    _Content = labelOf("Content");
    YesButton = object().findDescendant("YesButton");
    SetReady = true;
}

void Com_TipFrameControl::SetTexts(const std::u16string& title, const std::u16string& content) {
    if (!SetReady) Bind();
    if (engine::Label* l = _Title.get()) l->setText(title);
    if (engine::Label* l = _Content.get()) l->setText(content);
}

void Com_TipFrameControl::OnYes(bool runFinish) {
    engine::SceneObject* button = YesButton.get();
    if (!button) return;
    // The handler stays on the button after this call and may outlive the frame, so it holds a Ref
    // and tests it at the tap.
    engine::Ref<Com_TipFrameControl> self(this);
    engine::EventListener::get(*button).onClick = [self, runFinish](engine::SceneObject*) {
        Com_TipFrameControl* tip = self.get();
        if (!tip) return;
        // onFinish is read at the tap, so it may be set after SetData. It runs while the frame is
        // still active.
        if (runFinish && tip->onFinish) tip->onFinish(&tip->object());
        tip->object().setActive(false);
    };
}

void Com_TipFrameControl::SetData(const std::u16string& title, const std::u16string& content) {
    SetTexts(title, content);
    OnYes(false);
}

void Com_TipFrameControl::SetData(const std::u16string& content) { SetData(u"Tip", content); }

Com_TipFrameControl* Com_TipFrameControl::SetData(const std::u16string& title, const std::u16string& content,
                                                  bool withFinish) {
    (void)withFinish;
    SetTexts(title, content);
    OnYes(true);
    return object().getComponent<Com_TipFrameControl>();
}
