/*
 * Writes layouts with a builder or as raw JSON, loads them as prefabs from bundles and compares
 * the instantiated objects with what was written. Loading checks the shape of the document, its
 * keys and its component types; instantiate then fills the fields, resolves references and assets
 * and wakes the tree, so warnings arise at two different moments. Probe components keep what
 * reached them in their fields, in their own call lists or in a global event list. Bundles open
 * asynchronously, so the engine has to be stepped before a prefab can be taken from one. The last
 * tests follow the same path for delegates and for whole scenes.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Delegate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// The gap between the values would expose a lookup by position: "angry" stands at index 1 of the
// name table but has to be read as 3.
enum class Mood : std::uint8_t { Calm = 0, Angry = 3 };
constexpr EnumName kMoodNames[] = {{"calm", 0}, {"angry", 3}};

}  // namespace

// A specialization cannot be declared inside the unnamed namespace, which is therefore closed and
// reopened around it. It has to be declared before any use of FieldEnum<Mood>, so it stands ahead
// of the component that has a Mood field.
template <>
struct FieldEnum<Mood> {
    static std::span<const EnumName> names() { return kMoodNames; }
};

namespace {

using assets::AssetKind;
using testkit::child;
using testkit::component;
using testkit::Layout;
using testkit::LayoutObject;

// Global because components created from a layout cannot be handed a log of the test. SetUp
// empties it, or events of one test would show up in the next.
std::vector<std::string> g_layoutEvents;

// A game component with one authored field of every kind.
class FieldProbe : public Component {
    ENGINE_COMPONENT(FieldProbe, Component);

public:
    bool flag = false;
    std::int8_t small = 0;
    std::uint16_t count = 0;
    std::int64_t big = 0;
    float speed = 0.0f;
    std::string label;
    std::u16string title;
    Vec2 size;
    Vec3 offset;
    Vec4 rect;
    Color tint;
    Mood mood = Mood::Calm;
    AnimationCurve curve;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<FieldProbe> peer;
    AssetRef<assets::TextAsset> table;
    // Names no asset type, so a resolver is asked for it with an empty kind name.
    AssetRef<> anything;
    std::vector<AssetRef<assets::TextAsset>> tables;
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> items;
    float hidden() const { return hidden_; }

    // Adds the name of the peer's object if the reference is already set, so the events show
    // whether references were resolved before awake ran.
    void awake() override {
        g_layoutEvents.push_back(object().name() + ".awake" + (peer ? " peer=" + peer->object().name() : ""));
    }
    void onEnable() override { g_layoutEvents.push_back(object().name() + ".onEnable"); }

private:
    float hidden_ = 0.0f;
};

// The member names become the layout keys, including the trailing underscore of hidden_.
ENGINE_FIELDS(FieldProbe, flag, small, count, big, speed, label, title, size, offset, rect, tint, mood, curve, target,
              anchor, peer, table, anything, tables, numbers, items, hidden_)

class DerivedProbe : public FieldProbe {
    ENGINE_COMPONENT(DerivedProbe, FieldProbe);

public:
    int extra = 0;
};

// Lists just the field this class adds; the inherited ones are found through FieldProbe's own
// registration.
ENGINE_FIELDS(DerivedProbe, extra)

// Screens and buttons as the widget toolkit will have them: a handler list of delegates.
class ScreenProbe : public Component {
    ENGINE_COMPONENT(ScreenProbe, Component);

public:
    std::vector<std::string> calls;
    // Tells apart the cases that matter for an object argument: none, the screen's own object, or
    // another object, given by name.
    void BtnOkClick(SceneObject* o) {
        calls.push_back(name() + ".ok(" + (!o ? "null" : o == &object() ? "itself" : o->name()) + ")");
    }
    void SetCount(int n) { calls.push_back(name() + ".count(" + std::to_string(n) + ")"); }
    // std::to_string prints a float with six decimals, so 3 is recorded as "speed(3.000000)".
    void SetSpeed(float f) { calls.push_back(name() + ".speed(" + std::to_string(f) + ")"); }
    // Records the length in UTF-16 units and not the text, so two kana give "title(2)".
    void SetTitle(const std::u16string& s) { calls.push_back(name() + ".title(" + std::to_string(s.size()) + ")"); }

private:
    std::string name() const { return object().name(); }
};

ENGINE_METHODS(ScreenProbe, BtnOkClick, SetCount, SetSpeed, SetTitle)

class ButtonProbe : public Component {
    ENGINE_COMPONENT(ButtonProbe, Component);

public:
    std::vector<assets::Delegate> onClick;
    // Returns how many delegates ran. execute works on the member itself and drops entries whose
    // target was destroyed, so a click can shorten onClick.
    int click() { return assets::execute(onClick); }
};

ENGINE_FIELDS(ButtonProbe, onClick)

std::vector<std::string> names(const SceneObject& o) {
    std::vector<std::string> out;
    for (const SceneObject* c : o.children()) out.push_back(c->name());
    return out;
}

class Layouts : public ::testing::Test {
protected:
    void SetUp() override { g_layoutEvents.clear(); }

    // Loaded through a bundle, as the game does.
    AssetRef<assets::Prefab> load(const Layout& layout) {
        // The growing serial gives each call its own file, so a second load in one test does not
        // write over a bundle that is already open.
        const std::string file = t.temporaryDir() + "/" + std::to_string(++serial_) + ".pkg";
        auto op = assets::bundles().openAsync(testkit::BundleBuilder().add(layout).writeBinary(file));
        // The open completes during a step; the result is read only after it.
        t.step();
        // A fatal ASSERT returns void and does not compile in a function with a return value,
        // hence EXPECT. If the open fails, the line below returns a null prefab.
        EXPECT_TRUE(op->done() && *op->result());
        return *op->result() ? (*op->result())->load<assets::Prefab>(layout.assetName()) : AssetRef<assets::Prefab>();
    }

    testkit::TestEngine t;
    int serial_ = 0;
};

TEST_F(Layouts, TreeFieldsAndReferencesRoundTripThroughTheBuilder) {
    // Puts the text among the resources, where "tables/items" is found by name. It has to be there
    // before the layout that refers to it is instantiated.
    testkit::BundleBuilder(t.dataDir() + "/Resources").addText("tables/items", "a,b").write();
    // Several numbers sit at the edge of their type: -128 and 65535 are the ends of int8 and
    // uint16, and 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992.
    // Paths in ref and refs start at the root of the layout, and an empty path is the root itself.
    // Repeated refs calls with one key append to the list.
    const Layout layout =
        Layout("ui/Popup")
            .layer("UI")
            .add(component("FieldProbe")
                     .set("flag", true)
                     .set("small", -128)
                     .set("count", 65535)
                     .set("big", 9007199254740993LL)
                     .set("speed", 2.5)
                     .set("label", "caf\xC3\xA9")
                     .set("title", "\xE3\x81\x82!")
                     .vec("size", Vec2(640, 400))
                     .vec("offset", Vec3(1, 2, 3))
                     .vec("rect", Vec4(1, 2, 3, 4))
                     .set("tint", "FF800040")
                     .set("mood", "angry")
                     .set("curve", {{0, 0, 0, 1}, {1, 2}})
                     .ref("target", "Panel/Label")
                     .ref("anchor", "Panel")
                     .ref("peer", "Panel", "FieldProbe")
                     .asset("table", "tables/items", "TextAsset")
                     .set("anything", "tables/items")
                     .set("numbers", {3, 1, 2})
                     .refs("items", "")
                     .refs("items", "Panel/Hidden")
                     .set("hidden_", 7))
            .child("Panel", component("FieldProbe").ref("peer", "", "FieldProbe"),
                   child("Label").pos({0, 40, 0}).rot({0, 0, 90}).scale({2, 2, 1}).tag("Title").layer(3),
                   child("Hidden", component("FieldProbe").enabled(false)).active(false));
    AssetRef<assets::Prefab> prefab = load(layout);
    ASSERT_TRUE(prefab);
    // Covers loading only; bad field values would not be reported before instantiate.
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0) << t.log().dump();

    SceneObject* holder = scene::createObject("holder");
    SceneObject* a = scene::instantiate(*prefab, holder);
    SceneObject* b = scene::instantiate(*prefab);
    ASSERT_TRUE(a && b);
    // The object is named after the last part of "ui/Popup", and instantiate appends "(Clone)".
    EXPECT_EQ(a->name(), "Popup(Clone)");
    EXPECT_EQ(a->parent(), holder);
    EXPECT_EQ(b->parent(), nullptr);
    // The layout gave this layer by its name, "UI", which is number 5; Label gives its layer as a
    // number.
    EXPECT_EQ(a->layer(), 5);
    SceneObject* panel = a->child(0);
    SceneObject* label = panel->child(0);
    SceneObject* hidden = panel->child(1);
    EXPECT_EQ(names(*panel), (std::vector<std::string>{"Label", "Hidden"}));
    EXPECT_EQ(label->transform().localPosition(), Vec3(0, 40, 0));
    EXPECT_EQ(label->transform().localEulerAngles(), Vec3(0, 0, 90));
    EXPECT_EQ(label->transform().localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(label->tag(), "Title");
    EXPECT_EQ(label->layer(), 3);
    // The active flag of the object and the enabled flag of the component are separate, so both
    // are written and both are checked.
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->getComponent<FieldProbe>()->enabled());

    const FieldProbe& f = *a->getComponent<FieldProbe>();
    EXPECT_TRUE(f.flag);
    EXPECT_EQ(f.small, -128);
    EXPECT_EQ(f.count, 65535);
    EXPECT_EQ(f.big, 9007199254740993LL) << "integers are read exactly";
    EXPECT_EQ(f.speed, 2.5f);
    EXPECT_EQ(f.label, "caf\xC3\xA9");
    // The three UTF-8 bytes E3 81 82 decode to the single character U+3042.
    EXPECT_EQ(f.title, u"\u3042!");
    EXPECT_EQ(f.size, Vec2(640, 400));
    EXPECT_EQ(f.offset, Vec3(1, 2, 3));
    EXPECT_EQ(f.rect, Vec4(1, 2, 3, 4));
    // The hex pairs are red, green, blue and alpha: FF, 80, 00 and 40 are 255, 128, 0 and 64, each
    // divided by 255.
    EXPECT_EQ(f.tint, Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
    EXPECT_EQ(f.mood, Mood::Angry);
    ASSERT_EQ(f.curve.length(), 2);
    // The first key was written as {0, 0, 0, 1}, whose last number is the out tangent. The second,
    // {1, 2}, gives only time and value.
    EXPECT_FLOAT_EQ(f.curve.keys()[0].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(f.curve.keys()[1].value, 2.0f);
    EXPECT_EQ(f.numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(f.hidden(), 7.0f) << "private fields register too";

    // References point into their own instance.
    EXPECT_EQ(f.target.get(), label);
    // The path names an object, and the field's type picks that object's transform.
    EXPECT_EQ(f.anchor.get(), &panel->transform());
    EXPECT_EQ(f.peer.get(), panel->getComponent<FieldProbe>());
    ASSERT_EQ(f.items.size(), 2u);
    EXPECT_EQ(f.items[0].get(), a);
    EXPECT_EQ(f.items[1].get(), hidden);
    // Had the path been resolved once for the prefab, a and b would share one target; each
    // instance has to get its own Label.
    EXPECT_EQ(b->getComponent<FieldProbe>()->target.get(), b->child(0)->child(0));
    // The empty path was written on Panel's component and still means the root, so paths do not
    // start at the object that holds them.
    EXPECT_EQ(panel->getComponent<FieldProbe>()->peer.get(), &f);

    // Assets come through the resolver.
    ASSERT_TRUE(f.table);
    EXPECT_EQ(f.table->textUtf8(), "a,b");
    EXPECT_TRUE(f.anything.is<assets::TextAsset>());
    // The untyped field was given a bare name and the typed one a name with a kind, yet both end
    // up with the same asset.
    EXPECT_TRUE(f.anything == f.table);
}

TEST_F(Layouts, AwakeAndOnEnableRunInPreOrderOnceTheWholeTreeIsBuilt) {
    const Layout layout = Layout("Tree")
                              .add(component("FieldProbe").ref("peer", "B/C", "FieldProbe"))
                              .child("A", component("FieldProbe"))
                              .child("B", component("FieldProbe").ref("peer", ""), child("C", component("FieldProbe")),
                                     child("Off", component("FieldProbe")).active(false));
    AssetRef<assets::Prefab> prefab = load(layout);
    ASSERT_TRUE(prefab);
    scene::instantiate(*prefab);
    // "peer=C" in the very first event shows that the tree was complete and its references set
    // before anything woke, as C is the last to wake. Each object gets awake and onEnable before
    // the next one starts, and the inactive "Off" leaves no event.
    EXPECT_EQ(g_layoutEvents,
              (std::vector<std::string>{"Tree(Clone).awake peer=C", "Tree(Clone).onEnable", "A.awake", "A.onEnable",
                                        "B.awake peer=Tree(Clone)", "B.onEnable", "C.awake", "C.onEnable"}));

    // Under an inactive parent nothing wakes until it is activated.
    g_layoutEvents.clear();
    SceneObject* off = scene::createObject("off");
    // Has to come before instantiate: under an active parent the copy would wake at once.
    off->setActive(false);
    SceneObject* copy = scene::instantiate(*prefab, off);
    EXPECT_TRUE(g_layoutEvents.empty());
    off->setActive(true);
    // The reference to C was resolved although the tree had not been woken yet.
    EXPECT_EQ(g_layoutEvents.front(), "Tree(Clone).awake peer=C");
    EXPECT_EQ(copy->parent(), off);

    // A copy of an instance remaps the references into the copy, as for any object.
    SceneObject* again = scene::instantiate(*copy);
    // child(1)->child(0) is B/C inside the new copy; getting the C of the source instead would
    // mean that the reference was copied as it was.
    EXPECT_EQ(again->getComponent<FieldProbe>()->peer.get(), again->child(1)->child(0)->getComponent<FieldProbe>());
}

TEST_F(Layouts, UnknownKeysTypesAndBadValuesWarnAndAreSkipped) {
    // 300 is above int8's 127, -1 is below uint16's 0, a Vec3 has one number too many for size,
    // "GG" is not hex, and 1 does not pass for true. "label" follows the bad keys, and Kid has
    // only a good one, to show that errors stay local.
    const Layout layout = Layout("Bad")
                              .extra("colour", "red")
                              .layer("NoSuchLayer")
                              .add(component("NoSuchType").set("x", 1))
                              .add(component("FieldProbe")
                                       .set("nope", 1)
                                       .set("small", 300)
                                       .set("count", -1)
                                       .set("speed", "fast")
                                       .vec("size", Vec3(1, 2, 3))
                                       .set("tint", "GG0000FF")
                                       .set("mood", "sad")
                                       .set("flag", 1)
                                       .ref("target", "Missing")
                                       .ref("peer", "", "ScreenProbe")
                                       .asset("table", "tables/none", "TextAsset")
                                       .set("numbers", {1, "two", 3})
                                       .set("label", "kept"))
                              .child("Kid", component("FieldProbe").set("speed", 1.5));
    AssetRef<assets::Prefab> prefab = load(layout);
    ASSERT_TRUE(prefab);
    const std::vector<std::string> atLoad = {
        "(Layout) Bad: Bad: unknown key \"colour\" skipped",
        "(Layout) Bad: Bad: unknown component type NoSuchType skipped",
        "(Layout) Bad: Bad: FieldProbe: unknown key \"nope\" skipped",
    };
    // These are reported by load, before there is an instance.
    for (const std::string& w : atLoad) EXPECT_TRUE(t.log().contains(LogLevel::Warning, w)) << w << t.log().dump();
    // Emptied so that the count further down holds only what instantiate reports.
    t.log().clear();

    SceneObject* o = scene::instantiate(*prefab);
    const FieldProbe& f = *o->getComponent<FieldProbe>();
    const std::vector<std::string> atBuild = {
        "Bad: Bad: unknown layer NoSuchLayer",
        "FieldProbe.small: the number does not fit an int8",
        "FieldProbe.count: the number does not fit an uint16",
        "FieldProbe.speed: expected a number",
        "FieldProbe.size: expected an array of 2 numbers",
        "FieldProbe.tint: expected \"RRGGBBAA\"",
        "FieldProbe.mood: unknown value name \"sad\"",
        "FieldProbe.flag: expected true or false",
        "FieldProbe.target: no object at \"Missing\"",
        "FieldProbe.peer: ScreenProbe is not a FieldProbe",
        "FieldProbe.table: no asset tables/none of kind TextAsset; left empty",
        "FieldProbe.numbers[1]: expected a whole number",
    };
    for (const std::string& w : atBuild) EXPECT_TRUE(t.log().contains(LogLevel::Warning, w)) << w << t.log().dump();
    // The exact count shows that each bad value warns once and that nothing else does, Kid
    // included.
    EXPECT_EQ(t.log().count(LogLevel::Warning), static_cast<int>(atBuild.size())) << t.log().dump();
    // A number that does not fit is neither clamped nor wrapped: 300 leaves the default 0, not 127
    // or 44.
    EXPECT_EQ(f.small, 0);
    EXPECT_EQ(f.speed, 0.0f);
    EXPECT_FALSE(f.table);
    // The bad element keeps its place as 0, so the ones after it do not shift: {1, "two", 3}
    // becomes {1, 0, 3}.
    EXPECT_EQ(f.numbers, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(f.label, "kept") << "the good values of a component are still set";
    EXPECT_EQ(o->child(0)->getComponent<FieldProbe>()->speed, 1.5f);
}

TEST_F(Layouts, AComponentTakesItsPresetsKeysAndItsOwnKeysOverrideThem) {
    // The root's component names the preset "probe" and repeats only "label"; Kid's names a preset
    // that is not in the document.
    const std::string json = R"({"format": "layout/1",
        "presets": {"probe": {"speed": 2.5, "label": "from the preset", "flag": true}},
        "root": {"name": "P", "components": [{"type": "FieldProbe", "preset": "probe", "label": "own"}],
                 "children": [{"name": "Kid", "components": [{"type": "FieldProbe", "preset": "none", "speed": 1}]}]}})";
    testkit::BundleBuilder builder;
    builder.addLayout("p", json);
    auto op = assets::bundles().openAsync(builder.writeBinary(t.temporaryDir() + "/presets.pkg"));
    t.step();
    AssetRef<assets::Prefab> prefab = (*op->result())->load<assets::Prefab>("p");
    ASSERT_TRUE(prefab);
    // An unknown preset is reported at load, with the asset name first and then the path of the
    // object.
    EXPECT_TRUE(t.log().contains(LogLevel::Warning,
                                 "(Layout) p: P/Kid: FieldProbe: unknown preset \"none\"; its own keys only"))
        << t.log().dump();
    SceneObject* o = scene::instantiate(*prefab);
    const FieldProbe& own = *o->getComponent<FieldProbe>();
    // speed and flag come from the preset, while the component's own "label" replaces the
    // preset's.
    EXPECT_EQ(own.speed, 2.5f);
    EXPECT_TRUE(own.flag);
    EXPECT_EQ(own.label, "own");
    const FieldProbe& kid = *o->child(0)->getComponent<FieldProbe>();
    EXPECT_EQ(kid.speed, 1.0f);
    // Nothing of "probe" reaches a component that named another preset, so the label keeps its
    // default.
    EXPECT_EQ(kid.label, "");
}

TEST_F(Layouts, MalformedDocumentsGiveNullWithAnError) {
    // Pairs of a document and the reason expected in the log. The second has a root object, so
    // only its format can be at fault; the fourth has a root of the wrong JSON type, which counts
    // as having none.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "not a JSON object"},
        {"{\"format\":\"layout/2\",\"root\":{}}", "not a layout/1 document"},
        {"{\"format\":\"layout/1\"}", "a layout without a root object"},
        {"{\"format\":\"layout/1\",\"root\":[1]}", "a layout without a root object"},
    };
    testkit::BundleBuilder builder;
    for (std::size_t i = 0; i < cases.size(); ++i) builder.addLayout("l" + std::to_string(i), cases[i].first);
    auto op = assets::bundles().openAsync(builder.writeBinary(t.temporaryDir() + "/bad.pkg"));
    t.step();
    // The bundle opens in spite of the broken layouts; each failure appears when its own asset is
    // loaded, as a null prefab and a logged error.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_FALSE((*op->result())->load<assets::Prefab>("l" + std::to_string(i)));
        EXPECT_TRUE(t.log().contains(LogLevel::Error, "cannot load l" + std::to_string(i) + ": " + cases[i].second));
    }
}

TEST_F(Layouts, AnAssetResolverOfTheGameIsAskedAndAMissLeavesTheFieldNull) {
    std::vector<std::string> asked;
    auto texts = std::make_shared<assets::TextAsset>("mine", std::vector<std::uint8_t>{'o', 'k'});
    const AssetRef<assets::TextAsset> mine = AssetRef<assets::TextAsset>::make("mine", texts);
    // Returning an empty AssetRef is how the resolver says that it has no such asset; the typed
    // reference converts to the untyped one.
    assets::setResolver([&](std::string_view name, AssetKind kind) -> AssetRef<> {
        asked.push_back(std::string(name) + "/" + std::string(assets::kindName(kind)));
        if (name == "mine") return mine;
        return {};
    });
    AssetRef<assets::Prefab> prefab =
        load(Layout("Res").add(component("FieldProbe").set("table", "mine").asset("anything", "gone")));
    SceneObject* o = scene::instantiate(*prefab);
    const FieldProbe& f = *o->getComponent<FieldProbe>();
    EXPECT_TRUE(f.table == mine);
    EXPECT_FALSE(f.anything);
    // The layout gave no kind for "mine": TextAsset comes from the type of the table field.
    // anything has no type, so nothing follows the slash. Each name is asked for once.
    EXPECT_EQ(asked, (std::vector<std::string>{"mine/TextAsset", "gone/"}));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "FieldProbe.anything: no asset gone; left empty"));
}

TEST_F(Layouts, FloatFieldsAreAnimatableByTypeAndName) {
    // The key is the component type, a dot and the field name; a bare field name is not found, as
    // checked below.
    const FieldInfo* speed = fields::findAnimatable("FieldProbe.speed");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->type->kind, FieldKind::Float);
    EXPECT_TRUE(fields::findAnimatable("DerivedProbe.speed")) << "through the base chain";
    EXPECT_FALSE(fields::findAnimatable("FieldProbe.label")) << "not a float";
    EXPECT_FALSE(fields::findAnimatable("FieldProbe.nope"));
    EXPECT_FALSE(fields::findAnimatable("NoSuchType.speed"));
    EXPECT_FALSE(fields::findAnimatable("speed"));

    // The field info was found on FieldProbe, but its address works on a derived object too:
    // writing 4 through it changes d->speed.
    auto* d = scene::createObject("d")->addComponent<DerivedProbe>();
    *static_cast<float*>(speed->address(*d)) = 4.0f;
    EXPECT_EQ(d->speed, 4.0f);
    // own leaves out inherited fields, so only extra is counted.
    EXPECT_EQ(fields::own(DerivedProbe::staticType()).size(), 1u);

    AssetRef<assets::Prefab> prefab = load(Layout("D").add(component("DerivedProbe").set("extra", 2).set("speed", 3)));
    const auto* made = scene::instantiate(*prefab)->getComponent<DerivedProbe>();
    EXPECT_EQ(made->extra, 2);
    EXPECT_EQ(made->speed, 3.0f) << "a derived type takes its base's fields";
}

// A prefab taken from a bundle keeps the assets of that bundle its fields name, lists of them too (a figure's motions
// and expressions): a copy made after the bundle was let go of still has them all.
TEST_F(Layouts, APrefabKeepsItsBundlesAssetsSingleAndListedAfterTheBundleIsLetGo) {
    const std::string file = t.temporaryDir() + "/own.pkg";
    testkit::BundleBuilder()
        .add(Layout("Figure").add(
            component("FieldProbe").set("table", "one").set("tables", codec::Json::array({"two", "three"}))))
        .addText("one", "1")
        .addText("two", "2")
        .addText("three", "3")
        .writeBinary(file);
    auto op = assets::bundles().openAsync(file);
    t.step();
    ASSERT_TRUE(op->done() && *op->result());
    assets::BundleRef bundle = *op->result();
    AssetRef<assets::Prefab> prefab = bundle->load<assets::Prefab>("Figure");
    ASSERT_TRUE(prefab);
    bundle->unload(false);
    // The instance has to be made after the unload. Its fields are filled at this point, so the
    // texts can only come from what the prefab held on to; an instance made earlier would prove
    // nothing.
    const FieldProbe& f = *scene::instantiate(*prefab)->getComponent<FieldProbe>();
    ASSERT_TRUE(f.table);
    EXPECT_EQ(f.table->textUtf8(), "1");
    ASSERT_EQ(f.tables.size(), 2u);
    ASSERT_TRUE(f.tables[0] && f.tables[1]);
    EXPECT_EQ(f.tables[0]->textUtf8(), "2");
    EXPECT_EQ(f.tables[1]->textUtf8(), "3");
    EXPECT_FALSE(t.log().contains(LogLevel::Warning, "no asset"));
}

// A camera's "rect" is its viewport: a figure's touch camera maps touches over only the part of the screen it
// covers. Out of the unit square it is clamped, as setRect clamps.
TEST_F(Layouts, ACamerasRectIsItsViewportClampedToTheUnitSquare) {
    // "Over" reaches from -0.5 to 1.5 in x and from 0 to 1.5 in y, so it comes out as the full
    // square. "Plain" sets no rect and shows that the full square is also the default.
    AssetRef<assets::Prefab> prefab =
        load(Layout("Cams")
                 .child("Part", component("Camera").set("rect", codec::Json::array({0.25, 0.5, 0.5, 0.25})))
                 .child("Over", component("Camera").set("rect", codec::Json::array({-0.5, 0.0, 2.0, 1.5})))
                 .child("Plain", component("Camera")));
    SceneObject* root = scene::instantiate(*prefab);
    ASSERT_TRUE(root);
    const auto rectOf = [&](const char* name) {
        const Rect r = root->transform().find(name)->object().getComponent<Camera>()->rect();
        // The values used are exact in binary, so the vectors can be compared with == and need no
        // tolerance.
        return std::vector<float>{r.x, r.y, r.width, r.height};
    };
    EXPECT_EQ(rectOf("Part"), (std::vector<float>{0.25f, 0.5f, 0.5f, 0.25f}));
    EXPECT_EQ(rectOf("Over"), (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(rectOf("Plain"), (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    // Clamping is silent, unlike a value of the wrong type or size.
    EXPECT_FALSE(t.log().contains(LogLevel::Warning, "rect"));
}

// ---- Delegates

TEST_F(Layouts, DelegatesReachTheNearestScreenAtEachExecutionAndTheirArguments) {
    // B_Ok gets six delegates. "~ScreenProbe" is searched for upwards from B_Ok, so Panel, a
    // sibling, is not a match. "Panel" is a path from the root, and "." is the object that holds
    // the delegate. The argument "self" passes B_Ok.
    const Layout layout = Layout("Popup")
                              .child("Panel", component("ScreenProbe"))
                              .child("B_Ok", component("ButtonProbe")
                                                 .delegate("onClick", "~ScreenProbe", "BtnOkClick", "self")
                                                 .delegate("onClick", "Panel", "SetCount", 5)
                                                 .delegate("onClick", "Panel", "SetSpeed", 3)
                                                 .delegate("onClick", "Panel", "SetTitle", "\xE3\x81\x82\xE3\x81\x84")
                                                 .delegate("onClick", "Panel", "BtnOkClick", {{"ref", "Panel"}})
                                                 .delegate("onClick", ".", "Nothing"));
    AssetRef<assets::Prefab> prefab = load(layout);
    ASSERT_TRUE(prefab);

    SceneObject* first = scene::createObject("First");
    ScreenProbe* firstScreen = first->addComponent<ScreenProbe>();
    SceneObject* second = scene::createObject("Second");
    ScreenProbe* secondScreen = second->addComponent<ScreenProbe>();
    SceneObject* popup = scene::instantiate(*prefab, first);
    ButtonProbe* button = popup->transform().find("B_Ok")->object().getComponent<ButtonProbe>();
    ScreenProbe* panel = popup->child(0)->getComponent<ScreenProbe>();

    // Six delegates, of which "Nothing" finds no method and is not counted.
    EXPECT_EQ(button->click(), 5);
    EXPECT_EQ(firstScreen->calls, std::vector<std::string>{"First.ok(B_Ok)"});
    // The calls come in the order of the layout. The whole number 3 reaches SetSpeed as a float,
    // and the reference to Panel arrives as the screen's own object, hence "itself".
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"Panel.count(5)", "Panel.speed(3.000000)", "Panel.title(2)",
                                                      "Panel.ok(itself)"}));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "Nothing: no component of B_Ok has that method"));

    // Moved under another screen, the "~" target follows at the next execution.
    popup->setParent(second);
    button->click();
    EXPECT_EQ(secondScreen->calls, std::vector<std::string>{"Second.ok(B_Ok)"});
    EXPECT_EQ(firstScreen->calls.size(), 1u);

    // A copy of the popup calls its own panel; the delegates of a destroyed target are dropped.
    SceneObject* copy = scene::instantiate(*popup, second);
    ButtonProbe* copyButton = copy->child(1)->getComponent<ButtonProbe>();
    ScreenProbe* copyPanel = copy->child(0)->getComponent<ScreenProbe>();
    copyPanel->calls.clear();  // copied with the component
    copyButton->click();
    EXPECT_EQ(copyPanel->calls.size(), 4u);
    EXPECT_EQ(copyPanel->calls.back(), "Panel.ok(itself)") << "the argument is remapped too";
    // Two clicks of the original button at four calls each; the click on the copy adds none here.
    EXPECT_EQ(panel->calls.size(), 8u);
    // One call from each button, since both popups now hang under Second.
    EXPECT_EQ(secondScreen->calls.size(), 2u);
    // Four of the copy's six delegates aim at this Panel, which leaves two after the next click.
    // copyPanel dangles from here on.
    scene::destroyImmediate(copy->child(0));
    EXPECT_EQ(copyButton->click(), 1) << "only the ~ScreenProbe delegate is left";
    EXPECT_EQ(copyButton->onClick.size(), 2u) << "the own-object delegate stays, the dead ones are dropped";
}

TEST_F(Layouts, DelegatesBuiltInCodeAndUnboundOnes) {
    SceneObject* o = scene::createObject("screen");
    ScreenProbe* screen = o->addComponent<ScreenProbe>();
    std::vector<assets::Delegate> list = {assets::Delegate(*screen, "SetCount").withFloat(2.0f),
                                          assets::Delegate("~ScreenProbe", "SetCount")};
    EXPECT_TRUE(list[0].isValid());
    EXPECT_FALSE(list[1].isValid()) << "a ~ target needs the object it belongs to";
    // Only the bound delegate runs and counts. withFloat(2.0f) fits SetCount because 2.0 has no
    // fraction, so it arrives as the int 2.
    EXPECT_EQ(assets::execute(list), 1);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"screen.count(2)"});
    // 2.5 has no exact int value, so the call is refused with a warning and not rounded.
    list[0].withFloat(2.5f);
    EXPECT_FALSE(list[0].execute());
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "method SetCount takes int, not float"));
    // Destroys just the component; that alone makes the delegate's target dead.
    scene::destroyImmediate(screen);
    EXPECT_EQ(assets::execute(list), 0);
    EXPECT_TRUE(list.empty());
}

// ---- Scenes

TEST_F(Layouts, ScenesLoadFromPrefabsInTheResourcesAndInOpenBundles) {
    // The key "roots" gives a scene several top-level objects, where "root" gives one.
    testkit::BundleBuilder(t.dataDir() + "/Resources")
        .addLayout("Home", R"({"format":"layout/1","roots":[{"name":"Camera"},{"name":"UI","layer":"UI"}]})")
        .write();
    // Anything of the asset module makes the built-in scenes known.
    assets::resources();
    SceneObject* old = scene::createObject("old");
    // A Ref turns null when its object is destroyed, which makes the end of the old scene visible;
    // the raw pointer could not show it.
    Ref<SceneObject> oldRef(old);
    ASSERT_TRUE(scene::scenes().load("Home"));
    // load only accepts the request; the scenes are exchanged during the step.
    t.step();
    EXPECT_FALSE(oldRef);
    const Scene& home = scene::activeScene();
    EXPECT_EQ(home.name(), "Home");
    ASSERT_EQ(home.rootCount(), 2);
    EXPECT_EQ(home.roots()[0]->name(), "Camera");
    EXPECT_EQ(home.roots()[1]->layer(), 5);

    // The returned prefab is not needed. The call is made to open a bundle that contains "Battle",
    // and that bundle stays open after load returns, so the scene can be found in it.
    load(Layout("Battle").child("Arena"));
    ASSERT_TRUE(scene::scenes().load("Battle"));
    t.step();
    EXPECT_EQ(scene::activeScene().name(), "Battle");
    ASSERT_EQ(scene::activeScene().rootCount(), 1);
    // As the root of a scene the object keeps its plain name, without the "(Clone)" that
    // instantiate appends.
    EXPECT_EQ(scene::activeScene().roots()[0]->name(), "Battle");
    EXPECT_EQ(names(*scene::activeScene().roots()[0]), std::vector<std::string>{"Arena"});

    // A builder the game registers keeps working, also over a prefab's name.
    scene::scenes().registerBuilder("Home", [](Scene&) { scene::createObject("custom"); });
    ASSERT_TRUE(scene::scenes().load("Home"));
    t.step();
    // The prefab "Home" would give two roots, so a single one named "custom" shows that the
    // registered builder is preferred.
    ASSERT_EQ(scene::activeScene().rootCount(), 1);
    EXPECT_EQ(scene::activeScene().roots()[0]->name(), "custom");
}

}  // namespace
}  // namespace engine
