#pragma once

#include "data/ReplyNotice.h"
#include "data/TBattleCharData.h"
#include "data/TCharacterData.h"

#include <cstdint>

// The strengthen chance-up flag was stored anew: the strengthen page shown shows or hides its mark by it.
struct TStrengthenChanceUp {};

// What the strengthen answers leave for the strengthen page: whether the chance-up holds, and a copy of the card
// as the last strengthening returned it (the page's result animation shows it).
struct TStrengthenStore {
    TStrengthenStore() = delete;

    inline static bool mSuccessUp = false;
    inline static TCharacterData mAfterMember{};

    static void SetSuccessUp(bool isUp) {
        mSuccessUp = isUp;
        ReplyNotice<TStrengthenChanceUp>::Publish({});
    }
    static void SetAfterMember(const TCharacterData& memberData) { mAfterMember = memberData.Copy(); }
};

// A card passed its limit: the star-up page shown plays its animation.
struct TStarUpDone {};

// A recast answered: the machining page shown takes it.
struct TRecastDone {};

// A potential table's unlock was refused: the table page shown takes back the node it set before sending.
struct TPotentialUnlockRefused {};

// A potential table as an edit left it, stored already: the table page shown applies it by the edit's kind.
enum class EPotentialEdit : std::uint8_t { Unlock, Name, Set, Reset, Expand };
struct TPotentialEdited {
    EPotentialEdit edit = EPotentialEdit::Set;
    TCharPotentialData data;
};
