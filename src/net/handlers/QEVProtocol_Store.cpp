// Main 14, the store side: gacha states and draws, product states and the purchases paid with crystals, store
// items, exchanges, item timers, exchange timers and the crystal list.

#include "battle/BattlePhaseCtrl.h"
#include "data/GLuckyBagQueue.h"
#include "data/ReplyNotice.h"
#include "data/THomeReplies.h"
#include "data/TOfferReplies.h"
#include "data/TStoreReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/EventAnalysis.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/ShopTexts.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageRound.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace QEVProtocol_Store_cpp {

// For an item of this kind, Param(0) is the id of the bag, which is what ties it to a cached
// opening.
constexpr std::uint8_t KIND_LUCKY_BAG = 8;

// Constexpr, so that an enum value can stand as a case label against the raw ushort type of a
// message.
constexpr std::uint16_t Key(EProductType type) { return static_cast<std::uint16_t>(type); }

// The count is the new total of purchases, not a step of one: callers raise or set the stored
// counter and pass its value. Bag 1 is characters, 2 weapons, 3 armour and 5 friend slots.
void CountBagBuy(std::uint8_t bag, std::uint32_t count) {
    GMissionMgr::UpdateMissionCond(EMissionCond::BuyBag, bag, count);
}
// Unlike the bags, each purchase counts as 1. The kinds used below are 1 for AP, 2 for rob, 3 for
// PvP, 4 for defence and 5 for interactions.
void CountEnergyBuy(std::uint8_t kind) { GMissionMgr::UpdateMissionCond(EMissionCond::BuyEnergy, kind, 1); }

void RefreshFriendCount() { ReplyNotice<TFriendSlotsBought>::Publish({}); }

// n pairs of ushort id and uint seconds.
template <class Update>
void ReadTimers(PacketData& pd, const char* what, Update update) {
    // The whole list is read before the first update, so a cut message changes no timer at all.
    const auto timers = pd.ReadList<std::uint16_t, std::pair<std::uint16_t, std::uint32_t>>();
    if (MsgCutShort(pd, what)) return;
    for (const auto& [id, secs] : timers) update(id, secs);
}

// A lucky bag among a draw's rewards stands for the prizes the server opened for it just before: the first
// cached opening of that bag gives its prizes and is used up. A bag with no opening cached adds nothing.
std::vector<TCommItemData> OpenDrawnLuckyBags(const std::vector<TCommItemData>& items) {
    // Order is kept, and the prizes take the place of their bag. With items {sword, bag 30, bag
    // 30} and two cached openings A and B of bag 30, the result is the sword, A's prizes, then B's
    // prizes, and both openings are gone from the cache.
    std::vector<TCommItemData> rewards;
    auto& cache = GData::LuckyBagPrizeCache;
    for (const TCommItemData& item : items) {
        if (item.itemKind != KIND_LUCKY_BAG) {
            rewards.push_back(item);
            continue;
        }
        const auto opened = std::find_if(cache.begin(), cache.end(),
                                         [&](const TLuckyBagOpenData& bag) { return bag.luckyBagId == item.Param(0); });
        if (opened == cache.end()) {
            engine::logf(engine::LogLevel::Warning, "QEVProtocol", "lucky bag {} of a draw was not opened; left out",
                         item.Param(0));
            continue;
        }
        // Entries of kind 0 hold no prize and are passed over.
        for (const TCommItemData& prize : opened->luckyBagPrizeAy)
            if (prize.itemKind != 0) rewards.push_back(prize);
        // Erased only after its prizes are copied, because the iterator points into the cache.
        // Using it up lets a second bag with the same id find the next opening; the search starts
        // afresh for each item, so no iterator outlives the erase.
        cache.erase(opened);
    }
    return rewards;
}

// The exchange's box; its button shows the lucky-bag notice of the item the store still has selected.
void ShowExchangeDone() {
    // The notice goes out when the button is pressed, not when the box appears.
    UI_MsgBox::Inst()->ShowOneBtnMsg(
        ShopTexts::Exchanged, [](const std::vector<std::int32_t>&) { ReplyNotice<TExchangeSeen>::Publish({}); }, {});
}

