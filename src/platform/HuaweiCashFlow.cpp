/*
 * Takes an order through the payment plug-in: the plug-in supplies a text, a web endpoint signs
 * it, and the plug-in then opens the payment. PurchaseTask and SigningTask do this as frame tasks,
 * and the payment's outcome returns as a message to the HMSReceiver scene object, which hands it
 * to CashFlowManager. A completed payment starts WaitForCredit, which keeps asking the game server
 * until the credit arrives or time runs out. An order borrows the login-wait flag and the touch
 * mask, which EndOrder and PurchaseFaild give back.
 */
#include "platform/HuaweiCashFlow.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "platform/CashFlowManager.h"
#include "platform/GAndroidKit.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_TouchMask.h"

#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace HuaweiCashFlow_cpp {

constexpr std::string_view kLogName = "HuaweiCashFlow";
constexpr double kPollSeconds = 1.0;
// A signature is a Base64 text of a few hundred characters; a longer answer is not one.
constexpr std::size_t kMaxSignature = 4096;

engine::device::NativeBridge& Bridge() { return engine::device::device().nativeBridge(); }

std::string Utf8(std::u16string_view text) { return engine::text::toUtf8(text); }

// Waits on the game clock, which also times the 15 seconds.
FrameTask WaitGameSeconds(double seconds) {
    // The end is fixed once: a wait of 1.0 begun at game second 100 ends in the first frame whose
    // clock reads 101 or more.
    const double until = GData::mGameSec + seconds;
    while (GData::mGameSec < until) co_yield nullptr;
}

void CloseMask() { UI_TouchMask::CloseAndDestroy(); }

}  // namespace HuaweiCashFlow_cpp

// ---- the plug-in ------------------------------------------------------------------------------------------------

void HMSPlugin::Initialize(std::u16string_view appID, std::u16string_view cpID) {
    // The receiver object exists before the plug-in is started, so that the plug-in's first
    // message has somewhere to arrive.
    HMSReceiver::Ensure();
    engine::device::NativeBridge& bridge = HuaweiCashFlow_cpp::Bridge();
    if (bridge.hasClass(GAndroidKit::ACTIVITY_CLASS))
        mCurrentActivity = bridge.callStatic(GAndroidKit::ACTIVITY_CLASS, "currentActivity");
    mBaseClass = bridge.hasClass(BASE_CLASS);
    mPayClass = bridge.hasClass(PAY_CLASS);
    // A missing payment class does not stop the initialisation: GetSignStr and BuyProduct look for
    // that class themselves.
    if (mCurrentActivity.isNull() || !mBaseClass) {
        engine::log(engine::LogLevel::Warning, HuaweiCashFlow_cpp::kLogName,
                    "no activity or no payment plug-in: not initialised");
        return;
    }
    (void)bridge.callStatic(BASE_CLASS, "PluginInitialize",
                            {mCurrentActivity, HuaweiCashFlow_cpp::Utf8(appID), HuaweiCashFlow_cpp::Utf8(cpID)});
}

void HMSPlugin::CheckUpdateVersion(std::u16string_view appID, std::u16string_view cpID) {
    // Relies on the activity and class found by Initialize; before that has succeeded, the call
    // does nothing.
    if (mCurrentActivity.isNull() || !mBaseClass) return;
    (void)HuaweiCashFlow_cpp::Bridge().callStatic(
        BASE_CLASS, "PluginInitialize", {mCurrentActivity, engine::text::toUtf8(appID), engine::text::toUtf8(cpID)});
}

std::string HMSPlugin::GetSignStr(std::u16string_view productName, std::u16string_view orderID,
                                  std::u16string_view productID, std::u16string_view extStr) {
    // Without the payment class the text is empty, which PurchaseTask takes as the end of the
    // order.
    if (!HuaweiCashFlow_cpp::Bridge().hasClass(PAY_CLASS)) return {};
    return HuaweiCashFlow_cpp::Bridge()
        .callStatic(PAY_CLASS, "GetProductPayForSign",
                    {HuaweiCashFlow_cpp::Utf8(productName), HuaweiCashFlow_cpp::Utf8(orderID),
                     HuaweiCashFlow_cpp::Utf8(productID), HuaweiCashFlow_cpp::Utf8(extStr)})
        .toString();
}

