/*
 * Runs store purchases through one current channel, mSwitch, picked from the four channel objects
 * the manager owns. InitPlugin fixes the formal store and prepares its plug-in, and InitData hands
 * that store its account data and starts its checks. BuyProduct may move to another store, brings
 * the account data up to date and passes the product on, while the receivers take a store's reply
 * to that store's own channel. Account data comes from CashFlowDataManager; a per-store
 * initialiser that finds no data there returns without touching its channel.
 */
#include "platform/CashFlowManager.h"

#include "app/GUtil.h"
#include "app/PlatformCalls.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "platform/GoogleCashFlow.h"
#include "platform/HuaweiCashFlow.h"
#include "platform/MyCardCashFlow.h"
#include "platform/iOSCashFlow.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBoxTitle.h"

namespace CashFlowManager_cpp {

constexpr std::string_view kLogName = "CashFlowManager";

// Shared by both refusals in BuyProduct: no endpoints loaded, and a store that still has no
// account after its data was loaded.
void ShowNoAccount() {
    UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(u"Error", GTexts::GetCommStr(ShopTexts::NoStoreAccount), nullptr);
}

// The screens below the platform reach the purchases through the calls set here.
[[maybe_unused]] const bool kPlatformCallsSet = (
    PlatformCalls::sBuyProduct = [](std::u16string_view productID,
                                    ECashFlowType kind) { CashFlowManager::Inst()->BuyProduct(productID, kind); },
    true);

}  // namespace CashFlowManager_cpp

// Reading the constant ties the header's inline variable to this translation unit, so a linker
// picking objects out of a static library keeps the one whose initialiser sets sBuyProduct.
bool CashFlowManager::PlatformCallsSet() { return CashFlowManager_cpp::kPlatformCallsSet; }

// Defined here, where the channel classes are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete its object.
CashFlowManager::CashFlowManager() = default;
CashFlowManager::~CashFlowManager() = default;

GoogleCashFlow& CashFlowManager::Google() { return GUtil::GetUnit(mGoogleCashFlow); }
iOSCashFlow& CashFlowManager::IOS() { return GUtil::GetUnit(mIOSCashFlow); }
MyCardCashFlow& CashFlowManager::MyCard() { return GUtil::GetUnit(mMyCardCashFlow); }
HuaweiCashFlow& CashFlowManager::Huawei() { return GUtil::GetUnit(mHuaweiCashFlow); }

ECashFlowType CashFlowManager::EditionStore() { return GData::StoreCashFlowType(); }

void CashFlowManager::InitPlugin() { InitPlugin(EditionStore()); }

void CashFlowManager::InitPlugin(ECashFlowType store) {
    // Channel doubles as the test for a sellable kind, and creates the store's channel on the way.
    // None, for example, yields null, so the formal store becomes Google and the switch below
    // takes its default branch.
    if (Channel(store) == nullptr) {
        engine::logf(engine::LogLevel::Error, CashFlowManager_cpp::kLogName,
                     "store kind {} sells nothing: Google is the formal store", static_cast<int>(store));
        store = ECashFlowType::Google;
    }
    mFormalPlatform = store;
    // Must come after the fallback above, so that the current channel and the formal store start
    // out the same.
    SetSwitchSystem(store);
    switch (store) {
        case ECashFlowType::iOS: Init_iOS_Plugin(ECashFlowDataKind::TARVO_iOS); break;
        case ECashFlowType::Huawei: Init_Huawei_Plugin(ECashFlowDataKind::TARVO_Huawei); break;
        case ECashFlowType::MyCard: break;
        default: Init_Google_Plugin(ECashFlowDataKind::TARVO_Google); break;
    }
}

void CashFlowManager::InitData() {
    // Covers a call made before InitPlugin has chosen a store.
    if (mFormalPlatform == ECashFlowType::None) mFormalPlatform = ECashFlowType::Google;
    SetSwitchSystem(mFormalPlatform);
    InitStoreData(mFormalPlatform);
}

