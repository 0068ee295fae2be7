// The gacha, store, reward, guild, tutorial, home and collection tables of the sample set: rewards name items
// 1..items and characters 1..characters; missions, homes and Live2D routines name characters 1..characters.

#include "app/GConst.h"
#include "content/build/FigureCharacters.h"
#include "support/billing/PricePoints.h"
#include "support/peers/MailRoad.h"
#include "support/peers/StoreTables.h"
#include "support/tables/GuideFeatureSample.h"
#include "support/tables/GuideSample.h"
#include "support/tables/SampleData.h"
#include "support/tables/SampleWrite.h"
#include "support/tables/ShopTables.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace support::sample {

namespace {

using C = GConst;
using namespace support::tables;
using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;

// A small local generator, so the set depends on the seed alone.
struct Gen {
    // The current state, seeded from the set's scale. It changes with each draw, so a value
    // depends on how many draws came before it, not on the row it ends up in.
    u32 s;
    // Gives a number from 0 to mod - 1. A mod of 0 gives 0, which spares the division, but the
    // state still moves on one step.
    u32 next(u32 mod) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every platform.
        // From seed 1 the first state is 1664525 + 1013904223 = 1015568748.
        s = s * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few steps, so the lowest eight are dropped
        // before the remainder is taken. State 1015568748 gives 3967065, and modulo 6 that is 3:
        // the first card of drawn gacha machine 1 in the small set is character 1 + 3 = 4.
        return mod ? (s >> 8) % mod : 0;
    }
};

namespace ShopSample_cpp {
// Joins the text and the id in plain decimal without padding: "btn" and 12 give "btn12".
std::u16string name(const char* what, int id) { return ascii(std::string(what) + std::to_string(id)); }
}  // namespace ShopSample_cpp

// Draws rewards and references that stay within the set's id ranges. A reward is a kind, a rarity
// and two parameters; the kinds drawn here are 2 for money, 5 for a character and 6 for an item.
// The ranges start at 1, so no draw yields the id 0 that stands for none.
struct Ids {
    // The highest item id and character id a draw may give. writeShopTables raises both to at
    // least 1, and writeHome divides by the character count.
    int items, characters;
    // A reference, not a copy: the writers have to continue one sequence. With a generator of its
    // own, each writer would start again from the same values.
    Gen& g;
    // Takes two draws, first the id and then the count of 1 to 5. The braces matter: a braced list
    // is evaluated from left to right, while the arguments of a plain function call have no fixed
    // order and could swap the two draws between compilers.
    TCommItemData item() { return {6, 1, {static_cast<int>(1 + g.next(static_cast<u32>(items))), 1 + int(g.next(5))}}; }
    TCommItemData character() {
        // The rarity of 1 to 5 is drawn before the id and independently of it, so the same
        // character can appear with different rarities in different rewards. The count is fixed at
        // 1.
        return {5, static_cast<u8>(1 + g.next(5)), {static_cast<int>(1 + g.next(static_cast<u32>(characters))), 1}};
    }
    // An amount from 100 to 5000 in steps of 100, in the second parameter. The first parameter
    // stays 0, and the callers whose screens need the money's kind named set it to 1 afterwards.
    TCommItemData money() { return {2, 0, {0, 100 * (1 + int(g.next(50)))}}; }
    // Characters, items and money come out about equally often: one chance in three for a
    // character, then an even choice between the other two. The number of draws depends on the
    // outcome: three for a character or money, four for an item.
    TCommItemData any() { return g.next(3) == 0 ? character() : (g.next(2) ? item() : money()); }
    u16 character16() { return static_cast<u16>(1 + g.next(static_cast<u32>(characters))); }
};

// Year in two digits, month, day and hour. These two dates bound most of the dated rows of this
// set.
constexpr TDate kOpen{24, 1, 1, 0};
constexpr TDate kClose{30, 12, 31, 23};