bool HMSPlugin::BuyProduct(std::u16string_view productName, std::u16string_view orderID, std::u16string_view productID,
                           std::u16string_view pubKey, std::u16string_view signStr, std::u16string_view extStr) {
    // False means the plug-in is absent. True only says that the call was made; whether the player
    // paid arrives later as a message. The plug-in takes the signature before the public key, the
    // reverse of this method's own parameters.
    if (!HuaweiCashFlow_cpp::Bridge().hasClass(PAY_CLASS)) return false;
    (void)HuaweiCashFlow_cpp::Bridge().callStatic(
        PAY_CLASS, "BuyProduct",
        {HuaweiCashFlow_cpp::Utf8(productName), HuaweiCashFlow_cpp::Utf8(orderID), HuaweiCashFlow_cpp::Utf8(productID),
         HuaweiCashFlow_cpp::Utf8(signStr), HuaweiCashFlow_cpp::Utf8(pubKey), HuaweiCashFlow_cpp::Utf8(extStr)});
    return true;
}

void HMSReceiver::Ensure() {
    // Initialize and InitData both call this, so the lookup by name keeps a second receiver from
    // being created.
    if (engine::scene::find(OBJECT_NAME) != nullptr) return;
    engine::SceneObject* object = engine::scene::createObject(OBJECT_NAME);
    object->addComponent<HMSReceiver>();
    // The object has to outlive scene changes, because an answer may come after another scene has
    // loaded.
    engine::scene::dontDestroyOnLoad(object);
}

void HMSReceiver::InitializedCallback(const std::string& result) {
    // Zero means initialised. A text that is no number also counts as zero, while "7" clears the
    // flag.
    HMSPlugin::IsInit = engine::text::parseInt<std::int32_t>(result).value_or(0) == 0;
}

void HMSReceiver::ClientPayComplete(const std::string& result) {
    CashFlowManager::Inst()->HuaweiVerificationPurchas(engine::text::toUtf16(result));
}

void HMSReceiver::PayFaild(const std::string& result) {
    CashFlowManager::Inst()->HuaweiPayFaild(engine::text::toUtf16(result));
}

// Messages reach the receiver by these names, so a method renamed here, PayFaild included, would
// no longer answer its message.
ENGINE_METHODS(HMSReceiver, InitializedCallback, ClientPayComplete, PayFaild, CheckUpdateVersion, SignError,
               NeedCheckOrder)

// ---- the completion report --------------------------------------------------------------------------------------

std::optional<HuaweiCashFlow::PurchaseInfo> HuaweiCashFlow::PurchaseInfo::FromJson(std::string_view text) {
    // Reads the report strictly: ReturnCode must be an integer, since the decision rests on it.
    // The three texts may be missing or null and then stay empty, but one of another type rejects
    // the whole report.
    const std::optional<engine::codec::Json> json = engine::codec::parseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    PurchaseInfo info;
    const auto code = json->find("ReturnCode");
    if (code == json->end() || !code->is_number_integer()) return std::nullopt;
    // Read as 64 bits before the range check. Narrowed straight away, 4294967296 would turn into
    // 0, the code for a completed payment.
    const auto value = code->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    info.ReturnCode = static_cast<std::int32_t>(value);
    for (const auto& [name, field] :
         {std::pair{"OrderID", &PurchaseInfo::OrderID}, std::pair{"productID", &PurchaseInfo::productID},
          std::pair{"Time", &PurchaseInfo::Time}}) {
        const auto member = json->find(name);
        if (member == json->end() || member->is_null()) continue;
        if (!member->is_string()) return std::nullopt;
        info.*field = engine::text::toUtf16(member->get<std::string>());
    }
    return info;
}

// An id that leads to no price row gives 0 points.
std::uint16_t HuaweiCashFlow::PurchaseInfo::Point() const { return PointsOfFullID(productID).value_or(0); }

// ---- order ------------------------------------------------------------------------------------------------------

std::u16string HuaweiCashFlow::CreateOrderId(std::uint32_t playerID, std::u16string_view partialID,
                                             double serverUnixMs) {
    // The general number form of up to 15 significant digits: whole milliseconds as the plain 13-digit number.
    char time[64];
    // A fraction would be kept up to the 15 digits: 1700000000123.456 prints as 1700000000123.46.
    std::snprintf(time, sizeof time, "%.15g", serverUnixMs);
    // Player 7, partial id "p" and time 1700000000000 give "7p1700000000000". The time is what
    // tells two orders of one player for the same product apart.
    return engine::text::toUtf16(std::to_string(playerID)) + std::u16string(partialID) + engine::text::toUtf16(time);
}

