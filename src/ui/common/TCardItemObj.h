#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"

#include <cstdint>

// The widgets of one character card, found by name below its object: the picture "T_Card", the class and rarity
// sprites "S_Class" and "S_Rarity" and the level label "L_CardLv". Any of them may be missing.
class TCardItemObj {
public:
    explicit TCardItemObj(const engine::Ref<engine::SceneObject>& parentObj);

    // Card 0 is the empty card: no class mark, the plain frame and the blank head picture.
    void SetCharCard(std::uint16_t cardID, std::uint16_t cardLV);

    engine::Ref<engine::SceneObject> gObj;
    engine::Ref<engine::Transform> objTrans;
    engine::Ref<engine::TextureWidget> imgCard;
    engine::Ref<engine::Sprite> imgClass;
    engine::Ref<engine::Sprite> imgRarity;
    engine::Ref<engine::Label> lblLv;
    std::int32_t dataIdx = -1;
};
