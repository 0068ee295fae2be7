// The store against the game server of the login bench: its layout, entries, pages, titles, back cases and tabs,
// the close callback, the item pages' lists, rows and prestige floors, and the item purchase with its checks,
// panel and request, and the capacity expansions' dialogs and purchase.

#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/render/Raster.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "support/peers/StoreRoad.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_Store.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI_StoreTest_cpp {

using S = UI_Store;
using Page = UI_Store::EStorePage;
using Mark = UI_Store::EPageMark;
using K = ECommItmKind;

// Replaces an entry already held under the same id, so a derived fixture or a single test can
// change a text that the base fixture set up. The dictionary is global and is read by the store
// when it builds its labels and questions.
void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Builds a product, registers it and returns a copy. The copy is detached from the dictionary: a
// test that then sets LimitNum, PrestigeID or OpenDate has to put it back with insert_or_assign,
// or the store goes on seeing the plain product. In these tests type 3 lands in the shop's crystal
// list, type 4 in its coin list and type 1 on the prestige page.
TStoreData Product(std::uint16_t id, std::uint8_t type, std::uint8_t pos, K kind, std::int32_t count,
                   std::uint16_t price, std::uint16_t discount = 0) {
    TStoreData d;
    d.ProductID = id;
    d.TypeID = type;
    d.PosID = pos;
    d.RewardItem.itemKind = static_cast<std::uint8_t>(kind);
    // The first parameter is fixed at 7, so a product of kind Item gives item 7, which the bag
    // tests rely on. The second is the number of units in one purchase: buying 3 of a product with
    // count 2 is worded as 6.
    d.RewardItem.itemPraAy = {7, count};
    d.Price = price;
    d.Discount = discount;
    GData::mStoreDataDic.insert_or_assign(id, d);
    return d;
}

// Gives the same quantity at each rank, so the rank in the role data does not matter to the
// caller. A quantity of 0 therefore takes a product with this prestige id out of the lists
// whatever the player's rank is.
void Prestige(std::uint16_t id, std::uint16_t quantity) {
    TPrestigeData p;
    p.PrestigeID = id;
    p.QuantityAy.fill(quantity);
    GData::mPrestigeDataDic.insert_or_assign(id, p);
}

// Plays the server by hand: SentAs lists the frames the client has sent for a message pair, and
// Deliver hands it an answer. Nothing is answered by itself, so a test that triggers a request has
// to deliver the reply before it checks what depends on it. The store, the message box and the
// bottom bar are singletons, hence the explicit clean-up.
class UI_StoreTest : public login_test::LoginBench {
protected:
    UI_StoreTest() = default;
    // Passes an engine configuration step on to the bench, because the engine is set up there and
    // a derived fixture could not change its configuration afterwards. The drawn exchange tests
    // use it to draw into their own capture.
    explicit UI_StoreTest(const std::function<void(engine::EngineConfig&)>& configure) : LoginBench(configure) {}
    void SetUp() override {
        LoginBench::SetUp();
        // The reset comes before the sockets, texts and role data are written, so that whatever it
        // clears cannot be something this set-up has just provided.
        GData::ResetStore();
        GData::mQEVSocket = game;
        GData::mLURSocket = lobby;
        // The placeholders decide how the questions read. With "Buy {1} for {0}?" argument 0 is
        // the price and argument 1 the goods, so 5,000 coins at a price of 100 coins become "Buy
        // coins X 5,000 for coins100?". Changing a text here changes the expected strings of the
        // tests below.
        const std::pair<std::int32_t, const char16_t*> texts[] = {
            {1, u"coins"},        {2, u"crystals"},   {30001, u"Store"},        {15091, u"Prestige"},
            {15092, u"Shop"},     {15021, u"Expand"}, {30004, u"Exchange"},     {15027, u"Buy {1} for {0}?"},
            {81000, u"Held "},    {15051, u"Held "},  {15029, u"done"},         {15026, u"failed"},
            {15030, u"coin cap"}, {15249, u"bags"},   {10072, u"stack"},        {15028, u"limit"},
            {15124, u"left"},     {15123, u"floor"},  {15093, u"Prestige {0}"}, {15017, u"Time "},
        };
        for (const auto& [id, text] : texts) Text(id, text);
        // Many expected numbers rest on these three values: 500 crystals at a price of 10 allow 50
        // purchases, 1,000 coins plus 5,000 bought read "1,000 -> 6,000", and rank 3 gives the
        // title "Prestige 3". Tests that need other amounts overwrite them before opening the
        // store.
        GData::mRoleData.gameCoin = 1000;
        GData::mRoleData.freeMoney = 500;
        GData::mRoleData.vipRank = 3;
        UI_MainBottom::ResetPageState();
        // The connection has to be up before the first Deliver, since answers arrive through this
        // socket. The wait is an ASSERT, so a bench that does not connect ends the set-up here
        // instead of failing later in each check.
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
    }
    // Takes the windows down first and steps the engine twice, so that their closing work runs
    // while the store data and the bench still exist. Only then are the page state and the data
    // reset, and the bench, which owns the engine and sockets, goes last. Derived fixtures clear
    // their own tables and then call this.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        S::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(2);
        UI_MainBottom::ResetPageState();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // The bottom bar asks for the gacha's flag when it first shows; the page change waits for the answer.
    void AnswerTheBar() {
        // The request is answered a single time per test. If it has not been sent when the wait
        // runs out, the flag stays false and the next Open tries again, so opening the store where
        // the bar did not ask is not an error.
        if (mBarAnswered) return;
        t.stepUntil([this] { return !SentAs(14, 1).empty(); }, 60);
        if (!SentAs(14, 1).empty()) {
            mBarAnswered = true;
            Deliver(14, 1, wire::Writer().u32(0).u8(0).u16(0).u16(0).u16(0).u32(0));
        }
    }
    // Opens the store at the entry and answers its first product request.
    S& Open(EEntryType entry, std::function<void()> onClose = nullptr) {
        // The order matters: the store is asked for, then the bar's request is answered because
        // the page change waits for it, and only then can the store finish loading and its product
        // request be answered. The reference is to the singleton and is good until
        // CloseAndDestroy. The check is an EXPECT because an ASSERT cannot be used in a function
        // that returns a value.
        S::OpenStore(entry, std::move(onClose));
        AnswerTheBar();
        EXPECT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 120));
        AnswerProducts();
        return *S::Inst();
    }
    // SentAs returns all frames since the start, so the number answered so far is remembered and
    // only a larger total counts as a new request. With 1 answered, the wait ends when the total
    // reaches 2. The total is stored before the reply goes out, so a request caused by that reply
    // still counts as new.
    void AnswerProducts() {
        t.stepUntil([this] { return SentAs(14, 13).size() > mProductAsks; }, 30);
        mProductAsks = SentAs(14, 13).size();
        // A leading count of 0 means a reply without any product state: the client is released
        // from waiting, and the states a test wrote into GData beforehand stay as the test set
        // them.
        Deliver(14, 13, wire::Writer().u8(0));
        t.step(3);
        // The request for the remaining times does not follow each product reply, so it is
        // answered only if it was really sent. It has its own counter because the two requests do
        // not come in equal numbers.
        if (SentAs(14, 17).size() > mTimerAsks) {
            mTimerAsks = SentAs(14, 17).size();
            Deliver(14, 17, wire::Writer().u16(0));
            t.step(3);
        }
    }
    // A row's object is named after its product id, so the names give both which products are
    // listed and their order on the page.
    std::vector<std::string> RowNames() {
        std::vector<std::string> out;
        for (const S::StoreItem& row : S::Inst()->StoreItemList()) out.push_back(row.StoreObj->name());
        return out;
    }
    // A missing label reads as "?", a text no test expects, so a lost widget shows up as a
    // readable mismatch and not as a null access.
    static std::u16string LabelText(const engine::Ref<engine::Label>& l) { return l ? l->text() : u"?"; }
    // These three overloads treat a missing object as not shown, and ask only the object's own
    // active flag. A widget whose parent is hidden can therefore still count as shown. The plain
    // overload for a SceneObject reference is preferred by the compiler over the template, which
    // goes through the widget's object().
    static bool Shown(const engine::SceneObject* o) { return o && o->activeSelf(); }
    template <class W>
    static bool Shown(const engine::Ref<W>& w) {
        return w && w->object().activeSelf();
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
    const UI_MsgBox::TShown& Box() { return UI_MsgBox::Inst()->Shown(); }
    // The box loads over some steps, so the press waits until it is ready. The result of
    // PressButton is handed back and the callers assert it, which keeps a press that did not take
    // from passing for one that merely had no effect.
    bool Press(UI_MsgBox::EButton button) {
        t.stepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }, 60);
        return UI_MsgBox::Inst()->PressButton(button);
    }
    bool mBarAnswered = false;
    // How many requests of each kind have been answered, to be compared with the running totals
    // from SentAs. They start at 0 with each test's own fixture object.
    std::size_t mProductAsks = 0;
    std::size_t mTimerAsks = 0;
};

TEST_F(UI_StoreTest, TheLayoutHoldsEveryObjectTheStoreLooksUp) {
    S& store = Open(EEntryType::Store);
    const engine::SceneObject* root = &store.object();
    // Each name is looked up under its own parent and not under the root, since names repeat: both
    // ProductBtn and ExpandList have a B0, and both ItemTemplate and ItemQuantity have an L_Name.
    // A search from the root could find the wrong one and hide a missing widget.
    const std::vector<std::pair<const char*, std::vector<const char*>>> under = {
        {"Product", {"ProductBtn", "ExpandList"}},
        {"ProductBtn", {"B0", "B1", "B2", "B3", "B4", "B5"}},
        {"ExpandList", {"B0", "B1", "B2", "B3"}},
        {"UpTalk", {"L1", "L2"}},
        {"Item", {"L_PrestigeLv", "ItemList", "ItemTemplate", "B_Page0", "B_Page1"}},
        {"Exchange",
         {"L_Title", "Content", "Topic", "ContentTemplate", "ContentList", "PossessList", "PossessTemplate", "PossessR",
          "PossessL", "TopicTemplate", "TopicList"}},
        {"Crystal", {"CrystalTemplate", "CrystalList", "L_Legal", "L_Price"}},
        {"ExchangInfo",
         {"TargetObj", "NameLabel", "EqInfoLabel", "NumLabel", "0", "1", "2", "3", "4", "5", "L_Possess", "B_Close",
          "B_Ok"}},
        {"ItemQuantity",
         {"TargetObj", "L_Name", "CountLabel", "PriceObj", "PriceLabel", "PriceSprite", "AddButton", "ReduceButton",
          "QuantitySlider", "YesButton", "NoButton"}},
        {"ItemTemplate",
         {"CardObject", "L_Name", "L_TimeLimit", "L_Num", "L_Price", "L_Discount", "S_Currency", "S_Delete",
          "L_OriginText", "L_OriginPrice", "S_Back", "Mask", "L_SoldOut", "L_TodayLeft", "L_NextLv", "L_NextNum",
          "PrestigeInfoBtn"}},
    };
    for (const char* top : {"Product", "B_back", "UpTalk", "Live2DCamera", "Live2DRoot", "Background", "Item",
                            "PresFloorTemplate", "Exchange", "ItemQuantity", "ExchangInfo", "Crystal"})
        EXPECT_NE(FindUnder(root, top), nullptr) << top;
    for (const auto& [parent, names] : under) {
        const engine::SceneObject* p = FindUnder(root, parent);
        // The parent is asserted so that the search for its children does not start from a null
        // object. The children are only expected, so one run reports all the names missing under a
        // parent.
        ASSERT_NE(p, nullptr) << parent;
        for (const char* name : names) EXPECT_NE(FindUnder(p, name), nullptr) << parent << "/" << name;
    }
    EXPECT_NE(FindUnder<engine::Slider>(root, "QuantitySlider"), nullptr);
    // Both buttons have a child called Background, so each is found through its own button, and it
    // has to carry a Sprite and not merely exist.
    for (const char* button : {"AddButton", "ReduceButton"})
        EXPECT_NE(FindUnder<engine::Sprite>(FindUnder(root, button), "Background"), nullptr) << button;
    EXPECT_NE(store.ItemScrollView().get(), nullptr);
    EXPECT_NE(FindUnder<engine::ScrollView>(root, "CrystalList"), nullptr) << "the packs scroll inside their clip";
    EXPECT_NE(FindUnder<engine::ScrollView>(root, "ContentList"), nullptr) << "so do the exchanges";
    EXPECT_NE(store.ItemPanel().get(), nullptr);
}

