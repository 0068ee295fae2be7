/*
 * Takes a MyCard purchase from order to credited points. BuyProduct starts AuthorizeTask, which
 * gets an auth code from the billing endpoint and passes it to the plug-in. The plug-in's answer
 * arrives at MyCardReceiver and is handed to CashFlowManager; PayCompleted judges it, and
 * AddPointTask asks the endpoint to add the points before the game server is asked to credit them.
 * The auth code and the cached order fields link these steps and hold one order at a time.
 * InitData has to come first, since it supplies the account and the endpoint addresses.
 */
#include "platform/MyCardCashFlow.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Uri.h"
#include "engine/text/Utf.h"
#include "engine/time/WallClock.h"
#include "platform/CashFlowManager.h"
#include "platform/OrderTransmitSys.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <utility>

namespace MyCardCashFlow_cpp {

constexpr std::string_view kLogName = "MyCardCashFlow";
// The placeholders are filled by position, so a change here must be matched in the argument order
// of CreateAuthQuery.
constexpr std::u16string_view kAuthQuery =
    u"?FacTradeSeq={0}&TradeType={1}&ServerId={2}&CustomerId={3}&ProductName={4}&Amount={5}&Currency={6}"
    u"&GameType={7}&FlowId={8}&hash={9}";
constexpr std::u16string_view kAddQuery = u"?authcode={0}";
// The status logs of a MyCard order.
constexpr std::uint8_t kStatusCredited = 0;
// Each failure code marks the step that ended the order: 16 for the authorisation, 21 for the
// plug-in's payment result, 22 for adding the points.
constexpr std::uint8_t kStatusAuthFailed = 16;
constexpr std::uint8_t kStatusPayFailed = 21;
constexpr std::uint8_t kStatusAddFailed = 22;
// The add-point endpoint's answer for points added.
constexpr std::string_view kAddedAnswer = "OK";
// How much of a refusing answer the player is shown.
constexpr std::size_t kShownAnswer = 80;

std::u16string Decimal(std::int64_t value) { return engine::text::toUtf16(std::to_string(value)); }

// One query value: the endpoint decodes its query, so "&", "=", "+" or a space would otherwise cut or change it.
std::u16string QueryValue(std::u16string_view value) {
    return engine::text::toUtf16(engine::text::escapeDataString(value));
}

// The result is a view into the caller's text and must not outlive it; AuthorizeTask therefore
// copies it into a string. Text of nothing but white space becomes empty.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::int32_t FreshDraw(std::int32_t bound) {
    // Seeded afresh for every trade, as a new unique id would be.
    static std::mt19937 generator{std::random_device{}()};
    // The distribution includes both ends, hence the minus one: a bound of 51 draws 0 to 50.
    return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(generator);
}

}  // namespace MyCardCashFlow_cpp

// ---- base -------------------------------------------------------------------------------------------------------

void MyCardBase::Init(const CashFlowDataBase& configuration) {
    mCustomerId = mAccount = configuration.Account();
    mDB_ID = configuration.DB_ID();
    mGS_ID = configuration.GS_ID();
    mGameType = configuration.GameType();
    mManID = configuration.ManID();
    // A configuration without the MyCard part leaves the two addresses, the check code and the
    // sandbox flag as they were.
    if (const auto* myCard = dynamic_cast<const IMyCardData*>(&configuration)) {
        mMyCardAuthUrl = myCard->MyCardAuthUrl();
        mMyCardAddUrl = myCard->MyCardAddUrl();
        mCheckCode = myCard->CheckCode();
        mSandBoxMode = myCard->SandBoxMode();
    }
}

void MyCardBase::OpenLoadingUI() { QuickLoadingEff::LoadingStart(u""); }

void MyCardBase::CloseLoadingUI() { QuickLoadingEff::LoadingEnd(); }