// Loads whichever store is asked for, formal or not, and leaves mSwitch alone: the caller selects
// the channel first. Kinds without a case of their own load Google.
void CashFlowManager::InitStoreData(ECashFlowType kind) {
    switch (kind) {
        case ECashFlowType::iOS: Init_iOS_Data(ECashFlowDataKind::TARVO_iOS); break;
        case ECashFlowType::MyCard: Init_MyCard_Data(ECashFlowDataKind::TARVO_MyCard); break;
        case ECashFlowType::Huawei: Init_Huawei_Data(ECashFlowDataKind::TARVO_Huawei); break;
        default:
            Init_Google_Data(ECashFlowDataKind::TARVO_Google);
            Check_Google_Retransmit(ECashFlowDataKind::TARVO_Google);
            break;
    }
}

// Lighter than InitStoreData: Google, iOS and Huawei get only their account fields again, without
// repeating the login and resend checks. MyCard has a single initialiser, so it runs that one in
// full. None does nothing.
void CashFlowManager::RefreshAccount(ECashFlowType kind) {
    const auto init = [](CashFlowBase& channel, ECashFlowDataKind dataKind) {
        CashFlowDataBase* d = nullptr;
        // Without data the channel keeps the account it already had.
        if (!CashFlowDataManager::Inst()->GetData(dataKind, d)) return;
        channel.Init(d->Account(), d->DB_ID(), d->GS_ID(), d->GameType(), d->CashUrl());
    };
    switch (kind) {
        case ECashFlowType::Google: init(Google(), ECashFlowDataKind::TARVO_Google); break;
        case ECashFlowType::iOS: init(IOS(), ECashFlowDataKind::TARVO_iOS); break;
        case ECashFlowType::Huawei: init(Huawei(), ECashFlowDataKind::TARVO_Huawei); break;
        case ECashFlowType::MyCard: Init_MyCard_Data(ECashFlowDataKind::TARVO_MyCard); break;
        default: break;
    }
}

// Asking for a channel creates it when it does not exist yet, even if the caller only wants to
// compare pointers.
ICashFlowBase* CashFlowManager::Channel(ECashFlowType kind) {
    switch (kind) {
        case ECashFlowType::Google: return &Google();
        case ECashFlowType::MyCard: return &MyCard();
        case ECashFlowType::iOS: return &IOS();
        case ECashFlowType::Huawei: return &Huawei();
        default: return nullptr;
    }
}

void CashFlowManager::SetSwitchSystem(ECashFlowType kind) {
    if (kind == mNowCashFlowKind) return;
    // A kind that has no channel leaves mSwitch on the previous one, so a selected channel is
    // never replaced by null.
    if (ICashFlowBase* channel = Channel(kind)) mSwitch = channel;
    mNowCashFlowKind = kind;
}

