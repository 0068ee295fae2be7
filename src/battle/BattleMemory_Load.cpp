// The resume files' readers. Every read checks the whole file before it changes anything: the header, the
// trailer, every count against its cap, every stand, and that the fields end where the trailer begins.

#include "battle/BattleMemory.h"
#include "data/TRoleData.h"

#include "app/BattleLog.h"
#include "data/GData.h"
#include "engine/codec/Zlib.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace BattleMemory_Load_cpp {

// Version and player before the fields; group, stamp and CRC after them.
constexpr std::size_t kHeaderSize = 8;
// Ten bytes: the server group in 2, the stamp in 4 and the CRC in 4, in that order.
constexpr std::size_t kTrailerSize = 10;

// Reads four bytes, lowest first, so 02 00 00 00 gives 2. It checks no bounds: the caller makes
// sure that at + 3 lies inside b. Each byte is widened before its shift, as a top byte of 0x80 or
// more would otherwise shift into the sign of an int.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// One file's fields between header and trailer, and the first reason to refuse it.
struct SaveReader {
    // A view, not a copy, so the name must outlive the reader; the callers pass the class's
    // constants.
    std::string_view file;
    PacketData pd;
    std::uint32_t stamp = 0;
    std::uint32_t crc = 0;
    std::string reason;

    // Keeps the first reason only, since later ones often just follow from it. Reading is not
    // stopped: the caller reads on to its last field and finish gives the verdict.
    void fail(std::string why) {
        if (reason.empty()) reason = std::move(why);
    }
    // Says whether the fields read so far can be relied on. Checks that compare values ask this
    // first, so that a value from a failed read is not reported as the cause.
    bool good() const { return reason.empty() && !pd.HasReadError(); }
    // A list's count, 0 when it is negative or above cap.
    std::int32_t count(std::int32_t cap, std::string_view what) {
        const auto n = pd.Get<std::int32_t>();
        // A failed read sets no reason here; finish later reports it as cut short. The 0 makes the
        // caller's list empty, so no loop runs on a count that was never read.
        if (pd.HasReadError()) return 0;
        // The count is bounded before any row is read, so a damaged one cannot ask for a huge
        // list. With a cap of 10, a count of 11 gives the reason "11 members outside 0-10" and an
        // empty list.
        if (n < 0 || n > cap) {
            fail(fmt::format("{} {} outside 0-{}", n, what, cap));
            return 0;
        }
        return n;
    }
    // Both ends belong to the range: with 0-9, stand 9 passes and stand 10 is refused.
    void stand(std::uint8_t idx, std::uint8_t lo, std::uint8_t hi, std::string_view what) {
        if (idx < lo || idx > hi) fail(fmt::format("{} on stand {} outside {}-{}", what, idx, lo, hi));
    }
    // The fields must end exactly at the trailer. Logs the refusal; true when the file is sound.
    bool finish() {
        // A reason from a field check goes first, then the read error, and only then the leftover
        // bytes, because the read position means little once a read has failed.
        if (reason.empty() && pd.HasReadError()) reason = "cut short";
        // pd was filled without the trailer, so its size is where the fields must end. Bytes left
        // over mean that the saver and this reader disagree on the layout, even though the CRC
        // matched.
        if (reason.empty() && pd.Index() != pd.Size())
            reason = fmt::format("{} bytes left after the fields", pd.Size() - pd.Index());
        if (reason.empty()) return true;
        refuse(file, reason);
        return false;
    }
    static void refuse(std::string_view file, std::string_view why) {
        engine::logf(engine::LogLevel::Warning, "BattleMemory", "{} refused: {}", file, why);
    }
};

// Ok covers the header, the trailer and, when asked for, the mode. The fields are still unread
// then, and finish has to judge them.
enum class Opened { None, Refused, Ok };

