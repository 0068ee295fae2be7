#include "ui/shop/OfferLegalNotice.h"

#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenComponents.h"

void OfferLegalNotice::bind(engine::SceneObject* label) {
    if (!label) return;
    mLegalLabel = label->getComponent<engine::Label>();
    mLegalLabelTween = label->getComponent<engine::TweenPosition>();
    if (engine::Label* l = mLegalLabel.get()) l->setText(GData::mLegalText);
    if (engine::TweenPosition* tween = mLegalLabelTween.get()) {
        // Kept for the label's life: the end of each run starts the next.
        engine::Ref<engine::TweenPosition> self(tween);
        tween->onFinished.set(
            [self] {
                if (engine::TweenPosition* t = self.get()) RestartTween(t);
            },
            false);
    }
}

void OfferLegalNotice::Restart() { RestartTween(mLegalLabelTween.get()); }

void OfferLegalNotice::RestartTween(engine::TweenPosition* tween) {
    if (!tween) return;
    tween->from = {START_X, -1.0f, 0.0f};
    tween->to = {END_X, -1.0f, 0.0f};
    tween->delay = DELAY;
    tween->duration = DURATION;
    // Runs as a loop: the notice scrolls without end, and a page that shows it still counts as at rest (a run-once
    // tween restarted at its end would keep every page that shows it busy). The second's wait comes before the
    // first run after each restart.
    tween->style = engine::UITweener::Style::Loop;
    tween->resetToBeginning();
    tween->playForward();
}
