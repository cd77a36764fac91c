/*
 * Checks the render part of a frame: which cameras, image effects and immediate drawers run, in
 * what order, and what happens when they are switched off, moved, destroyed or throw. Effect and
 * Drawer write a note into a shared Journal each time the engine calls them, so tests step the
 * engine and compare the journal, often filtered by enginetest::Only. Blits are checked through
 * the records that Graphics keeps. The last part needs no frames: it checks which polygons a
 * sprite accepts in place of its own geometry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using enginetest::Journal;

// Notes when it is called and copies the picture on, through its material when it has one.
class Effect : public eng::Component, public eng::IImageEffect {
public:
    Effect(std::string t, Journal* j) : tag(std::move(t)), journal(j) {}
    // The note carries the source's name, so a test can see which picture reached which effect. A
    // null destination stands for the screen.
    void OnRenderImage(const eng::RenderTexture& source, eng::RenderTexture* destination) override {
        journal->push_back(tag + ".OnRenderImage(" + source.name + ")");
        eng::Graphics::Blit(source, destination, material);
    }
    std::string tag;
    Journal* journal;
    // Null unless a test sets it. Being shared, it can be compared by pointer with the material in
    // the blit record.
    std::shared_ptr<const eng::Material> material;
};

// Notes whether the pass flag was up at the time of the call, so a draw made outside the pass
// gives a different text and fails the comparison.
class Drawer : public eng::Component, public eng::IImmediateDraw {
public:
    explicit Drawer(Journal* j) : journal(j) {}
    void OnImmediateDraw() override {
        journal->push_back(eng::Graphics::InImmediateDrawPass() ? "draw(in pass)" : "draw(outside)");
    }
    Journal* journal;

private:
    // Marks the point in the frame that rendering must follow. Tests that care only about drawing
    // filter these notes out.
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

class Rendering : public ::testing::Test {
protected:
    // The screen's state is static and outlives the fixture's engine, so it is put back by hand
    // after each test.
    void TearDown() override { eng::Screen::ResetForTests(); }
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    Journal journal;
};

// A coroutine that suspends at the co_await and adds its note once the frame ends. It keeps only
// the pointer, so the journal must outlive it.
eng::Routine NoteEndOfFrame(Journal* journal) {
    co_await eng::WaitForEndOfFrame{};
    journal->push_back("EndOfFrame");
}

TEST_F(Rendering, CamerasAndTheirEffectsRenderAfterLateUpdateAndBeforeTheEndOfTheFrame) {
    eng::GameObject* camObject = eng::GameObject::Create("MainCam");
    camObject->AddComponent<eng::Camera>();
    auto* drawer = camObject->AddComponent<Drawer>(&journal);
    camObject->AddComponent<Effect>("fade", &journal);
    engine.Step();   // Start pass
    // Drops the notes of the first step, so that the comparison below covers exactly one frame.
    journal.clear();
    drawer->StartRoutine(NoteEndOfFrame(&journal));
    engine.Step();
    // The drawer was added before the effect, yet the effect runs first: the phase of the frame
    // decides, not the order of the components.
    EXPECT_EQ(journal, (Journal{"LateUpdate", "fade.OnRenderImage(MainCam)", "draw(in pass)", "EndOfFrame"}));
    ASSERT_FALSE(eng::Graphics::Blits().empty());
    const eng::BlitRecord& last = eng::Graphics::Blits().back();
    EXPECT_EQ(last.source, "MainCam");
    EXPECT_EQ(last.destination, "");   // the screen
    EXPECT_FALSE(eng::Graphics::InImmediateDrawPass());
}

TEST_F(Rendering, SeveralEffectsChainAndOnlyTheLastWritesToTheScreen) {
    eng::GameObject* camObject = eng::GameObject::Create("Cam");
    camObject->AddComponent<eng::Camera>();
    camObject->AddComponent<Effect>("a", &journal);
    auto material = std::make_shared<eng::Material>();
    // Only the second effect gets a material, which shows that a blit is recorded with the
    // material of its own effect.
    camObject->AddComponent<Effect>("b", &journal)->material = material;
    engine.Step();
    const auto& blits = eng::Graphics::Blits();
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].source, "Cam");
    // The first effect writes to a picture in between, which the second reads. Its name is not
    // empty, since an empty name means the screen.
    EXPECT_EQ(blits[0].destination, blits[1].source);
    EXPECT_NE(blits[0].destination, "");
    EXPECT_EQ(blits[1].destination, "");
    EXPECT_EQ(blits[1].material, material);
}

TEST_F(Rendering, ADisabledCameraOrEffectDoesNotRender) {
    eng::GameObject* camObject = eng::GameObject::Create("Cam");
    auto* camera = camObject->AddComponent<eng::Camera>();
    auto* effect = camObject->AddComponent<Effect>("fx", &journal);
    // The two steps test one switch each: first the camera is off with its effect on, then the
    // other way round.
    camera->SetEnabled(false);
    engine.Step();
    camera->SetEnabled(true);
    effect->SetEnabled(false);
    engine.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(eng::Graphics::Blits().empty());
}

TEST_F(Rendering, TheMainCameraIsTheFirstMarkedOneThatIsActiveAndEnabled) {
    EXPECT_EQ(eng::Camera::main(), nullptr);
    auto* unmarked = eng::GameObject::Create("Unmarked")->AddComponent<eng::Camera>();
    auto* off = eng::GameObject::Create("Off")->AddComponent<eng::Camera>();
    off->isMainCamera = true;
    off->gameObject()->SetActive(false);
    auto* marked = eng::GameObject::Create("Marked")->AddComponent<eng::Camera>();
    marked->isMainCamera = true;
    EXPECT_EQ(eng::Camera::main(), marked);
    // This camera was created before `marked`, so once active it comes first and takes over. The
    // unmarked one is older still but never qualifies.
    off->gameObject()->SetActive(true);
    EXPECT_EQ(eng::Camera::main(), off);
    EXPECT_EQ(unmarked->pixelWidth(), eng::Screen::width());
}

TEST_F(Rendering, AThrowingEffectIsLoggedAndTheDrawingPassStillRuns) {
    class Broken : public eng::Component, public eng::IImageEffect {
    public:
        // The throw must stay inside the effect's call: the engine logs it once and goes on with
        // the frame.
        void OnRenderImage(const eng::RenderTexture&, eng::RenderTexture*) override { throw std::runtime_error("boom"); }
    };
    auto log = eng::LogCapture::Start();
    eng::GameObject* camObject = eng::GameObject::Create("Cam");
    camObject->AddComponent<eng::Camera>();
    camObject->AddComponent<Broken>();
    // Sits on an object without a camera, so its drawing depends neither on a camera beside it nor
    // on the effect that failed.
    eng::GameObject::Create("Gui")->AddComponent<Drawer>(&journal);
    engine.Step();
    log->Stop();
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "OnRenderImage threw: boom"), 1);
    EXPECT_EQ(enginetest::Only(journal, "draw"), (Journal{"draw(in pass)"}));
    // The flag must be down again after the frame, or later calls would wrongly appear to be
    // inside the pass.
    EXPECT_FALSE(eng::Graphics::InImmediateDrawPass());
}

// Adds a drawer and an effect from LateUpdate: the render that follows in the same frame has them.
class LateAdder : public eng::Component {
public:
    LateAdder(eng::GameObject* cam, eng::GameObject* gui, Journal* j) : camObject(cam), guiObject(gui), journal(j) {}

private:
    void LateUpdate() override {
        // LateUpdate comes every frame; without this guard each one would add another effect and
        // drawer, and the single notes expected below would multiply.
        if (done) return;
        done = true;
        camObject->AddComponent<Effect>("late", journal);
        guiObject->AddComponent<Drawer>(journal);
    }
    eng::GameObject* camObject;
    eng::GameObject* guiObject;
    Journal* journal;
    bool done = false;
};

TEST_F(Rendering, ACameraEffectAndADrawerAddedLateInAFrameRenderInThatFramesRender) {
    eng::GameObject* camObject = eng::GameObject::Create("Cam");
    camObject->AddComponent<eng::Camera>();
    eng::GameObject* gui = eng::GameObject::Create("Gui");
    // Renders one frame with neither effect nor drawer, so the later additions must be noticed by
    // an engine that has already rendered without them.
    engine.Step();
    gui->AddComponent<LateAdder>(camObject, gui, &journal);
    engine.Step();   // LateAdder starts
    journal.clear();
    engine.Step();
    EXPECT_EQ(enginetest::Only(journal, "late"), (Journal{"late.OnRenderImage(Cam)"}));
    EXPECT_EQ(enginetest::Only(journal, "draw"), (Journal{"draw(in pass)"}));
}

// A change made between frames to a drawer, its object or the objects above it.
struct DrawerChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they work only through
    // the three references.
    void (*change)(eng::GameObject& parent, eng::GameObject& object, eng::Component& drawer);
    bool draws;   // in the frame after the change
};

// Lets GoogleTest print a case by its name.
std::ostream& operator<<(std::ostream& os, const DrawerChange& c) { return os << c.name; }

// Joins the Rendering fixture, with its engine and journal, to the parameter that TEST_P needs.
class DrawerChanges : public Rendering, public ::testing::WithParamInterface<DrawerChange> {};

TEST_P(DrawerChanges, TheNextFrameDrawsAsTheTreeNowStands) {
    eng::GameObject* parent = eng::GameObject::Create("Parent");
    eng::GameObject* object = eng::GameObject::Create("Object", parent);
    auto* drawer = object->AddComponent<Drawer>(&journal);
    engine.Step();
    // Proves that the drawer draws before the change, so that silence afterwards comes from the
    // change.
    ASSERT_EQ(enginetest::Only(journal, "draw"), (Journal{"draw(in pass)"}));
    journal.clear();
    GetParam().change(*parent, *object, *drawer);
    engine.Step();
    engine.Step();
    // Two frames give two notes or none. A change that took hold one frame late would leave one
    // note and fail either way.
    EXPECT_EQ(enginetest::Only(journal, "draw").size(), GetParam().draws ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawerChanges,
    ::testing::Values(
        DrawerChange{"Nothing", [](eng::GameObject&, eng::GameObject&, eng::Component&) {}, true},
        DrawerChange{"ObjectDeactivated", [](eng::GameObject&, eng::GameObject& o, eng::Component&) { o.SetActive(false); }, false},
        DrawerChange{"ParentDeactivated", [](eng::GameObject& p, eng::GameObject&, eng::Component&) { p.SetActive(false); }, false},
        DrawerChange{"DeactivatedAndBack",
                     [](eng::GameObject& p, eng::GameObject&, eng::Component&) {
                         // Both calls fall between two frames, so the drawer must come back
                         // without a frame having seen it inactive.
                         p.SetActive(false);
                         p.SetActive(true);
                     },
                     true},
        DrawerChange{"MovedUnderAnInactiveObject",
                     [](eng::GameObject&, eng::GameObject& o, eng::Component&) {
                         // The object itself stays switched on; it stops drawing only because its
                         // new parent is inactive.
                         eng::GameObject* hidden = eng::GameObject::Create("Hidden");
                         hidden->SetActive(false);
                         o.SetParent(hidden);
                     },
                     false},
        DrawerChange{"MovedToTheRoot", [](eng::GameObject&, eng::GameObject& o, eng::Component&) { o.SetParent(nullptr); }, true},
        DrawerChange{"DrawerDisabled", [](eng::GameObject&, eng::GameObject&, eng::Component& d) { d.SetEnabled(false); }, false},
        DrawerChange{"DrawerDestroyed", [](eng::GameObject&, eng::GameObject&, eng::Component& d) { eng::Destroy(&d); }, false},
        DrawerChange{"ParentDestroyed", [](eng::GameObject& p, eng::GameObject&, eng::Component&) { eng::Destroy(&p); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct GeometryCase {
    const char* name;
    std::vector<eng::Vector2> vertices;
    // A flat list of indices into `vertices`, three for each triangle.
    std::vector<uint16_t> triangles;
    bool accepted;
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class SpriteGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(SpriteGeometry, OverridingKeepsOnlyWellFormedPolygonsInsideTheArea) {
    const GeometryCase c = GetParam();
    auto sprite = eng::Sprite::Create(std::make_shared<eng::Texture>(1, 1), {0.f, 0.f, 1.f, 1.f}, {0.5f, 0.5f}, 1.f);
    // A copy, as is the next one, so a refused override can be compared with the geometry from
    // before the call.
    const auto before = sprite->vertices();
    const auto beforeTriangles = sprite->triangles();
    auto log = eng::LogCapture::Start();
    EXPECT_EQ(sprite->OverrideGeometry(c.vertices, c.triangles), c.accepted);
    log->Stop();
    if (c.accepted) {
        EXPECT_EQ(sprite->vertices(), c.vertices);
        EXPECT_EQ(sprite->triangles(), c.triangles);
        EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    } else {
        // A refusal must leave both lists untouched, not just return false, and must log exactly
        // one error.
        EXPECT_EQ(sprite->vertices(), before);
        EXPECT_EQ(sprite->triangles(), beforeTriangles);
        EXPECT_EQ(log->Count(eng::LogLevel::Error, "Sprite geometry refused"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, SpriteGeometry,
    ::testing::Values(GeometryCase{"triangle", {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}}, {0, 1, 2}, true},
                      GeometryCase{"partTriangle", {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}}, {0, 1}, false},
                      GeometryCase{"missingVertex", {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}}, {0, 1, 3}, false},
                      GeometryCase{"outsideTheArea", {{0.f, 0.f}, {1.5f, 0.f}, {0.5f, 1.f}}, {0, 1, 2}, false},
                      GeometryCase{"noTriangles", {{0.f, 0.f}}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
