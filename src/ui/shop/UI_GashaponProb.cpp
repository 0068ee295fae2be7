/*
 * Lays out a gacha machine's published draw rates as one scrolling list: totals by rarity, cards
 * with their own weight, then the machine's cards under rarity headings, and a closing text.
 * Showing the screen runs ShowUI, which reads the tables for mGachaID, has CalculateProb sum the
 * weights once, and passes that result to CardRate for the cards. A running y places the rows from
 * top to bottom, so the order of the blocks in ShowUI is the order on screen. Row objects are
 * pooled between shows and destroyed with the screen, while mRows keeps a plain record of what was
 * laid out.
 */
#include "ui/shop/UI_GashaponProb.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/texts/GachaTexts.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_GashaponNew.h"

#include <algorithm>

namespace UI_GashaponProb_cpp {

void SetY(engine::SceneObject* obj, float y) {
    if (!obj) return;
    const engine::Vec3 p = obj->transform().localPosition();
    obj->transform().setLocalPosition({p.x, y, p.z});
}

// A kind above 3 falls back to Character, so the cast yields only values from 0 to 3 and the card
// lookups get a kind they can branch on.
EHireKind KindOf(const TGachaMachine& m) {
    return m.HireKind <= 3 ? static_cast<EHireKind>(m.HireKind) : EHireKind::Character;
}

}  // namespace UI_GashaponProb_cpp

// ProbDic mixes two sorts of key: 1 to 6 hold the weight of a whole rarity, 7 and up are card ids
// with a weight of their own. For {5: 20000, 1234: 5000}, with card 1234 of rarity 5, remain[4] is
// 20000 and total[4] is 25000. Index 0 stands for rarity 1.
UI_GashaponProb::Rates UI_GashaponProb::CalculateProb(const TGachaMachine& machine, const TGachaProb& prob) {
    const EHireKind kind = UI_GashaponProb_cpp::KindOf(machine);
    Rates r;
    for (std::uint16_t rare = 1; rare <= 6; ++rare) {
        const auto it = prob.ProbDic.find(rare);
        r.remain[rare - 1u] = r.total[rare - 1u] = it != prob.ProbDic.end() ? it->second : 0;
    }
    // A card's own weight comes on top of its rarity's weight, so it goes into total only; remain
    // must stay as it is, because CardRate divides it among the other cards.
    for (const auto& [key, weight] : prob.ProbDic) {
        if (key < 7) continue;
        const std::uint8_t rare = GFunction::GetCardRare(key, kind);
        if (rare >= 1 && rare <= 6) r.total[rare - 1u] += weight;
    }
    // Counts the cards that share remain. Those with their own weight are left out, or the shares
    // of the rest would come out too small. The test for 7 and up keeps a card id below 7 from
    // being mistaken for a rarity key.
    for (const std::uint16_t card : machine.CardAry) {
        if (prob.ProbDic.contains(card) && card >= 7) continue;
        const std::uint8_t rare = GFunction::GetCardRare(card, kind);
        if (rare >= 1 && rare <= 6) ++r.count[rare - 1u];
    }
    return r;
}

// Returns percent: weights are in units of 0.0001 percent, so 5000 gives 0.5. The rates must come
// from CalculateProb with the same machine and prob, since count and remain only fit that pair.
double UI_GashaponProb::CardRate(const TGachaMachine& machine, const TGachaProb& prob, const Rates& rates,
                                 std::uint16_t cardID) {
    if (cardID >= 7)
        if (const auto it = prob.ProbDic.find(cardID); it != prob.ProbDic.end()) return it->second * 0.0001;
    // A card shares its own rarity's remaining weight (a rarity-6 card under the rarity-5 heading keeps rarity 6's
    // share); a rarity the weights cannot name publishes no rate.
    const std::uint8_t rare = GFunction::GetCardRare(cardID, UI_GashaponProb_cpp::KindOf(machine));
    if (rare < 1 || rare > 6) {
        engine::logf(engine::LogLevel::Warning, "UI_GashaponProb", "card {} of machine {} has rarity {}", cardID,
                     machine.GachaID, rare);
        return 0.0;
    }
    // With remain 20000 and four sharing cards, each gets 20000 / 4 * 0.0001 = 0.5 percent. The
    // zero check guards the division when no listed card of this rarity shares the weight, and the
    // cast to double keeps fractions that an integer division would drop.
    const std::int32_t n = rates.count[rare - 1u];
    if (n == 0) return 0.0;
    return static_cast<double>(rates.remain[rare - 1u]) / n * 0.0001;
}

