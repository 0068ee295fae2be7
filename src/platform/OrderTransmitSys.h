#pragma once

#include "app/Singleton.h"
#include "data/TClientRecords.h"

#include <cstdint>
#include <string>
#include <string_view>

// Which kind of channel writes a purchase status log: a device store (Google, iOS, Huawei) or MyCard.
enum class ECashFlow : std::uint8_t { None = 0, Platform = 1, MyCard = 2 };
enum class ECashFlowMode : std::uint8_t { Release = 0, Test = 1, ReleaseTest = 2 };
enum class EVersionDefine : std::uint8_t { None = 0, Debug = 1, QA = 2, Release = 3 };

// The status values of a status log that are not billing answers (those go as their raw byte, 0 to 255).
// 12 and 15 are shown as error-box codes and never logged; 13, 14 and 18 are unused.
enum class ECashFlowStatus : std::uint8_t {
    ErrorState_1 = 12,  // a saved Google receipt belongs to another player or server
    ErrorState_2 = 13,
    ErrorState_3 = 14,
    ErrorState_4 = 15,  // the Google store does not support subscriptions
    ErrorState_5 = 16,  // the MyCard authorisation request could not be sent
    OrderState_1 = 17,  // the Google store verified a purchase and its receipt was saved
    OrderState_2 = 18,
    ResponseState_1 = 19,  // the billing endpoint was unreachable
    ResponseState_2 = 20,  // the billing endpoint answered nothing or an HTML page
    ErrorState_6 = 21,     // the MyCard payment ended without success
    ErrorState_7 = 22,     // the MyCard add-point request could not be sent
};

// The last status log sent.
struct TCashFlowOrderData {
    ECashFlow CashFlowKind = ECashFlow::None;
    EVersionDefine Version = EVersionDefine::None;
    ECashFlowMode CashFlowMode = ECashFlowMode::Release;
    // The engine's code of the platform the app runs on.
    std::uint8_t RuntimePlatform = 0;
    std::uint8_t CashFlowStatus = 0;
    std::u16string ReceiptParameter;
};

// Reports each purchase step that matters for support to the game server as a status log (14,25), for every
// channel; the server keeps them and answers nothing. Also holds the routines that shorten an Apple receipt.
class OrderTransmitSys : public Singleton<OrderTransmitSys> {
    friend class Singleton<OrderTransmitSys>;

public:
    // The client platform code every status log carries.
    static constexpr std::uint8_t CLIENT_PLATFORM = 2;

    const std::u16string Clinet_Error = u"Clinet Data Error";
    TCashFlowOrderData mCashFlowOrderData;

    // Sends (14,25) {receipt id, product id, price, platform 2, status}. A resent receipt whose saved status is
    // this status again sends nothing, so that a restart does not log the same outcome twice.
    void SendLog(ECashFlow cashFlowKind, std::uint8_t cashflowStatus, const TReceiptInfo& receiptInfo);
    void SendLog(ECashFlow cashFlowKind, ECashFlowStatus cashflowStatus, const TReceiptInfo& receiptInfo) {
        SendLog(cashFlowKind, static_cast<std::uint8_t>(cashflowStatus), receiptInfo);
    }
    std::u16string ProcessParameter(const std::u16string& orderParameter) const { return orderParameter; }
    EVersionDefine GetVersion() const { return EVersionDefine::None; }
    ECashFlowMode GetCashFlowMode() const { return ECashFlowMode::Release; }

    // ---- Apple receipts ----
    struct sIOSRaw {
        std::string signature;
        std::string purchase_info;
        std::string environment;
        std::string pod;
        std::string signing_status;
    };
    struct sIOSInfo {
        std::string original_purchase_date_pst;
        std::string unique_identifier;
        std::string original_transaction_id;
        std::string bvrs;
        std::string transaction_id;
        std::string quantity;
        std::string original_purchase_date_ms;
        std::string unique_vendor_identifier;
        std::string product_id;
        std::string item_id;
        std::string bid;
        std::string purchase_date_ms;
        std::string purchase_date;
        std::string purchase_date_pst;
        std::string original_purchase_date;
    };
    struct sIOSSendData {
        std::string environment;
        std::string pod;
        std::string signing_status;
        std::string product_id;
        std::string original_purchase_date;
        std::string bid;
    };

    // The Base64 receipt of an iOS order parameter: its fifth "&" item without the "code=" in front; "" when
    // there is none.
    std::string GetIOSBase64(std::string_view order) const;
    // An Apple receipt (Base64 of a property list) as JSON text: "=" becomes ":", ";" "," and "-" "_", so that the
    // receipt's hyphenated keys read as the records' field names. "" when it does not decode.
    std::string DeBase64ToJson(std::string_view base64Code) const;
    // The short form of a receipt that the billing server logs, as JSON in sIOSSendData's member order;
    // Clinet_Error for an empty input, "" for one that cannot be read.
    std::string GetIOSFilterOrder(std::string_view base64Code) const;

private:
    OrderTransmitSys() = default;
};
