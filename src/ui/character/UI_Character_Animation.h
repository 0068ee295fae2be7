#pragma once

#include "data/TCharacterData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The growth presentation: the strengthen result (the experience run, the levels and ranks reached) or the star-up
// result (the new card, its cap and values), played over the page that asked for it and left by a tap.
class UI_Character_Animation : public UISingleton<UI_Character_Animation> {
    ENGINE_COMPONENT(UI_Character_Animation, engine::Component)

public:
    using Action = std::function<void()>;
    enum class EAniKind : std::uint8_t { None = 0, Strengthen = 1, StarUp = 2 };

    // The strengthen result: the card before and after, the materials' card ids, the server's success kind and
    // what runs when the player leaves.
    void Value_StrengthenAni_Open(const TCharacterData& before, const TCharacterData& after,
                                  std::shared_ptr<std::vector<std::uint16_t>> costIds, std::uint8_t successKind,
                                  Action backFunc);
    // The star-up result of the card as it was before.
    void Value_StarUpAni_Open(const TCharacterData& before, Action backFunc);
    // Leaves the presentation through its back action.
    void Close();

    EAniKind Kind() const { return mKind; }
    const TCharacterData& Before() const { return mBeforeData; }
    const TCharacterData& After() const { return mAfterData; }
    std::uint8_t SuccessKind() const { return mSuccessKind; }
    const std::vector<std::uint16_t>& CostIds() const;

private:
    EAniKind mKind = EAniKind::None;
    TCharacterData mBeforeData;
    TCharacterData mAfterData;
    std::shared_ptr<std::vector<std::uint16_t>> mCostIds;
    std::uint8_t mSuccessKind = 0;
    Action mBackFunc;
};
