#pragma once

#include "battle/BattleCharData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

// A member card of the battle HUD: picture, profession, HP and skill bars, the three attack icons of the chain, the
// cool-down or state mask, the death mask, the full-skill frame and the buff row. It keeps a copy of its member's
// battle record and redraws from it when the battle reports a change.
class Com_Battle_CharacterBox : public engine::Component {
    ENGINE_COMPONENT(Com_Battle_CharacterBox, engine::Component)

public:
    static constexpr float BuffState_ChangeInterval = 2.0f;

    engine::Ref<engine::Sprite> HpBar, SkillBar, Mask, StateSprite, DieMask, ProfSprite;
    std::vector<engine::Ref<engine::Sprite>> SkillSprite;
    std::vector<engine::Ref<engine::Sprite>> BuffStateSprite;
    engine::Ref<engine::SceneObject> BuffBackObj;
    engine::Ref<engine::SceneObject> SkillMaxSprite, SkillMaxSprite_BF;
    engine::Ref<engine::TextureWidget> MainTexture;
    engine::Ref<engine::SceneObject> BoxObject;
    TCharacter_BattleData CharacterData_Box;
    // The box's place among the screen's boxes (its member index, 0-5).
    int BoxIndex = 0;
    bool mBigAttackState = false;
    float BuffState_ChangeTime = 0.0f;
    int BuffState_Row = 0;
    bool BuffStateRunCheck = false;
    // The box has found its widgets.
    bool mStarted = false;

    // Finds the box's own widgets; the buff slots and the full-skill frame start hidden.
    void SetStart();
    void SetBoxIndex(int Index) { BoxIndex = Index; }
    // Copies the member's battle record and redraws the card.
    void UpdateBoxData();
    // Lights attack ComboCount (1-3) of the chain and greys the others; 0 greys all.
    void ComboPrintControl(int ComboCount, int CostPower, std::uint8_t colorType);
    // The mask, state mark and death mask by the copy's state.
    void MaskControl();
    // The cool-down mask from the live cool-down, in the normal state only.
    void CdMaskControl();
    // 1 fills the mask vertically, 0 as a full circle.
    void CDMaskKindControl(std::uint8_t kind);
    // Writes the state into the member's live record, then redraws.
    void CharacterBoxStateSet(int State);
    void SkillMaxFrameActive(bool swiA);
    void SkillMaxFrameReShow();
    static std::string GetSkillTypePic(std::uint8_t skilltype);

    // ---- the buff row ----
    // Copies the live record, then shows its buffs.
    void BuffStateControl();
    void BuffStatePrintControl();
    void BuffStateSpriteReset();
    void BuffState_DynamicDisplay();
    void StyleBuff(int Style);
    void BuffStateRowChange();

protected:
    void update() override;

private:
    // The member's live record; null for a box outside the six member stands.
    TCharacter_BattleData* Live() const;
};