TEST_F(UI_StoreTest, EntriesMapToPagesAndPagesToTitles) {
    // Several entries share a page: Exchange, Menu and Search open the topic list, while the guild
    // and gene entries go straight to the rows. The titles belong to the pages, so entries that
    // share a page share its title too.
    const struct {
        EEntryType entry;
        Page page;
        const char16_t* title;
    } cases[] = {
        {EEntryType::Store, Page::Home, u"Store"},
        {EEntryType::Prestige, Page::Prestige, u"Prestige"},
        {EEntryType::Shop, Page::Shop, u"Shop"},
        {EEntryType::Expand, Page::Expand, u"Expand"},
        {EEntryType::Exchange, Page::ExchangeTopic, u"Exchange"},
        {EEntryType::Menu, Page::ExchangeTopic, u"Exchange"},
        {EEntryType::Search, Page::ExchangeTopic, u"Exchange"},
        {EEntryType::GuildExchange, Page::ExchangeContent, u"Exchange"},
        {EEntryType::GeneExchange, Page::ExchangeContent, u"Exchange"},
        {EEntryType::Crystal, Page::Crystal, u"crystals"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S::PageOfEntry(c.entry), c.page) << static_cast<int>(c.entry);
        EXPECT_EQ(S::TitleOf(c.page), c.title) << static_cast<int>(c.entry);
    }
    // A page value without a title gives an empty text, so a caller can put the result into a
    // label unchecked.
    EXPECT_EQ(S::TitleOf(static_cast<Page>(4)), u"");
}

TEST_F(UI_StoreTest, TheCloseCallbackRunsOnceAndAnExpansionKeepsItsOwn) {
    int closed = 0;
    int expanded = 0;
    S& store = Open(EEntryType::Crystal, [&] { ++closed; });
    EXPECT_EQ(store.mStorePage, Page::Crystal);
    // The expansion's callback is registered while the store's close callback is waiting. The two
    // are held apart: closing brings closed to 1 and leaves expanded at 0. Were they one slot, the
    // purchase would replace the callback that Open was given.
    store.BuyProduct(
        EProductType::CharExpand, [&] { ++expanded; }, nullptr);
    S::CloseAndDestroy();
    t.step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(expanded, 0) << "closing the store runs no expansion's callback";
    // Asks for the stored close callback to be run once more. The close has already used and
    // emptied the slot, so the count stays at 1.
    S::CallBack({});
    EXPECT_EQ(closed, 1) << "the slot was cleared";

    // The second opening passes no callback and has to replace the first one's. If the earlier one
    // were kept, closing here would raise closed to 2 for an owner that is no longer waiting.
    S::OpenStore(EEntryType::Store, [&] { ++closed; });
    S::OpenStore(EEntryType::Store, nullptr);
    S::CloseAndDestroy();
    t.step(2);
    EXPECT_EQ(closed, 1) << "a store opened with no callback clears the earlier one";
}

TEST_F(UI_StoreTest, TheBackButtonClosesThePanelThenLeavesAStoreOpenedForOneShop) {
    Product(1001, 4, 1, K::Item, 1, 10);
    S& store = Open(EEntryType::Shop);
    ASSERT_EQ(store.mStorePage, Page::Shop);
    EXPECT_TRUE(Shown(store.BackBtn()));
    // An item product opens the quantity panel, where a coin product would go straight to the
    // question. That gives the back button something to close before it touches the page.
    store.ConfirmBuyStoreItem(1001);
    ASSERT_TRUE(store.mItemQuantity.Active());
    store.B_Back(nullptr);
    EXPECT_FALSE(store.mItemQuantity.Active()) << "the first back only closes the panel";
    // The bottom bar still stands on the shop, which shows that the first press left the
    // navigation alone and did not both close the panel and leave.
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::SHOP);

    // The second argument marks an entry from within the store. Back then returns to the store's
    // home page, where the back button is hidden because there is no further page to return to.
    store.OpenPage(EEntryType::Shop, true);
    t.step(2);
    store.B_Back(nullptr);
    EXPECT_EQ(store.mStorePage, Page::Home) << "entered from inside the store: back goes to its home";
    EXPECT_FALSE(Shown(store.BackBtn()));
}

TEST_F(UI_StoreTest, ItemListsKeepTheirPageAndCurrencyAndOrderByPrestigeThenPosition) {
    Prestige(5, 2);
    Prestige(6, 0);
    Product(1, 3, 9, K::Item, 1, 10);
    Product(2, 3, 1, K::Item, 1, 10);
    Product(3, 4, 1, K::Item, 1, 10);                            // coins
    TStoreData prestigeGood = Product(4, 1, 1, K::Item, 1, 10);  // prestige page
    // The product gets its prestige id on the copy and is written back, as are those below. With
    // id 5 the rank's quantity is 2 and it is listed, while product 7 with id 6 has a quantity of
    // 0 and is not.
    prestigeGood.PrestigeID = 5;
    GData::mStoreDataDic.insert_or_assign(4, prestigeGood);
    Product(9, 1, 2, K::Item, 1, 10);  // a prestige-page product of no prestige id has no quantity
    Product(5, 3, 2, K::Item, 1, 10);
    TStoreData timed = Product(6, 3, 0, K::Item, 1, 10);
    // A year in the opening date makes the product a timed one. Such a product is listed only
    // while it has seconds left, and none have been stored for it yet.
    timed.OpenDate.Year = 20;
    GData::mStoreDataDic.insert_or_assign(6, timed);
    TStoreData prestige = Product(7, 1, 0, K::Item, 1, 10);
    prestige.PrestigeID = 6;  // no quantity at any rank
    GData::mStoreDataDic.insert_or_assign(7, prestige);
    TStoreData held = Product(8, 3, 5, K::Item, 1, 10);
    held.PrestigeID = 5;
    GData::mStoreDataDic.insert_or_assign(8, held);

    // Sorts the ids, because this part is about which products belong to a list. The order in
    // which they are shown is checked further down on the rows themselves.
    const auto ids = [](Page p, Mark m) {
        std::vector<std::uint16_t> out;
        for (const TStoreData& d : S::GetItemList(p, m)) out.push_back(d.ProductID);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids(Page::Shop, Mark::Crystal), (std::vector<std::uint16_t>{1, 2, 5, 8})) << "timed without seconds out";
    EXPECT_EQ(ids(Page::Shop, Mark::Coin), (std::vector<std::uint16_t>{3}));
    EXPECT_EQ(ids(Page::Prestige, Mark::Crystal), (std::vector<std::uint16_t>{4})) << "quantity 0 at the rank out";
    EXPECT_TRUE(ids(Page::Shop, Mark::None).empty());
    // With 60 seconds left product 6 joins products 1, 2, 5 and 8, which makes five. The time is
    // set back to 0 before the store opens, otherwise the rows below would include it.
    GFunction::UpdateProductSecs(6, 60);
    EXPECT_EQ(ids(Page::Shop, Mark::Crystal).size(), 5u);
    GFunction::UpdateProductSecs(6, 0);

    S& store = Open(EEntryType::Shop);
    EXPECT_EQ(store.mPageMark, Mark::Crystal);
    // Rows go by prestige id first and position second. Products 2, 5 and 1 have no prestige id
    // and come at positions 1, 2 and 9. Product 8 has position 5 but prestige id 5, so it follows
    // all of them.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"2", "5", "1", "8"}));
    const engine::SceneObject* first = store.StoreItemList()[0].StoreObj.get();
    // Without the force flag an unchanged list returns false and keeps its row objects, which the
    // pointer comparison proves. With the flag the rows are built again even though nothing
    // changed, and their number must stay at 4 and not double.
    EXPECT_FALSE(store.ResetItem(Mark::Crystal, false)) << "the same products in the same order are left as they are";
    EXPECT_EQ(store.StoreItemList()[0].StoreObj.get(), first);
    EXPECT_TRUE(store.ResetItem(Mark::Crystal, true));
    EXPECT_EQ(store.StoreItemList().size(), 4u);
    store.B_Page0(nullptr);
    EXPECT_EQ(store.mPageMark, Mark::Coin);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"3"}));
}

TEST_F(UI_StoreTest, TabsFollowWhichCurrencyListsHaveProducts) {
    const struct {
        bool crystal, coin;
        Mark mark;
    } cases[] = {{false, true, Mark::Coin}, {true, false, Mark::Crystal}, {false, false, Mark::None}};
    for (const auto& c : cases) {
        // The products are replaced before the store is opened or reused, because its lists are
        // made from this dictionary. Each round thus starts with just the currencies its case
        // names.
        GData::mStoreDataDic.clear();
        if (c.crystal) Product(1, 3, 1, K::Item, 1, 10);
        if (c.coin) Product(2, 4, 1, K::Item, 1, 10);
        // The first round opens the store and the later ones reuse it, so the tabs have to follow
        // changed data in a living store. The mark is cleared first to make SetPage choose one
        // again, and the forced rebuild keeps rows of the round before from staying.
        S& store = S::IsExist() && S::Inst()->IsLoaded() ? *S::Inst() : Open(EEntryType::Shop);
        store.mPageMark = Mark::None;
        store.SetPage(Page::Shop);
        store.ResetItem(store.mPageMark, true);
        EXPECT_EQ(store.mPageMark, c.mark) << c.crystal << c.coin;
        EXPECT_EQ(store.StoreItemList().size(), (c.crystal || c.coin) ? 1u : 0u);
    }
}

TEST_F(UI_StoreTest, RowsShowLimitsDiscountsAndMasks) {
    TStoreData limited = Product(1001, 3, 1, K::Item, 1, 10);
    limited.LimitNum = 3;
    GData::mStoreDataDic.insert_or_assign(1001, limited);
    // All 3 of the allowed 3 are bought, so none are left and the row is sold out, although 500
    // crystals would pay for 50 at a price of 10.
    GFunction::UpdateProductBought(1001, 3);
    TStoreData low = Product(900, 3, 2, K::Item, 1, 10);
    low.LimitNum = 5;
    GData::mStoreDataDic.insert_or_assign(900, low);
    Product(1002, 3, 3, K::Item, 1, 100, 70);
    // This reward would bring 950,000,000 coins to 1,000,000,000. The row's mask therefore has to
    // depend on the reward and the player's coins as well as on price and limit, since one coin is
    // easily paid.
    Product(1003, 4, 1, K::Coin, 50000000, 1);
    GData::mRoleData.gameCoin = 950000000;

    S& store = Open(EEntryType::Shop);
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"1001", "900", "1002"}));
    const S::StoreItem& sold = store.StoreItemList()[0];
    // The number reads "left / limit", with the left part in red markup once it is 0. The "left"
    // hint beside it goes away at the same time and the sold-out label takes its place.
    EXPECT_EQ(LabelText(sold.NumLabel), u"[FF0000]0[-] / 3");
    EXPECT_TRUE(Shown(sold.SoldOutLabel));
    EXPECT_FALSE(Shown(sold.TodayLeftLabel));
    EXPECT_TRUE(Shown(sold.MaskObj));
    EXPECT_EQ(S::GetItemAvailableNum(limited), 0);

    const S::StoreItem& plain = store.StoreItemList()[1];
    EXPECT_FALSE(Shown(plain.NumLabel));
    EXPECT_FALSE(Shown(plain.SoldOutLabel));
    EXPECT_FALSE(Shown(plain.TodayLeftLabel));
    EXPECT_EQ(S::GetItemAvailableNum(low), 50) << "500 crystals at 10: a limit at id 1000 or below does not count";

    const S::StoreItem& cut = store.StoreItemList()[2];
    // Discount holds the reduced price and not the amount taken off: 70 is what the player pays,
    // 100 is shown struck through as the original, and the label says 100 - 70 = 30 percent. A
    // discount of 0 means the product has none and its labels stay hidden.
    EXPECT_EQ(LabelText(cut.PriceLabel), u"70");
    EXPECT_EQ(LabelText(cut.DiscountLabel), u"30% OFF");
    EXPECT_EQ(LabelText(cut.OriginPriceLabel), u"100");
    ASSERT_TRUE(cut.DeleteSprite);
    EXPECT_EQ(cut.DeleteSprite->width(), 70);
    EXPECT_TRUE(Shown(cut.DeleteSprite));
    EXPECT_FALSE(Shown(plain.DiscountLabel));

    store.B_Page0(nullptr);
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"1003"}));
    EXPECT_TRUE(Shown(store.StoreItemList()[0].MaskObj)) << "950,000,000 coins + 50,000,000 would pass the cap";
}

