#include "ui/kit/WidgetSet.h"

#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// A row as a screen's layout has it: a label, a sprite and a plain object below one root.
struct Row {
    engine::SceneObject* root = engine::scene::createObject("Row");
    engine::Label* label = engine::scene::createObject("L_Name", root)->addComponent<engine::Label>();
    engine::Sprite* sprite = engine::scene::createObject("S_Icon", root)->addComponent<engine::Sprite>();
    engine::SceneObject* mark = engine::scene::createObject("Mark", root);
    engine::Ref<engine::Label> labelRef{label};
    engine::Ref<engine::Sprite> spriteRef{sprite};
    engine::Ref<engine::SceneObject> markRef{mark};
};

TEST(WidgetSetTest, EachSetterReachesItsWidgetByPointerByRefAndByNameBelowAParent) {
    engine::testkit::TestEngine t;
    Row row;
    const auto& [label, sprite, mark] = std::tie(row.labelRef, row.spriteRef, row.markRef);

    kit::SetShown(mark, false);
    EXPECT_FALSE(row.mark->activeSelf());
    kit::SetShown(row.mark, true);
    EXPECT_TRUE(row.mark->activeSelf());
    kit::SetShown(label, false);  // a component hides its own object
    EXPECT_FALSE(row.label->object().activeSelf());
    kit::SetShown(row.label, true);
    EXPECT_TRUE(row.label->object().activeSelf());

    kit::SetText(label, u"Ann");
    EXPECT_EQ(row.label->text(), u"Ann");
    kit::AssignText(row.label, std::u16string_view(u"Bea"));
    EXPECT_EQ(row.label->text(), u"Bea");
    kit::SetText(row.root, "L_Name", u"Cy");
    EXPECT_EQ(row.label->text(), u"Cy");

    kit::SetSprite(sprite, "icon_a");
    EXPECT_EQ(row.sprite->spriteName(), "icon_a");
    kit::SetSprite(row.root, "S_Icon", "icon_b");
    EXPECT_EQ(row.sprite->spriteName(), "icon_b");
    kit::SetColor(label, engine::Color::red);
    EXPECT_EQ(row.label->color(), engine::Color::red);
    kit::SetAlpha(sprite, 0.25f);
    EXPECT_FLOAT_EQ(row.sprite->alpha(), 0.25f);
}

// A layout may lack an optional part and a row may outlive what it pointed at: neither is a fault.
TEST(WidgetSetTest, AMissingOrDestroyedWidgetIsPassedOver) {
    engine::testkit::TestEngine t;
    Row row;
    const auto& [label, sprite, mark] = std::tie(row.labelRef, row.spriteRef, row.markRef);
    engine::scene::destroyImmediate(row.root);
    ASSERT_FALSE(label);
    ASSERT_FALSE(mark);

    for (int pass = 0; pass < 2; ++pass) {  // destroyed, then never there
        kit::SetShown(mark, true);
        kit::SetShown(label, true);
        kit::SetText(label, u"x");
        kit::AssignText(label, std::u16string_view(u"x"));
        kit::SetSprite(sprite, "x");
        kit::SetColor(label, engine::Color::red);
        kit::SetAlpha(sprite, 0.5f);
    }
    kit::SetShown(static_cast<engine::SceneObject*>(nullptr), true);
    kit::SetShown(static_cast<engine::Label*>(nullptr), true);
    kit::SetText(static_cast<engine::Label*>(nullptr), u"x");
    kit::SetText(static_cast<const engine::SceneObject*>(nullptr), "L_Name", u"x");
    kit::SetSprite(static_cast<const engine::SceneObject*>(nullptr), "S_Icon", "x");
    Row other;
    kit::SetText(other.root, "NoSuchChild", u"x");
    kit::SetText(other.root, "Mark", u"x");     // there, but no label on it
    kit::SetSprite(other.root, "L_Name", "x");  // there, but no sprite on it
    EXPECT_EQ(other.label->text(), u"");
    EXPECT_EQ(other.sprite->spriteName(), "");
}

}  // namespace
