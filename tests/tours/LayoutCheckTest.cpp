/*
 * Builds small screens of widgets in a test engine, runs one frame and compares the layout
 * findings with what a case expects. A case gets a fresh Screen and adds widgets to it through the
 * helpers; check() then hands the title strip to tours::checkLayout, which returns findings of a
 * widget path and a text. A faulty page must give exactly one finding and a clean page none, so
 * the table fixes both what is reported and what is let through. The last test needs no engine: it
 * filters ready-made findings by path patterns.
 */
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UIRoot.h"
#include "tours/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::scene::createObject;

// A 720 x 1280 screen with a title strip across its top (drawn over the pages) and one page under it.
struct Screen {
    // Members are built in the order of declaration, so the engine exists before UIRoot::create()
    // runs. Keep it above the root.
    engine::testkit::TestEngine t;
    SceneObject* root = engine::UIRoot::create();
    SceneObject* strip = nullptr;
    SceneObject* page = nullptr;

    // Positions count from the middle of the screen with y upwards, so the height of 1280 runs
    // from -640 to 640. The strip, 100 high at y 590, covers 540 to 640, and its panel's depth of
    // 100 against the page's 10 draws it over the page.
    Screen() {
        SceneObject* frame = at(root, "UI_Frame", {0, 0});
        frame->addComponent<engine::Panel>()->setDepth(100);
        strip = at(frame, "S_bar", {0, 590});
        strip->addComponent<engine::Sprite>()->setSize(720, 100);
        label(strip, "Title", u"Missions", {0, 0});
        page = at(root, "UI_Page", {0, 0});
        page->addComponent<engine::Panel>()->setDepth(10);
    }

    // The position is relative to the parent, so a label at {0, 0} on a button sits at the
    // button's own origin.
    static SceneObject* at(SceneObject* parent, const char* name, engine::Vec2 pos) {
        SceneObject* o = createObject(name, parent);
        o->transform().setLocalPosition({pos.x, pos.y, 0});
        o->setLayer(5);  // seen by the UI camera
        return o;
    }
    static engine::Label* label(SceneObject* parent, const char* name, const char16_t* text, engine::Vec2 pos,
                                engine::Overflow overflow = engine::Overflow::ResizeFreely) {
        auto* l = at(parent, name, pos)->addComponent<engine::Label>();
        l->setFontSize(24);
        l->setOverflow(overflow);
        l->setSize(200, 30);
        l->setText(text);
        return l;
    }
    // The sliced face does not count as an icon, so a button() left bare is a finding in itself. A
    // case that wants another size must set both the sprite and the collider, which start out
    // equal.
    static SceneObject* button(SceneObject* parent, const char* name, engine::Vec2 pos) {
        SceneObject* b = at(parent, name, pos);
        auto* face = b->addComponent<engine::Sprite>();
        face->setType(engine::SpriteType::Sliced);
        face->setSize(160, 60);
        b->addComponent<engine::BoxCollider>()->size = {160, 60, 0};
        b->addComponent<engine::ButtonSound>();
        return b;
    }
    // A clipping list 400 x 200 with four rows 80 apart from its top: the last two pass its bottom edge.
    SceneObject* list(bool scrolls) {
        SceneObject* list = at(page, "List", {0, -200});
        auto* panel = list->addComponent<engine::Panel>();
        panel->setDepth(20);
        panel->setClipping(engine::Clipping::SoftClip);
        panel->setClipRegion({0, 0, 400, 200});
        if (scrolls) list->addComponent<engine::ScrollView>();
        // The clip region reaches 100 above and below the list's origin, and the rows stand at 60,
        // -20, -100 and -180. Row2 is therefore cut through by the bottom edge and Row3 lies
        // wholly outside. The object names count from 0 but the texts from 1: Row2 shows "Row 3".
        for (int i = 0; i < 4; ++i) {
            const std::u16string text = u"Row " + std::u16string(1, char16_t(u'1' + i));
            label(list, ("Row" + std::to_string(i)).c_str(), text.c_str(), {0, 60.0f - 80.0f * i});
        }
        // The drag area is a sibling of the list, with the same position and size, and passes
        // drags to the list's ScrollView. That component must already be on the list when it is
        // fetched here.
        if (scrolls) {
            SceneObject* area = at(page, "DragArea", {0, -200});
            area->addComponent<engine::BoxCollider>()->size = {400, 200, 0};
            area->addComponent<engine::DragScrollView>()->scrollView = list->getComponent<engine::ScrollView>();
        }
        return list;
    }

