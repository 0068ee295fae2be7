/*
 * Checks that shaders are looked up by exact name and property ids are stable, then uses both to
 * fill a material's texture slots. A slot set through an id can be read back through its name and
 * the reverse, because both lead to the same slot. A material starts with its shader's render
 * queue, which can then be overridden.
 */
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using engine::AssetRef;
using engine::render::Material;
using engine::render::Shader;
using engine::render::Texture2D;

TEST(ShaderTest, FindsRegisteredNamesOnly) {
    for (const std::string& name : Shader::builtInNames()) EXPECT_TRUE(Shader::find(name)) << name;
    ASSERT_TRUE(Shader::find("Custom/Unlit/RGB&A Combine"));
    EXPECT_EQ(Shader::find("Custom/Unlit/RGB&A Combine")->renderQueue(), 3000);
    EXPECT_FALSE(Shader::find("custom/unlit/rgb&a combine"));  // exact names
    EXPECT_FALSE(Shader::find("Project/Extra"));
    // The lookup above must come before this registration, since it shows the name was unknown
    // until now.
    Shader::registerShader("Project/Extra", 3100);
    ASSERT_TRUE(Shader::find("Project/Extra"));
    EXPECT_EQ(Shader::find("Project/Extra")->renderQueue(), 3100);
}

TEST(ShaderTest, PropertyIdsAreStableAndDistinct) {
    const int main = Shader::propertyId("_MainTex");
    const int alpha = Shader::propertyId("_AlphaTex");
    EXPECT_NE(main, alpha);
    EXPECT_EQ(Shader::propertyId("_MainTex"), main);
    EXPECT_EQ(Shader::propertyName(alpha), "_AlphaTex");
    // Ids that stand for no property, negative or far too large, give an empty name instead of
    // failing.
    EXPECT_EQ(Shader::propertyName(-1), "");
    EXPECT_EQ(Shader::propertyName(1 << 30), "");
}

TEST(MaterialTest, TextureSlotsByIdAndName) {
    Material material(Shader::find("Custom/Unlit/RGB&A Combine"));
    EXPECT_EQ(material.renderQueue(), 3000);
    auto rgb = AssetRef<Texture2D>::make("rgb", Texture2D::white());
    auto alpha = AssetRef<Texture2D>::make("alpha", Texture2D::white());
    material.setTexture(Shader::propertyId("_MainTex"), rgb);
    material.setTexture("_AlphaTex", alpha);
    EXPECT_TRUE(material.texture("_MainTex") == rgb);
    EXPECT_TRUE(material.texture(Shader::propertyId("_AlphaTex")) == alpha);
    EXPECT_FALSE(material.texture("_Other"));

    Material copy(material);
    // Setting null empties the slot. The original is checked afterwards to show that the two
    // materials share no slot storage.
    copy.setTexture("_MainTex", nullptr);  // a copy has its own slots
    EXPECT_FALSE(copy.texture("_MainTex"));
    EXPECT_TRUE(material.texture("_MainTex") == rgb);

    EXPECT_EQ(material.color(), engine::Color::white);
    material.setColor(engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(material.color(), engine::Color(1, 0, 0, 0.5f));
    material.setRenderQueue(3100);
    EXPECT_EQ(material.renderQueue(), 3100);
    // Without a shader to take a queue from, the material falls back to 3000.
    EXPECT_EQ(Material(nullptr).renderQueue(), 3000);
}

}  // namespace
