#pragma once

#include "data/GData.h"
#include "data/TEquipReplies.h"
#include "data/TTeamData.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The six items carried into battle, a pop-up over the battle and exploration settings. A slot's tap sends the
// player to the bag for its item; an item dragged out onto the background leaves its slot; refill tops every
// filled slot up to its carry maximum; OK sends the changed slots as (5,3), whose answer stores them and closes the
// pop-up. The pop-up is destroyed whenever it closes: what the bag trip needs lives in class-wide fields.
class UI_ItemSetting : public UISingleton<UI_ItemSetting> {
    ENGINE_COMPONENT(UI_ItemSetting, engine::Component)

public:
    static constexpr std::size_t kSlots = 6;
    using Slots6 = std::array<TBattleItemData, kSlots>;

    struct TItem {
        engine::Ref<engine::SceneObject> cardObj;
        engine::Ref<engine::TextureWidget> cardT;
        engine::Ref<engine::Sprite> rareS;
        engine::Ref<engine::SceneObject> bak;
        engine::Ref<engine::Label> itemName;
        engine::Ref<engine::Label> itemCount;

        TItem() = default;
        explicit TItem(engine::SceneObject* obj);
        // This record (the drag picture) takes the look of dragItem.
        void SetDragObj(const TItem& dragItem);
        void Forget() { *this = TItem(); }
    };

    // ---- class-wide: they outlive the pop-up ----
    // 1 for a slot changed since it was last stored by the server.
    inline static std::array<std::int32_t, kSlots> mRecordChageItem{};
    inline static std::int32_t mStaticItemIdx = -1;
    // True while a slot's item is being chosen in the bag; the settings below show the pop-up again when it is.
    inline static bool IsSetting = false;
    // The slots being edited. The pop-up and the bag trip share this one array, so the slots kept while the
    // player is in the bag are the very slots the pop-up edits.
    inline static Slots6 mStaticItemData{};
    static void ClearStaticItemData() {
        IsSetting = false;
        mStaticItemIdx = -1;
    }
    static void ResetStatics() {
        mRecordChageItem.fill(0);
        mStaticItemData = {};
        ClearStaticItemData();
    }

    // On an answer with records: the slots are taken again from the store and the pop-up closes; without any:
    // the level text (CommonTexts::Level) and the pop-up stays.
    void ResetItemData(bool isSuccess);
    const Slots6& Slots() const { return mStaticItemData; }

    // ---- handlers ----
    void GoToBagGetItem(engine::SceneObject* slotObj);
    void AddItem(engine::SceneObject* = nullptr);
    void B_SettingOK(engine::SceneObject* = nullptr);
    void CardTriggerDragStart(const TItem& item);
    void CardTriggerDragMove(const TItem& item);
    void CardTriggerDragEnd(const TItem& item);
    void CloseItem();

    // The (5,3) request for the flagged slots, or null when none is flagged.
    static std::shared_ptr<PacketData> BuildItemRequest();

    const TItem& SlotWidgets(std::size_t i) const { return mItem[i]; }
    const TItem& DragItem() const { return mDragItem; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void SetItemData();
    void OpenItem();
    void SetItemIcon();
    void SendItemToServer();
    void CanelItem(std::int32_t slot);
    engine::SceneObject* GetHitObj() const;

    std::array<TItem, kSlots> mItem{};
    TItem mDragItem;
    std::u16string mTempNameAndCount;
    engine::Ref<engine::SceneObject> mItemSetting;
    engine::Ref<engine::SceneObject> mMaskBak;
    engine::Ref<engine::SceneObject> mAddItem;
    engine::Ref<engine::SceneObject> mItemCloseBtn;
    engine::Ref<engine::SceneObject> mDragObj;
    engine::Ref<engine::Camera> mMainCamera;
    bool mClosing = false;
    ReplyFollow<UI_ItemSetting, TBattleItemsRead> mItemsFollow{
        this, [](UI_ItemSetting& s, const TBattleItemsRead& read) { s.ResetItemData(read.any); }, EFollowWhen::Shown};
};
