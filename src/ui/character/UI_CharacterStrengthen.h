#pragma once

#include "data/TCharacterData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The strengthen screen. For now only what its callers need.
class UI_CharacterStrengthen : public UISingleton<UI_CharacterStrengthen> {
    ENGINE_COMPONENT(UI_CharacterStrengthen, engine::Component)

public:
    // The server's answer to the confirmation: whether the strengthening may go on.
    static void Send_SuccessUpSet(bool isSuccess) { mSuccessUpSet = isSuccess; }
    static bool SuccessUpSet() { return mSuccessUpSet; }
    // The card after the strengthening, for the result.
    static void SetAfterMember(const TCharacterData& card) { mAfterMember = card; }
    static const TCharacterData& AfterMember() { return mAfterMember; }
    // Plays the result of the given success kind.
    void Value_OpenAniUI(std::uint8_t successKind) {
        mLastSuccessKind = successKind;
        LogAction("Value_OpenAniUI");
    }
    std::uint8_t LastSuccessKind() const { return mLastSuccessKind; }

private:
    inline static bool mSuccessUpSet = false;
    inline static TCharacterData mAfterMember{};
    std::uint8_t mLastSuccessKind = 0;
};
