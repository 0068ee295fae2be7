#pragma once

#include "battle/BattleRecords.h"
#include "battle/BattleSys.h"
#include "battle/TBuffInfo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

    friend bool operator==(const TMyTeamMemoryInfo&, const TMyTeamMemoryInfo&) = default;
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

    friend bool operator==(const TEnemyMemoryInfo&, const TEnemyMemoryInfo&) = default;
};

// A carried item as the turn file saved it: its bag index and the count left.
struct TItemMemoryInfo {
    std::int32_t idx = 0;
    std::uint16_t itemCount = 0;

    friend bool operator==(const TItemMemoryInfo&, const TItemMemoryInfo&) = default;
};

// The local snapshot a cut-off battle of a saving mode goes on from: the start file (the set-up as the server
// sent it), the turn file (the running state at the last turn start of either side) and the friend file (the
// stage point's field and the lent card). Each is a scrambled packet buffer behind the header (version, player)
// and ends in a trailer: the player's server group (player ids are only known to be unique inside one group),
// the stamp of the start file the state belongs to (the turn file only; 0 elsewhere), so that files of two
// battles are never paired, and a CRC-32 of everything before it, so that a file damaged on the device never
// feeds a battle. A file that fails any check is refused whole, with one warning naming it and the reason, and
// changes nothing; an emptied or missing file is silently no battle.
class BattleMemory {
public:
    static constexpr std::uint32_t SAVE_VER = 2;
    static constexpr std::string_view kStartFile = "battleStart.sav";
    static constexpr std::string_view kTurnFile = "battleTurn.sav";
    static constexpr std::string_view kFriendFile = "battleFriend.sav";

    // Caps on the counts a file may hold; a larger count marks a damaged file. Members: six fighters and four on
    // the bench; enemies: the enemy model stands 6-23; items: the carried bag. The rest are this client's bounds
    // of what a start message can carry.
    static constexpr std::int32_t kMaxMembers = 10;
    static constexpr std::int32_t kMaxEnemies = 18;
    static constexpr std::int32_t kMaxItems = 6;
    static constexpr std::int32_t kMaxWaves = 255;
    static constexpr std::int32_t kMaxDrops = 255;
    static constexpr std::int32_t kMaxMonsters = 255;
    static constexpr std::int32_t kMaxBuffs = 255;
    static constexpr std::int32_t kMaxOpponents = 6;
    static constexpr std::int32_t kMaxExploreBuffs = 255;
    // A turn file's turn counters: far above any battle's turns, far below where the battle's counters overflow.
    static constexpr std::uint32_t kMaxTurns = 0xFFFF;

    // ---- writing and emptying (battle/BattleMemory.cpp) ----
    static void saveBattleStart();
    static void saveTurnStart(bool isMyRound);
    static void saveBattleFieldAndFriend();
    // The restored values back to their start values, then the start and turn files emptied (not the friend file).
    static void deleteBattle();
    static void deleteBattleStart();
    static void deleteTurnStart();
    static void deleteBattleFieldAndFriend();
    // How many times deleteBattle ran (the handlers' tests count the points that empty the files).
    inline static int mDeleteCount = 0;
    inline static int mDeleteFieldCount = 0;

    // ---- reading (battle/BattleMemory_Load.cpp) ----
    // Whether a resumable battle of mode is stored: a sound start file of this player and mode whose battle id
    // (Normal, Sanctuary, Tower) or serial number (Class) is not 0.
    static bool isSaveBattle(EBattle mode);
    // After the battle mode is set: the set-up into the battle state, then the turn file into this memory.
    static void loadBattleStart();
    static void loadTurnStart();
    static void loadBattleFieldAndFriend();
    static TEquipInfo loadBattleEquip(PacketData& packet) { return BattleRecordRead::equip(packet); }
    static std::optional<std::array<std::uint8_t, 3>> loadAtkOrder(PacketData& packet) {
        return BattleRecordRead::atkOrder(packet);
    }