std::u16string HuaweiCashFlow::CreateOrderId(std::u16string_view partialID) const {
    // The server clock is in seconds, and the order id wants milliseconds.
    return CreateOrderId(GData::mPlayerLoginInfo.playerID, partialID, GFunction::GetUtcNowFixedServerUnix() * 1000.0);
}

// Finds the price row through the fourth dot-separated part: "a.b.c.item" looks up "item". Empty
// parts count as parts, and a fifth or later one is ignored. Fewer than four parts, or an unknown
// fourth, give no value.
std::optional<std::uint16_t> HuaweiCashFlow::PointsOfFullID(std::u16string_view fullID) {
    std::vector<std::u16string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = fullID.find(u'.', start);
        parts.push_back(
            fullID.substr(start, dot == std::u16string_view::npos ? std::u16string_view::npos : dot - start));
        if (dot == std::u16string_view::npos) break;
        start = dot + 1;
    }
    TCashFlowData row;
    if (parts.size() < 4 || !GData::GetCashFlowData(parts[3], row)) return std::nullopt;
    return row.Point;
}

// Joins game type, account, server group, game server and points with underscores, for example
// "g_a_1_3_60". Both returns have to keep the same fields in the same order; the first uses this
// object's own members when InitData has set no data object.
std::u16string HuaweiCashFlow::ExtraText(std::uint16_t points) const {
    const CashFlowDataBase* d = mCashFlowDataBase;
    const auto n = [](auto v) { return engine::text::toUtf16(std::to_string(v)); };
    if (d == nullptr) return mGameType + u"_" + mAccount + u"_" + n(mDB_ID) + u"_" + n(mGS_ID) + u"_" + n(points);
    return d->GameType() + u"_" + d->Account() + u"_" + n(d->DB_ID()) + u"_" + n(d->GS_ID()) + u"_" + n(points);
}

// Takes the product list only and ignores the key, which comes from InitData. The other overload
// starts the plug-in.
void HuaweiCashFlow::PluginInit(std::vector<std::u16string> productIDs, std::u16string_view) {
    PluginInitData(std::move(productIDs));
}

void HuaweiCashFlow::PluginInit(std::u16string_view applicationID, std::u16string_view cpID) {
    HMSPlugin::Initialize(applicationID, cpID);
}

void HuaweiCashFlow::InitData(const CashFlowDataBase& data) {
    // Only the address is kept, and ExtraText reads through it during a later purchase, so the
    // data object has to live at least that long.
    mCashFlowDataBase = &data;
    // The keys and ids come from a second interface that the data object may lack; in that case
    // the earlier values remain.
    if (const auto* huawei = dynamic_cast<const IHuaweiData*>(&data)) {
        mPublicKey = huawei->PublicKey();
        mApplicationID = huawei->ApplicationID();
        mCPID = huawei->CPID();
    }
    mCashUrl = data.CashUrl();
    mSignUrl = data.SignUrl();
    HMSReceiver::Ensure();
}

void HuaweiCashFlow::BuyProduct(std::u16string_view productID) {
    mIsGetSignError = false;
    // The flag is saved before anything can fail, because EndOrder restores it from here, even
    // when the product lookup below finds nothing.
    mWaitLoginBefore = GData::mIsWaitLogin;
    mOrderUnderWay = true;
    UI_TouchMask::Inst()->OpenMask();
    const std::u16string orderID = CreateOrderId(productID);
    TCashFlowData row;
    if (!GData::GetCashFlowData(productID, row)) {
        EndOrder("the product is not in the price-point table");
        return;
    }
    const std::u16string productName = GTexts::GetFormatCommStr(ShopTexts::PointsProductName, row.Point);
    mDataIdx = row.Idx;
    OpenLoadingUI();
    (void)FrameTaskManager::StartFrameTaskEx(PurchaseTask(productName, orderID, row.ProductID, mPublicKey));
}