// The fixed machines of SampleData.h: cards are characters 1..6 or weapons 1..6, which every set holds.
void writeFixedGacha(std::vector<TGachaMachine>& machines, std::vector<TGachaStep>& steps,
                     std::vector<GachaPropRow>& rates) {
    namespace k = gacha;
    // Builds a machine with the values the fixed ones share, so that the code below states just
    // the differences. The name text has the machine's own id. The arguments after the id are its
    // order, the kind of thing it gives (0 characters, 1 weapons, 2 armour) and the currency it
    // takes.
    const auto base = [](u16 gachaId, u8 order, u8 hire, u16 consume) {
        TGachaMachine m{.GachaID = gachaId,
                        .GachaOrder = order,
                        .GachaNameID = gachaId,
                        .BannerName = ShopSample_cpp::name("gacha_banner", gachaId),
                        .TargetNum = 1,
                        .HireKind = hire,
                        .ConsumeType = consume,
                        .OneGachaPrice = 25,
                        .TenGachaPrice = 250,
                        .TicketIcon = u"UIr_017",
                        .TicketNameID = k::kTicketName,
                        .SaleType = 1,
                        .OpenDate = kOpen,
                        .CloseDate = kClose};
        for (u16 c = 1; c <= 6; ++c) m.CardAry.push_back(c);
        return m;
    };
    TGachaMachine crystal = base(k::kCrystal, 9, 0, 1);
    crystal.TargetNum = 2;
    crystal.Chance = 1;
    crystal.OrderTicketUsable = 1;
    // Ten-draw prices below the regular 250 that the base sets; the third entry is left at 0.
    crystal.TenTimesPrice = {150, 200, 0};
    crystal.OpenDate = {25, 6, 1, 0};
    TGachaMachine friendPoints = base(k::kFriend, 8, 0, 2);
    friendPoints.OneGachaPrice = 200;
    friendPoints.TenGachaPrice = 2000;
    // An empty date replaces the shared closing date, so this machine's row carries none.
    friendPoints.CloseDate = {};
    TGachaMachine step = base(k::kStep, 7, 0, 1);
    step.SaleType = 4;
    // Has to agree with the number of step rows added for this machine at the end of the function.
    step.StepNum = 3;
    TGachaMachine weapon = base(k::kWeapon, 6, 1, 1);
    weapon.TargetNum = 3;
    weapon.OrderTicketUsable = 1;
    TGachaMachine ticket = base(k::kTicket, 5, 0, k::kTicketCurrency);
    ticket.OneGachaPrice = 3;
    ticket.TenGachaPrice = 10;
    TGachaMachine medal = base(k::kMedal, 4, 2, 3);
    medal.CardAry.clear();
    // Armour ids lie above 50000, so these cards are 50001 to 50006, which still fit into 16 bits.
    // The shared list of 1 to 6 is cleared first because those numbers would name no armour.
    for (int a = 1; a <= 6; ++a) medal.CardAry.push_back(u16(armourId(a)));
    medal.CloseDate = {26, 12, 31, 23};
    TGachaMachine tutorial = base(k::kTutorial, 1, 0, 1);
    // The rows go out in ascending id, 10500 to 10506, which differs from the display order set
    // above. Each machine gets its rate row in the same pass, so none can be left without one.
    for (const TGachaMachine& m : {tutorial, crystal, friendPoints, step, weapon, ticket, medal}) {
        machines.push_back(m);
        GachaPropRow r{.gachaID = m.GachaID, .strID = k::kRateNote};
        // Pairs of a rarity and its weight, from the rarest down. The medal machine alone passes
        // the test below, as its first card is 50001; its extra 10000 brings the weights to
        // 1000000.
        r.rates = {{5, 30000}, {4, 100000}, {3, 860000}};
        // Keys 1 to 6 weigh rarities: only a card id above them can carry a weight of its own.
        if (m.CardAry.front() > 6) r.rates.push_back({m.CardAry.front(), 10000});
        rates.push_back(r);
    }
    // A step's key is the machine's id times 100 plus the step number, here 1050301 to 1050303,
    // which needs 32 bits. The second values are 3, 5 and 10, the third 50, 100 and 150.
    for (u32 s = 1; s <= 3; ++s) steps.push_back({u32(k::kStep) * 100 + s, u8(s == 3 ? 10 : s * 2 + 1), u16(50 * s)});
}

