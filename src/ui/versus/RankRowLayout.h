#pragma once

// A players' ranking row as the frontier's ranking page and the shared ranking board lay it out alike: rows
// BOX_SPACING apart from PLAYER_BOX_INIT_POS_Y down, the level after LV_STR and the points before POINT_STR, and a
// message too wide for its field running sideways at TWEEN_SPEED until it ends past END_POS_X.
struct RankRowLayout {
    static constexpr float BOX_SPACING = 190.0f;
    static constexpr float PLAYER_BOX_INIT_POS_Y = 370.0f;
    static constexpr const char16_t* LV_STR = u"Lv.";
    static constexpr const char16_t* POINT_STR = u"pt";
    static constexpr float TWEEN_SPEED = 10.0f;
    static constexpr float END_POS_X = -130.0f;
};
