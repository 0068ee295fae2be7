// Main 14, the offers: level presents, pay bags, first purchase, new and novice pay bags, the credit of a
// real-money purchase, the roulette, the card days and the home assistant.

#include "data/GRoleStore.h"
#include "data/GRotaryWheel.h"
#include "data/ReplyNotice.h"
#include "data/TOfferReplies.h"
#include "data/TRotaryItemInfo.h"
#include "engine/core/Log.h"
#include "engine/time/FrameClock.h"
#include "net/handlers/AskedReply.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/CashFlowManager.h"
#include "platform/EventAnalysis.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/GuildTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_CardPayBag.h"
#include "ui/shop/UI_FirstCharge.h"
#include "ui/shop/UI_NewPayBag.h"
#include "ui/shop/UI_NewPayBagExplain.h"
#include "ui/shop/UI_NovicePayBag.h"
#include "ui/shop/UI_PayBag.h"
#include "ui/shop/UI_RotaryTable.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A full page of the offers, over the current page, with both bars.
void OpenOfferPage(EPage page, UI_MainBottom::Action open, UI_MainBottom::Action close) {
    UI_MainBottom::Inst()->openLvAPage(page, std::move(open), std::move(close), u"", true, 1, true, true);
}

// The text of a new pay bag bought with game currency, by the server's result.
std::u16string NonCashResultText(std::uint8_t result) {
    static constexpr std::array<std::int32_t, 6> kReasons{0,
                                                          ShopTexts::MoneyShort,
                                                          ShopTexts::SaleEnded,
                                                          CommonTexts::ServerRefused,
                                                          GuildTexts::CreateResult4,
                                                          ShopTexts::BagFull};
    if (result == 0) return GFunction::GetCommStr(ShopTexts::PurchaseDone);
    if (result >= kReasons.size()) return {};
    return GFunction::GetCommStr(ShopTexts::PayFailed) + u"\n" + GFunction::GetCommStr(kReasons[result]);
}

// A real-money bundle the server allows (the answer's second byte 1) may be credited by the server's (14,21) at
// once, without the credit request the store's purchase would send: that credit is asked for too.
void AwaitCreditOfAllowed(QEVSocket& socket, const PacketData& pd) {
    const auto at = static_cast<std::size_t>(pd.Index()) + 1;
    if (socket.HandlingAnswer() && at < static_cast<std::size_t>(pd.Size()) && pd.Data()[at] == 1)
        socket.NoteAsked(14, 21);
}

void SendCardDaysAsk() {
    auto request = std::make_shared<PacketData>();
    GFunction::SendAndWait(request, 14, 26, true);
}

// The purchase box. Whether the purchase was a level present is settled when the credit arrives, so that a box
// replaced before it is pressed loses only its screen refresh, never the present.
void ShowCreditBox(std::int32_t text, bool lvPresentBought) {
    UI_MsgBox::Inst()->ShowOneBtnMsg(text,
                                     [lvPresentBought](const std::vector<std::int32_t>&) {
                                         if (lvPresentBought) ReplyNotice<TLvPresentBought>::Publish({});
                                         if (UI_PrestigePoint::IsNeedOpen()) UI_PrestigePoint::Inst()->Show(true);
                                     },
                                     {});
}

void CreditPurchase(std::uint32_t point) {
    const bool premium = point == 4 || point == 15 || point == 17;
    const std::int32_t baseText = premium ? ShopTexts::PayBagBought : ShopTexts::PurchaseDone;
    const bool payBagCounted = GFunction::UpdateNowPayBuyCount(point);
    ReplyNotice<TPayBagCountChanged>::Publish({});
    ReplyNotice<TStoreBonusChanged>::Publish({});
    if (UI_CardPayBag::ExistAndVisible()) SendCardDaysAsk();
    ReplyNotice<TPurchaseCredit>::Publish({true});
    const bool newPayBag = GFunction::ChkIsPointInNewPayBagData(point);
    ReplyNotice<TFirstPurchaseChanged>::Publish({});
    const std::array<std::int32_t, 1> event{static_cast<std::int32_t>(point)};
    EventAnalysis::SendServerEventLog(EventAnalysis::EventType::Purchase, event);
    EventAnalysis::FirebaseEventLog(EventAnalysis::EventType::Purchase, event);
    EventAnalysis::AttributionEventLog(EventAnalysis::EventType::Purchase, event);
    EventAnalysis::FacebookPurchaseEventLog(static_cast<std::int32_t>(point));
    const bool lvPresentBought = GFunction::UpdateLvPresent(point);
    ShowCreditBox(payBagCounted || newPayBag ? ShopTexts::PayBagBought : baseText, lvPresentBought);
}