// Writes the gacha, store, exchange, package, bag, level and wheel tables. In each list the drawn
// rows come first and the fixed rows follow; the fixed rows take nothing from the generator, so
// changing them leaves the drawn values as they are. Fields of one byte wrap in large sets: row
// 300 has GachaOrder 44.
void writeShop(TableFiles& out, int n, Ids& id) {
    std::vector<TGachaMachine> machines;
    std::vector<TTextUshortIdData> buttons;
    std::vector<TGachaStep> steps;
    std::vector<GachaPropRow> rates;
    for (int i = 1; i <= n; ++i) {
        TGachaMachine m{.GachaID = u16(i),
                        .GachaOrder = u8(i),
                        .GachaNameID = u16(i),
                        .GachaBtnIconName = ShopSample_cpp::name("btn", i),
                        .BannerName = ShopSample_cpp::name("gacha_banner", i),
                        .TargetNum = 1,
                        .HireKind = 1,
                        .ConsumeType = 2,
                        .OneGachaPrice = 30,
                        .TenGachaPrice = 300,
                        .TenTimesPrice = {270, 280, 290},
                        .TicketIcon = u"ticket",
                        .StepNum = u8(i % 2 ? 3 : 0),
                        .OpenDate = kOpen,
                        .CloseDate = kClose};
        // The ten cards are drawn independently, so a machine can list a character twice; with the
        // small set's six characters it must.
        for (int c = 0; c < 10; ++c) m.CardAry.push_back(id.character16());
        machines.push_back(m);
        buttons.push_back({u16(i), ShopSample_cpp::name("gacha_btn", i)});
        // Odd machines have three steps and even ones none, so both cases occur from two rows on.
        // The keys follow the same rule as the fixed machine's: machine 3 has 301 to 303, well
        // below the fixed keys.
        if (m.StepNum)
            for (u32 s = 1; s <= 3; ++s) steps.push_back({u32(i) * 100 + s, u8(s * 3), u16(100 * s)});
        GachaPropRow r{.gachaID = u16(i), .strID = i};
        for (u16 k = 1; k <= 6; ++k) r.rates.push_back({k, int(100 + id.g.next(900))});
        r.rates.push_back({id.character16() > 6 ? id.character16() : u16(7), 15});
        rates.push_back(r);
    }
    writeFixedGacha(machines, steps, rates);
    put(out, C::FILE_NAME_GACHA_DATA, Gacha_C(machines, buttons, steps));
    put(out, C::FILE_NAME_GACHA_PROP_DATA, GachaProp(rates));

    std::vector<TStoreData> products;
    std::vector<TInstructData> instructs;
    std::vector<TPrestigeData> prestiges;
    std::vector<TExchangeData> exchanges;
    std::vector<TPackage> packages;
    std::vector<TLuckyBagData> bags;
    std::vector<TPayBag> payBags;
    for (int i = 1; i <= n; ++i) {
        // Odd products point at the prestige row of their own number, which this loop also writes;
        // even ones have 0 for none. The limit runs through 0 to 4, so every fifth product has a
        // limit of 0.
        products.push_back({.ProductID = u16(i),
                            .TypeID = u8(1 + i % 3),
                            .PosID = u8(i),
                            .RewardItem = id.any(),
                            .Price = u16(10 * i),
                            .LimitNum = u8(i % 5),
                            .PrestigeID = u16(i % 2 ? i : 0),
                            .OpenDate = kOpen,
                            .CloseDate = kClose});
        TInstructData ins{.ProductID = u16(i), .TicketNum = 10};
        // Six ascending pairs: 1 at 50, 3 at 100, and so on up to 11 at 300.
        for (u8 s = 0; s < 6; ++s) ins.InstructPriceAy[s] = {u8(s * 2 + 1), u16(50 * (s + 1))};
        instructs.push_back(ins);
        TPrestigeData p{.PrestigeID = u16(i), .PrestigeName = ShopSample_cpp::name("prestige", i)};
        for (std::size_t q = 0; q < p.QuantityAy.size(); ++q) p.QuantityAy[q] = u16(q + 1);
        prestiges.push_back(p);
        TExchangeData e{.ExchangeID = u16(i), .GroupID = u8(1 + i % 4), .ExchangeItem = id.any(), .LimitNum = 5};
        // One requirement is filled and the other slots keep their defaults. It is drawn after the
        // exchanged item, as a statement of its own.
        e.RequireItemAy[0] = id.item();
        exchanges.push_back(e);
        // One row per package, holding a single reward. Package ids run from 1 to n, the range
        // that the campaign rows in writeRewards pick theirs from.
        packages.push_back({u16(i), u16(i), id.any()});
        // Crystals that name their kind, as the event window's days show them.
        if (TCommItemData& item = packages.back().item; item.itemKind == 2 && item.itemPraAy[0] == 0)
            item.itemPraAy[0] = 1;
        TLuckyBagData b{.luckyBagId = u16(i), .luckyBagType = 1, .luckyBagPicId = u16(i)};
        for (TCommItemData& it : b.luckyBagContentAy) it = id.any();
        bags.push_back(b);
        // A pay bag's id is one byte, so the rows stop at 255 instead of starting over with ids
        // already used. The draw for the row is inside the condition too, so later rows of a large
        // set draw one value less. The price point and the partial id both come from the same
        // offer row, which keeps them matched.
        if (i <= 255)
            payBags.push_back({u8(i), 1, int(1 + id.g.next(5)), peers::SampleTimedOfferRow(u32(i)).point, u16(i),
                               ShopSample_cpp::name("paybag", i), ascii(peers::SampleTimedOfferRow(u32(i)).partialId)});
    }
    // The store road's products, the same rows it judges requests by.
    if (n < peers::store_tables::kFirstId) {
        // The condition above keeps the drawn ids 1 to n below kFirstId, so that they can't
        // collide with the fixed range. A set with that many rows per table goes without these
        // products, their prestige and the exchanges.
        for (const peers::store_tables::Product& r : peers::store_tables::kProducts) {
            TStoreData d{.ProductID = r.id,
                         .TypeID = r.type,
                         .PosID = r.pos,
                         .Price = r.price,
                         .Discount = r.discount,
                         .LimitNum = r.limit,
                         .PrestigeID = r.prestige};
            d.RewardItem.itemKind = r.kind;
            d.RewardItem.itemRarity = r.rarity;
            d.RewardItem.itemPraAy = {r.p0, r.p1};
            // Untimed products keep default dates, unlike the drawn ones, which all have a window.
            if (r.timed) {
                d.OpenDate = kOpen;
                d.CloseDate = kClose;
            }
            products.push_back(d);
        }
        TPrestigeData p{.PrestigeID = peers::store_tables::kPrestige,
                        .PrestigeName = ShopSample_cpp::name("prestige", 0)};
        p.QuantityAy.fill(5);
        prestiges.push_back(p);
        // The store road's exchanges of coins for crystals: a chain A -> B, a timed group, the guild's and the
        // gene exchange's rows.
        for (const peers::store_tables::Exchange& r : peers::store_tables::kExchanges) {
            TExchangeData e{.ExchangeID = r.id,
                            .GroupID = r.group,
                            .GuildLv = r.guildLv,
                            .LimitNum = r.limit,
                            .LastExchange = r.last,
                            .NextExchange = r.next,
                            .OpenYear = static_cast<u8>(r.timed ? 1 : 0)};
            e.ExchangeItem = {r.kind, r.rarity, {r.p0, r.p1}};
            // The price is in coins: kind 1, with the amount in the second parameter. The
            // remaining requirement slots stay empty.
            e.RequireItemAy[0] = {1, 0, {0, static_cast<std::int32_t>(r.coins)}};
            exchanges.push_back(e);
        }
    }
    put(out, C::FILE_NAME_STORE_DATA, Store_C(products, instructs, prestiges));
    put(out, C::FILE_NAME_EXCHANGE_DATA, Exchange_C(exchanges));
    put(out, C::FILE_NAME_PACKAGE_DATA, package_C(packages));
    // The mail road's lucky bag of the player's choice: coins or crystals.
    TLuckyBagData pick{.luckyBagId = peers::mail::kPickBagId, .luckyBagType = 3, .luckyBagPicId = 1};
    pick.luckyBagContentAy[0] = {1, 0, {0, 1000}};
    pick.luckyBagContentAy[1] = {2, 0, {1, 20}};
    bags.push_back(pick);
    put(out, C::FILE_NAME_LUCKYBAG_DATA, LuckyBag_C(bags));
    put(out, C::FILE_NAME_PAYBAG_DATA, PayBag_C(payBags));

    std::vector<TVip> levels;
    std::vector<TVipLogin> logins;
    // Sixteen levels, 0 to 15, whatever the scale. The whole-number divisions make the small
    // counters rise in stages: rotaryCount is 1 for levels 0 to 3 and 4 from level 12, and
    // searchTime goes from 4 to 7.
    for (int v = 0; v < 16; ++v) {
        TVip lv{.vipID = u8(v),
                .upVal = u32(v * 1000),
                .loopTime = u16(5 + 5 * v),
                .rotaryCount = u8(1 + v / 4),
                .searchTime = u8(4 + v / 5)};
        for (TCommItemData& it : lv.itemData) it = id.item();
        levels.push_back(lv);
        // Its crystals name their kind, as the prestige windows show them.
        TCommItemData crystals = id.money();
        crystals.itemPraAy[0] = 1;
        // Money, then an item; the third reward is deliberately empty so that the row also shows
        // an unused slot.
        logins.push_back({u8(v), {crystals, id.item(), {}}});
    }
    put(out, C::FILE_NAME_VIP_DATA, vip(levels, logins, 3));

    std::vector<TRotaryData> events;
    for (int i = 1; i <= n; ++i) events.push_back({u16(i), 20, 5, u32(70000 + i), u32(71000 + i)});
    std::vector<RotaryGroup> groups;
    // The groups are added in the order 1 to 5, and the fixed wheels below find them by index, so
    // group g has to sit at g - 1.
    for (u8 g = 1; g <= 5; ++g) {
        RotaryGroup grp{g, {}};
        // Slot ids are one byte, hence the limit of 255. As s does not exceed n, the remainder
        // changes nothing and slot s belongs to event s: each event up to the limit has one drawn
        // prize in every group.
        for (int s = 1; s <= std::min(n, 255); ++s) grp.slots.push_back({u8(s), u16(1 + (s - 1) % n), id.any()});
        groups.push_back(grp);
    }
    // The fixed wheels the roulette road plays, items 101 on: the standard wheel (event 1) lists eight prizes in
    // group 5; the event wheel (event 2) a first, a second, two third and four normal prizes in groups 1 to 4.
    // Crystals name their kind (1): a money reward of neither kind is named by the missing text 0.
    const TCommItemData coins{1, 0, {0, 500}}, crystals{2, 0, {1, 50}}, item{6, 1, {1, 2}}, bag{8, 0, {1, 1}};
    // Each entry is a prize group and its prizes in slot order.
    const std::vector<std::pair<u8, std::vector<TCommItemData>>> wheels{
        {5, {coins, crystals, item, {5, 4, {3, 1}}, {1, 0, {0, 1000}}, bag, {2, 0, {1, 100}}, {6, 1, {2, 1}}}},
        {1, {{5, 5, {4, 1}}}},
        {2, {{2, 0, {1, 300}}}},
        {3, {bag, {1, 0, {0, 3000}}}},
        {4, {coins, item, {2, 0, {1, 20}}, {6, 1, {2, 1}}}}};
    // Slot ids start at 101 again in each group: group 5 gets 101 to 108 for event 1, while group
    // 3 gets 101 and 102 for event 2. The group number alone decides which of the two events a
    // prize belongs to.
    for (const auto& [group, prizes] : wheels)
        for (std::size_t k = 0; k < prizes.size(); ++k)
            groups[group - 1u].slots.push_back({u8(101 + k), u16(group == 5 ? 1 : 2), prizes[k]});
    put(out, C::FILE_NAME_ROTARY_DATA, FortuneWheel_C(events, groups));
}