TEST(UI_StoreTimeLeftTest, TheTimersTextIsTheSimpleTimeAppendedInPlace) {
    // The values sit on both sides of the changes of unit, such as 59 and 60 or 3599 and 3600, and
    // end with the largest 32-bit number. GetSimpleTime serves as the reference, so the appending
    // version cannot drift from it, and the text already there must be kept.
    for (const std::uint32_t secs : {0u, 9u, 59u, 60u, 3599u, 3600u, 3661u, 86399u, 360000u, 4294967295u}) {
        std::u16string text = u"Time ";
        S::AppendTimeLeft(text, secs);
        EXPECT_EQ(text, u"Time " + GTimes::GetSimpleTime(secs)) << secs;
    }
}

TEST(UI_StoreTimeLeftTest, TheExchangeTimersTextIsTheExtraTimeAppendedInPlace) {
    // The unit names are fetched once and passed to each call, so the appending version does not
    // look them up again for each text. The result must still equal GetExtraTime, which takes only
    // the seconds; 90061 covers a day, an hour, a minute and a second together.
    const GFunction::TimeUnitNames units = GFunction::GetExtraTimeUnits();
    for (const std::uint32_t secs : {0u, 59u, 60u, 61u, 3599u, 3600u, 3661u, 86399u, 86400u, 90061u, 4294967295u}) {
        std::u16string text = u"Left ";
        GFunction::AppendExtraTime(text, secs, units);
        EXPECT_EQ(text, u"Left " + GFunction::GetExtraTime(secs)) << secs;
    }
}

// The share is what is saved and not what is paid: 300 reduced to 200 saves a third, written as
// 33.33333 without a percent sign. A price of 0 gives "0" instead of dividing by it, and a reduced
// price equal to the full one gives "0" as well.
TEST_F(UI_StoreTest, DiscountTextIsTheShortestSinglePrecisionShare) {
    const struct {
        std::uint16_t price, discount;
        const char16_t* text;
    } cases[] = {{100, 70, u"30"}, {300, 200, u"33.33333"}, {100, 100, u"0"}, {0, 5, u"0"}};
    for (const auto& c : cases) EXPECT_EQ(S::DiscountText(c.price, c.discount), c.text) << c.price << "/" << c.discount;
}

TEST_F(UI_StoreTest, APrestigeIdOfThreeRowsGetsOneFloorAndMovesTheRowsAroundIt) {
    Prestige(5, 3);
    Prestige(6, 3);
    // The three products get positions 11 to 13 under prestige id 5. Product 14 has position 1 but
    // prestige id 6, so it still comes last, which shows again that the prestige id outranks the
    // position.
    for (std::uint16_t id : {11, 12, 13}) {
        TStoreData d = Product(id, 1, static_cast<std::uint8_t>(id), K::Item, 1, 10);
        d.PrestigeID = 5;
        GData::mStoreDataDic.insert_or_assign(id, d);
    }
    TStoreData after = Product(14, 1, 1, K::Item, 1, 10);
    after.PrestigeID = 6;
    GData::mStoreDataDic.insert_or_assign(14, after);

    S& store = Open(EEntryType::Prestige);
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"11", "12", "13", "14"}));
    std::vector<float> ys;
    for (const S::StoreItem& row : store.StoreItemList()) ys.push_back(row.StoreObj->transform().localPosition().y);
    // Rows of one prestige id lie 225 apart: 260, 35, -190. The next id's row follows after 235,
    // which leaves 10 more below the floor.
    EXPECT_EQ(ys, (std::vector<float>{260.0f, 35.0f, -190.0f, -425.0f}));
    // Only the group of three gets a floor; the single row of prestige id 6 has none. The hint
    // label follows the same division, with the floor text on a row of the group and the ordinary
    // "left" text on the other.
    ASSERT_EQ(store.PresFloorSpriteList().size(), 1u);
    const engine::SceneObject* floor = store.PresFloorSpriteList()[0].get();
    EXPECT_EQ(floor->transform().localPosition().y, 380.0f);
    EXPECT_EQ(floor->getComponent<engine::Sprite>()->height(), 690);
    EXPECT_EQ(LabelText(store.StoreItemList()[0].TodayLeftLabel), u"floor");
    EXPECT_EQ(LabelText(store.StoreItemList()[3].TodayLeftLabel), u"left");
    EXPECT_TRUE(Shown(store.PrestigeLvLabel()));
    EXPECT_EQ(LabelText(store.PrestigeLvLabel()), u"Prestige 3");
}

TEST_F(UI_StoreTest, BagAndCapChecksRefuseWithTheirTexts) {
    // The cases sit on either side of each limit. With 195 bags held, 5 more make 200 and pass
    // while 6 are refused. A stack of 9,995 takes 4 more to 9,999 but not 5. Without a held stack
    // 5,000 of an item pass.
    GData::PlayerPackageCount = 195;
    TItemData held;
    held.ItemId = 7;
    held.ItemCount = 9995;
    const struct {
        K kind;
        int count;
        bool itemHeld;
        bool refused;
        const char16_t* text;
    } cases[] = {
        {K::LuckyBag, 6, false, true, u"bags"}, {K::LuckyBag, 5, false, false, u""}, {K::Item, 5, true, true, u"stack"},
        {K::Item, 4, true, false, u""},         {K::Item, 5000, false, false, u""},
    };
    for (const auto& c : cases) {
        GData::PlayerItemBag.clear();
        if (c.itemHeld) GData::PlayerItemBag.push_back(held);
        // The box of the case before is removed, so that the text read after a refusal can only
        // come from this case's check.
        UI_MsgBox::CloseAndDestroy();
        const TStoreData d = Product(1001, 3, 1, c.kind, 1, 10);
        EXPECT_EQ(S::IsStoreOverLimit(d, c.count), c.refused) << static_cast<int>(c.kind) << " x" << c.count;
        if (c.refused) {
            EXPECT_EQ(Box().msgStr, c.text);
        }
    }
    // The price of 10 is easily paid here, so the refusal can only come from the reward: coins at
    // 999,999,999 have no room for 5 more. CanBuyItem is asked this time, which shows that the cap
    // is part of the whole purchase check and not only of the bag check.
    GData::mRoleData.gameCoin = 999999999;
    UI_MsgBox::CloseAndDestroy();
    EXPECT_FALSE(S::CanBuyItem(Product(1002, 4, 1, K::Coin, 5, 10)));
    EXPECT_EQ(Box().msgStr, u"coin cap");
}

TEST_F(UI_StoreTest, ThePanelCountsBySliderButtonsAndLongPress) {
    S::ItemQuantity q;
    // The slider's value is turned into a whole count between 1 and the maximum. Half of 4 gives
    // 3, a quarter of 3 gives 1 and three quarters give 3. The ends stay in range as well: 0.0
    // gives 1 and not 0, and 1.0 gives 50 and not 51.
    const struct {
        float value;
        std::uint8_t max;
        int count;
    } slides[] = {{0.5f, 4, 3}, {0.25f, 3, 1}, {0.75f, 3, 3}, {1.0f, 50, 50}, {0.0f, 50, 1}};
    S& store = Open(EEntryType::Shop);
    S::ItemQuantity& panel = store.mItemQuantity;
    ASSERT_NE(panel.QuantitySlider.get(), nullptr);
    for (const auto& s : slides) {
        panel.MaxCount = s.max;
        panel.QuantitySlider->setValue(s.value);
        panel.OnQuantitySliderChange();
        EXPECT_EQ(panel.Count, s.count) << s.value << " of " << int{s.max};
    }
    panel.MaxCount = 50;
    panel.Count = 1;
    std::vector<int> counts;
    for (int step = 1; step <= 4; ++step) {
        // While a button is held, the step number itself is added, so the count speeds up: 1 + 1 =
        // 2, + 2 = 4, + 3 = 7, + 4 = 11. Taking 20 away from 11 stops at 1, the smallest count the
        // panel allows.
        panel.AddContinue(nullptr, step);
        counts.push_back(panel.Count);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 4, 7, 11}));
    panel.ReduceContinue(nullptr, 20);
    EXPECT_EQ(panel.Count, 1);
    (void)q;
}

TEST_F(UI_StoreTest, ThePanelOpensWithACountItsByteCanHold) {
    // The maximum is the smaller of what the player can pay and what the limit leaves, held to a
    // byte. Without that, 300 would wrap to 44, and 3 - 5 = -2 would wrap to 254 and offer a
    // sold-out product in bulk.
    const struct {
        std::uint16_t price;
        std::uint32_t crystals;
        std::uint8_t limit, bought;
        std::uint8_t max;
        bool slider, plus;
    } cases[] = {
        {1, 300, 0, 0, 255, true, true},   // 300 affordable: more than the byte holds
        {0, 0, 0, 0, 255, true, true},     // free: nothing to divide by
        {10, 5, 0, 0, 0, false, false},    // cannot afford one
        {10, 500, 3, 2, 1, false, false},  // one left
        {10, 500, 3, 5, 0, false, false},  // bought past the limit: negative, held as none
    };
    S& store = Open(EEntryType::Shop);
    for (const auto& c : cases) {
        GData::mRoleData.freeMoney = c.crystals;
        TStoreData d = Product(1001, 3, 1, K::Item, 1, c.price);
        d.LimitNum = c.limit;
        GData::mStoreDataDic.insert_or_assign(1001, d);
        GFunction::UpdateProductBought(1001, c.bought);
        store.mItemQuantity.SetItemQuantity(d);
        const S::ItemQuantity& p = store.mItemQuantity;
        EXPECT_EQ(int{p.MaxCount}, int{c.max}) << c.price << " " << c.crystals;
        // The count starts at 1 even when the maximum is 0, so the panel has something to show.
        // The minus button is hidden at that count, and the plus button and slider appear only
        // when more than one can be taken.
        EXPECT_EQ(p.Count, 1);
        EXPECT_EQ(Shown(p.QuantitySlider), c.slider);
        EXPECT_EQ(Shown(p.AddButtonSprite), c.plus);
        EXPECT_FALSE(Shown(p.ReduceButtonSprite));
        // The colour tells whether the count shown can be paid for, independent of the limit: 5
        // crystals against a price of 10 turn it red, while the product bought past its limit
        // keeps the normal colour.
        EXPECT_EQ(LabelText(p.CountLabel), c.crystals >= c.price ? u"[D2FEFE]1[-]" : u"[FF5858]1[-]");
        store.mItemQuantity.Show(false);
    }
}

TEST_F(UI_StoreTest, AOneStepPurchaseSendsTheProductCountAndRewardThenAsksTheStatesAgain) {
    Product(1001, 4, 1, K::Coin, 5000, 100);
    TTwoTextData name;
    name.textID = 1001;
    name.textStr1 = u"coins";
    GData::mStoreStrDic.insert_or_assign(1001, name);
    S& store = Open(EEntryType::Shop);
    // A coin product has no quantity panel: the question opens at once for a count of 1. Its
    // second line adds the reward to the coins held, 1,000 + 5,000 = 6,000, with a full-width
    // colon after the name.
    store.ConfirmBuyStoreItem(1001);
    EXPECT_EQ(Box().msgStr, u"Buy coins X 5,000 for coins100?\nHeld coins\uFF1A1,000 -> [FFF45C]6,000[-]");
    // Counted before the press, since opening the store has already asked for the states. Only the
    // difference shows what the purchase itself causes.
    const std::size_t asked = SentAs(14, 13).size();
    ASSERT_TRUE(Press(UI_MsgBox::EButton::Right));
    t.step(2);
    const std::vector<wire::ClientFrame> sent = SentAs(14, 16);
    ASSERT_EQ(sent.size(), 1u);
    // The request holds the product id, the count and then the whole reward: kind, one further
    // byte, and both parameters as 32-bit numbers. The check for 0 bytes remaining guards against
    // an added field that the reads alone would not notice.
    wire::Reader r(sent[0].payload);
    EXPECT_EQ(r.u16(), 1001);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), static_cast<std::uint8_t>(K::Coin));
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.i32(), 7);
    EXPECT_EQ(r.i32(), 5000);
    EXPECT_EQ(r.remaining(), 0u);
    Deliver(14, 16, wire::Writer().u8(1).u16(1001).u8(0));
    t.step(3);
    EXPECT_EQ(SentAs(14, 13).size(), asked + 1) << "the states are asked again after the answer";
}