// Opens a file and checks all but its fields; the reader then stands after the header (and the mode byte when
// mode is given). A missing or emptied file is None without a word; a mode other than mode is Refused, logged
// unless quiet.
Opened open(std::string_view file, std::optional<EBattle> mode, SaveReader& r, bool quietMode = false) {
    PacketData raw;
    raw.ReadFromFile(BattleMemory::savePath(file), true);
    r.file = file;
    if (raw.Size() == 0) return Opened::None;
    // The body starts after the buffer's first byte, and every offset below counts from there. The
    // size check above must stay first, or size - 1 would go below zero for an empty buffer.
    const auto body = raw.Data().subspan(1, static_cast<std::size_t>(raw.Size()) - 1);
    // An emptied file holds just four zero bytes. This has to come before the length check, which
    // would refuse those four bytes as cut short and log a warning.
    if (body.size() == 4 && le32(body, 0) == 0) return Opened::None;
    auto refuse = [&](std::string_view why) {
        SaveReader::refuse(file, why);
        return Opened::Refused;
    };
    if (body.size() < kHeaderSize) return refuse("cut short");
    // The version is checked before anything that depends on the layout, so a file of another
    // version is refused by its version and not by a trailer looked for in the wrong place.
    if (const std::uint32_t ver = le32(body, 0); ver != BattleMemory::SAVE_VER)
        return refuse(fmt::format("version {}", ver));
    if (le32(body, 4) != GData::mPlayerLoginInfo.playerID) return refuse("another player's");
    if (body.size() < kHeaderSize + kTrailerSize) return refuse("cut short");
    // For a body of 50 bytes the fields end at 40: the group is at 40-41, the stamp at 42-45 and
    // the CRC at 46-49.
    const std::size_t fieldsEnd = body.size() - kTrailerSize;
    r.crc = le32(body, body.size() - 4);
    // The sum covers all of the body but its last four bytes, so the header, the fields, the group
    // and the stamp are all under it. The group and stamp below are used only once it matches.
    if (engine::codec::crc32(body.first(body.size() - 4)) != r.crc) return refuse("bad CRC");
    const auto group = static_cast<std::uint16_t>(body[fieldsEnd] | body[fieldsEnd + 1] << 8);
    if (group != GData::mPlayerLoginInfo.serverGroupID) return refuse("another server group's");
    r.stamp = le32(body, fieldsEnd + 2);
    // The header is copied along and then skipped, while the trailer is left out. A read past the
    // last field thus fails instead of taking trailer bytes for data.
    r.pd.PushBytes(body.first(fieldsEnd));
    r.pd.SkipBytes(static_cast<std::int32_t>(kHeaderSize));
    if (mode) {
        const auto saved = r.pd.Get<std::uint8_t>();
        if (saved != static_cast<std::int32_t>(*mode)) {
            // isSaveBattle asks about one mode at a time, so a file of another mode is an ordinary
            // "no" there. Only this refusal is silenced; a damaged file is still logged.
            if (quietMode) return Opened::Refused;
            return refuse(fmt::format("mode {}, not {}", saved, static_cast<std::int32_t>(*mode)));
        }
    }
    return Opened::Ok;
}

// The count is read as the argument, before ReadItems reads the rows. A refused count gives an
// empty list and leaves its reason in r.
std::vector<TBuffInfo> readBuffs(SaveReader& r) {
    return r.pd.ReadItems(r.count(BattleMemory::kMaxBuffs, "buffs"),
                          [](PacketData& pd) { return pd.Get<TBuffInfo>(); });
}

std::vector<TDropBox> readDrops(SaveReader& r) {
    return r.pd.ReadItems(r.count(BattleMemory::kMaxDrops, "drops"), [](PacketData& pd) {
        TDropBox d;
        d.dropIdx = pd.Get<std::uint8_t>();
        d.prizeRare = pd.Get<std::uint8_t>();
        return d;
    });
}

