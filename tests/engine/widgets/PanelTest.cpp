/*
 * Checks how panels collect widgets, group them into draw calls, order those calls and keep their
 * geometry current. A widget belongs to the nearest panel above it; at each frame's layout,
 * neighbours in depth order that share a material join one call, and calls get render queues in
 * panel order. The tests build small trees of quads, step the engine so that layout runs, and then
 * read the calls back. Several of them count builds, buffers or revisions, because doing no
 * needless work is part of what is checked. The last tests cover the orders used to rank UI
 * objects and to list a camera's calls.
 */
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using engine::AssetRef;
using engine::DrawCall;
using engine::Panel;
using engine::SceneObject;
using engine::TextureWidget;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::render::Texture2D;
namespace scene = engine::scene;

namespace PanelTest_cpp {
// A null parent puts the object at the scene's root, outside any panel.
SceneObject* make(const char* name, SceneObject* parent = nullptr) { return scene::createObject(name, parent); }

// Each call creates another texture, even under a repeated name. Tests that need widgets to share
// a draw call therefore keep one reference and pass it to every quad.
AssetRef<Texture2D> texture(const char* name) {
    return AssetRef<Texture2D>::make(name, Texture2D::create(4, 4, 4, false));
}
}  // namespace PanelTest_cpp

// mainTexture is a plain field and not a setter, so a later change to it is only noticed when the
// next layout looks at the widget.
TextureWidget* quad(SceneObject* parent, const char* name, const AssetRef<Texture2D>& tex, int depth) {
    auto* w = PanelTest_cpp::make(name, parent)->addComponent<TextureWidget>();
    w->mainTexture = tex;
    w->setDepth(depth);
    return w;
}

// The clip region is a centre and a size, so {0, 0, 100, 100} shows -50 to 50 on both axes. The
// result is the shift to apply to the content, with each axis worked out by itself.
TEST(PanelTest, ConstrainOffsetPerAxis) {
    engine::testkit::TestEngine t;
    Panel* p = PanelTest_cpp::make("p")->addComponent<Panel>();
    p->setClipping(engine::Clipping::SoftClip);
    p->setClipRegion({0, 0, 100, 100});
    p->setClipSoftness({0, 0});
    struct Case {
        const char* name;
        Vec2 cMin, cMax, expected;
    };
    // Content larger than the view moves only if it leaves a gap: spanning x -20 to 140 it shifts
    // by -30 so that its left edge meets -50. Content smaller than the view is always aligned: its
    // left edge at 10 goes to -50 (-60) and its top at 20 goes to 50 (+30).
    const Case cases[] = {
        {"large content inside on both sides", {-80, -80}, {80, 80}, {0, 0}},
        {"large content with its left edge inside", {-20, -80}, {140, 80}, {-30, 0}},
        {"large content with its right edge inside", {-140, -80}, {20, 80}, {30, 0}},
        {"large content below the top", {-80, -200}, {80, 30}, {0, 20}},
        {"large content above the bottom", {-80, -10}, {80, 200}, {0, -40}},
        {"small content goes to the left and top", {10, -20}, {30, 20}, {-60, 30}},
        {"content exactly the view", {-50, -50}, {50, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p->calculateConstrainOffset(c.cMin, c.cMax), c.expected);
    }
    // Softness narrows the view; the clip offset moves it.
    p->setClipSoftness({10, 5});
    p->setClipOffset({0, -100});
    // Softness is left out of the final region but counts in the constraint. The view is then x
    // -40 to 40 and y -145 to -55, so the small content's left edge moves from 10 to -40 and its
    // top from -100 to -55.
    EXPECT_EQ(p->finalClipRegion(), (Vec4{0, -100, 100, 100}));
    EXPECT_EQ(p->calculateConstrainOffset({10, -120}, {30, -100}), (Vec2{-50, 45}));
}

TEST(PanelTest, MembershipFollowsPanelsAddedAndDestroyed) {
    engine::testkit::TestEngine t;
    SceneObject* root = PanelTest_cpp::make("root");
    Panel* outer = root->addComponent<Panel>();
    SceneObject* box = PanelTest_cpp::make("box", root);
    TextureWidget* a = quad(box, "a", PanelTest_cpp::texture("t"), 0);
    TextureWidget* b = quad(root, "b", PanelTest_cpp::texture("t"), 0);
    t.step();
    EXPECT_EQ(a->panel(), outer);
    EXPECT_EQ(outer->widgets().size(), 2u);

    Panel* inner = box->addComponent<Panel>();
    // Read without a step: adding a panel takes over the widgets below it at once, and they leave
    // the outer panel's list at the same time.
    EXPECT_EQ(a->panel(), inner);
    EXPECT_EQ(outer->widgets().size(), 1u);
    EXPECT_EQ(outer->widgets()[0], b);

    // scene::destroy takes effect during the frame, so the widget's return to the outer panel is
    // read after a step.
    scene::destroy(inner);
    t.step();
    EXPECT_EQ(a->panel(), outer);
    EXPECT_EQ(outer->widgets().size(), 2u);
    EXPECT_NE(a->drawCall(), nullptr);

    // A widget with no panel is not drawn and warned about once.
    TextureWidget* lone = quad(nullptr, "lone", PanelTest_cpp::texture("t"), 0);
    t.step();
    EXPECT_EQ(lone->panel(), nullptr);
    EXPECT_EQ(lone->drawCall(), nullptr);
    // The log is counted from the engine's start, so this also shows that the moves between panels
    // above raised no warning. The same count after another step shows that the warning is not
    // repeated every frame.
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 1);
    t.step();
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 1);

    // A copy made at the root and put under its panel before the frame's layout is drawn there, unwarned; one made
    // and let go of before the layout is not looked at.
    TextureWidget* late = quad(nullptr, "late", PanelTest_cpp::texture("t"), 0);
    // The box lost its own panel earlier, so the widget should find the outer one, two levels up.
    late->object().setParent(box);
    TextureWidget* gone = quad(nullptr, "gone", PanelTest_cpp::texture("t"), 0);
    scene::destroy(&gone->object());
    t.step();
    EXPECT_EQ(late->panel(), outer);
    EXPECT_NE(late->drawCall(), nullptr);
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 1);
}