// The answer's presentation lists the target the last exchange set-up left in the panel and the product bought.
TEST_F(UI_StoreTest, APurchasesAnswerPresentsTheLastExchangesTargetAndTheProductBought) {
    Product(1001, 4, 1, K::Coin, 5000, 100);
    S& store = Open(EEntryType::Shop);
    // Written straight into the panel, as if an exchange had been set up earlier. Buying a coin
    // product does not go through the panel, so this target is still there when the answer comes
    // and is listed ahead of the purchase.
    store.mItemQuantity.ExchangeItemData = {static_cast<std::uint8_t>(K::Character), 3, {42, 1}};
    store.ConfirmBuyStoreItem(1001);
    ASSERT_TRUE(Press(UI_MsgBox::EButton::Right));
    t.step(2);
    ASSERT_EQ(SentAs(14, 16).size(), 1u);
    Deliver(14, 16, wire::Writer().u8(1).u16(1001).u8(0));
    t.step(3);
    // The size is asserted before the two entries are read, since indexing a shorter list would be
    // undefined. The first entry is the exchange target with its id 42, the second the bought
    // product with its 5,000 coins.
    ASSERT_EQ(UI_Meet::mMeetItems.size(), 2u);
    EXPECT_EQ(UI_Meet::mMeetItems[0].itemKind, static_cast<std::uint8_t>(K::Character));
    EXPECT_EQ(UI_Meet::mMeetItems[0].Param(0), 42);
    EXPECT_EQ(UI_Meet::mMeetItems[1].itemKind, static_cast<std::uint8_t>(K::Coin));
    EXPECT_EQ(UI_Meet::mMeetItems[1].Param(1), 5000);
}

// The client's request judged by the store road, whose answers put the item into the client's bag before the
// purchase's own answer: a new stack first, then the same stack grown.
TEST_F(UI_StoreTest, AnItemBoughtOnTheStoreRoadReachesTheBag) {
    // The client's product is filled from the server side's own table row, so that price, reward
    // and id agree on both sides and the request can be judged as a real one.
    const peers::store_tables::Product& row = *peers::store_tables::Find(peers::store_tables::kFirstId);
    TStoreData d;
    d.ProductID = row.id;
    d.TypeID = row.type;
    d.PosID = row.pos;
    d.RewardItem = {row.kind, row.rarity, {row.p0, row.p1}};
    d.Price = row.price;
    GData::mStoreDataDic.insert_or_assign(row.id, d);
    GData::PlayerItemBag.clear();
    S& store = Open(EEntryType::Shop);
    peers::StoreRoad::State road;
    peers::BagRoad::Bags bags;
    // Equal to the 500 crystals the fixture gives the client, so that the two balances can be
    // compared at the end.
    bags.freeGem = 500;
    for (const int expected : {10, 15}) {
        const std::size_t before = SentAs(14, 16).size();
        // The first round buys 2 and the second 1, and the stack is expected at 10 and then 15, so
        // one purchase gives 5 units. The second round has to find the existing stack, hence the
        // check that the bag still holds a single entry.
        store.BuyStoreItem({row.id, expected == 10 ? 2 : 1});
        t.step(2);
        const std::vector<wire::ClientFrame> sent = SentAs(14, 16);
        ASSERT_EQ(sent.size(), before + 1);
        // The server side takes the client's actual frame and its replies are delivered in the
        // order it returns them, which matters because the item has to be in the bag before the
        // purchase's answer is handled.
        for (const peers::ServerPeer::Reply& reply : peers::StoreRoad::OnBuy(road, &bags, sent.back()))
            Deliver(reply.main, reply.sub, wire::Writer().raw(reply.payload));
        t.step(3);
        EXPECT_TRUE(road.faults.empty());
        EXPECT_EQ(GFunction::SearchItemInBagByItemID(static_cast<std::uint16_t>(row.p0)).ItemCount, expected);
        EXPECT_EQ(GData::PlayerItemBag.size(), 1u) << "one stack";
        // Answers the request for the states that follows a purchase and removes the box, so the
        // second round starts with nothing open or outstanding.
        AnswerProducts();
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
    }
    // After both purchases the client's crystals must match the server's. A price that is taken
    // off twice or not at all on one side would show here and not in the bag's count.
    EXPECT_EQ(GData::mRoleData.freeMoney, bags.freeGem);
}

// Both fields of each save carry one layout, [u16 id, u8 count], and store the same count.
TEST_F(UI_StoreTest, ProductAndExchangeSavesComeByEitherOfTheirTwoFields) {
    for (const std::uint16_t field : {88, 89, 90, 91}) {
        // Each field gets an id of its own, 40088 to 40091, and a count of its own, 8 to 11. A
        // field that is ignored or stored in the wrong table therefore cannot be covered by what
        // another one wrote.
        const std::uint16_t id = static_cast<std::uint16_t>(40000 + field);
        Deliver(3, 0, wire::Writer().u16(field).u16(id).u8(static_cast<std::uint8_t>(field - 80)));
        t.step(2);
        const std::uint8_t stored =
            field < 90 ? GFunction::GetProductSave(id).Bought : GFunction::GetExchangeSave(id).ExchangeNum;
        EXPECT_EQ(stored, field - 80) << "field " << field;
    }
}

TEST_F(UI_StoreTest, DecliningAPanelPurchaseReopensThePanelWithItsCount) {
    Product(1001, 3, 1, K::Item, 2, 10);
    S& store = Open(EEntryType::Shop);
    store.ConfirmBuyStoreItem(1001);
    ASSERT_TRUE(store.mItemQuantity.Active());
    // Two additions to the starting 1 make a count of 3, and a product of 2 units makes that "X 6"
    // in the question. The panel closes while the question is open and has to come back with 3,
    // not 1, when the player declines.
    store.mItemQuantity.Add();
    store.mItemQuantity.Add();
    store.B_BuyStoreItemQuantity(nullptr);
    EXPECT_FALSE(store.mItemQuantity.Active());
    EXPECT_NE(Box().msgStr.find(u"X 6"), std::u16string::npos) << "3 of a product of 2";
    ASSERT_TRUE(Press(UI_MsgBox::EButton::Left));
    t.step(1);
    EXPECT_TRUE(store.mItemQuantity.Active());
    EXPECT_EQ(store.mItemQuantity.Count, 3);
    EXPECT_TRUE(SentAs(14, 16).empty());
}

TEST_F(UI_StoreTest, AnExpiredTimedRowAsksForTheStatesOnceUntilTheListIsRebuilt) {
    TStoreData timed = Product(1001, 3, 1, K::Item, 1, 10);
    timed.OpenDate.Year = 20;
    GData::mStoreDataDic.insert_or_assign(1001, timed);
    // One second is left, and the 120 steps below run well past it. The client counts the time
    // down by itself, and the row stays at zero time until an answer rebuilds the list.
    GFunction::UpdateProductSecs(1001, 1);
    S& store = Open(EEntryType::Shop);
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"1001"}));
    const std::size_t asked = SentAs(14, 13).size();
    t.step(120);
    EXPECT_EQ(SentAs(14, 13).size(), asked + 1) << "one request, not one a frame";
    EXPECT_EQ(LabelText(store.StoreItemList()[0].TimeLimitLabel), u"Time " + GFunction::GetSimpleTime(0));
    // The stored time is set to 0 as well, since the answer delivered next carries no states. The
    // rebuild then finds a timed product without seconds and leaves it out.
    GFunction::UpdateProductSecs(1001, 0);
    AnswerProducts();
    EXPECT_TRUE(store.StoreItemList().empty()) << "the refreshed list drops the row";
}

TEST_F(UI_StoreTest, AStatesAnswerBeforeTheSetUpEndsRefreshesOnceItHasEnded) {
    Product(1001, 3, 1, K::Item, 1, 10);
    S& store = Open(EEntryType::Store);
    // Puts the store back into the state of a running set-up. The page is set directly and not
    // through SetPage, which would build rows by itself and spoil the check that the answer alone
    // is held back.
    store.mInitailized = false;
    store.mStorePage = Page::Shop;
    store.AskProduct();
    Deliver(14, 13, wire::Writer().u8(0));
    t.step(5);
    EXPECT_TRUE(store.StoreItemList().empty()) << "held back while the set-up runs";
    // Once the flag is up again, no further answer is delivered: the one received earlier must
    // have been remembered, and the row appears within two steps.
    store.mInitailized = true;
    t.step(2);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"1001"}));
}

// ---- the expansions ----

class UI_StoreExpandTest : public UI_StoreTest {
protected:
    void SetUp() override {
        UI_StoreTest::SetUp();
        // The dialog texts list their arguments between bars, so that an expected string shows
        // each argument in its place and a swapped pair fails the comparison.
        const std::pair<std::int32_t, const char16_t*> texts[] = {
            {15114, u"choice {0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}"},
            {15022, u"more {0}|{1}|{2}|{3}|{4}|{5}|{6}"},
            {15023, u"limit {0}"},
            {15115, u"now {0} {1}"},
            {15116, u"+{0}"},
            {50250, u"no"},
            {20024, u"chars"},
            {20021, u"weapons"},
            {30006, u"friends"},
        };
        for (const auto& [id, text] : texts) Text(id, text);
        // The starting sizes from which the dialogs count: 200 characters become 205 and 150
        // weapons 155 with five more places. The crystals are raised to 5,000 so that the price of
        // 800 for the maximum is not what stops a purchase.
        GData::PlayerCharacterBagCountMax = 200;
        GData::PlayerWeaponBagCountMax = 150;
        GData::mRoleData.freeMoney = 5000;
    }
    // Writes a product's state as if the server had already sent it, so that no request is needed.
    // Bought against maxNum chooses the dialog: 0 of 5 offers the choice with the maximum, 1 or 2
    // of 5 only five more places, and 5 of 5 reports the limit.
    static void Save(EProductType product, std::uint32_t price, std::uint8_t bought, std::uint8_t maxNum) {
        TStoreSave save;
        save.ProductID = static_cast<std::uint16_t>(product);
        save.Price = price;
        save.Bought = bought;
        save.MaxNum = maxNum;
        GData::mStoreSaveDic.insert_or_assign(save.ProductID, save);
    }
    // The (14,14) purchases sent: (product, price).
    std::vector<std::pair<std::uint16_t, std::uint32_t>> Bought() {
        std::vector<std::pair<std::uint16_t, std::uint32_t>> out;
        for (const wire::ClientFrame& f : SentAs(14, 14)) {
            wire::Reader r(f.payload);
            const std::uint16_t product = r.u16();
            const std::uint32_t price = static_cast<std::uint32_t>(r.i32());
            out.emplace_back(product, price);
        }
        return out;
    }
    // Starts an expansion without opening the store, as other screens can, and gives it no cancel
    // callback. The callback appends to the outcome, so running twice would read "done;done;" and
    // not look like a single run.
    void Start(EProductType kind) {
        S::BuyProduct(
            kind, [this] { outcome += "done;"; }, nullptr);
        t.step(2);
    }
    std::string outcome;
};