// The lucky-bag screen with every opening the exchange brought (an exchange of several bags brings one each), in
// the order they came. They are used up once shown, so that a later exchange does not show them again.
void ShowExchangedLuckyBags() {
    auto& cache = GData::LuckyBagPrizeCache;
    // Emptied first, so that openings left from an earlier showing are not played again.
    GLuckyBagQueue::ResetData();
    bool any = false;
    for (const TLuckyBagOpenData& bag : cache) {
        // The queue may turn an opening down; it is then logged and skipped while the rest are
        // still queued. The screen is shown only if at least one was taken.
        if (GLuckyBagQueue::AddOpening(bag)) {
            any = true;
            continue;
        }
        engine::logf(engine::LogLevel::Warning, "QEVProtocol", "lucky bag opening of kind {} is not shown", bag.kind);
    }
    // Clears the openings that were turned down too, so the next exchange starts with an empty
    // cache.
    cache.clear();
    if (any) UI_LuckyBag::Inst()->Show(true);
}

}  // namespace QEVProtocol_Store_cpp

void QEVProtocol::NetMsg_014_000(PacketData& pd) {
    const auto gachaId = pd.Get<std::uint16_t>();
    const auto a = pd.Get<std::uint8_t>();
    const auto b = pd.Get<std::uint8_t>();
    // Only when both bytes are 1 does the message go on with the saved state. In any other case it
    // ends here, and the machine's entry is removed below.
    const bool stored = a == 1 && b == 1;
    TGachaSave save;
    if (stored) {
        save.GachaID = gachaId;
        save.Ticket = pd.Get<std::uint16_t>();
        save.NormalOrderTicket = pd.Get<std::uint16_t>();
        save.RareOrderTicket = pd.Get<std::uint16_t>();
        save.Step = pd.Get<std::uint8_t>();
        save.Save = pd.Get<std::uint8_t>();
    }
    // One check covers both forms, and it stands before the table is touched: a cut message
    // neither stores nor erases.
    if (MsgCutShort(pd, "the gacha state (14,0)")) return;
    auto& dic = GData::mGachaSaveDic;
    if (stored) {
        // A save slot belongs to one machine at a time: the machine that held it before gives it up.
        std::uint16_t holder = 0;
        // The holder is only noted inside the loop and erased after it, since erasing during the
        // walk would invalidate the iteration. If machine 5 holds slot 2 and machine 7 arrives
        // with slot 2, entry 5 goes and 7 is stored. If 7 held the slot itself, it is simply
        // stored anew.
        for (const auto& [id, other] : dic) {
            if (other.Save == save.Save) {
                holder = id;
                break;
            }
        }
        dic.erase(holder);
        dic.insert_or_assign(gachaId, save);
    } else {
        dic.erase(gachaId);
    }
    ReplyNotice<TGachaStateStored>::Publish({});
}

void QEVProtocol::NetMsg_014_001(PacketData& pd) {
    const auto serverTime = pd.Get<std::uint32_t>();
    const auto flag = pd.Get<std::uint8_t>();
    const auto firstPrice = pd.Get<std::uint16_t>();
    const auto secondPrice = pd.Get<std::uint16_t>();
    const auto thirdPrice = pd.Get<std::uint16_t>();
    const auto rookieSecs = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "the gacha time and prices (14,1)")) return;
    // The message gives seconds left; what is kept is the end on the client's own running clock.
    // With the clock at 1000 and 3600 seconds left, 4600 is stored, so readers must subtract the
    // current clock value.
    GData::mRookieRemainTime = GFunction::GetRealTimeTotalSecs() + rookieSecs;
    GData::mGachaFlag = flag;
    ReplyNotice<TGachaHint>::Publish({flag});
    // The server time and the prices are not stored here. They travel only in this notice, so a
    // listener that needs them later has to keep them.
    ReplyNotice<TGachaTimes>::Publish({serverTime, firstPrice, secondPrice, thirdPrice});
}

