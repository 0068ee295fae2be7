// The fighter panel's buff icons: six a page; more than six page through, each page fading out and the next in.

#include "engine/tween/Tween.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "ui/battle/BattleBuffRow.h"
#include "ui/battle/UI_Battle.h"

namespace UI_Battle_Boss_cpp {

void KillAll(std::vector<engine::tween::Tween>& tweens) {
    for (engine::tween::Tween& t : tweens) t.kill();
    tweens.clear();
}

}  // namespace UI_Battle_Boss_cpp

void UI_Battle::BossState_ReStart(bool check) {
    engine::Ref<UI_Battle> self(this);
    // The callback calls the screen's RunState, which hands the panel a new callback in turn, so
    // one start keeps the cycle going. The Ref is checked because a fade can finish after the
    // screen is gone.
    mBossPanel.BossState_ReStart(check, [self] {
        if (UI_Battle* s = self.get()) s->RunState();
    });
}

void UI_Battle::RunState() {
    engine::Ref<UI_Battle> self(this);
    mBossPanel.RunState([self] {
        if (UI_Battle* s = self.get()) s->RunState();
    });
}

// Goes back to page 0 at full alpha, killing running fades first so that they can't change it
// again. With check false the page stands still; with check true the full alpha makes RunState
// begin with a fade out.
void UI_BattleBossPanel::BossState_ReStart(bool check, const std::function<void()>& next) {
    mBossState_NowStateRange = 0;
    UI_Battle_Boss_cpp::KillAll(mBossState_Tweener);
    for (const engine::Ref<engine::Sprite>& icon : mBossState_StateBox)
        if (icon) icon->setAlpha(1.0f);
    BossState_SetSprite(0);
    if (check) RunState(next);
}

void UI_BattleBossPanel::BossState_SetSprite(int page) {
    for (std::size_t k = 0; k < mBossState_StateBox.size(); ++k) {
        engine::Sprite* icon = mBossState_StateBox[k].get();
        if (!icon) continue;
        // With six a page, icon 2 of page 1 shows entry 8; places past the end of the data get an
        // empty name.
        const std::size_t n = std::size_t(page) * BossStateCountMax + k;
        static const std::string kNone;
        const std::string& name =
            n < mBossState_StateData.size() ? BattleBuffRow::PicName(mBossState_StateData[n].buffID) : kNone;
        if (icon->spriteName() != name) icon->setSpriteName(name);
    }
}

void UI_BattleBossPanel::RunState(const std::function<void()>& next) {
    if (mBossState_StateBox.empty() || !mBossState_StateBox[0]) return;
    UI_Battle_Boss_cpp::KillAll(mBossState_Tweener);
    // The first icon's alpha tells the phase: near 1 the page fades out, near 0 it is hidden and
    // can be changed unseen before it fades in.
    const bool fadeOut = mBossState_StateBox[0]->alpha() > 0.5f;
    if (!fadeOut) {
        const std::size_t nextStart = (std::size_t(mBossState_NowStateRange) + 1) * BossStateCountMax;
        // With 13 buffs the pages run 0, 1, 2 and back to 0. With 12, the start after page 1 would
        // be 12, which is not below the size, so no empty page comes up.
        mBossState_NowStateRange =
            nextStart < mBossState_StateData.size() ? std::uint8_t(mBossState_NowStateRange + 1) : 0;
        BossState_SetSprite(mBossState_NowStateRange);
    }
    const float from = fadeOut ? 1.0f : 0.0f;
    const float seconds = fadeOut ? BOSS_STATE_FADE_OUT : BOSS_STATE_FADE_IN;
    for (std::size_t k = 0; k < mBossState_StateBox.size(); ++k) {
        engine::Ref<engine::Sprite> icon = mBossState_StateBox[k];
        if (!icon) continue;
        engine::tween::Tween t = engine::tween::to([icon] { return icon ? icon->alpha() : 0.0f; },
                                                   [icon](float a) {
                                                       if (icon) icon->setAlpha(a);
                                                   },
                                                   1.0f - from, seconds)
                                     .from(from)
                                     .ease(engine::tween::Ease::Linear)
                                     .target(icon);
        // The first icon's fade drives the cycle.
        if (k == 0) t.onComplete(next);
        mBossState_Tweener.push_back(t);
    }
}