// With game type "G" on 5 March 2024 and a length of 8, the result is "A_G_20240305_" followed by
// eight letters. The date follows the device's local clock.
std::u16string MyCardBase::CreateTradeSeq(std::int32_t length) const {
    const engine::DateTime today = engine::wallClock().localNow();
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", today.year(), today.month(), today.day());
    std::u16string trade = u"A_" + mGameType + u"_" + engine::text::toUtf16(date) + u"_";
    // 51 letters: A to Z, then a to y.
    constexpr std::int32_t kLetters = 51;
    // A source given through SetLetterSource replaces the random one. The conditional makes a
    // temporary, which this const reference keeps alive until the function ends.
    const LetterSource& draw = mLetters ? mLetters : LetterSource(MyCardCashFlow_cpp::FreshDraw);
    for (std::int32_t i = 0; i < length; ++i) {
        // A replaced source may return anything, so the draw is forced into 0 to 50. Then 0 gives
        // "A", 25 "Z", 26 "a" and 50 "y".
        const std::int32_t n = std::clamp(draw(kLetters), 0, kLetters - 1);
        trade.push_back(static_cast<char16_t>(n < 26 ? u'A' + n : u'a' + (n - 26)));
    }
    return trade;
}

std::u16string MyCardBase::CreateAuthQuery(std::u16string_view trade, const TCashFlowData& row) const {
    const std::u16string productName = MyCardCashFlow_cpp::Decimal(row.Price) + u"Points";
    const std::u16string amount = MyCardCashFlow_cpp::Decimal(row.Price);
    // The fields are joined in the order of the query, unencoded and without separators, with the
    // check code last. The check code goes into the hash only and is never put in the query.
    // Reordering or encoding a field here changes the hash.
    const std::u16string hashed = std::u16string(trade) + MyCardCashFlow_cpp::Decimal(row.Point) +
                                  MyCardCashFlow_cpp::Decimal(mDB_ID) + mCustomerId + productName + amount +
                                  std::u16string(Currency) + mGameType + MyCardCashFlow_cpp::Decimal(mGS_ID) +
                                  mCheckCode;
    std::string hash = engine::codec::md5Hex(engine::text::toUtf8(hashed));
    for (char& c : hash) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Plain numbers and the hex hash go in unencoded, as they hold no character a query would
    // misread; the text values are encoded.
    return engine::text::format(
        MyCardCashFlow_cpp::kAuthQuery, MyCardCashFlow_cpp::QueryValue(trade), MyCardCashFlow_cpp::Decimal(row.Point),
        MyCardCashFlow_cpp::Decimal(mDB_ID), MyCardCashFlow_cpp::QueryValue(mCustomerId),
        MyCardCashFlow_cpp::QueryValue(productName), amount, MyCardCashFlow_cpp::QueryValue(Currency),
        MyCardCashFlow_cpp::QueryValue(mGameType), MyCardCashFlow_cpp::Decimal(mGS_ID), engine::text::toUtf16(hash));
}

bool MyCardBase::StartPay(std::u16string_view authCode) {
    // Kept for later: PayCompleted passes this code to AddPointTask once the payment is reported.
    mAuthCode = std::u16string(authCode);
    // The plug-in is given this object's name to answer to, so the object must exist before the
    // payment starts.
    MyCardReceiver::Ensure();
    engine::device::NativeBridge& bridge = engine::device::device().nativeBridge();
    if (!bridge.hasClass(PLUGIN_CLASS)) {
        engine::log(engine::LogLevel::Error, MyCardCashFlow_cpp::kLogName,
                    "[MyCardBase] Calling SDK error : the plug-in is absent");
        // With no plug-in there will be no answer to close the loading screen that BuyProduct
        // opened, so it is closed here.
        CloseLoadingUI();
        return false;
    }
    (void)bridge.callStatic(PLUGIN_CLASS, "SetIsTestServer", {std::string(mSandBoxMode ? "true" : "false")});
    (void)bridge.callStatic(PLUGIN_CLASS, "StartPayment", {std::string(ObjName), engine::text::toUtf8(mAuthCode)});
    return true;
}

// ---- channel ----------------------------------------------------------------------------------------------------

bool MyCardCashFlow::IsAuthCode(std::string_view text) {
    // The empty case needs its own test, because all_of is true for an empty range. An error page
    // or a sentence sent in place of a code fails on its first space or "<".
    if (text.empty() || text.size() > MAX_AUTH_CODE) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; });
}

void MyCardCashFlow::InitData(const CashFlowDataBase& data) {
    Init(data);
    mIsInit = true;
    // StartPay ensures the receiver as well; the second call finds the object and does nothing.
    MyCardReceiver::Ensure();
}

