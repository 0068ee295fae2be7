// Potential tables: the records on the wire, the potential bag, node states and the skills of unlocked nodes.

#include "app/GConst.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace GFunction_Potential_cpp {

// Bits of one word hold the first sixteen nodes of a group.
constexpr std::size_t kWordBits = 16;

// The pointer leads into the global list and holds only while that list is unchanged. Null means
// no table has the group id, and callers test for it before use.
const TPotentialTableData* TableOf(std::uint8_t groupID) {
    for (const TPotentialTableData& t : GData::mPotentialTableList)
        if (t.groupID == groupID) return &t;
    return nullptr;
}

std::vector<TPotentialNodeState> DecodeWord(const TPotentialTableData& table, std::uint16_t word) {
    // There is one state per node of the table, in the table's order, because
    // GetPotentialNodeState later uses the position as the bit number.
    std::vector<TPotentialNodeState> states(table.potentialDatas.size());
    // Node i takes bit i, counted from the lowest. For three nodes the word 5, binary 101, gives
    // the states 1, 0 and 1. The second limit keeps the shift within the word.
    for (std::size_t i = 0; i < states.size() && i < kWordBits; ++i)
        states[i] = {table.potentialDatas[i].nodeID, static_cast<std::uint8_t>((word >> i) & 1)};
    return states;
}

// The pointer gives write access to the stored record. Adding to the bag can move its elements, so
// it must not be kept across AddPlayerPotentialBag.
TCharPotentialData* StoredPotential(std::int32_t potentialIndex) {
    for (TCharPotentialData& p : GData::mPlayerPotentialBag)
        if (p.Index() == potentialIndex) return &p;
    return nullptr;
}

}  // namespace GFunction_Potential_cpp

// A group without a table gets an empty state array while the other groups are still decoded, so that one missing
// table does not hide the rest of a card's nodes.
TPotentialInfo GFunction::ReceivePlayerPotentialData(std::uint16_t cardID, std::span<const std::uint16_t> aMsg,
                                                     std::u16string tableName) {
    TPotentialInfo info;
    // The words alone do not say whether the table is open, so it starts as open;
    // ReceivePotentialData overwrites this from its unlock bits.
    info.isTableUnlock = true;
    info.tableName = std::move(tableName);
    const TBattleCharData row = GetBattleCharData(cardID);
    for (std::size_t g = 0; g < row.potentialGroupID.size(); ++g) {
        const std::uint8_t group = row.potentialGroupID[g];
        // If a card names the same group twice, the word of the first slot counts and the later
        // one is ignored.
        if (info.nodeStateDic->contains(group)) continue;
        // Words are matched to groups by slot. A slot beyond the received words reads 0, which
        // leaves all nodes of its group locked.
        const std::uint16_t word = g < aMsg.size() ? aMsg[g] : 0;
        const TPotentialTableData* table = GFunction_Potential_cpp::TableOf(group);
        info.nodeStateDic->emplace(
            group, table ? GFunction_Potential_cpp::DecodeWord(*table, word) : std::vector<TPotentialNodeState>{});
    }
    return info;
}

TPotentialInfo GFunction::ReceivePlayerPotentialData(PacketData& aMsg, std::uint16_t cardID) {
    // The name precedes the three words in the packet. Each read moves the packet on, so the reads
    // stand in separate statements; as arguments of one call their order would not be fixed.
    std::u16string name = aMsg.Get<std::u16string>(false);
    std::array<std::uint16_t, 3> words{};
    for (std::uint16_t& w : words) w = aMsg.Get<std::uint16_t>();
    return ReceivePlayerPotentialData(cardID, words, std::move(name));
}

