#pragma once

#include "data/TCharacterData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// The card of another player that the pop-up shows.
struct TMiniShownCard {
    std::uint16_t cardId = 0;
    std::uint8_t level = 0;
    std::uint8_t rank = 0;
    std::uint8_t charSkillState = 0;
    std::u16string name;
};

// The small character information pop-up. For now only what its callers need; the screen fills it in later.
class UI_CharacterInfomationMini : public UISingleton<UI_CharacterInfomationMini> {
    ENGINE_COMPONENT(UI_CharacterInfomationMini, engine::Component)

public:
    // The object under which the screen previews a skill animation; it carries the preview's camera control. None
    // until the screen builds its preview.
    engine::SceneObject* SkillPreviewRoot() const { return mSkillPreviewRoot.get(); }
    engine::Ref<engine::SceneObject> mSkillPreviewRoot;
    // Back to the first page for the next opening.
    void ResetPageState() { mPageIdx = 0; }
    // The character to show, and what runs when the pop-up closes (may be empty).
    void SetData(TCharacterData charData, std::function<void()> closeFunc) {
        mCharData = std::move(charData);
        mCloseFunc = std::move(closeFunc);
    }

    TCharacterData mCharData;
    std::function<void()> mCloseFunc;
    int mPageIdx = 0;

    // Another player's card, as the leader-card answer hands it over.
    void SetData(std::uint16_t cardId, std::uint8_t level, std::uint8_t rank, std::uint8_t charSkillState,
                 std::u16string name) {
        mCard = TMiniShownCard{cardId, level, rank, charSkillState, std::move(name)};
    }
    TMiniShownCard mCard{};
};