// Writes the login, campaign, ranking, mission, banner, defence and frontier rewards. It needs n
// to be at least 1, because many references are wrapped with a remainder by n.
void writeRewards(TableFiles& out, int n, Ids& id) {
    std::vector<u16> prices;
    for (int d = 1; d <= 31; ++d) prices.push_back(u16(10 * d));
    std::vector<LoginMonth> months;
    for (u8 m = 1; m <= 12; ++m) {
        LoginMonth month{m, {}};
        // Every month has 28 days, which suits February as well. The reference is wrapped into 1
        // to n: with four rows, day 1 of month 1 gives 32 % 4 = 0 and so 1. Days 7, 14, 21 and 28
        // carry the flag.
        for (int d = 1; d <= 28; ++d) month.days.push_back({u16(1 + (m * 31 + d) % n), d % 7 == 0});
        months.push_back(month);
    }
    put(out, C::FILE_NAME_LOGIN_REWARD_DATA, LoginReward_C(prices, months));

    std::vector<TLoginEventData> campaigns;
    std::vector<EventDayList> days;
    std::vector<ClassRewardLine> lines;
    std::vector<TClassLuckyBag> wins;
    std::vector<TClassReward> ranking;
    std::vector<TDailyApInfo> ap;
    std::vector<TFirstWeekBonusInfo> week;
    std::vector<TMissionData> missions;
    std::vector<TBannerData> banners;
    std::vector<DefenceRewardGroup> defence;
    std::vector<TFrontierReward> frontier;
    std::vector<TFrontierReward> points;
    // The home's banner row: the store's first page, the first gacha machine, one that leads nowhere, the
    // frontier event's map, the robbery page and the city defence's map; then the event square and the money
    // event of kind 1.
    static constexpr std::uint8_t kBannerLinks[][2] = {{3, 0}, {1, 1}, {4, 0},  {8, 0},
                                                       {6, 0}, {7, 0}, {10, 0}, {11, 1}};
    // The banners' window holds the sample servers' clock (November 2023) as well as today.
    const engine::DateTime start = engine::DateTime::tryMake(2023, 1, 1, 0).value();
    const engine::DateTime end = engine::DateTime::tryMake(2030, 12, 31, 23).value();
    for (int i = 1; i <= n; ++i) {
        campaigns.push_back({.eventID = u16(i),
                             .packList = {u16(i)},
                             .titleName = ShopSample_cpp::name("event", i),
                             // The third campaign is an event's own, with its dates and its OK.
                             .getKind = u8(i == 3 ? 3 : 1),
                             .bgPicID = ShopSample_cpp::name("bg", i),
                             .startDate = kOpen,
                             .endDate = kClose});
        EventDayList list{u16(i), {}};
        // Seven days that start one further for each campaign and wrap into 1 to n. With four
        // rows, campaign 1 lists 2, 3, 4, 1, 2, 3, 4.
        for (int d = 0; d < 7; ++d) list.packs.push_back(u16(1 + (i + d) % n));
        days.push_back(list);
        // The first value starts over at 150: row 150 has 0 and row 151 has 1 again.
        lines.push_back({u16(i % 150), u16(1 + i % 3), {i, id.any()}});
        // The middle entry is 0, so each row has a gap between two filled places.
        wins.push_back({i, {u16(1 + i % n), 0, u16(1 + (i + 1) % n)}});
        ranking.push_back({i, id.any()});
        // Both tables have ids of one byte, so their rows end at 255. The hours stay within 0 to
        // 23.
        if (i <= 255) {
            ap.push_back({u8(i), 1, 30, u8(i % 24), u8(i % 24)});
            week.push_back({u8(i), u16(i)});
        }
        // The missions form one chain: with four rows, mission 2 names 1 before it and 3 after it.
        // The first has 0 as its predecessor and the last 0 as its successor, which end the chain.
        TMissionData m{.ID = u16(i),
                       .Lv = u8(1 + i % 50),
                       .PreID = u16(i - 1),
                       .NextID = u16(i < n ? i + 1 : 0),
                       .Condition = {u8(1 + i % 60), {u32(id.character16()), u32(1 + i % 10)}}};
        m.PrizeAy = {id.any(), id.money()};
        // Crystals that name their kind, as a claim's list of prizes shows them.
        for (TCommItemData& prize : m.PrizeAy)
            if (prize.itemKind == 2 && prize.itemPraAy[0] == 0) prize.itemPraAy[0] = 1;
        missions.push_back(m);
        // Row i takes link i - 1, so the table ends with the list of links however many rows the
        // set has. With four rows this loop writes banners 1 to 4 and the one after it 5 to 8. The
        // picture name puts a fixed 0 before the number and so has two digits up to banner 9.
        if (i <= static_cast<int>(std::size(kBannerLinks)))
            banners.push_back({u16(i), ascii("CHBANNER0" + std::to_string(i)), u8(i), kBannerLinks[i - 1][0],
                               kBannerLinks[i - 1][1], u"https://example.invalid/", start, end});
        // The money drawn here still has a first parameter of 0; the pass over all three lists
        // after this loop sets it to 1.
        defence.push_back({u16(i), {{1, id.any()}}, {{1000, id.any()}}, {{500, id.item()}, {900, id.money()}}});
        frontier.push_back({.rewardKind = 1, .itemId = u16(i), .rewardRankParm1 = i, .rewardRankParm2 = i + 10});
        // Kept apart from the rank rewards and collected in ascending order, 100, 200 and so on,
        // so that they can be appended in reverse as one block.
        points.push_back({.rewardKind = 2, .itemId = u16(i), .rewardPoint = 100 * i});
    }
    // The banners past the table's rows.
    for (int i = n + 1; i <= static_cast<int>(std::size(kBannerLinks)); ++i)
        banners.push_back({u16(i), ascii("CHBANNER0" + std::to_string(i)), u8(i), kBannerLinks[i - 1][0],
                           kBannerLinks[i - 1][1], u"https://example.invalid/", start, end});
    // The defence rewards' money is the player's money (kind 1), which the reward widgets name.
    for (DefenceRewardGroup& g : defence)
        for (std::vector<TClassReward>* list : {&g.guildRank, &g.guildPoint, &g.selfPoint})
            for (TClassReward& r : *list)
                if (r.commItem.itemKind == 2 && r.commItem.itemPraAy[0] == 0) r.commItem.itemPraAy[0] = 1;
    // The file lists the point rewards from the highest down: loading turns them round into ascending order.
    frontier.insert(frontier.end(), points.rbegin(), points.rend());
    put(out, C::FILE_NAME_EVENT_REWARD_DATA, ActLoginReward_C(campaigns, days));
    // The same list of wins is passed for two of the file's parts.
    put(out, C::FILE_NAME_CLASS_REWARD_DATA, RankPvP_Prize(lines, wins, wins, ranking));
    std::vector<LvPresentGroup> presents;
    for (u8 g = 1; g <= 2; ++g) {
        // The partial id comes from the row that the sample servers use for this group, so that
        // both name the same product.
        LvPresentGroup grp{g, ascii(peers::SampleLevelPresentRow(g).partialId), {}};
        // The level is one byte: in a large set row 255 has level 255, row 256 has 0 and row 257
        // has 1 again.
        for (int lv = 1; lv <= n; ++lv) grp.presents.push_back({u8(lv % 256), id.any()});
        presents.push_back(grp);
    }
    put(out, C::FILE_NAME_LV_PRESENT_DATA, LvPresent_C(presents));
    put(out, C::FILE_NAME_DAILY_AP_DATA, DailyAP(ap));
    put(out, C::FILE_NAME_FIRSTWEEK_BONUS_DATA, SevenDaysLogin(week));
    put(out, C::FILE_NAME_MISSION_DATA, Mission(missions));
    put(out, C::FILE_NAME_BANNER_DATA, Banner(banners));
    put(out, C::FILE_NAME_DEFENCE_REWARD_DATA, DefenceReward(defence));
    put(out, C::FILE_NAME_FRONTIER_REWARD_DATA, FrontierReward_C(frontier));
}

