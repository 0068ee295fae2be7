/*
 * Checks how UI objects under the 2D camera are cleared, stacked, ordered for drawing and shielded
 * from touches. Tests build small object trees by hand or open real screens, then read back names,
 * z positions, sorting orders and render queues. The layer tests share a fixture that owns the
 * engine and makes layers under the camera; in them a smaller z is further forward and neighbours
 * stand 4 apart. Some effects must be there at once and are checked without a step, while others
 * need frames to pass first.
 */
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_TouchMask.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_AvgModeBg.h"
#include "ui/kit/RenderOrderUtil.h"
#include "ui/kit/RenderQueueModifier.h"
#include "ui/kit/UILayer.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/system/UI_Downloading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SceneObject;
namespace scene = engine::scene;

TEST(UIRootTest, ClearAllUIKeepsTheDownloadScreenTheEffectsAndTheStoryScreens) {
    engine::testkit::TestEngine t;
    SceneObject* holder = &WidgetUtil::CameraFor2DUI()->object();
    UI_Downloading::Inst()->Show(true);
    // Calling Inst() is enough to create the screen under the holder, as the list of remaining
    // children shows.
    UI_AvgMode::Inst();
    UI_AvgModeBg::Inst();
    UI_MsgBox::Inst()->ShowOneBtnMsg(u"x", nullptr, {});
    // These three are bare objects without a screen component, so what sets them apart is their
    // name: Effect and the one starting with UI_Avg stay, Loose goes.
    scene::createObject("Effect", holder);
    scene::createObject("UI_AvgSomethingElse", holder);
    scene::createObject("Loose", holder);
    // Set to something other than 0 so that the reset can be seen.
    WidgetUtil::mMaskCount = 2;

    WidgetUtil::ClearAllUI();
    std::vector<std::string> left;
    // Read without stepping a frame, so a removal put off until later would still show here. The
    // children come in the order they were created.
    for (SceneObject* c : holder->children()) left.push_back(c->name());
    EXPECT_EQ(left, (std::vector<std::string>{"UI_Downloading", "UI_AvgMode", "UI_AvgModeBg", "Effect",
                                              "UI_AvgSomethingElse"}))
        << "removed at once, not at the end of the frame";
    EXPECT_FALSE(UI_MsgBox::IsExist()) << "its destruction hook ran: the singleton is gone";
    EXPECT_EQ(WidgetUtil::mMaskCount, 0);
    EXPECT_TRUE(UI_Downloading::Visible());
}

TEST(UIRootTest, TheUICameraIsFoundAgainAfterItsObjectIsGone) {
    engine::testkit::TestEngine t;
    engine::Camera* first = WidgetUtil::CameraFor2DUI();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WidgetUtil::CameraFor2DUI(), first);
    // Takes the camera down with its root, so first dangles from here on and any copy of it kept
    // by WidgetUtil must not be handed out again.
    scene::destroyImmediate(scene::find("UI Root (2D)"));
    engine::Camera* second = WidgetUtil::CameraFor2DUI();
    ASSERT_NE(second, nullptr);
    // Compared with a lookup by name rather than with first, because a new object could happen to
    // get the old address.
    EXPECT_EQ(&second->object(), scene::find(WidgetUtil::UICAMERA_NAME));
}

// ---- layers ----

class UILayerTest : public ::testing::Test {
protected:
    UILayer* Make(const std::string& name, UILayer::LayerKind kind, float z) {
        SceneObject* o = scene::createObject(name, &WidgetUtil::CameraFor2DUI()->object());
        o->transform().setLocalPosition({0, 0, z});
        UILayer* layer = o->addComponent<UILayer>();
        // Set after the component is added, so the kind takes effect only if the layer reads it
        // later, when it is arranged.
        layer->mPK = kind;
        return layer;
    }
    // Google Test builds a new fixture for each test, so layers never carry over from one test to
    // another.
    engine::testkit::TestEngine t;
};

TEST_F(UILayerTest, EachKindStacksInItsOwnBand) {
    struct Case {
        UILayer::LayerKind kind;
        float z;
    };
    // A layer alone in its band leaves z 0 for a fixed place: Top lies furthest forward at -34,
    // then Normal at 26, with Bottom behind at 46.
    for (const Case& c : {Case{UILayer::LayerKind::Normal, 26}, Case{UILayer::LayerKind::Top, -34},
                          Case{UILayer::LayerKind::Bottom, 46}}) {
        UILayer* layer = Make("L", c.kind, 0);
        t.step();
        EXPECT_EQ(layer->Z(), c.z);
        // Removed at once so that the next case starts without another layer present.
        scene::destroyImmediate(&layer->object());
    }
}

