#pragma once

#include "data/TCharacterData.h"
#include "data/TEquipment.h"
#include "data/TResultReply.h"

#include <cstdint>
#include <optional>

// The equipment growth replies as the handlers read them. `done` is false when the server refused or the reply
// could not be read whole; the pages then change nothing.

// A decoration the server rolled for an occupied socket: the old bead stays until the player confirms.
struct TPendingDecoration {
    std::uint8_t kind = 0;
    std::int32_t cardIndex = -1;
    std::uint16_t equipID = 0;
    std::uint8_t slot = 0;
    std::uint16_t beadID = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
};

// An enhance step: the piece's kind (2 weapon, 3 armour), bag place and id, and its new level.
struct TEqEnhanceReply {
    bool done = false;
    std::uint8_t kind = 0;
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t equipID = 0;
    std::uint8_t newLevel = 0;
};

// A forging: the bag place and the weapon card made there.
struct TEqForgeReply {
    bool done = false;
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    TWeaponData forged;
};

// A decoration rolled.
struct TDecorationReply {
    bool done = false;
    TPendingDecoration decoration;
};

// The answer to keeping or rejecting a rolled decoration: the server's result (0 kept, 1 rejected, 2 error; 255
// cut short) and, when kept, the decoration.
struct TDecorationConfirm {
    std::uint8_t result = 255;
    bool done = false;
    TPendingDecoration decoration;
};

// A weapon's new attack order: the bag place and id, and the order when the reply carries it.
struct TReorderReply {
    bool done = false;
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t weaponID = 0;
    std::optional<std::uint8_t> newOrder;
};

// A card strengthened (5,20): how it succeeded.
struct TStrengthenDone {
    std::uint8_t successKind = 0;
};

// A gene unlocked (5,38): the card as it is now and the level it had before.
struct TGeneUnlocked {
    TCharacterData card;
    std::int32_t oldLevel = 0;
};

// The bag's answers: the teams read (5,1), whether any came; an equipment change (5,2), its result (0 done); the
// battle items set (5,3), whether any came.
struct TTeamsRead {
    bool any = false;
};
using TEquipChangeAnswer = TResultReply<struct TEquipChangeAnswerKind>;
struct TBattleItemsRead {
    bool any = false;
};
