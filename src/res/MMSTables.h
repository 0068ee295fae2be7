#pragma once

#include "app/FrameTask.h"
#include "engine/assets/AssetRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PacketData;

// What the model manager reads of the character, skill, weapon and item tables and of the resource loader, in
// the form it needs. Each hook defaults to the real look-up; the defaults here stand in until those land.
struct MMSWeapon {
    std::int32_t modelID = 0;
    std::uint8_t weaponKind = 0;
    std::string effectName;
};

struct MMSSkillEvent {
    std::int32_t eventType = 0;
    std::string clipName;
    std::string effectName;
    bool isEffectOverwritable = false;
    std::string onHitEffectName;
    bool isOnHitEffectOverwritable = false;
};

struct MMSFatalSkill {
    bool hasEventAy = false;
    std::vector<MMSSkillEvent> eventAy;
};

// A character's skill record: skillAy absent (hasSkillAy false) or a list of timelines.
struct MMSCharSkill {
    bool hasSkillAy = false;
    std::vector<MMSFatalSkill> skillAy;
};

class MMSTables {
public:
    // "CM" + the model id: the picture id, then "_" + the model index when that is not 0.
    static std::string ModelName(std::int32_t pictureID, std::int32_t modelIndex);
    // An effect text names an effect unless it is "" or "0" (GFunction::CheckParticleEffID).
    static bool CheckParticleEffID(const std::string& effID) { return !effID.empty() && effID != "0"; }

    struct Hooks {
        // GFunction::GetCharModelName: "CM10003" for a character absent from the table.
        std::function<std::string(std::uint16_t charID)> charModelName;
        // GFunction::GetWeaponData: model id 0 and no effect when absent.
        std::function<MMSWeapon(std::int32_t weaponID)> weaponData;
        // GFunction::GetWeaponSkeletonRule: 0 when the kind is absent.
        std::function<std::uint8_t(std::uint8_t kind)> weaponSkeletonRule;
        // The skill record of a character: GetCharSkillDataById(GetBattleCharData(charID).actionID).
        std::function<MMSCharSkill(std::uint16_t charID)> charSkill;
        // The effect text of an item; empty when the item is absent (GetItemData).
        std::function<std::string(std::uint16_t itemID)> itemEffect;
        // GFunction::GetOverwriteEffName with the weapon's effect record.
        std::function<std::string(const std::string& effName, std::uint16_t weaponID)> overwriteEffName;
        // GData::LoadMotionData and GData::LoadCharSkillData.
        std::function<void(PacketData&)> loadMotionData;
        std::function<void(PacketData&)> loadCharSkillData;

        // The resource loader: the step-by-step load of one name into `out` (null when it fails)...
        std::function<FrameTask(std::string name, std::shared_ptr<engine::AssetRef<>> out)> load;
        // ...and the bundle path of a name, empty when the index lacks it.
        std::function<std::string(const std::string& name)> bundlePath;
    };

    static Hooks& Get();
    // Back to the defaults (tests; also run between tests).
    static void Reset();
};
