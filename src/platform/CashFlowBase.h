#pragma once

#include "app/FrameTask.h"
#include "data/TCashFlowData.h"
#include "data/TClientRecords.h"
#include "engine/core/Containers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The billing server's answer.
enum class ECashFlowResult : std::uint8_t {
    PurchaseSuccess_0 = 0,
    PurchaseDataError_1 = 1,
    ReceiptHasExisted_2 = 2,
    ServerMaintain_3 = 3,
    PurchaseFailure_4 = 4,
    AddOrderFailure_5 = 5,
    ParameterEmpty_7 = 7,
    HashComparisonError_8 = 8,
    ParameterError_9 = 9,
    UnexpectedExceptionError_10 = 10,
    UIDOrServerIdError_11 = 11,
    None = 255,
};

// Asks the game server to credit what the stores have paid: (14,21), kept for a resend after a reconnection, with
// the server wait started.
void SendCreditingRequest();

// Every channel.
class ICashFlowBase {
public:
    virtual ~ICashFlowBase() = default;
    virtual bool IsInit() const = 0;
    virtual std::u16string Account() const = 0;
    virtual void BuyProduct(std::u16string_view productID) = 0;
    virtual void ClearAll() = 0;
};

// The channels that sell through a device store.
class ICashFlowPlatform {
public:
    virtual ~ICashFlowPlatform() = default;
    virtual bool GetCashFlowInfo(std::u16string_view productID, TCashFlowInfo& info) const = 0;
    virtual std::int32_t ProductCount() const = 0;
    virtual void PluginInitData(std::vector<std::u16string> productIDs) = 0;
};

class SaveReceiptData {
public:
    virtual ~SaveReceiptData() = default;
    // False when nothing was written (an empty parameter or file name, a failed write).
    virtual bool Save(const TReceiptInfo& receipt, std::string_view fileName);
    // False when the file exists and cannot be read as a receipt; the receipt is then the default.
    virtual bool Load(std::string_view fileName, TReceiptInfo& receipt);
    virtual bool CheckFileIsExist(std::string_view fileName) const;
    virtual void Clear(std::string_view fileName);
    // Whether the saved receipt may be sent: readable, with a parameter, and of the player, server group and game
    // server of the current login.
    virtual bool ConditionIsTure(std::string_view fileName);

    // The application's private data folder + "/" + fileName.
    static std::string FilePath(std::string_view fileName);
    static std::string ToJson(const TReceiptInfo& receipt);
    static std::optional<TReceiptInfo> FromJson(std::string_view text);
};

// The base of the Google, iOS and Huawei channels: account data, the store's product list, receipts and the
// billing exchange.
class CashFlowBase : public SaveReceiptData, public ICashFlowBase, public ICashFlowPlatform {
public:
    using Action = std::function<void()>;
    using ResultAction = std::function<void(ECashFlowResult)>;

    static constexpr std::u16string_view APPLE_ORDER = u"uid={0}&serverno={1}&flow={2}&hash={3}&code={4}";
    static constexpr std::u16string_view GOOGLE_ORDER =
        u"uid={0}&serverno={1}&flow={2}&signature={3}&message={4}&hash={5}";
    static constexpr std::int32_t UNSET_ID = 2147483647;

    std::u16string mAccount;
    std::u16string mGameType;
    std::string mCashUrl;
    std::int32_t mDB_ID = UNSET_ID;
    std::int32_t mGS_ID = UNSET_ID;
    std::vector<std::u16string> mProductIDAy;
    engine::OrderedMap<std::u16string, TCashFlowInfo> mProductDic;

    std::u16string Account() const override { return mAccount; }
    bool GetCashFlowInfo(std::u16string_view productID, TCashFlowInfo& info) const override;
    std::int32_t ProductCount() const override { return static_cast<std::int32_t>(mProductDic.size()); }
    void PluginInitData(std::vector<std::u16string> productIDs) override { mProductIDAy = std::move(productIDs); }

    virtual void PluginInit(std::vector<std::u16string> productIDs, std::u16string_view publicKey) = 0;
    virtual void Init(std::u16string account, std::int32_t dbID, std::int32_t gsID, std::u16string gameType,
                      std::string cashUrl);
    virtual void Add(std::u16string_view productID, std::u16string_view title, std::u16string_view priceText,
                     std::u16string_view currencyCode);
    virtual void SortData();
    virtual std::u16string CreateAppleOrder(std::u16string_view base64Receipt) const;
    virtual std::u16string CreateGoogleParameter(std::u16string_view signedJson, std::u16string_view signature) const;
    virtual void Retransmit() = 0;
    virtual void CheckRetransmit() = 0;
    virtual void LoginCheck() = 0;
    virtual void OpenLoadingUI();
    virtual void CloseLoadingUI();
    virtual void ShowErrorBox(std::uint8_t code);

    const std::vector<std::u16string>& ProductIDAy() const { return mProductIDAy; }
    void ClearProductList() { mProductDic.clear(); }
    TReceiptInfo CreateReceiptInfo(std::u16string_view parameter, std::u16string_view receiptID,
                                   std::u16string_view productID, bool isRetransmit) const;

    // The billing exchange of one receipt, as a frame task. A receipt already being posted is not posted again
    // until its answer is in: a second start answers false and posts nothing.
    bool StartCashFlowWebService(const TReceiptInfo& receipt, Action successCallBack, ResultAction finishCallBack,
                                 Action updateCallBack);
    FrameTask CashFlowWebService(TReceiptInfo receipt, Action successCallBack, ResultAction finishCallBack,
                                 Action updateCallBack);
    bool IsPosting(const TReceiptInfo& receipt) const { return mPosting.contains(receipt.Parameter); }
    std::size_t PostingCount() const { return mPosting.size(); }

    // The step of a purchase to the game server's status log; a resent receipt does not log the status it carries
    // again.
    void StatusLog(const TReceiptInfo& receipt, std::uint8_t status);

    // Whether an answer byte is a defined result.
    static bool IsDefinedResult(int value);
    // The answer text read as a result byte: none when it is not a number from 0 to 255 (white space around it
    // allowed).
    static std::optional<std::uint8_t> ReadAnswer(std::string_view text);

private:
    // The parameters of the receipts being posted.
    std::set<std::u16string> mPosting;
    // An exchange that outlives its channel touches nothing.
    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};
