/*
 * Checks that 2D shapes are found by point and that press, release and click reach them. The first
 * fixture calls the static physics functions directly with world coordinates. The second builds on
 * it and injects screen pointer input, which travels through a camera and its raycaster to the
 * same shapes. Each shape made by the fixture carries a recorder that appends one line per event
 * to the shared log, so a test compares the whole ordered list and catches extra or misplaced
 * events as well as absent ones.
 */
#include "platform/ui/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace {

using eng::GameObject;

// Writes what reached its object, with the object the press began on.
class Recorder : public eng::PointerHandler {
public:
    // Borrowed from the fixture. Note() dereferences it unchecked, so it has to be set before the
    // object hears its first event.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(eng::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(eng::PointerEventData& d) override { Note("click", d); }

private:
    void Note(const char* what, const eng::PointerEventData& d) {
        // pointerPress is null when the press landed on no shape, which gives lines such as "B
        // click from nothing".
        log->push_back(gameObject()->name + " " + what + " from " + (d.pointerPress ? d.pointerPress->name : "nothing"));
    }
};

class Physics2DWorld : public ::testing::Test {
protected:
    // A box is 2 wide and 1 high, so it reaches 1 across and 0.5 up from its centre. A circle
    // keeps the component's default radius.
    GameObject* Shape(const std::string& name, eng::Vector3 at, bool circle = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().localPosition = at;
        if (circle) go->AddComponent<eng::CircleCollider2D>();
        else go->AddComponent<eng::BoxCollider2D>()->size = {2.f, 1.f};
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    std::vector<std::string> log;
};

TEST_F(Physics2DWorld, PointsFallInsideBoxesAndCirclesByTheirPlaceAndScale) {
    GameObject* box = Shape("Box", {10, 0, 0});
    GameObject* ring = Shape("Ring", {0, 10, 0}, true);
    // The box spans x 9..11 and y -0.5..0.5, so y = 0.4 is inside and y = 0.6 is just above its
    // top edge.
    EXPECT_EQ(eng::Physics2D::OverlapPoint({10.9f, 0.4f}), box->GetComponent<eng::Collider2D>());
    EXPECT_EQ(eng::Physics2D::OverlapPoint({10.9f, 0.6f}), nullptr);
    // The two points lie about 0.42 and 0.57 from the ring's centre. Both would fall inside a
    // square 1 unit wide, so the miss shows that the distance is measured as for a circle.
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0.3f, 10.3f}), ring->GetComponent<eng::Collider2D>());
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0.4f, 10.4f}), nullptr);
    // At scale 2 the same size covers x 8..12 and y -1..1, which takes in (11.9, 0.9).
    box->transform().localScale = {2, 2, 1};
    EXPECT_EQ(eng::Physics2D::OverlapPoint({11.9f, 0.9f}), box->GetComponent<eng::Collider2D>());
    // An offset of 5 at scale 2 moves the centre 10 units, to x = 20. Unscaled it would sit at 15
    // and miss the old place as well, so the hit at 20 is what proves the scaling.
    box->GetComponent<eng::Collider2D>()->offset = {5, 0};
    EXPECT_EQ(eng::Physics2D::OverlapPoint({10.f, 0.f}), nullptr) << "the offset is scaled with the object";
    EXPECT_EQ(eng::Physics2D::OverlapPoint({20.f, 0.f}), box->GetComponent<eng::Collider2D>());
}

TEST_F(Physics2DWorld, TheNearestEnabledShapeOnAnActiveObjectInTheMaskIsHit) {
    // The smaller z is the nearer one. Front is created second, so neither depth nor creation
    // order alone is left to chance by the checks that follow.
    GameObject* back = Shape("Back", {0, 0, 5});
    GameObject* front = Shape("Front", {0, 0, 1});
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0})->gameObject(), front);
    ASSERT_EQ(eng::Physics2D::OverlapPointAll({0, 0}).size(), 2u);
    front->GetComponent<eng::Collider2D>()->SetEnabled(false);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0})->gameObject(), back);
    // The mask has one bit per layer: layer 3 is missed by 1 << 2 and found by 1 << 3.
    back->GetComponent<eng::Collider2D>()->layer = 3;
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0}, 1 << 2), nullptr);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0}, 1 << 3)->gameObject(), back);
    // The collider itself is still enabled here; its inactive object is enough to hide it.
    back->SetActive(false);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Physics2DWorld, APressAndReleaseNameWhereThePressBegan) {
    Shape("A", {0, 0, 0});
    Shape("B", {5, 0, 0});
    // Click sends down, up and click to one shape. The press on A that follows is remembered, so
    // the release over B sends the up to A and the click to B, still naming A.
    eng::Physics2D::Click({0, 0});
    eng::Physics2D::Press({0, 0});
    eng::Physics2D::Release({5, 0});
    // A press on empty ground leaves no pressed object. The release over B then has nobody to send
    // an up to, and B hears a click alone.
    eng::Physics2D::Press({50, 50});
    eng::Physics2D::Release({5, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"A down from A", "A up from A", "A click from A", "A down from A",
                                             "A up from A", "B click from A", "B click from nothing"}));
    log.clear();
    // Tap addresses the object itself, with no point lookup, and still fills in the pressed
    // object.
    eng::PointerEvents::Tap(*GameObject::Find("B"));
    EXPECT_EQ(log, (std::vector<std::string>{"B down from B", "B up from B", "B click from B"}));
}

}  // namespace