// The start file's fields, read whole before any of them reaches the battle state.
struct StartSnapshot {
    std::uint16_t battleID = 0;
    std::uint32_t battleSN = 0;
    std::uint8_t winKind = 0;
    std::uint16_t winKindProp = 0;
    std::uint16_t winKindProp2 = 0;
    std::uint16_t teamIdx = 0;
    std::vector<TBattleWave> waves;
    std::vector<std::int32_t> exploreBuff;
    std::uint16_t actID = 0;
    // Sanctuary and Tower both store this, at different places among their fields, and
    // loadBattleStart puts it into BattleSys::mEnemyPlayerLv for either.
    std::uint16_t stageValue = 0;
    std::int32_t floor = 0;
    std::uint16_t enemyPlayerLv = 0;
    std::uint8_t enemyLeader = 0;
    bool enemyLeaderSkill = false;
    std::array<EAiType, BattleConst::MAX_PEOPLE_NUM> enemyAi{};
    bool enemyAiRush = false;
    std::vector<TPvpInfo> pvp;
    std::uint32_t classBattleID = 0;
};

// The null stand counts as valid for a monster of a wave, unlike for an enemy in the turn file,
// which must be on a real stand.
bool isWaveStand(std::uint8_t idx) {
    return (idx >= BattleConst::MAX_PEOPLE_NUM && idx < BattleConst::ENEMY_MAX_PEOPLE) ||
           idx == BattleConst::STAND_IDX_NULL;
}

// The order of the reads is the file's layout, so a field added, dropped or moved here must change
// in the saver too, with a new SAVE_VER. Nothing returns early on an error; the snapshot may be
// used only after finish accepts it.
void readStart(SaveReader& r, EBattle mode, StartSnapshot& s) {
    PacketData& pd = r.pd;
    s.battleID = pd.Get<std::uint16_t>();
    s.battleSN = pd.Get<std::uint32_t>();
    s.winKind = pd.Get<std::uint8_t>();
    s.winKindProp = pd.Get<std::uint16_t>();
    s.winKindProp2 = pd.Get<std::uint16_t>();
    s.teamIdx = pd.Get<std::uint16_t>();
    // Bit n of the mask stands for the mode of value n, which must be below 32. The mask below has
    // bits 0 and 5-10 set: mode 5 shifts it to 111111, whose last bit is 1, while mode 4 shifts it
    // to 1111110, whose last bit is 0, and reads no waves.
    const auto modeBit = [&](std::uint32_t mask) { return ((mask >> static_cast<std::uint32_t>(mode)) & 1u) != 0; };
    if (modeBit(0b111'1110'0001)) {
        // The row readers use pd and r from outside, so that the nested counts of drops and
        // monsters are checked by the same reader and move the same read position.
        s.waves = pd.ReadItems(r.count(BattleMemory::kMaxWaves, "waves"), [&](PacketData&) {
            TBattleWave w;
            w.boss = pd.Get<std::uint8_t>();
            w.dropList = readDrops(r);
            w.monsterList = pd.ReadItems(r.count(BattleMemory::kMaxMonsters, "monsters"), [&](PacketData&) {
                TMonsterInfo m;
                m.lv = pd.Get<std::uint8_t>();
                m.idx = pd.Get<std::uint8_t>();
                m.monsterID = pd.Get<std::uint16_t>();
                m.aiID = pd.Get<std::uint16_t>();
                // isWaveStand decides first, because the plain range would refuse the null stand.
                // The call to stand then words the reason.
                if (!isWaveStand(m.idx)) r.stand(m.idx, BattleConst::MAX_PEOPLE_NUM, 23, "a monster");
                return m;
            });
            return w;
        });
        if (mode == EBattle::Normal) {
            // The count of this list is a single byte, so it cannot pass the cap of 255 and needs
            // no check of its own.
            s.exploreBuff = pd.ReadList<std::uint8_t, std::int32_t>();
        } else if (mode == EBattle::Sanctuary) {
            s.actID = pd.Get<std::uint16_t>();
            s.stageValue = pd.Get<std::uint16_t>();
            s.floor = pd.Get<std::int32_t>();
        } else if (mode == EBattle::Tower) {
            s.stageValue = pd.Get<std::uint16_t>();
        }
    }
    if (mode == EBattle::Class) {
        s.enemyPlayerLv = pd.Get<std::uint16_t>();
        s.enemyLeader = pd.Get<std::uint8_t>();
        s.enemyLeaderSkill = pd.Get<bool>();
        for (EAiType& ai : s.enemyAi) ai = static_cast<EAiType>(pd.Get<std::uint8_t>());
        s.enemyAiRush = pd.Get<bool>();
        s.pvp = pd.ReadItems(r.count(BattleMemory::kMaxOpponents, "opponents"), [&](PacketData&) {
            TPvpInfo p;
            p.stand = pd.Get<std::uint8_t>();
            // Opponents may stand only on the first enemy side, as many stands as a side has
            // fighters, which is narrower than the range for monsters.
            r.stand(p.stand, BattleConst::MAX_PEOPLE_NUM, 2 * BattleConst::MAX_PEOPLE_NUM - 1, "an opponent");
            p.charID = pd.Get<std::uint16_t>();
            p.lv = pd.Get<std::uint16_t>();
            p.breakCount = pd.Get<std::uint8_t>();
            p.skillOn = pd.Get<std::uint8_t>();
            p.weapon = BattleMemory::loadBattleEquip(pd);
            // An order that cannot be read leaves p.atkOrder at its default and marks the file
            // refused; the remaining reads go on but their values are never used.
            if (const auto order = BattleMemory::loadAtkOrder(pd))
                p.atkOrder = *order;
            else
                r.fail("attack order above 3 steps");
            for (TEquipInfo& a : p.armor) a = BattleMemory::loadBattleEquip(pd);
            p.isPotential = pd.Get<bool>();
            // The values follow only when the flag is set. Reading them without it would shift
            // every later field.
            if (p.isPotential)
                for (std::uint16_t& b : p.potentialBinary) b = pd.Get<std::uint16_t>();
            return p;
        });
        s.classBattleID = pd.Get<std::uint32_t>();
    }
}

