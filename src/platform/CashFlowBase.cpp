/*
 * Turns a store purchase into a receipt, posts it as a form to the billing server and acts on the
 * number that comes back. Init supplies the account, ids, game type and endpoint which the order
 * builders, CreateReceiptInfo and the exchange read, so it has to run first. A receipt carries the
 * finished form text in Parameter, and that text is also its key in mPosting while the exchange
 * runs. StartCashFlowWebService adds the key and starts a frame task, which yields for the
 * request, sorts the answer and runs the callbacks. SaveReceiptData holds a receipt as JSON on
 * disk; the exchange itself neither writes nor clears that file.
 */
#include "platform/CashFlowBase.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/GTexts.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Uri.h"
#include "engine/text/Utf.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "platform/OrderTransmitSys.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBoxTitle.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <utility>

namespace CashFlowBase_cpp {

constexpr std::string_view kLogName = "CashFlow";
// The status logs of an exchange that got no result.
constexpr std::uint8_t kStatusTransport = 19;
constexpr std::uint8_t kStatusNoAnswer = 20;

std::string LowerMd5(std::string_view text) {
    std::string hex = engine::codec::md5Hex(text);
    // tolower takes an int that must fit unsigned char, and a negative char would be undefined
    // behaviour, hence the inner cast.
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return hex;
}

// One order value as a form field: the billing server decodes its fields, so "&", "=", "+" or "%" in the signed
// JSON or a Base64 text would otherwise cut or change what it reads.
std::u16string FormValue(std::u16string_view value) {
    return engine::text::toUtf16(engine::text::escapeDataString(value));
}

// Yields digits and perhaps a minus sign, which mean nothing special in a form, so the order
// builders insert it without FormValue.
std::u16string Decimal(std::int64_t value) { return engine::text::toUtf16(std::to_string(value)); }

// The form as the log shows it: each field's name and the length of its value. The values carry the store's
// signed purchase, its signature and the account, which a shared log must not hold.
std::string FormForLog(std::u16string_view form) {
    std::string out;
    while (!form.empty()) {
        // find gives npos when no "&" is left; min turns that into the end of the text, so the
        // last field needs no separator after it.
        const std::size_t end = std::min(form.find(u'&'), form.size());
        const std::u16string_view field = form.substr(0, end);
        const std::size_t eq = std::min(field.find(u'='), field.size());
        if (!out.empty()) out += '&';
        out += engine::text::toUtf8(field.substr(0, eq));
        // Skips the "=" before counting: "a=12&b=" becomes "a=(2)&b=(0)". The count is of UTF-16
        // units in the encoded form, so an escaped "%26" counts as 3.
        out += "=(" + std::to_string(field.size() - std::min(field.size(), eq + 1)) + ")";
        // Drops the field and its "&". The clamp matters for the last field, where end + 1 is past
        // the end of the text.
        form.remove_prefix(std::min(form.size(), end + 1));
    }
    return out;
}

// Reads an optional integer member. A missing name is a success that leaves out at its default; a
// wrong type or a value outside T's range is a failure that leaves out untouched. For a 32-bit
// signed T, 2147483647 is accepted and 2147483648 is refused instead of wrapping to a negative
// number.
template <class T>
bool ReadNumber(const engine::codec::Json& object, const char* name, T& out) {
    const auto member = object.find(name);
    if (member == object.end()) return true;
    if (!member->is_number_integer()) return false;
    // Unsigned values are compared as uint64, because one above the int64 maximum would change its
    // value if it were fetched as int64.
    if (member->is_number_unsigned()) {
        const auto v = member->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    const auto v = member->get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(v);
    return true;
}

// Follows the same contract as ReadNumber: missing is fine, a member that is not a string fails.
bool ReadText(const engine::codec::Json& object, const char* name, std::u16string& out) {
    const auto member = object.find(name);
    if (member == object.end()) return true;
    if (!member->is_string()) return false;
    out = engine::text::toUtf16(member->get_ref<const std::string&>());
    return true;
}

}  // namespace CashFlowBase_cpp

// ---- receipt file -----------------------------------------------------------------------------------------------

std::string SaveReceiptData::FilePath(std::string_view fileName) {
    // An empty name would give the persistent directory itself, so the callers test for an empty
    // name before they use the path.
    return engine::io::paths().persistent() + "/" + std::string(fileName);
}

// The member names are the file format: FromJson looks up the same spellings and takes an absent
// one as a default, so a name changed on one side alone would lose its value without an error.
std::string SaveReceiptData::ToJson(const TReceiptInfo& r) {
    using engine::text::toUtf8;
    engine::codec::Json json = engine::codec::Json::object();
    json["Parameter"] = toUtf8(r.Parameter);
    json["ReceiptID"] = toUtf8(r.ReceiptID);
    json["ProductID"] = toUtf8(r.ProductID);
    json["Price"] = r.Price;
    json["PlayerID"] = r.PlayerID;
    json["DBID"] = r.DBID;
    json["GSID"] = r.GSID;
    json["Status"] = r.Status;
    json["IsRetransmit"] = r.IsRetransmit;
    return engine::codec::dumpJson(json);
}

// All or nothing: one member of the wrong type rejects the whole receipt, while a missing member
// keeps the default of TReceiptInfo. An object without "Price" is therefore read, but one with
// "Price": "30" gives nullopt.
std::optional<TReceiptInfo> SaveReceiptData::FromJson(std::string_view text) {
    const std::optional<engine::codec::Json> json = engine::codec::parseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    TReceiptInfo r;
    bool ok = CashFlowBase_cpp::ReadText(*json, "Parameter", r.Parameter) &&
              CashFlowBase_cpp::ReadText(*json, "ReceiptID", r.ReceiptID) &&
              CashFlowBase_cpp::ReadText(*json, "ProductID", r.ProductID) &&
              CashFlowBase_cpp::ReadNumber(*json, "Price", r.Price) &&
              CashFlowBase_cpp::ReadNumber(*json, "PlayerID", r.PlayerID) &&
              CashFlowBase_cpp::ReadNumber(*json, "DBID", r.DBID) &&
              CashFlowBase_cpp::ReadNumber(*json, "GSID", r.GSID) &&
              CashFlowBase_cpp::ReadNumber(*json, "Status", r.Status);
    // ok is tested first, so that an earlier failure is not overwritten by a valid flag here.
    if (const auto retransmit = json->find("IsRetransmit"); ok && retransmit != json->end()) {
        ok = retransmit->is_boolean();
        if (ok) r.IsRetransmit = retransmit->get<bool>();
    }
    if (!ok) return std::nullopt;
    return r;
}

bool SaveReceiptData::Save(const TReceiptInfo& receipt, std::string_view fileName) {
    // An empty Parameter marks "no receipt" for Load and ConditionIsTure, so such a receipt is
    // refused here and does not replace a stored one.
    if (receipt.Parameter.empty() || fileName.empty()) {
        engine::log(engine::LogLevel::Error, CashFlowBase_cpp::kLogName, "[CashFlow] Save Error");
        return false;
    }
    // Whole or not at all: a receipt cut short by a crash would lose a paid purchase.
    if (!engine::io::writeAtomic(FilePath(fileName), ToJson(receipt))) {
        engine::logf(engine::LogLevel::Error, CashFlowBase_cpp::kLogName, "the receipt {} could not be written",
                     fileName);
        return false;
    }
    return true;
}

// False means that a file exists but could not be read or parsed. With no file the result is true
// and the receipt is empty, so a caller has to look at Parameter as well as at the return value.
bool SaveReceiptData::Load(std::string_view fileName, TReceiptInfo& receipt) {
    // Cleared first, so that on each early return the caller sees an empty receipt and not its
    // previous contents.
    receipt = {};
    if (fileName.empty()) {
        engine::log(engine::LogLevel::Error, CashFlowBase_cpp::kLogName, "[CashFlow] Load Error");
        return true;
    }
    const std::string path = FilePath(fileName);
    if (!engine::io::exists(path)) return true;
    const std::optional<std::string> text = engine::io::readText(path);
    const std::optional<TReceiptInfo> read = text ? FromJson(*text) : std::nullopt;
    if (!read) {
        // Kept as it is: it may be the only record of a paid purchase.
        engine::logf(engine::LogLevel::Error, CashFlowBase_cpp::kLogName,
                     "the receipt file {} cannot be read; it is kept and not sent", fileName);
        return false;
    }
    receipt = *read;
    return true;
}

bool SaveReceiptData::CheckFileIsExist(std::string_view fileName) const {
    return !fileName.empty() && engine::io::exists(FilePath(fileName));
}

void SaveReceiptData::Clear(std::string_view fileName) {
    if (!fileName.empty()) engine::io::remove(FilePath(fileName));
}

// True for a stored receipt that belongs to the player now logged in, on the same server and
// group. CreateReceiptInfo fills DBID and GSID from the values given to Init, so those must agree
// with the login data compared here or the receipt will not match.
bool SaveReceiptData::ConditionIsTure(std::string_view fileName) {
    TReceiptInfo receipt;
    if (!Load(fileName, receipt)) return false;
    return !receipt.Parameter.empty() && receipt.GSID == GPlayerPrefs::GSNo() &&
           receipt.DBID == GData::mPlayerLoginInfo.serverGroupID &&
           receipt.PlayerID == GData::mPlayerLoginInfo.playerID;
}

// ---- account data and products ----------------------------------------------------------------------------------

void CashFlowBase::Init(std::u16string account, std::int32_t dbID, std::int32_t gsID, std::u16string gameType,
                        std::string cashUrl) {
    // The account, both ids and the game type enter the hash of every order built afterwards; a
    // change of account or server needs a new call before the next order.
    mAccount = std::move(account);
    mDB_ID = dbID;
    mGS_ID = gsID;
    mGameType = std::move(gameType);
    mCashUrl = std::move(cashUrl);
}

// On an unknown product, info is left as the caller passed it.
bool CashFlowBase::GetCashFlowInfo(std::u16string_view productID, TCashFlowInfo& info) const {
    const auto it = mProductDic.find(std::u16string(productID));
    if (it == mProductDic.end()) return false;
    info = it->second;
    return true;
}

void CashFlowBase::Add(std::u16string_view productID, std::u16string_view title, std::u16string_view priceText,
                       std::u16string_view currencyCode) {
    engine::logf(engine::LogLevel::Info, CashFlowBase_cpp::kLogName, "[Cash Flow] Product dictionary key = {}",
                 engine::text::toUtf8(productID));
    TCashFlowInfo info;
    info.ProductID = std::u16string(productID);
    // A price text that parseInt cannot read gives 0 here, while PriceStr still shows the store's
    // own text, as in "USD : 30".
    info.Price = engine::text::parseInt<std::int32_t>(priceText).value_or(0);
    info.PriceStr = std::u16string(currencyCode) + u" : " + std::u16string(priceText);
    info.Title = std::u16string(title);
    info.CurrencyCode = std::u16string(currencyCode);
    // A product added twice keeps its latest data.
    mProductDic.insert_or_assign(info.ProductID, std::move(info));
}

void CashFlowBase::SortData() {
    // Works on a copy, since the dictionary is emptied before it is refilled. Ids are compared by
    // UTF-16 unit and not as numbers, so "item10" comes before "item2".
    std::vector<std::pair<std::u16string, TCashFlowInfo>> entries(mProductDic.begin(), mProductDic.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    mProductDic.clear();
    for (auto& [id, info] : entries) mProductDic.insert_or_assign(id, std::move(info));
}

TReceiptInfo CashFlowBase::CreateReceiptInfo(std::u16string_view parameter, std::u16string_view receiptID,
                                             std::u16string_view productID, bool isRetransmit) const {
    // No order text, no receipt: the default one returned has an empty Parameter, which Save
    // refuses.
    if (parameter.empty()) return {};
    TReceiptInfo r;
    r.Parameter = std::u16string(parameter);
    r.ReceiptID = std::u16string(receiptID);
    r.ProductID = std::u16string(productID);
    r.Price = GData::GetCashFlowPriceByFullID(productID);
    r.PlayerID = GData::mPlayerLoginInfo.playerID;
    r.DBID = mDB_ID;
    r.GSID = mGS_ID;
    r.Status = 0;
    r.IsRetransmit = isRetransmit;
    return r;
}

// ---- order parameters -------------------------------------------------------------------------------------------

// The hash covers the values as they are; each value is then percent-encoded, which the server's form reader
// undoes.
std::u16string CashFlowBase::CreateGoogleParameter(std::u16string_view signedJson,
                                                   std::u16string_view signature) const {
    // The form carries "_" in place of "+", but the hash below is taken over the original
    // signature: "ab+/" is hashed as it stands and sent as "ab_/" before encoding. Standard Base64
    // has no "_", so the swap can be undone without ambiguity. Hashing sentSignature instead would
    // change the digest for any signature that holds a "+".
    std::u16string sentSignature(signature);
    std::replace(sentSignature.begin(), sentSignature.end(), u'+', u'_');
    // The parts are joined without separators, so their order is part of the agreement with the
    // server. The game type enters the hash but is not among the values passed to the form.
    const std::u16string hash = engine::text::toUtf16(CashFlowBase_cpp::LowerMd5(
        engine::text::toUtf8(mAccount + CashFlowBase_cpp::Decimal(mDB_ID) + CashFlowBase_cpp::Decimal(mGS_ID) +
                             std::u16string(signature) + mGameType)));
    return engine::text::format(GOOGLE_ORDER, CashFlowBase_cpp::FormValue(mAccount), CashFlowBase_cpp::Decimal(mDB_ID),
                                CashFlowBase_cpp::Decimal(mGS_ID), CashFlowBase_cpp::FormValue(sentSignature),
                                CashFlowBase_cpp::FormValue(signedJson), hash);
}

std::u16string CashFlowBase::CreateAppleOrder(std::u16string_view base64Receipt) const {
    // Same recipe as for Google, with the receipt in the signature's place. No "+" is swapped
    // here; percent-encoding alone carries it through the form.
    const std::u16string hash = engine::text::toUtf16(CashFlowBase_cpp::LowerMd5(
        engine::text::toUtf8(mAccount + CashFlowBase_cpp::Decimal(mDB_ID) + CashFlowBase_cpp::Decimal(mGS_ID) +
                             std::u16string(base64Receipt) + mGameType)));
    // The hash comes before the receipt here, whereas the Google form takes it last; the arguments
    // must follow the order of the template's placeholders.
    return engine::text::format(APPLE_ORDER, CashFlowBase_cpp::FormValue(mAccount), CashFlowBase_cpp::Decimal(mDB_ID),
                                CashFlowBase_cpp::Decimal(mGS_ID), hash, CashFlowBase_cpp::FormValue(base64Receipt));
}

// ---- indicator and boxes ----------------------------------------------------------------------------------------

void CashFlowBase::OpenLoadingUI() { QuickLoadingEff::LoadingStart(u""); }

void CashFlowBase::CloseLoadingUI() { QuickLoadingEff::LoadingEnd(); }

void CashFlowBase::ShowErrorBox(std::uint8_t code) {
    UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(
        u"Error", GTexts::GetCommStr(ShopTexts::PurchaseFailed) + u"\n Code: " + CashFlowBase_cpp::Decimal(code),
        nullptr);
}

// ---- crediting ------------------------------------------------------------------------------------------------

void SendCreditingRequest() {
    // Set whether or not a socket exists. Without one the packet is dropped and the flag alone
    // remains.
    GData::mNeedRefreshPoint = true;
    auto request = std::make_shared<PacketData>();
    request->SendMsg(14, 21, true);
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->StartWaitServer(14, 21, request, nullptr);
}

// ---- status log -------------------------------------------------------------------------------------------------

void CashFlowBase::StatusLog(const TReceiptInfo& receipt, std::uint8_t status) {
    OrderTransmitSys::Inst()->SendLog(ECashFlow::Platform, status, receipt);
}

// ---- billing exchange -------------------------------------------------------------------------------------------

bool CashFlowBase::IsDefinedResult(int value) { return (value >= 0 && value <= 11 && value != 6) || value == 255; }

// Reads the number without judging it: 6 is returned here and is turned away later by
// IsDefinedResult.
std::optional<std::uint8_t> CashFlowBase::ReadAnswer(std::string_view text) {
    return engine::text::parseInt<std::uint8_t>(text);
}

bool CashFlowBase::StartCashFlowWebService(const TReceiptInfo& receipt, Action successCallBack,
                                           ResultAction finishCallBack, Action updateCallBack) {
    // The same order text must not be in flight twice. On this path none of the callbacks is
    // called, so false is the caller's only sign.
    if (IsPosting(receipt)) {
        engine::log(engine::LogLevel::Info, CashFlowBase_cpp::kLogName,
                    "the receipt is being posted already; its answer is awaited");
        return false;
    }
    // Inserted before the task starts, because the task's own guard removes the key; the other
    // order could leave a key behind if the task ended at once.
    mPosting.insert(receipt.Parameter);
    (void)FrameTaskManager::StartFrameTaskEx(
        CashFlowWebService(receipt, std::move(successCallBack), std::move(finishCallBack), std::move(updateCallBack)));
    return true;
}

// The receipt and callbacks are taken by value, so they live in the coroutine's frame; references
// could dangle once the task has yielded and the caller has returned.
FrameTask CashFlowBase::CashFlowWebService(TReceiptInfo receipt, Action successCallBack, ResultAction finishCallBack,
                                           Action updateCallBack) {
    // The receipt leaves the posting set however the task ends, stopped included.
    struct Posting {
        // Expires together with the CashFlowBase that owns mAlive. The task can outlive that
        // object, and the destructor below must not touch self after that.
        std::weak_ptr<const bool> alive;
        CashFlowBase* self;
        std::u16string parameter;
        ~Posting() {
            if (!alive.expired()) self->mPosting.erase(parameter);
        }
    } posting{mAlive, this, receipt.Parameter};
    // Without a result the channel is never told, so the player would be left under the indicator: the box says
    // the purchase did not go through, and the kept receipt is sent again before the next one.
    const auto noResult = [this](std::string_view why) {
        engine::logf(engine::LogLevel::Error, CashFlowBase_cpp::kLogName,
                     "[CashFlow] no result from the billing server: {}", why);
        CloseLoadingUI();
        ShowErrorBox(static_cast<std::uint8_t>(ECashFlowResult::None));
    };

    engine::logf(engine::LogLevel::Info, CashFlowBase_cpp::kLogName, "[CashFlow] Sending to cash flow web service : {}",
                 CashFlowBase_cpp::FormForLog(receipt.Parameter));
    // Ends before any request is made, so there is no status log and finishCallBack is not called.
    if (mCashUrl.empty()) {
        noResult("no billing endpoint is configured");
        co_return;
    }
    std::shared_ptr<engine::net::WebRequest> request = engine::net::WebRequest::post(
        mCashUrl, engine::text::toUtf8(receipt.Parameter), "application/x-www-form-urlencoded");
    // Taken before the yield: afterwards this may be gone, and then mAlive could not be read to
    // find that out.
    const std::weak_ptr<const bool> alive = mAlive;
    co_yield request;
    // Must stay ahead of any use of a member. The callbacks are skipped too when the object is
    // gone.
    if (alive.expired()) co_return;

    if (!request->error().empty()) {
        StatusLog(receipt, CashFlowBase_cpp::kStatusTransport);
        noResult(request->error());
        co_return;
    }
    const std::string text = request->textUtf8();
    // Looks past leading blanks, so "\r\n<html>" is recognised as a page and a body of blanks
    // counts as empty.
    const auto start = std::find_if_not(text.begin(), text.end(),
                                        [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (start == text.end() || *start == '<') {
        StatusLog(receipt, CashFlowBase_cpp::kStatusNoAnswer);
        noResult(start == text.end() ? "an empty answer" : "an HTML page");
        co_return;
    }
    const std::optional<std::uint8_t> answer = ReadAnswer(text);
    if (!answer) {
        noResult("an answer that is not a result number");
        co_return;
    }
    // Stays None for a number outside the defined set. An answer of 6 shows the None code in the
    // box, is logged as 6 and reaches finishCallBack as None.
    ECashFlowResult result = ECashFlowResult::None;
    if (IsDefinedResult(*answer)) {
        result = static_cast<ECashFlowResult>(*answer);
        if (result == ECashFlowResult::PurchaseSuccess_0) {
            // Success runs successCallBack, then updateCallBack, and finishCallBack after the
            // status log. Each may be empty, so each is tested before the call.
            if (successCallBack) successCallBack();
            if (updateCallBack) updateCallBack();
        } else {
            ShowErrorBox(*answer);
        }
    } else {
        ShowErrorBox(static_cast<std::uint8_t>(ECashFlowResult::None));
    }
    // Logs the number as received, so an undefined one can still be told apart from None.
    StatusLog(receipt, *answer);
    // Reached for any answer that parsed, refusals included, but not for the noResult exits. The
    // posting guard has not run yet, so mPosting still holds this receipt during the callback.
    if (finishCallBack) finishCallBack(result);
}
