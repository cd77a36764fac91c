#include "platform/ui/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace {

using eng::GameObject;

// Writes what reached its object, with the object the press began on.
class Recorder : public eng::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(eng::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(eng::PointerEventData& d) override { Note("click", d); }

private:
    void Note(const char* what, const eng::PointerEventData& d) {
        log->push_back(gameObject()->name + " " + what + " from " + (d.pointerPress ? d.pointerPress->name : "nothing"));
    }
};

class Physics2DWorld : public ::testing::Test {
protected:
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
    EXPECT_EQ(eng::Physics2D::OverlapPoint({10.9f, 0.4f}), box->GetComponent<eng::Collider2D>());
    EXPECT_EQ(eng::Physics2D::OverlapPoint({10.9f, 0.6f}), nullptr);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0.3f, 10.3f}), ring->GetComponent<eng::Collider2D>());
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0.4f, 10.4f}), nullptr);
    box->transform().localScale = {2, 2, 1};
    EXPECT_EQ(eng::Physics2D::OverlapPoint({11.9f, 0.9f}), box->GetComponent<eng::Collider2D>());
    box->GetComponent<eng::Collider2D>()->offset = {5, 0};
    EXPECT_EQ(eng::Physics2D::OverlapPoint({10.f, 0.f}), nullptr) << "the offset is scaled with the object";
    EXPECT_EQ(eng::Physics2D::OverlapPoint({20.f, 0.f}), box->GetComponent<eng::Collider2D>());
}

TEST_F(Physics2DWorld, TheNearestEnabledShapeOnAnActiveObjectInTheMaskIsHit) {
    GameObject* back = Shape("Back", {0, 0, 5});
    GameObject* front = Shape("Front", {0, 0, 1});
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0})->gameObject(), front);
    ASSERT_EQ(eng::Physics2D::OverlapPointAll({0, 0}).size(), 2u);
    front->GetComponent<eng::Collider2D>()->SetEnabled(false);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0})->gameObject(), back);
    back->GetComponent<eng::Collider2D>()->layer = 3;
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0}, 1 << 2), nullptr);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0}, 1 << 3)->gameObject(), back);
    back->SetActive(false);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Physics2DWorld, APressAndReleaseNameWhereThePressBegan) {
    Shape("A", {0, 0, 0});
    Shape("B", {5, 0, 0});
    eng::Physics2D::Click({0, 0});
    eng::Physics2D::Press({0, 0});
    eng::Physics2D::Release({5, 0});
    eng::Physics2D::Press({50, 50});
    eng::Physics2D::Release({5, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"A down from A", "A up from A", "A click from A", "A down from A",
                                             "A up from A", "B click from A", "B click from nothing"}));
    log.clear();
    eng::PointerEvents::Tap(*GameObject::Find("B"));
    EXPECT_EQ(log, (std::vector<std::string>{"B down from B", "B up from B", "B click from B"}));
}

}  // namespace
