/*
 * Checks a depth-first search by name, a component that mirrors one camera's lens onto another, a
 * settings record read from JSON, and a store link built from the application identifier. The
 * first two tests run on an engine of their own. The last two work through process-wide resource
 * and application state, so each ends with a cleanup call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "services/project/ProjectSettings.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::Helper;

// root -> a (inactive) -> target ; root -> b -> target ; root -> c
TEST(FindInChildren, FindsTheFirstActiveNamedObjectDepthFirst) {
    eng::Engine engine;
    eng::GameObject* root = eng::GameObject::Create("Stand");
    eng::GameObject* a = eng::GameObject::Create("A", root);
    eng::GameObject* hidden = eng::GameObject::Create("Target", a);
    // The Target under A stays active itself; only its parent is switched off. The search has to
    // respect that, or it would return this one first.
    a->SetActive(false);
    eng::GameObject* b = eng::GameObject::Create("B", root);
    eng::GameObject* target = eng::GameObject::Create("Target", b);
    eng::GameObject::Create("Target", root);   // after b in the walk
    EXPECT_EQ(Helper::FindInChildren(root, "Target"), target);
    EXPECT_NE(Helper::FindInChildren(root, "Target"), hidden);
    EXPECT_EQ(Helper::FindInChildren(root, "Stand"), root);
    EXPECT_EQ(Helper::FindInChildren(root, "Missing"), nullptr);
    EXPECT_EQ(Helper::FindInChildren(nullptr, "Target"), nullptr);
}

TEST(CopyCam, FollowsTheOtherCamerasLensEveryFrame) {
    eng::Engine engine;
    auto* source = eng::GameObject::Create("Main")->AddComponent<eng::Camera>();
    eng::GameObject* go = eng::GameObject::Create("Overlay");
    auto* own = go->AddComponent<eng::Camera>();
    auto* copy = go->AddComponent<bm::CopyCam>();
    // copyCam is the camera to read from. The one to write to, cam, is not set here: the component
    // finds it on its own object.
    copy->copyCam = source;
    source->fieldOfView = 35.f;
    source->orthographic = true;
    source->orthographicSize = 7.5f;
    source->nearClipPlane = 0.1f;
    engine.Step();
    EXPECT_EQ(copy->cam.Get(), own);
    EXPECT_FLOAT_EQ(own->fieldOfView, 35.f);
    EXPECT_TRUE(own->orthographic);
    EXPECT_FLOAT_EQ(own->orthographicSize, 7.5f);
    EXPECT_FLOAT_EQ(own->nearClipPlane, 0.1f);
    // Changed only after the first step, so a copy made once at the start would fail here.
    source->farClipPlane = 40.f;
    engine.Step();
    EXPECT_FLOAT_EQ(own->farClipPlane, 40.f);
}

TEST(ProjectSettingsRecords, SplashImageRecordLoadsFromTheSettingsFolder) {
    eng::test::TempDir dir;
    eng::test::WriteFile(dir.path() / "BasicPackage" / "SplashImageData.json",
                         R"({"$type":"SplashImageData","gameSplashSprite":"Splash/Logo","adjustImage":true})");
    eng::Resources::SetDataRoot(dir.path());
    // The name is relative to the data root and has no .json extension.
    const auto record = eng::Resources::Load<bm::SplashImageData>("BasicPackage/SplashImageData");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->gameSplashSprite, "Splash/Logo");
    EXPECT_TRUE(record->adjustImage);
    // The JSON has no such field, so the record keeps its default.
    EXPECT_FALSE(record->sceneAsImage);
    eng::Resources::UnloadAll();
}

TEST(ProjectKeys, AndroidStoreLinkNamesThePackage) {
    eng::Application::SetIdentifier("com.brackenmoor.test");
    EXPECT_EQ(bm::Project::KeysFile::RateURL_Android(), "https://play.google.com/store/apps/details?id=com.brackenmoor.test");
    // The identifier is shared by the whole process, so it is set back for the tests that follow.
    eng::Application::SetIdentifier("com.example.app");
}

}  // namespace
