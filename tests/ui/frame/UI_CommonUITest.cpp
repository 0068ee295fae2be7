// The item detail pop-up: its entries, the lock and its report, the detail rows, the top block, the sources line,
// the contents and the suit block, on the real layout.

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "support/app/SampleContent.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_CommonUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using rules_test::Marker;

// The three card indices pack a bag row as order times 1000 plus index: 2 * 1000 + 5 = 2005, 3 *
// 1000 + 7 = 3007 and 4 * 1000 + 2 = 4002. They have to match the BagOrder and BagIndex values
// given in SetUp, or the pop-up looks up a row that is not there.
constexpr std::int32_t kWeaponIdx = 2005;  // bag order 2, bag index 5
constexpr std::int32_t kArmorIdx = 3007;
constexpr std::int32_t kItemIdx = 4002;
constexpr std::uint16_t kWeaponId = 1001;
constexpr std::uint16_t kArmorId = 2001;
constexpr std::int32_t kItemId = 101;  // item kind 1

// The detail node inside the pop-up. It goes inactive when the detail closes, while the pop-up
// around it can stay visible, so the tests check the two apart.
const std::string kDetail = "UI Root (2D)/Camera/UI_CommonUI/UI_CommonUI/InfoS/Info_Details";

// The GData store is static and outlives a test, so it is reset on both sides: rows left by an
// earlier test can't leak in, and the rows added here don't leak out.
struct CommonUIStoreGuard {
    CommonUIStoreGuard() { GData::ResetStore(); }
    ~CommonUIStoreGuard() { GData::ResetStore(); }
};

// Gives each test a pop-up on the installed layouts, a greeted socket, and a bag with one weapon,
// one armor and one item stack, all of them unlocked at the start.
class UI_CommonUITest : public ::testing::Test {
protected:
    void SetUp() override {
        ui_test::InstallLayouts(t);
        rules_test::GreetedGameSocket(t);
        // Each text is a marker made from its id, so an expectation such as Marker(u'C', 20001)
        // proves which string id a label took, whatever the real wording is.
        for (std::int32_t id : {20001, 20002, 20003, 20011, 20012, 20014, 20137, 50237})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, Marker(u'C', id)});
        // Overwrites the marker the loop has just stored for 50237, because this text needs a {0}
        // placeholder. Moved above the loop, it would be lost.
        GData::mCommonStrDic.insert_or_assign(50237, TTextData{50237, u"{0} pieces"});

        TWeapon w;
        w.weaponID = kWeaponId;
        w.occuType = 1;
        w.rareVal = 3;
        w.powerUpGrowKind = 1;
        w.baseAtk = 100;
        w.atkID = {1, 2, 3};
        w.equipEft[0].skillEftID = 0;
        GData::mWeaponDic.insert_or_assign(kWeaponId, w);
        GData::mWeaponStrDic.insert_or_assign(kWeaponId, TTwoTextData{kWeaponId, u"Long Sword", u"A plain blade."});
        TArmor a;
        a.armorKind = 2;
        a.rareVal = 2;
        a.baseDef = 45;
        GData::mArmorDic.insert_or_assign(kArmorId, a);
        GData::mArmorStrDic.insert_or_assign(kArmorId, TTwoTextData{kArmorId, u"Mail Coat", u"Heavy."});
        TAbleGrow grow;
        grow.kindId = 1;
        grow.growable = {110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
        GData::mEquipmentAbleGrow.insert_or_assign(1, grow);

        TWeaponData owned;
        owned.EquipmentID = kWeaponId;
        owned.BagOrder = 2;
        owned.BagIndex = 5;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // half-filled bag.
        ASSERT_TRUE(GFunction::Bag_AddWeaponData(owned));
        TArmorData armor;
        armor.EquipmentID = kArmorId;
        armor.BagOrder = 3;
        armor.BagIndex = 7;
        ASSERT_TRUE(GFunction::Bag_AddDefData(armor));
        TItemData item;
        item.ItemId = kItemId;
        item.BagOrder = 4;
        item.BagIndex = 2;
        ASSERT_TRUE(GFunction::Bag_AddItemData(item));
    }

    UI_CommonUI* Pop() { return UI_CommonUI::Inst(); }
    // Waits up to 60 steps for the layout, then two more for the detail to fill. IsExist is asked
    // first, so that polling does not call Inst() when there is no pop-up. A failed ASSERT here
    // leaves just this helper; the calling test goes on.
    void Settle() {
        ASSERT_TRUE(t.stepUntil([] { return UI_CommonUI::IsExist() && UI_CommonUI::Inst()->IsLoaded(); }, 60));
        t.step(2);
    }
    std::string Path(const std::string& rest) const { return kDetail + "/" + rest; }
    engine::SceneObject* Detail() const { return UI_CommonUI::Inst()->DetailRoot(); }
    engine::SceneObject* Find(const std::string& name) const {
        return SceneObjectUtil::FindChildSceneObjectByName(Detail(), name);
    }
    // The (2,20) frames sent so far.
    std::vector<wire::ClientFrame> LockReports() {
        // The list covers all frames sent since the test began. A test that looks at several
        // closes therefore takes the size beforehand and compares the difference.
        std::vector<wire::ClientFrame> out;
        for (const wire::ClientFrame& f : rules_test::Sent(t))
            if (f.main == 2 && f.sub == 20) out.push_back(f);
        return out;
    }
    void ClickLock() { ui.click(Path("TopDetails/ObjectBox/Lock")); }
    void ClickClose() { ui.click(Path("CloseButton")); }
    // The texts of the rows in "ContentS", top down, that are still to stay (not cleared by a later fill).
    std::vector<std::u16string> RowTexts() {
        std::vector<std::u16string> out;
        for (engine::SceneObject* row : Find("ContentS")->children()) {
            if (row->isMarkedForDestroy()) continue;
            std::u16string line = row->name() == "CutLine" ? u"--" : u"";
            for (engine::Label* l : row->getComponentsInChildren<engine::Label>(false)) {
                if (!line.empty()) line += u" | ";
                line += l->text();
            }
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> out;
        for (engine::SceneObject* row : Find("ContentS")->children())
            if (!row->isMarkedForDestroy()) out.push_back(row->name());
        return out;
    }

    CommonUIStoreGuard store;
    engine::testkit::TestEngine t;
    engine::testkit::UiDriver ui{t};
};

