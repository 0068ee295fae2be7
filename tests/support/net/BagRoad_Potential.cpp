#include "support/net/BagRoad_Potential.h"

#include "support/net/BagRoad.h"
#include "support/net/WireCodec.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace peers::potential {

std::optional<GeneUnlockRequest> ReadGeneUnlock(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    GeneUnlockRequest req;
    req.card.order = r.u8();
    req.card.index = r.u8();
    req.card.id = r.u16();
    req.item.order = r.u8();
    req.item.index = r.u8();
    req.item.id = r.u16();
    if (r.failed() || r.remaining() != 0) return std::nullopt;
    return req;
}

namespace {

using Reply = ServerPeer::Reply;
using Bags = BagRoad::Bags;

std::vector<Reply> Answer(std::uint8_t result, std::uint8_t order, const LoginData::CharCard& card,
                          std::vector<Reply> before) {
    std::vector<std::uint8_t> bytes = bagwire::characterRecord(order, card);
    bytes[0] = result;
    before.push_back({5, 38, std::move(bytes)});
    return before;
}

std::vector<Reply> OnGeneUnlock(const GeneRules& rules, BagRoad& road, Bags& bags, const wire::ClientFrame& frame) {
    const std::optional<GeneUnlockRequest> read = ReadGeneUnlock(frame.payload);
    if (!read) {
        road.Note(frame, false, fmt::format("(5,38) {} bytes, 8 expected", frame.payload.size()));
        return {};
    }
    const GeneUnlockRequest& req = *read;
    LoginData::CharCard* card = bags.Character({req.card.order, req.card.index});
    if (!card || card->cardId != req.card.id) {
        road.Note(frame, false,
                  fmt::format("(5,38) card {} is not at {}/{}", req.card.id, req.card.order, req.card.index));
        return {};
    }
    auto refuse = [&](std::string why) {
        road.Note(frame, false, std::move(why));
        return Answer(0, req.card.order, *card, {});
    };
    if (rules.refuseAll) return refuse(fmt::format("(5,38) card {} refused as scripted", card->cardId));
    const auto row = rules.rows.find(card->cardId);
    if (row == rules.rows.end()) return refuse(fmt::format("(5,38) card {} has no gene row", card->cardId));
    const GeneRow& gene = row->second;
    if (req.item.id != gene.itemID)
        return refuse(fmt::format("(5,38) item {}, the row needs {}", req.item.id, gene.itemID));
    LoginData::ItemCard* item = bags.Item({req.item.order, req.item.index});
    if (!item || item->id != req.item.id)
        return refuse(fmt::format("(5,38) item {} is not at {}/{}", req.item.id, req.item.order, req.item.index));
    if (item->count < gene.itemCount)
        return refuse(fmt::format("(5,38) item {} owned {}, needs {}", item->id, item->count, gene.itemCount));
    if (bags.coins < gene.cost) return refuse(fmt::format("(5,38) costs {} coins, {} owned", gene.cost, bags.coins));

    std::vector<Reply> out;
    item->count = static_cast<std::uint16_t>(item->count - gene.itemCount);
    if (item->count == 0) {
        auto& page = bags.items.orders[req.item.order - 1u];
        std::erase_if(page, [&](const LoginData::ItemCard& c) { return c.index == req.item.index; });
        out.push_back({5, 13, wire::Writer().u8(req.item.order).u8(req.item.index).u16(req.item.id).bytes()});
    } else {
        wire::Writer w;
        w.u8(req.item.order).u8(req.item.index).u16(item->id).u32(item->sn).u8(0xEE).u16(item->count);
        w.u32(0xEEEEEEEE).u16(0xEEEE);
        out.push_back({5, 14, w.bytes()});
    }
    bags.coins -= gene.cost;
    out.push_back({3, 0, wire::Writer().u16(5).u32(bags.coins).bytes()});
    const std::uint16_t before = card->cardId;
    card->cardId = gene.upgradeCardID;
    road.Note(frame, true,
              fmt::format("card {} at {}/{} unlocked to {} for {} of item {} and {} coins", before, req.card.order,
                          req.card.index, card->cardId, gene.itemCount, gene.itemID, gene.cost));
    return Answer(1, req.card.order, *card, std::move(out));
}

}  // namespace

void AddGeneUnlock(BagRoad& road, std::shared_ptr<const GeneRules> rules) {
    if (!rules) rules = std::make_shared<const GeneRules>();
    road.Handle(5, 38,
                [rules](BagRoad& r, Bags& b, const wire::ClientFrame& f) { return OnGeneUnlock(*rules, r, b, f); });
}

}  // namespace peers::potential

namespace peers {

void AddPotential(BagRoad& road) { potential::AddGeneUnlock(road, std::make_shared<const potential::GeneRules>()); }

}  // namespace peers