TEST_F(UI_StoreExpandTest, EachPurchaseStateOpensItsDialog) {
    // The friends' limit comes from a rule function and not from a value this fixture sets, so the
    // expected text asks the same function.
    const std::u16string friends = engine::text::toUtf16(std::to_string(GFunction::GetFriendMaxCount(0)));
    struct Case {
        EProductType kind;
        std::uint8_t bought, maxNum;
        int buttons;
        std::u16string text, right;
    } cases[] = {
        {EProductType::CharExpand, 0, 5, 3, u"choice 50|5|chars|100|chars|800|chars|200", u"+100"},
        {EProductType::CharExpand, 1, 5, 2, u"more 50|5|chars|chars\uFF1A|200| -> |205", u""},
        {EProductType::WeaponExpand, 2, 5, 2, u"more 50|5|weapons|weapons\uFF1A|150| -> |155", u""},
        {EProductType::FriendExpand, 0, 5, 3, u"choice 50|5|friends|50|friends|800|friends|" + friends, u"+50"},
        {EProductType::CharExpand, 5, 5, 1, u"limit chars", u""},
    };
    for (const Case& c : cases) {
        Save(c.kind, 50, c.bought, c.maxNum);
        // The maximum is a separate product with its own id and price, found through
        // GetMaxExpandProductID. Its state has to be present too, since the choice names both
        // prices, here 50 and 800.
        Save(static_cast<EProductType>(S::GetMaxExpandProductID(static_cast<std::uint16_t>(c.kind))), 800, 0, 1);
        Start(c.kind);
        EXPECT_EQ(Box().buttonCount, c.buttons) << c.text.size();
        EXPECT_EQ(Box().msgStr, c.text);
        if (c.buttons == 3) {
            EXPECT_EQ(Box().btnLStr, u"+5");
            EXPECT_EQ(Box().btnRStr, c.right);
            EXPECT_EQ(Box().btnTStr, u"no");
        }
        // The box is closed and the flow ended before the next case, so that no callback or dialog
        // of this one is still waiting when the next expansion starts.
        UI_MsgBox::Inst()->Close();
        S::EndExpand(false);
    }
}

TEST_F(UI_StoreExpandTest, TheDialogsBuyFivePlacesOrTheMaximum) {
    struct Case {
        EProductType kind;
        std::vector<UI_MsgBox::EButton> presses;
        std::pair<std::uint16_t, std::uint32_t> bought;
    } cases[] = {
        // Never bought: 5 places through the second question, or the maximum at once.
        {EProductType::CharExpand, {UI_MsgBox::EButton::Left, UI_MsgBox::EButton::Right}, {2, 50}},
        {EProductType::CharExpand, {UI_MsgBox::EButton::Right}, {16, 800}},
        {EProductType::FriendExpand, {UI_MsgBox::EButton::Right}, {19, 800}},
    };
    for (const Case& c : cases) {
        outcome.clear();
        Save(c.kind, 50, 0, 5);
        Save(static_cast<EProductType>(S::GetMaxExpandProductID(static_cast<std::uint16_t>(c.kind))), 800, 0, 1);
        const std::size_t before = SentAs(14, 14).size();
        Start(c.kind);
        for (UI_MsgBox::EButton b : c.presses) {
            // This is the second question, reached by choosing five places with the left button.
            // It puts the current size in front of the usual wording, and now the left button
            // declines and the right one buys.
            if (c.presses.size() == 2 && b == UI_MsgBox::EButton::Right) {
                EXPECT_EQ(Box().msgStr, u"now chars 200\nmore 50|5|chars|chars\uFF1A|200| -> |205");
                EXPECT_EQ(Box().btnLStr, u"no");
                EXPECT_EQ(Box().btnRStr, u"+5");
            }
            ASSERT_TRUE(Press(b));
            t.step(2);
        }
        ASSERT_EQ(SentAs(14, 14).size(), before + 1);
        // Five places are bought under the expansion's own id, 2 at a price of 50, while the
        // maximum goes out as a different product, 16 for characters and 19 for friends, at 800.
        // The price sent is the one from the stored state.
        EXPECT_EQ(Bought().back(), c.bought);
        EXPECT_EQ(outcome, "") << "the callback waits for the answer";
        Deliver(14, 14, wire::Writer().u8(1).u16(c.bought.first));
        t.step(3);
        EXPECT_EQ(outcome, "done;");
        UI_MsgBox::Inst()->Close();
        // Both ways of ending are tried again after the answer. The callback was released when it
        // ran, so the outcome must not grow.
        S::CallBack({});
        S::EndExpand(false);
        EXPECT_EQ(outcome, "done;") << "the expansion's callback ran once";
    }
}

