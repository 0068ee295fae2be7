/*
 * Holds the billing configuration of the process and hands out one configuration object per store.
 * LoadConfigFile reads the client's JSON, FromConfig checks it into a fresh CashFlowEndpoints, and
 * Set puts that in the one shared instance which the stores' URL getters read through Get. GetData
 * creates a store's object on first request and keeps it. Those objects hold no URLs or keys of
 * their own, so the URL getters answer with empty text until a configuration has been loaded.
 */
#include "platform/CashFlowDataManager.h"

#include "app/Secrets.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TRoleData.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/Utf.h"

#include <array>
#include <cctype>
#include <utility>

namespace CashFlowDataManager_cpp {

// The single instance behind Get and Set, built on first use with Loaded false. Set assigns into
// this same object, so a reference obtained from Get stays valid but shows the new contents
// afterwards.
CashFlowEndpoints& Endpoints() {
    static CashFlowEndpoints endpoints;
    return endpoints;
}

// Over plain HTTP anyone on the way could read an order or answer it with the bare number that ends a purchase.
bool IsHttpsAddress(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.find_first_of(" \t\r\n") != url.npos) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

// Keeps the order of ProductNames; with the Google prefix the first id becomes
// "com.tarvo.pirsk.a.c120".
std::vector<std::u16string> WithPrefix(std::u16string_view prefix) {
    std::vector<std::u16string> ids;
    ids.reserve(CashFlowDataManager::ProductNames().size());
    for (const std::u16string_view name : CashFlowDataManager::ProductNames())
        ids.push_back(std::u16string(prefix) + std::u16string(name));
    return ids;
}

// One product of the local store's catalogue; none when a member is missing or out of range.
std::optional<engine::device::BillingProduct> StoreProduct(const engine::codec::Json& row) {
    if (!row.is_object()) return std::nullopt;
    // Answers whether the row is still acceptable, not whether the member was found. A missing
    // optional member passes and leaves out empty, but one that is present with another type fails
    // the row even when optional.
    const auto text = [&](const char* name, bool required, std::string& out) {
        const auto member = row.find(name);
        if (member == row.end()) return !required;
        if (!member->is_string()) return false;
        out = member->get<std::string>();
        return !required || !out.empty();
    };
    engine::device::BillingProduct product;
    if (!text("id", true, product.id) || !text("title", false, product.title) ||
        !text("currency", false, product.currency))
        return std::nullopt;
    // The price must be a JSON integer: 0 passes, while -1, 1.5 and "30" in quotes each drop the
    // row.
    const auto micros = row.find("price_micros");
    if (micros == row.end() || !micros->is_number_integer() || micros->get<std::int64_t>() < 0) return std::nullopt;
    product.priceMicros = micros->get<std::int64_t>();
    return product;
}

}  // namespace CashFlowDataManager_cpp

const CashFlowEndpoints& CashFlowEndpoints::Get() { return CashFlowDataManager_cpp::Endpoints(); }

void CashFlowEndpoints::Set(CashFlowEndpoints endpoints) {
    CashFlowDataManager_cpp::Endpoints() = std::move(endpoints);
}

