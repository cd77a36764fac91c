/*
 * Checks the components that sit on or follow a camera: sprites made from designer polygons,
 * billboards, recorded camera settings and the full-screen fade. Each test builds a small scene,
 * runs single frames on a stepped engine and reads back sprites, rotations or the list of blits.
 * No root object exists unless a test adds one, which matters to the fade because it reaches the
 * screen transitions through the root. A recording transition controller stands in for the real
 * one, so a test can decide when a fade ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "services/Quarn.h"
#include "services/TransitionController.h"
#include "services/layout/CameraFade.h"
#include "services/layout/CameraSettings.h"
#include "services/layout/SpriteComponents.h"

namespace bm {
namespace {

// Compares by component with a small tolerance, because directions derived from rotations carry
// rounding errors.
void ExpectDirection(eng::Vector3 got, eng::Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class CameraComponents : public ::testing::Test {
protected:
    void SetUp() override { eng::Resources::SetDataRoot(BM_TEST_DATA_DIR); }
    void TearDown() override {
        // The engine is ended before the resources are unloaded, so no frame can run on unloaded
        // data. It is created by the member initializer below, before SetUp, and each test gets a
        // new one.
        engine.reset();
        eng::Resources::UnloadAll();
    }
    std::unique_ptr<eng::Engine> engine =
        std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
};

TEST_F(CameraComponents, APolygonSpriteIsDrawnAndMaskedWithTheDesignersShape) {
    eng::GameObject* go = eng::GameObject::Create("Shape");
    auto* renderer = go->AddComponent<eng::SpriteRenderer>();
    auto* mask = go->AddComponent<eng::SpriteMask>();
    auto* shape = go->AddComponent<OverrideSpriteGeometry>();
    shape->vertices = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}, {0.5f, 0.5f}};
    // Each three indices make one triangle around the centre point 4: (0,1,4), (1,2,4) and
    // (2,3,4). The wedge between points 3 and 0 is left out, so the shape differs from the plain
    // square that its corners alone would suggest.
    shape->triangles = {0, 1, 4, 1, 2, 4, 2, 3, 4};
    EXPECT_EQ(renderer->sprite, nullptr);   // made on its first frame
    engine->Step();
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(mask->sprite, renderer->sprite);
    EXPECT_EQ(shape->spriteRenderer.Get(), renderer);
    const eng::Sprite& sprite = *renderer->sprite;
    // The picture is a single pixel at 1 pixel per unit, so the outline comes from the vertices
    // and not from the texture. The vertices must come through unscaled.
    EXPECT_EQ(sprite.texture()->width(), 1);
    EXPECT_EQ(sprite.texture()->height(), 1);
    EXPECT_EQ(sprite.pivot(), (eng::Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite.pixelsPerUnit(), 1.f);
    EXPECT_EQ(sprite.vertices(), shape->vertices);
    EXPECT_EQ(sprite.triangles(), shape->triangles);

    // Changed designer data is taken again on request.
    shape->vertices = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}};
    shape->triangles = {0, 1, 2};
    // Takes effect within the call, with no frame needed, and must renew the mask along with the
    // renderer. Changing the vertices and triangles alone does not rebuild the sprite, so the two
    // lists should be set together before this call.
    shape->ChangeSprite();
    EXPECT_EQ(renderer->sprite->triangles(), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(mask->sprite->vertices().size(), 3u);
}

TEST_F(CameraComponents, APolygonWithoutASpriteRendererWarnsAndMakesNothing) {
    auto log = eng::LogCapture::Start();
    auto* shape = eng::GameObject::Create("Shape")->AddComponent<OverrideSpriteGeometry>();
    // The check for a renderer happens on the first frame, so the capture has to stay open across
    // this step.
    engine->Step();
    log->Stop();
    EXPECT_EQ(shape->sprite(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "needs a SpriteRenderer"), 1);
}

TEST_F(CameraComponents, ABillboardFacesTheMainCameraEveryFrame) {
    eng::GameObject* camObject = eng::GameObject::Create("Main Camera");
    camObject->AddComponent<eng::Camera>()->isMainCamera = true;
    camObject->transform().SetEulerAngles({20.f, 135.f, 0.f});
    eng::GameObject* parent = eng::GameObject::Create("Tilted parent");
    // The tilt shows that the billboard sets its world rotation. A rotation written as a local one
    // would be turned by a further 40 degrees and miss both checks below.
    parent->transform().SetEulerAngles({0.f, 0.f, 40.f});
    eng::GameObject* sign = eng::GameObject::Create("Sign", parent);
    sign->AddComponent<Billboard>();
    engine->Step();
    // The sign faces against the camera's view direction, not towards its position, so all
    // billboards in a scene stay parallel.
    ExpectDirection(sign->transform().forward(), -camObject->transform().forward());
    // A level right axis means no roll, even though the parent is rolled.
    EXPECT_NEAR(sign->transform().right().y, 0.f, 1e-4f);   // kept upright

    camObject->transform().SetEulerAngles({-35.f, 10.f, 0.f});
    // One step is enough to follow the camera, so the rotation is worked out anew in every frame
    // and not only at the start.
    engine->Step();
    ExpectDirection(sign->transform().forward(), -camObject->transform().forward());

    // Straight down at it: still a sound rotation.
    camObject->transform().SetEulerAngles({90.f, 0.f, 0.f});
    // The view direction is now parallel to the world's up axis, where "upright" has no unique
    // answer. The facing direction must still come out right, and only that is checked here.
    engine->Step();
    ExpectDirection(sign->transform().forward(), -camObject->transform().forward());
}

TEST_F(CameraComponents, ABillboardWithoutAMainCameraStaysAsItIs) {
    eng::GameObject::Create("Other camera")->AddComponent<eng::Camera>();   // not marked main
    eng::GameObject* sign = eng::GameObject::Create("Sign");
    sign->transform().SetEulerAngles({0.f, 30.f, 0.f});
    const eng::Quaternion before = sign->transform().rotation();
    sign->AddComponent<Billboard>();
    engine->Step();
    // Compared exactly and without a tolerance, because with no main camera the rotation must not
    // be written at all.
    EXPECT_EQ(sign->transform().rotation(), before);
}

TEST_F(CameraComponents, CameraSettingsRecordALiveCamerasSetUp) {
    eng::GameObject* rig = eng::GameObject::Create("Rig");
    rig->transform().localPosition = {0.f, 2.f, 0.f};
    eng::GameObject* camObject = eng::GameObject::Create("Camera", rig);
    camObject->transform().localPosition = {1.f, 0.f, -10.f};
    auto* camera = camObject->AddComponent<eng::Camera>();
    camera->fieldOfView = 40.f;
    camera->nearClipPlane = 1.f;
    camera->farClipPlane = 50.f;
    camera->cullingMask = 5;
    CameraSettings settings;
    settings.SetDefaultSettings(CameraView::Of(*camera));
    // The rig's (0, 2, 0) plus the camera's local (1, 0, -10) gives (1, 2, -10). The rig is
    // neither turned nor scaled, so plain addition holds.
    EXPECT_EQ(settings.Position(), (eng::Vector3{1.f, 2.f, -10.f}));   // world, not local
    EXPECT_FLOAT_EQ(settings.FOV(), 40.f);
    EXPECT_FLOAT_EQ(settings.NearClipPlane(), 1.f);
    EXPECT_FLOAT_EQ(settings.FarClipPlane(), 50.f);
    EXPECT_EQ(settings.CullingMask(), 5);
    EXPECT_EQ(CameraView::Of(*camera).pixelWidth, camera->pixelWidth());
}

TEST_F(CameraComponents, TheCameraFadeLoadsItsMaterialAndSendsEachFrameThroughIt) {
    eng::GameObject* camObject = eng::GameObject::Create("Main Camera");
    camObject->AddComponent<eng::Camera>();
    auto* fade = camObject->AddComponent<CameraFade>();
    // Already loaded before any frame has run, since the component wakes as soon as it is added to
    // an active object.
    ASSERT_NE(fade->fadeMaterial, nullptr);
    // Equal pointers: the fade shares the loaded material instead of making a copy, so a change to
    // its properties reaches every user of that resource.
    EXPECT_EQ(fade->fadeMaterial, eng::Resources::Load<eng::Material>(CameraFade::DefaultMaterialPath));
    EXPECT_TRUE(fade->fadeMaterial->HasProperty("_Threshold"));
    for (int frame = 0; frame < 2; ++frame) {
        engine->Step();
        const auto& blits = eng::Graphics::Blits();
        // Still 1 on the second pass, so the list holds the latest frame's copies only and does
        // not grow.
        ASSERT_EQ(blits.size(), 1u);   // one copy a frame
        // The frame counter has already moved on when Step returns, so the frame just drawn is one
        // less.
        EXPECT_EQ(blits[0].frame, eng::Time::FrameCount() - 1);
        EXPECT_EQ(blits[0].source, "Main Camera");
        EXPECT_EQ(blits[0].destination, "");
        EXPECT_EQ(blits[0].material, fade->fadeMaterial);
    }
}

TEST_F(CameraComponents, TheCameraFadeKeepsADesignerMaterialAndWithoutOneStillShowsThePicture) {
    eng::GameObject* camObject = eng::GameObject::Create("Cam");
    // Inactive while the component is added, so the designer's material is in place before the
    // fade wakes. On an active object the default would be loaded first, and the test would not
    // show that a set material is kept.
    camObject->SetActive(false);
    camObject->AddComponent<eng::Camera>();
    auto* fade = camObject->AddComponent<CameraFade>();
    auto own = std::make_shared<eng::Material>();
    fade->fadeMaterial = own;
    camObject->SetActive(true);
    EXPECT_EQ(fade->fadeMaterial, own);

    // Cleared while the component is awake, and not loaded again by the next frame. The copy must
    // still be made with no material, or the camera's picture would not be passed on.
    fade->fadeMaterial = nullptr;   // as when the packaged material is missing
    engine->Step();
    ASSERT_EQ(eng::Graphics::Blits().size(), 1u);
    EXPECT_EQ(eng::Graphics::Blits()[0].material, nullptr);
    EXPECT_EQ(eng::Graphics::Blits()[0].destination, "");
}

// Notes the fades asked of it; the test ends them.
class RecordingTransitions : public TransitionController {
public:
    void FadeIn(float speed, std::function<void()> done) override {
        calls.push_back({true, speed});
        // Kept and not called, so the fade stays covered until the test runs onEnd itself.
        onEnd = std::move(done);
    }
    // Only the request is noted; the callback is dropped, so nothing can wait on the end of this
    // fade here.
    void FadeOut(float speed, std::function<void()>) override { calls.push_back({false, speed}); }
    struct Call {
        bool in;
        float speed;
    };
    std::vector<Call> calls;
    std::function<void()> onEnd;
};

TEST_F(CameraComponents, FadeCoversForThreeSecondsThenUncoversInHalfASecond) {
    eng::GameObject* root = eng::GameObject::Create("Quarn");
    auto* quarn = root->AddComponent<Quarn>();
    auto* transitions = root->AddComponent<RecordingTransitions>();
    // The fade finds its transitions through this reference on the root, so it has to be set
    // before Fade is called.
    quarn->transitions = transitions;
    auto* fade = eng::GameObject::Create("Cam")->AddComponent<CameraFade>();
    fade->Fade();
    // Just the covering fade so far. Uncovering is asked for from the end callback, so a
    // controller that never calls it would leave the screen covered.
    ASSERT_EQ(transitions->calls.size(), 1u);
    EXPECT_TRUE(transitions->calls[0].in);
    EXPECT_FLOAT_EQ(transitions->calls[0].speed, 3.f);
    ASSERT_TRUE(transitions->onEnd);
    transitions->onEnd();
    ASSERT_EQ(transitions->calls.size(), 2u);
    EXPECT_FALSE(transitions->calls[1].in);
    EXPECT_FLOAT_EQ(transitions->calls[1].speed, 0.5f);
}

TEST_F(CameraComponents, FadeWithoutScreenTransitionsWarnsAndDoesNothing) {
    auto log = eng::LogCapture::Start();
    // There is no root object in this scene, so the lookup finds nothing. Fade has to return after
    // its warning and not call through a null pointer. The object has no camera either, which Fade
    // does not need.
    eng::GameObject::Create("Cam")->AddComponent<CameraFade>()->Fade();
    log->Stop();
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no screen transitions"), 1);
}

}  // namespace
}  // namespace bm
