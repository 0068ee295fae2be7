// The reward and card widgets: one row per reward kind says how a widget shows it, how its name reads in lists and
// cells, and what a tap on it opens.

#include "app/ComponentUtil.h"
#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/RewardTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/common/Com_LongClick.h"
#include "ui/common/Com_TextMove.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_GashaponProb.h"
#include "ui/shop/UI_LuckyBagContent.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using engine::Label;
using engine::SceneObject;
using engine::Sprite;
using engine::TextureWidget;

namespace GFunction_RewardWidget_cpp {

// The thing a reward stands for, which decides its look: a sprite, or a card with a head picture and marks.
enum class EWThing : std::uint8_t { Sprite, Char, Item, Collect, Weapon, Armor };

// A name rule; arg is the text id or the base the rule adds pra1 to.
enum class EWName : std::uint8_t {
    Empty,
    CommKind,       // text of the kind's own number
    CommPra1,       // text arg + pra1
    CommFixed,      // text arg
    Money,          // text 2 and the money's own suffix
    BasicResList,   // text 5 for pra1 other than 0, else text 4
    CharName,       // the character's name (id)
    ItemName,       // the item's name (pra1)
    LuckyBag,       // the lucky bag's title (id)
    GachaTicket,    // the gacha's text, then text 15004
    WeaponName,     // pra1
    ArmorName,      // pra1
    PublicOrder,    // text 15010 + pra1 as a format with one empty argument
    PrivateOrder,   // text arg as a format with the gacha's text
    LuckyChar,      // the gacha machine's name (id)
    Exchange,       // the exchange's name (pra1)
    ConsumeWidget,  // pra1 1: text 10079, 2: text 10080, otherwise empty
    ConsumeList,    // pra1 1: text 10079, otherwise text 10080
    FromList,       // the widget takes the plain list text, joined there or not
};

// The amount of a widget's "L_Num".
enum class EWNum : std::uint8_t {
    Times,   // "X" and the amount
    Plus,    // " +" and the amount
    Single,  // "X1" when asked for, else empty: one of a kind never shows a count
};

// The list text (GetRewardNameNum) by show kind.
enum class EWList : std::uint8_t {
    Spaced,      // detailed: name, blank, amount; bracketed P; plain S
    Plain,       // detailed S; bracketed P; plain S
    Plus,        // the amount with a plus sign in every form
    CharDetail,  // detailed: rarity, profession and name; bracketed: name and rarity; plain: the name
    WeaponDetail,
    ArmorDetail,
    Joined,  // the name (bracketed when asked), then " X" and the amount only when joining is asked
};

// What a tap opens.
enum class EWRoute : std::uint8_t {
    Nothing,
    CharMini,   // the small character pop-up with a virtual character
    ItemId,     // the detail pop-up by item id
    WeaponId,   // by weapon id
    ArmorId,    // by armour id
    LuckyBag,   // the lucky bag's content list
    Gashapon,   // the draw rates of the machine
    RewardAll,  // the detail pop-up's reward view
};

// A name rule with its number, turned into text by NameOf. The number counts only for CommPra1,
// CommFixed and PrivateOrder; the other rules leave it unread.
struct TWName {
    EWName rule = EWName::Empty;
    std::int32_t arg = 0;
};

// How one reward kind looks, reads and reacts. The three names are kept apart because a kind can
// read differently in each place: kind 20 with pra1 3 takes the exchange's name in a widget and in
// a cell, but text 51403 in a list.
struct TRewardWidgetKind {
    // Decides between the sprite group and the card group, and for a card also which head picture,
    // frame and marks are looked up.
    EWThing thing;
    TWName widgetName;  // SetReward's "L_Name"
    EWNum num;
    // False in the FromList rows, where GetRewardNameNum does the joining, and in the Single rows,
    // whose name never carries a count.
    bool joins;       // SetReward joins name and amount when asked
    TWName cellName;  // the exchange and shop cells' name
    TWName listName;  // GetRewardNameNum's name
    EWList list;
    // Followed by OpenRewardDetail. The SetRewardClickEvent overload for whole items goes past it
    // for most sprite kinds.
    EWRoute route;
};

using T = EWThing;
using N = EWName;
using Num = EWNum;
using L = EWList;
using R = EWRoute;

// The text id is the kind's own number, so kind 21 reads text 21 and the zero here is not used.
constexpr TWName kKind{N::CommKind, 0};
// Only for widgetName: SetReward catches this rule and asks GetRewardNameNum, while NameOf gives
// an empty string for it.
constexpr TWName kFromList{N::FromList, 0};
// Pra1(15071) with pra1 2 reads text 15073.
constexpr TWName Pra1(std::int32_t base) { return {N::CommPra1, base}; }
constexpr TWName Fixed(std::int32_t id) { return {N::CommFixed, id}; }
constexpr TWName Rule(EWName rule, std::int32_t arg = 0) { return {rule, arg}; }

// One row per ECommItmKind value, in order. Kinds past the table read as the kinds without a name of their own.
constexpr std::array<TRewardWidgetKind, 37> kKinds{{
    /*  0 None */ {T::Sprite, kFromList, Num::Times, false, kKind, kKind, L::Joined, R::RewardAll},
    /*  1 Coin */ {T::Sprite, kKind, Num::Times, true, kKind, kKind, L::Spaced, R::RewardAll},
    /*  2 Money */ {T::Sprite, Rule(N::Money), Num::Times, true, kKind, kKind, L::Spaced, R::RewardAll},
    /*  3 PlayerExp */ {T::Sprite, kFromList, Num::Times, false, kKind, kKind, L::Joined, R::Nothing},
    /*  4 BasicRes */
    {T::Sprite, Pra1(4), Num::Times, true, Pra1(4), Rule(N::BasicResList), L::Plain, R::Nothing},
    /*  5 Character */
    {T::Char, Rule(N::CharName), Num::Single, false, Rule(N::CharName), Rule(N::CharName), L::CharDetail, R::CharMini},
    /*  6 Item */
    {T::Item, Rule(N::ItemName), Num::Times, true, Rule(N::ItemName), Rule(N::ItemName), L::Plain, R::ItemId},
    /*  7 Buff */ {T::Sprite, kFromList, Num::Times, false, kKind, kKind, L::Joined, R::Nothing},
    /*  8 LuckyBag */
    {T::Sprite, Rule(N::LuckyBag), Num::Single, false, Rule(N::LuckyBag), Rule(N::LuckyBag), L::Plain, R::LuckyBag},
    /*  9 StageItem */ {T::Sprite, kFromList, Num::Times, false, kKind, kKind, L::Joined, R::Nothing},
    /* 10 CharSkill */ {T::Sprite, kFromList, Num::Times, false, kKind, kKind, L::Joined, R::Nothing},
    /* 11 GachaTicket */
    {T::Sprite, Rule(N::GachaTicket), Num::Times, true, Rule(N::GachaTicket), Rule(N::GachaTicket), L::Plain,
     R::RewardAll},
    /* 12 EnergyCharge */ {T::Sprite, Fixed(12), Num::Plus, true, Fixed(12), Fixed(12), L::Plus, R::RewardAll},
    /* 13 RefineTicket */
    {T::Sprite, Pra1(15071), Num::Times, true, Pra1(15071), Pra1(15071), L::Plain, R::RewardAll},
    /* 14 Weapon */
    {T::Weapon, Rule(N::WeaponName), Num::Single, false, Rule(N::WeaponName), Rule(N::WeaponName), L::WeaponDetail,
     R::WeaponId},
    /* 15 Armor */
    {T::Armor, Rule(N::ArmorName), Num::Single, false, Rule(N::ArmorName), Rule(N::ArmorName), L::ArmorDetail,
     R::ArmorId},
    /* 16 PublicOrder */
    {T::Sprite, Rule(N::PublicOrder), Num::Times, true, Rule(N::PublicOrder), Rule(N::PublicOrder), L::Plain,
     R::RewardAll},
    /* 17 PrivateNormalOrder */
    {T::Sprite, Rule(N::PrivateOrder, 15011), Num::Times, true, Rule(N::PrivateOrder, 15011),
     Rule(N::PrivateOrder, 15011), L::Plain, R::RewardAll},
    /* 18 PrivateRareOrder */
    {T::Sprite, Rule(N::PrivateOrder, 15012), Num::Times, true, Rule(N::PrivateOrder, 15012),
     Rule(N::PrivateOrder, 15012), L::Plain, R::RewardAll},
    /* 19 LuckyChar */ {T::Sprite, Rule(N::LuckyChar), Num::Times, true, kKind, kKind, L::Spaced, R::Gashapon},
    /* 20 Heraldic */
    {T::Sprite, Rule(N::Exchange), Num::Times, true, Rule(N::Exchange), Pra1(51400), L::Plain, R::RewardAll},
    /* 21 FriendPoint */ {T::Sprite, kKind, Num::Times, true, kKind, kKind, L::Spaced, R::RewardAll},
    /* 22 CharExp */ {T::Sprite, kKind, Num::Times, true, kKind, kKind, L::Spaced, R::Nothing},
    /* 23 CollectItem */
    {T::Collect, Rule(N::ItemName), Num::Times, true, Rule(N::ItemName), Rule(N::ItemName), L::Plain, R::ItemId},
    /* 24 Resurrection */ {T::Sprite, kKind, Num::Times, true, kKind, kKind, L::Spaced, R::RewardAll},
    /* 25 EventPoint */ {T::Sprite, Pra1(51000), Num::Times, true, Pra1(51000), Pra1(51000), L::Plain, R::RewardAll},
    /* 26 RotaryPass */ {T::Sprite, Fixed(60100), Num::Times, true, Fixed(60100), Fixed(60100), L::Plain, R::RewardAll},
    /* 27 ConsumeItem */
    {T::Sprite, Rule(N::ConsumeWidget), Num::Times, true, Pra1(10078), Rule(N::ConsumeList), L::Plain, R::RewardAll},
    /* 28 InstructionTicket */
    {T::Sprite, Fixed(15082), Num::Times, true, Fixed(15082), Fixed(15082), L::Plain, R::RewardAll},
    /* 29 RobStopItem */ {T::Sprite, kFromList, Num::Times, false, Pra1(28), Pra1(28), L::Joined, R::RewardAll},
    /* 30 RobWater */ {T::Sprite, kFromList, Num::Times, false, kKind, Pra1(30), L::Joined, R::RewardAll},
    /* 31 CrusadeEnergyDrink */
    {T::Sprite, kFromList, Num::Times, false, kKind, Pra1(1310), L::Joined, R::RewardAll},
    /* 32 StageKey */ {T::Sprite, Pra1(32), Num::Times, true, Pra1(32), Pra1(32), L::Spaced, R::RewardAll},
    /* 33 VipPoint */ {T::Sprite, kFromList, Num::Times, false, kKind, Fixed(145009), L::Joined, R::RewardAll},
    /* 34 EnhanceStone */
    {T::Sprite, Pra1(10114), Num::Times, true, Pra1(10114), Pra1(10114), L::Joined, R::RewardAll},
    /* 35 DefendAPPotion */ {T::Sprite, kFromList, Num::Times, false, kKind, kKind, L::Spaced, R::RewardAll},
    /* 36 Live2D */ {T::Sprite, kFromList, Num::Times, false, kKind, kKind, L::Joined, R::RewardAll},
}};

// Same values as row 0. A kind of 40 therefore shows as a sprite, is named by text 40 and opens
// the reward view.
constexpr TRewardWidgetKind kOtherKind{T::Sprite, kFromList, Num::Times, false, kKind, kKind, L::Joined, R::RewardAll};

// The kind is the index into the table, so a new row must go in at its own number; a row put in
// between would shift the look, name and route of the kinds behind it. Kinds from 37 up take the
// shared fallback and never index past the end.
const TRewardWidgetKind& KindRow(std::uint8_t kind) { return kind < kKinds.size() ? kKinds[kind] : kOtherKind; }

// Keeps the low 16 bits, as the lookups by short id expect: 65537 becomes 1 and 65536 becomes 0,
// which LoadHead treats as no character.
std::uint16_t Id16(std::int32_t pra1) { return static_cast<std::uint16_t>(pra1); }

// The amount with its thousands grouped, for the list and cell texts. SetReward writes its amounts
// with appendGroupedDecimal instead, which needs no string of its own.
std::u16string Amount(std::int32_t pra2) { return engine::text::toString(pra2, u"#,0"); }

// Turns one of a row's three name rules into text. The kind matters only to CommKind; the other
// rules work from pra1, from the rule's own number or from both. No amount is added here, that is
// left to the callers.
std::u16string NameOf(const TWName& name, std::uint8_t kind, std::int32_t pra1) {
    switch (name.rule) {
        // FromList gives nothing because its text needs the amount and the show kind as well,
        // which only GetRewardNameNum has.
        case N::Empty:
        case N::FromList: return {};
        case N::CommKind: return GFunction::GetCommStr(kind);
        // The sum picks one text out of a run of ids: BasicRes in a widget has base 4, so pra1 2
        // reads text 6.
        case N::CommPra1: return GFunction::GetCommStr(name.arg + pra1);
        case N::CommFixed: return GFunction::GetCommStr(name.arg);
        case N::Money:
            // The common money name comes first, then a suffix for pra1 1 or 2. With another pra1
            // text 0 is taken as the suffix.
            return GFunction::GetCommStr(ShopTexts::CrystalName) +
                   GFunction::GetCommStr(pra1 == 1   ? RewardTexts::MoneyKind1
                                         : pra1 == 2 ? RewardTexts::MoneyKind2
                                                     : 0);
        case N::BasicResList: return GFunction::GetCommStr(pra1 != 0 ? 5 : 4);
        // Characters, lucky bags and gacha machines are looked up by the 16-bit id, while items,
        // weapons, armour and exchanges get the full pra1.
        case N::CharName: return GFunction::GetCharName(Id16(pra1), false);
        case N::ItemName: return GFunction::GetItemName(pra1);
        case N::LuckyBag: return GFunction::GetLuckyBagTitleStr(Id16(pra1));
        case N::GachaTicket: return GFunction::GetGachaStr(pra1) + GFunction::GetCommStr(RewardTexts::GachaTicket);
        case N::WeaponName: return GFunction::GetWeaponName(pra1);
        case N::ArmorName: return GFunction::GetArmorName(pra1);
        case N::PublicOrder: return GFunction::GetFormatCommStr(RewardTexts::PublicOrderBase + pra1, std::u16string());
        case N::PrivateOrder: return GFunction::GetFormatCommStr(name.arg, GFunction::GetGachaStr(pra1));
        case N::LuckyChar: return GFunction::GetGachaName(Id16(pra1));
        case N::Exchange: return GFunction::GetExchangeName(pra1);
        // The widget leaves the name empty for a pra1 other than 1 or 2, where the list rule below
        // falls back to the second text.
        case N::ConsumeWidget:
            return pra1 == 1   ? GFunction::GetCommStr(RewardTexts::RewardKind1)
                   : pra1 == 2 ? GFunction::GetCommStr(RewardTexts::RewardKind2)
                               : u"";
        case N::ConsumeList:
            return GFunction::GetCommStr(pra1 == 1 ? RewardTexts::RewardKind1 : RewardTexts::RewardKind2);
    }
    // Reached only by a rule value outside the enum, since each enumerator returns above.
    return {};
}

// The number without grouping, so 1200 stays 1200. std::to_string gives plain ASCII, so each char
// can be widened to one UTF-16 unit as it is.
std::u16string Num16(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// ---- the widget's children ----

struct TRewardWidget {
    // Keeps the widget referenced for the lookups below, which take a Ref. The other members are
    // raw pointers to its children, so this struct is meant for one fill on the stack and must not
    // be kept across frames.
    engine::Ref<SceneObject> root;
    // The sprite look. G_Reward and G_Card are alternatives: the fillers hide both and then show
    // the one the kind needs.
    SceneObject* gReward = nullptr;
    Sprite* sReward = nullptr;
    SceneObject* gCard = nullptr;
    // The head picture. It goes through PicQueue, so it can arrive some frames after the rest of
    // the widget is filled.
    TextureWidget* tCard = nullptr;
    Sprite* sRarity = nullptr;
    // Shared by two marks: a character's profession, or the level of a piece of equipment in
    // SetCard.
    Sprite* sClass = nullptr;
    Sprite* sType = nullptr;
    // Touched only by the SetCard for bag equipment and by SetCardEmpty.
    Sprite* sLock = nullptr;
    Label* lNum = nullptr;
    Label* lName = nullptr;
    // Filled only by the SetCard that takes an item id and a number.
    Com_TextMove* lInfo = nullptr;

    explicit TRewardWidget(SceneObject* widget) : root(widget) {
        // With no widget the child pointers keep their null defaults and no lookup is made.
        if (!widget) return;
        gReward = SceneObjectUtil::FindChildSceneObjectByName(root, "G_Reward");
        sReward = ComponentUtil::GetChildComponentByName<Sprite>(root, "S_Reward");
        gCard = SceneObjectUtil::FindChildSceneObjectByName(root, "G_Card");
        tCard = ComponentUtil::GetChildComponentByName<TextureWidget>(root, "T_Card");
        sRarity = ComponentUtil::GetChildComponentByName<Sprite>(root, "S_Rarity");
        sClass = ComponentUtil::GetChildComponentByName<Sprite>(root, "S_Class");
        sType = ComponentUtil::GetChildComponentByName<Sprite>(root, "S_Type");
        sLock = ComponentUtil::GetChildComponentByName<Sprite>(root, "S_Lock");
        lNum = ComponentUtil::GetChildComponentByName<Label>(root, "L_Num");
        lName = ComponentUtil::GetChildComponentByName<Label>(root, "L_Name");
        lInfo = ComponentUtil::GetChildComponentByName<Com_TextMove>(root, "L_Info");
    }
};

// Into the label's own storage, through one kept buffer: list rows refill their reward widgets on every row a
// scroll passes.
void SetAmount(Label* label, std::u16string_view prefix, std::int32_t amount) {
    // A layout may lack the label, and then nothing is written.
    if (!label) return;
    // Kept between calls so that its capacity is used again. It is shared by all calls, so this
    // must run on one thread only.
    static std::u16string text;
    text.assign(prefix);
    // Appended behind the prefix: "X" with 1500 becomes "X1,500".
    engine::text::appendGroupedDecimal(text, amount);
    label->assignText(text);
}
// Sets the mark and shows it.
void ShowMark(Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    sprite->setSpriteName(name);
    // Needed because the fillers switch marks off for kinds without one, and a widget used again
    // would otherwise keep the new mark hidden.
    sprite->object().setActive(true);
}

// ---- head pictures: a few loaders share one queue ----

// Every filler of a long list asks for a head picture; one frame task per picture would take the whole frame-task
// cap (and queue everything else behind it). The requests wait here instead and a few loaders work through them,
// one picture after another. A newer request for a widget replaces its waiting one, so the last asked-for picture
// still wins. A list refills its rows on every step of a drag: the waiting requests live in kept slots, and a
// picture already waiting or already shown is not asked again.
class PicQueue {
public:
    // The most frame tasks that head pictures take at a time, however long the queue is.
    static constexpr int MAX_LOADERS = 4;

    // Asks for a head picture. A request ends in one of four ways: refused for a missing widget or
    // name, merged into the one already waiting for that widget, dropped because the picture is on
    // show, or queued, which may start another loader.
    static void Add(TextureWidget* widget, std::string_view resName) {
        if (!widget || resName.empty()) return;
        State& s = state();
        const std::uint64_t key = Key(widget);
        // Only the waiting range is searched. Slots outside it keep the keys of finished requests,
        // and a match there would write a name that no loader reads.
        for (std::size_t i = s.head; i < s.tail; ++i) {
            if (s.slots[i].key != key) continue;
            // The request keeps its place in the order and only its name changes. An equal name
            // needs no write.
            if (s.slots[i].name != resName) s.slots[i].name.assign(resName);
            return;
        }
        // The name alone is not enough: the texture must be there and visible. SetCardEmpty sets
        // the alpha to 0, so a card that was emptied and then gets the same picture back is queued
        // again.
        if (widget->wantedName == resName && widget->mainTexture && widget->alpha() != 0.0f) return;
        s.Push(key, widget, resName);
        // A loader is added only while more requests wait than loaders live. With one loader busy
        // and one request waiting, 1 < 1 fails and that loader takes it next; with two waiting, 1
        // < 2 starts a second. The check comes after Push so that the new request is counted.
        if (s.loaders < MAX_LOADERS && s.loaders < static_cast<int>(s.tail - s.head))
            FrameTaskManager::StartFrameTaskEx(Loader(), false);
    }
    // Counts requests no loader has picked yet; a picture being loaded is already out of this
    // number.
    static std::size_t Pending() { return state().tail - state().head; }
    static int Loaders() { return state().loaders; }

private:
    struct Waiting {
        // Stored beside the Ref so that a request can be matched without touching its widget,
        // which may be gone by now.
        std::uint64_t key = 0;
        engine::Ref<TextureWidget> widget;
        std::string name;
    };
    struct State {
        // [head, tail) wait in the order asked; the slots past them keep their room for later requests.
        std::vector<Waiting> slots;
        // The next request to pick. Loaders move it forward and never erase a slot, so picking
        // costs no shifting and the slot's string keeps its buffer.
        std::size_t head = 0;
        std::size_t tail = 0;
        // Changed only through LoaderSlot, apart from the reset that replaces the whole state.
        int loaders = 0;

        void Push(std::uint64_t key, TextureWidget* widget, std::string_view name) {
            // The end is reached but picked slots lie unused at the front, so the waiting ones are
            // moved down before the vector is allowed to grow. With 8 slots, head 3 and tail 8,
            // the five waiting requests land in 0 to 4 in the same order, tail becomes 5, and
            // slots 5 to 7 are free with their buffers.
            if (tail == slots.size() && head > 0) {
                std::rotate(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(head),
                            slots.begin() + static_cast<std::ptrdiff_t>(tail));
                // Tail has to be lowered while head still holds the shift, so head is cleared
                // after it.
                tail -= head;
                head = 0;
            }
            // Still full after the move means that every slot is waiting, and only then is a new
            // one made.
            if (tail == slots.size()) slots.emplace_back();
            Waiting& w = slots[tail++];
            w.key = key;
            w.widget = engine::Ref<TextureWidget>(widget);
            w.name.assign(name);
        }
    };
    static State& state() {
        // The initializer runs once, so the reset hook is added once. The hook calls state()
        // itself, which works because it runs later, when the static is already built; calling it
        // inside this initializer would enter the initialization a second time.
        static State s = [] {
            // A reset replaces the queue with an empty one, dropping the waiting requests and the
            // kept slots.
            engine::addResetHook([] { state() = State(); });
            return State();
        }();
        return s;
    }
    static std::uint64_t Key(const TextureWidget* widget) {
        // The slot index fills the upper half and the generation the lower, so slot 3 with
        // generation 7 gives 12884901895. A later widget in the same slot has another generation
        // and is not taken for the old one.
        return (static_cast<std::uint64_t>(widget->slotIndex()) << 32) | widget->generation();
    }
    // Counts a loader while its routine lives, also when a stop-all ends it between pictures.
    struct LoaderSlot {
        LoaderSlot() { ++state().loaders; }
        ~LoaderSlot() { --state().loaders; }
        // A copy would lower the count twice for one raise, so copying is ruled out.
        LoaderSlot(const LoaderSlot&) = delete;
        LoaderSlot& operator=(const LoaderSlot&) = delete;
    };
    // Takes requests from the front until none wait, then ends; Add starts a new loader when there
    // is work again. It is a coroutine, and other code can add requests at each co_yield.
    static FrameTask Loader() {
        // Lives in the coroutine frame, so its destructor lowers the count on the normal end as
        // well as when the frame is destroyed early.
        LoaderSlot slot;
        for (;;) {
            State& s = state();
            if (s.head == s.tail) co_return;
            // This reference holds only until the next co_yield: Push may rotate or grow the
            // vector while the loader is suspended. What the load needs is therefore taken out
            // first.
            Waiting& next = s.slots[s.head++];
            engine::Ref<TextureWidget> widget = std::move(next.widget);
            // Leaves an empty Ref in the slot, so that a kept slot does not go on referring to a
            // widget it is done with.
            next.widget = {};
            std::string name = next.name;  // head picture names are short: no heap block
            // When the last request is picked both ends go back to 0, and later requests fill the
            // slots from the front again without a rotate.
            if (s.head == s.tail) s.head = s.tail = 0;
            // The widget went away while it waited. The loader goes straight on to the next
            // request and spends no frame on this one.
            if (!widget) continue;
            // Run in place (a nested task would give each new loader a stack of its own to grow), at once: the load
            // marks the widget with the name it now wants, so a later request for the picture on show still counts.
            // A frame passes before the next pick.
            for (FrameTask load = GTextureSys::SetTexture(widget.get(), std::move(name)); load.MoveNext();)
                co_yield load.TakeYielded();
            co_yield nullptr;
        }
    }
};

// Finds the picture name for a card and queues it. The id is narrowed to 16 bits here, so callers
// can pass either the full pra1 or the short id.
void LoadHead(TextureWidget* widget, EWThing thing, std::int32_t id) {
    if (!widget) return;
    switch (thing) {
        case T::Char:
            // Id 0 stands for no character, so no name is asked for. The other card kinds rely on
            // the queue refusing an empty name.
            if (Id16(id) == 0) return;
            PicQueue::Add(widget, engine::text::toUtf8(GFunction::GetCharHeadPicName(Id16(id))));
            return;
        case T::Item:
        case T::Collect: PicQueue::Add(widget, GFunction::GetItemHeadPicName(Id16(id))); return;
        case T::Weapon: PicQueue::Add(widget, GFunction::GetWeaponHeadPicName(Id16(id))); return;
        case T::Armor: PicQueue::Add(widget, GFunction::GetArmorHeadPicName(Id16(id))); return;
        // Sprite rewards have no head picture; their callers set S_Reward instead.
        case T::Sprite: return;
    }
}

// The frame for weapons, armour and bag equipment, which goes by the piece's own rarity value and
// not by the reward's rarity.
std::string EquipFrame(std::int32_t rareVal) { return GFunction::GetRarityFrame(rareVal, true); }

// The equipment level mark: shown for a level that has one.
void SetLevelMark(Sprite* sClass, std::int32_t level) {
    if (!sClass) return;
    // Only the low byte of the level is used, so 257 is looked up as 1.
    const std::string name = GFunction::GetEquipmentLevelSp(static_cast<std::uint8_t>(level & 0xFF));
    sClass->setSpriteName(name);
    // A level without a mark gives an empty name, and the sprite is then hidden through its alpha.
    // The alpha is set both ways because the widget may have shown another level before.
    sClass->setAlpha(name.empty() ? 0.0f : 1.0f);
}

}  // namespace GFunction_RewardWidget_cpp

// ---- filling a reward widget ----

void GFunction::SetReward(SceneObject* widget, std::uint8_t rewardKind, std::int32_t rewardPra1,
                          std::int32_t rewardPra2, std::uint8_t rarityVal, bool isShowName, bool isStrCatNameNum,
                          bool isClick, bool isPress, bool isShowNumOnSingleItem) {
    // Fills a whole widget in a fixed order: take off the old state, set the tap, show the look by
    // thing, then write the amount and the name. Widgets are used again for other rewards, so what
    // the last one left has to be hidden or emptied before the new one is set.
    if (!widget) return;
    GFunction_RewardWidget_cpp::TRewardWidget w(widget);
    const GFunction_RewardWidget_cpp::TRewardWidgetKind& row = GFunction_RewardWidget_cpp::KindRow(rewardKind);
    const std::uint16_t id = GFunction_RewardWidget_cpp::Id16(rewardPra1);

    // The old tap has to go before the new one is set below. Otherwise a widget refilled with
    // isClick false would still open its previous reward. A widget without a listener has nothing
    // to clear.
    if (auto* listener = widget->getComponent<engine::EventListener>()) listener->onClick.clear();

    // The general frame, which stays for sprite kinds. The card cases below replace it with the
    // one from their own data.
    kit::SetSprite(w.sRarity, GetRarityFrame(rewardKind, rarityVal, rewardPra1));
    // All three are hidden first, so each case below only has to show what it uses.
    kit::SetShown(w.sType, false);
    kit::SetShown(w.gCard, false);
    kit::SetShown(w.gReward, false);
    // Emptied even when no name is wanted, since the widget may still show the last reward's name.
    kit::AssignText(w.lName, u"");
    kit::AssignText(w.lNum, u"");
    // Null from here on when the name is not asked for, which ends the method after the amount.
    Label* lName = isShowName ? w.lName : nullptr;

    // Handlers are set only on a widget that has a collider.
    if (widget->getComponent<engine::Collider>())
        SetRewardClickEvent(widget, isClick, isPress, rewardKind, rewardPra1, rewardPra2, rarityVal);

    switch (row.thing) {
        case GFunction_RewardWidget_cpp::T::Sprite:
            kit::SetShown(w.gReward, true);
            kit::SetSprite(w.sReward, GetRewardPicName(rewardKind, rewardPra1, false));
            break;
        case GFunction_RewardWidget_cpp::T::Char:
            kit::SetShown(w.gCard, true);
            GFunction_RewardWidget_cpp::LoadHead(w.tCard, row.thing, id);
            kit::SetSprite(w.sRarity, GetCharacterRarityPic(id));
            GFunction_RewardWidget_cpp::ShowMark(w.sClass, GetCharacterProfessionPic(id));
            break;
        case GFunction_RewardWidget_cpp::T::Item:
        case GFunction_RewardWidget_cpp::T::Collect:
            kit::SetShown(w.gCard, true);
            // Found without its namespace because the enum argument lives there and the compiler
            // searches that namespace too. The other calls written this way work the same.
            LoadHead(w.tCard, row.thing, id);
            kit::SetSprite(w.sRarity, GetItemRarityPic(rewardPra1, true));
            kit::SetShown(w.sClass, false);
            // A collect item shares the item's picture and frame but has no type mark, so S_Type
            // stays hidden from above.
            if (row.thing == GFunction_RewardWidget_cpp::T::Item)
                GFunction_RewardWidget_cpp::ShowMark(
                    w.sType, GetOtherSpriteNameByKind(GetItemDatabyCardID(id).KindItem(), true));
            break;
        case GFunction_RewardWidget_cpp::T::Weapon:
            kit::SetShown(w.gCard, true);
            LoadHead(w.tCard, row.thing, id);
            kit::SetSprite(w.sRarity, GFunction_RewardWidget_cpp::EquipFrame(GetWeaponData(rewardPra1).rareVal));
            kit::SetShown(w.sClass, false);
            GFunction_RewardWidget_cpp::ShowMark(w.sType, GetWeaponProfecionSpriteByID(id, 1));
            break;
        case GFunction_RewardWidget_cpp::T::Armor:
            kit::SetShown(w.gCard, true);
            LoadHead(w.tCard, row.thing, id);
            kit::SetSprite(w.sRarity, GFunction_RewardWidget_cpp::EquipFrame(GetArmorData(rewardPra1).rareVal));
            kit::SetShown(w.sClass, false);
            GFunction_RewardWidget_cpp::ShowMark(w.sType,
                                                 GetDefSpriteNameByKind(GetArmorData(rewardPra1).armorKind, true));
            break;
    }

    // Fills L_Num whether or not the name is joined with the amount, so a joined name shows the
    // count in both labels.
    switch (row.num) {
        case GFunction_RewardWidget_cpp::Num::Times:
            GFunction_RewardWidget_cpp::SetAmount(w.lNum, u"X", rewardPra2);
            break;
        case GFunction_RewardWidget_cpp::Num::Plus:
            GFunction_RewardWidget_cpp::SetAmount(w.lNum, u" +", rewardPra2);
            break;
        case GFunction_RewardWidget_cpp::Num::Single:
            kit::AssignText(w.lNum, isShowNumOnSingleItem ? u"X1" : u"");
            break;
    }

    if (!lName) return;
    // These kinds have no widget name of their own and take the plain list form, show kind 0.
    // Joined rows add the amount only when asked; kind 35 is listed as Spaced, so its text carries
    // the amount in either case.
    if (row.widgetName.rule == GFunction_RewardWidget_cpp::N::FromList) {
        lName->setText(GetRewardNameNum(rewardKind, rewardPra1, rewardPra2, 0, isStrCatNameNum));
        return;
    }
    std::u16string name = GFunction_RewardWidget_cpp::NameOf(row.widgetName, rewardKind, rewardPra1);
    // The amount is written only into a name that carries it: a list refilling its rows names most rewards bare.
    if (row.joins && isStrCatNameNum) {
        name += row.num == GFunction_RewardWidget_cpp::Num::Plus ? u" +" : u" X";
        engine::text::appendGroupedDecimal(name, rewardPra2);
    }
    lName->setText(std::move(name));
}

void GFunction::SetReward(SceneObject* widget, const TCommItemData& rewardItem, bool isShowName, bool isStrCatNameNum,
                          bool isOnClick, bool isOnLongClick, bool isShowNumOnSingleItem) {
    // Param(0) is the reward's pra1, the id or sub-kind, and Param(1) its pra2, the amount.
    SetReward(widget, rewardItem.itemKind, rewardItem.Param(0), rewardItem.Param(1), rewardItem.itemRarity, isShowName,
              isStrCatNameNum, isOnClick, isOnLongClick, isShowNumOnSingleItem);
}

// ---- the name and amount text ----

std::u16string GFunction::GetRewardNameNum(std::uint8_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2,
                                           std::uint8_t showKind, bool isStrCatNameNum) {
    // Builds the list text from listName, which can differ from the widget's name. Show kind 2 is
    // the detailed form, 1 the bracketed one, and other values give the plain one. A row without a
    // detailed form treats 2 like plain.
    const GFunction_RewardWidget_cpp::TRewardWidgetKind& row = GFunction_RewardWidget_cpp::KindRow(rewardKind);
    const std::u16string n = GFunction_RewardWidget_cpp::NameOf(row.listName, rewardKind, rewardPra1);
    const std::u16string amt = GFunction_RewardWidget_cpp::Amount(rewardPra2);
    // Both common forms are made up front because most rows pick one of them. For a name N and
    // 1500 they read "[N] X1,500" and "N X1,500".
    const std::u16string bracketed = u"[" + n + u"] X" + amt;  // P
    const std::u16string plain = n + u" X" + amt;              // S
    const std::u16string rarityHead = GetCommStr(CharacterTexts::RarityHead);
    switch (row.list) {
        case GFunction_RewardWidget_cpp::L::Spaced:
            // Only here does the detailed form show the bare amount, "N 1,500" without the X.
            return showKind == 2 ? n + u" " + amt : showKind == 1 ? bracketed : plain;
        case GFunction_RewardWidget_cpp::L::Plain: return showKind == 1 ? bracketed : plain;
        case GFunction_RewardWidget_cpp::L::Plus: return showKind == 1 ? u"[" + n + u"] +" + amt : n + u" +" + amt;
        case GFunction_RewardWidget_cpp::L::CharDetail: {
            // The name comes from the table row, but rarity and profession need the character's
            // own data. None of this row's forms shows an amount.
            const TBattleCharData ch = GetBattleCharData(GFunction_RewardWidget_cpp::Id16(rewardPra1));
            if (showKind == 2)
                return rarityHead + GFunction_RewardWidget_cpp::Num16(ch.rareVal) +
                       GetCharacterProfessionStr(ch.occuType) + u"\u2014" + n;
            if (showKind == 1) return u"[" + n + u"]" + rarityHead + GFunction_RewardWidget_cpp::Num16(ch.rareVal);
            return n;
        }
        case GFunction_RewardWidget_cpp::L::WeaponDetail: {
            const TWeapon wp = GetWeaponData(rewardPra1);
            // Built like the character's detailed form, with the weapon kind in place of the
            // profession.
            if (showKind == 2)
                return rarityHead + GFunction_RewardWidget_cpp::Num16(wp.rareVal) +
                       GetWeaponKindString_L(wp.WeaponKind_L()) + u"\u2014" + n;
            if (showKind == 1) return u"[" + n + u"]" + rarityHead + GFunction_RewardWidget_cpp::Num16(wp.rareVal);
            return n;
        }
        // Armour has no detailed form, so show kind 2 gives the bare name, and the armour data is
        // read only for the bracketed one.
        case GFunction_RewardWidget_cpp::L::ArmorDetail:
            if (showKind == 1)
                return u"[" + n + u"]" + rarityHead +
                       GFunction_RewardWidget_cpp::Num16(GetArmorData(rewardPra1).rareVal);
            return n;
        case GFunction_RewardWidget_cpp::L::Joined: {
            std::u16string text = showKind == 1 ? u"[" + n + u"]" : n;
            // The one place where isStrCatNameNum is read; the other rows decide on the amount by
            // themselves.
            if (isStrCatNameNum) text += u" X" + amt;
            return text;
        }
    }
    // Reached only by a list value outside the enum.
    return plain;
}

std::u16string GFunction::GetRewardNameNum(const TCommItemData& rewardItem, std::uint8_t showKind) {
    // Always asks for the joined text, so Joined rows carry their amount through this overload.
    return GetRewardNameNum(rewardItem.itemKind, rewardItem.Param(0), rewardItem.Param(1), showKind, true);
}

// ---- what a tap opens ----

void GFunction::OpenRewardDetail(std::uint8_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2,
                                 std::uint8_t rarityVal, std::int32_t uiDepth) {
    // The short id serves the character, lucky bag and gashapon routes. Items, weapons, armour and
    // the reward view get the full pra1.
    const std::uint16_t id = GFunction_RewardWidget_cpp::Id16(rewardPra1);
    switch (GFunction_RewardWidget_cpp::KindRow(rewardKind).route) {
        case GFunction_RewardWidget_cpp::R::Nothing: return;
        case GFunction_RewardWidget_cpp::R::CharMini: {
            UI_CharacterInfomationMini* mini = UI_CharacterInfomationMini::Inst();
            // The page state is reset before the new data goes in, and the pop-up is shown last,
            // when it is already filled.
            mini->ResetPageState();
            mini->SetData(GenerateVirtualCharacterData(id, 1, 0, 0), nullptr);
            mini->Show(true);
            return;
        }
        case GFunction_RewardWidget_cpp::R::ItemId:
            // The depth matters only to the pop-ups of UI_CommonUI; the character, lucky bag and
            // gashapon windows are opened without it.
            UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Item, rewardPra1, nullptr, uiDepth);
            return;
        case GFunction_RewardWidget_cpp::R::WeaponId:
            UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Weapon, rewardPra1, nullptr, uiDepth);
            return;
        case GFunction_RewardWidget_cpp::R::ArmorId:
            UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Armor, rewardPra1, nullptr, uiDepth);
            return;
        case GFunction_RewardWidget_cpp::R::LuckyBag: {
            const TLuckyBagData bag = GetLuckyBagData(id);
            UI_LuckyBagContent* list = UI_LuckyBagContent::Inst();
            // Filled before it is shown, as with the character pop-up.
            list->SetData(bag.luckyBagType, bag.luckyBagContentAy);
            list->Show(true);
            return;
        }
        case GFunction_RewardWidget_cpp::R::Gashapon: UI_GashaponProb::Inst()->OpenUI(id); return;
        case GFunction_RewardWidget_cpp::R::RewardAll:
            // The only route that passes on the amount and the rarity as well.
            UI_CommonUI::Inst()->Value_OpenDetail_Reward(rewardKind, rewardPra1, rewardPra2, rarityVal, nullptr,
                                                         uiDepth);
            return;
    }
}