// Fills a local object and returns it only when every check has passed, so a failure halfway
// leaves the process-wide endpoints untouched.
std::optional<CashFlowEndpoints> CashFlowEndpoints::FromConfig(const engine::codec::Json& config) {
    const auto fail = [](std::string_view why) {
        engine::logf(engine::LogLevel::Error, "CashFlowDataManager", "billing configuration not used: {}", why);
        return std::nullopt;
    };
    if (!config.is_object()) return fail("the configuration is not a JSON object");
    const auto section = config.find("billing");
    if (section == config.end()) return fail("no \"billing\" section");
    if (!section->is_object()) return fail("\"billing\" is not an object");
    CashFlowEndpoints endpoints;
    // Pairs each member name with the field it fills. The order matters: the loop below treats the
    // last entry as the optional one by its position, so an entry appended after huawei_url would
    // become optional and make huawei_url required.
    const std::array<std::pair<const char*, std::string*>, 6> urls = {{
        {"google_url", &endpoints.GoogleUrl},
        {"apple_url", &endpoints.AppleUrl},
        {"mycard_auth_url", &endpoints.MyCardAuthUrl},
        {"mycard_add_url", &endpoints.MyCardAddUrl},
        {"huawei_sign_url", &endpoints.HuaweiSignUrl},
        {"huawei_url", &endpoints.HuaweiUrl},
    }};
    for (std::size_t i = 0; i < urls.size(); ++i) {
        const auto& [name, target] = urls[i];
        const auto member = section->find(name);
        // The Huawei add-point endpoint is the only optional one.
        if (member == section->end() && i + 1 == urls.size()) continue;
        if (member == section->end()) return fail(std::string("no billing.") + name);
        // Reached for huawei_url as well when it is present: optional means it may be absent, not
        // that it may be malformed.
        if (!member->is_string() || !CashFlowDataManager_cpp::IsHttpsAddress(member->get_ref<const std::string&>()))
            return fail(std::string("billing.") + name + " is not an https address");
        *target = member->get<std::string>();
    }
    if (const auto fake = section->find("fake_store"); fake != section->end()) {
        if (!fake->is_boolean()) return fail("billing.fake_store is not true or false");
        endpoints.FakeStore = fake->get<bool>();
    }
    // With fake_store absent or false the product list is not looked at, so even a malformed one
    // does not fail the configuration.
    if (const auto products = section->find("fake_store_products"); endpoints.FakeStore && products != section->end()) {
        if (!products->is_array()) return fail("billing.fake_store_products is not a list");
        for (std::size_t i = 0; i < products->size(); ++i) {
            std::optional<engine::device::BillingProduct> product =
                CashFlowDataManager_cpp::StoreProduct((*products)[i]);
            // One bad row rejects the whole configuration, not just that product. The index in the
            // message counts from 0.
            if (!product)
                return fail("billing.fake_store_products[" + std::to_string(i) +
                            "] needs an \"id\" and a \"price_micros\" of 0 or more");
            endpoints.FakeStoreProducts.push_back(std::move(*product));
        }
    }
    endpoints.Loaded = true;
    return endpoints;
}

bool CashFlowEndpoints::LoadConfigFile(std::string_view path) {
    // Cleared before anything is read, so a failed reload leaves no endpoints from an earlier load
    // in force.
    Set({});
    if (path.empty()) {
        engine::log(engine::LogLevel::Error, "CashFlowDataManager",
                    "no configuration file: purchases are refused this run");
        return false;
    }
    const std::optional<std::string> text = engine::io::readText(std::string(path));
    const std::optional<engine::codec::Json> json = text ? engine::codec::parseJson(*text) : std::nullopt;
    // An unreadable file and unparsable text both become a null Json, which FromConfig refuses as
    // not being an object; that way every failure here gets its log line.
    const std::optional<CashFlowEndpoints> endpoints =
        json ? FromConfig(*json) : FromConfig(engine::codec::Json());  // logs why
    if (!endpoints) return false;
    Set(*endpoints);
    return true;
}

std::u16string CashFlowDataBase::Account() const { return GPlayerPrefs::AccountName(); }

std::int32_t CashFlowDataBase::DB_ID() const { return GData::mPlayerLoginInfo.serverGroupID; }

std::int32_t CashFlowDataBase::GS_ID() const { return GPlayerPrefs::GSNo(); }

std::uint32_t CashFlowDataBase::ManID() const { return GData::mPlayerLoginInfo.playerID; }