void QEVProtocol::NetMsg_014_002(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the draw result (14,2)")) return;
    if (result != 0) {
        // Zero stands for no text: a refusal with a result other than 1, 2 or 3 ends without a
        // box.
        std::int32_t text = 0;
        if (result == 1) text = 20141;
        if (result == 2) text = 15049;
        if (result == 3) text = 50012;
        if (text != 0) UI_MsgBox::ShowOk(text);
        return;
    }
    const auto drawKind = pd.Get<std::uint8_t>();
    const auto n = pd.Get<std::uint8_t>();
    std::vector<std::uint16_t> drawn;
    std::vector<TCommItemData> items;
    if (n == 0) {
        // An empty draw still carries one byte here. It is read and dropped, so that a message cut
        // at this byte is noticed.
        pd.Get<std::uint8_t>();
    } else {
        drawn = pd.ReadItems(n, [](PacketData& p) { return p.Get<std::uint16_t>(); });
        const auto c = pd.Get<std::uint8_t>();
        // The item list is present only when this byte is 2 or more; reading it for 0 or 1 would
        // run past the end of the message.
        if (c >= 2) items = pd.ReadList<std::uint8_t, TCommItemData>();
    }
    if (MsgCutShort(pd, "the draw result (14,2)")) return;
    UI_NoviceTeaching::CheckNovice(202, 205);
    if (n == 0) {
        UI_MsgBox::ShowOk(ShopTexts::DrawNothing);
        return;
    }
    // Must stay behind the cut check: it uses up cached openings, which a broken message would
    // otherwise lose.
    std::vector<TCommItemData> rewards = QEVProtocol_Store_cpp::OpenDrawnLuckyBags(items);
    ReplyNotice<TGachaDrawn>::Publish({drawKind, std::move(drawn), std::move(rewards)});
    // The mission counts the n drawn entries, not the rewards, whose number changes when bags are
    // opened. The machine comes from mHireGachaID, not from this message.
    GMissionMgr::UpdateMissionCond(EMissionCond::Hire, static_cast<std::uint32_t>(GMissionMgr::mHireGachaID), n);
}

void QEVProtocol::NetMsg_014_013(PacketData& pd) {
    const std::vector<TStoreSave> saves = pd.ReadList<std::uint8_t, TStoreSave>();
    if (MsgCutShort(pd, "the product states (14,13)")) return;
    // Merged by product id: products the message does not name keep their state.
    for (const TStoreSave& save : saves) GData::mStoreSaveDic.insert_or_assign(save.ProductID, save);
    // The totals are built up with +=, so without the clear each message would add the same
    // purchases again. Two products sharing prestige id 9, bought 2 and 1 times, give 3; a product
    // with prestige id 0 belongs to no total.
    GData::mPrestigeBoughtDic.clear();
    for (const auto& [id, product] : GData::mProductSaveDic) {
        const std::uint16_t prestige = GFunction::GetStoreData(id).PrestigeID;
        if (prestige != 0) GData::mPrestigeBoughtDic[prestige] += product.Bought;
    }
}