void GFunction::OpenRewardDetail(const TCommItemData& rewardData, std::int32_t uiDepth) {
    OpenRewardDetail(rewardData.itemKind, rewardData.Param(0), rewardData.Param(1), rewardData.itemRarity, uiDepth);
}

// ---- handlers ----

void GFunction::SetRewardClickEvent(SceneObject* widget, bool isClick, bool isPress, std::uint8_t rewardKind,
                                    std::int32_t rewardPra1, std::int32_t rewardPra2, std::uint8_t rarityVal) {
    if (!widget) return;
    // A click wins over a press: with both flags set only the tap is wired, and with neither no
    // handler is set.
    if (isClick) {
        // The lambda copies the plain numbers, so it does not depend on the caller's reward data
        // still being there at the tap. 200 is handed on as the depth of the pop-up.
        engine::EventListener::get(*widget).onClick = [=](SceneObject*) {
            OpenRewardDetail(rewardKind, rewardPra1, rewardPra2, rarityVal, 200);
        };
    } else if (isPress) {
        G_EventLongClick::Get(*widget)->onLongClick = [=](SceneObject*) {
            OpenRewardDetail(rewardKind, rewardPra1, rewardPra2, rarityVal, 200);
        };
    }
}

void GFunction::SetRewardClickEvent(SceneObject* widget, const TCommItemData& rewardItem, std::uint16_t productID) {
    (void)productID;
    // This overload tests for the collider itself; the one above leaves that to its caller, as
    // SetReward does.
    if (!widget || !widget->getComponent<engine::Collider>()) return;
    // Copied because the handlers run long after the caller's reference may have ended.
    const TCommItemData item = rewardItem;
    const GFunction_RewardWidget_cpp::EWThing thing = GFunction_RewardWidget_cpp::KindRow(item.itemKind).thing;
    // Cards and lucky bags follow their table route. The other sprite kinds open the reward view
    // directly, so LuckyChar shows that view here and not the draw rates, and PlayerExp, whose
    // route is Nothing, opens it too.
    const bool ownDetail = thing != GFunction_RewardWidget_cpp::T::Sprite ||
                           item.itemKind == static_cast<std::uint8_t>(ECommItmKind::LuckyBag);
    if (ownDetail) {
        engine::EventListener::get(*widget).onClick = [item](SceneObject*) { OpenRewardDetail(item, 200); };
    } else {
        engine::EventListener::get(*widget).onClick = [item](SceneObject*) {
            UI_CommonUI::Inst()->Value_OpenDetail_Reward(item.itemKind, item.Param(0), item.Param(1), item.itemRarity,
                                                         nullptr, 200);
        };
    }
}

