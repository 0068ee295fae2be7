#pragma once

#include "app/FrameTask.h"
#include "data/TCashFlowData.h"
#include "data/TClientRecords.h"
#include "engine/scene/Component.h"
#include "platform/CashFlowBase.h"
#include "platform/CashFlowDataManager.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

// The base of the MyCard channel: the account, the billing endpoints and the order being paid.
class MyCardBase : public ICashFlowBase {
public:
    // Draws a number in [0, bound); the trade letters come from it.
    using LetterSource = std::function<std::int32_t(std::int32_t bound)>;

    static constexpr std::u16string_view Currency = u"TWD";
    static constexpr std::string_view ObjName = "MyCardReceiver";
    // The plug-in's entry class.
    static constexpr std::string_view PLUGIN_CLASS = "com.tarvo.mycard.MyCardPlugin";

    std::u16string mAuthCode;
    std::u16string mAccount;
    std::u16string mCustomerId;
    std::u16string mGameType;
    std::string mMyCardAuthUrl;
    std::string mMyCardAddUrl;
    std::u16string mCheckCode;
    std::int32_t mDB_ID = CashFlowBase::UNSET_ID;
    std::int32_t mGS_ID = CashFlowBase::UNSET_ID;
    TReceiptInfo mReceiptInfo;
    std::u16string mCachedProductID;
    std::u16string mCachedFacTrade;
    std::u16string mCachedParameter;
    bool mSandBoxMode = false;
    std::uint32_t mManID = std::numeric_limits<std::uint32_t>::max();

    std::u16string Account() const override { return mAccount; }
    virtual void Init(const CashFlowDataBase& configuration);
    virtual void OpenLoadingUI();
    virtual void CloseLoadingUI();
    virtual void BuyError(std::u16string_view error) = 0;
    virtual void BuyFinish() = 0;

    // "A_" + game type + "_" + the local date as yyyyMMdd + "_" + `length` letters from A-Z and a-y.
    std::u16string CreateTradeSeq(std::int32_t length) const;
    // The authorisation query of an order: values percent-encoded, the hash over them as they are.
    std::u16string CreateAuthQuery(std::u16string_view trade, const TCashFlowData& row) const;
    // Hands the auth code to the payment plug-in; false when it cannot be reached.
    bool StartPay(std::u16string_view authCode);
    void SetLetterSource(LetterSource source) { mLetters = std::move(source); }

protected:
    LetterSource mLetters;
};

// MyCard: the billing endpoint authorises the order, the plug-in takes the payment, the endpoint adds the points,
// and the game server credits them.
class MyCardCashFlow : public MyCardBase {
public:
    // Auth codes are short tokens; an answer longer than this is not one.
    static constexpr std::size_t MAX_AUTH_CODE = 512;

    bool IsInit() const override { return mIsInit; }
    void BuyProduct(std::u16string_view productID) override;
    void ClearAll() override { mIsInit = false; }
    void BuyError(std::u16string_view error) override;
    void BuyFinish() override;
    void InitData(const CashFlowDataBase& data);
    void PayCompleted(std::u16string_view result);
    void PayCancel(std::u16string_view result);

    // Whether an authorisation answer is an auth code: letters, digits, "-" and "_", no more than MAX_AUTH_CODE.
    static bool IsAuthCode(std::string_view text);

    bool mIsInit = false;
    TCashFlowData mCashFlowData;

private:
    FrameTask AuthorizeTask(TCashFlowData row);
    FrameTask AddPointTask(std::u16string authCode);
    void StatusLog(std::uint8_t status) const;
    // The receipt of the order being paid; the default one before the first order.
    TReceiptInfo OrderReceipt() const;

    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};

// The scene object the MyCard plug-in answers to.
class MyCardReceiver : public engine::Component {
    ENGINE_COMPONENT(MyCardReceiver, engine::Component)

public:
    static void Ensure();

    void PayCompleted(const std::string& result);
    void PayCancel(const std::string& result);
};
