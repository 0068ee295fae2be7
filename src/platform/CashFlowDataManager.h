#pragma once

#include "app/Singleton.h"
#include "engine/codec/JsonFwd.h"
#include "engine/device/Services.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stores' configuration kinds.
enum class ECashFlowDataKind : std::uint8_t {
    None = 0,
    TARVO_Google = 1,
    TARVO_iOS = 2,
    TARVO_MyCard = 3,
    TARVO_Huawei = 4
};

// The billing endpoints of the client's configuration file ("billing" of client.json). A run without a usable
// section buys nothing: the endpoints would be guesses.
struct CashFlowEndpoints {
    std::string GoogleUrl;
    std::string AppleUrl;
    std::string MyCardAuthUrl;
    std::string MyCardAddUrl;
    std::string HuaweiSignUrl;
    // Optional: the Huawei add-point endpoint.
    std::string HuaweiUrl;
    // The local store that answers like the billing service of a local run, and what it sells
    // ("fake_store_products": [{"id", "title", "price_micros", "currency"}], read only with "fake_store").
    bool FakeStore = false;
    std::vector<engine::device::BillingProduct> FakeStoreProducts;
    // A usable section was read.
    bool Loaded = false;

    static const CashFlowEndpoints& Get();
    static void Set(CashFlowEndpoints endpoints);
    // The section of a configuration object; none, with an error in the log, when it is missing or malformed (a
    // member that is not an https address, a "fake_store" that is not a bool).
    static std::optional<CashFlowEndpoints> FromConfig(const engine::codec::Json& config);
    // Reads the file and sets the process-wide endpoints; false (purchases refused) when it cannot be used.
    static bool LoadConfigFile(std::string_view path);

    // The package name of the game's store listing.
    static constexpr std::string_view PACKAGE_NAME = "com.tarvo.pirsk";
};

// What every store's configuration answers. The per-player values are read at each call, so an object always
// reports the current login.
class CashFlowDataBase {
public:
    virtual ~CashFlowDataBase() = default;
    virtual std::vector<std::u16string> ProductIDAy() const { return {}; }
    virtual std::u16string Account() const;
    virtual std::u16string GameType() const { return {}; }
    virtual std::string CashUrl() const { return {}; }
    virtual std::int32_t DB_ID() const;
    virtual std::int32_t GS_ID() const;
    virtual std::uint32_t ManID() const;
    virtual std::string SignUrl() const { return {}; }
};

class IGoogleCashFlowData {
public:
    virtual ~IGoogleCashFlowData() = default;
    virtual std::u16string PublicKey() const = 0;
};

class IHuaweiData {
public:
    virtual ~IHuaweiData() = default;
    virtual std::u16string PublicKey() const = 0;
    virtual std::u16string CPID() const = 0;
    virtual std::u16string ApplicationID() const = 0;
};

class IMyCardData {
public:
    virtual ~IMyCardData() = default;
    virtual std::u16string CheckCode() const = 0;
    virtual std::string MyCardAddUrl() const = 0;
    virtual std::string MyCardAuthUrl() const = 0;
    virtual bool SandBoxMode() const = 0;
};

// Hands out one configuration object per store.
class CashFlowDataManager : public Singleton<CashFlowDataManager> {
    friend class Singleton<CashFlowDataManager>;

public:
    // The 42 store product ids, without a store's prefix, in list order.
    static const std::vector<std::u16string_view>& ProductNames();

    class TW_Google final : public CashFlowDataBase, public IGoogleCashFlowData {
    public:
        static constexpr std::u16string_view PREFIX = u"com.tarvo.pirsk.a.";
        std::vector<std::u16string> ProductIDAy() const override;
        std::u16string GameType() const override;
        std::string CashUrl() const override;
        std::u16string PublicKey() const override;
    };
    class TW_IOS final : public CashFlowDataBase {
    public:
        static constexpr std::u16string_view PREFIX = u"com.tarvo.pirsk.i.";
        std::vector<std::u16string> ProductIDAy() const override;
        std::u16string GameType() const override;
        std::string CashUrl() const override;
    };
    class TW_MyCard final : public CashFlowDataBase, public IMyCardData {
    public:
        std::u16string GameType() const override { return u"75"; }
        std::u16string CheckCode() const override;
        std::string MyCardAddUrl() const override;
        std::string MyCardAuthUrl() const override;
        bool SandBoxMode() const override { return false; }
    };
    class TW_Huawei final : public CashFlowDataBase, public IHuaweiData {
    public:
        // Assigned by the Huawei store.
        static constexpr std::u16string_view APP_ID = u"104738291";
        static constexpr std::u16string_view CP_ID = u"890086000102418273";
        std::u16string PublicKey() const override;
        std::u16string CPID() const override { return std::u16string(CP_ID); }
        std::u16string ApplicationID() const override { return std::u16string(APP_ID); }
        std::string CashUrl() const override;
        std::string SignUrl() const override;
        std::u16string GameType() const override { return u"75"; }
    };

    // The store's configuration, created on first request and kept; false (and none) for any other kind.
    bool GetData(ECashFlowDataKind kind, CashFlowDataBase*& dataKind);

    CashFlowDataBase* mDataKind = nullptr;

private:
    CashFlowDataManager() = default;

    std::unique_ptr<TW_Google> mTW_Google;
    std::unique_ptr<TW_IOS> mTW_IOS;
    std::unique_ptr<TW_MyCard> mTW_MyCard;
    std::unique_ptr<TW_Huawei> mTW_Huawei;
};