void QEVProtocol::NetMsg_014_014(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto type = pd.Get<std::uint16_t>();
    // The fields some types carry behind the type.
    std::uint8_t friendCount = 0;
    std::uint32_t nameChanged = 0;
    // The extra field comes only with a success, and only for these two types: one byte for friend
    // slots, one uint for the name change. Reading it in other cases would make a whole message
    // look cut.
    if (result == 0 && type == static_cast<std::uint16_t>(EProductType::FriendExpand))
        friendCount = pd.Get<std::uint8_t>();
    if (result == 0 && type == static_cast<std::uint16_t>(EProductType::ChangeName))
        nameChanged = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "the product purchase answer (14,14)")) return;

    const bool inRound = GStageRound::IsNowStageRound();
    if (result != 0) {
        // During a stage round no box is shown, neither for this refusal nor for the finished
        // purchase at the end.
        if (!inRound) UI_MsgBox::ShowOk(ShopTexts::PayFailed);
        // A refused continue would leave the lost battle in its dialog for good.
        if (type == QEVProtocol_Store_cpp::Key(EProductType::BattleReborn)) BattlePhaseCtrl::continueRefused();
        return;
    }
    switch (type) {
        case 1:  // the adventure map's resources
            GStageAdvMgr::FullRes(0);
            GStageAdvMgr::FullRes(1);
            GStageAdvMgr::IsAddRes = true;
            UI_MsgBox::ShowOk(ShopTexts::AdventureRefilled);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::CharExpand):
            // Raised first and then passed, so the mission gets the new total: a fifth purchase
            // turns 4 into 5 and reports 5. The message brings no count for this type.
            QEVProtocol_Store_cpp::CountBagBuy(1, ++GData::mPlayerCharBagBuyCount);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::WeaponExpand):
            QEVProtocol_Store_cpp::CountBagBuy(2, ++GData::mPlayerWeaponBagBuyCount);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::EquipExpand):
            QEVProtocol_Store_cpp::CountBagBuy(3, ++GData::mPlayerArmorBagBuyCount);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::FriendExpand):
            // Here the server sends the total, so it is stored as it comes and not raised by one.
            // It is stored before the refresh notice, whose listeners may read it.
            GData::mRoleData.mFriendExpandCount = friendCount;
            QEVProtocol_Store_cpp::RefreshFriendCount();
            QEVProtocol_Store_cpp::CountBagBuy(5, friendCount);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::APRecover):
            QEVProtocol_Store_cpp::CountEnergyBuy(1);
            if (inRound) GStageRound::RecieveAp();
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::PvPAP): QEVProtocol_Store_cpp::CountEnergyBuy(3); break;
        case QEVProtocol_Store_cpp::Key(EProductType::RobAP): QEVProtocol_Store_cpp::CountEnergyBuy(2); break;
        case QEVProtocol_Store_cpp::Key(EProductType::BattleReborn):
            // The round hears of the revival before the battle itself goes on.
            if (inRound) GStageRound::RecieveRebornBattle(true);
            BattlePhaseCtrl::battleLoseContinue();
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::InteractCount):
            ReplyNotice<TInteractCountRestored>::Publish({});
            QEVProtocol_Store_cpp::CountEnergyBuy(5);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::DefenceAP): QEVProtocol_Store_cpp::CountEnergyBuy(4); break;
        case QEVProtocol_Store_cpp::Key(EProductType::ChangeName):
            ReplyNotice<TNameChanged>::Publish({});
            // Turns the server's Unix time of the change into a point 24 hours later on the
            // client's clock. Changed at 1000000 with the time now 1003600, 82800 seconds remain;
            // with the clock at 5000, 87800 is stored. The sum is in doubles, so a change longer
            // ago gives a point in the past instead of wrapping.
            GData::mChangeNameTime =
                GFunction::GetRealTimeTotalSecs() +
                (static_cast<double>(nameChanged) + 24.0 * 3600.0 - GFunction::GetUtcNowTimeUnix());
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::MaxChar):
            // The max types set the counter to a fixed value whatever it was before: 20 for the
            // three bags, 10 for friend slots. The mission gets that same total.
            GData::mPlayerCharBagBuyCount = 20;
            QEVProtocol_Store_cpp::CountBagBuy(1, 20);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::MaxWeapon):
            GData::mPlayerWeaponBagBuyCount = 20;
            QEVProtocol_Store_cpp::CountBagBuy(2, 20);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::MaxEquip):
            GData::mPlayerArmorBagBuyCount = 20;
            QEVProtocol_Store_cpp::CountBagBuy(3, 20);
            break;
        case QEVProtocol_Store_cpp::Key(EProductType::MaxFriend):
            GData::mRoleData.mFriendExpandCount = 10;
            QEVProtocol_Store_cpp::RefreshFriendCount();
            QEVProtocol_Store_cpp::CountBagBuy(5, 10);
            break;
        default: break;
    }
    const bool toMax = type >= 16 && type <= 19;
    // Asks the server for the product's new state. Types 16 to 19 ask for all products, any other
    // type only for itself. A type without a case above also gets here, so it is refreshed too.
    GFunction::AskProduct(toMax ? EProductType::All : static_cast<EProductType>(type), nullptr);
    // These three get no closing box, in or out of a round.
    const bool quiet = type == QEVProtocol_Store_cpp::Key(EProductType::BattleReborn) ||
                       type == QEVProtocol_Store_cpp::Key(EProductType::InteractCount) ||
                       type == QEVProtocol_Store_cpp::Key(EProductType::ChangeName);
    if (!quiet && !inRound) UI_MsgBox::ShowOk(ShopTexts::PurchaseDone);
}