// Writes the guild, facility, robbery and guide tables. The robbery rows are the one place here
// that draws from the generator.
void writeGuild(TableFiles& out, int n, Ids& id) {
    std::vector<std::vector<u16>> facilities(4);
    // Four lists of ten levels whose values tell both apart: list 2 at level 3 holds 32.
    for (int k = 0; k < 4; ++k)
        for (int lv = 1; lv <= 10; ++lv) facilities[std::size_t(k)].push_back(u16(10 * lv + k));
    put(out, C::FILE_NAME_GUILD_DATA, Guild_C({10, 15, 50000, 100}, facilities));
    std::vector<TFacilityLevelData> kinds;
    for (u8 k = 1; k <= 8; ++k) {
        TFacilityLevelData d{k, {}};
        for (u8 lv = 1; lv <= 10; ++lv) d.levelData.push_back({lv, u32(1000 + lv), u8(lv), u8(k)});
        kinds.push_back(d);
    }
    put(out, C::FILE_NAME_FACILITY_LEVEL_DATA, facility(kinds));
    std::vector<TRobbery> robbery;
    std::vector<TNoviceTeachData> guide;
    const std::vector<TRobbery> fixedRobbery = SampleRobberyEntries();
    for (int i = 1; i <= n; ++i) {
        // Drawn for every row, so that the tables after it draw what they did before the fixed rows came.
        const TCommItemData drawn = id.item();
        // The fixed entries take the first rows by position, so their ids have to be 1, 2, 3 and
        // so on in order. From there on a row gets the drawn item and one material: row 5 names
        // 40005.
        robbery.push_back(i <= static_cast<int>(fixedRobbery.size())
                              ? fixedRobbery[std::size_t(i - 1)]
                              : TRobbery{u16(i), drawn, {u16(40000 + i), 0, 0, 0, 0, 0}});
        // A generated guide has four steps, one of each step type from 0 to 3. Their talk ranges
        // follow one another without overlap: 0 to 1, 2 to 3, 4 to 5 and 6 to 7.
        TNoviceTeachData seq{u16(i), {}};
        for (int s = 0; s < 4; ++s) {
            TNoviceTeachStep step{.stepType = u8(s),
                                  .arrowType = 1,
                                  .arrowDirection = 90,
                                  .arrowPosX = float(s * 10 - 20),
                                  .arrowPosY = 100,
                                  .tifaPos = 1,
                                  .talkStartIdx = u32(s * 2),
                                  .talkEndIdx = u32(s * 2 + 1)};
            step.targetName[0] = ShopSample_cpp::name("Button", s);
            seq.stepData.push_back(step);
        }
        guide.push_back(seq);
    }
    // The first-run tutorial's records in place of generated rows of the same id.
    for (TNoviceTeachData& record : SampleGuideRecords()) {
        // Removing before adding keeps one record per id; an id that no generated row has is
        // simply added. The replaced records move to the end of the table.
        std::erase_if(guide, [&](const TNoviceTeachData& d) { return d.id == record.id; });
        guide.push_back(std::move(record));
    }
    // The feature tutorials' records likewise.
    for (TNoviceTeachData& record : SampleFeatureGuideRecords()) {
        // This runs after the first-run records, so where both sets use an id, the feature
        // tutorial's record is the one that stays.
        std::erase_if(guide, [&](const TNoviceTeachData& d) { return d.id == record.id; });
        guide.push_back(std::move(record));
    }
    put(out, C::FILE_NAME_ROBBERY_DATA, Robber(robbery));
    put(out, C::FILE_NAME_NOVICETEACH, Guide(guide));
}