void CashFlowManager::BuyProduct(std::u16string_view productID, ECashFlowType customVersionKind) {
    // Noted before any check, so a refused purchase replaces these values too. The purchase events
    // in EventAnalysis read them later as the product asked for and the crystals held beforehand.
    mPartialIDCache = std::u16string(productID);
    mCrystalCache = GData::mRoleData.realMoney();
    engine::logf(engine::LogLevel::Info, CashFlowManager_cpp::kLogName, "BuyProduct {} {}",
                 engine::text::toUtf8(productID), static_cast<int>(customVersionKind));
    // Without the configured endpoints a receipt could only be posted to a guess.
    if (!CashFlowEndpoints::Get().Loaded) {
        engine::log(engine::LogLevel::Error, CashFlowManager_cpp::kLogName,
                    "no billing configuration: the purchase is refused");
        CashFlowManager_cpp::ShowNoAccount();
        return;
    }
    // The switch outlasts this purchase: a later call with None stays on the store chosen here.
    if (customVersionKind != ECashFlowType::None) SetSwitchSystem(customVersionKind);
    const ECashFlowType formal = mFormalPlatform == ECashFlowType::None ? ECashFlowType::Google : mFormalPlatform;
    // True when the player buys outside the formal store. With Google as formal store and MyCard
    // asked for, mSwitch is the MyCard channel and differs from Channel(Google).
    const bool otherStore = mSwitch != nullptr && mSwitch != Channel(formal);
    // The full InitData is kept for the formal store without an account, or for no channel at all.
    // InitData selects the formal store again, so another store must not reach it.
    if (mSwitch == nullptr || (mSwitch->Account().empty() && !otherStore)) {
        InitData();
    } else {
        // A store without its account loads its own configuration: falling back to the formal store would
        // charge the player in a store they did not choose.
        if (mSwitch->Account().empty()) {
            // Example: formal Google, first MyCard purchase. The MyCard account is empty, so
            // MyCard's own data is loaded here and Google's account is refreshed afterwards; the
            // next MyCard purchase takes the refresh branch instead.
            InitStoreData(mNowCashFlowKind);
        } else if (otherStore) {
            RefreshAccount(mNowCashFlowKind);
        }
        // The player may have changed account or server since the last purchase.
        RefreshAccount(formal);
    }
    if (mSwitch == nullptr) return;
    // Loading can end without data, which leaves the account empty, so it is tested again before
    // the channel is asked to charge.
    if (mSwitch->Account().empty()) {
        engine::log(engine::LogLevel::Warning, CashFlowManager_cpp::kLogName,
                    "the store has no account: the purchase is refused");
        CashFlowManager_cpp::ShowNoAccount();
        return;
    }
    mSwitch->BuyProduct(productID);
}

bool CashFlowManager::GetCashFlowInfo(std::u16string_view productID, TCashFlowInfo& info, ECashFlowType cashflowType) {
    // Gives the current channel as an ICashFlowPlatform, which here means Google or iOS. It
    // compares the stored pointers instead of calling the accessors, so a mere query creates no
    // channel.
    const auto platform = [this]() -> ICashFlowPlatform* {
        if (mSwitch != nullptr && mSwitch == mGoogleCashFlow.get()) return mGoogleCashFlow.get();
        if (mSwitch != nullptr && mSwitch == mIOSCashFlow.get()) return mIOSCashFlow.get();
        return nullptr;
    };
    // Tested before the switch: while MyCard or Huawei is current, the query fails and the
    // selection stays as it was.
    if (platform() == nullptr) return false;
    if (cashflowType != ECashFlowType::None) SetSwitchSystem(cashflowType);
    // Looked up again because the switch may have moved mSwitch. Asking for MyCard from Google
    // ends here with null and returns false, with MyCard now current.
    ICashFlowPlatform* current = platform();
    return current != nullptr && current->GetCashFlowInfo(productID, info);
}

bool CashFlowManager::IsInit() const { return mSwitch != nullptr && mSwitch->IsInit(); }

void CashFlowManager::Clear() {
    if (mSwitch != nullptr) mSwitch->ClearAll();
}

// The reply selects MyCard before it is delivered, so MyCard stays the current channel for what
// follows.
void CashFlowManager::MyCardReceiver(std::u16string_view result) {
    SetSwitchSystem(ECashFlowType::MyCard);
    MyCard().PayCompleted(result);
}

void CashFlowManager::MyCardReceiverCancel(std::u16string_view result) {
    SetSwitchSystem(ECashFlowType::MyCard);
    MyCard().PayCancel(result);
}

void CashFlowManager::HuaweiVerificationPurchas(std::u16string_view result) {
    SetSwitchSystem(ECashFlowType::Huawei);
    Huawei().RecieveVerificationPurchas(result);
}

// Delivered straight to the Huawei channel without selecting it, unlike the verification reply
// above.
void CashFlowManager::HuaweiPayFaild(std::u16string_view result) { Huawei().PurchaseFaild(result); }

void CashFlowManager::CheckAddPoint(bool isAddPoint) {
    engine::logf(engine::LogLevel::Info, CashFlowManager_cpp::kLogName, "CheckAddPoint {}", isAddPoint);
    Huawei().mIsAddPoint = isAddPoint;
}