    // Call this after the case has added its widgets: the step runs one frame over them before the
    // layout is read.
    std::vector<tours::LayoutFinding> check() {
        t.step();
        SceneObject* bars[] = {strip};
        return tours::checkLayout(bars);
    }
};

std::string listed(const std::vector<tours::LayoutFinding>& found) {
    std::string out;
    for (const auto& f : found) out += f.path + ": " + f.what + "\n";
    return out;
}

TEST(LayoutCheckTest, EachFaultOfAPageIsFoundByItsWidgetsPath) {
    // The path is compared whole, from the root's name down, while what need only occur somewhere
    // in the finding's text.
    const struct {
        const char* name;
        std::function<void(Screen&)> build;
        const char* path;  // "" for a clean page
        const char* what;
    } cases[] = {
        {"a label under the title strip",
         [](Screen& s) {
             // At y 580 the label is inside the strip's 540 to 640 and also close to the strip's
             // own Title at 590. One finding is expected, so lying under the strip must not be
             // reported a second time as two labels overlapping.
             Screen::label(s.page, "Header", u"Class Ladder", {0, 580});
         },
         "UI Root (2D)/UI_Page/Header", "lies under UI Root (2D)/UI_Frame/S_bar"},
        {"two labels over each other",
         [](Screen& s) {
             // The pair gives a single finding, under the path of the first label and naming the
             // second, not one for each.
             Screen::label(s.page, "Name", u"Alice", {0, 0});
             Screen::label(s.page, "Level", u"Lv 10", {20, 5});
         },
         "UI Root (2D)/UI_Page/Name", "overlaps the label UI Root (2D)/UI_Page/Level"},
        {"a label whose text is cut",
         [](Screen& s) {
             // Three lines of font size 24 cannot fit a box 30 high, and ClampContent keeps the
             // box from growing to hold them.
             engine::Label* l = Screen::label(s.page, "Story", u"One line.\nAnother line.\nA third.", {0, 0},
                                              engine::Overflow::ClampContent);
             l->setSize(400, 30);
         },
         "UI Root (2D)/UI_Page/Story", "text cut by its box"},
        {"an empty label on its plate",
         [](Screen& s) {
             SceneObject* plate = Screen::at(s.page, "Plate", {0, 0});
             plate->addComponent<engine::Sprite>()->setSize(200, 40);
             Screen::label(plate, "L_Name", u"", {0, 0}, engine::Overflow::ClampContent);
         },
         "UI Root (2D)/UI_Page/Plate/L_Name", "an empty label"},
        {"a button with neither label nor icon",
         [](Screen& s) {
             Screen::button(s.page, "B_Draw", {0, 0});
         },
         "UI Root (2D)/UI_Page/B_Draw", "a button with neither label nor icon"},
        {"an opaque faceless strip along the screen's edge",
         [](Screen& s) {
             // The strip is 80 high at y -600, so it covers -640 to -560 and touches the lower
             // screen edge. It is still reported: standing at the edge does not excuse an opaque
             // button, unlike the thin translucent masks in the last case.
             SceneObject* strip = Screen::button(s.page, "B_Bar", {0, -600});
             strip->getComponent<engine::Sprite>()->setSize(720, 80);
             strip->getComponent<engine::BoxCollider>()->size = {720, 80, 0};
         },
         "UI Root (2D)/UI_Page/B_Bar", "a button with neither label nor icon"},
        {"a list past its edge that cannot scroll", [](Screen& s) { s.list(false); }, "UI Root (2D)/UI_Page/List",
         "its rows pass its bottom edge (UI Root (2D)/UI_Page/List/Row2 among them) and it cannot be scrolled"},
        {"a clean page",
         [](Screen& s) {
             // A label over its own button, a shadow under its label's text, a button with an icon, a list that
             // scrolls, a label hidden by a box's board drawn over its page, an empty label hidden with its box.
             SceneObject* ok = Screen::button(s.page, "B_Ok", {0, 300});
             Screen::label(ok, "L_Name", u"OK", {0, 0});
             // The same text set off by one unit each way is let through, whereas Name and Level
             // above, with different texts, are an overlap.
             Screen::label(s.page, "Shadow", u"Welcome", {0, 100});
             Screen::label(s.page, "Text", u"Welcome", {1, 101});
             SceneObject* help = Screen::button(s.page, "B_Help", {-200, 300});
             Screen::at(help, "T_Icon", {0, 0})->addComponent<engine::TextureWidget>()->setSize(40, 40);
             s.list(true);
             // The box's board is 200 high around y 450, so it covers 350 to 550 and hides this
             // label, its panel's depth of 50 being above the page's 10. Question stands at the
             // same spot, yet the two are not reported as overlapping because only one can be
             // seen.
             Screen::label(s.page, "Behind", u"Behind the box", {0, 450});
             SceneObject* box = Screen::at(s.root, "UI_Box", {0, 450});
             box->addComponent<engine::Panel>()->setDepth(50);
             box->addComponent<engine::Sprite>()->setSize(500, 200);
             Screen::label(box, "Question", u"Leave?", {0, 0});
             // Three empty labels that must pass, each for another reason: this one is disabled,
             // Clear has an alpha of 0, and L_Count belongs to a button that already shows the
             // text OK.
             Screen::label(box, "Hidden", u"", {0, -50})->setEnabled(false);
             Screen::label(s.page, "Clear", u"", {0, -500})->setAlpha(0);
             Screen::label(ok, "L_Count", u"", {0, -20});  // empty beside the button's name
         },
         "", ""},
        {"a pop-up's dim cut into closing strips along the screen's edges",
         [](Screen& s) {
             SceneObject* popup = Screen::at(s.root, "UI_Mini", {0, 0});
             popup->addComponent<engine::Panel>()->setDepth(60);
             const struct {
                 const char* name;
                 engine::Vec2 pos, size;
             } masks[] = {{"MaskB", {0, -635}, {720, 10}},
                          {"MaskL", {-355, -50}, {10, 1200}},
                          {"MaskR", {355, -50}, {10, 1200}}};
             for (const auto& m : masks) {
                 SceneObject* mask = Screen::button(popup, m.name, m.pos);
                 auto* dim = mask->getComponent<engine::Sprite>();
                 dim->setSize(static_cast<int>(m.size.x), static_cast<int>(m.size.y));
                 dim->setColor({0, 0, 0, 0.63f});
                 mask->getComponent<engine::BoxCollider>()->size = {m.size.x, m.size.y, 0};
             }
         },
         "", ""},
    };
    for (const auto& c : cases) {
        // A new Screen for each case keeps the widgets of one case out of the findings of the
        // next.
        Screen s;
        c.build(s);
        const std::vector<tours::LayoutFinding> found = s.check();
        if (std::string(c.path).empty()) {
            EXPECT_TRUE(found.empty()) << c.name << ":\n" << listed(found);
            continue;
        }
        EXPECT_EQ(found.size(), 1u) << c.name << ":\n" << listed(found);
        // The count above is only an expectation and lets the test go on, so an empty result has
        // to be skipped before found[0] is read.
        if (found.empty()) continue;
        EXPECT_EQ(found[0].path, c.path) << c.name;
        EXPECT_NE(found[0].what.find(c.what), std::string::npos) << c.name << ": " << found[0].what;
    }
}

