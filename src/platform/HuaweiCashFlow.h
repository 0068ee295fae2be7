#pragma once

#include "app/FrameTask.h"
#include "engine/device/NativeBridge.h"
#include "engine/scene/Component.h"
#include "platform/CashFlowBase.h"
#include "platform/CashFlowDataManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The calls into the Huawei payment plug-in, static classes of the native bridge.
class HMSPlugin {
public:
    static constexpr std::string_view BASE_CLASS = "com.tarvo.hmsplugin.HMSPluginBase";
    static constexpr std::string_view PAY_CLASS = "com.tarvo.hmsplugin.HMSPluginPay";

    // The running activity, and whether the plug-in's two classes were found.
    inline static engine::device::Variant mCurrentActivity;
    inline static bool mBaseClass = false;
    inline static bool mPayClass = false;
    // Set by the plug-in's InitializedCallback.
    inline static bool IsInit = false;

    // Initialises the plug-in only when an activity was obtained.
    static void Initialize(std::u16string_view appID, std::u16string_view cpID);
    // The content the signing service signs; "" when the plug-in is absent or answers nothing.
    static std::string GetSignStr(std::u16string_view productName, std::u16string_view orderID,
                                  std::u16string_view productID, std::u16string_view extStr);
    // False (nothing done) when the pay class is absent.
    static bool BuyProduct(std::u16string_view productName, std::u16string_view orderID, std::u16string_view productID,
                           std::u16string_view pubKey, std::u16string_view signStr, std::u16string_view extStr);
    static void CheckUpdateVersion(std::u16string_view appID, std::u16string_view cpID);
    static void GetProductDetial() {}
};

// The scene object the Huawei payment plug-in answers to.
class HMSReceiver : public engine::Component {
    ENGINE_COMPONENT(HMSReceiver, engine::Component)

public:
    static constexpr std::string_view OBJECT_NAME = "HMSReceiver";

    // Creates the receiver object once.
    static void Ensure();

    void InitializedCallback(const std::string& result);
    void ClientPayComplete(const std::string& result);
    void PayFaild(const std::string& result);
    void CheckUpdateVersion(const std::string&) {}
    void SignError(const std::string&) {}
    void NeedCheckOrder(const std::string&) {}
};

// The Huawei store: the game's signing service signs the payment, the plug-in takes it, and the game server is
// asked again and again, for up to 15 seconds from its first answer, whether the points have been credited. No
// billing post and no receipt file.
class HuaweiCashFlow : public CashFlowBase {
public:
    static constexpr double WAIT_TIME_OUT = 15.0;

    // The plug-in's completion report.
    struct PurchaseInfo {
        std::int32_t ReturnCode = -1;
        std::u16string OrderID;
        std::u16string productID;
        std::u16string Time;

        // None when the text is not such a report.
        static std::optional<PurchaseInfo> FromJson(std::string_view text);
        // The crystal points of the product's price-point row.
        std::uint16_t Point() const;
    };

    // The player id, the partial product id and the server's UTC time in milliseconds, joined.
    static std::u16string CreateOrderId(std::uint32_t playerID, std::u16string_view partialID, double serverUnixMs);
    std::u16string CreateOrderId(std::u16string_view partialID) const;
    // The crystal points of the row named by the fourth dot-separated part of a full product id; none without
    // such a part or row.
    static std::optional<std::uint16_t> PointsOfFullID(std::u16string_view fullID);
    // game type _ account _ server group _ game server _ points, from the configuration at this moment.
    std::u16string ExtraText(std::uint16_t points) const;

    bool IsInit() const override { return HMSPlugin::IsInit; }
    void PluginInit(std::vector<std::u16string> productIDs, std::u16string_view publicKey) override;
    void PluginInit(std::u16string_view applicationID, std::u16string_view cpID);
    void InitData(const CashFlowDataBase& data);
    void BuyProduct(std::u16string_view productID) override;
    void ClearAll() override {}
    void Retransmit() override {}
    void CheckRetransmit() override {}
    void LoginCheck() override {}
    void RecieveVerificationPurchas(std::u16string_view result);
    void PurchaseFaild(std::u16string_view result);
    void TestLost();

    TReceiptInfo mReceiptInfo;
    std::u16string mPublicKey;
    std::u16string mApplicationID;
    std::u16string mCPID;
    std::string mSignUrl;
    std::u16string mPaySign;
    std::int32_t mDataIdx = 0;
    double mStartWaitTime = 0;
    // The game server credited the last purchase.
    bool mIsAddPoint = false;
    bool mIsGetSignError = false;
    const CashFlowDataBase* mCashFlowDataBase = nullptr;

    // Whether a wait for crediting runs.
    bool IsWaitingCredit() const { return mWaiting; }

private:
    FrameTask PurchaseTask(std::u16string productName, std::u16string orderID, std::u16string productID,
                           std::u16string publicKey);
    FrameTask SigningTask(std::u16string content);
    FrameTask WaitForCredit();
    void VerificationPurchase();
    void StartWait();
    // An order that ends before its payment: the game-connection wait as it was before the order, mask and
    // indicator closed, and a message the player can close.
    void EndOrder(std::string_view why);

    // mIsWaitLogin when the order began; given back only while that order is under way, since a failure reported
    // after it ended would otherwise undo a login wait begun since.
    bool mWaitLoginBefore = false;
    bool mOrderUnderWay = false;
    void RestoreWaitLogin();
    bool mWaiting = false;
    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};
