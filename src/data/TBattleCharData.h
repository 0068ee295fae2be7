#pragma once

#include "app/GConst.h"
#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "data/TFatalSkillData.h"
#include "engine/core/Containers.h"
#include "engine/core/TableMemory.h"
#include "engine/text/PooledText.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The records of the character tables: cards, evolutions, levels, bond rewards, gene unlocks and potential tables.

// A growth curve: the values at the lowest and highest level of the card's rarity, the exponent in tenths and the
// bonus per rank-up.
struct TCharAbility {
    std::uint32_t baseNum = 0;
    std::uint32_t maxNum = 0;
    std::uint8_t power = 0;
    std::uint16_t breakBonus = 0;
};
RECORD_FIELDS(TCharAbility, baseNum, maxNum, power, breakBonus);

// An attack or skill slot.
struct TSkillConsume {
    std::uint16_t skillID = 0;
    std::uint8_t consumeVal = 0;
    std::uint8_t skillType = 0;
};
RECORD_FIELDS(TSkillConsume, skillID, consumeVal, skillType);

// A skill opened by fully clearing stageID; 0: open from the start.
struct TSkillUnlock {
    std::uint16_t skillID = 0;
    std::uint32_t stageID = 0;
};
RECORD_FIELDS(TSkillUnlock, skillID, stageID);

struct TSpecialSconsume {
    std::uint16_t skillID = 0;
    std::uint8_t fatalType = 0;
};
RECORD_FIELDS(TSpecialSconsume, skillID, fatalType);

// One card of Character_C.
struct TBattleCharData {
    std::uint16_t charID = 0;
    // The character behind the card; bond values are kept per npcID.
    std::uint16_t npcID = 0;
    std::uint16_t picID = 0;
    std::uint8_t modelIdx = 0;
    std::uint16_t actionID = 0;
    std::uint8_t occuType = 0;
    std::uint8_t wpType = 0;
    // Used when no weapon is equipped.
    std::uint16_t wpID = 0;
    std::uint8_t atkRange = 0;
    std::uint8_t rareVal = 0;
    std::array<TSkillConsume, 3> skillConsumeAy{};
    TFatalConsume fatalSkillID{};
    std::array<TSkillUnlock, 4> charSkill{};
    TCharAbility hp{};
    TCharAbility atk{};
    TCharAbility def{};
    std::uint8_t critical = 0;
    std::uint8_t fireResist = 0;
    std::uint8_t coldResist = 0;
    std::uint8_t mindResist = 0;
    std::uint8_t fearResist = 0;
    std::uint8_t palsyResist = 0;
    std::uint8_t disableResist = 0;
    std::uint8_t baseWeight = 0;
    std::uint32_t buyCost = 0;
    std::uint8_t crystalKind = 0;
    std::uint16_t exchangeNum = 0;
    // The mCharExpDic row the card gives as material.
    std::uint16_t giveExpID = 0;
    std::uint8_t canSell = 0;
    std::uint8_t race = 0;
    std::uint8_t sex = 0;
    std::uint8_t bornCity = 0;
    std::uint16_t live2DActionId = 0;
    std::array<TSpecialSconsume, 5> otherSkill{};
    // The Potential_C group of each of the card's potential tables.
    std::array<std::uint8_t, GConst::POTENTIAL_TABLE_COUNT> potentialGroupID{};
};
RECORD_FIELDS(TBattleCharData, charID, npcID, picID, modelIdx, actionID, occuType, wpType, wpID, atkRange, rareVal,
              skillConsumeAy, fatalSkillID, charSkill, hp, atk, def, critical, fireResist, coldResist, mindResist,
              fearResist, palsyResist, disableResist, baseWeight, buyCost, crystalKind, exchangeNum, giveExpID, canSell,
              race, sex, bornCity, live2DActionId, otherSkill, potentialGroupID);

// One evolution of Exceed_C: card before, card after, six materials and the price.
struct TCharExceed {
    std::uint16_t beforeID = 0;
    std::uint16_t afterID = 0;
    std::array<TItemComsume, 6> material{};
    std::uint32_t costMoney = 0;
};
RECORD_FIELDS(TCharExceed, beforeID, afterID, material, costMoney);

// A player level; a missing level reads as exp, apMax and friendMax 1.
struct TPlayerLvData {
    std::uint16_t lv = 0;
    std::uint32_t exp = 1;
    std::uint16_t apMax = 1;
    std::uint16_t friendMax = 1;
    std::uint8_t resourceUp = 0;
    std::uint16_t bp = 0;
};
RECORD_FIELDS(TPlayerLvData, lv, exp, apMax, friendMax, resourceUp, bp);

