/*
 * Covers skinned renderers and the helpers that place and remove model copies. Property blocks go
 * in and out of a renderer by copy, so one scratch block can serve several renderers in turn.
 * Visibility listeners hear of changes, not of repeated calls. A model copy hung under a bone has
 * its bone paths resolved to its own objects, and removal takes two steps: inactive now, destroyed
 * with the next frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Models.h"
#include "platform/engine/Template.h"

namespace eng {
namespace {

TEST(MaterialPropertyBlock, ARendererKeepsItsOwnCopyThatOneScratchBlockCanServe) {
    Engine engine;
    GameObject* body = GameObject::Create("Body");
    auto* chest = GameObject::Create("Chest", body)->AddComponent<SkinnedMeshRenderer>();
    auto* hips = GameObject::Create("Hips", body)->AddComponent<SkinnedMeshRenderer>();
    const auto paint = std::make_shared<const Texture>(2, 2);

    MaterialPropertyBlock scratch;
    chest->GetPropertyBlock(scratch);
    scratch.SetTexture("_TextureLayer1", paint);
    scratch.SetColor("_SkinColor", Color(0.5f, 0.5f, 0.5f, 1.f));
    chest->SetPropertyBlock(scratch);
    hips->GetPropertyBlock(scratch);   // replaces what the scratch block held
    // The hips had no block yet, so reading it empties the scratch block, and none of the chest's
    // values carry over to the hips.
    EXPECT_TRUE(scratch.IsEmpty());
    scratch.SetColor("_LinesColor", Color::black());
    hips->SetPropertyBlock(scratch);

    MaterialPropertyBlock read;
    chest->GetPropertyBlock(read);
    EXPECT_EQ(read.GetTexture("_TextureLayer1"), paint);
    EXPECT_EQ(read.GetColor("_SkinColor"), Color(0.5f, 0.5f, 0.5f, 1.f));
    // The lines colour went into the scratch block after the chest had taken its copy, so it must
    // not appear here.
    EXPECT_FALSE(read.HasColor("_LinesColor"));
    // A property that was never set reads as the clear colour, or as a null texture.
    EXPECT_EQ(read.GetColor("_Missing"), Color::clear());
    EXPECT_EQ(read.GetTexture("_Missing"), nullptr);
}

TEST(MeshRenderer, TurningInvisibleTellsTheListenersOncePerChange) {
    Engine engine;
    auto* renderer = GameObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    int told = 0;
    const Subscription s = renderer->becameInvisible.Subscribe([&told] { ++told; });
    renderer->SetVisible(false);
    renderer->SetVisible(false);
    renderer->SetVisible(true);
    renderer->SetVisible(false);
    // Hide tells once, the second hide changes nothing, show is silent, and the last hide tells
    // again: two in all.
    EXPECT_EQ(told, 2);
}

TEST(Models, ACopyUnderABoneSitsAtItsOriginAndItsSkinNamesItsBones) {
    Engine engine;
    GameObject* bone = GameObject::Create("HeadBone");
    bone->transform().localPosition = {1.f, 2.f, 3.f};
    Template model;
    // The model has an offset of its own, (4,5,6), and names its bones by path from the model's
    // root object, so "Root/Tip" is a grandchild of the copy.
    from_json(Json::parse(R"({"name":"Hat","localPosition":[4,5,6],
        "components":[{"type":"SkinnedMeshRenderer","mesh":"Hats/Straw","rootBone":"Root","bones":["Root","Root/Tip"]}],
        "children":[{"name":"Root","children":[{"name":"Tip"}]}]})"),
              model);
    GameObject* copy = InstantiateUnderBone(model, *bone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), bone);
    // The model's offset is dropped, so the copy sits exactly on the bone: its world y is the
    // bone's 2, not 2 + 5 = 7.
    EXPECT_EQ(copy->transform().localPosition.x, 0.f);
    EXPECT_EQ(copy->transform().position().y, 2.f);
    auto* skin = copy->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->mesh, "Hats/Straw");
    // Stops before the index below if the bone list came out short.
    ASSERT_EQ(skin->bones.size(), 2u);
    EXPECT_EQ(skin->bones[1]->name, "Tip");
}

TEST(Models, TheTwoStepDestroyDeactivatesNowAndDestroysOnTheNextFrame) {
    Engine engine;
    GameObject* model = GameObject::Create("Model");
    // After the step the raw pointer no longer leads to a live object, so only the Ref can be
    // asked whether it still exists.
    const Ref<GameObject> ref(model);
    DeactivateAndDestroyNextFrame(model);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(ref) << "still there for the rest of this frame";
    engine.Step();
    EXPECT_FALSE(ref);
    DeactivateAndDestroyNextFrame(nullptr);   // nothing to do
}

}  // namespace
}  // namespace eng