TCharPotentialData GFunction::ReceivePotentialData(PacketData& aMsg, std::uint8_t bagIdx, std::uint8_t itemIdx) {
    TCharPotentialData data;
    data.bagIdx = bagIdx;
    data.itemIdx = itemIdx;
    // From here on the reads follow the packet's field order and must not be moved. The two bag
    // positions are not in the packet and come from the caller.
    data.playerSN = aMsg.Get<std::int32_t>();
    data.cardID = aMsg.Get<std::uint16_t>();
    data.cardBagIdx = aMsg.Get<std::uint8_t>();
    data.cardItemIdx = aMsg.Get<std::uint8_t>();
    const auto unlockBits = aMsg.Get<std::uint8_t>();
    // The packet counts tables from 1 and the code from 0. A received 0 wraps to 255, which the
    // methods that index potentialInfos with it turn away by their range test.
    data.nowUseTableIdx = static_cast<std::uint8_t>(aMsg.Get<std::uint8_t>() - 1);
    for (std::int32_t t = 0; t < GConst::POTENTIAL_TABLE_COUNT; ++t) {
        std::u16string name = aMsg.GetString(9, false);
        std::array<std::uint16_t, 3> words{};
        for (std::uint16_t& w : words) w = aMsg.Get<std::uint16_t>();
        TPotentialInfo info = ReceivePlayerPotentialData(data.cardID, words, std::move(name));
        // Table 0 is always open; bit t - 1 opens table t.
        info.isTableUnlock = t == 0 || ((unlockBits >> (t - 1)) & 1) != 0;
        data.potentialInfos.push_back(std::move(info));
    }
    // These two values are read and dropped so that the packet stands behind this record; without
    // them the next read would start in the middle of it.
    aMsg.Get<std::int32_t>();
    aMsg.Get<std::int32_t>();
    return data;
}

void GFunction::AddPlayerPotentialBag(const TCharPotentialData& data) {
    // A record with the same index is left untouched, so this cannot refresh one.
    // SetPlayerPotentialBag does that and in turn ignores an index the bag does not hold.
    if (GFunction_Potential_cpp::StoredPotential(data.Index())) return;
    GData::mPlayerPotentialBag.push_back(data);
}

void GFunction::SetPlayerPotentialBag(const TCharPotentialData& data) {
    if (TCharPotentialData* stored = GFunction_Potential_cpp::StoredPotential(data.Index())) *stored = data;
}

TCharPotentialData GFunction::GetCharPotential(std::int32_t potentialIndex) {
    // The caller gets its own copy of the record; to keep a change made to it, the caller has to
    // pass it to SetPlayerPotentialBag.
    if (const TCharPotentialData* stored = GFunction_Potential_cpp::StoredPotential(potentialIndex)) return *stored;
    return {};
}

TPotentialInfo GFunction::GetCharPotentialInfo(std::int32_t potentialIndex, std::uint8_t tableIdx) {
    const TCharPotentialData* stored = GFunction_Potential_cpp::StoredPotential(potentialIndex);
    // The index is tested against the fixed number of tables and against those the record really
    // holds, since a record may have been filled with fewer.
    if (!stored || tableIdx >= GConst::POTENTIAL_TABLE_COUNT || tableIdx >= stored->potentialInfos.size()) return {};
    return stored->potentialInfos[tableIdx];
}

std::uint8_t GFunction::GetCharUseTableNum(std::int32_t charIndex) {
    const TCharacterData card = FindCharacterByIndex(charIndex);
    // An index of 0 or less means the card has no potential record. The 0 returned then is also
    // the number of the first table, so the result alone does not tell the cases apart.
    if (card.potentialTableIndex <= 0) return 0;
    const TCharPotentialData* stored = GFunction_Potential_cpp::StoredPotential(card.potentialTableIndex);
    return stored ? stored->nowUseTableIdx : 0;
}

bool GFunction::CheckPotentialData(std::span<const std::uint8_t> grpID) {
    // One missing table fails the whole check, while an empty list passes.
    for (std::uint8_t g : grpID)
        if (!GFunction_Potential_cpp::TableOf(g)) return false;
    return true;
}

bool GFunction::GetPotentialData(std::span<const std::uint8_t> grpID, std::vector<TPotentialTableData>& potentialData) {
    // Old content is dropped first, and the tables then follow the order of grpID, so a slot
    // number in one fits the other. On false the list may already hold the tables found before the
    // missing one, so it should be used only on true.
    potentialData.clear();
    for (std::uint8_t g : grpID) {
        const TPotentialTableData* table = GFunction_Potential_cpp::TableOf(g);
        if (!table) return false;
        potentialData.push_back(*table);
    }
    return true;
}

