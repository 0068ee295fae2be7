#pragma once

#include "data/TEquipment.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The compare pop-up of two weapons or two armour pieces: the piece a character wears in a slot (the old side) and
// the piece chosen in the bag (the new side), with the stat each gives, by how much it rises or falls, their
// effects, decoration slots and attack orders. Confirming hands the change to the character screen. Cancel hides
// the pop-up; the rows it made stay for the next opening.
class UI_CommonUIMini : public UISingleton<UI_CommonUIMini> {
    ENGINE_COMPONENT(UI_CommonUIMini, engine::Component)

public:
    // One text row of a side.
    struct TSkillContent {
        engine::Ref<engine::SceneObject> objSkill;
        engine::Ref<engine::Transform> transSkill;
        engine::Ref<engine::Label> lblSkill;
    };
    // The widgets of one side; members a side does not have stay empty.
    struct TInfoGroup {
        engine::Ref<engine::SceneObject> gObj;
        engine::Ref<engine::Label> lblName;
        engine::Ref<engine::Label> lblEquiper;
        engine::Ref<engine::SceneObject> mObjEquip;
        engine::Ref<engine::Label> lblTitle;
        engine::Ref<engine::Label> lblValueTitle;
        engine::Ref<engine::Label> lblValue;
        engine::Ref<engine::Label> lblAddValue;
        engine::Ref<engine::Label> lblValueUP;
        engine::Ref<engine::Label> lblValueDN;
        engine::Ref<engine::Sprite> imgUpOrDn;
        engine::Ref<engine::SceneObject> skOrderObj;
        std::array<engine::Ref<engine::Sprite>, 3> imgSkillOrderAy{};
        std::vector<TSkillContent> skillContentBasic;
        std::vector<TSkillContent> skillContentDeco;
    };

    const std::array<std::string, 2> UOD_PIC{"UIp_129a", "UIp_129b"};
    const engine::Vec3 SKILL_HIDE_POS{800.0f, 0.0f, 0.0f};

    // Compares the worn piece oldEquipIdx with the bag piece newEquipIdx (card indexes; openType Weapon compares
    // weapons, any other armour) and shows the pop-up; every showing reads both pieces afresh.
    void OpenCompareInfo(EBagType openType, std::int32_t oldEquipIdx, std::int32_t newEquipIdx);

    void CancelClick();
    void SureChangeClick();

    const TInfoGroup& OldGroup() const { return mGrpOldEquip; }
    const TInfoGroup& NewGroup() const { return mGrpNewEquip; }
    float SkillYOffset() const { return cSkillYOffset; }

protected:
    void OnShow(bool isShow) override;
    void OnLoadComplete() override;

private:
    TEquipData GetEquipData(std::int32_t index) const;
    void SetUI();
    void HideSkillContent();
    void BuildGroup(TInfoGroup& group, const std::string& side, bool isOld);
    void SetSide(TInfoGroup& group, const TEquipData& piece, engine::Vec3 start);
    TSkillContent& RowAt(std::vector<TSkillContent>& rows, std::size_t j);

    float cSkillYOffset = 0.0f;
    engine::Vec3 cOldSkillOriPos{0.0f, 0.0f, 0.0f};
    engine::Vec3 cNewSkillOriPos{0.0f, 0.0f, 0.0f};
    TInfoGroup mGrpOldEquip;
    TInfoGroup mGrpNewEquip;
    EBagType mOpenType = EBagType::Weapon;
    std::int32_t mOldEquipIdx = 0;
    std::int32_t mNewEquipIdx = 0;
};