// ---- exchange and shop cells ----

void GFunction::SetRewardIcon(SceneObject* widget, std::uint8_t rewardKind, std::int32_t rewardPra1) {
    // Sets only the two marks of a cell. SetRewardFrame and SetRewardAppearance do the frame and
    // the picture.
    if (!widget) return;
    GFunction_RewardWidget_cpp::TRewardWidget w(widget);
    const std::uint16_t id = GFunction_RewardWidget_cpp::Id16(rewardPra1);
    const GFunction_RewardWidget_cpp::EWThing thing = GFunction_RewardWidget_cpp::KindRow(rewardKind).thing;
    if (w.sClass) {
        // Only characters have a profession mark; for other things it is hidden, since the cell
        // may have shown a character before.
        if (thing == GFunction_RewardWidget_cpp::T::Char)
            GFunction_RewardWidget_cpp::ShowMark(w.sClass, GetCharacterProfessionPic(id));
        else
            kit::SetShown(w.sClass, false);
    }
    if (!w.sType) return;
    switch (thing) {
        case GFunction_RewardWidget_cpp::T::Item:
            GFunction_RewardWidget_cpp::ShowMark(w.sType,
                                                 GetOtherSpriteNameByKind(GetItemDatabyCardID(id).KindItem(), true));
            return;
        case GFunction_RewardWidget_cpp::T::Armor:
            GFunction_RewardWidget_cpp::ShowMark(w.sType,
                                                 GetDefSpriteNameByKind(GetArmorData(rewardPra1).armorKind, true));
            return;
        case GFunction_RewardWidget_cpp::T::Weapon:
            // The mark here goes by the weapon's kind, while SetReward and SetCard ask for it by
            // weapon id.
            GFunction_RewardWidget_cpp::ShowMark(
                w.sType, GetWeaponSpriteNameByKind(GetWeaponData(rewardPra1).WeaponKind_L(), true));
            return;
        // Characters, collect items and sprite kinds have no type mark in a cell.
        default: kit::SetShown(w.sType, false); return;
    }
}