// Writes the home town, talk, routine, collection and memory tables. It takes nothing from the
// generator: its values follow from the row and character counts alone, so the seed does not
// affect them.
void writeHome(TableFiles& out, int n, Ids& id) {
    const int chars = id.characters;
    std::vector<THometownData> homes;
    for (int i = 1; i <= n; ++i)
        // The first home town is a player's before any clear (its unlock stage 0 is never cleared), so it has the
        // id that no clear gives: 0.
        homes.push_back({.homeId = u16(i == 1 ? 0 : i),
                         .unlockStage = u32(i == 1 ? 0 : i),
                         .mainMenuL2DGroup = u16(1 + i % chars),
                         .mainMenuBg = u16(i),
                         .loungeL2DGroup = u16(1 + (i + 1) % chars),
                         .loungeBg = u16(i),
                         // The information centre's picture opens the biotechnology room (the main menu's third):
                         // in the first home town only, the later ones keep it closed.
                         .infoCenterBg = u16(i == 1 ? 1 : 0),
                         // The store's keeper is one of the characters with a figure (1 to 5), another than the
                         // main menu's, in front of the home town's picture.
                         .inStoreL2DGroup = u16(1 + (i + 2) % std::min(chars, content::kFigureCharacterCount)),
                         .inStoreBg = u16(i)});
    // The tutorial's home town, which a player in the tutorial has whatever the clears: the first one's rooms.
    THometownData tutorial = homes.front();
    // The copy keeps the first home town's unlock stage 0 and its open information centre; the id
    // is the one thing that differs.
    tutorial.homeId = 1021;
    homes.push_back(tutorial);
    put(out, C::FILE_NAME_HOMETOWN_DATA, Hometown(homes));

    std::vector<THometownTalkData> talk;
    std::vector<TChatRoutineData> routines;
    std::vector<TCardCollectInfo> collect;
    std::vector<TCardCollectDisplayInfo> display;
    std::vector<TAssistantData> assistants;
    // One pass gives each character its rows in all five tables under the same id, so that a
    // reference from one table to another finds its row.
    for (int c = 1; c <= chars; ++c) {
        THometownTalkData t{.groupId = u16(c), .charId = u16(c)};
        // The eight areas 0 to 7 are repeated four times over the 32 entries.
        for (u8 s = 0; s < 32; ++s) t.sensorAreaIdAy[s] = u8(s % 8);
        for (int l = 0; l < 6; ++l)
            t.messageList.push_back({.sensorArea = 1u << (l % 8),
                                     .sensorGreet = u16(1u << (l % 4)),
                                     .messageId = c * 100 + l,
                                     .actionSetId = u16(1 + l % n),
                                     .voiceId = u32(c * 100 + l),
                                     .forcePlayTime = 1.5f});
        talk.push_back(t);
        TChatRoutineData r{.id = c, .charId = u16(c)};
        r.coordList = {{1, {0.5f, -1.0f}, 2}, {2, {1.0f, 0.0f}, 3}};
        // Three groups of three items each. The text ids depend on the character and the item but
        // not on the group, so the groups share their texts: character 2 uses 20 to 22 in all of
        // them.
        for (int g = 1; g <= 3; ++g) {
            TActionRoutineData grp{.subGroupId = g};
            for (int s = 0; s < 3; ++s)
                grp.routineItems.push_back(
                    {.textId = c * 10 + s, .itemType = 1, .act = s, .blush = 0.25f, .voice = c, .time = 2.0f});
            r.actionList.push_back(grp);
        }
        routines.push_back(r);
        TCardCollectInfo info{.charId = u16(c),
                              .npcId = u16(c),
                              .idx = u16(c % 256),
                              .kizunaGrp = 1,
                              .originRare = u8(1 + c % 5),
                              .birth = u16(1 + c % 7),
                              .bgIdx = 1,
                              .meetAVG = SampleMeetStory::kStory};
        // The values are a stage, the bond it needs and a flag, as in the entry below: stage 1 at
        // a bond of 100 for every character.
        info.unlockInfo[0] = {1, 100, 1};
        // The bond character alone gets a second entry, the free stage at a bond of 50.
        if (c == SampleFreeStage::kBondCharacter)
            info.unlockInfo[1] = {static_cast<std::uint32_t>(SampleFreeStage::kStage), SampleFreeStage::kBondNeed, 1};
        collect.push_back(info);
        display.push_back({u16(c), u16(c), 0});
        assistants.push_back({u16(c), u16(c), u8(c % 25), u8(c), 0});
    }
    // The feast's character speaks from talk group 256: the first character's lines.
    THometownTalkData feast = talk.front();
    feast.groupId = 256;
    talk.push_back(feast);
    put(out, C::FILE_NAME_HOMETOWN_TALK_DATA, HometownTalk(talk));
    // The routines of the figures that name no action set of their own (the cards' action set 0): the first
    // character's, so that every card's interaction ends in its routine.
    if (!routines.empty()) {
        TChatRoutineData shared = routines.front();
        shared.id = 0;
        routines.push_back(shared);
    }
    put(out, C::FILE_NAME_MORALE_ROUTINE_DATA, moraleData(routines));
    put(out, C::FILE_NAME_CARD_COLLECT_DATA, collect_C(collect));
    put(out, C::FILE_NAME_CARD_COLLECT_DISPLAY_DATA, CollectList_C(display));
    put(out, C::FILE_NAME_L2DSELL_DATA, L2Dsell_C(assistants, {}));

    std::vector<TL2DActionSet> sets;
    std::vector<TTouchAreaCoordInfo> areas;
    std::vector<TMemoryData> memories;
    for (int i = 1; i <= n; ++i) {
        sets.push_back({u16(i), i % 10, i % 5, 0, 0, 0.5f, 0.0f, 0.0f});
        // The area is a unit square, its corners listed in order around the edge.
        areas.push_back({1.0f, 0.5f, {engine::Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 1, 1, 1}, i});
        if (i <= 255) {
            // The chapter id is one byte, hence the limit above. Chapters from 32 on have a
            // closing date and the earlier ones an empty one, so the small set holds just the
            // second kind.
            TMemoryData m{.ChapterID = u8(i), .OffDate = i >= 32 ? kClose : TDate{}};
            // Episode numbers are the chapter times ten plus the episode: chapter 3 has 31 to 35.
            // With five episodes they can't run into the next chapter's.
            for (u8 e = 1; e <= 5; ++e) m.EpisodeDataAy.push_back({e, u16(i * 10 + e), u16(i)});
            // Taken from the list itself, so that the count and the episodes can't disagree.
            m.EpisodeNum = u8(m.EpisodeDataAy.size());
            memories.push_back(m);
        }
    }
    put(out, C::FILE_NAME_L2D_ACTION_SET_DATA, L2DActionSet(sets));
    put(out, C::FILE_NAME_TOUCHCOORD_DATA, SkinshipAreaCoord(areas));
    put(out, C::FILE_NAME_MEMORY_DATA, Memory(memories));
}

}  // namespace

