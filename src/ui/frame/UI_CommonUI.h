#pragma once

#include "data/TCharacterData.h"
#include "data/TEquipment.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>

// The kind of thing the detail pop-up shows.
enum class EItemHintKind : std::uint8_t { Weapon = 0, Armor = 1, Item = 2, Reward = 3 };

// The shared detail pop-up of a weapon, an armour piece, an item or a reward. Screens open it through one of the
// Value_OpenDetail_* entries; an entry made while an earlier one is still being served (the layout loading on the
// first use) is ignored. In the index mode the player can lock or unlock an owned weapon or armour piece: the bag
// record changes at once and the server hears of it (2,20) once, when the detail goes away, whichever way it goes
// (its close button, the back key, the pop-up cleared or replaced by another detail). Toggling twice sends nothing.
class UI_CommonUI : public UISingleton<UI_CommonUI> {
    ENGINE_COMPONENT(UI_CommonUI, engine::Component)

public:
    enum class EInfoKind : std::uint8_t { CloseAll = 0, OpenByID = 1, OpenByIndex = 2, Store = 3, Reward = 4 };
    using BackFunc = std::function<void()>;

    // An owned weapon, armour piece or item stack by card index; userData is the character whose wearing is shown
    // (Index -1: none). backfunc runs when the player closes the detail.
    void Value_OpenDetail_Index(EItemHintKind kind, std::int32_t itemIndex, const TCharacterData& userData,
                                BackFunc backfunc, std::int32_t depth);
    void Value_OpenDetail_Index(EItemHintKind kind, std::int32_t itemIndex, BackFunc backfunc, std::int32_t depth);
    // A weapon, armour piece or item by table id, as a fresh unenhanced thing.
    void Value_OpenDetail_ID(EItemHintKind kind, std::int32_t itemId, BackFunc backfunc, std::int32_t depth);
    // A reward (ECommItmKind, its two parameters and rarity).
    void Value_OpenDetail_Reward(std::int32_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2,
                                 std::int32_t rarityValue, BackFunc backfunc, std::int32_t depth);
    // Shows the pop-up with every part hidden (a pending lock change is still reported).
    void Value_CloseAllInfoS();

    // The lock button of the top block (bound by name).
    void Onclick_LockButton(engine::SceneObject* obj);

    // What the last entry stored (for the screens' tests).
    EInfoKind InfoKind() const { return mInfoKind; }
    EItemHintKind DetailKind() const { return mDetailKind; }
    bool IsOnShow() const { return mIsOnShow; }
    bool LockChanged() const { return mLockChange; }
    std::int32_t UIDepth() const { return mUIDepth; }
    engine::SceneObject* DetailRoot() const { return mInfo_Detail.get(); }

    // The content builders and their blocks; they read the player's bags and the tables, and keep nothing between
    // calls. rootObject is the detail panel root.
    void UI_SetUpItemHint_Item(engine::SceneObject* rootObject, EItemHintKind kind, std::int32_t itemIndex,
                               const TCharacterData& charData, BackFunc backFunc);
    void UI_SetUpItemHint_Item_byID(engine::SceneObject* rootObject, EItemHintKind kind, std::int32_t itemId,
                                    BackFunc backFunc);
    void UI_SetUpItemHint_Item_byReward(engine::SceneObject* rootObject, EItemHintKind kind, std::int32_t rewardKind,
                                        std::int32_t rewardPra1, std::int32_t rewardPra2, std::int32_t rewardRarity,
                                        BackFunc backFunc);
    // Places one row of `kind` at StartPos in "ContentS" and returns where the next row goes.
    static engine::Vec3 Info_Details_AddContent(engine::SceneObject* rootObject, engine::Vec3 StartPos,
                                                engine::SceneObject* detailsTemplates, std::uint8_t kind,
                                                const std::u16string& label1, const std::u16string& label2,
                                                std::uint16_t pra1);
    static void Info_Details_TopDetailsUpdate(engine::SceneObject* rootObject, std::int32_t itemIndex,
                                              EItemHintKind kind, bool itemlock);
    static void Info_Details_TopDetailsUpdate_ID(engine::SceneObject* rootObject, std::int32_t itemId,
                                                 EItemHintKind kind);
    static void Info_Details_TopDetailsUpdate_Reward(engine::SceneObject* rootObject, std::int32_t rewardKind,
                                                     std::int32_t rewardPra1, std::int32_t rewardRarity);
    static void Info_SetObtainSource(engine::SceneObject* rootObject, std::uint16_t sourceOne, std::uint16_t sourceTwo);
    // kind 0: the suit's pieces (returns the next row's position); kind 1: its effect steps (returns the block's
    // extent relative to StartPos).
    static engine::Vec3 Info_Details_AddSuitContent(engine::SceneObject* rootObject, engine::Vec3 StartPos,
                                                    engine::SceneObject* detailsTemplates, std::int32_t kind,
                                                    const TSuit& suitData, const TCharacterData& charData);
    static bool ChkSuitEquipOpen(std::int32_t idx, const TSuit& suitData, const TCharacterData& charData);
    static bool ChkSuitEffOpen(std::int32_t idx, const TSuit& suitData, const TCharacterData& charData);

protected:
    void OnLoadComplete() override;
    void OnLoadError() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void Enter(EInfoKind infoKind, std::int32_t depth);
    void CloseAllInfo();
    void Info_Detail_Open_ID();
    void Info_Detail_Open_Index();
    void Info_Detail_Open_Reward();
    void Info_Detail_LockFunc(engine::SceneObject* obj, bool state);
    // Reports a pending lock change of the piece last opened by index, once.
    void SendServerLock();

    bool mIsOnShow = false;
    engine::Ref<engine::Panel> mPanel;
    std::int32_t mUIDepth = 200;
    BackFunc mDetailBack_Func;
    EInfoKind mInfoKind = EInfoKind::CloseAll;
    EItemHintKind mDetailKind = EItemHintKind::Weapon;
    std::int32_t mSelectIndex = 0;
    std::int32_t mSelectIndex1 = 0;
    std::int32_t mSelectIndex2 = 0;
    std::int32_t mSelectIndex3 = 0;
    std::int32_t mInfo_Detail_CardIndex = 0;
    EBagType mInfo_Detail_BagKind = EBagType::None;
    TCharacterData mSelectCharData;
    engine::Ref<engine::SceneObject> InfoS;
    engine::Ref<engine::ScrollBar> mScrollBar;
    engine::Ref<engine::SceneObject> mInfo_Detail;
    // The shown piece's lock was toggled an odd number of times and the server has not been told yet.
    bool mLockChange = false;
    // The piece whose lock change is pending (index mode only).
    EItemHintKind mLockKind = EItemHintKind::Weapon;
    std::int32_t mLockIndex = -1;
};
