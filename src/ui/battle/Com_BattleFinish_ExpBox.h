#pragma once

#include "data/TCharacterData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <cstdint>

// One member box of the battle finish screen: the member's head picture, its experience bar run from the card
// before the battle to the card after it level by level, and for characters with an affection group the affection
// bar, which records every affection level it reaches for the affection screen that follows.
class Com_BattleFinish_ExpBox : public engine::Component {
    ENGINE_COMPONENT(Com_BattleFinish_ExpBox, engine::Component)

public:
    // Finds the widgets and hides both level-up markers.
    void SetStart();
    void SetBoxIndex(std::int32_t index) { (void)index; }
    // Loads the member of the box's slot in battle team teamIndex and starts the bars. The gain comes from the two
    // card records; addKizuna -1 shows no affection part.
    void SetData(std::int32_t teamIndex, std::int32_t addExpCharacter, std::int32_t addKizuna);
    // Ends the running bars at once.
    void TouchSkip();
    // Either bar still runs.
    bool mCheckRunFinish() const { return mRunExp || mRunKizuna; }
    // One step of the experience bar by e.
    void ExpStep(float e);

    std::int32_t mBox_Index = 0;
    std::int32_t mCharacterIndex = -1;
    TCharacterData MemberData;
    TCharacterData NowMemberData;
    std::int32_t mLevel = 0;
    float mExp_Now = 0.0f;
    float mExp_Max = 0.0f;
    float mAddCharacterExp = 0.0f;
    float mExp_Add = 0.0f;
    std::int32_t mChatacterMaxLevel = 0;
    bool mKizunaShow = false;
    std::uint16_t mOldKizuna = 0;
    std::uint16_t mNewKizuna = 0;
    std::int32_t mKizunaUpLv = 0;
    bool mRunExp = false;
    bool mRunKizuna = false;

    float ExpFill() const;
    float KizunaFill() const;

protected:
    void update() override;

private:
    std::uint16_t NpcId() const;
    std::uint8_t KizunaLv(std::uint16_t v) const;
    float KizunaBarValue(std::uint16_t v) const;
    void PrintBox();
    void KizunaTween();
    void KizunaLevelUp(std::uint8_t level);
    void SetFill(engine::Sprite* bar, float fill);

    engine::tween::Tween mKizunaTweener;
    engine::Ref<engine::TextureWidget> mUI_MainTexture;
    engine::Ref<engine::Sprite> mUI_ExpBar, mUI_KizunaBar;
    engine::Ref<engine::Label> mUI_Level, mUI_KizunaLv;
    engine::Ref<engine::SceneObject> mUI_LevelUp, mUI_KizunaObj, mUI_KizunaUp;
};