void GFunction::SetRewardFrame(SceneObject* widget, std::uint8_t rewardKind, std::uint8_t rarityVal,
                               std::int32_t rewardPra1) {
    if (!widget) return;
    // Only this one child is needed, so the full set of lookups in TRewardWidget is skipped.
    Sprite* frame = ComponentUtil::GetChildComponentByName<Sprite>(engine::Ref<SceneObject>(widget), "S_Rarity");
    if (!frame) return;
    switch (GFunction_RewardWidget_cpp::KindRow(rewardKind).thing) {
        case GFunction_RewardWidget_cpp::T::Char:
            frame->setSpriteName(GetCharacterRarityPic(GFunction_RewardWidget_cpp::Id16(rewardPra1)));
            return;
        case GFunction_RewardWidget_cpp::T::Item: frame->setSpriteName(GetItemRarityPic(rewardPra1, true)); return;
        case GFunction_RewardWidget_cpp::T::Weapon:
            frame->setSpriteName(GFunction_RewardWidget_cpp::EquipFrame(GetWeaponData(rewardPra1).rareVal));
            return;
        case GFunction_RewardWidget_cpp::T::Armor:
            frame->setSpriteName(GFunction_RewardWidget_cpp::EquipFrame(GetArmorData(rewardPra1).rareVal));
            return;
        // In a cell a collect item takes the general frame by kind and rarity, where SetReward
        // gives it the item frame.
        case GFunction_RewardWidget_cpp::T::Collect:
        case GFunction_RewardWidget_cpp::T::Sprite:
            frame->setSpriteName(GetRarityFrame(rewardKind, rarityVal, rewardPra1));
            return;
    }
}