TEST(LayoutCheckTest, AnAllowanceNamesAPathOrWhatLiesBelowIt) {
    const std::vector<tours::LayoutFinding> found = {{"UI_Mission/Tabs/Daily", "lies under S_bar"},
                                                     {"UI_Mission/Tabs/Weekly", "lies under S_bar"},
                                                     {"UI_Store/List/0/Name", "an empty label"},
                                                     {"UI_Store/Title", "an empty label"}};
    // A closing ** takes in whatever lies below Tabs, and * stands for one path part, here the 0
    // of the list row. The second string is a reason for the reader: it differs from the findings'
    // texts and they are still removed. Of four findings only UI_Store/Title is left.
    const tours::LayoutAllowance allowed[] = {{"UI_Mission/Tabs/**", "mended elsewhere"},
                                              {"UI_Store/List/*/Name", "filled later"}};
    const std::vector<tours::LayoutFinding> left = tours::notAllowed(found, allowed);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, "UI_Store/Title");
    // A pattern without ** has to match to the end of the path, so a child of Name is not covered.
    // The ** also matches nothing at all, which makes the list itself part of its own allowance.
    EXPECT_FALSE(tours::pathMatches("UI_Store/List/*/Name", "UI_Store/List/0/Name/Inner"));
    EXPECT_TRUE(tours::pathMatches("UI_Store/List/**", "UI_Store/List"));
}

}  // namespace
