#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/common/TCardItemObj.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class Com_TextMove;

// One row of the two tower rankings, found by name under "RankItem_<slot>": name, level, the point or time line,
// the rank number, the running message, the card and the four rank pictures.
struct TowerRankRow {
    engine::Ref<engine::SceneObject> objItem;
    engine::Ref<engine::Label> lblName;
    engine::Ref<engine::Label> lblLV;
    engine::Ref<engine::Label> lblPt;
    engine::Ref<engine::Label> lblRank;
    engine::Ref<Com_TextMove> textMessage;
    std::optional<TCardItemObj> cardObj;
    std::array<engine::Ref<engine::SceneObject>, 4> rankPictureAy;
    engine::Ref<engine::Sprite> m4thPic_Normal;
    engine::Ref<engine::Sprite> m4thPic_S2;
    std::int32_t dataIdx = -1;

    // pointLabel: "L_Pt" for the tower, "L_Time" for the infinity tower.
    void Bind(engine::SceneObject* row, int slot, const char* pointLabel);
    // Places 1 to 3 show pictures 0 to 2, every later place picture 3, tinted for the player's own row.
    void SetRankPic(bool isPlayer);
    void SetMessage(const std::u16string& text);
};