// Reads byte n, then n entries; a list cut short gives what was read whole and leaves the read error set.
std::vector<TNewPayBagEntry> ReadNewPayBagList(PacketData& pd) {
    std::vector<TNewPayBagEntry> list;
    const auto n = pd.Get<std::uint8_t>();
    for (int i = 0; i < n; ++i) {
        TNewPayBagEntry entry;
        entry.id = pd.Get<std::uint8_t>();
        entry.count = pd.Get<std::uint8_t>();
        entry.seconds = pd.Get<std::uint32_t>();
        if (pd.HasReadError()) break;
        list.push_back(entry);
    }
    return list;
}

std::optional<TPayBagCanBuy> ReadCanBuy(PacketData& pd, const char* reader) {
    TPayBagCanBuy answer;
    answer.id = pd.Get<std::uint8_t>();
    answer.answer = pd.Get<std::uint8_t>();
    if (pd.CutShort(reader, "the can-buy answer")) return std::nullopt;
    return answer;
}

}  // namespace

void QEVProtocol::NetMsg_014_006(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the level present answer (14,6)")) return;
    ReplyNotice<TLvPresentClaim>::Publish({result});
    ReplyNotice<TEventListChanged>::Publish({});
}

void QEVProtocol::NetMsg_014_007(PacketData& pd) {
    if (!GData::mPlayerLoginInfo.NotInReview) return;
    struct TEntry {
        std::uint8_t id, bought;
        std::int32_t secs;
    };
    const auto n = pd.Get<std::uint8_t>();
    const std::vector<TEntry> entries = pd.ReadItems(n, [](PacketData& p) {
        const auto id = p.Get<std::uint8_t>();
        const auto bought = p.Get<std::uint8_t>();
        return TEntry{id, bought, p.Get<std::int32_t>()};
    });
    if (MsgCutShort(pd, "the pay bag list (14,7)")) return;
    GData::mNowPayBagCount = n;
    GData::mNowPayBagTime.clear();
    GData::mNowPayBagData.clear();
    for (const TEntry& e : entries) GFunction::RecievePayBag(e.id, e.bought, e.secs);
    GFunction::SortPayBagList();
    // On the monotonic clock (100 ns ticks), so that a changed device clock moves no offer's end.
    GData::mPayBagTimeTicks = GTimes::GetRealTimeTicks();
    ReplyNotice<TPayBagListStored>::Publish({});
}

// Byte result (0 claimed).
void QEVProtocol::NetMsg_014_008(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("UI_FirstCharge", "the first-purchase claim answer")) return;
    // The gifts are the player's from the answer on, whatever the dialog does with it.
    if (result == 0) GFunction::SetBit0_7(GData::mRoleData.playerFlag2, 6, 1);
    ReplyNotice<TFirstChargeClaim>::Publish({result});
}

// The counted tiers, each a counted list of rewards; int buyers; the counted latest buyers (uint id, string name).
void QEVProtocol::NetMsg_014_009(PacketData& pd) {
    TFirstChargeList list;
    list.tiers = pd.ReadList<std::uint8_t>([](PacketData& p) { return p.ReadList<std::uint8_t, TCommItemData>(); });
    list.buyers = pd.Get<std::int32_t>();
    list.names = pd.ReadList<std::uint8_t, std::pair<std::uint32_t, std::u16string>>();
    if (pd.CutShort("UI_FirstCharge", "the first-purchase list")) return;
    UI_FirstCharge::Inst()->ReceiveRewardList(std::move(list));
}