void MyCardCashFlow::BuyProduct(std::u16string_view productID) {
    // Leaves before the loading screen is opened, so there is nothing to close on this path.
    if (!GData::GetCashFlowData(productID, mCashFlowData)) {
        engine::logf(engine::LogLevel::Warning, MyCardCashFlow_cpp::kLogName, "{} is not on sale; nothing bought",
                     engine::text::toUtf8(productID));
        return;
    }
    OpenLoadingUI();
    (void)FrameTaskManager::StartFrameTaskEx(AuthorizeTask(mCashFlowData));
}

// The row is taken by value and so lives in the coroutine's own frame. A further BuyProduct that
// refills mCashFlowData during the wait cannot change this order.
FrameTask MyCardCashFlow::AuthorizeTask(TCashFlowData row) {
    const std::u16string trade = CreateTradeSeq(8);
    const std::u16string query = CreateAuthQuery(trade, row);
    // These three must be set before OrderReceipt is called, as it builds the receipt from them.
    mCachedProductID = row.ProductID;
    mCachedFacTrade = trade;
    mCachedParameter = query;
    // The failed order's own receipt goes with its status log, not the last paid one.
    mReceiptInfo = OrderReceipt();

    std::shared_ptr<engine::net::WebRequest> request =
        engine::net::WebRequest::get(mMyCardAuthUrl + engine::text::toUtf8(query));
    // Taken while the object still exists. If the channel is destroyed during the request, the
    // pointer expires and the task ends without touching a member.
    const std::weak_ptr<const bool> alive = mAlive;
    co_yield request;
    if (alive.expired()) co_return;
    const std::string answer(MyCardCashFlow_cpp::Trim(request->textUtf8()));
    // A failed request and an answer that is no auth code end alike: loading screen closed, status
    // logged, message shown, and the plug-in never called.
    if (!request->error().empty() || !IsAuthCode(answer)) {
        engine::logf(engine::LogLevel::Error, MyCardCashFlow_cpp::kLogName, "no auth code: {}",
                     request->error().empty() ? std::string_view("an answer that is not one") : request->error());
        CloseLoadingUI();
        StatusLog(MyCardCashFlow_cpp::kStatusAuthFailed);
        UI_MsgBox::ShowOk(ShopTexts::PurchaseFailed);
        co_return;
    }
    (void)StartPay(engine::text::toUtf16(answer));
}

void MyCardCashFlow::PayCompleted(std::u16string_view result) {
    // Rebuilt from the cached order, so that every status log from here on, those of AddPointTask
    // included, describes the order just paid.
    mReceiptInfo = OrderReceipt();
    const std::optional<engine::codec::Json> json = engine::codec::parseJson(engine::text::toUtf8(result));
    // A missing member and one that is not a string both read as "". A returnCode sent as the
    // number 1 is therefore not the "1" tested below.
    const auto text = [&json](const char* name) -> std::string {
        if (!json || !json->is_object()) return {};
        const auto member = json->find(name);
        return member != json->end() && member->is_string() ? member->get<std::string>() : std::string();
    };
    if (!json || !json->is_object()) {
        engine::log(engine::LogLevel::Error, MyCardCashFlow_cpp::kLogName, "the payment result cannot be read");
        BuyError(u"");
        StatusLog(MyCardCashFlow_cpp::kStatusPayFailed);
        return;
    }
    // Both values must match. With returnCode "1" and payResult "2", say, the order fails and the
    // player sees returnMsg.
    if (text("returnCode") == "1" && text("payResult") == "3") {
        (void)FrameTaskManager::StartFrameTaskEx(AddPointTask(mAuthCode));
        return;
    }
    BuyError(engine::text::toUtf16(text("returnMsg")));
    StatusLog(MyCardCashFlow_cpp::kStatusPayFailed);
}