// A camera ten units in front of the plane z = 0 and the raycaster that hands it the pointer.
class Physics2DThroughACamera : public Physics2DWorld {
protected:
    void SetUp() override {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().localPosition = {0, 0, -10};
        camera = eye->AddComponent<eng::Camera>();
        camera->isMainCamera = true;
        // The raycaster shares the camera's object.
        raycaster = eye->AddComponent<eng::Physics2DRaycaster>();
    }
    // Drops the depth that WorldToScreenPoint returns in z, since pointer input takes x and y
    // only.
    eng::Vector2 Screen(eng::Vector3 world) const {
        const eng::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Down(eng::Vector3 world) {
        const eng::Vector2 s = Screen(world);
        eng::Input::InjectPointerDown(s.x, s.y);
        // One tick per injected event lets the press be handled before the release is injected.
        engine.Tick(0.05);
    }
    void Up(eng::Vector3 world) {
        const eng::Vector2 s = Screen(world);
        eng::Input::InjectPointerUp(s.x, s.y);
        engine.Tick(0.05);
    }
    eng::Camera* camera = nullptr;
    eng::Physics2DRaycaster* raycaster = nullptr;
};

TEST_F(Physics2DThroughACamera, ThePointersPressAndReleaseReachTheShapesUnderIt) {
    Shape("A", {3, 1, 0});
    Shape("B", {-3, -1, 0});
    eng::Vector2 onPlane;
    // Goes from the world to the screen and back to the plane, so the starting point must return,
    // give or take rounding.
    ASSERT_TRUE(raycaster->ScreenToPlane(Screen({3, 1, 0}), onPlane));
    EXPECT_NEAR(onPlane.x, 3.f, 1e-3f);
    EXPECT_NEAR(onPlane.y, 1.f, 1e-3f);
    Down({3, 1, 0});
    Up({3, 1, 0});
    Down({3, 1, 0});
    Up({-3, -1, 0});   // a drag from A that ends on B
    // No shape stands at (20, 20), so the release over A is a click from nothing.
    Down({20, 20, 0});
    Up({3, 1, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"A down from A", "A up from A", "A click from A", "A down from A",
                                             "A up from A", "B click from A", "A click from nothing"}));
}

TEST_F(Physics2DThroughACamera, APressOnTheInterfaceOrWhileItTakesNoInputReachesNoShape) {
    Shape("A", {0, 0, 0});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {static_cast<float>(eng::Screen::width()),
                                                             static_cast<float>(eng::Screen::height())};
    // The panel is centred, and the camera looks straight at the origin, so A appears behind the
    // panel's middle.
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<eng::RectTransform>()->sizeDelta = {200.f, 200.f};
    panel->AddComponent<eng::Image>();
    Down({0, 0, 0});
    Up({0, 0, 0});
    EXPECT_TRUE(log.empty()) << "the panel over the middle of the screen takes the press";
    // With the panel gone, the switched-off event system is the one thing left that can hold the
    // press back.
    panel->SetActive(false);
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<eng::EventSystem>();
    events->SetActive(false);   // the interface's input is switched off, as during a screen transition
    Down({0, 0, 0});
    Up({0, 0, 0});
    EXPECT_TRUE(log.empty());
    // The same press now arrives, which shows that the empty logs above came from the blocking and
    // not from a shape that was missed.
    events->SetActive(true);
    Down({0, 0, 0});
    Up({0, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"A down from A", "A up from A", "A click from A"}));
}