bool GFunction::CheckPotentialNode(std::uint8_t groupID, std::uint8_t nodeID) {
    // A group or node id of 0 stands for none and is refused before the tables are searched.
    if (groupID == 0 || nodeID == 0) return false;
    const TPotentialTableData* table = GFunction_Potential_cpp::TableOf(groupID);
    if (!table) return false;
    for (const TPotentialNodeData& n : table->potentialDatas)
        if (n.nodeID == nodeID) return true;
    return false;
}

// A locked node, an unknown node and an unknown group all give 0. CheckPotentialNode tells whether
// the node exists at all.
std::uint8_t GFunction::GetNodeState(const TPotentialInfo& potentialInfo, std::uint8_t groupID, std::uint8_t nodeID) {
    const auto it = potentialInfo.nodeStateDic->find(groupID);
    if (it == potentialInfo.nodeStateDic->end()) return 0;
    for (const TPotentialNodeState& s : it->second)
        if (s.nodeID == nodeID) return s.nodeState;
    return 0;
}

bool GFunction::CheckNodeIsUnlocked(const TPotentialInfo& potentialData, std::uint8_t groupID, std::uint8_t nodeID) {
    // The node must be in the current table as well as have state 1, so a state held for a node
    // the table lacks does not count.
    return CheckPotentialNode(groupID, nodeID) && GetNodeState(potentialData, groupID, nodeID) == 1;
}

bool GFunction::CheckNodeIsCanUnlock(const TPotentialInfo& potentialData, std::uint8_t groupID, std::uint8_t nodeID,
                                     std::int32_t usePoint) {
    // An unlocked node cannot be unlocked again, so it is turned away before its conditions are
    // looked at.
    if (CheckNodeIsUnlocked(potentialData, groupID, nodeID)) return false;
    if (!CheckPotentialNode(groupID, nodeID)) return false;
    const TPotentialNodeData node = GetNodeData(groupID, nodeID);
    // All required nodes must be unlocked in this same potentialData, and within the same group. A
    // 0 is an empty slot and asks for nothing.
    for (std::uint8_t need : node.openCondNode)
        if (need != 0 && !CheckNodeIsUnlocked(potentialData, groupID, need)) return false;
    // The limit itself is enough: for an openCondPoint of 5, a usePoint of 5 passes and 4 does
    // not.
    return usePoint >= node.openCondPoint;
}

void GFunction::GetAllNodeState(TPotentialInfo& potentialInfo, std::span<const std::uint8_t> grpID,
                                std::uint8_t dataIdx, std::uint16_t nodeState) {
    std::vector<TPotentialTableData> tables;
    // All groups of grpID need a table, even though only the one at dataIdx is used. On failure
    // potentialInfo keeps its old states.
    if (!GetPotentialData(grpID, tables) || dataIdx >= tables.size()) return;
    const TPotentialTableData& table = tables[dataIdx];
    // The old entry is erased first because emplace does not overwrite an existing key; without
    // this the new states would be lost.
    potentialInfo.nodeStateDic->erase(table.groupID);
    potentialInfo.nodeStateDic->emplace(table.groupID, GFunction_Potential_cpp::DecodeWord(table, nodeState));
}

// This is the reverse of DecodeWord: the position of a state is its bit, so the states 1, 0 and 1
// give the word 5. A group that has no states keeps the word 0.
std::array<std::uint16_t, 3> GFunction::GetPotentialNodeState(std::uint16_t cardID, const TPotentialInfo& info) {
    std::array<std::uint16_t, 3> words{};
    const TBattleCharData row = GetBattleCharData(cardID);
    // One group without a table makes all words 0, whereas receiving a card decodes the remaining
    // groups.
    if (!CheckPotentialData(row.potentialGroupID)) return words;
    for (std::size_t g = 0; g < words.size() && g < row.potentialGroupID.size(); ++g) {
        const auto it = info.nodeStateDic->find(row.potentialGroupID[g]);
        if (it == info.nodeStateDic->end()) continue;
        std::int32_t word = 0;
        for (std::size_t i = 0; i < it->second.size(); ++i)
            SetBit0_15(word, static_cast<std::int32_t>(i), it->second[i].nodeState >= 1 ? 1 : 0);
        words[g] = static_cast<std::uint16_t>(word);
    }
    return words;
}