// Alpha is multiplied along the whole chain: 0.5 for the panel, the parent widget and the child
// gives 0.125. The parent has no texture of its own, and its alpha still counts.
TEST(PanelTest, EffectiveAlphaThroughWidgetsAndPanels) {
    engine::testkit::TestEngine t;
    SceneObject* root = PanelTest_cpp::make("root");
    Panel* p = root->addComponent<Panel>();
    SceneObject* holder = PanelTest_cpp::make("holder", root);
    auto* parentWidget = holder->addComponent<TextureWidget>();
    auto* child = PanelTest_cpp::make("child", holder)->addComponent<TextureWidget>();
    child->mainTexture = PanelTest_cpp::texture("t");
    p->setAlpha(0.5f);
    parentWidget->setAlpha(0.5f);
    child->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(child->effectiveAlpha(), 0.125f);
    t.step();
    ASSERT_NE(child->drawCall(), nullptr);
    EXPECT_EQ(child->drawCall()->vertices()[0].color.a, 32);  // 0.125 * 255, rounded
    // Only the panel is changed, and the child's vertices must still be refilled: 0.25 * 255 =
    // 63.75, rounded to 64.
    p->setAlpha(1.0f);
    t.step();
    EXPECT_EQ(child->drawCall()->vertices()[0].color.a, 64);
}