TEST_F(UI_StoreExpandTest, DecliningEndsTheFlowOnceAndPrefersTheCancelCallback) {
    Save(EProductType::CharExpand, 50, 0, 5);
    Save(EProductType::MaxChar, 800, 0, 1);
    Start(EProductType::CharExpand);
    ASSERT_TRUE(Press(UI_MsgBox::EButton::Third));
    EXPECT_EQ(outcome, "done;");
    S::EndExpand(true);
    EXPECT_EQ(outcome, "done;") << "the slot was cleared";

    outcome.clear();
    // With both callbacks given, declining runs only the cancel one. The first left press chooses
    // five places and the second declines the question that follows; in the flow above, without a
    // cancel callback, the ordinary one is run instead.
    S::BuyProduct(
        EProductType::CharExpand, [this] { outcome += "done;"; }, [this] { outcome += "cancel;"; });
    t.step(2);
    ASSERT_TRUE(Press(UI_MsgBox::EButton::Left));
    ASSERT_TRUE(Press(UI_MsgBox::EButton::Left));
    EXPECT_EQ(outcome, "cancel;");

    outcome.clear();
    Save(EProductType::CharExpand, 50, 5, 5);
    Start(EProductType::CharExpand);
    ASSERT_TRUE(Press(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(outcome, "done;") << "closing the limit's message ends the flow";
    EXPECT_TRUE(SentAs(14, 14).empty());

    outcome.clear();
    // This kind opens no dialog, so there is nothing to decline or confirm. The flow stays open
    // with its callback stored, and the outcome stays empty.
    Save(EProductType::ItemExpand, 50, 0, 5);
    Start(EProductType::ItemExpand);
    EXPECT_TRUE(S::mBuyCallBack) << "an expansion without dialogs keeps its callback";
    EXPECT_EQ(outcome, "");
}

TEST_F(UI_StoreExpandTest, AMissingStateIsAskedOnceThenTheFlowGoesOnOrEnds) {
    Start(EProductType::CharExpand);
    ASSERT_EQ(SentAs(14, 13).size(), 1u);
    wire::Writer states;
    // Two states follow the count: product 2 at 50, bought 1 of 5, and product 16 at 800, bought 0
    // of 1. Because one expansion has been bought, the dialog that opens is the one without the
    // choice of the maximum.
    states.u8(2);
    states.u16(2).u32(50).u32(0).u8(1).u8(5);
    states.u16(16).u32(800).u32(0).u8(0).u8(1);
    Deliver(14, 13, states);
    t.step(3);
    EXPECT_EQ(Box().msgStr, u"more 50|5|chars|chars\uFF1A|200| -> |205") << "the dialog opens after the reply";
    UI_MsgBox::Inst()->Close();
    S::EndExpand(false);

    outcome.clear();
    Start(EProductType::WeaponExpand);
    ASSERT_EQ(SentAs(14, 13).size(), 2u);
    // The reply holds no state for the weapons either. Asking again would loop for as long as the
    // server has none, so the flow ends and runs its callback, which lets the caller go on.
    Deliver(14, 13, wire::Writer().u8(0));
    t.step(3);
    EXPECT_EQ(SentAs(14, 13).size(), 2u) << "asked once, not again";
    EXPECT_EQ(outcome, "done;") << "still missing after the reply: the flow ends";
}

TEST_F(UI_StoreExpandTest, AnExpansionBoughtInTheStoreLeavesTheCloseCallbackToTheClose) {
    int closed = 0;
    S& store = Open(EEntryType::Expand, [&] { ++closed; });
    EXPECT_EQ(store.mStorePage, Page::Expand);
    EXPECT_TRUE(Shown(store.ExpandListParent()));
    Save(EProductType::CharExpand, 50, 1, 5);
    Save(EProductType::MaxChar, 800, 0, 1);
    // Looked up under the expansion list, because the product buttons have a B0 of their own.
    engine::SceneObject* charButton = FindUnder(store.ExpandListParent().get(), "B0");
    ASSERT_NE(charButton, nullptr);
    store.B_BuyCharSpace(charButton);
    t.step(2);
    ASSERT_TRUE(Press(UI_MsgBox::EButton::Right));
    t.step(2);
    ASSERT_EQ(Bought().size(), 1u);
    // The purchase's answer ends the expansion's flow. It was started from inside the store, so
    // the callback given to Open must still be there afterwards and run when the store closes.
    Deliver(14, 14, wire::Writer().u8(0).u16(2));
    t.step(3);
    EXPECT_EQ(closed, 0) << "the purchase runs no close callback";
    UI_MsgBox::Inst()->Close();
    S::CloseAndDestroy();
    t.step(2);
    EXPECT_EQ(closed, 1);
}

// ---- the exchange pages ----

class UI_StoreExchangeTest : public UI_StoreTest {
protected:
    using UI_StoreTest::UI_StoreTest;
    // Both tables are global and the pages are built from them, so they are emptied after the base
    // set-up and again at the end. A row left by another test would add a group or shift the
    // order.
    void SetUp() override {
        UI_StoreTest::SetUp();
        Text(15034, u"left ");
        Text(15094, u"Exchanges");
        GData::mExchangeDataDic.clear();
        GData::mExchangeSaveDic.clear();
    }
    void TearDown() override {
        GData::mExchangeDataDic.clear();
        GData::mExchangeSaveDic.clear();
        UI_StoreTest::TearDown();
    }
    // The defaults describe a plain exchange: 100 coins for one item 5, without limit, time, chain
    // or guild level. A test names only what it changes. Designated initialisers have to follow
    // the order of declaration, so moving a field here breaks the calls that use it. A limit takes
    // effect on ids such as 10001 but not on small ones such as 7.
    struct Row {
        std::uint16_t id;
        std::uint8_t group;
        std::uint8_t sort = 0;
        std::uint8_t limit = 0;
        std::uint16_t last = 0, next = 0;
        K cost = K::Coin;
        std::int32_t costId = 0;
        std::uint8_t openYear = 0;
        std::uint8_t guildLv = 0;
        std::int32_t amount = 100;
        K target = K::Item;
        std::int32_t targetId = 5;
    };
    static void Exchange(const Row& r) {
        TExchangeData d;
        d.ExchangeID = r.id;
        d.GroupID = r.group;
        d.SortPosition = r.sort;
        d.LimitNum = r.limit;
        d.LastExchange = r.last;
        d.NextExchange = r.next;
        d.GuildLv = r.guildLv;
        d.OpenYear = r.openYear;
        d.ExchangeItem.itemKind = static_cast<std::uint8_t>(r.target);
        d.ExchangeItem.itemPraAy = {r.targetId, 1};
        // Only the first cost is filled. The others keep no kind, which the detail shows as hidden
        // places and the count of possible exchanges passes over.
        d.RequireItemAy[0].itemKind = static_cast<std::uint8_t>(r.cost);
        d.RequireItemAy[0].itemPraAy = {r.costId, r.amount};
        GData::mExchangeDataDic.insert_or_assign(r.id, d);
    }
    // Replaces the stored use of an exchange: how often it was made and how many seconds it has
    // left. A timed row with 0 seconds is treated as not open.
    static void Used(std::uint16_t id, std::uint8_t count, std::uint32_t secs = 0) {
        GData::mExchangeSaveDic.insert_or_assign(id, TExchangeSave{id, count, secs});
    }
    // Keeps the order of the list, so comparisons with it check the order of the rows as well as
    // which ones are there.
    static std::vector<std::uint16_t> Ids(const std::vector<TExchangeData>& list) {
        std::vector<std::uint16_t> out;
        for (const TExchangeData& d : list) out.push_back(d.ExchangeID);
        return out;
    }
    std::vector<std::string> ContentNames() {
        std::vector<std::string> out;
        for (const S::ExchangeContent& row : S::Inst()->ExchangeContentList()) out.push_back(row.ContentObj->name());
        return out;
    }
};

TEST_F(UI_StoreExchangeTest, AChainShowsOneStepAtATimeAndTimedRowsNeedTheirSeconds) {
    // The two steps point at each other through next and last. Unused, 10001 is shown alone. Once
    // its one use is spent 10002 takes its place. When that is spent too there is no later step,
    // so 10002 stays in view with nothing left.
    Exchange({.id = 10001, .group = 1, .limit = 1, .next = 10002});
    Exchange({.id = 10002, .group = 1, .limit = 1, .last = 10001});
    Exchange({.id = 30, .group = 1, .openYear = 1});
    const struct {
        std::uint8_t usedA, usedB;
        std::uint32_t timedSecs;
        std::vector<std::uint16_t> shown;
    } cases[] = {
        {0, 0, 0, {10001}},
        {1, 0, 0, {10002}},
        {1, 1, 60, {10002, 30}},
    };
    for (const auto& c : cases) {
        Used(10001, c.usedA);
        Used(10002, c.usedB);
        Used(30, 0, c.timedSecs);
        EXPECT_EQ(Ids(S::GetContentList(1)), c.shown) << int{c.usedA} << int{c.usedB};
    }
    // Without a stored state the timed row's seconds are unknown, which makes the page ask for the
    // times. The answer lists none, so row 30 stays out and only the chain's last step is shown.
    GData::mExchangeSaveDic.erase(30);
    S& store = Open(EEntryType::Exchange);
    EXPECT_FALSE(SentAs(14, 19).empty()) << "a timed row asks for the times";
    Deliver(14, 19, wire::Writer().u16(0));
    t.step(3);
    ASSERT_EQ(store.mStorePage, Page::ExchangeTopic);
    ASSERT_EQ(store.ExchangeTopicList().size(), 1u);
    store.B_OpenExchangeContent(store.ExchangeTopicList()[0].TopicObj.get());
    EXPECT_EQ(ContentNames(), std::vector<std::string>{"10002"});
    EXPECT_EQ(LabelText(store.ExchangeContentList()[0].NumLabel), u"left [FF0000]0[-]")
        << "the last step stays, with nothing left";
}

TEST_F(UI_StoreExchangeTest, EmptyGroupsAreSkippedAndTheArrowsWrap) {
    Exchange({.id = 1, .group = 1});
    // Group 2's only row waits for a step never used.
    Exchange({.id = 10001, .group = 2, .limit = 1, .next = 10002});
    Exchange({.id = 10002, .group = 3, .limit = 1, .last = 10001});
    Exchange({.id = 4, .group = 4});
    Exchange({.id = 5, .group = 201});
    Exchange({.id = 6, .group = 5, .guildLv = 1});
    // Spends the only step of group 2, so the chain moves on to 10002, which lies in group 3.
    // Group 2 still counts as a group when the list is made and turns out to be empty only when it
    // is visited.
    Used(10001, 1);
    S& store = Open(EEntryType::Store);
    store.B_Exchange(nullptr);
    EXPECT_TRUE(SentAs(14, 19).empty()) << "no timed row: the pages come from the saves";
    EXPECT_EQ(store.GroupIDList(), (std::vector<std::uint8_t>{1, 2, 3, 4})) << "neither gene nor guild groups";
    store.B_OpenExchangeContent(store.ExchangeTopicList()[0].TopicObj.get());
    EXPECT_EQ(ContentNames(), std::vector<std::string>{"1"});
    // Group 2 has no rows, so one press goes on to group 3 and takes the empty group out of the
    // list. The presses after it move over the remaining 1, 3 and 4 and wrap around at both ends.
    store.B_NextGroup(nullptr);
    EXPECT_EQ(ContentNames(), std::vector<std::string>{"10002"}) << "group 2 is empty: group 3 comes";
    EXPECT_EQ(store.GroupIDList(), (std::vector<std::uint8_t>{1, 3, 4}));
    store.B_NextGroup(nullptr);
    store.B_NextGroup(nullptr);
    EXPECT_EQ(ContentNames(), std::vector<std::string>{"1"}) << "past the last group, the first";
    store.B_PreviousGroup(nullptr);
    EXPECT_EQ(ContentNames(), std::vector<std::string>{"4"}) << "before the first, the last";

    store.B_Back(nullptr);
    EXPECT_EQ(store.mStorePage, Page::ExchangeTopic);
    EXPECT_TRUE(store.ExchangeContentList().empty());
    EXPECT_EQ(store.ExchangeTopicList().size(), 3u);
    // A banner's object carries its group number as its name, and the handler reads the group from
    // there. The back button's name is not a number, so the page must stay as it is.
    store.B_OpenExchangeContent(store.BackBtn().get());
    EXPECT_EQ(store.mStorePage, Page::ExchangeTopic) << "a banner whose name is no number does nothing";
}

TEST_F(UI_StoreExchangeTest, SearchStartsAtTheLastGroupAndTheBarListsEachCostOnce) {
    Exchange({.id = 1, .group = 1});
    Exchange({.id = 2, .group = 2, .sort = 2});
    Exchange({.id = 3, .group = 2, .sort = 1, .cost = K::Item, .costId = 7});
    Exchange({.id = 4, .group = 2, .sort = 3});
    S& store = Open(EEntryType::Search);
    // The index counts from 0, so 1 is the second and last of the two groups. Search still opens
    // the topic page, which is why the page and its rows are brought up by hand next.
    EXPECT_EQ(store.CurGroupIdx(), 1);
    store.SetPage(Page::ExchangeContent);
    store.LoadExchangeContent(true);
    EXPECT_EQ(ContentNames(), (std::vector<std::string>{"3", "2", "4"})) << "by sort position";
    // Rows 2 and 4 both cost coins and share one entry in the bar; row 3 costs item 7 and adds the
    // second. The rows start at 205 and lie 225 apart, which puts the second one at -20.
    EXPECT_EQ(store.PossessList().size(), 2u) << "coins once, the item once";
    EXPECT_EQ(store.ExchangeContentList()[1].ContentObj->transform().localPosition().y, 205.0f - 225.0f);
}

TEST_F(UI_StoreExchangeTest, ALongListScrollsAndAnExchangeReturnsItWhereItWas) {
    for (std::uint16_t id = 1; id <= 6; ++id) Exchange({.id = id, .group = 201, .sort = static_cast<std::uint8_t>(id)});
    S& store = Open(EEntryType::GeneExchange);
    ASSERT_EQ(ContentNames().size(), 6u);
    auto* scroll = ComponentOf<engine::ScrollView>(store.ExchangeContentListObj().get());
    ASSERT_NE(scroll, nullptr);
    engine::ScrollBar* bar = scroll->verticalScrollBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->object().activeSelf()) << "more rows than one view";
    // The detail keeps the list's place; the rebuild after the exchange puts it back there.
    store.mScrollValue = 1.0f;
    store.LoadGeneExchangeContent();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_GT(store.ExchangeContentListObj()->transform().localPosition().y, 0.0f) << "moved up to its end";
    EXPECT_EQ(store.mScrollValue, 0.0f);

    GData::mExchangeDataDic.clear();
    for (std::uint16_t id = 1; id <= 3; ++id) Exchange({.id = id, .group = 201});
    // A kept place from a longer list must not move a short one. Three rows fit into the view, so
    // the bar is hidden and the list stands at the top although 1.0 was kept.
    store.mScrollValue = 1.0f;
    store.LoadGeneExchangeContent();
    EXPECT_FALSE(bar->object().activeSelf()) << "three rows fit";
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "a short list starts at the top";
}

// The capture backend is made before the bench's engine, which draws into it.
struct DrawnBackend {
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
};

// DrawnBackend has to stay the first base: bases are constructed in the order they are listed, and
// the second one's constructor already uses the capture. As an ordinary member it would be created
// only after both bases. The using declaration makes it reachable for the tests despite the
// private base.
class UI_StoreExchangeDrawnTest : private DrawnBackend, public UI_StoreExchangeTest {
protected:
    UI_StoreExchangeDrawnTest() : UI_StoreExchangeTest(ui_test::DrawnInto(capture)) {}
    ui_test::CaptureSeries shots;
    using DrawnBackend::capture;
};

// More groups than one view: the banners scroll in their own clip under the title, with their bar; three fit.
TEST_F(UI_StoreExchangeDrawnTest, ManyGroupsScrollInTheirOwnClipAndThreeFitWithoutABar) {
    for (std::uint8_t g = 1; g <= 7; ++g) Exchange({.id = g, .group = g});
    S& store = Open(EEntryType::Exchange);
    ASSERT_EQ(store.mStorePage, Page::ExchangeTopic);
    ASSERT_EQ(store.ExchangeTopicList().size(), 7u);
    auto* panel = ComponentOf<engine::Panel>(store.ExchangeTopicListObj().get());
    auto* scroll = ComponentOf<engine::ScrollView>(store.ExchangeTopicListObj().get());
    // The list needs both components: the panel clips and answers which banners are visible, the
    // scroll view moves them. Both pointers are used below without further checks.
    ASSERT_TRUE(panel && scroll);
    engine::ScrollBar* bar = scroll->verticalScrollBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->object().activeSelf());
    const engine::SceneObject* last = store.ExchangeTopicList().back().TopicObj.get();
    EXPECT_FALSE(panel->isVisible(last->transform().position())) << "the seventh banner lies below the view";
    t.step(5);
    ASSERT_TRUE(shots.Shot(*capture, "store_exchange_topics_top"));
    // Moving the bar moves the list, so the list object's own position has to rise while the view
    // stays. The steps after it let the new position reach the drawn frame before the picture is
    // taken.
    bar->setValue(1.0f);
    t.step(5);
    EXPECT_GT(store.ExchangeTopicListObj()->transform().localPosition().y, 0.0f) << "moved up to its end";
    EXPECT_TRUE(panel->isVisible(last->transform().position()));
    EXPECT_FALSE(panel->isVisible(store.ExchangeTopicList().front().TopicObj->transform().position()))
        << "the first has left the view";
    ASSERT_TRUE(shots.Shot(*capture, "store_exchange_topics_end"));

    // Back to three groups: they fit, the list starts at the top and shows no bar.
    store.GroupIDList() = {1, 2, 3};
    store.LoadExchangeTopic();
    t.step(5);
    EXPECT_FALSE(bar->object().activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_TRUE(panel->isVisible(store.ExchangeTopicList().front().TopicObj->transform().position()));
    EXPECT_TRUE(panel->isVisible(store.ExchangeTopicList().back().TopicObj->transform().position()));
}

TEST_F(UI_StoreExchangeTest, GeneAndGuildEntriesListTheirOwnRows) {
    Exchange({.id = 1, .group = 1});
    Exchange({.id = 5, .group = 201});
    Exchange({.id = 6, .group = 9, .guildLv = 1});
    Exchange({.id = 7, .group = 9, .guildLv = 3});
    // At level 2 the guild row that needs level 1 is open and the one that needs level 3 is not.
    // The row of group 1 stays out of both special entries, and group 201 appears only under the
    // gene entry.
    GData::mSelfGuildData->guildEnergyBaseLv = 2;
    S& store = Open(EEntryType::GeneExchange);
    EXPECT_EQ(store.mStorePage, Page::ExchangeContent);
    EXPECT_EQ(ContentNames(), std::vector<std::string>{"5"});
    store.OpenPage(EEntryType::GuildExchange, true);
    t.step(2);
    EXPECT_EQ(ContentNames(), std::vector<std::string>{"6"}) << "up to the guild's energy base level";
    // Level 0 unlocks neither guild row. The title therefore cannot be taken from a row that is
    // shown, and still has to name the guild's group; once that name is gone from the dictionary
    // it falls back to the exchanges' own title.
    GData::mSelfGuildData->guildEnergyBaseLv = 0;
    // Nothing unlocked: no rows, and the guild group's title all the same, or the exchanges' one without it.
    TTextUshortIdData group;
    group.textID = 9;
    group.textStr = u"Guild goods";
    GData::mExchangeGroupStrDic.insert_or_assign(9, group);
    store.OpenPage(EEntryType::GuildExchange, true);
    t.step(2);
    EXPECT_TRUE(ContentNames().empty());
    EXPECT_EQ(LabelText(store.ExchangeTitleLabel()), u"Guild goods");
    GData::mExchangeGroupStrDic.erase(9);
    store.OpenPage(EEntryType::GuildExchange, true);
    t.step(2);
    EXPECT_EQ(LabelText(store.ExchangeTitleLabel()), u"Exchange");
}

TEST_F(UI_StoreExchangeTest, TheMostAtOnceIsTheLimitLeftAndWhatTheCostsAllow) {
    const struct {
        std::uint8_t limit, used;
        std::int32_t amount;
        std::uint32_t coins;
        std::int32_t most;
    } cases[] = {
        {3, 1, 5, 12, 2},      // 2 left, 12 / 5 = 2
        {3, 1, 5, 100, 2},     // the limit decides
        {0, 0, 1, 1000, 255},  // no limit: what the count byte holds
        {0, 0, 10, 35, 3},     // the costs decide
        {2, 2, 1, 1000, 0},    // used up
        {2, 5, 1, 1000, 0},    // used past the limit: none, not a negative count
        {0, 0, 0, 0, 255},     // a cost of 0 a time divides nothing
    };
    for (const auto& c : cases) {
        // The id is one whose limit counts. The result is the smaller of the uses left and what
        // the cost allows, in whole numbers: 12 coins at 5 each pay for 2, and 35 at 10 each for
        // 3. Where neither holds it back, it stops at 255.
        Exchange({.id = 10001, .group = 1, .limit = c.limit, .amount = c.amount});
        Used(10001, c.used);
        GData::mRoleData.gameCoin = c.coins;
        EXPECT_EQ(S::GetExchangeAvailableNum(GData::mExchangeDataDic.at(10001)), c.most)
            << int{c.limit} << " used " << int{c.used} << ", " << c.amount << " of " << c.coins;
    }
}

TEST_F(UI_StoreExchangeTest, TheDetailShowsTheTargetTheCostsHeldAndWhatIsLeft) {
    Text(20012, u"def ");
    Text(20011, u"atk ");
    TArmor armour;
    armour.armorID = 3;
    armour.baseDef = 1250;
    GData::mArmorDic.insert_or_assign(3, armour);
    TWeapon weapon;
    weapon.weaponID = 4;
    weapon.baseAtk = 980;
    GData::mWeaponDic.insert_or_assign(4, weapon);
    Exchange({.id = 10001, .group = 1, .limit = 2, .amount = 100, .target = K::Armor, .targetId = 3});
    Exchange({.id = 10002, .group = 1, .limit = 2, .amount = 5000, .target = K::Weapon, .targetId = 4});
    Exchange({.id = 7, .group = 1, .limit = 2, .amount = 100});
    Used(10001, 2);
    S& store = Open(EEntryType::Store);
    const S::ExchangeInfo& info = store.mExchangeInfo;
    // Defence or attack is shown only for armour and weapons, with separators in the number. The
    // held amount is red when it does not cover the cost, 1,000 against 5,000. Row 7 has a limit
    // as well, but its id is too low for the limit to count, so no number is shown.
    const struct {
        std::uint16_t id;
        const char16_t* eq;
        const char16_t* held;
        bool counted;
        const char16_t* left;
    } cases[] = {
        {10001, u"def 1,250", u"[D2FEFE]Held  1,000", true, u"left [FF0000]0[-]"},
        {10002, u"atk 980", u"[FF5858]Held  1,000", true, u"left 2"},
        {7, u"", u"[D2FEFE]Held  1,000", false, u""},
    };
    engine::SceneObject* row = engine::scene::createObject("row");
    for (const auto& c : cases) {
        // The handler reads the exchange's id from the object's name, so a single object renamed
        // for each case takes the place of tapping real rows. The test created it and destroys it
        // itself.
        row->setName(std::to_string(c.id));
        store.B_ExchangeDetail(row);
        ASSERT_TRUE(info.Active()) << c.id;
        EXPECT_EQ(info.ExchangeData().ExchangeID, c.id);
        EXPECT_EQ(LabelText(info.EqInfoLabel), c.eq) << c.id;
        EXPECT_EQ(LabelText(info.PossessLabel[0]), c.held) << c.id;
        EXPECT_TRUE(Shown(info.NeedObj[0]));
        EXPECT_FALSE(Shown(info.NeedObj[1])) << "a cost without a kind is hidden";
        EXPECT_EQ(Shown(info.NumLabel), c.counted) << c.id;
        EXPECT_EQ(LabelText(info.NumLabel), c.left) << c.id;
        store.B_CloseExchangeDetail(nullptr);
        EXPECT_FALSE(info.Active());
    }
    for (const char* name : {"x", "65", ""}) {
        row->setName(name);
        store.B_ExchangeDetail(row);
        EXPECT_FALSE(info.Active()) << "'" << name << "': no number, or no such row";
    }
    engine::scene::destroy(row);
}

TEST_F(UI_StoreExchangeTest, OkRefusesWithItsTextsBeforeAnyCountIsChosen) {
    Text(10035, u"lack");
    Text(100005, u"ap full");
    TItemData stack;
    stack.ItemId = 9;
    stack.ItemCount = 9998;
    // Each case fails exactly one check while the others are met, so the box can be matched to its
    // cause. A null text means that only the presence of a box is checked, because its wording is
    // not set up here.
    const struct {
        const char* what;
        Row row;
        std::uint8_t used;
        std::function<void()> set;
        bool opens;
        const char16_t* text;
    } cases[] = {
        {"limit used up", {.id = 10001, .group = 1, .limit = 1}, 1, [] {}, false, u"limit"},
        {"costs not held", {.id = 2, .group = 1, .amount = 5000}, 0, [] {}, false, u"lack"},
        {"coins at their cap",
         {.id = 3, .group = 1, .target = K::Coin},
         0,
         [] { GData::mRoleData.gameCoin = 999999999; },
         false,
         u"coin cap"},
        {"weapon bag full",
         {.id = 4, .group = 1, .target = K::Weapon},
         0,
         [] { GData::PlayerWeaponBagCountMax = 0; },
         false,
         nullptr},
        {"armour bag full",
         {.id = 5, .group = 1, .target = K::Armor},
         0,
         [] { GData::PlayerEquipmentBagCountMax = 0; },
         false,
         nullptr},
        {"an item", {.id = 6, .group = 1, .amount = 10, .targetId = 9}, 0, [] {}, true, nullptr},
    };
    S& store = Open(EEntryType::Store);
    engine::SceneObject* row = engine::scene::createObject("row");
    for (const auto& c : cases) {
        // The values a case may change are put back first, then the row is stored, and the case's
        // own change comes last. In another order one case's full bag or capped coins would leak
        // into the next or be overwritten.
        GData::mRoleData.gameCoin = 1000;
        GData::PlayerWeaponBagCountMax = 100;
        GData::PlayerEquipmentBagCountMax = 100;
        GData::PlayerItemBag = {stack};
        GData::mExchangeDataDic.clear();
        Exchange(c.row);
        Used(c.row.id, c.used);
        c.set();
        UI_MsgBox::CloseAndDestroy();
        row->setName(std::to_string(c.row.id));
        store.B_ExchangeDetail(row);
        store.B_OpenExchangeItemQuantity(nullptr);
        EXPECT_EQ(store.mItemQuantity.Active(), c.opens) << c.what;
        EXPECT_TRUE(store.mExchangeInfo.Active()) << c.what << ": the detail stays beneath";
        if (!c.opens) {
            EXPECT_TRUE(UI_MsgBox::IsExist()) << c.what;
            if (c.text) {
                EXPECT_EQ(Box().msgStr, c.text) << c.what;
            }
        }
        store.mItemQuantity.Show(false);
    }
    engine::scene::destroy(row);
    // The item opened its panel: 3 more of a stack of 9,998 would reach 10,000.
    EXPECT_EQ(int{store.mItemQuantity.MaxCount}, 100);
    EXPECT_FALSE(Shown(store.mItemQuantity.PriceObj)) << "an exchange has no price";
    store.mItemQuantity.Count = 3;
    UI_MsgBox::CloseAndDestroy();
    store.B_BuyStoreItemQuantity(nullptr);
    EXPECT_EQ(Box().msgStr, u"stack");
    EXPECT_TRUE(SentAs(14, 18).empty());
    GData::PlayerItemBag.clear();
    // The largest value of an unsigned 16-bit number, so further action points have no room. The
    // item bag has been emptied and the coins suffice, which leaves this as the reason for the
    // refusal. An id without a row, 0, is refused too.
    GData::mRoleData.nowAct = 65535;
    GData::mExchangeDataDic.clear();
    Exchange({.id = 8, .group = 1, .target = K::EnergyCharge});
    EXPECT_FALSE(S::CanExchange(8)) << "action points at their cap";
    EXPECT_FALSE(S::CanExchange(0));
    GData::mRoleData.nowAct = 0;
}

TEST_F(UI_StoreExchangeTest, AnExchangeSendsItsIdCountAndTargetThenTheChainsNextStepShows) {
    Exchange({.id = 10001, .group = 1, .limit = 3, .next = 10002, .amount = 5});
    Exchange({.id = 10002, .group = 1, .limit = 1, .last = 10001, .amount = 5});
    Used(10001, 1);
    GData::mRoleData.gameCoin = 12;
    S& store = Open(EEntryType::Exchange);
    // The topic is opened by its banner, the way the player reaches the rows. Only 10001 is
    // listed, since it has uses left and its successor has to wait.
    store.B_OpenExchangeContent(store.ExchangeTopicList().at(0).TopicObj.get());
    ASSERT_EQ(ContentNames(), std::vector<std::string>{"10001"});
    store.B_ExchangeDetail(store.ExchangeContentList()[0].ContentObj.get());
    store.B_OpenExchangeItemQuantity(nullptr);
    S::ItemQuantity& panel = store.mItemQuantity;
    ASSERT_TRUE(panel.Active());
    EXPECT_TRUE(panel.IsExchange);
    EXPECT_EQ(int{panel.MaxCount}, 2) << "2 left of 3, 12 coins / 5";
    EXPECT_EQ(LabelText(panel.CountLabel), u"[D2FEFE]1[-]");
    panel.Add();
    EXPECT_EQ(LabelText(panel.CountLabel), u"[D2FEFE]2[-]");
    store.B_BuyStoreItemQuantity(nullptr);
    const std::vector<wire::ClientFrame> sent = SentAs(14, 18);
    ASSERT_EQ(sent.size(), 1u);
    // The request holds the exchange's id, the count and the target. The target goes out as it
    // stands for one exchange, with amount 1, although the count is 2, so the two must not be
    // multiplied on this side.
    wire::Reader r(sent[0].payload);
    EXPECT_EQ(r.u16(), 10001);
    EXPECT_EQ(r.u8(), 2);
    EXPECT_EQ(r.u8(), static_cast<std::uint8_t>(K::Item));
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.i32(), 5);
    EXPECT_EQ(r.i32(), 1);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(store.CurrentTargetItem, panel.ExchangeItem());
    // The new use comes before the exchange's own answer. The answer rebuilds the rows, and with 3
    // of 3 used already stored the rebuild moves on to 10002. In the reverse order it would still
    // read 1 of 3 and keep the old step.
    Deliver(3, 0, wire::Writer().u16(90).u16(10001).u8(3));
    Deliver(14, 18, wire::Writer().u8(1).u16(10001).u8(1).u8(6).u8(0).i32(5).i32(2));
    t.step(4);
    EXPECT_FALSE(panel.Active());
    EXPECT_FALSE(store.mExchangeInfo.Active());
    EXPECT_EQ(store.mStorePage, Page::ExchangeContent);
    EXPECT_EQ(ContentNames(), std::vector<std::string>{"10002"}) << "A used up: the chain's next step";
}

