/*
 * Checks two numbers a texture widget derives: its pixel count from the assigned texture, and its
 * effective alpha from its own alpha and its parent's.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/TextureWidget.h"

#include <gtest/gtest.h>

namespace {

using engine::AssetRef;
using engine::TextureWidget;
using engine::render::Texture2D;

TEST(TextureWidgetTest, PixelCountAndEffectiveAlpha) {
    engine::testkit::TestEngine t;
    engine::SceneObject* parent = engine::scene::createObject("parent");
    engine::SceneObject* child = engine::scene::createObject("child");
    child->setParent(parent);
    auto* outer = parent->addComponent<TextureWidget>();
    auto* inner = child->addComponent<TextureWidget>();
    // Zero stands for no texture; with one assigned the count is width times height, here 31 x 32
    // = 992.
    EXPECT_EQ(inner->pixelCount(), 0);
    inner->mainTexture = AssetRef<Texture2D>::make("t", Texture2D::create(31, 32, 4, false));
    EXPECT_EQ(inner->pixelCount(), 992);
    EXPECT_TRUE(inner->wantedName.empty());

    // Alpha multiplies down the tree: the child shows 0.5 x 0.5 = 0.25, while the parent keeps its
    // own 0.5.
    outer->setAlpha(0.5f);
    inner->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(inner->effectiveAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(outer->effectiveAlpha(), 0.5f);
}

}  // namespace