// Every way the detail of a toggled weapon goes away reports the new lock once; an even number of toggles reports
// nothing, and the bag holds the state the player left.
TEST_F(UI_CommonUITest, EveryClosePathReportsAToggledLockOnce) {
    // ButtonThenBackKey is a way of its own because two closes follow each other there, and the
    // second must not send the report again.
    enum class Close { Button, BackKey, ButtonThenBackKey, CloseAll, NextDetail };
    struct Case {
        const char* name;
        Close how;
        int toggles;
        // New reports expected after the close. They follow from whether the lock differs from its
        // state at opening: two toggles end where they began and give 0, three end locked and give
        // 1.
        std::size_t reports;
    };
    const Case cases[] = {
        {"close button", Close::Button, 1, 1},
        {"back key", Close::BackKey, 1, 1},
        {"close button, then back key", Close::ButtonThenBackKey, 1, 1},
        {"battle clears the pop-up", Close::CloseAll, 1, 1},
        {"another detail replaces it", Close::NextDetail, 1, 1},
        {"double toggle, close button", Close::Button, 2, 0},
        {"double toggle, back key", Close::BackKey, 2, 0},
        {"triple toggle, back key", Close::BackKey, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = LockReports().size();
        int callbacks = 0;
        // A start value no real count reaches here. With 0 instead, the later check for "no report
        // yet" would also pass if the callback had not run at all.
        std::size_t reportsAtCallback = 99;
        Pop()->Value_OpenDetail_Index(
            EItemHintKind::Weapon, kWeaponIdx, TCharacterData{},
            [&] {
                ++callbacks;
                reportsAtCallback = LockReports().size() - before;
            },
            200);
        Settle();
        // The cases share one bag, so each has to start unlocked. A lock left over from the case
        // before would turn the expected parity round, hence the ASSERT.
        ASSERT_EQ(ui.sprite(Path("TopDetails/ObjectBox/Lock")), "UI_031");
        for (int i = 0; i < c.toggles; ++i) ClickLock();
        const bool locked = c.toggles % 2 == 1;
        // Read before any close: the toggle is written to the local bag straight away, and just
        // the report waits until the detail goes.
        EXPECT_EQ(GFunction::FindWeaponByIndex(kWeaponIdx).Lock, locked) << "the bag changes at once";
        EXPECT_EQ(ui.sprite(Path("TopDetails/ObjectBox/Lock")), locked ? "UI_032" : "UI_031");
        switch (c.how) {
            case Close::Button: ClickClose(); break;
            case Close::BackKey: UI_CommonUI::CloseAndDestroy(); break;
            case Close::ButtonThenBackKey:
                ClickClose();
                t.step();
                UI_CommonUI::CloseAndDestroy();
                break;
            case Close::CloseAll: Pop()->Value_CloseAllInfoS(); break;
            // Opens an armor by id over the weapon detail without closing it first, so the
            // replacement itself has to send the weapon's pending report.
            case Close::NextDetail: Pop()->Value_OpenDetail_ID(EItemHintKind::Armor, kArmorId, nullptr, 200); break;
        }
        t.step(3);
        const std::vector<wire::ClientFrame> reports = LockReports();
        // Has to be an ASSERT: with no report sent, reports.back() below could read from an empty
        // list.
        ASSERT_EQ(reports.size() - before, c.reports);
        if (c.reports == 1) {
            // Each read moves the reader on, so the order and widths of these calls are the
            // payload layout. Leaving one out shifts every value after it.
            wire::Reader r(reports.back().payload);
            EXPECT_EQ(r.u16(), 1);
            EXPECT_EQ(r.u8(), 2) << "weapon bag";
            EXPECT_EQ(r.u8(), 2) << "bag order";
            EXPECT_EQ(r.u8(), 5) << "bag index";
            EXPECT_EQ(r.u16(), kWeaponId);
            EXPECT_EQ(r.u8(), 1) << "locked";
        }
        // The opener's callback belongs to the close button. The back key, CloseAll and a
        // replacing detail drop it, and the back key after the button does not run it a second
        // time.
        const bool byButton = c.how == Close::Button || c.how == Close::ButtonThenBackKey;
        EXPECT_EQ(callbacks, byButton ? 1 : 0);
        if (byButton && c.reports == 1) {
            EXPECT_EQ(reportsAtCallback, 0u) << "the caller's callback runs first";
        }
        // Back to unlocked for the next case, without a report.
        GFunction::LockCard(kWeaponIdx, EBagType::Weapon, false);
        UI_CommonUI::CloseAndDestroy();
        t.step(2);
        // Counted once more after the unlock and the destroy, so neither the direct LockCard call
        // nor the teardown of the pop-up may add a frame.
        ASSERT_EQ(LockReports().size() - before, c.reports);
    }
}

// An item row goes through the same entry as a card but has no lock to toggle. The caption id
// shows the kind: 20001 for a weapon, 20002 for an armor, 20003 for an item.
TEST_F(UI_CommonUITest, AnItemStackShowsNoLockAndItsCloseSendsNothing) {
    int callbacks = 0;
    Pop()->Value_OpenDetail_Index(
        EItemHintKind::Item, kItemIdx, [&] { ++callbacks; }, 200);
    Settle();
    EXPECT_FALSE(ui.active(Path("TopDetails/ObjectBox/Lock")));
    EXPECT_EQ(ui.text(Path("TopName")), Marker(u'C', 20003));
    ClickClose();
    t.step(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(ui.active(kDetail));
    EXPECT_TRUE(Pop()->Visible()) << "the close button hides the detail only";
    EXPECT_TRUE(LockReports().empty());
}

// A card index the bag does not hold shows an empty detail; a toggle there writes nothing and reports nothing.
TEST_F(UI_CommonUITest, ALockToggleOnACardTheBagDoesNotHoldSendsNothing) {
    const std::vector<TWeaponData> bagBefore = GData::PlayerWeaponBag;
    // Index 2099 means order 2, index 99, a row SetUp does not add. The detail still opens, so its
    // lock button can be clicked.
    Pop()->Value_OpenDetail_Index(EItemHintKind::Weapon, 2099, nullptr, 200);
    Settle();
    ClickLock();
    ClickClose();
    t.step(2);
    EXPECT_TRUE(LockReports().empty());
    ASSERT_EQ(GData::PlayerWeaponBag.size(), bagBefore.size());
    EXPECT_FALSE(GData::PlayerWeaponBag[0].Lock);
    // The warning proves that the click got as far as the report and was turned down there.
    // Without this check the test would also pass if the click had hit nothing.
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "not sent"));
}

