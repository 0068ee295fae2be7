#pragma once

#include "data/TBattleCharData.h"
#include "data/TCharacterData.h"
#include "data/TEquipReplies.h"
#include "data/TItem.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>

// The gene unlock page: a high-rarity card, chosen through the bag, becomes the card its gene record names, for a
// number of one item and coins. OK is offered only with a gene record and every item held; it asks, checks the
// coins and sends (5,38). The reply hands the upgraded card to the presentation and hides the page and both bars;
// the presentation's end brings them back with no card chosen. The chosen card is class-wide: it outlives the page.
class UI_GeneUnlock : public UISingleton<UI_GeneUnlock> {
    ENGINE_COMPONENT(UI_GeneUnlock, engine::Component)

public:
    static constexpr const char16_t* CARD_LV_NULL_STR = u"- -";
    static constexpr const char16_t* CARD_FORMAT_STR = u"{0} / {1}";

    // One card slot of the layout; any of its widgets may be missing.
    struct TCard {
        engine::Ref<engine::SceneObject> cardObj;
        engine::Ref<engine::TextureWidget> cardTexture;
        engine::Ref<engine::Sprite> cardRarity;
        engine::Ref<engine::Sprite> cardProfession;

        void Bind(engine::SceneObject* obj);
        void SetCard(const TCharacterData& charData);
        void SetCard(std::uint16_t itemID);
        void SetDefaultCard();
        void ClearReference();
    };

    // The card index (bag order × 1000 + index) of the chosen card; below 1 for none.
    static void SetSelectData(std::int32_t index) { mCardIndex = index; }
    inline static std::int32_t mCardIndex = -1;

    void OpenGeneUnlock() { Show(true); }
    static void CloseUI() { CloseAndDestroy(); }
    // The server exchanged the card: the upgraded card as stored, and its level before.
    void PlayUnlockAnimation(const TCharacterData& card, std::int32_t oldLevel);

    // ---- buttons ----
    void B_UnlockOKBtn(engine::SceneObject* obj);
    void B_Help(engine::SceneObject* obj);
    void B_SelectCard(engine::SceneObject* obj);
    void B_UnlockedCardInfo(engine::SceneObject* obj);
    void B_CostItemInfo(engine::SceneObject* obj);

    // For tests.
    bool OkEnabled() const { return mOkEnabled; }
    const TGeneUnlockData& GeneData() const { return mGeneData; }
    const TCharacterData& LastCard() const { return mLastCard; }
    std::int32_t LastOldLevel() const { return mLastOldLevel; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void SetUI();
    void Reset();
    void SetOkButton(bool on);
    void ConfirmUnlock();
    void SendServer();

    TCard mSelectCard;
    TCard mUnlockedCard;
    TCard mUnlockItem;
    engine::Ref<engine::Label> mNowCardLVL;
    engine::Ref<engine::Label> mUnlockedCardLVL;
    engine::Ref<engine::Label> mItemCount;
    engine::Ref<engine::Label> mCostMoneyL;
    engine::Ref<engine::Label> mNowMoneyL;
    engine::Ref<engine::SceneObject> mUnlockOkBtn;
    engine::Ref<engine::SceneObject> mHelpBtn;

    TCharacterData mSelectCardData;
    TCharacterData mUnlockedCardData;
    TGeneUnlockData mGeneData;
    TItemData mCostItemData;
    bool mOkEnabled = false;
    TCharacterData mLastCard;
    std::int32_t mLastOldLevel = 0;
    ReplyFollow<UI_GeneUnlock, TGeneUnlocked> mUnlockFollow{this,
                                                            [](UI_GeneUnlock& s, const TGeneUnlocked& unlocked) {
                                                                s.PlayUnlockAnimation(unlocked.card, unlocked.oldLevel);
                                                            },
                                                            EFollowWhen::Shown};
};