void QEVProtocol::NetMsg_014_010(PacketData& pd) {
    const auto kind = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the pay bag list (14,10)")) return;
    if (kind != 1) {
        // The offer screens read the list themselves: it is known whole, on a copy, before anything changes.
        PacketData whole = pd;
        const std::vector<TNewPayBagEntry> list = ReadNewPayBagList(whole);
        if (MsgCutShort(whole, "the new pay bag list (14,10)")) return;
        GData::mNovicePayBagList.clear();
        GData::mPayBagSendKind = kind;
        if (UI_NewPayBag::IsExist()) {
            UI_NewPayBag::Inst()->OpenUI(list);
            return;
        }
        if (UI_NewPayBagExplain::IsExist()) {
            ReplyNotice<TNewPayBagRefresh>::Publish({list});
            return;
        }
        GData::mNewPayBagIDDic.clear();
        GData::mNewPayBagCount = static_cast<std::int32_t>(list.size());
        for (const TNewPayBagEntry& e : list) GData::mNewPayBagIDDic.try_emplace(e.id, e.id);
        GData::ChkNewPayBagHasChange();
        return;
    }
    const auto n = pd.Get<std::uint8_t>();
    std::vector<TNovicePayBag> bags = pd.ReadItems(n, [&](PacketData& p) {
        const auto id = p.Get<std::uint8_t>();
        const auto bought = p.Get<std::uint8_t>();
        const auto secs = p.Get<std::int32_t>();
        const auto row = GData::mNewPayBagDataDic.find(id);
        TNovicePayBag bag;
        bag.paybagId = id;
        bag.buyCount = row != GData::mNewPayBagDataDic.end() && bought <= row->second.count
                           ? static_cast<std::uint8_t>(row->second.count - bought)
                           : 0;
        bag.overageTime = secs;
        return bag;
    });
    if (MsgCutShort(pd, "the novice pay bag list (14,10)")) return;
    GData::mPayBagSendKind = kind;
    GData::mNovicePayBagList = std::move(bags);
    if (n == 0) GData::mNovicePayBagTime = 0;
    if (UI_NovicePayBag::ExistAndVisible()) {
        ReplyNotice<TNovicePayBagsStored>::Publish({});
    } else if (UI_NewPayBagExplain::ExistAndVisible()) {
        // What follows the novice entries, if anything, is a list for the page.
        std::optional<std::vector<TNewPayBagEntry>> rest;
        if (pd.Index() < pd.Size()) {
            rest = ReadNewPayBagList(pd);
            if (pd.CutShort("UI_NewPayBagExplain", "the bundle list")) return;
        }
        ReplyNotice<TNewPayBagRefresh>::Publish({std::move(rest)});
    } else {
        OpenOfferPage(
            EPage::NOVICE_PAYBAG, [] { UI_NovicePayBag::Inst()->OpenNovicePayBag(); },
            [] { UI_NovicePayBag::CloseAndDestroy(); });
    }
}

void QEVProtocol::NetMsg_014_011(PacketData& pd) {
    AwaitCreditOfAllowed(*this, pd);
    // Byte bundle id, byte answer, read by each page in turn: the second reads what follows the first's.
    if (UI_NovicePayBag::ExistAndVisible()) {
        if (const auto answer = ReadCanBuy(pd, "UI_NovicePayBag")) ReplyNotice<TNovicePayBagCanBuy>::Publish({*answer});
    }
    if (UI_NewPayBagExplain::IsExist()) {
        if (const auto answer = ReadCanBuy(pd, "UI_NewPayBagExplain")) ReplyNotice<TPayBagCanBuy>::Publish(*answer);
    }
}