// The weapon entry starts the load, and the armor entry arrives before Settle, so it is dropped
// and the caption stays 20001. Once loaded, the same armor entry is taken and the caption becomes
// 20002. The panel depth comes from the first entry: 300 on the root and 300 + 1 = 301 on the
// inner panel.
TEST_F(UI_CommonUITest, EntriesWhileTheLayoutLoadsAreIgnoredAndTheFirstDepthStays) {
    Pop()->Value_OpenDetail_ID(EItemHintKind::Weapon, kWeaponId, nullptr, 300);
    Pop()->Value_OpenDetail_ID(EItemHintKind::Armor, kArmorId, nullptr, 200);
    Settle();
    EXPECT_EQ(ui.text(Path("TopName")), Marker(u'C', 20001));
    const auto* root = ui.find("UI Root (2D)/Camera/UI_CommonUI/UI_CommonUI")->getComponent<engine::Panel>();
    const auto* inner = ui.find(Path("Panel"))->getComponent<engine::Panel>();
    EXPECT_EQ(root->depth(), 300);
    EXPECT_EQ(inner->depth(), 301);
    EXPECT_EQ(inner->sortingOrder(), 301);
    Pop()->Value_OpenDetail_ID(EItemHintKind::Armor, kArmorId, nullptr, 200);
    t.step(2);
    EXPECT_EQ(ui.text(Path("TopName")), Marker(u'C', 20002));
    EXPECT_EQ(root->depth(), 300) << "a later depth is stored, not applied";
}