// The quads are created out of depth order on purpose, so a grouping by creation order would give
// other calls. Although d has the same texture as a and b, it cannot join them, because c has to
// be drawn in between.
TEST(PanelTest, BatchingAndRenderQueuesAcrossPanels) {
    engine::testkit::TestEngine t;
    const AssetRef<Texture2D> t1 = PanelTest_cpp::texture("t1");
    const AssetRef<Texture2D> t2 = PanelTest_cpp::texture("t2");
    SceneObject* back = PanelTest_cpp::make("back");
    Panel* pBack = back->addComponent<Panel>();
    SceneObject* front = PanelTest_cpp::make("front");
    Panel* pFront = front->addComponent<Panel>();
    pFront->setDepth(10);
    // Depth order within the back panel: a(t1, 0) b(t1, 1) c(t2, 2) d(t1, 3) -> three calls.
    quad(back, "d", t1, 3);
    quad(back, "a", t1, 0);
    quad(back, "c", t2, 2);
    quad(back, "b", t1, 1);
    quad(front, "e", t2, 0);
    quad(front, "f", t2, 0);
    t.step();
    ASSERT_EQ(pBack->drawCalls().size(), 3u);
    EXPECT_EQ(pBack->drawCalls()[0]->widgets().size(), 2u);
    EXPECT_EQ(pBack->drawCalls()[0]->widgets()[0]->object().name(), "a");
    EXPECT_EQ(pBack->drawCalls()[2]->widgets()[0]->object().name(), "d");
    ASSERT_EQ(pFront->drawCalls().size(), 1u);
    // Two quads in one call share its buffers: 4 vertices and 6 indices each. Index 6 opens the
    // second quad and must be offset to vertex 4.
    EXPECT_EQ(pFront->drawCalls()[0]->vertices().size(), 8u);
    EXPECT_EQ(pFront->drawCalls()[0]->indices().size(), 12u);
    EXPECT_EQ(pFront->drawCalls()[0]->indices()[6], 4u);

    struct Q {
        int back0, back2, front0;
    };
    auto queues = [&] {
        return Q{pBack->drawCalls()[0]->renderQueue(), pBack->drawCalls()[2]->renderQueue(),
                 pFront->drawCalls()[0]->renderQueue()};
    };
    // Automatic queues start at 3000 and go up by one for each call, through the panels from back
    // to front: 3000 to 3002 for the back panel's three calls, then 3003.
    Q q = queues();
    EXPECT_EQ(q.back0, 3000);
    EXPECT_EQ(q.back2, 3002);
    EXPECT_EQ(q.front0, 3003);

    // StartAt moves the start of this panel's numbering, and the panel after it goes on from
    // there: 4000 to 4002, then 4003.
    pBack->setRenderQueue(engine::RenderQueueMode::StartAt, 4000);
    t.step();
    q = queues();
    EXPECT_EQ(q.back0, 4000);
    EXPECT_EQ(q.back2, 4002);
    EXPECT_EQ(q.front0, 4003);

    // Explicit gives all of the panel's calls the same queue, so the next panel goes on at 3101
    // and not at 3103.
    pBack->setRenderQueue(engine::RenderQueueMode::Explicit, 3100);
    t.step();
    q = queues();
    EXPECT_EQ(q.back0, 3100);
    EXPECT_EQ(q.back2, 3100);
    EXPECT_EQ(q.front0, 3101);

    // Depth decides the panel order, not creation.
    pFront->setDepth(-1);
    t.step();
    // The front panel now comes first and takes the automatic start of 3000. The back panel's
    // explicit queue does not depend on its place.
    EXPECT_EQ(pFront->drawCalls()[0]->renderQueue(), 3000);
    EXPECT_EQ(pBack->drawCalls()[0]->renderQueue(), 3100);
    const auto& all = engine::widgets::system().drawCalls();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->panel(), pFront);
}

// The two quads start with one texture and so one call. Giving b another texture splits off a
// second call, which must carry the clip that the panel has now.
TEST(PanelTest, ACallThatJoinsLaterTakesThePanelsCurrentClip) {
    engine::testkit::TestEngine t;
    const AssetRef<Texture2D> t1 = PanelTest_cpp::texture("t1");
    const AssetRef<Texture2D> t2 = PanelTest_cpp::texture("t2");
    SceneObject* view = PanelTest_cpp::make("view");
    Panel* p = view->addComponent<Panel>();
    p->setClipping(engine::Clipping::SoftClip);
    p->setClipRegion({0, 0, 100, 100});
    quad(view, "a", t1, 0);
    TextureWidget* b = quad(view, "b", t1, 1);
    t.step();
    ASSERT_EQ(p->drawCalls().size(), 1u);
    ASSERT_TRUE(p->drawCalls()[0]->clip().enabled);
    // Compares the corners of both calls' clips and also requires that the second is enabled,
    // since equal corners alone would not mean that it clips.
    const auto sameClip = [&] {
        const DrawCall::Clip& first = p->drawCalls()[0]->clip();
        const DrawCall::Clip& second = p->drawCalls()[1]->clip();
        for (int i = 0; i < 4; ++i) {
            if (!(first.corners[i] == second.corners[i])) return false;
        }
        return second.enabled;
    };
    // A second call, first new and then one left over from before the clip moved.
    for (const float offset : {0.0f, 40.0f}) {
        SCOPED_TRACE(offset);
        // In the second round the offset changes while the panel has a single call, so a second
        // call taken up again afterwards must not bring back the clip corners of the round before.
        p->setClipOffset({offset, 0});
        b->mainTexture = t2;
        t.step();
        ASSERT_EQ(p->drawCalls().size(), 2u);
        EXPECT_TRUE(sameClip());
        // Going back to the shared texture merges the calls, which leaves the next round to begin
        // from one.
        b->mainTexture = t1;
        t.step();
        EXPECT_EQ(p->drawCalls().size(), 1u);
    }
}

