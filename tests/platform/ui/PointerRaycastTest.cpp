/*
 * Checks what lies under a screen point, across the interface and the world, and how an event sent
 * to an object finds its handler. The fixture puts a full-screen image in front of a camera that
 * looks along z, and tests add colliders on that axis. The first test casts rays and compares the
 * names of the hits in order. The others send events straight to objects and read the log, with no
 * ray and no engine step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Physics2D.h"
#include "platform/ui/RectTransform.h"

namespace {

using eng::GameObject;

// Writes the object's name as well, because the receiver may be a parent of the object the event
// was sent to.
class Heard : public eng::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData&) override { log->push_back(gameObject()->name + " down"); }
    void OnPointerClick(eng::PointerEventData&) override { log->push_back(gameObject()->name + " click"); }
};

// A 100 x 80 screen with a full-screen image over a world seen by a main camera at z = -10.
class PointerRaycast : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::SetResolution(100, 80);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
        cover = GameObject::Create("Cover", canvas);
        cover->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
        cover->AddComponent<eng::Image>();
        GameObject* eye = GameObject::Create("Camera");
        // The ray through the middle of the screen, (50, 40), runs along x = y = 0, so shapes on
        // that line are ordered by z alone.
        eye->transform().localPosition = {0.f, 0.f, -10.f};
        eye->AddComponent<eng::Camera>()->isMainCamera = true;
    }
    void TearDown() override { eng::Screen::ResetForTests(); }
    // The collider keeps its default size, and the position is relative to the parent when one is
    // given.
    GameObject* Flat(const char* name, float z, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().localPosition = {0.f, 0.f, z};
        go->AddComponent<eng::BoxCollider2D>();
        return go;
    }
    // Casts with event data that carries nothing but a position. Each hit is expected to name an
    // object, since the pointer is dereferenced unchecked.
    std::vector<std::string> Names(eng::Vector2 at) {
        std::vector<eng::RaycastResult> hits;
        eng::EventSystem::RaycastAll(eng::PointerEventData(at), hits);
        std::vector<std::string> names;
        for (const auto& hit : hits) names.push_back(hit.gameObject->name);
        return names;
    }
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    GameObject* cover = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerRaycast, TheInterfaceComesFirstThenTheWorldNearestFirst) {
    // Created out of depth order, so creation order cannot give the expected list. The solid box
    // at z = 2 lies between flat shapes at 1 and 4, which shows that both kinds of collider are
    // sorted together.
    Flat("Back", 4.f);
    Flat("Front", 1.f);
    GameObject* box = GameObject::Create("Box");
    box->transform().localPosition = {0.f, 0.f, 2.f};
    box->AddComponent<eng::BoxCollider>();
    EXPECT_EQ(Names({50.f, 40.f}), (std::vector<std::string>{"Cover", "Front", "Box", "Back"}));
    EXPECT_EQ(Names({2.f, 2.f}), (std::vector<std::string>{"Cover"})) << "the corner ray passes beside the shapes";
    // The world hits stay the same without the cover: the interface is listed ahead of them but
    // does not remove them.
    cover->SetActive(false);
    EXPECT_EQ(Names({50.f, 40.f}), (std::vector<std::string>{"Front", "Box", "Back"}));
}

TEST_F(PointerRaycast, TheEventGoesToTheFirstHandlerUpTheParents) {
    GameObject* actor = GameObject::Create("Actor");
    actor->AddComponent<Heard>()->log = &log;
    // Body has a collider but no handler, so the event climbs to Actor.
    GameObject* body = Flat("Body", 0.f, actor);
    eng::PointerEventData data({50.f, 40.f});
    // The return value is the object that handled the event, not the one it was sent to.
    EXPECT_EQ(eng::PointerEvents::ExecuteHierarchy(*body, eng::PointerEvents::Kind::Down, data), actor);
    EXPECT_EQ(eng::PointerEvents::ExecuteHierarchy(*body, eng::PointerEvents::Kind::Click, data), actor);
    EXPECT_EQ(log, (std::vector<std::string>{"Actor down", "Actor click"}));
    GameObject* stone = Flat("Stone", 0.f);
    // Null means that the climb reached the top without finding a handler.
    EXPECT_EQ(eng::PointerEvents::ExecuteHierarchy(*stone, eng::PointerEvents::Kind::Click, data), nullptr);
    EXPECT_EQ(log.size(), 2u) << "nothing up the stone's parents hears a pointer";
}

TEST_F(PointerRaycast, ATriggerRunsTheEntriesOfTheEventKindInOrder) {
    auto* trigger = cover->AddComponent<eng::EventTrigger>();
    using Type = eng::EventTrigger::EventTriggerType;
    // The drag entry sits between the two press entries, so the log shows both that entries are
    // picked by kind and that those of one kind keep their order.
    trigger->triggers = {{Type::PointerDown, [&](eng::PointerEventData&) { log.push_back("down 1"); }},
                         {Type::Drag, [&](eng::PointerEventData& d) { log.push_back("drag " + std::to_string(int(d.delta.x))); }},
                         {Type::PointerDown, [&](eng::PointerEventData&) { log.push_back("down 2"); }}};
    eng::PointerEvents::Down(*cover);
    eng::PointerEvents::Click(*cover);
    // Moves from x = 10 to x = 17, which arrives as one drag with a delta of 7.
    eng::PointerEvents::Swipe(*cover, {10.f, 10.f}, {17.f, 10.f});
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "down 2", "down 1", "down 2", "drag 7"}));
}

}  // namespace