std::u16string UI_GashaponProb::RateText(double percent) { return engine::text::format(PROB_SHOW_FORMAT, percent); }

void UI_GashaponProb::OnLoadComplete() {
    mProbTitle = FindInLayout<engine::Label>("Title");
    mScrollView = FindInLayout("List");
    mProbGachaName = FindInLayout<engine::Label>("List/Content/GachaName");
    mProbInfo = FindInLayout<engine::Label>("List/Content/Info");
    // The rows start hidden because ShowUI turns on only those with something to show. It reaches
    // a ProbStar row as the parent of its L1_Num label, so the label has to stay a direct child of
    // the row.
    for (std::size_t i = 0; i < 5; ++i) {
        mProbStarLabel[i] = FindInLayout<engine::Label>("List/Content/ProbStar" + std::to_string(i + 1) + "/L1_Num");
        if (engine::SceneObject* row = FindInLayout("List/Content/ProbStar" + std::to_string(i + 1)))
            row->setActive(false);
        mProbRareObj[i] = FindInLayout("List/Content/ChaRare" + std::to_string(i + 1));
        if (engine::SceneObject* h = mProbRareObj[i].get()) h->setActive(false);
    }
    mProbPickUpTitle = FindInLayout("List/Content/PickUpTitle");
    mProbPickUpObj = FindInLayout("List/Content/PickUpRow");
    mProbNormalObj = FindInLayout("List/Content/CardRow");
    for (engine::SceneObject* o : {mProbPickUpTitle.get(), mProbPickUpObj.get(), mProbNormalObj.get()})
        if (o) o->setActive(false);
    AddBtnEvent(FindInLayout("B_OK"), "CloseUI", 0);
}

void UI_GashaponProb::OnShow(bool isShow) {
    if (isShow) ShowUI();
}

// The pooled copies were made here at run time, so they are destroyed here; the templates are left
// alone. The base class's onDestroy runs last, after the references are dropped.
void UI_GashaponProb::onDestroy() {
    for (auto* list : {&mProbPickUpObjList, &mProbNormalObjList}) {
        for (const auto& o : *list)
            if (engine::SceneObject* obj = o.get()) engine::scene::destroy(obj);
        list->clear();
    }
    for (auto& l : mProbStarLabel) l = nullptr;
    for (auto& h : mProbRareObj) h = nullptr;
    UISingleton<UI_GashaponProb>::onDestroy();
}

// Returns row i, cloning the template when the pool is still too short. A new copy is appended at
// the end, so callers must ask for indexes in rising order from 0 for copy and index to match. The
// result can be null, and callers then skip the widget. The copy takes the template's scale and
// position; callers then change only y.
engine::SceneObject* UI_GashaponProb::PooledRow(std::vector<engine::Ref<engine::SceneObject>>& pool, std::size_t i,
                                                engine::SceneObject* templ) {
    if (i < pool.size()) return pool[i].get();
    if (!templ) return nullptr;
    engine::SceneObject* copy = engine::scene::instantiate(*templ, templ->parent());
    if (!copy) return nullptr;
    copy->transform().setLocalScale(templ->transform().localScale());
    copy->transform().setLocalPosition(templ->transform().localPosition());
    pool.emplace_back(copy);
    return copy;
}