TEST_F(UILayerTest, ArrangingBringsTheLayerForwardUntilTheBandIsFull) {
    // No frame is stepped in this test, so the positions change only through the direct
    // ArrangeLayer calls. The first brings a from 26 to 22 - 4 = 18, in front of b.
    UILayer* a = Make("A", UILayer::LayerKind::Normal, 26);
    UILayer* b = Make("B", UILayer::LayerKind::Normal, 22);
    const std::vector<UILayer*> both = {a, b};
    a->ArrangeLayer(both, UILayer::NORMAL_KIND_TOP, UILayer::NORMAL_KIND_BOTTOM);
    EXPECT_EQ(a->Z(), 18);
    // In turn, 4 in front of the other each time.
    std::vector<float> seen;
    // b goes first because a is in front after the call above. From 18 the presses alternate down
    // to b at -26; the twelfth, by a, finds no room for another 4, so b is sent to 26 and a is
    // placed in front of it at 22.
    UILayer* pressed = b;
    for (int i = 0; i < 12 && seen.size() < 12; ++i) {
        pressed->ArrangeLayer(both, UILayer::NORMAL_KIND_TOP, UILayer::NORMAL_KIND_BOTTOM);
        seen.push_back(pressed->Z());
        pressed = pressed == a ? b : a;
    }
    EXPECT_EQ(seen, (std::vector<float>{14, 10, 6, 2, -2, -6, -10, -14, -18, -22, -26, 22}));
    EXPECT_EQ(b->Z(), 26) << "when no room is left, the others go to the back";

    // A band too narrow even for two logs the error and leaves the layer with the others.
    UILayer* c = Make("C", UILayer::LayerKind::Normal, 0);
    // Between 22 and 30 the rear place is 26, and the next one forward would be 22, the bound
    // itself. Both layers therefore end at 26 instead of one in front of the other.
    c->ArrangeLayer({c, a}, 22.0f, 30.0f);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "Space is not enough, can't arrange C layer."));
    EXPECT_EQ(c->Z(), 26);
    EXPECT_EQ(a->Z(), 26);
}

TEST_F(UILayerTest, APressBringsTheLayerForwardOncePerChangeOfFocus) {
    engine::testkit::UiDriver ui(t);
    // Builds a layer that can be tapped: the sprite and the collider cover the same 100 by 100
    // area around the widget's centre. The kind is left at its default, so both layers compete in
    // one band.
    auto widgetLayer = [&](const std::string& name) {
        SceneObject* o = scene::createObject(name, &WidgetUtil::CameraFor2DUI()->object());
        o->setLayer(5);
        o->addComponent<engine::Panel>();
        SceneObject* w = scene::createObject("W", o);
        w->setLayer(5);
        auto* s = w->addComponent<engine::Sprite>();
        s->setRect(-50, -50, 100, 100);
        auto* col = w->addComponent<engine::BoxCollider>();
        col->size = {100, 100, 0};
        UILayer* layer = o->addComponent<UILayer>();
        return layer;
    };
    UILayer* a = widgetLayer("A");
    UILayer* b = widgetLayer("B");
    // Moved aside by more than the widget's width of 100, so the two do not overlap and a tap
    // reaches the one it names.
    b->transform().setLocalPosition({-250, 0, 0});
    t.step();
    // Both start in the same frame at z 0: each in turn goes 4 in front of the other.
    EXPECT_EQ(a->Z(), -4);
    EXPECT_EQ(b->Z(), -8);
    ASSERT_TRUE(ui.tap("UI Root (2D)/Camera/A/W"));
    // B stands at -8 after the start, so the press puts A at -8 - 4 = -12.
    EXPECT_EQ(a->Z(), -12);
    ASSERT_TRUE(ui.tap("UI Root (2D)/Camera/A/W"));
    EXPECT_EQ(a->Z(), -12) << "focus unchanged: no rearrangement";
    // Moves the focus away from A, which is what lets the last tap on A count as a change again.
    ASSERT_TRUE(ui.tap("UI Root (2D)/Camera/B/W"));
    EXPECT_EQ(b->Z(), -16);
    ASSERT_TRUE(ui.tap("UI Root (2D)/Camera/A/W"));
    EXPECT_EQ(a->Z(), -20) << "the focus came back";
}

// ---- render order ----