struct TCharLvData {
    std::uint16_t lv = 0;
    std::uint32_t exp = 1;
    std::uint32_t money = 0;
    std::uint32_t lifeCost = 0;
    std::uint16_t lifeTime = 0;
    std::uint32_t potentialPoint = 0;
};
RECORD_FIELDS(TCharLvData, lv, exp, money, lifeCost, lifeTime, potentialPoint);

// Experience a material card gives.
struct TCharExpData {
    std::uint16_t expID = 0;
    std::uint32_t giveExp = 0;
};
RECORD_FIELDS(TCharExpData, expID, giveExp);

// One bond reward step: the bond value that reaches it, its level and its reward.
struct TKizunaData {
    std::uint16_t kizunaVal = 0;
    std::uint8_t kizunaLv = 0;
    TCommItemData itemData{};
};
RECORD_FIELDS(TKizunaData, kizunaVal, kizunaLv, itemData);

struct TGeneUnlockData {
    std::uint16_t cardID = 0;
    std::uint16_t upgradeCardID = 0;
    std::uint16_t lvLimit = 0;
    std::uint16_t itemID = 0;
    std::uint8_t itemCount = 0;
    std::int32_t costMoney = 0;
};
RECORD_FIELDS(TGeneUnlockData, cardID, upgradeCardID, lvLimit, itemID, itemCount, costMoney);

// One node of a potential table; the tens digit of nodeID is its layer.
struct TPotentialNodeData {
    std::uint8_t nodeID = 0;
    std::uint8_t openCondPoint = 0;
    // Nodes that must be open first.
    std::array<std::uint8_t, 2> openCondNode{};
    std::uint8_t costPoint = 0;
    std::uint16_t skillID = 0;
    engine::text::PooledText iconName{};
};
RECORD_FIELDS(TPotentialNodeData, nodeID, openCondPoint, openCondNode, costPoint, skillID, iconName);

// One potential table group and its nodes.
struct TPotentialTableData {
    std::uint8_t groupID = 0;
    engine::TableVec<TPotentialNodeData> potentialDatas{};

    // The largest nodeID / 10; 0 without nodes.
    std::int32_t MaxLayer() const {
        std::int32_t layer = 0;
        for (const TPotentialNodeData& n : potentialDatas)
            if (n.nodeID / 10 > layer) layer = n.nodeID / 10;
        return layer;
    }
};
RECORD_FIELDS(TPotentialTableData, groupID, potentialDatas);

// The state of one node of a card's potential table; 1: unlocked.
struct TPotentialNodeState {
    std::uint8_t nodeID = 0;
    std::uint8_t nodeState = 0;
};
RECORD_FIELDS(TPotentialNodeState, nodeID, nodeState);

// One of a card's potential tables: whether it is open, the player's name for it and, per potential group of the
// card, the state of each node in the group's node order.
struct TPotentialInfo {
    using NodeStateMap = engine::OrderedMap<std::uint8_t, std::vector<TPotentialNodeState>>;

    bool isTableUnlock = false;
    std::u16string tableName{};
    // Shared on purpose: a copy of the table state (a record handed out by the potential look-ups) holds the same
    // node map as the stored record, so that a node set through the copy is set in the potential bag. A freshly
    // made table state has a map of its own; Detached() gives a copy that shares nothing.
    std::shared_ptr<NodeStateMap> nodeStateDic = std::make_shared<NodeStateMap>();

    TPotentialInfo Detached() const {
        TPotentialInfo copy = *this;
        copy.nodeStateDic = std::make_shared<NodeStateMap>(*nodeStateDic);
        return copy;
    }

    // costPoint of every unlocked node, summed as a byte (modulo 256) as the screens show it.
    std::uint8_t UsePoint() const;
};

// A card's potential record, kept in GData::mPlayerPotentialBag.
struct TCharPotentialData {
    std::int32_t playerSN = 0;
    std::uint16_t cardID = 0;
    // Where this record sits.
    std::uint8_t bagIdx = 0;
    std::uint8_t itemIdx = 0;
    // Where the card sits.
    std::uint8_t cardBagIdx = 0;
    std::uint8_t cardItemIdx = 0;
    // The table in use, 0 to 2.
    std::uint8_t nowUseTableIdx = 0;
    std::vector<TPotentialInfo> potentialInfos{};

    std::int32_t Index() const;
    std::int32_t CardIndex() const;
};