// A regroup that moves content between calls (the widget before a large run takes the run's material and joins
// it, then leaves it again, so the large run changes call) reuses the lists the calls already have: every call
// draws from the buffers made at the first build.
TEST(PanelTest, ARegroupReusesTheRoomTheCallsHave) {
    // The depths 0, 1 to 8 and 20 give three calls: t2, then the run of eight on t1, then t2
    // again.
    engine::testkit::TestEngine t;
    const AssetRef<Texture2D> t1 = PanelTest_cpp::texture("t1");
    const AssetRef<Texture2D> t2 = PanelTest_cpp::texture("t2");
    SceneObject* root = PanelTest_cpp::make("root");
    Panel* p = root->addComponent<Panel>();
    TextureWidget* first = quad(root, "first", t2, 0);
    for (int i = 0; i < 8; ++i) quad(root, "run", t1, 1 + i);
    quad(root, "last", t2, 20);
    t.step();
    ASSERT_EQ(p->drawCalls().size(), 3u);
    // Reading the vertices and indices here also fixes the buffers that count as known: two
    // addresses for each of the three calls.
    std::vector<const void*> buffers;
    for (const auto& dc : p->drawCalls()) {
        buffers.push_back(dc->vertices().data());
        buffers.push_back(dc->indices().data());
    }
    const auto known = [&](const void* data) {
        return std::find(buffers.begin(), buffers.end(), data) != buffers.end();
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Even rounds join the first widget to the run (9 widgets, 36 vertices, two calls) and odd
        // rounds part them again (8 widgets, 32 vertices, three calls). The run's call is
        // therefore at index 0 or at index 1.
        const bool apart = round % 2 == 1;
        first->mainTexture = apart ? t2 : t1;
        t.step();
        const auto& calls = p->drawCalls();
        ASSERT_EQ(calls.size(), apart ? 3u : 2u);
        EXPECT_EQ(calls[apart ? 1 : 0]->vertices().size(), apart ? 32u : 36u);
        EXPECT_EQ(calls[apart ? 1 : 0]->widgets().size(), apart ? 8u : 9u);
        EXPECT_EQ(calls.back()->vertices().size(), 4u);
        for (const auto& dc : calls) {
            // Only addresses are compared: a list that had been allocated again would show one
            // that was not noted after the first build. Which call uses which buffer is left open.
            EXPECT_TRUE(known(dc->vertices().data()));
            EXPECT_TRUE(known(dc->indices().data()));
        }
    }
}

TEST(PanelTest, NothingIsRebuiltWhenNothingChanged) {
    engine::testkit::TestEngine t;
    SceneObject* root = PanelTest_cpp::make("root");
    root->addComponent<Panel>();
    TextureWidget* a = quad(root, "a", PanelTest_cpp::texture("t"), 0);
    auto* label = PanelTest_cpp::make("label", root)->addComponent<engine::Label>();
    label->setText(u"AB");
    t.step();
    // A copy, so the counts stay as they were after the first frame while the system's own go on.
    const auto stats = engine::widgets::system().stats();
    const std::uint64_t calls = a->drawCall()->buildCount();
    t.step(3);
    // Three frames with nothing written must add nothing, neither a widget nor a draw call.
    EXPECT_EQ(engine::widgets::system().stats().widgetBuilds, stats.widgetBuilds);
    EXPECT_EQ(engine::widgets::system().stats().drawCallBuilds, stats.drawCallBuilds);
    EXPECT_EQ(a->drawCall()->buildCount(), calls);

    // One label change rebuilds that label and its draw call only.
    label->setText(u"ABC");
    t.step();
    EXPECT_EQ(engine::widgets::system().stats().widgetBuilds, stats.widgetBuilds + 1);
    // The quad and the label are in separate calls, so the change of text must leave the quad's
    // build count alone.
    EXPECT_EQ(a->drawCall()->buildCount(), calls);
    EXPECT_EQ(label->drawCall()->glyphs().size(), 3u);

    // Moving the panel moves the world geometry; the plain texture field is noticed too.
    root->transform().setLocalPosition({10, 0, 0});
    a->mainTexture = PanelTest_cpp::texture("t2");
    t.step();
    // The first glyph starts at the label's left edge, 50 to the left of its position, and the
    // panel's move by 10 brings it to -40.
    EXPECT_FLOAT_EQ(label->drawCall()->glyphs()[0].corners[0].x, 10.0f - 50.0f);
    EXPECT_NE(a->drawCall()->material().texture, nullptr);
    EXPECT_EQ(a->drawCall()->material().texture, a->mainTexture.get());
}

