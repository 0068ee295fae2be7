#pragma once

#include "data/TCommItemData.h"
#include "rules/EProductType.h"
#include "ui/frame/UISingleton.h"
#include "ui/shop/UI_ApAdd.h"

#include <cstdint>
#include <functional>
#include <string>

// The store screen. For now only what its callers need.
class UI_Store : public UISingleton<UI_Store> {
    ENGINE_COMPONENT(UI_Store, engine::Component)

public:
    // The title of the store page that shows.
    std::u16string mTitleStr;
    std::u16string GetTitleStr() const { return mTitleStr; }

    using Action = std::function<void()>;
    // Opens the store at that page; onClose runs when it closes.
    static void OpenStore(EEntryType entryType, Action onClose) {
        (void)onClose;
        // The store takes the refill dialog's place: it goes without its cancel action.
        UI_ApAdd::CloseAndDestroy();
        engine::logf(engine::LogLevel::Info, "UI_Store", "OpenStore {}", static_cast<int>(entryType));
    }
    // The page the store shows.
    EEntryType mEntryType = EEntryType::Store;
    EEntryType EntryType() const { return mEntryType; }
    // Sets the page the store shows, and whether the store itself asked for it; shows the store when it is not up
    // (the page stack opens the store page with it).
    void OpenPage(EEntryType entryType, bool inStore) {
        mEntryType = entryType;
        mOpenedInStore = inStore;
        UI_ApAdd::CloseAndDestroy();
        if (!Visible()) Show(true);
    }
    bool mOpenedInStore = false;
    void RefreshCrystalList(std::uint16_t firstMonthly, std::uint16_t secondMonthly, std::uint16_t weekly) {
        engine::logf(engine::LogLevel::Info, "UI_Store", "RefreshCrystalList {} {} {}", firstMonthly, secondMonthly,
                     weekly);
    }
    // A store item's purchase was answered.
    void OnResult() { LogAction("OnResult"); }
    // Asks for the crystal list and the card days again.
    void AskBonus() { LogAction("AskBonus"); }
    // The item the store has selected.
    TCommItemData CurrentTargetItem{};
    // Starts the purchase of a bag or friend-list expansion; callBack runs after it, cancelBack when declined.
    void BuyProduct(EProductType kind, Action callBack, Action cancelBack) {
        mBuyCallBack = std::move(callBack);
        mBuyCancelBack = std::move(cancelBack);
        engine::logf(engine::LogLevel::Info, "UI_Store", "BuyProduct {}", static_cast<int>(kind));
    }
    Action mBuyCallBack, mBuyCancelBack;
    // Slides the store's own back button in (true) or out after `delay` seconds.
    void TweenBackBtn(bool isIn, float delay) {
        (void)isIn;
        (void)delay;
        LogAction("TweenBackBtn");
    }
};
