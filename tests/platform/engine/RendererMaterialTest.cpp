/*
 * Checks how per-renderer materials, their property values and animator layer weights are kept.
 * The first test writes through one renderer's material and reads through another's to show that
 * they share nothing. The second uses a bare property set without an engine, covering replacement,
 * null values, kinds and clearing. The third sets layer weights out of order and beyond their
 * range.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RendererMaterial.h"

namespace {

TEST(RendererMaterial, EachRendererHasItsOwnInstanceEvenOnOneObject) {
    eng::Engine engine;
    eng::GameObject* body = eng::GameObject::Create("Body");
    auto* first = body->AddComponent<eng::SkinnedMeshRenderer>();
    auto* second = body->AddComponent<eng::SkinnedMeshRenderer>();
    eng::RendererMaterial* a = eng::RendererMaterial::Of(first);
    eng::RendererMaterial* b = eng::RendererMaterial::Of(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    // Asking again returns the same instance, so values set through one call are seen by later
    // ones.
    EXPECT_EQ(eng::RendererMaterial::Of(first), a);
    EXPECT_EQ(eng::RendererMaterial::Of(nullptr), nullptr);

    a->material().SetColor("_SkinColor", {1.f, 0.f, 0.f, 1.f});
    a->material().SetVector("_PupilOffset", {0.5f, 0.25f, 0.f, 0.f});
    a->material().SetFloat("_PupilScale", 2.f);
    EXPECT_FALSE(b->material().HasColor("_SkinColor"));
    EXPECT_EQ(a->material().GetVector("_PupilOffset"), (eng::Vector4{0.5f, 0.25f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(a->material().GetFloat("_PupilScale"), 2.f);
    // A colour that was never set reads as clear; HasColor tells it apart from one set to clear.
    EXPECT_EQ(b->material().GetColor("_SkinColor"), eng::Color::clear());
}

TEST(MaterialPropertiesValues, ASecondSetReplacesOnlyItsOwnPropertyAmongNamesOfOneLength) {
    eng::MaterialProperties m;
    const auto eyes = std::make_shared<eng::Texture>();
    const auto brows = std::make_shared<eng::Texture>();
    // Names of one length, and a name that is another's beginning.
    m.SetTexture("_EyeTexA", eyes);
    m.SetTexture("_EyeTexB", brows);
    // This name is the start of the other two, and those differ only in their last letter, so a
    // lookup by length or by prefix alone would hit the wrong entry.
    m.SetTexture("_EyeTex", brows);
    m.SetTexture("_EyeTexA", brows);
    EXPECT_EQ(m.GetTexture("_EyeTexA"), brows);
    EXPECT_EQ(m.GetTexture("_EyeTexB"), brows);
    EXPECT_EQ(m.GetTexture("_EyeTex"), brows);
    EXPECT_EQ(m.GetTexture("_EyeTe"), nullptr);
    EXPECT_FALSE(m.HasTexture("_EyeTexC"));
    // Setting null still counts as setting: the entry stays, unlike "_EyeTexC", which was never
    // set.
    m.SetTexture("_EyeTexB", nullptr);
    EXPECT_TRUE(m.HasTexture("_EyeTexB"));
    EXPECT_EQ(m.GetTexture("_EyeTexB"), nullptr);
    // The one reference left is the local `eyes`; the set dropped its own when "_EyeTexA" was
    // given `brows`.
    EXPECT_EQ(eyes.use_count(), 1) << "a replaced texture is let go";

    // Kinds are apart: a colour and a float of one name.
    m.SetColor("_Tint", {1.f, 0.f, 0.f, 1.f});
    m.SetFloat("_Tint", 0.5f);
    m.SetColor("_Tint", {0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(m.GetColor("_Tint"), (eng::Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_FLOAT_EQ(m.GetFloat("_Tint"), 0.5f);
    EXPECT_FALSE(m.HasVector("_Tint"));
    m.Clear();
    EXPECT_TRUE(m.IsEmpty());
}

TEST(AnimatorLayers, UpperLayersKeepTheirClampedWeightAndTheBaseStaysWhole) {
    eng::Engine engine;
    auto* animator = eng::GameObject::Create("Body")->AddComponent<eng::Animator>();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.f);
    animator->SetLayerWeight(2, 0.4f);
    // Clamped to 1 on the way in, while the 0.4 on layer 2 is in range and stays.
    animator->SetLayerWeight(1, 3.f);
    // Has no effect: the base layer reads 1 whatever is set.
    animator->SetLayerWeight(0, 0.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.4f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.f);
}

}  // namespace