void GFunction::SetRewardAppearance(SceneObject* widget, std::uint8_t rewardKind, std::int32_t rewardPra1) {
    if (!widget) return;
    GFunction_RewardWidget_cpp::TRewardWidget w(widget);
    // Both looks are hidden first, because the cell may have shown the other one for its last
    // reward.
    kit::SetShown(w.gCard, false);
    kit::SetShown(w.gReward, false);
    const GFunction_RewardWidget_cpp::EWThing thing = GFunction_RewardWidget_cpp::KindRow(rewardKind).thing;
    if (thing != GFunction_RewardWidget_cpp::T::Sprite) {
        // The cell's head picture by kind knows characters, items, weapons and armour; a collect item keeps its card.
        if (thing != GFunction_RewardWidget_cpp::T::Collect && GFunction_RewardWidget_cpp::Id16(rewardPra1) != 0)
            GFunction_RewardWidget_cpp::LoadHead(w.tCard, thing, rewardPra1);
        // The card is shown without waiting for its picture, which a loader brings later.
        kit::SetShown(w.gCard, true);
        return;
    }
    // The new sprite is set before the group is shown, so the old one does not come up with it.
    kit::SetSprite(w.sReward, GetRewardPicName(rewardKind, rewardPra1, false));
    kit::SetShown(w.gReward, true);
}

