/*
 * Sends purchase status logs to the game server and cuts an Apple receipt down to a few fields of
 * JSON. SendLog notes the details of the log in mCashFlowOrderData before it builds the packet.
 * The receipt routines keep no state: GetIOSBase64 takes the Base64 code out of an order
 * parameter, and GetIOSFilterOrder runs such a code through DeBase64ToJson and ReadRecord, then
 * does the same with the purchase info held inside the first record. Tables of names and member
 * pointers drive both the reading and the writing of the records.
 */
#include "platform/OrderTransmitSys.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace order_transmit_sys {

using engine::codec::Json;

// Pairs a JSON key with the record member it fills, so that one ReadRecord serves different record
// types. A new field needs both a member in the struct and a row in its table; without the row it
// stays empty.
template <class Record>
using Members = std::vector<std::pair<const char*, std::string Record::*>>;

const Members<OrderTransmitSys::sIOSRaw>& RawMembers() {
    using R = OrderTransmitSys::sIOSRaw;
    static const Members<R> members = {{"signature", &R::signature},
                                       {"purchase_info", &R::purchase_info},
                                       {"environment", &R::environment},
                                       {"pod", &R::pod},
                                       {"signing_status", &R::signing_status}};
    return members;
}

const Members<OrderTransmitSys::sIOSInfo>& InfoMembers() {
    using R = OrderTransmitSys::sIOSInfo;
    static const Members<R> members = {{"original_purchase_date_pst", &R::original_purchase_date_pst},
                                       {"unique_identifier", &R::unique_identifier},
                                       {"original_transaction_id", &R::original_transaction_id},
                                       {"bvrs", &R::bvrs},
                                       {"transaction_id", &R::transaction_id},
                                       {"quantity", &R::quantity},
                                       {"original_purchase_date_ms", &R::original_purchase_date_ms},
                                       {"unique_vendor_identifier", &R::unique_vendor_identifier},
                                       {"product_id", &R::product_id},
                                       {"item_id", &R::item_id},
                                       {"bid", &R::bid},
                                       {"purchase_date_ms", &R::purchase_date_ms},
                                       {"purchase_date", &R::purchase_date},
                                       {"purchase_date_pst", &R::purchase_date_pst},
                                       {"original_purchase_date", &R::original_purchase_date}};
    return members;
}

// These rows drive the writing side: GetIOSFilterOrder emits one key per row, so a row added or
// removed here changes the JSON that is produced.
const Members<OrderTransmitSys::sIOSSendData>& SendMembers() {
    using R = OrderTransmitSys::sIOSSendData;
    static const Members<R> members = {{"environment", &R::environment},
                                       {"pod", &R::pod},
                                       {"signing_status", &R::signing_status},
                                       {"product_id", &R::product_id},
                                       {"original_purchase_date", &R::original_purchase_date},
                                       {"bid", &R::bid}};
    return members;
}

// A JSON object into a record of text members: missing members stay empty; anything but an object, or a member
// that is not text, is unreadable.
template <class Record>
std::optional<Record> ReadRecord(std::string_view text, const Members<Record>& members) {
    const std::optional<Json> json = engine::codec::parseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    Record record{};
    for (const auto& [name, field] : members) {
        const auto it = json->find(name);
        // A null value counts as missing, so the member keeps its empty string and reading goes
        // on.
        if (it == json->end() || it->is_null()) continue;
        // One member of another type rejects the whole record: a quantity given as the number 1
        // instead of the text "1" yields nothing, even if the other members were fine.
        if (!it->is_string()) return std::nullopt;
        record.*field = it->template get<std::string>();
    }
    return record;
}

// "%XX" escapes back to their bytes; none for a cut or malformed escape.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both hex digits must lie inside the text: "%2B" has size 3 and passes at i = 0, while
        // the cut "%2" has size 2 and is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = engine::text::asciiHexValue(text[i + 1]);
        const int low = engine::text::asciiHexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "%2B" the digits are 2 and 11, and 2 * 16 + 11 = 43 is the character "+".
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step then passes the third character of the escape.
        i += 2;
    }
    return out;
}

}  // namespace order_transmit_sys