// The code is held by value, since a new order could overwrite mAuthCode while this request is
// waiting.
FrameTask MyCardCashFlow::AddPointTask(std::u16string authCode) {
    std::shared_ptr<engine::net::WebRequest> request = engine::net::WebRequest::get(
        mMyCardAddUrl + engine::text::toUtf8(engine::text::format(MyCardCashFlow_cpp::kAddQuery,
                                                                  MyCardCashFlow_cpp::QueryValue(authCode))));
    const std::weak_ptr<const bool> alive = mAlive;
    co_yield request;
    if (alive.expired()) co_return;
    if (!request->error().empty()) {
        StatusLog(MyCardCashFlow_cpp::kStatusAddFailed);
        BuyError(engine::text::toUtf16(request->error()));
        co_return;
    }
    // Only the endpoint's word that the points were added lets the game server credit them.
    const std::string answer = request->textUtf8();
    // White space around the answer is ignored, so "OK" with a line break passes; "ok" or "OK 1"
    // counts as a refusal.
    if (MyCardCashFlow_cpp::Trim(answer) != MyCardCashFlow_cpp::kAddedAnswer) {
        engine::log(engine::LogLevel::Error, MyCardCashFlow_cpp::kLogName, "the points were not added");
        StatusLog(MyCardCashFlow_cpp::kStatusAddFailed);
        BuyError(engine::text::toUtf16(
            std::string(MyCardCashFlow_cpp::Trim(answer).substr(0, MyCardCashFlow_cpp::kShownAnswer))));
        co_return;
    }
    // Reached only after the endpoint's confirmation; the order is logged as credited before the
    // game server is asked.
    StatusLog(MyCardCashFlow_cpp::kStatusCredited);
    BuyFinish();
}

void MyCardCashFlow::BuyFinish() {
    CloseLoadingUI();
    SendCreditingRequest();
}

void MyCardCashFlow::BuyError(std::u16string_view error) {
    // Closed before the message appears, so every failure reported through here also ends the wait
    // begun in BuyProduct.
    CloseLoadingUI();
    UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(
        u"Error", GTexts::GetCommStr(ShopTexts::PurchaseFailed) + u"\n" + std::u16string(error), nullptr);
}

// A cancelled payment only closes the loading screen: no message and no status log. The cached
// order stays until the next one replaces it.
void MyCardCashFlow::PayCancel(std::u16string_view) { CloseLoadingUI(); }

TReceiptInfo MyCardCashFlow::OrderReceipt() const {
    TReceiptInfo r;
    // The query is cached for each order, so an empty one means that none has been started and the
    // default receipt is returned.
    if (mCachedParameter.empty()) return r;
    r.Parameter = mCachedParameter;
    r.ReceiptID = mCachedFacTrade.empty() ? u"N/A" : mCachedFacTrade;
    r.ProductID = mCachedProductID;
    // The price is looked up again from the cached product id, not taken from mCashFlowData, which
    // may already hold another row.
    r.Price = GData::GetCashFlowPriceByFullID(mCachedProductID);
    r.PlayerID = GData::mPlayerLoginInfo.playerID;
    r.DBID = mDB_ID;
    r.GSID = mGS_ID;
    return r;
}

void MyCardCashFlow::StatusLog(std::uint8_t status) const {
    // Sends mReceiptInfo as it stands, so a caller has to refresh it first when the order has
    // changed.
    OrderTransmitSys::Inst()->SendLog(ECashFlow::MyCard, status, mReceiptInfo);
}

// ---- receiver ---------------------------------------------------------------------------------------------------

void MyCardReceiver::Ensure() {
    // The object is looked up by name, which makes repeated calls harmless and keeps a single
    // receiver.
    if (engine::scene::find(MyCardBase::ObjName) != nullptr) return;
    engine::SceneObject* object = engine::scene::createObject(MyCardBase::ObjName);
    object->addComponent<MyCardReceiver>();
    // The payment can outlast the current scene, and the plug-in's answer would find no receiver
    // if the object went with it.
    engine::scene::dontDestroyOnLoad(object);
}

void MyCardReceiver::PayCompleted(const std::string& result) {
    // The receiver knows no channel object; it converts the text to UTF-16 and leaves the routing
    // to the manager.
    CashFlowManager::Inst()->MyCardReceiver(engine::text::toUtf16(result));
}

void MyCardReceiver::PayCancel(const std::string& result) {
    CashFlowManager::Inst()->MyCardReceiverCancel(engine::text::toUtf16(result));
}

ENGINE_METHODS(MyCardReceiver, PayCompleted, PayCancel)
