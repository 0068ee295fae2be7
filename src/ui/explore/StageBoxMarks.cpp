#include "ui/explore/StageBoxMarks.h"

#include "engine/time/FrameClock.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"

namespace StageBoxMarks {

namespace {
constexpr float kFadeSecs = 0.5f;
constexpr float kShownSecs = 2.0f;
}  // namespace

FrameTask PlayBonusMark(engine::Ref<engine::Sprite> sprite, std::array<std::int32_t, kBonusKinds> flags) {
    std::size_t idx = 0;
    while (sprite) {
        std::size_t found = flags.size();
        for (std::size_t n = 0; n < flags.size(); ++n)
            if (flags[(idx + n) % flags.size()] == 1) {
                found = (idx + n) % flags.size();
                break;
            }
        if (found == flags.size()) co_return;
        idx = found;
        sprite->setSpriteName(kBonusMarkSprites[idx]);
        TweenUtil::FadeAlpha(*sprite, 1.0f, kFadeSecs, 0.0f, engine::tween::Ease::Linear, {});
        while (sprite && sprite->alpha() < 1.0f) co_yield nullptr;
        // Frame by frame rather than one long wait: a stopped cycle is let go at the next frame, so boxes refilled
        // during a fling leave no stopped cycles waiting out their two seconds.
        for (float shown = 0.0f; sprite && shown < kShownSecs; shown += engine::clock().delta()) co_yield nullptr;
        if (!sprite) co_return;
        TweenUtil::FadeAlpha(*sprite, 0.0f, kFadeSecs, 0.0f, engine::tween::Ease::Linear, {});
        while (sprite && sprite->alpha() > 0.0f) co_yield nullptr;
        idx = (idx + 1) % flags.size();
    }
}

bool ShowsAmount(std::uint8_t itemKind) {
    return itemKind == 1 || itemKind == 2 || itemKind == 6 || itemKind == 11 || itemKind == 12 ||
           (itemKind >= 16 && itemKind <= 19) || itemKind == 21 || (itemKind >= 24 && itemKind <= 35);
}

}  // namespace StageBoxMarks