// The record and the packet differ: the device's platform code and the receipt parameter go into
// mCashFlowOrderData alone, while the packet carries CLIENT_PLATFORM and the receipt's ids and
// price.
void OrderTransmitSys::SendLog(ECashFlow cashFlowKind, std::uint8_t cashflowStatus, const TReceiptInfo& receiptInfo) {
    // Leaves before the record is touched, so mCashFlowOrderData still describes the previous log
    // when a repeat is held back.
    if (receiptInfo.IsRetransmit && receiptInfo.Status == cashflowStatus) return;
    mCashFlowOrderData = {cashFlowKind,           EVersionDefine::None,
                          ECashFlowMode::Release, static_cast<std::uint8_t>(engine::device::device().platform()),
                          cashflowStatus,         ProcessParameter(receiptInfo.Parameter)};
    PacketData msg;
    // The order of the pushes is the layout of the message, so it has to stay in step with what
    // the server reads.
    msg.Push(receiptInfo.ReceiptID);
    msg.Push(receiptInfo.ProductID);
    msg.Push(receiptInfo.Price);
    msg.Push(CLIENT_PLATFORM);
    msg.Push(cashflowStatus);
    msg.SendMsg(14, 25, false);
}

std::string OrderTransmitSys::GetIOSBase64(std::string_view order) const {
    std::vector<std::string_view> items;
    // Splits at each "&" and keeps empty items, so positions stay fixed: "a&&b" gives "a", "" and
    // "b". The views point into the caller's text and are used before this method returns.
    for (std::size_t start = 0;;) {
        const std::size_t amp = order.find('&', start);
        items.push_back(order.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start));
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    // The first five characters of the fifth item are dropped by length, without comparing them to
    // "code=". An item of exactly five characters passes and gives an empty code.
    if (items.size() < 5 || items[4].size() < 5) return {};
    // The order's values travel percent-encoded, so the Base64 "+", "/" and "=" come back from their escapes.
    const std::optional<std::string> code = order_transmit_sys::PercentDecode(items[4].substr(5));
    return code.value_or(std::string());
}

std::string OrderTransmitSys::DeBase64ToJson(std::string_view base64Code) const {
    const auto bytes = engine::codec::base64Decode(base64Code);
    if (!bytes) return {};
    std::string text;
    text.reserve(bytes->size());
    for (const std::uint8_t b : *bytes) {
        // Read as ASCII: a byte outside it stands as "?".
        const char c = b > 0x7f ? '?' : static_cast<char>(b);
        // The mapping runs over the whole text, values as well as keys: the entry "signing-status"
        // = "0"; turns into "signing_status" : "0", here.
        text += c == '=' ? ':' : c == ';' ? ',' : c == '-' ? '_' : c;
    }
    return text;
}

std::string OrderTransmitSys::GetIOSFilterOrder(std::string_view base64Code) const {
    using namespace order_transmit_sys;
    // An empty input gets its own error text, which lets the caller tell it from an unreadable
    // receipt, answered with "".
    if (base64Code.empty()) return engine::text::toUtf8(Clinet_Error);
    const auto raw = ReadRecord(DeBase64ToJson(base64Code), RawMembers());
    if (!raw) {
        engine::logf(engine::LogLevel::Warning, "OrderTransmitSys", "an Apple receipt that cannot be read");
        return {};
    }
    const auto info = ReadRecord(DeBase64ToJson(raw->purchase_info), InfoMembers());
    if (!info) {
        engine::logf(engine::LogLevel::Warning, "OrderTransmitSys", "an Apple purchase info that cannot be read");
        return {};
    }
    // Positional initialisation: the values must follow the member order of sIOSSendData. As they
    // are strings throughout, a swapped pair would still compile.
    const sIOSSendData send{
        raw->environment, raw->pod, raw->signing_status, info->product_id, info->original_purchase_date, info->bid};
    Json json = Json::object();
    for (const auto& [name, field] : SendMembers()) json[name] = send.*field;
    return engine::codec::dumpJson(json);
}
