/*
 * Turns milestones of play into reports for the game server and for the device's analytics,
 * attribution and social services. Purchase and registration events gather their values from
 * GData, the player preferences and the notes CashFlowManager took in BuyProduct, then go out
 * through Report, which keeps a failure from reaching the caller. A purchase event therefore
 * describes the product asked for last, and has to be sent before another purchase is started. The
 * LogEvent forms and the custom-type form skip that gathering and hand their parameters straight
 * to analytics.
 */
#include "platform/EventAnalysis.h"

#include "app/GConst.h"
#include "app/GDefine.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "platform/CashFlowManager.h"
#include "rules/GFunction.h"

#include <exception>
#include <optional>
#include <string>

namespace EventAnalysis_cpp {

using engine::device::EventParams;

// What the purchase manager noted when the purchase was asked for.
std::u16string PurchasePartialID() { return CashFlowManager::Inst()->mPartialIDCache; }
std::int32_t PurchaseCrystalBefore() { return static_cast<std::int32_t>(CashFlowManager::Inst()->mCrystalCache); }

std::int32_t ServerID() { return GData::mPlayerLoginInfo.serverGroupID; }
std::int32_t UserID() { return static_cast<std::int32_t>(GData::mPlayerLoginInfo.playerID); }

// Judges by text contained anywhere in the account name. Facebook is tested first, so a name
// holding both marks counts as "facebook"; a name with neither is a "quick" account.
std::string AccountKind() {
    const std::string account = engine::text::toUtf8(GPlayerPrefs::AccountName());
    if (account.find(GConst::FB_ACCOUNT_STR) != std::string::npos) return "facebook";
    if (account.find(GConst::GOOGLE_ACCOUNT_STR) != std::string::npos) return "google";
    return "quick";
}

// The values of a purchase event; none without the credited points.
std::optional<EventParams> PurchaseParams(std::span<const std::int32_t> parAy) {
    // parAy[0] is read just below, so an empty list has to stop here; Report then sends nothing.
    if (parAy.empty()) return std::nullopt;
    EventParams params = {{"ServerID", ServerID()},
                          {"UserID", UserID()},
                          {"Points", parAy[0]},
                          {"Channel", std::string(GDefine::_Channel)},
                          {"Level", static_cast<std::int32_t>(GData::mRoleData.roleLV)},
                          {"NowStage", GData::mNowStoryStageID}};
    // The purchase notes live in the manager, so they are added only when it exists. The event
    // carries nine values with it and the first six without it.
    if (CashFlowManager::IsExist()) {
        const std::u16string partialID = PurchasePartialID();
        params.emplace_back("Crystal", PurchaseCrystalBefore());
        params.emplace_back("ProductID", engine::text::toUtf8(partialID));
        // The price is looked up from the same partial id that was noted, not passed in by the
        // caller.
        params.emplace_back("Price", static_cast<std::int32_t>(GData::GetCashFlowPriceByPartialID(partialID)));
    }
    return params;
}

EventParams RegistrationParams() {
    // Moves the server's UTC time forward by 8 x 3600 = 28800 seconds: 20:00 UTC is reported as
    // 04:00 of the next day.
    const engine::DateTime time = GFunction::GetFixedServerUtcTime().addSeconds(28800);
    return {{"ServerID", ServerID()},
            {"UserID", UserID()},
            {"Channel", std::string(GDefine::_Channel)},
            {"Time", engine::text::toUtf8(engine::text::toString(time))},
            {"Account", AccountKind()}};
}

// A failure to gather the values drops the event and leaves the caller's step alone.
template <class Build, class Send>
void Report(std::string_view what, Build build, Send send) {
    try {
        // Building and sending share one try block, so an exception from the service is logged as
        // well. An empty optional is no failure: the event is skipped without a log line.
        if (std::optional<EventParams> params = build()) send(*params);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warning, "EventAnalysis", "the {} event was not sent: {}", what, e.what());
    }
}

}  // namespace EventAnalysis_cpp

void EventAnalysis::SendServerEventLog(EventType eventType, std::span<const std::int32_t> parAy) {
    PacketData msg;
    // The type goes first, as one unsigned byte, and the parameters follow in the caller's order
    // with no count pushed. StageFinish with {12} pushes 7, then 12. Reordering the enum's values
    // would change what the server reads.
    msg.Push(static_cast<std::uint8_t>(eventType));
    for (const std::int32_t v : parAy) msg.Push(v);
    msg.SendMsg(2, 22, false);
    // Clears the tower-win flag after any event type, and through the reference also the one in
    // BattleSys. A caller that needs the flag must read it before this call.
    ClearTempVal();
}