// The start file of the current mode, whole and sound, or nothing.
std::optional<StartSnapshot> readStartFile(EBattle mode, bool quietMode, std::uint32_t* crc = nullptr) {
    SaveReader r;
    if (open(BattleMemory::kStartFile, mode, r, quietMode) != Opened::Ok) return std::nullopt;
    StartSnapshot s;
    readStart(r, mode, s);
    if (!r.finish()) return std::nullopt;
    // Handed out only for a file that passed every check, so a caller's value stays untouched on a
    // refusal.
    if (crc) *crc = r.crc;
    return s;
}

}  // namespace BattleMemory_Load_cpp

// Parses the whole file, not just its header, so that a battle is offered only if loadBattleStart
// could read it too. The snapshot is thrown away and no battle state changes.
bool BattleMemory::isSaveBattle(EBattle mode) {
    const std::optional<BattleMemory_Load_cpp::StartSnapshot> s = BattleMemory_Load_cpp::readStartFile(mode, true);
    if (!s) return false;
    switch (mode) {
        case EBattle::Normal:
        case EBattle::Sanctuary:
        // A tower battle resumes as the endless tower does: its start names the battle it fought.
        case EBattle::Tower: return s->battleID != 0;
        case EBattle::Class: return s->battleSN != 0;
        // The other modes are never offered for resuming, even when a sound start file of that
        // mode exists.
        default: return false;
    }
}