// The views point at string literals, which live as long as the program, so they may be kept.
const std::vector<std::u16string_view>& CashFlowDataManager::ProductNames() {
    static const std::vector<std::u16string_view> names = {
        u"c120",   u"c340",   u"c770",   u"c1570",  u"c3415",  u"c4570",  u"c10300", u"p60a",   u"p60b",
        u"p90a",   u"p90b",   u"p120a",  u"p120b",  u"p120c",  u"p150a",  u"p150b",  u"p150c",  u"p180a",
        u"p180b",  u"p210a",  u"p210b",  u"p300a",  u"p300b",  u"p300c",  u"p450a",  u"p450b",  u"p450c",
        u"p750a",  u"p750b",  u"p750c",  u"p1350a", u"p1350b", u"p1490a", u"p1490b", u"p1790a", u"p1790b",
        u"p1990a", u"p1990b", u"p2490a", u"p2490b", u"p2790a", u"p2790b",
    };
    return names;
}

std::vector<std::u16string> CashFlowDataManager::TW_Google::ProductIDAy() const {
    return CashFlowDataManager_cpp::WithPrefix(PREFIX);
}
std::u16string CashFlowDataManager::TW_Google::GameType() const { return Secrets::Get().GOOGLE_GAME_TYPE; }
std::string CashFlowDataManager::TW_Google::CashUrl() const { return CashFlowEndpoints::Get().GoogleUrl; }
std::u16string CashFlowDataManager::TW_Google::PublicKey() const { return Secrets::Get().GOOGLE_PUBLIC_KEY; }

std::vector<std::u16string> CashFlowDataManager::TW_IOS::ProductIDAy() const {
    return CashFlowDataManager_cpp::WithPrefix(PREFIX);
}
std::u16string CashFlowDataManager::TW_IOS::GameType() const { return Secrets::Get().IOS_GAME_TYPE; }
std::string CashFlowDataManager::TW_IOS::CashUrl() const { return CashFlowEndpoints::Get().AppleUrl; }

std::u16string CashFlowDataManager::TW_MyCard::CheckCode() const { return Secrets::Get().MYCARD_CHECK_CODE; }
std::string CashFlowDataManager::TW_MyCard::MyCardAddUrl() const { return CashFlowEndpoints::Get().MyCardAddUrl; }
std::string CashFlowDataManager::TW_MyCard::MyCardAuthUrl() const { return CashFlowEndpoints::Get().MyCardAuthUrl; }

std::u16string CashFlowDataManager::TW_Huawei::PublicKey() const { return Secrets::Get().HUAWEI_PAYMENT_PUBLIC_KEY; }
// Can be empty even when Loaded is true, since huawei_url is the one address a configuration may
// leave out.
std::string CashFlowDataManager::TW_Huawei::CashUrl() const { return CashFlowEndpoints::Get().HuaweiUrl; }
std::string CashFlowDataManager::TW_Huawei::SignUrl() const { return CashFlowEndpoints::Get().HuaweiSignUrl; }

bool CashFlowDataManager::GetData(ECashFlowDataKind kind, CashFlowDataBase*& dataKind) {
    // Fills the slot only when it is empty, with the type taken from the slot itself. The manager
    // keeps ownership; callers get a plain pointer they must not delete.
    const auto make = [](auto& slot) {
        using T = typename std::remove_reference_t<decltype(slot)>::element_type;
        if (!slot) slot = std::make_unique<T>();
        return static_cast<CashFlowDataBase*>(slot.get());
    };
    switch (kind) {
        case ECashFlowDataKind::TARVO_Google: mDataKind = make(mTW_Google); break;
        case ECashFlowDataKind::TARVO_iOS: mDataKind = make(mTW_IOS); break;
        case ECashFlowDataKind::TARVO_MyCard: mDataKind = make(mTW_MyCard); break;
        case ECashFlowDataKind::TARVO_Huawei: mDataKind = make(mTW_Huawei); break;
        // Takes None and any value outside the enumeration. The remembered selection is cleared
        // too, but store objects already created stay in their slots and are handed out again on a
        // later request.
        default:
            mDataKind = nullptr;
            dataKind = nullptr;
            return false;
    }
    dataKind = mDataKind;
    return true;
}