void EventAnalysis::FirebaseEventLog(EventType eventType, std::span<const std::int32_t> parAy) {
    auto& analytics = engine::device::device().analytics();
    if (eventType == EventType::Purchase) {
        // The lambdas capture by reference, which holds because Report runs them before it
        // returns.
        EventAnalysis_cpp::Report(
            "Purchase", [&] { return EventAnalysis_cpp::PurchaseParams(parAy); },
            [&](const engine::device::EventParams& p) { analytics.logEvent("Purchase", p); });
    } else if (eventType == EventType::RegistrationComplete) {
        EventAnalysis_cpp::Report(
            "RegistrationComplete", [] { return std::optional(EventAnalysis_cpp::RegistrationParams()); },
            [&](const engine::device::EventParams& p) { analytics.logEvent("RegistrationComplete", p); });
    }
}

// Passes the caller's own values on without Report, so an exception from the service reaches the
// caller.
void EventAnalysis::FirebaseEventLog(std::string_view customType, const engine::device::EventParams& parAy) {
    engine::device::device().analytics().logEvent(customType, parAy);
}

// The kind is compared by its text and then sent on as the event's name, so both constants must
// keep the spelling the attribution service expects.
void EventAnalysis::AttributionEventLog(std::string_view kind, std::span<const std::int32_t> parAy) {
    auto& analytics = engine::device::device().analytics();
    if (kind == ATTRIBUTION_PURCHASE) {
        EventAnalysis_cpp::Report(
            "attribution purchase", [&] { return EventAnalysis_cpp::PurchaseParams(parAy); },
            [&](const engine::device::EventParams& p) { analytics.attributionEvent(kind, p); });
    } else if (kind == ATTRIBUTION_REGISTRATION) {
        EventAnalysis_cpp::Report(
            "attribution registration", [] { return std::optional(EventAnalysis_cpp::RegistrationParams()); },
            [&](const engine::device::EventParams& p) { analytics.attributionEvent(kind, p); });
    }
}

void EventAnalysis::AttributionEventLog(EventType eventType, std::span<const std::int32_t> parAy) {
    // Types other than these two match neither line and send nothing, so callers may pass any
    // EventType.
    if (eventType == EventType::Purchase) AttributionEventLog(ATTRIBUTION_PURCHASE, parAy);
    if (eventType == EventType::RegistrationComplete) AttributionEventLog(ATTRIBUTION_REGISTRATION, parAy);
}

void EventAnalysis::FacebookPurchaseEventLog(std::int32_t points) {
    // A product missing from the price points is reported with an empty row, as the store still took the money.
    TCashFlowData row;
    // Fetched ahead of Report because both lambdas use the row: the first for the product id, the
    // second for the price.
    GData::GetCashFlowData(EventAnalysis_cpp::PurchasePartialID(), row);
    EventAnalysis_cpp::Report(
        "social purchase",
        [&] {
            // Here ProductID is the row's full store id, whereas PurchaseParams sends the partial
            // id under the same name.
            return std::optional(
                engine::device::EventParams{{"ProductID", engine::text::toUtf8(row.ProductID)},
                                            {"ServerID", EventAnalysis_cpp::ServerID()},
                                            {"NowStage", GData::mNowStoryStageID},
                                            {"UserID", EventAnalysis_cpp::UserID()},
                                            {"Points", points},
                                            {"Level", static_cast<std::int32_t>(GData::mRoleData.roleLV)}});
        },
        [&](const engine::device::EventParams& p) {
            // The price travels as the purchase amount, beside the parameters and not among them.
            engine::device::device().social().logPurchase(static_cast<float>(row.Price), "TWD", p);
        });
}

void EventAnalysis::LogEvent(std::string_view name, const engine::device::EventParams& params) {
    engine::device::device().analytics().logEvent(name, params);
}

void EventAnalysis::LogEvent(std::string_view name) { LogEvent(name, engine::device::EventParams{}); }

void EventAnalysis::LogEvent(std::string_view name, std::string_view parameterName, engine::device::EventValue value) {
    // Wraps the single pair in a list; the name is copied into a string because the list owns its
    // keys.
    LogEvent(name, engine::device::EventParams{{std::string(parameterName), std::move(value)}});
}
