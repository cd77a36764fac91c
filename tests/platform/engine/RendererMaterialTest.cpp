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
    EXPECT_EQ(eng::RendererMaterial::Of(first), a);
    EXPECT_EQ(eng::RendererMaterial::Of(nullptr), nullptr);

    a->material().SetColor("_SkinColor", {1.f, 0.f, 0.f, 1.f});
    a->material().SetVector("_PupilOffset", {0.5f, 0.25f, 0.f, 0.f});
    a->material().SetFloat("_PupilScale", 2.f);
    EXPECT_FALSE(b->material().HasColor("_SkinColor"));
    EXPECT_EQ(a->material().GetVector("_PupilOffset"), (eng::Vector4{0.5f, 0.25f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(a->material().GetFloat("_PupilScale"), 2.f);
    EXPECT_EQ(b->material().GetColor("_SkinColor"), eng::Color::clear());
}

TEST(AnimatorLayers, UpperLayersKeepTheirClampedWeightAndTheBaseStaysWhole) {
    eng::Engine engine;
    auto* animator = eng::GameObject::Create("Body")->AddComponent<eng::Animator>();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.f);
    animator->SetLayerWeight(2, 0.4f);
    animator->SetLayerWeight(1, 3.f);
    animator->SetLayerWeight(0, 0.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.4f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.f);
}

}  // namespace