// Can run again on every show, so it first hides whatever the last machine left visible and clears
// mRows before placing anything. mGachaID must be set by then.
void UI_GashaponProb::ShowUI() {
    const TGachaMachine m = GFunction::GetGachaMachine(mGachaID);
    const TGachaProb prob = GFunction::GetGachaProb(mGachaID);
    const EHireKind kind = UI_GashaponProb_cpp::KindOf(m);
    mRows.clear();
    if (engine::Label* t = mProbTitle.get())
        t->setText(GFunction::GetUIStr(m.HireKind == 0 ? GachaTexts::UiCharRates : GachaTexts::UiEquipRates));
    if (engine::Label* n = mProbGachaName.get()) n->setText(GFunction::GetGachaName(mGachaID));
    for (const auto& l : mProbStarLabel)
        if (engine::Label* label = l.get(); label && label->object().parent())
            label->object().parent()->setActive(false);
    for (engine::SceneObject* o : {mProbPickUpTitle.get()})
        if (o) o->setActive(false);
    for (const auto& h : mProbRareObj)
        if (engine::SceneObject* o = h.get()) o->setActive(false);
    // A machine with fewer cards than the one before uses only the front of the pool; without this
    // the surplus rows would stay visible with old text.
    for (auto* list : {&mProbPickUpObjList, &mProbNormalObjList})
        for (const auto& o : *list)
            if (engine::SceneObject* obj = o.get()) obj->setActive(false);

    const Rates rates = CalculateProb(m, prob);
    // The list starts where the five-star row stands. That row is placed first and so only ever
    // moves to its own y, which keeps the starting point the same on later shows.
    engine::Label* top = mProbStarLabel[4].get();
    float y = top && top->object().parent() ? top->object().parent()->transform().localPosition().y : 0.0f;
    for (std::int32_t r = 5; r >= 1; --r) {
        const std::int64_t total = rates.total[static_cast<std::size_t>(r - 1)];
        // A rarity without weight is skipped before y advances, so the rows below close up and
        // leave no gap.
        if (total <= 0) continue;
        const std::u16string text = RateText(static_cast<double>(total) * 0.0001);
        if (engine::Label* l = mProbStarLabel[static_cast<std::size_t>(r - 1)].get()) {
            l->setText(text);
            if (engine::SceneObject* row = l->object().parent()) {
                UI_GashaponProb_cpp::SetY(row, y);
                row->setActive(true);
            }
        }
        // Recorded even when the label or row is missing from the layout, and y advances as well,
        // so mRows does not depend on the widgets.
        mRows.push_back({Row::Rarity, r, 0, text, y});
        y += PROB_OBJ_HEIGHT;
    }

    std::vector<std::uint16_t> pickUps;
    for (const auto& [key, weight] : prob.ProbDic)
        if (key >= 7) pickUps.push_back(key);
    // Higher rarity first, then lower id, which gives a fixed order whatever order the dictionary
    // yields.
    const auto byRarity = [kind](std::uint16_t a, std::uint16_t b) {
        const auto ra = GFunction::GetCardRare(a, kind), rb = GFunction::GetCardRare(b, kind);
        if (ra != rb) return ra > rb;
        return a < b;
    };
    std::sort(pickUps.begin(), pickUps.end(), byRarity);
    if (!pickUps.empty()) {
        if (engine::SceneObject* h = mProbPickUpTitle.get()) {
            UI_GashaponProb_cpp::SetY(h, y);
            h->setActive(true);
        }
        mRows.push_back({Row::PickUpTitle, 0, 0, {}, y});
        y += PROB_OBJ_HEIGHT;
    }
    for (std::size_t i = 0; i < pickUps.size(); ++i) {
        const std::uint16_t id = pickUps[i];
        const std::u16string text = RateText(prob.ProbDic.at(id) * 0.0001);
        // The clamp keeps the sprite index within 0 to 4: rarity 6 uses the five-star sprite and
        // an unknown 0 the one-star sprite.
        const std::int32_t rare = std::clamp<std::int32_t>(GFunction::GetCardRare(id, kind), 1, 5);
        if (engine::SceneObject* row = PooledRow(mProbPickUpObjList, i, mProbPickUpObj.get())) {
            UI_GashaponProb_cpp::SetY(row, y);
            if (engine::Sprite* s = FindUnder<engine::Sprite>(row, "S10"))
                s->setSpriteName(RARE_SPRITE_NAME[static_cast<std::size_t>(rare - 1)]);
            kit::SetText(row, "L_PUName", UI_GashaponNew::GetHireCardName(id, kind));
            kit::SetText(row, "L_PUName_Num", text);
            row->setActive(true);
        }
        mRows.push_back({Row::PickUp, rare, id, text, y});
        y += PROB_OBJ_HEIGHT;
    }

    // Sorts a copy, by rarity, then occupation type, then id. A card with its own weight that is
    // also in CardAry appears here again, and CardRate gives it the same rate as above.
    std::vector<std::uint16_t> cards(m.CardAry.begin(), m.CardAry.end());
    std::sort(cards.begin(), cards.end(), [kind](std::uint16_t a, std::uint16_t b) {
        const auto ra = GFunction::GetCardRare(a, kind), rb = GFunction::GetCardRare(b, kind);
        if (ra != rb) return ra > rb;
        const auto oa = GFunction::GetCardOccuType(a, kind), ob = GFunction::GetCardOccuType(b, kind);
        if (oa != ob) return oa < ob;
        return a < b;
    });
    // Starts at 0, which no clamped rarity equals, so the first card always opens a heading. The
    // sort runs on unclamped rarity from high to low, so 6, 6, 5, 4 becomes 5, 5, 5, 4 and opens
    // just two headings; an unsorted list would move the same heading object more than once.
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::uint16_t id = cards[i];
        const std::int32_t r = std::clamp<std::int32_t>(GFunction::GetCardRare(id, kind), 1, 5);
        if (r != previous) {
            if (engine::SceneObject* h = mProbRareObj[static_cast<std::size_t>(r - 1)].get()) {
                UI_GashaponProb_cpp::SetY(h, y);
                h->setActive(true);
            }
            mRows.push_back({Row::Heading, r, 0, {}, y});
            y += PROB_OBJ_HEIGHT;
            previous = r;
        }
        const std::u16string text = RateText(CardRate(m, prob, rates, id));
        if (engine::SceneObject* row = PooledRow(mProbNormalObjList, i, mProbNormalObj.get())) {
            UI_GashaponProb_cpp::SetY(row, y);
            if (engine::Sprite* s = FindUnder<engine::Sprite>(row, "icon"))
                s->setSpriteName(UI_GashaponNew::GetHireCardSprite(id, kind));
            kit::SetText(row, "L_Name", UI_GashaponNew::GetHireCardName(id, kind));
            kit::SetText(row, "L_Num", text);
            row->setActive(true);
        }
        mRows.push_back({Row::Card, r, id, text, y});
        y += PROB_OBJ_HEIGHT;
    }
    // The text goes last, at the y left after the final card, so it moves with the length of the
    // list.
    const std::u16string info = GFunction::GetGachaStr(prob.StrID);
    if (engine::Label* l = mProbInfo.get()) {
        l->setText(info);
        UI_GashaponProb_cpp::SetY(&l->object(), y);
    }
    mRows.push_back({Row::Info, 0, 0, info, y});
    // Reset only once the rows are placed, so the list opens from its start and not where the
    // previous machine's list was left.
    if (engine::ScrollView* view = ComponentOf<engine::ScrollView>(mScrollView.get())) view->resetPosition();
}

ENGINE_METHODS(UI_GashaponProb, CloseUI)