TEST(RenderOrderTest, TheFieldFormulaRoundsTheHeightDown) {
    const struct {
        ERenderLayer layer;
        float y;
        int order;
    } cases[] = {
        {ERenderLayer::Char, 0.5f, -10019},  {ERenderLayer::Char, -0.26f, -9988},    {ERenderLayer::Fly, 0.0f, -10001},
        {ERenderLayer::UIEft, 1.0f, -10033}, {ERenderLayer::Shadow, 0.024f, -10000},
    };
    // The rows fit 40 steps per unit of height. For Char, 0.5 gives 20 and -0.26 gives -10.4,
    // rounded down to -11, so the two orders lie 31 apart; rounding towards zero would make it 30.
    // For Shadow, 0.024 gives 0.96, which rounds down to 0 and leaves -10000.
    for (const auto& c : cases) EXPECT_EQ(RenderOrderUtil::SortingOrderFor(c.layer, c.y), c.order) << c.y;

    engine::testkit::TestEngine t;
    SceneObject* root = scene::createObject("Fx");
    SceneObject* child = scene::createObject("C", root);
    SceneObject* grandchild = scene::createObject("G", child);
    SceneObject* deep = scene::createObject("D", grandchild);
    // All four levels start at 5, so a renderer that was not reached can be told from one that
    // was. The change covers the root and two levels below it.
    for (SceneObject* o : {root, child, grandchild, deep}) o->addComponent<engine::MeshRenderer>()->sortingOrder = 5;
    RenderOrderUtil::ModifyRenderOrder(root, ERenderLayer::Char, 0.5f);
    EXPECT_EQ(root->getComponent<engine::Renderer>()->sortingOrder, -10019);
    EXPECT_EQ(child->getComponent<engine::Renderer>()->sortingOrder, -10019);
    EXPECT_EQ(grandchild->getComponent<engine::Renderer>()->sortingOrder, -10019);
    EXPECT_EQ(deep->getComponent<engine::Renderer>()->sortingOrder, 5) << "deeper ones keep theirs";
    // A null object has to be accepted without effect. The cast picks the overload, since a plain
    // nullptr would fit the panel pointer as well.
    RenderOrderUtil::ModifyRenderOrder(static_cast<SceneObject*>(nullptr), 3);

    auto* panel = root->addComponent<engine::Panel>();
    // The panel form uses the same formula, so the result matches the second Char row above.
    RenderOrderUtil::ModifyRenderOrder(panel, ERenderLayer::Char, -0.26f);
    EXPECT_EQ(panel->sortingOrder(), -9988);
}

TEST(RenderOrderTest, EffectsFollowTheRenderQueueOfTheirWidget) {
    engine::testkit::TestEngine t;
    ui_test::InstallLayouts(t);  // opens the sample atlas, so that the sprite draws
    SceneObject* ui = &WidgetUtil::CameraFor2DUI()->object();
    SceneObject* holder = scene::createObject("P", ui);
    holder->setLayer(5);
    holder->addComponent<engine::Panel>();
    SceneObject* w = scene::createObject("W", holder);
    w->setLayer(5);
    auto* sprite = w->addComponent<engine::Sprite>();
    // The sprite needs both an atlas and a sprite name found in it before it draws, and without a
    // draw call there is no queue for the effect to follow.
    sprite->setAtlas(engine::assets::resolve("ui/ui_at01", engine::assets::AssetKind::Atlas).as<engine::Atlas>());
    sprite->setSpriteName("btn_yes");
    sprite->setRect(-10, -10, 20, 20);

    SceneObject* fx = scene::createObject("Fx", holder);
    auto* particles = fx->addComponent<engine::ParticleRenderer>();
    auto shared = std::make_shared<engine::render::Material>(engine::render::Shader::find("Unlit/Texture"));
    // The same material goes to a second renderer that has no modifier. Were the queue written
    // into the shared material, that renderer would move along with the effect.
    particles->sharedMaterial = shared;
    auto* other = scene::createObject("Other")->addComponent<engine::ParticleRenderer>();
    other->sharedMaterial = shared;
    auto* modifier = fx->addComponent<RenderQueueModifier>();
    modifier->m_target = sprite;
    modifier->m_type = ERenderLayer::Fly;

    // The draw call comes into being while frames run, so the queue can be read only after this.
    t.step(2);
    ASSERT_NE(sprite->drawCall(), nullptr);
    const int queue = sprite->drawCall()->renderQueue();
    // For the Fly type the effect sits one queue below its widget's draw call.
    EXPECT_EQ(particles->renderQueue(), queue - 1);
    EXPECT_EQ(modifier->LastQueue(), queue - 1);
    EXPECT_EQ(other->renderQueue(), shared->renderQueue()) << "the shared material is left alone";
    // Holding the pointer keeps this material alive, so a replacement made in the next frames
    // could not turn up at the same address and pass for it.
    const auto applied = particles->sharedMaterial;
    t.step(3);
    EXPECT_EQ(particles->sharedMaterial, applied) << "nothing further while the queue stays";
}

TEST(UIRootTest, TheTouchMaskTakesEveryTouchWhileOpen) {
    engine::testkit::TestEngine t;
    ui_test::InstallLayouts(t);
    engine::testkit::UiDriver ui(t);
    UI_TouchMask::Inst()->OpenMask();
    // The mask's layout may take several frames to load, so the wait ends as soon as it is ready
    // and gives up after 60. Asking for the receiver earlier could find nothing.
    ASSERT_TRUE(t.stepUntil([] { return UI_TouchMask::Inst()->IsLoaded(); }, 60));
    t.step();
    SceneObject* hit = ui.receiverAt(100, 900);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Mask");
    UI_TouchMask::Inst()->CloseUI();
    t.step();
    EXPECT_FALSE(UI_TouchMask::IsExist());
    // The same point has no receiver once the mask is gone, which shows that the mask alone was
    // taking the touch.
    EXPECT_EQ(ui.receiverAt(100, 900), nullptr);
}

}  // namespace