void QEVProtocol::NetMsg_014_016(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    pd.Get<std::uint16_t>();
    // The items are read only so that a cut in the list shows; nothing here uses them. Success is
    // 1 in this message, whereas the product purchase (14,14) uses 0.
    if (result == 1) pd.ReadList<std::uint8_t, TCommItemData>();
    if (MsgCutShort(pd, "the store item answer (14,16)")) return;
    UI_MsgBox::ShowOk(result == 1 ? ShopTexts::PurchaseDone : ShopTexts::PayFailed);
    // Sent after a refusal as well, so a listener must not take it as proof of a purchase.
    ReplyNotice<TStoreItemAnswered>::Publish({});
}

void QEVProtocol::NetMsg_014_017(PacketData& pd) {
    // The update function is called once per pair, in the order of the message.
    QEVProtocol_Store_cpp::ReadTimers(pd, "the item timers (14,17)", GFunction::UpdateProductSecs);
}

void QEVProtocol::NetMsg_014_019(PacketData& pd) {
    QEVProtocol_Store_cpp::ReadTimers(pd, "the exchange timers (14,19)", GFunction::UpdateExchangeSecs);
}

void QEVProtocol::NetMsg_014_018(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto exchangeId = pd.Get<std::uint16_t>();
    if (result == 1) pd.ReadList<std::uint8_t, TCommItemData>();
    if (MsgCutShort(pd, "the exchange answer (14,18)")) return;
    // A refused exchange ends without a box or a notice. The test comes after the cut check, so a
    // broken message is still reported whatever its result says.
    if (result != 1) return;
    const std::array<std::int32_t, 1> event{exchangeId};
    EventAnalysis::SendServerEventLog(EventAnalysis::EventType::Exchange, event);
    // The openings arrive separately and must already be in the cache by now. With none there the
    // exchange gets its plain box; otherwise the lucky bag screen takes the place of that box.
    if (GData::LuckyBagPrizeCache.empty())
        QEVProtocol_Store_cpp::ShowExchangeDone();
    else
        QEVProtocol_Store_cpp::ShowExchangedLuckyBags();
}

void QEVProtocol::NetMsg_014_020(PacketData& pd) {
    // Three groups of one byte and one ushort. The bytes are dropped, but have to be read to reach
    // the values behind them.
    pd.Get<std::uint8_t>();
    const auto secondMonthly = pd.Get<std::uint16_t>();
    pd.Get<std::uint8_t>();
    const auto firstMonthly = pd.Get<std::uint16_t>();
    pd.Get<std::uint8_t>();
    const auto weekly = pd.Get<std::uint16_t>();
    // Read into a local array, so the stored flags are replaced together or, with a cut message,
    // not at all.
    std::array<std::uint8_t, 3> firstCharge{};
    for (std::uint8_t& v : firstCharge) v = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the crystal list (14,20)")) return;
    GData::mFirstChargeSaveAy = firstCharge;
    // The order changes here: the message has the second monthly value first, while the notice
    // gives first monthly, second monthly, weekly.
    ReplyNotice<TCrystalList>::Publish({{firstMonthly, secondMonthly, weekly}});
}