void QEVProtocol::NetMsg_014_012(PacketData& pd) {
    AwaitCreditOfAllowed(*this, pd);
    const auto paybagId = pd.Get<std::uint8_t>();
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the pay bag check (14,12)")) return;
    if (result != 1) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::OfferUnavailable,
                                         [](const std::vector<std::int32_t>&) {
                                             if (UI_PayBag::ExistAndVisible()) UI_PayBag::CloseAndDestroy();
                                         },
                                         {});
        return;
    }
    const auto& list = GData::mNowPayBagData;
    const auto bag = std::find_if(list.begin(), list.end(), [&](const TPayBag& b) { return b.paybagId == paybagId; });
    if (bag == list.end()) {
        engine::logf(engine::LogLevel::Warning, "QEVProtocol", "pay bag {} is not on offer; nothing bought", paybagId);
        return;
    }
    CashFlowManager::Inst()->BuyProduct(bag->productId.str(), ECashFlowType::None);
}

void QEVProtocol::NetMsg_014_015(PacketData& pd) {
    pd.Get<std::uint8_t>();
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the new pay bag purchase (14,15)")) return;
    // The text only for a page that shows it: a text the tables lack is warned of once it is needed.
    if (UI_NewPayBagExplain::ExistAndVisible())
        ReplyNotice<TNonCashPurchase>::Publish({result == 0, NonCashResultText(result)});
}

void QEVProtocol::NetMsg_014_021(PacketData& pd) {
    if (!AnsweredRequest(*this, "the purchase credit (14,21)")) return;
    const auto point = pd.Get<std::uint32_t>();
    const auto flag = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the purchase credit (14,21)")) {
        // The purchase stays in the purchase manager's records and is sent again; the loading ends.
        QuickLoadingEff::LoadingEnd();
        return;
    }
    if (flag == 1) GFunction::SetBit0_7(GData::mRoleData.playerFlag2, 5, 1);
    // A Huawei payment asks until credited: its answers go to its wait, also where Google is the formal store.
    const bool huawei =
        CashFlowManager::FormalPlatform() == ECashFlowType::Huawei || CashFlowManager::Inst()->HuaweiWaitsForCredit();
    if (point != 0) {
        CreditPurchase(point);
    } else {
        if (!huawei) UI_MsgBox::ShowOk(ShopTexts::CreditFailed);
        ReplyNotice<TPurchaseCredit>::Publish({false});
    }
    if (huawei) CashFlowManager::Inst()->CheckAddPoint(point != 0);
    CashFlowManager::Inst()->CreditAnswered(point != 0);
    QuickLoadingEff::LoadingEnd();
}

void QEVProtocol::NetMsg_014_022(PacketData& pd) {
    const auto eventId = pd.Get<std::uint16_t>();
    const auto total = pd.Get<std::uint8_t>();
    const auto current = pd.Get<std::uint8_t>();
    const auto nextSecs = pd.Get<std::uint32_t>();
    const auto tickets = pd.Get<std::uint32_t>();
    std::vector<TRotaryItemInfo> items = pd.ReadList<std::uint8_t, TRotaryItemInfo>();
    const auto maxChance = pd.Get<std::uint16_t>();
    const auto chance = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "the roulette entry (14,22)")) return;
    GData::mRoleData.RotaryCountTotal = total;
    GData::mRoleData.RotaryCountCurrent = current;
    GData::mRoleData.RotaryNextSeconds = nextSecs;
    GData::mSecondsFromGameStart = GFunction::GetRealTimeTotalSecs();
    if (UI_RotaryTable::ExistAndVisible()) {
        ReplyNotice<TRotaryEntered>::Publish({{eventId, tickets, std::move(items), maxChance, chance}});
        return;
    }
    GRotaryWheel::SetState(eventId, tickets, items, maxChance, chance);
    if (!AskedPageReply(*this, "the roulette entry (14,22)", EPage::ROLLET)) return;
    // The page opens with this entry's state, even when another entry arrived before it opened.
    TRotaryEnterState state{eventId, tickets, std::move(items), maxChance, chance};
    OpenOfferPage(
        EPage::ROLLET,
        [state] {
            GRotaryWheel::SetState(state.eventId, state.ticketNum, state.itemInfo, state.maxChance, state.chance);
            UI_RotaryTable::Inst()->Show(true);
        },
        [] { UI_RotaryTable::CloseAndDestroy(); });
}

