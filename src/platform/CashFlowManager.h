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
    ~CashFlowManager() override;

    // Start-up: Google is the formal store; its billing service starts with the game's public key.
    void InitPlugin();
    // Google's account data, then its login and resend checks.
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

    std::unique_ptr<GoogleCashFlow> mGoogleCashFlow;
    std::unique_ptr<iOSCashFlow> mIOSCashFlow;
    std::unique_ptr<MyCardCashFlow> mMyCardCashFlow;
    std::unique_ptr<HuaweiCashFlow> mHuaweiCashFlow;
};