// ---- the crystal page ----

class UI_StoreCrystalTest : public UI_StoreTest {
protected:
    void SetUp() override {
        UI_StoreTest::SetUp();
        GData::mCashFlowPlatformDataDic.clear();
        GData::mFirstChargeSaveAy = {};
    }
    void TearDown() override {
        GData::mCashFlowPlatformDataDic.clear();
        GData::mFirstChargeSaveAy = {};
        UI_StoreTest::TearDown();
    }
    // Registers a pack under its full id. A kind of 0 puts it on the crystal page. The bit is a
    // position counted from 1 among the first-purchase bits, so position 3 is the mask 0b100, and
    // 0 means that the pack has no first-purchase bonus.
    static void Pack(std::u16string id, std::uint16_t point, std::uint16_t extra, std::uint16_t price, std::uint8_t bit,
                     std::uint8_t kind = 0) {
        TCashFlowData d;
        d.Point = point;
        d.ExtraPoint = extra;
        d.Price = price;
        d.Kind = kind;
        d.BitSavePos = bit;
        d.ProductID = id;
        GData::mCashFlowPlatformDataDic.insert_or_assign(id, d);
    }
    // The page's state reply: the second monthly card's days, the first's, the weekly's, the first-purchase bits.
    void AnswerCrystals(std::uint16_t month1, std::uint16_t month2, std::uint16_t week, std::uint8_t bits0) {
        ASSERT_TRUE(t.stepUntil([this] { return SentAs(14, 20).size() > mCrystalAsks; }, 30));
        mCrystalAsks = SentAs(14, 20).size();
        Deliver(14, 20, wire::Writer().u8(0).u16(month2).u8(0).u16(month1).u8(0).u16(week).u8(bits0).u8(0).u8(0));
        t.step(3);
    }
    // Returns null when no row has the name. The pointer leads into the store's own list, so it
    // has to be fetched again after a refresh and not kept across one.
    const S::CrystalItem* Row(const std::string& name) {
        for (const S::CrystalItem& row : S::Inst()->CrystalItemList())
            if (row.CrystalObj && row.CrystalObj->name() == name) return &row;
        return nullptr;
    }
    std::size_t mCrystalAsks = 0;
};