    // ---- the restored running state; the lists and the array are this class's own ----
    static std::uint32_t nowActPower() { return mNowBP; }
    static std::uint32_t enemyActPower() { return mEnemyBP; }
    static std::uint32_t nowWave() { return mNowWave; }
    static std::uint32_t turnNum() { return mNowTurn; }
    static std::uint32_t totalTurnNum() { return mNowTotalTurn; }
    static const std::vector<TDropBox>& dropList() { return mDropList; }
    static std::uint8_t downTime() { return mDownTime; }
    static std::int32_t rebornCount() { return mRebornCount; }
    static const std::vector<TMyTeamMemoryInfo>& loadBattleTeam() { return mTeamInfo; }
    static const std::vector<TEnemyMemoryInfo>& loadEnemyTeam() { return mEnemyInfo; }
    static const std::vector<TItemMemoryInfo>& loadItem() { return mItemInfo; }
    static std::int32_t enemyLossHP() { return mEnemyLossHP; }
    static std::int32_t IsDefended() { return mIsDefended; }
    static std::int32_t SkillCount() { return mSkillCount; }
    static std::int32_t HealItemUseCount() { return mHealItemUseCount; }
    static const std::array<std::int32_t, 6>& DebuffCountAy() { return mDebuffCountAy; }
    static std::int32_t TeamLossTotalHP() { return mTeamLossTotalHP; }
    static std::int32_t TotalUseActPower() { return mTotalUseActPower; }

    inline static std::uint32_t mNowBP = 0;
    inline static std::uint32_t mEnemyBP = 0;
    inline static std::uint32_t mNowWave = 1;
    inline static std::uint32_t mNowTurn = 0;
    inline static std::uint32_t mNowTotalTurn = 0;
    inline static std::vector<TDropBox> mDropList;
    inline static std::uint8_t mDownTime = 0;
    inline static std::int32_t mRebornCount = 0;
    inline static std::vector<TMyTeamMemoryInfo> mTeamInfo;
    inline static std::vector<TEnemyMemoryInfo> mEnemyInfo;
    inline static std::vector<TItemMemoryInfo> mItemInfo;
    inline static std::int32_t mEnemyLossHP = 0;
    inline static std::int32_t mIsDefended = 0;
    inline static std::int32_t mSkillCount = 0;
    inline static std::int32_t mHealItemUseCount = 0;
    inline static std::array<std::int32_t, 6> mDebuffCountAy{};
    inline static std::int32_t mTeamLossTotalHP = 0;
    inline static std::int32_t mTotalUseActPower = 0;

    // The CRC of the start file written or read last (0: none), which the turn file must carry.
    inline static std::uint32_t mStartStamp = 0;

    // The file's full path under the download save folder.
    static std::string savePath(std::string_view fileName);

    // ---- other save files of the download folder, sealed as these are (the stage's) ----
    // The body as it stands, then the server group, a stamp of 0 and the CRC, saved scrambled through the
    // temporary file.
    static void saveSealed(std::string_view fileName, PacketData& body) { saveFile(fileName, body, 0); }
    // The body of a sealed file, read position 0, and its seal (the CRC) in crc when given; none for a missing or
    // emptied file, or (with one warning) for one whose seal does not check out.
    static std::optional<PacketData> readSealed(std::string_view fileName, std::uint32_t* crc = nullptr);

private:
    // The rows of the turn file, in kept lists whose rows (and their buff lists) the next save fills again.
    static std::span<const TMyTeamMemoryInfo> getSaveBattleTeamList();
    static std::span<const TEnemyMemoryInfo> getSaveEnemyTeamList();
    static std::span<const TItemMemoryInfo> getSaveItemList();
    static void saveBattleEquip(PacketData& packet, const TEquipInfo& equip);
    static void saveAtkOrder(PacketData& packet, const std::array<std::uint8_t, 3>& order);
    // A buffer holding the header; saveFile appends the trailer and saves it scrambled.
    static PacketData newFile();
    // The same into a kept buffer, emptied first.
    static void newFile(PacketData& pd);
    // Returns the CRC written.
    static std::uint32_t saveFile(std::string_view fileName, PacketData& body, std::uint32_t stamp);
    // The start values of the restored state (the files untouched).
    static void resetMemory();
    static void emptyFile(std::string_view fileName);

    // Kept from one turn's save to the next (the save runs at every turn start of either side): the turn file's
    // buffer, its rows, the file's path and the scratch its temporary names are built in.
    static PacketData& turnBuffer();
    inline static std::vector<TMyTeamMemoryInfo> mSaveTeam;
    inline static std::size_t mSaveTeamUsed = 0;
    inline static std::vector<TEnemyMemoryInfo> mSaveEnemies;
    inline static std::size_t mSaveEnemiesUsed = 0;
    inline static std::vector<TItemMemoryInfo> mSaveItems;
    inline static std::string mSavePath;
    inline static std::string mSaveScratch;
};