// The texts are taken by value: the task goes on over several frames, after BuyProduct and its
// local strings are gone.
FrameTask HuaweiCashFlow::PurchaseTask(std::u16string productName, std::u16string orderID, std::u16string productID,
                                       std::u16string publicKey) {
    const std::optional<std::uint16_t> points = PointsOfFullID(productID);
    if (!points) {
        EndOrder("the product id names no price-point row");
        co_return;
    }
    const std::u16string extra = ExtraText(*points);
    // Its length only: it carries the player's account.
    engine::logf(engine::LogLevel::Info, HuaweiCashFlow_cpp::kLogName, "extra text ({})", extra.size());
    const std::string content = HMSPlugin::GetSignStr(productName, orderID, productID, extra);
    if (content.empty()) {
        EndOrder("the payment plug-in gave nothing to sign");
        co_return;
    }
    // The object may be destroyed while the task is suspended. The weak pointer lives in the task
    // itself, so it can be asked after the wait without touching a member.
    const std::weak_ptr<const bool> alive = mAlive;
    // Suspends until signing is done. The outcome is left in mPaySign and mIsGetSignError, which
    // are read only after the check that the object still exists.
    co_yield SigningTask(engine::text::toUtf16(content));
    if (alive.expired()) co_return;
    if (mIsGetSignError) {
        EndOrder("the payment could not be signed");
        co_return;
    }
    // Paying takes the player out of the game; the game connection waits for its login once they are back.
    GData::mIsWaitLogin = true;
    CloseLoadingUI();
    // The touch mask stays up while the player pays. If the plug-in is absent no message will
    // come, so the order is ended here, which also puts back the login wait set just above.
    if (!HMSPlugin::BuyProduct(productName, orderID, productID, publicKey, mPaySign, extra))
        EndOrder("the payment plug-in is absent");
}

FrameTask HuaweiCashFlow::SigningTask(std::u16string content) {
    // Emptied first, so that a failed signing cannot leave the former order's signature behind.
    mPaySign.clear();
    if (mSignUrl.empty()) {
        mIsGetSignError = true;
        engine::log(engine::LogLevel::Error, HuaweiCashFlow_cpp::kLogName, "no signing endpoint is configured");
        co_return;
    }
    engine::codec::Json body = engine::codec::Json::object();
    body["tosign"] = HuaweiCashFlow_cpp::Utf8(content);
    std::shared_ptr<engine::net::WebRequest> request =
        engine::net::WebRequest::post(mSignUrl, engine::codec::dumpJson(body), "application/json");
    request->setHeader("Content-Type", "application/json");
    const std::weak_ptr<const bool> alive = mAlive;
    co_yield request;
    // Checked before any member is written, as the request may outlast this object.
    if (alive.expired()) co_return;
    if (!request->error().empty()) {
        engine::logf(engine::LogLevel::Error, HuaweiCashFlow_cpp::kLogName, "signing failed: {}", request->error());
        mIsGetSignError = true;
        co_return;
    }
    // {"res": signature}; anything else signs nothing.
    const std::optional<engine::codec::Json> answer = engine::codec::parseJson(request->textUtf8());
    std::string signature;
    // An unreadable answer, one that is no object, and a "res" that is missing or no text all
    // leave the signature empty and meet in the one failure branch below.
    if (answer && answer->is_object()) {
        const auto res = answer->find("res");
        if (res != answer->end() && res->is_string()) signature = res->get<std::string>();
    }
    if (signature.empty() || signature.size() > HuaweiCashFlow_cpp::kMaxSignature) {
        engine::log(engine::LogLevel::Error, HuaweiCashFlow_cpp::kLogName, "the signing answer carries no signature");
        mIsGetSignError = true;
        co_return;
    }
    mPaySign = engine::text::toUtf16(signature);
    // Its length only: a signed payment is not for a shared log.
    engine::logf(engine::LogLevel::Info, HuaweiCashFlow_cpp::kLogName, "WebServerSign : ({})", signature.size());
}

void HuaweiCashFlow::RestoreWaitLogin() {
    // Restores once per order. After a restore, or once the payment is reported complete, the
    // saved value is out of date and a late failure report must not write it back.
    if (!mOrderUnderWay) return;
    mOrderUnderWay = false;
    GData::mIsWaitLogin = mWaitLoginBefore;
}