void QEVProtocol::NetMsg_014_023(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the roulette spin (14,23)")) return;
    // Every refusal reaches the screen, known or not, so that it ends the spin instead of staying locked.
    if (result != 0) {
        ReplyNotice<TRotarySpun>::Publish({result});
        return;
    }
    const auto prizes = pd.Get<std::uint8_t>();
    std::vector<std::uint8_t> groups, ids;
    const int pairs = prizes == 1 ? 1 : prizes;
    pd.ReadItems(pairs, [&](PacketData& p) {
        groups.push_back(p.Get<std::uint8_t>());
        ids.push_back(p.Get<std::uint8_t>());
    });
    const auto chanceIdx = pd.Get<std::uint8_t>();
    const auto total = pd.Get<std::uint8_t>();
    const auto current = pd.Get<std::uint8_t>();
    const auto nextSecs = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "the roulette spin (14,23)")) return;
    GRoleStore::SetRotaryRoulette(total, current, nextSecs);
    ReplyNotice<TRotarySpun>::Publish({0, prizes != 1, std::move(groups), std::move(ids), chanceIdx});
    GMissionMgr::UpdateMissionCond(EMissionCond::Roollet, 0, 1);
}

void QEVProtocol::NetMsg_014_024(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    std::vector<TRotaryItemInfo> items;
    if (result == 0) items = pd.ReadList<std::uint8_t, TRotaryItemInfo>();
    if (MsgCutShort(pd, "the roulette change (14,24)")) return;
    if (result > 2) return;
    ReplyNotice<TRotaryChanged>::Publish({result, std::move(items)});
}

void QEVProtocol::NetMsg_014_026(PacketData& pd) {
    const auto secondMonthly = pd.Get<std::uint16_t>();
    const auto firstMonthly = pd.Get<std::uint16_t>();
    const auto weekly = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "the card days (14,26)")) return;
    if (UI_CardPayBag::ExistAndVisible()) {
        ReplyNotice<TCardDays>::Publish({firstMonthly, secondMonthly, weekly});
        return;
    }
    if (!AskedPageReply(*this, "the card days (14,26)", EPage::CARD_PAYBAG)) return;
    OpenOfferPage(
        EPage::CARD_PAYBAG,
        [firstMonthly, secondMonthly, weekly] {
            UI_CardPayBag::Inst()->OpenCardPayBag(firstMonthly, secondMonthly, weekly);
        },
        [] { UI_CardPayBag::CloseAndDestroy(); });
}

void QEVProtocol::NetMsg_014_032(PacketData& pd) {
    std::array<std::uint8_t, 25> flags{};
    for (std::uint8_t& f : flags) f = pd.Get<std::uint8_t>();
    const auto ids = pd.ReadList<std::uint16_t, std::uint16_t>();
    if (MsgCutShort(pd, "the assistant states (14,32)")) return;
    GData::mAssistantPreservedFlag = flags;
    auto& list = GData::mAssistantActivityList;
    for (const std::uint16_t id : ids)
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void QEVProtocol::NetMsg_014_033(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    std::uint16_t assistantId = 0;
    if (result == 0) assistantId = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "the assistant answer (14,33)")) return;
    if (result == 0) {
        // The home screen shows the assistant by its row: an id the table does not have is not taken.
        if (!GData::mAssistantDic.contains(assistantId)) {
            engine::logf(engine::LogLevel::Error, "QEVProtocol", "assistant {} is not in the table; dropped",
                         assistantId);
            ReplyNotice<TAssistantAnswer>::Publish({false});
            return;
        }
        GData::mCurrentAssistantID = assistantId;
        ReplyNotice<TAssistantAnswer>::Publish({true});
    } else if (result <= 2) {
        ReplyNotice<TAssistantAnswer>::Publish({false});
    }
}