// The battle mode must be set first, as it decides which fields are read. Call this before
// loadTurnStart, which relies on the stamp, the waves and the win kind set here.
void BattleMemory::loadBattleStart() {
    BattleLog::call("BattleMemory::loadBattleStart");
    const EBattle mode = BattleSys::battleMode();
    std::uint32_t crc = 0;
    const std::optional<BattleMemory_Load_cpp::StartSnapshot> s =
        BattleMemory_Load_cpp::readStartFile(mode, false, &crc);
    if (!s) return;
    // Kept so that loadTurnStart can tell whether the turn file belongs to this start file.
    mStartStamp = crc;
    BattleSys::setBattleID(s->battleID, s->battleSN);
    BattleSys::setWinKind(s->winKind, s->winKindProp, s->winKindProp2);
    BattleSys::setTeamIdx(s->teamIdx);
    // Whether waves were read depends on the mask in readStart, but whether they are applied
    // depends on isPveMode. A new mode with waves has to be in both.
    if (BattleSys::isPveMode()) {
        BattleSys::mBattleWave = s->waves;
        if (mode == EBattle::Normal) {
            BattleSys::mExploreBuff = s->exploreBuff;
        } else if (mode == EBattle::Sanctuary) {
            GData::mInFinityActID = s->actID;
            BattleSys::mEnemyPlayerLv = s->stageValue;
            GData::mNowInFinityFloor = s->floor;
        } else if (mode == EBattle::Tower) {
            BattleSys::mEnemyPlayerLv = s->stageValue;
        }
    }
    if (mode == EBattle::Class) {
        BattleSys::setEnemyLeaderInfo(s->enemyPlayerLv, s->enemyLeader, s->enemyLeaderSkill);
        BattleSys::EnemyAi = s->enemyAi;
        BattleSys::EnemyAiRush = s->enemyAiRush;
        BattleSys::mPvpInfo = s->pvp;
        BattleSys::setClassBattleID(s->classBattleID);
    }
}