TEST_F(UI_CommonUITest, CloseAllHidesAnOpenDetailWithoutItsCallback) {
    int callbacks = 0;
    Pop()->Value_OpenDetail_Index(
        EItemHintKind::Armor, kArmorIdx, [&] { ++callbacks; }, 200);
    Settle();
    ASSERT_TRUE(ui.active(kDetail));
    // Unlike the close button, this hides the detail without telling the opener, so code that
    // waits for its callback gets none.
    Pop()->Value_CloseAllInfoS();
    t.step();
    EXPECT_FALSE(ui.active(kDetail));
    EXPECT_EQ(callbacks, 0);
}

// A layout that fails to load leaves the pop-up able to open once the layout is there.
TEST(UI_CommonUILateLayoutTest, AFailedLoadDoesNotBlockTheNextEntry) {
    // Stands outside the fixture, whose SetUp installs every layout; here UI_CommonUI has to be
    // absent at first. The guard comes before the engine, so the store is reset again after the
    // engine is gone.
    CommonUIStoreGuard store;
    engine::testkit::TestEngine t;
    ui_test::InstallLayouts(t, {}, {"UI_CommonUI"});
    UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Weapon, kWeaponId, nullptr, 200);
    // A fixed number of steps, since the test waits for something that must not happen and has no
    // condition to poll.
    t.step(20);
    EXPECT_FALSE(UI_CommonUI::Inst()->IsLoaded());
    EXPECT_FALSE(UI_CommonUI::Inst()->IsOnShow());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "UI_CommonUI"));

    const std::optional<std::string> json =
        engine::io::readText(support::app::DefaultUiContentDir() + "/ui_common/UI_CommonUI.layout.json");
    ASSERT_TRUE(json);
    ui_test::WriteLateBundle(t, {{"UI_CommonUI", *json}});
    // This entry must start a new load. If the failed one still counted as running, the entry
    // would be ignored, as entries during a load are, and the wait below would time out.
    UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Armor, kArmorId, nullptr, 200);
    ASSERT_TRUE(t.stepUntil([] { return UI_CommonUI::Inst()->IsLoaded(); }, 60));
    t.step();
    EXPECT_TRUE(UI_CommonUI::Inst()->DetailRoot()->activeInHierarchy());
    EXPECT_EQ(UI_CommonUI::Inst()->InfoKind(), UI_CommonUI::EInfoKind::OpenByID);
}

}  // namespace