void GFunction::SetRewardNameNum(SceneObject* widget, std::uint8_t rewardKind, std::int32_t rewardPra1,
                                 std::int32_t rewardPra2, const std::u16string& colorSymbol, bool isSeprate,
                                 bool isOnClick) {
    (void)isOnClick;
    if (!widget) return;
    GFunction_RewardWidget_cpp::TRewardWidget w(widget);
    // Both labels are emptied first: the joined form writes only L_Name, and L_Num would keep an
    // old amount.
    kit::SetText(w.lName, {});
    kit::SetText(w.lNum, {});
    const GFunction_RewardWidget_cpp::TRewardWidgetKind& row = GFunction_RewardWidget_cpp::KindRow(rewardKind);
    // Cells always show the amount, also for kinds that SetReward counts as Single: a character
    // with pra2 3 reads X3 here.
    const std::u16string num = (row.num == GFunction_RewardWidget_cpp::Num::Plus ? u" +" : u"X") +
                               GFunction_RewardWidget_cpp::Amount(rewardPra2);
    const std::u16string name = GFunction_RewardWidget_cpp::NameOf(row.cellName, rewardKind, rewardPra1);
    // Apart, each label needs the colour prefix for itself. Joined, one prefix stands before the
    // whole text, so a name N with 1500 reads "N X1,500" behind it.
    if (isSeprate) {
        kit::SetText(w.lName, colorSymbol + name);
        kit::SetText(w.lNum, colorSymbol + num);
        return;
    }
    kit::SetText(w.lName, colorSymbol + name + u" " + num);
}