std::array<std::uint16_t, 3> GFunction::GetPotentialNodeState(std::int32_t charIndex) {
    const TCharacterData card = FindCharacterByIndex(charIndex);
    if (card.potentialTableIndex <= 0) return {};
    const TCharPotentialData* stored = GFunction_Potential_cpp::StoredPotential(card.potentialTableIndex);
    // Only the table in use is packed. The range test also covers the 255 that a received table
    // number of 0 turns into.
    if (!stored || stored->nowUseTableIdx >= stored->potentialInfos.size()) return {};
    return GetPotentialNodeState(card.CardID, stored->potentialInfos[stored->nowUseTableIdx]);
}

bool GFunction::SetNodeState(TCharPotentialData& charPotential, std::uint8_t tableIdx, std::uint8_t groupID,
                             std::uint8_t nodeID, std::uint8_t state) {
    if (!CheckPotentialNode(groupID, nodeID) || tableIdx >= charPotential.potentialInfos.size()) return false;
    auto& map = *charPotential.potentialInfos[tableIdx].nodeStateDic;
    auto it = map.find(groupID);
    if (it == map.end()) return false;
    // The states are changed through it.value(), as the map's iterator gives write access there,
    // while plain reads go through it->second.
    for (TPotentialNodeState& s : it.value())
        if (s.nodeID == nodeID) {
            s.nodeState = state;
            break;
        }
    return true;
}

bool GFunction::SetNodeState(std::int32_t charIndex, std::uint8_t tableIdx, std::uint8_t groupID, std::uint8_t nodeID,
                             std::uint8_t state) {
    const TCharacterData card = FindCharacterByIndex(charIndex);
    // The change is made on a copy of the record and written back only when it succeeded, so a
    // refused change leaves the bag as it was.
    TCharPotentialData record = GetCharPotential(card.potentialTableIndex);
    const bool done = SetNodeState(record, tableIdx, groupID, nodeID, state);
    if (done) SetPlayerPotentialBag(record);
    return done;
}

std::vector<std::uint16_t> GFunction::GetPotentialSkillIDList(std::uint16_t cardID,
                                                              const TPotentialInfo& potentialInfo) {
    std::vector<std::uint16_t> ids;
    // The skills come out in the order of the card's groups and, within a group, in the order of
    // the table's nodes. A group without a table is skipped and the others still count.
    for (std::uint8_t group : GetBattleCharData(cardID).potentialGroupID) {
        const TPotentialTableData* table = GFunction_Potential_cpp::TableOf(group);
        if (!table) continue;
        for (const TPotentialNodeData& n : table->potentialDatas)
            if (CheckNodeIsUnlocked(potentialInfo, group, n.nodeID)) ids.push_back(n.skillID);
    }
    return ids;
}

std::vector<std::uint16_t> GFunction::GetPotentialSkillIDList(std::int32_t charIndex) {
    const TCharacterData card = FindCharacterByIndex(charIndex);
    // An Index of -1 marks a card that was not found; it is refused along with a card that has no
    // potential record.
    if (card.Index == -1 || card.potentialTableIndex <= 0) return {};
    const TCharPotentialData* stored = GFunction_Potential_cpp::StoredPotential(card.potentialTableIndex);
    if (!stored || stored->nowUseTableIdx >= stored->potentialInfos.size()) return {};
    // Only the table in use gives skills; nodes unlocked in the card's other tables add nothing
    // until that table is chosen.
    return GetPotentialSkillIDList(card.CardID, stored->potentialInfos[stored->nowUseTableIdx]);
}