// A call is put together when it is read; read after some of its widgets left it (destroyed, switched off) in the
// frame's rest, it draws what the layout left, and the next layout drops them.
TEST(PanelTest, ACallReadAfterItsWidgetsLeftDrawsWhatTheLayoutLeft) {
    // The three quads share a texture and a depth, so they form one call that holds them in the
    // order of creation.
    engine::testkit::TestEngine t;
    SceneObject* root = PanelTest_cpp::make("root");
    root->addComponent<Panel>();
    const AssetRef<Texture2D> tex = PanelTest_cpp::texture("t");
    std::vector<TextureWidget*> quads;
    for (int i = 0; i < 3; ++i) quads.push_back(quad(root, "q", tex, 0));
    t.step();
    root->transform().setLocalPosition({10, 0, 0});
    t.step();
    // Taking the pointer does not read the call. The first read of its vertices must come after
    // the widgets have left, or the test would only see geometry that was already put together.
    DrawCall* call = quads[0]->drawCall();
    ASSERT_NE(call, nullptr);
    // What the layout laid, read from the widgets themselves (the call is not read yet).
    std::vector<float> laid;
    for (TextureWidget* q : quads)
        for (const engine::widgets::Vertex& v : q->layoutState().world.vertices) laid.push_back(v.pos.x);
    ASSERT_EQ(laid.size(), 12u);
    // From here on quads[1] dangles and must not be used; the call has to manage without the
    // widget as well.
    scene::destroyImmediate(&quads[1]->object());
    quads[2]->setEnabled(false);
    std::vector<float> drawn;
    for (const engine::widgets::Vertex& v : call->vertices()) drawn.push_back(v.pos.x);
    // Both lists hold x only, in draw order, so all twelve values must match, including those of
    // the destroyed and the disabled quad.
    EXPECT_EQ(drawn, laid);
    t.step();
    // The call object itself lives on and shrinks to the one quad left.
    ASSERT_EQ(quads[0]->drawCall(), call);
    EXPECT_EQ(call->vertices().size(), 4u);
}