void GFunction::SetExchangeItem(SceneObject* widget, const TCommItemData& rewardItem,
                                const std::u16string& colorSymbol) {
    if (!widget) return;
    const std::int32_t pra1 = rewardItem.Param(0);
    // The four fill calls each set different children of the cell: marks, frame, picture and
    // texts. None of them reads what another has set.
    SetRewardIcon(widget, rewardItem.itemKind, pra1);
    SetRewardFrame(widget, rewardItem.itemKind, rewardItem.itemRarity, pra1);
    SetRewardAppearance(widget, rewardItem.itemKind, pra1);
    SetRewardNameNum(widget, rewardItem.itemKind, pra1, rewardItem.Param(1), colorSymbol, false, false);
    // Wires the tap through the route table and without a collider test, unlike the store cell.
    SetRewardClickEvent(widget, true, false, rewardItem.itemKind, pra1, rewardItem.Param(1), rewardItem.itemRarity);
}

void GFunction::SetStoreItem(SceneObject* widget, const TCommItemData& rewardItem, std::uint16_t productID) {
    if (!widget) return;
    const std::int32_t pra1 = rewardItem.Param(0);
    SetRewardIcon(widget, rewardItem.itemKind, pra1);
    SetRewardFrame(widget, rewardItem.itemKind, rewardItem.itemRarity, pra1);
    SetRewardAppearance(widget, rewardItem.itemKind, pra1);
    SetRewardNameNum(widget, rewardItem.itemKind, pra1, rewardItem.Param(1), std::u16string(), false, false);
    // Goes through the overload for whole items, so a widget without a collider gets no tap, and
    // most sprite kinds open the reward view directly.
    SetRewardClickEvent(widget, rewardItem, productID);
}

