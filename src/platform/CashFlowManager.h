#pragma once

#include "app/Singleton.h"
#include "data/TCashFlowData.h"
#include "platform/CashFlowDataManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ICashFlowBase;
class GoogleCashFlow;
class iOSCashFlow;
class MyCardCashFlow;
class HuaweiCashFlow;

// The one entry point of store purchases: selects the store's channel, keeps its account data current and routes
// the stores' replies to their channel.
class CashFlowManager : public Singleton<CashFlowManager> {
    friend class Singleton<CashFlowManager>;

public:
    // Sets the calls of app/PlatformCalls.h (its own file does it when the program starts); true.
    static bool PlatformCallsSet();
    ~CashFlowManager() override;

    // The store this edition sells through (GData::StoreCashFlowType).
    static ECashFlowType EditionStore();
    // Start-up: the edition's store becomes the formal one and its plug-in is set up (Google's billing with the
    // game's public key, Apple's store kit, Huawei's payment plug-in; MyCard's SDK starts with each payment).
    void InitPlugin();
    void InitPlugin(ECashFlowType store);
    // The formal store's account data, then its login and resend checks.
    void InitData();
    void SetSwitchSystem(ECashFlowType kind);
    // A purchase of a partial product id (a key of the price-point table); None keeps the current channel.
    void BuyProduct(std::u16string_view productID, ECashFlowType customVersionKind);
    bool GetCashFlowInfo(std::u16string_view productID, TCashFlowInfo& info, ECashFlowType cashflowType);

    static ECashFlowType FormalPlatform() { return Inst()->mFormalPlatform; }
    bool IsInit() const;
    void Clear();

    void MyCardReceiver(std::u16string_view result);
    void MyCardReceiverCancel(std::u16string_view result);
    void HuaweiVerificationPurchas(std::u16string_view result);
    void HuaweiPayFaild(std::u16string_view result);
    // The Huawei store's follow-up once the game server has credited (or refused) a purchase.
    void CheckAddPoint(bool isAddPoint);
    // The game server's answer to a crediting request (14,21), read whole: the Google receipt it was asked for
    // ends once credited.
    void CreditAnswered(bool credited);
    // The Huawei channel waits for the game server's crediting, whichever store is the formal one.
    bool HuaweiWaitsForCredit() const;
    void TestLostPayment();

    // The channels, created on first use.
    GoogleCashFlow& Google();
    iOSCashFlow& IOS();
    MyCardCashFlow& MyCard();
    HuaweiCashFlow& Huawei();

    ICashFlowBase* mSwitch = nullptr;
    ECashFlowType mNowCashFlowKind = ECashFlowType::None;
    ECashFlowType mFormalPlatform = ECashFlowType::None;
    std::u16string mPartialIDCache;
    std::uint32_t mCrystalCache = 0;

private:
    CashFlowManager();

    void Init_Google_Data(ECashFlowDataKind kind);
    void Check_Google_Retransmit(ECashFlowDataKind kind);
    void Init_Google_Plugin(ECashFlowDataKind kind);
    void Init_iOS_Data(ECashFlowDataKind kind);
    void Init_iOS_Plugin(ECashFlowDataKind kind);
    void Init_MyCard_Data(ECashFlowDataKind kind);
    void Init_Huawei_Data(ECashFlowDataKind kind);
    void Init_Huawei_Plugin(ECashFlowDataKind kind);
    // A store's own configuration, with its login and resend checks.
    void InitStoreData(ECashFlowType kind);
    // The account data of a store whose configuration is loaded: the player may have changed account or server.
    void RefreshAccount(ECashFlowType kind);
    ICashFlowBase* Channel(ECashFlowType kind);

    std::unique_ptr<GoogleCashFlow> mGoogleCashFlow;
    std::unique_ptr<iOSCashFlow> mIOSCashFlow;
    std::unique_ptr<MyCardCashFlow> mMyCardCashFlow;
    std::unique_ptr<HuaweiCashFlow> mHuaweiCashFlow;
};

// Whatever includes CashFlowManager links the file that sets its calls.
inline const bool kCashFlowManagerPlatformCallsLinked = CashFlowManager::PlatformCallsSet();