// Tests the pointer itself, so an answer that arrives before Google was ever used is ignored and
// does not create the channel.
void CashFlowManager::CreditAnswered(bool credited) {
    if (mGoogleCashFlow) mGoogleCashFlow->CreditAnswered(credited);
}

// Const, so it cannot go through Huawei(), which creates the channel. No channel means nothing is
// waiting.
bool CashFlowManager::HuaweiWaitsForCredit() const {
    return mHuaweiCashFlow != nullptr && mHuaweiCashFlow->IsWaitingCredit();
}

void CashFlowManager::TestLostPayment() { Huawei().TestLost(); }

// ---- per-store initialisers -------------------------------------------------------------------------------------

void CashFlowManager::Init_Google_Data(ECashFlowDataKind kind) {
    CashFlowDataBase* d = nullptr;
    if (!CashFlowDataManager::Inst()->GetData(kind, d)) return;
    Google().Init(d->Account(), d->DB_ID(), d->GS_ID(), d->GameType(), d->CashUrl());
}

// Runs after Init_Google_Data, so that the login and resend checks find the account already set.
// It looks the data up itself and does nothing without it.
void CashFlowManager::Check_Google_Retransmit(ECashFlowDataKind kind) {
    CashFlowDataBase* d = nullptr;
    if (!CashFlowDataManager::Inst()->GetData(kind, d)) return;
    Google().LoginCheck();
    Google().CheckRetransmit();
}

void CashFlowManager::Init_Google_Plugin(ECashFlowDataKind kind) {
    CashFlowDataBase* d = nullptr;
    if (!CashFlowDataManager::Inst()->GetData(kind, d)) return;
    // The key belongs to a separate interface that the base data type does not offer, hence the
    // cast.
    const auto* google = dynamic_cast<const IGoogleCashFlowData*>(d);
    Google().PluginInit(d->ProductIDAy(), google != nullptr ? google->PublicKey() : std::u16string());
}

// Joins in one step what Google splits in two: the account first, then the checks that depend on
// it.
void CashFlowManager::Init_iOS_Data(ECashFlowDataKind kind) {
    CashFlowDataBase* d = nullptr;
    if (!CashFlowDataManager::Inst()->GetData(kind, d)) return;
    IOS().Init(d->Account(), d->DB_ID(), d->GS_ID(), d->GameType(), d->CashUrl());
    IOS().LoginCheck();
    IOS().CheckRetransmit();
}

void CashFlowManager::Init_iOS_Plugin(ECashFlowDataKind kind) {
    CashFlowDataBase* d = nullptr;
    if (!CashFlowDataManager::Inst()->GetData(kind, d)) return;
    IOS().PluginInit(d->ProductIDAy(), u"");
}

void CashFlowManager::Init_MyCard_Data(ECashFlowDataKind kind) {
    CashFlowDataBase* d = nullptr;
    if (!CashFlowDataManager::Inst()->GetData(kind, d)) return;
    MyCard().InitData(*d);
}

void CashFlowManager::Init_Huawei_Data(ECashFlowDataKind kind) {
    CashFlowDataBase* d = nullptr;
    if (!CashFlowDataManager::Inst()->GetData(kind, d)) return;
    Huawei().Init(d->Account(), d->DB_ID(), d->GS_ID(), d->GameType(), d->CashUrl());
    // Huawei takes its data in two parts, the common account fields and then the whole data
    // object. Both are in place before unfinished purchases are checked.
    Huawei().InitData(*d);
    Huawei().CheckRetransmit();
}

void CashFlowManager::Init_Huawei_Plugin(ECashFlowDataKind kind) {
    CashFlowDataBase* d = nullptr;
    if (!CashFlowDataManager::Inst()->GetData(kind, d)) return;
    const auto* huawei = dynamic_cast<const IHuaweiData*>(d);
    // Data that does not implement IHuaweiData leaves the plug-in without set-up, as there are no
    // application values to give it.
    if (huawei != nullptr) Huawei().PluginInit(huawei->ApplicationID(), huawei->CPID());
}