std::vector<TRobbery> SampleRobberyEntries() {
    // Each row is an id, the prize and six material slots, filled from the front with zeros after
    // them. Prize kind 14 is a weapon, 15 an armour and 6 an item. The ids have to match the
    // positions, because writeGuild places the rows by index.
    return {{1, {14, 3, {1, 1}}, {40000, 0, 0, 0, 0, 0}},
            {2, {14, 5, {2, 1}}, {40000, 40001, 40002, 40003, 40004, 40005}},
            {3, {15, 4, {armourId(1), 1}}, {40002, 40003, 40004, 40005, 0, 0}},
            {4, {6, 2, {1, 3}}, {40004, 40005, 0, 0, 0, 0}}};
}

// Runs the four writers on one shared sequence of draws. Their order is part of the result: moving
// a writer, or adding a draw to one, changes the drawn values of everything after it.
void writeShopTables(TableFiles& out, const Scale& scale) {
    // At least one row, since the writers take remainders by n and the home town code reads the
    // first row.
    const int n = scale.rowsPerTable > 0 ? scale.rowsPerTable : 1;
    Gen g{scale.seed};
    // Missing counts become 1 as well, so that draws and remainders have a valid range. The object
    // refers to the generator above, which therefore has to outlive it.
    Ids id{scale.items > 0 ? scale.items : 1, scale.characters > 0 ? scale.characters : 1, g};
    writeShop(out, n, id);
    writeRewards(out, n, id);
    writeGuild(out, n, id);
    writeHome(out, n, id);
}

}  // namespace support::sample