// Reads every field into locals, compares them with the start file, and only then writes the
// running state. A refusal halfway therefore never leaves a mix of two states.
void BattleMemory::loadTurnStart() {
    BattleLog::call("BattleMemory::loadTurnStart");
    const EBattle mode = BattleSys::battleMode();
    BattleMemory_Load_cpp::SaveReader r;
    const BattleMemory_Load_cpp::Opened opened = BattleMemory_Load_cpp::open(kTurnFile, mode, r);
    // A turn file that is missing, emptied or refused leaves a battle that goes on from its set-up, as one cut
    // off before its first turn start: nothing of an earlier resume may stay in the memory.
    if (opened != BattleMemory_Load_cpp::Opened::Ok) {
        resetMemory();
        return;
    }
    PacketData& pd = r.pd;
    const bool isMyRound = pd.Get<bool>();
    const auto winKindProp2 = pd.Get<std::uint16_t>();
    const auto nowBP = pd.Get<std::uint32_t>();
    // Only a class match stores this value. Reading it in another mode would take the four bytes
    // of the wave instead and shift all that follows.
    const std::uint32_t enemyBP = mode == EBattle::Class ? pd.Get<std::uint32_t>() : 0;
    const auto wave = pd.Get<std::uint32_t>();
    const auto turn = pd.Get<std::uint32_t>();
    const auto totalTurn = pd.Get<std::uint32_t>();
    std::vector<TDropBox> drops = BattleMemory_Load_cpp::readDrops(r);
    const auto downTime = pd.Get<std::uint8_t>();
    const auto reborn = pd.Get<std::int32_t>();
    const auto isDefended = pd.Get<std::int32_t>();
    const auto skillCount = pd.Get<std::int32_t>();
    const auto healCount = pd.Get<std::int32_t>();
    std::array<std::int32_t, 6> debuffs{};
    for (std::int32_t& c : debuffs) c = pd.Get<std::int32_t>();
    const auto teamLoss = pd.Get<std::int32_t>();
    const auto useAct = pd.Get<std::int32_t>();
    std::vector<TMyTeamMemoryInfo> team = pd.ReadItems(r.count(kMaxMembers, "members"), [&](PacketData&) {
        TMyTeamMemoryInfo m;
        m.standIdx = pd.Get<std::uint8_t>();
        // Ten stands, 0-9, matching kMaxMembers: the fighters and the bench.
        r.stand(m.standIdx, 0, 9, "a member");
        m.bagTeamIdx = pd.Get<std::uint8_t>();
        m.isDefend = pd.Get<bool>();
        m.hpNow = pd.Get<std::int32_t>();
        m.spNow = pd.Get<std::int32_t>();
        m.atkIdx = pd.Get<std::uint8_t>();
        m.buffState = BattleMemory_Load_cpp::readBuffs(r);
        return m;
    });
    std::vector<TEnemyMemoryInfo> enemies = pd.ReadItems(r.count(kMaxEnemies, "enemies"), [&](PacketData&) {
        TEnemyMemoryInfo e;
        e.standIdx = pd.Get<std::uint8_t>();
        r.stand(e.standIdx, BattleConst::MAX_PEOPLE_NUM, BattleConst::ENEMY_MAX_PEOPLE - 1, "an enemy");
        e.originStand = pd.Get<std::uint8_t>();
        e.cardID = pd.Get<std::uint16_t>();
        e.aiID = pd.Get<std::uint16_t>();
        e.lv = pd.Get<std::uint8_t>();
        e.isBoss = pd.Get<bool>();
        e.isDefend = pd.Get<bool>();
        e.hpNow = pd.Get<std::int32_t>();
        e.spNow = pd.Get<std::int32_t>();
        e.buffState = BattleMemory_Load_cpp::readBuffs(r);
        return e;
    });
    std::optional<std::vector<TItemMemoryInfo>> items;
    // The file does not say whether it has an item list, so isBattleItemUse must answer here as it
    // did when the file was saved. Otherwise the list's bytes would be read as the loss below, or
    // the other way round.
    if (BattleSys::isBattleItemUse())
        items = pd.ReadItems(r.count(kMaxItems, "items"), [](PacketData& p) {
            TItemMemoryInfo it;
            it.idx = p.Get<std::int32_t>();
            it.itemCount = p.Get<std::uint16_t>();
            return it;
        });
    const auto enemyLoss = pd.Get<std::int32_t>();
    // Both files can be sound and still be of different battles. The stamp is the CRC of the start
    // file, so a turn file left from an earlier battle differs and is refused.
    if (r.good() && r.stamp != mStartStamp) r.fail("another battle's (not of the start file)");
    // The wave is one of the start file's (0 before the first); a class match, or a start of no waves, has one.
    const std::uint32_t waves =
        BattleSys::isPveMode() ? std::max<std::uint32_t>(static_cast<std::uint32_t>(BattleSys::mBattleWave.size()), 1)
                               : 1;
    // With three waves in the start file, 0 to 3 pass and 4 is refused. This needs mBattleWave
    // already filled by loadBattleStart.
    if (r.good() && wave > waves) r.fail(fmt::format("wave {} of {}", wave, waves));
    if (r.good() && (turn > kMaxTurns || totalTurn > kMaxTurns))
        r.fail(fmt::format("turn {} of {} in all, above {}", turn, totalTurn, kMaxTurns));
    // Refused fields end as a missing file does: the running state goes back to its start values
    // and the battle goes on from its set-up.
    if (!r.finish()) {
        resetMemory();
        return;
    }
    BattleSys::setWhoStart(isMyRound);
    // Only the third value changes while a battle runs, so the turn file's copy replaces it and
    // the other two are passed back as loadBattleStart set them.
    BattleSys::setWinKind(BattleSys::winKind(), BattleSys::winKindProp(), winKindProp2);
    mNowBP = nowBP;
    if (mode == EBattle::Class) mEnemyBP = enemyBP;
    mNowWave = wave;
    mNowTurn = turn;
    mNowTotalTurn = totalTurn;
    mDropList = std::move(drops);
    mDownTime = downTime;
    mRebornCount = reborn;
    mIsDefended = isDefended;
    mSkillCount = skillCount;
    mHealItemUseCount = healCount;
    mDebuffCountAy = debuffs;
    mTeamLossTotalHP = teamLoss;
    mTotalUseActPower = useAct;
    mTeamInfo = std::move(team);
    mEnemyInfo = std::move(enemies);
    if (items) mItemInfo = std::move(*items);
    mEnemyLossHP = enemyLoss;
}