// ---- cards ----

void GFunction::SetCard(SceneObject* widget, const TEquipData& roleEquip) {
    if (!widget) return;
    // An equipment id of 0 means an empty place, which has to be cleared because the widget may
    // still show another piece.
    if (roleEquip.eqID == 0) {
        SetCardEmpty(widget);
        return;
    }
    GFunction_RewardWidget_cpp::TRewardWidget w(widget);
    const std::uint16_t id = GFunction_RewardWidget_cpp::Id16(roleEquip.eqID);
    std::string typeMark;
    // The bag type decides which table the id belongs to, since the same number can name an item,
    // a piece of armour or a weapon.
    switch (static_cast<EBagType>(roleEquip.bagType)) {
        case EBagType::Other:
            GFunction_RewardWidget_cpp::LoadHead(w.tCard, GFunction_RewardWidget_cpp::T::Item, id);
            typeMark = GetOtherSpriteNameByID(id);
            break;
        case EBagType::Armor:
            LoadHead(w.tCard, GFunction_RewardWidget_cpp::T::Armor, id);
            typeMark = GetDefSpriteNameByID(id);
            break;
        case EBagType::Weapon:
            LoadHead(w.tCard, GFunction_RewardWidget_cpp::T::Weapon, id);
            typeMark = GetWeaponProfecionSpriteByID(id, 1);
            break;
        default: break;
    }
    // The rarity comes from the piece itself, where the weapon overload below reads it from the
    // weapon table.
    kit::SetSprite(w.sRarity, GFunction_RewardWidget_cpp::EquipFrame(roleEquip.rareVal));
    GFunction_RewardWidget_cpp::ShowMark(w.sType, typeMark);
    GFunction_RewardWidget_cpp::SetLevelMark(w.sClass, roleEquip.enLevel);
    if (w.sLock) {
        w.sLock->setSpriteName(std::string(roleEquip.isLock ? GConst::LOCK_PIC : GConst::UNLOCK_PIC));
        // SetCardEmpty hides the lock by its alpha, so it has to be brought back when the place is
        // filled again.
        w.sLock->setAlpha(1.0f);
    }
}

void GFunction::SetCard(SceneObject* widget, const TWeaponData& wpData) {
    if (!widget) return;
    const TWeapon weapon = GetWeaponData(wpData.EquipmentID);
    // A weapon id of 0 in the data found means there is no such weapon, and the card is shown
    // empty.
    if (weapon.weaponID == 0) {
        SetCardEmpty(widget);
        return;
    }
    GFunction_RewardWidget_cpp::TRewardWidget w(widget);
    GFunction_RewardWidget_cpp::LoadHead(w.tCard, GFunction_RewardWidget_cpp::T::Weapon, weapon.weaponID);
    kit::SetSprite(w.sRarity, GFunction_RewardWidget_cpp::EquipFrame(weapon.rareVal));
    GFunction_RewardWidget_cpp::ShowMark(w.sType, GetWeaponProfecionSpriteByID(weapon.weaponID, 1));
    // The level comes from the owned weapon, while picture, frame and type mark come from its
    // table data.
    GFunction_RewardWidget_cpp::SetLevelMark(w.sClass, wpData.Level);
}

void GFunction::SetCard(SceneObject* widget, std::int32_t itemID, std::int32_t itemNum) {
    // Unlike the other two overloads, an id of 0 leaves the widget as it is and does not empty it.
    if (!widget || itemID == 0) return;
    GFunction_RewardWidget_cpp::TRewardWidget w(widget);
    const std::uint16_t id = GFunction_RewardWidget_cpp::Id16(itemID);
    GFunction_RewardWidget_cpp::LoadHead(w.tCard, GFunction_RewardWidget_cpp::T::Item, id);
    kit::SetSprite(w.sRarity, GetItemRarityPic(itemID, true));
    GFunction_RewardWidget_cpp::ShowMark(w.sType, GetOtherSpriteNameByID(id));
    kit::SetText(w.lName, GetItemName(itemID));
    // A small x and no grouping here, so 1500 reads "x1500" and not "X1,500".
    kit::SetText(w.lNum, u"x" + GFunction_RewardWidget_cpp::Num16(itemNum));
    if (w.lInfo) w.lInfo->SetText(GetItemInfo(itemID));
    // Items have no level, so a mark left by a piece of equipment is hidden.
    kit::SetAlpha(w.sClass, 0.0f);
}

void GFunction::SetCardEmpty(SceneObject* widget) {
    if (!widget) return;
    GFunction_RewardWidget_cpp::TRewardWidget w(widget);
    // Besides hiding the picture, the zero alpha tells PicQueue::Add that it is not on show, so
    // the same picture is loaded again when the card is refilled.
    kit::SetAlpha(w.tCard, 0.0f);
    kit::SetAlpha(w.sClass, 0.0f);
    // The frame is the one part that stays visible, with a sprite of its own for an empty card.
    kit::SetSprite(w.sRarity, "00_Ns");
    // Switched off as an object and not by alpha; ShowMark in SetCard switches it on again.
    kit::SetShown(w.sType, false);
    kit::SetAlpha(w.sLock, 0.0f);
}

// Requests still waiting for a loader; pictures being loaded at the moment are not counted.
std::size_t GFunction::PendingRewardPics() { return GFunction_RewardWidget_cpp::PicQueue::Pending(); }

// Loaders whose routine is alive now. It falls back to 0 once the queue has been worked off.
int GFunction::RewardPicLoaders() { return GFunction_RewardWidget_cpp::PicQueue::Loaders(); }