TEST_F(UI_StoreCrystalTest, PacksGoByPriceWithTheirBonusesAndTheCardsMoveThemDown) {
    Pack(u"com.game.gem30", 30, 0, 30, 0);
    Pack(u"com.game.gem150", 150, 10, 150, 3);
    Pack(u"com.game.gem300", 300, 30, 300, 0);
    Pack(u"com.game.card", 10, 0, 500, 0, 2);
    S& store = Open(EEntryType::Crystal);
    AnswerCrystals(0, 0, 0, 0);
    ASSERT_EQ(store.mStorePage, Page::Crystal);
    ASSERT_EQ(store.CrystalItemList().size(), 3u) << "crystal packs only";
    // The dearest pack comes first, and the rows lie 150 apart. The pack of 150 has an unused
    // first-purchase bit, so its bonus is 150 + 10 = 160 with the doubled price sprite. The pack
    // of 300 shows only its extra 30, and the one of 30 has no bonus and hides the free sign.
    const struct {
        std::string key;
        float y;
        std::u16string bonus;
        std::string price;
        bool doubled;
    } rows[] = {
        {"gem300", 327.0f, u"30", "UIw_0300", false},
        {"gem150", 177.0f, u"160", "UIw_0150d", true},
        {"gem30", 27.0f, u"", "UIw_0030", false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const S::CrystalItem& row = store.CrystalItemList()[i];
        EXPECT_EQ(row.CrystalObj->name(), rows[i].key);
        EXPECT_EQ(row.CrystalObj->transform().localPosition().y, rows[i].y) << rows[i].key;
        EXPECT_EQ(LabelText(row.BonusLabel), rows[i].bonus) << rows[i].key;
        EXPECT_EQ(LabelText(row.PlusLabel), rows[i].bonus.empty() ? u"" : u"+") << rows[i].key;
        EXPECT_EQ(Shown(row.FreeSpriteObj), !rows[i].bonus.empty()) << rows[i].key;
        EXPECT_EQ(row.CrystalPriceSprite->spriteName(), rows[i].price) << rows[i].key;
        EXPECT_EQ(Shown(row.DoubleHintObj), rows[i].doubled) << rows[i].key;
    }

    // Two monthly cards run; the first-purchase bit of the 150 pack is now used.
    store.AskBonus();
    // Running cards take up space above the packs, which moves the rows down by 41 in all. The bit
    // 0b100 marks position 3 as used, so the pack of 150 loses the doubling and keeps only its
    // extra 10.
    AnswerCrystals(5, 9, 0, 0b100);
    const S::CrystalItem* top = Row("gem300");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->CrystalObj->transform().localPosition().y, 327.0f - 41.0f);
    const S::CrystalItem* used = Row("gem150");
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(LabelText(used->BonusLabel), u"10");
    EXPECT_FALSE(Shown(used->DoubleHintObj));
    EXPECT_EQ(store.CrystalItemList().size(), 3u) << "a refresh builds no more rows than packs";
}

TEST_F(UI_StoreCrystalTest, ATapBuysThePackByTheLastPartOfItsId) {
    Pack(u"com.game.gem30", 30, 0, 30, 0);
    EXPECT_EQ(S::CrystalItem::GetProductKey(u"com.game.gem30"), u"gem30");
    EXPECT_EQ(S::CrystalItem::GetProductKey(u"plain"), u"plain");
    S& store = Open(EEntryType::Crystal);
    AnswerCrystals(0, 0, 0, 0);
    ASSERT_EQ(store.CrystalItemList().size(), 1u);
    // The row's object is named by the part of the id after the last dot, and the tap takes the
    // product from that name. An id without a dot is used whole. The log entry shows that the
    // purchase was started with this key.
    store.B_Prepaid(store.CrystalItemList()[0].CrystalObj.get());
    EXPECT_EQ(store.CurrentProductID(), u"gem30");
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "BuyProduct gem30"));
}

}  // namespace UI_StoreTest_cpp

// ---- the shop keeper ----

namespace UI_StoreTest_cpp {

// Drives the keeper's talk without a figure: the tests write the talk data into the store and call
// the touch handler themselves, so only the choice of lines, the typing and the timers are
// exercised.
class UI_StoreKeeperTest : public UI_StoreTest {
protected:
    void SetUp() override {
        UI_StoreTest::SetUp();
        // The mark inside the text is a pause of 500 milliseconds and is not typed: the player
        // reads "abcd", with half a second between "b" and "c".
        GData::mLive2DTalkStrDic.insert_or_assign(501, TTextData{501, u"ab{*500*}cd"});
        GData::mLive2DTalkStrDic.insert_or_assign(502, TTextData{502, u"hello"});
    }
    void TearDown() override {
        GData::mLive2DTalkStrDic.erase(501);
        GData::mLive2DTalkStrDic.erase(502);
        UI_StoreTest::TearDown();
    }
    // Sensor 7 at position 0 types a paused line with its own voice and a lock of 3 s; sensor 40 at position 1 has
    // a lead-in voice; the first greeting has no voice at all.
    static THometownTalkData Talk() {
        THometownTalkData talk{.groupId = 9, .charId = 3};
        // Fills the positions with a sensor no test touches, then sets the two that matter. A line
        // names its positions by bits and not by sensor number: sensorArea 1 is position 0, here
        // sensor 7, and 2 is position 1, here sensor 40.
        talk.sensorAreaIdAy.fill(99);
        talk.sensorAreaIdAy[0] = 7;
        talk.sensorAreaIdAy[1] = 40;
        talk.messageList.push_back({.sensorArea = 1u, .messageId = 501, .voiceId = 11, .forcePlayTime = 3.0f});
        talk.messageList.push_back({.sensorGreet = 1u, .messageId = 502});
        talk.messageList.push_back({.sensorArea = 2u, .messageId = 502, .voiceId = 12, .voiceId2 = 13});
        return talk;
    }
};

TEST_F(UI_StoreKeeperTest, ALineIsChosenBySensorPositionOrGreetingBit) {
    S& store = Open(EEntryType::Shop);
    store.FigureTalk().mTalkData = Talk();
    // Sensor 7 lies at position 0 and finds the line with bit 1, sensor 40 at position 1 the one
    // with bit 2. From 256 on the number means a greeting: 256 is the first and has a line, 257
    // and 272 have none. Sensor 8 lies at no position. A message id of 0 means that there is no
    // line.
    const struct {
        std::int32_t sensor;
        std::int32_t message;
    } cases[] = {{7, 501}, {40, 502}, {256, 502}, {257, 0}, {272, 0}, {-1, 0}, {8, 0}};
    for (const auto& c : cases) EXPECT_EQ(store.GetTalkMessage(c.sensor).messageId, c.message) << c.sensor;
    store.FigureTalk().mTalkData.charId = 0;
    EXPECT_EQ(store.GetTalkMessage(7).messageId, 0) << "talk data without a character answers nothing";
}

TEST_F(UI_StoreKeeperTest, ATouchTypesItsLineInTheBoxWhichGoesOnceTypedAndSilent) {
    S& store = Open(EEntryType::Shop);
    store.FigureTalk().mTalkData = Talk();
    store.TalkCharName() = u"Keeper";
    engine::SceneObject* box = store.TalkPanel().get();
    ASSERT_NE(box, nullptr);
    store.OnTouchEvent(7);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(LabelText(store.TalkPanelName()), u"Keeper");
    EXPECT_FLOAT_EQ(store.TalkDisplayTimer(), S::TALK_DISPLAY_TIME);
    // The typed characters and the frame each came on: "b" a step after "a", "c" the pause after "b".
    std::vector<std::pair<std::u16string, int>> typed;
    // Records each new text with its frame. The limit of 60 frames is 1.2 seconds, while the line
    // needs about 0.08 + 0.5 + 0.08 = 0.66, so a typing that gets stuck ends the loop and fails
    // the size check.
    for (int frame = 1; frame <= 60 && LabelText(store.TalkPanelWord()) != u"abcd"; ++frame) {
        t.step();
        const std::u16string now = LabelText(store.TalkPanelWord());
        if (!now.empty() && (typed.empty() || typed.back().first != now)) typed.emplace_back(now, frame);
    }
    ASSERT_EQ(typed.size(), 4u);
    EXPECT_EQ(typed[3].first, u"abcd");
    // A frame is 0.02 seconds, and a character can only appear on a frame, so the tolerance is
    // just over one frame.
    EXPECT_NEAR((typed[1].second - typed[0].second) * 0.02, 0.08, 0.021);
    EXPECT_NEAR((typed[2].second - typed[1].second) * 0.02, 0.5, 0.021);
    store.OnTouchEvent(256);
    EXPECT_EQ(store.FigureTalk().mCurrentTalkMessage.messageId, 501) << "a touch within the line's lock is ignored";
    // Typed and no voice left: the box goes six times as fast as its 10.5 s.
    t.stepFor(1.5);
    // A sixth of 10.5 seconds is 1.75. The box must therefore still be up after 1.5 seconds and
    // gone after 2, which brackets the moment without depending on a single frame.
    EXPECT_TRUE(box->activeSelf());
    t.stepFor(0.5);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_LT(store.TalkDisplayTimer(), 0.0f);
}

TEST_F(UI_StoreKeeperTest, ALeadInVoiceHoldsTheBoxASecondAndALineWithoutVoiceShowsNone) {
    S& store = Open(EEntryType::Shop);
    store.FigureTalk().mTalkData = Talk();
    engine::SceneObject* box = store.TalkPanel().get();
    ASSERT_NE(box, nullptr);
    store.OnTouchEvent(40);
    EXPECT_FALSE(box->activeSelf());
    // The second voice is spoken ahead of the line, and the box waits for its one second. It is
    // still hidden after 0.9 seconds and up after 1.1, and only then does the text begin to type.
    EXPECT_FLOAT_EQ(store.FigureTalk().mVoice2Timer, 1.0f);
    t.stepFor(0.9);
    EXPECT_FALSE(box->activeSelf());
    t.stepFor(0.2);
    EXPECT_TRUE(box->activeSelf());
    t.stepFor(1.0);
    EXPECT_EQ(LabelText(store.TalkPanelWord()), u"hello");
    // Lifts any lock the line before may have left, so that the greeting is not ignored as a touch
    // that comes too early. The greeting's line has neither voice, and then it becomes the current
    // message without its box being opened.
    store.FigureTalk().mL2DForcePlayTime = -1.0f;
    store.OnTouchEvent(256);
    EXPECT_EQ(store.FigureTalk().mCurrentTalkMessage.messageId, 502);
    EXPECT_FALSE(box->activeSelf()) << "neither voice: the box stays hidden";
}

}  // namespace UI_StoreTest_cpp
