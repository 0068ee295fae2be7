#pragma once

#include "app/FrameTask.h"
#include "data/TCharacterData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <tsl/ordered_map.h>

class FatalSkillSys;
class ModelAnimController;

// The fatal-skill editor scene: a test team of the player's side and a test enemy team, typed in by character id,
// stand on the twelve stands of the preview screen; its panel changes them, picks the caster and the target and
// puts every model back on its stand. It needs no login and sends nothing.
class FatalSkillEditorScene : public engine::Component {
    ENGINE_COMPONENT(FatalSkillEditorScene, engine::Component)

public:
    static constexpr std::uint16_t kStartCharId = 10001;
    static constexpr std::size_t kStandCount = 12;
    static constexpr std::size_t kSideCount = 6;

    static FatalSkillEditorScene* mInst() { return sInst.get(); }
    // The model on each stand: 0 to 5 the player's side, 6 to 11 the enemies.
    inline static tsl::ordered_map<std::uint8_t, engine::Ref<ModelAnimController>> mMecaCtrlDic;
    inline static std::array<TCharacterData, kSideCount> EnemyTeam{};

    // The test character of the player's side in slot k. Its card index is k + 1: the card-index rule would give
    // slot 0 the index 0, which the start-up's checks read as no character, and -1 is the empty slot.
    static TCharacterData TestCharacter(std::uint8_t slot, std::uint16_t charId);
    // The test enemy in slot k: the character's head picture and weapon when the table has it, card id 0 otherwise.
    static TCharacterData TestEnemy(std::uint8_t slot, std::uint16_t charId);
    // A character-id text of the panel: empty reads as 0, anything but a ushort number as nothing.
    static std::optional<std::uint16_t> ReadCharId(const std::u16string& text);

    void preSetTeam(std::uint8_t slot, std::uint16_t charId);
    void preSetEnemy(std::uint8_t slot, std::uint16_t charId);
    void showMyTeam(std::uint16_t team);
    void showEnemyTeam();
    static void RemoveModel(std::uint8_t stand);
    void ResetPos();
    FrameTask Change();
    // The second "Apply": the target and the caster from their texts; a text that is not a number stops there.
    void ApplyPrimary();

    FatalSkillSys* mFatalSkillSys = nullptr;
    std::array<std::u16string, kStandCount> mTempIds{};
    std::u16string mPrimaryTarget;
    std::u16string mPrimaryChar;
    std::int32_t primaryTarget = -1;
    std::int32_t primaryChar = 0;

protected:
    void start() override;
    void onOverlay() override;
    void onDestroy() override;

private:
    FrameTask StartUp();
    inline static engine::Ref<FatalSkillEditorScene> sInst;
};
