// The fighter panel's buff pages belong to the item panel's work: until it lands the panel shows its first page,
// still.

#include "engine/text/Utf.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"

void UI_Battle::BossState_ReStart(bool) {
    for (std::size_t k = 0; k < mBossState_StateBox.size(); ++k) {
        engine::Sprite* icon = mBossState_StateBox[k].get();
        if (!icon) continue;
        icon->setAlpha(1.0f);
        icon->setSpriteName(k < mBossState_StateData.size()
                                ? engine::text::toUtf8(GFunction::GetBuffPicName(mBossState_StateData[k].buffID))
                                : std::string());
    }
}