// A panel looks only into subtrees written since its last look; whatever was written, every widget's drawn
// corners are its world corners after the next frame.
TEST(PanelTest, DrawnGeometryFollowsEveryKindOfTransformWrite) {
    // Forty rows with one quad each make a tree wide enough that a write to one row leaves most of
    // the panel untouched. The extra object above the panel is there for a write outside the
    // panel's own subtree.
    engine::testkit::TestEngine t;
    SceneObject* above = PanelTest_cpp::make("above");
    SceneObject* root = PanelTest_cpp::make("root", above);
    root->addComponent<Panel>();
    const AssetRef<Texture2D> tex = PanelTest_cpp::texture("t");
    std::vector<SceneObject*> rows;
    std::vector<TextureWidget*> quads;
    for (int i = 0; i < 40; ++i) {
        rows.push_back(PanelTest_cpp::make("row", root));
        rows.back()->transform().setLocalPosition({0.0f, 10.0f * static_cast<float>(i), 0.0f});
        quads.push_back(quad(rows.back(), "q", tex, 0));
        quads.back()->setSize(8, 8);
    }
    t.step();
    // Compares each widget's drawn vertices with its present world corners by their bounds, so the
    // order of the corners does not matter. Widgets are taken from the call and not from quads,
    // because moving one under another row may change the draw order.
    const auto drawnMatches = [&] {
        // One call: its widgets in draw order, four corners each.
        const DrawCall* dc = quads[0]->drawCall();
        // All quads share a texture and a depth, so one call must hold 40 * 4 = 160 vertices. The
        // check also keeps the indexing below within range.
        if (!dc || dc->vertices().size() != 4 * quads.size()) return ::testing::AssertionFailure() << "one call";
        for (std::size_t i = 0; i < dc->widgets().size(); ++i) {
            engine::Bounds drawn(dc->vertices()[4 * i].pos, {});
            for (std::size_t v = 1; v < 4; ++v) drawn.encapsulate(dc->vertices()[4 * i + v].pos);
            const auto corners = dc->widgets()[i]->worldCorners();
            engine::Bounds world(corners[0], {});
            for (const Vec3& c : corners) world.encapsulate(c);
            if (!(drawn.min() == world.min()) || !(drawn.max() == world.max()))
                return ::testing::AssertionFailure() << "widget " << i << " drawn at " << drawn.toString();
        }
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(drawnMatches());
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // The writes build on one another, since nothing is put back between cases. After each one all
    // forty widgets are compared, so a write that is missed shows up here and so does one that
    // spoils a neighbour.
    const Case cases[] = {
        {"a widget's own position, deep in the panel",
         [&] {
             quads[37]->transform().setLocalPosition({5, 1, 0});
         }},
        {"a row's world position",
         [&] {
             rows[12]->transform().setPosition({-30, 7, 0});
         }},
        {"a widget's scale",
         [&] {
             quads[3]->transform().setLocalScale({2, 3, 1});
         }},
        {"a rotation",
         [&] {
             rows[20]->transform().setLocalEulerAngles({0, 0, 90});
         }},
        {"an object above the panel",
         [&] {
             above->transform().setLocalPosition({100, -50, 0});
         }},
        {"a widget moved under another row", [&] { quads[5]->transform().setParent(&rows[30]->transform(), false); }},
        {"two writes in one frame, far apart",
         [&] {
             quads[1]->transform().setLocalPosition({-3, 0, 0});
             quads[39]->transform().setLocalPosition({3, 0, 0});
         }},
        {"a write after a frame with none",
         [&] {
             quads[8]->transform().setLocalPosition({9, 9, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The idle frame lets the panel finish with the earlier write, so the next one has to be
        // noticed by itself.
        t.step();  // nothing written in this one
        c.write();
        t.step();
        EXPECT_TRUE(drawnMatches());
    }
}

// A running label's glyphs land on the very bits a whole transform of their local corners gives, however often they
// only moved, and keep their call's run revision exactly while they only move: a new text, colour or size, a turn
// or a scale of the label or of what holds it takes a new one.
TEST(PanelTest, AMovedLabelsGlyphsAreItsWholeTransformsAndKeepTheirRunWhileTheyOnlyMove) {
    // The label stays in running mode throughout, and its holder gives the cases a transform above
    // it to change.
    engine::testkit::TestEngine t;
    SceneObject* root = PanelTest_cpp::make("root");
    root->addComponent<Panel>();
    SceneObject* holder = PanelTest_cpp::make("holder", root);
    auto* label = PanelTest_cpp::make("label", holder)->addComponent<engine::Label>();
    label->setText(u"Run along, greeting");
    label->setRunning(true);
    t.step();
    // write gets the number of the case, so that a position computed from it differs from those
    // set before. keepsRun says whether the run revision must be the same after the frame.
    struct Case {
        const char* what;
        std::function<void(int)> write;
        bool keepsRun;
    };
    // The order matters, as the state carries over: "moved, scaled" moves a label that the case
    // before has scaled, and "moved, turned" moves a holder that is already turned by 8 degrees.
    // Both must keep the run, because only the position changes in that frame.
    const Case cases[] = {
        {"moved by a fraction",
         [&](int n) {
             label->transform().setLocalPosition({-1.37f * static_cast<float>(n), 0.3f, 0});
         },
         true},
        {"what holds it moved",
         [&](int n) {
             holder->transform().setLocalPosition({0.1f * static_cast<float>(n), 7, 0});
         },
         true},
        {"a new text", [&](int) { label->setText(u"Another greeting"); }, false},
        {"a new colour", [&](int) { label->setColor(engine::Color(1, 0.5f, 0.2f, 1)); }, false},
        {"a new size", [&](int) { label->setFontSize(22); }, false},
        {"scaled",
         [&](int) {
             label->transform().setLocalScale({1.25f, 1.25f, 1});
         },
         false},
        {"moved, scaled",
         [&](int n) {
             label->transform().setLocalPosition({3.1f * static_cast<float>(n), -2, 0});
         },
         true},
        {"what holds it turned",
         [&](int) {
             holder->transform().setLocalEulerAngles({0, 0, 8});
         },
         false},
        {"moved, turned",
         [&](int n) {
             holder->transform().setLocalPosition({-0.7f * static_cast<float>(n), 7.9f, 0});
         },
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the write. A running label that has been laid out must have a revision
        // other than 0, or the comparison below could hold for two calls that have no run at all.
        const std::uint64_t before = label->drawCall()->runRevision();
        ASSERT_NE(before, 0u);
        c.write(++n);
        t.step();
        const DrawCall* dc = label->drawCall();
        EXPECT_EQ(dc->runRevision() == before, c.keepsRun);
        engine::widgets::GeometryBuffer local;
        // Fills the same glyphs afresh in the label's own units, so the expected corners come from
        // one full transform and carry no rounding from earlier moves.
        label->fillGeometry(local, 1.0f);
        ASSERT_EQ(dc->glyphs().size(), local.glyphs.size());
        const engine::Mat4 toWorld = label->transform().localToWorld();
        for (std::size_t g = 0; g < local.glyphs.size(); ++g)
            for (int k = 0; k < 4; ++k) {
                const Vec3 whole = toWorld.multiplyPoint3x4(local.glyphs[g].corners[k]);
                // The bytes are compared because a tolerance would hide the small drift that
                // adding up moves can cause. It is stricter than == too, which takes 0 and -0 as
                // equal.
                ASSERT_EQ(std::memcmp(&whole, &dc->glyphs()[g].corners[k], sizeof whole), 0) << "glyph " << g;
            }
    }
}

// Against the scene's own pre-order walk, for every pair of a tree with uneven depths and two roots.
TEST(PanelTest, PreOrderPrecedenceMatchesTheScenesWalk) {
    // The tree mixes the relations that the comparison has to tell apart: parent and descendant,
    // siblings, cousins at different depths, and objects under different roots.
    engine::testkit::TestEngine t;
    SceneObject* a = PanelTest_cpp::make("a");
    SceneObject* a1 = PanelTest_cpp::make("a1", a);
    SceneObject* a11 = PanelTest_cpp::make("a11", a1);
    PanelTest_cpp::make("a111", a11);
    SceneObject* a2 = PanelTest_cpp::make("a2", a);
    PanelTest_cpp::make("a21", a2);
    PanelTest_cpp::make("a3", a);
    SceneObject* b = PanelTest_cpp::make("b");
    SceneObject* b1 = PanelTest_cpp::make("b1", b);
    PanelTest_cpp::make("b11", b1);
    PanelTest_cpp::make("b2", b);
    // Moves a2 with its child before a1, so the walk begins a, a2, a21, a1, and an answer based on
    // creation order would fail.
    a2->transform().setAsFirstSibling();  // sibling order, not creation order
    std::vector<const SceneObject*> order;
    scene::world().visitObjects(
        [&](SceneObject& o) {
            // The filter keeps only this test's short names, in case the scene holds other
            // objects. Eleven must be found: seven under a and four under b, the roots included.
            if (o.name().size() <= 4 && (o.name()[0] == 'a' || o.name()[0] == 'b')) order.push_back(&o);
            return false;
        },
        true);
    ASSERT_EQ(order.size(), 11u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = 0; j < order.size(); ++j) {
            // The pairs with i equal to j are included, so an object must not precede itself.
            EXPECT_EQ(engine::widgets::precedesInPreOrder(*order[i], *order[j]), i < j)
                << order[i]->name() << " before " << order[j]->name();
        }
    }
}

// Keys compare by the panel's sorting order first, then panel depth, then widget depth, and last
// by place in the scene. Each pair below is set up so that the next rule down would give another
// answer or none.
TEST(PanelTest, UIKeysRankPanelsWidgetsAndPreOrder) {
    engine::testkit::TestEngine t;
    SceneObject* lowRoot = PanelTest_cpp::make("low");
    Panel* low = lowRoot->addComponent<Panel>();
    SceneObject* highRoot = PanelTest_cpp::make("high");
    Panel* high = highRoot->addComponent<Panel>();
    high->setDepth(5);
    TextureWidget* lowTop = quad(lowRoot, "lowTop", PanelTest_cpp::texture("t"), 100);
    TextureWidget* highBottom = quad(highRoot, "highBottom", PanelTest_cpp::texture("t"), 0);
    SceneObject* group = PanelTest_cpp::make("group", highRoot);  // no widget of its own
    TextureWidget* g1 = quad(group, "g1", PanelTest_cpp::texture("t"), 3);
    quad(group, "g2", PanelTest_cpp::texture("t"), 1);
    SceneObject* bare = PanelTest_cpp::make("bare", highRoot);
    TextureWidget* twinA = quad(highRoot, "twinA", PanelTest_cpp::texture("t"), 7);
    TextureWidget* twinB = quad(highRoot, "twinB", PanelTest_cpp::texture("t"), 7);
    using engine::widgets::uiKey;
    // Dereferences the optional without a check, so it may only be used for objects that have a
    // panel above them.
    auto key = [](const SceneObject* o) { return *uiKey(*o); };
    // The widget depths are 100 and 0, yet the panel depths of 0 and 5 decide.
    EXPECT_TRUE(key(&lowTop->object()) < key(&highBottom->object()));  // panel depth beats widget depth
    EXPECT_EQ(key(group).widgetDepth, 3);                              // the highest widget below it
    EXPECT_EQ(key(group).object, &g1->object());
    EXPECT_EQ(key(bare).widgetDepth, 0);                         // its panel, lowest widget depth
    EXPECT_TRUE(key(&twinA->object()) < key(&twinB->object()));  // later in pre-order is on top
    // The low panel still has the lesser depth, so only the sorting order can turn the result
    // round.
    low->setSortingOrder(1);
    EXPECT_TRUE(key(&highBottom->object()) < key(&lowTop->object()));  // sorting order beats depth
    // With no panel at or above it, an object has no key at all.
    EXPECT_FALSE(uiKey(*PanelTest_cpp::make("nowhere")).has_value());
}

}  // namespace

namespace {

// The four panels hold one quad each, so each can add at most one call to the list and the panel
// of a call is enough to identify it.
TEST(PanelTest, CameraDrawListFollowsTheDrawOrderRule) {
    engine::testkit::TestEngine t;
    auto* cam = PanelTest_cpp::make("cam")->addComponent<engine::Camera>();
    // The camera sees layer 5 only, which keeps the panel on layer 0 out of the list.
    cam->cullingMask = 1u << 5;
    auto panelOn = [](const char* name, int layer, int depth, int order) {
        SceneObject* o = PanelTest_cpp::make(name);
        o->setLayer(layer);
        Panel* p = o->addComponent<Panel>();
        p->setDepth(depth);
        p->setSortingOrder(order);
        quad(o, "w", PanelTest_cpp::texture(name), 0);
        return p;
    };
    Panel* a = panelOn("a", 5, 0, 2);
    Panel* b = panelOn("b", 5, 1, 0);
    panelOn("hidden", 0, 2, 0);
    Panel* opaque = panelOn("opaque", 5, 3, 9);
    // By its sorting order of 9 and its depth of 3 this panel would come last. The explicit queue
    // of 2000, below the automatic 3000, must bring it to the front.
    opaque->setRenderQueue(engine::RenderQueueMode::Explicit, 2000);
    t.step();
    std::vector<DrawCall*> list;
    engine::widgets::system().drawList(*cam, list);
    // Four panels are laid out but only three calls are listed. The check stops the test before
    // the list is indexed.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->panel(), opaque);  // opaque queues first
    // Panel b is deeper (1 against 0) but has the lower sorting order (0 against 2), so it is
    // drawn before a.
    EXPECT_EQ(list[1]->panel(), b);       // then by sorting order, which beats depth
    EXPECT_EQ(list[2]->panel(), a);
}

}  // namespace