void BattleMemory::loadBattleFieldAndFriend() {
    BattleLog::call("BattleMemory::loadBattleFieldAndFriend");
    BattleMemory_Load_cpp::SaveReader r;
    // No mode is asked for, as the friend file has no mode byte, and its stamp is not compared
    // with the start file's. On any failure the field and friend in BattleSys stay as they are.
    if (BattleMemory_Load_cpp::open(kFriendFile, std::nullopt, r) != BattleMemory_Load_cpp::Opened::Ok) return;
    PacketData& pd = r.pd;
    const auto field = pd.Get<std::uint16_t>();
    TFriendInfo f;
    f.isOpenSkill = pd.Get<bool>();
    f.cardID = pd.Get<std::uint16_t>();
    f.lv = pd.Get<std::uint8_t>();
    f.breakCount = pd.Get<std::uint8_t>();
    f.isNpc = pd.Get<bool>();
    f.skillOn = pd.Get<std::uint8_t>();
    f.weapon = loadBattleEquip(pd);
    if (const auto order = loadAtkOrder(pd))
        f.atkOrder = *order;
    else
        r.fail("attack order above 3 steps");
    for (TEquipInfo& a : f.armor) a = loadBattleEquip(pd);
    f.isPotential = pd.Get<bool>();
    // The name and the values are stored only for a friend with the flag set; without it the
    // fields end at the flag.
    if (f.isPotential) {
        f.potentialName = pd.Get<std::u16string>(true);
        for (std::uint16_t& b : f.potentialBinary) b = pd.Get<std::uint16_t>();
    }
    if (!r.finish()) return;
    // Straight into the field: setting it through the stage's setter would write this file again.
    BattleSys::mBattleField = field;
    BattleSys::mFriend = f;
}

// Checks the seal and the server group but, unlike open, no version, player or mode, because the
// body's layout is the caller's own. The caller has to check the fields and that they end where
// the buffer does.
std::optional<PacketData> BattleMemory::readSealed(std::string_view fileName, std::uint32_t* crc) {
    PacketData raw;
    raw.ReadFromFile(savePath(fileName), true);
    if (raw.Size() == 0) return std::nullopt;
    const auto body = raw.Data().subspan(1, static_cast<std::size_t>(raw.Size()) - 1);
    if (body.size() == 4 && BattleMemory_Load_cpp::le32(body, 0) == 0) return std::nullopt;
    // Ten bytes are enough here: a sealed body may be empty, and then only the trailer is left.
    if (body.size() < BattleMemory_Load_cpp::kTrailerSize) {
        BattleMemory_Load_cpp::SaveReader::refuse(fileName, "cut short");
        return std::nullopt;
    }
    if (engine::codec::crc32(body.first(body.size() - 4)) != BattleMemory_Load_cpp::le32(body, body.size() - 4)) {
        BattleMemory_Load_cpp::SaveReader::refuse(fileName, "bad CRC");
        return std::nullopt;
    }
    const std::size_t fieldsEnd = body.size() - BattleMemory_Load_cpp::kTrailerSize;
    const auto group = static_cast<std::uint16_t>(body[fieldsEnd] | body[fieldsEnd + 1] << 8);
    if (group != GData::mPlayerLoginInfo.serverGroupID) {
        BattleMemory_Load_cpp::SaveReader::refuse(fileName, "another server group's");
        return std::nullopt;
    }
    // A new buffer without the trailer, so the caller's reads start at its own first byte and
    // cannot run into the seal.
    PacketData fields;
    fields.PushBytes(body.first(fieldsEnd));
    if (crc) *crc = BattleMemory_Load_cpp::le32(body, body.size() - 4);
    return fields;
}
