#pragma once

#include "battle/BattleRecords.h"
#include "battle/BattleSys.h"
#include "battle/TBuffInfo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class PacketData;

// A member of my team as the turn file saved it.
struct TMyTeamMemoryInfo {
    std::uint8_t standIdx = 0;
    std::uint8_t bagTeamIdx = 0;
    bool isDefend = false;
    std::int32_t hpNow = 0;
    std::int32_t spNow = 0;
    std::uint8_t atkIdx = 0;
    std::optional<std::vector<TBuffInfo>> buffState;
};

// An enemy as the turn file saved it.
struct TEnemyMemoryInfo {
    std::uint8_t standIdx = 0;
    std::uint8_t originStand = 0;
    std::uint16_t cardID = 0;
    std::uint16_t aiID = 0;
    std::uint8_t lv = 0;
    bool isBoss = false;
    bool isDefend = false;
    std::int32_t hpNow = 0;
    std::int32_t spNow = 0;
    std::optional<std::vector<TBuffInfo>> buffState;
};

// A carried item as the turn file saved it: its bag index and the count left.
struct TItemMemoryInfo {
    std::int32_t idx = 0;
    std::uint16_t itemCount = 0;
};

// The saved battle a stopped client resumes from. The files come with the resume issue; until then the battle
// reads what the last load left here (a test fills it in), and nothing is written.
class BattleMemory {
public:
    // Forgets the resumable battle: the loaded values back to none.
    static void deleteBattle();
    inline static int mDeleteCount = 0;

    // Whether a battle of mode is saved to resume (none until the files exist, unless set here).
    static bool isSaveBattle(EBattle mode) { return mSavedMode.has_value() && *mSavedMode == mode; }
    inline static std::optional<EBattle> mSavedMode;

    static void saveBattleStart();
    static void saveTurnStart(bool isMyRound);
    static void saveBattleFieldAndFriend();
    static void loadBattleStart();
    static void loadTurnStart();

    // One attack order / one equipment record of the saved layout.
    static std::optional<std::array<std::uint8_t, 3>> loadAtkOrder(PacketData& packet) {
        return BattleRecordRead::atkOrder(packet);
    }
    static TEquipInfo loadBattleEquip(PacketData& packet) { return BattleRecordRead::equip(packet); }

    // ---- the loaded turn file ----
    inline static std::uint32_t nowWave = 0;
    inline static std::uint32_t turnNum = 0;
    inline static std::int32_t totalTurnNum = 0;
    inline static std::uint8_t downTime = 0;
    inline static std::int32_t rebornCount = 0;
    inline static std::int32_t enemyLossHP = 0;
    inline static std::int32_t IsDefended = 0;
    inline static std::int32_t SkillCount = 0;
    inline static std::int32_t HealItemUseCount = 0;
    inline static std::array<std::int32_t, 6> DebuffCountAy{};
    inline static std::int32_t TeamLossTotalHP = 0;
    inline static std::int32_t TotalUseActPower = 0;
    inline static std::uint32_t nowActPower = 0;
    inline static std::uint32_t enemyActPower = 0;
    inline static bool isMyRound = true;
    inline static std::vector<TDropBox> dropList;
    // Their counts decide a fresh or a restored placing.
    inline static std::vector<TMyTeamMemoryInfo> loadBattleTeam;
    inline static std::vector<TEnemyMemoryInfo> loadEnemyTeam;
    // The carried items (modes with items only).
    inline static std::vector<TItemMemoryInfo> loadItem;

    // ---- the stage's end (battle/BattleMemory_StubsEntry.cpp) ----
    // Deletes the battle field and friend card file; no such file is written yet, so only the call is counted.
    static void deleteBattleFieldAndFriend();
    inline static int mDeleteFieldCount = 0;
};