// The common way out for an order that stops early: it gives back the login wait, the mask and the
// loading screen before the message is shown.
void HuaweiCashFlow::EndOrder(std::string_view why) {
    engine::logf(engine::LogLevel::Warning, HuaweiCashFlow_cpp::kLogName, "the order ends: {}", why);
    RestoreWaitLogin();
    HuaweiCashFlow_cpp::CloseMask();
    CloseLoadingUI();
    UI_MsgBox::ShowOk(ShopTexts::PurchaseFailed);
}

// ---- payment and crediting --------------------------------------------------------------------------------------

void HuaweiCashFlow::RecieveVerificationPurchas(std::u16string_view result) {
    CloseLoadingUI();
    const std::optional<PurchaseInfo> info = PurchaseInfo::FromJson(engine::text::toUtf8(result));
    if (!info) {
        EndOrder("the completion report cannot be read");
        return;
    }
    // Only the return code decides. The product and points in the report are not used, because the
    // credit itself comes from the game server.
    if (info->ReturnCode != 0) {
        EndOrder("the payment did not complete (code " + std::to_string(info->ReturnCode) + ")");
        return;
    }
    VerificationPurchase();
}

void HuaweiCashFlow::VerificationPurchase() {
    UI_MsgBox::Inst()->ShowNoBtnMsg(ShopTexts::WaitCredit);
    HuaweiCashFlow_cpp::CloseMask();
    mOrderUnderWay = false;  // paid: from here the crediting wait owns the login wait
    // If the game connection is still logged in there is nothing to wait for; otherwise
    // WaitForCredit holds its first request until the login is back.
    GData::mIsWaitLogin = !GData::mIsLoginServer;
    StartWait();
}

void HuaweiCashFlow::StartWait() {
    // Reset before the check for a running wait, so that a second report gives that wait its full
    // time again.
    mStartWaitTime = 0;
    mIsAddPoint = false;
    // A second report of the same payment joins the wait that runs.
    if (mWaiting) return;
    // Set before the task starts, because the task clears it when it ends; set afterwards, it
    // could stay true and block later waits.
    mWaiting = true;
    (void)FrameTaskManager::StartFrameTaskEx(WaitForCredit());
}

FrameTask HuaweiCashFlow::WaitForCredit() {
    const std::weak_ptr<const bool> alive = mAlive;
    // Clears mWaiting on each way out of the task, early returns included. The pointer leads into
    // the object, so it is followed only while the object exists.
    struct Done {
        std::weak_ptr<const bool> alive;
        bool* waiting;
        ~Done() {
            if (!alive.expired()) *waiting = false;
        }
    } done{alive, &mWaiting};
    for (;;) {
        while (GData::mIsWaitLogin) co_yield nullptr;
        if (alive.expired()) co_return;
        // Zero means the clock has not started, so at least one request goes out before the
        // timeout can apply. With a limit of 15 seconds and a first answer at game second 200, the
        // wait gives up from 215 on.
        if (mStartWaitTime > 0 && GData::mGameSec >= mStartWaitTime + WAIT_TIME_OUT) {
            if (!mIsAddPoint) UI_MsgBox::ShowOk(ShopTexts::NoCredit);
            co_return;
        }
        SendCreditingRequest();
        while (GFunction::IsWaitServer()) co_yield nullptr;
        if (alive.expired() || mIsAddPoint) co_return;
        // Counting starts after the first request has been answered, so the time spent on the
        // login does not use up the limit.
        if (mStartWaitTime <= 0) mStartWaitTime = GData::mGameSec;
        co_yield HuaweiCashFlow_cpp::WaitGameSeconds(HuaweiCashFlow_cpp::kPollSeconds);
        if (alive.expired()) co_return;
    }
}

void HuaweiCashFlow::PurchaseFaild(std::u16string_view result) {
    engine::logf(engine::LogLevel::Warning, HuaweiCashFlow_cpp::kLogName, "payment failed: {}",
                 HuaweiCashFlow_cpp::Utf8(result));
    // Does nothing if the order has already ended or been paid, so a failure message arriving then
    // leaves the login wait alone.
    RestoreWaitLogin();
    HuaweiCashFlow_cpp::CloseMask();
    CloseLoadingUI();
    UI_MsgBox::ShowOk(ShopTexts::PayFailed);
}

// Runs the crediting wait without an order: neither the login wait nor the touch mask is changed.
void HuaweiCashFlow::TestLost() {
    UI_MsgBox::Inst()->ShowNoBtnMsg(ShopTexts::WaitCredit);
    StartWait();
}
