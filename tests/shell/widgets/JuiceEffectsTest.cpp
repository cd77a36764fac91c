/*
 * Plays the pop, shake, squash and slide effects and compares the transform with the expected pose
 * at chosen moments, mostly in frames of 0.05 s. Calls such as On, Play and Show start tweens
 * under an object's id, and counting those tweens shows whether a repeated, empty or refused
 * request started anything. Settings that an effect reads when it wakes are put in place while its
 * object is inactive; other fields are set after Make and before the first frame. The last test
 * drives several pops through the emitter on their parent.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "shell/widgets/JuiceEffects.h"

namespace {

using eng::Vector2;
using eng::Vector3;

// Effects on objects of their own; 0.05 s frames.
class JuiceEffects : public ::testing::Test {
protected:
    // The object is active from the start, so the effect wakes before the caller can set its
    // fields. Tests that need values in place by then build an inactive object themselves.
    template <class E>
    E* Make(const char* name = "Effect") {
        eng::GameObject* object = eng::GameObject::Create(name);
        object->AddComponent<eng::RectTransform>();
        return object->AddComponent<E>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.05);
    }
    // Tweens are counted by the id of the component's own object; one that runs under a
    // container's id does not appear here.
    static int Playing(const eng::Component& c) { return eng::Tweens::PlayingCount(eng::IdOf(*c.gameObject())); }

    eng::Engine engine;
};

TEST_F(JuiceEffects, PopRunsOnceWhenAskedTwiceAndPopsAgainFromNothingAfterOff) {
    auto* pop = Make<bm::PopJuiceEffect>();
    pop->startOff = true;
    // startOff was set after Make and takes effect in this first frame, which brings the scale to
    // zero.
    Frames(1);
    EXPECT_EQ(pop->transform().localScale, Vector3::zero());
    pop->On();
    pop->On();
    EXPECT_EQ(Playing(*pop), 1);
    Frames(10);   // 0.5 s: at the top of the jump, stretched
    EXPECT_NEAR(pop->transform().position().y, 0.25f, 1e-3f);
    EXPECT_NEAR(pop->transform().localScale.y, 1.1f, 1e-3f);
    Frames(10);   // the whole pop takes 1 s
    EXPECT_EQ(Playing(*pop), 0);
    EXPECT_NEAR(pop->transform().position().y, 0.f, 1e-4f);
    EXPECT_EQ(pop->transform().localScale, Vector3::one());

    pop->Off();
    EXPECT_FALSE(pop->IsShowing());   // at once, not when the shrink ends
    Frames(11);
    EXPECT_NEAR(pop->transform().localScale.x, 0.f, 1e-4f);
    pop->On();
    EXPECT_EQ(pop->transform().localScale, Vector3::zero());
    EXPECT_EQ(Playing(*pop), 1);
}

TEST_F(JuiceEffects, PopV2ReturnsToItsStartingScaleWithoutMoving) {
    eng::GameObject* object = eng::GameObject::Create("V2");
    // The object is inactive so that the scale of 2 is already there when the effect wakes and
    // records it as the starting scale. The scale that startOff then applies does not replace that
    // record.
    object->SetActive(false);
    object->transform().localScale = {2.f, 2.f, 2.f};
    auto* pop = object->AddComponent<bm::PopV2JuiceEffect>();
    pop->startOff = true;
    object->SetActive(true);
    EXPECT_EQ(pop->StartingScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_FALSE(pop->IsOn());
    pop->On();
    Frames(21);
    EXPECT_EQ(pop->transform().localScale, Vector3(2.f, 2.f, 2.f));
    EXPECT_EQ(pop->transform().position(), Vector3::zero());
}

TEST_F(JuiceEffects, ShakeMovesThroughItsOffsetsInEqualStepsAndEndsHome) {
    auto* shake = Make<bm::ShakeJuiceEffect>();
    shake->transform().localPosition = {1.f, 2.f, 0.f};
    // Offsets are measured from the home position, not from the previous step: 1 + 0.1 = 1.1, then
    // 1 - 0.1 = 0.9, then 1. The shake ends home only because the last offset is zero.
    shake->offsetSequence = {{0.1f, 0.f, 0.f}, {-0.1f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
    shake->duration = 0.5f;
    Frames(1);
    shake->Play();
    // Three steps of 1/6 s each: the first ends near 0.167 s on the right.
    engine.Tick(0.5f / 3.f);
    EXPECT_NEAR(shake->transform().localPosition.x, 1.1f, 1e-4f);
    engine.Tick(0.5f / 3.f);
    EXPECT_NEAR(shake->transform().localPosition.x, 0.9f, 1e-4f);
    engine.Tick(0.5f / 3.f);
    EXPECT_NEAR(shake->transform().localPosition.x, 1.f, 1e-4f);
    EXPECT_EQ(Playing(*shake), 0);
}

TEST_F(JuiceEffects, ShakeWithAContainerMovesTheContainerUnderItsId) {
    auto* shake = Make<bm::ShakeJuiceEffect>();
    eng::GameObject* box = eng::GameObject::Create("Box");
    shake->container = &box->transform();
    // The only offset is not zero, so the container stays at y = 1 when the shake is over.
    shake->offsetSequence = {{0.f, 1.f, 0.f}};
    Frames(1);
    shake->Play();
    EXPECT_EQ(eng::Tweens::PlayingCount(eng::IdOf(*box)), 1);
    Frames(11);
    EXPECT_NEAR(box->transform().localPosition.y, 1.f, 1e-4f);
    // The effect's own object stays where it was; only the container moves.
    EXPECT_EQ(shake->transform().localPosition, Vector3::zero());
}

TEST_F(JuiceEffects, AnEmptySequenceDoesNothing) {
    auto* shake = Make<bm::ShakeJuiceEffect>();
    auto* squash = Make<bm::SquashJuiceEffect>();
    Frames(1);
    // With no steps there is nothing to divide the duration between, and no tween is started.
    shake->Play();
    squash->Play();
    EXPECT_EQ(Playing(*shake) + Playing(*squash), 0);
}

TEST_F(JuiceEffects, SquashWithoutAContainerResetsAndScalesItsOwnObject) {
    auto* squash = Make<bm::SquashJuiceEffect>();
    squash->scaleSequence = {{1.2f, 0.8f, 1.f}, {1.f, 1.f, 1.f}};
    squash->stretchResetSequence = {{0.5f, 0.5f, 0.5f}};
    // Two steps share the 0.2 s, so each takes 0.1 s, or two frames: 1.2 after the first pair and
    // back to 1 after the second.
    squash->duration = 0.2f;
    Frames(1);
    // A scale that belongs to neither sequence makes the reset at the start of Play visible.
    squash->transform().localScale = {3.f, 3.f, 3.f};
    squash->Play();
    EXPECT_EQ(squash->transform().localScale, Vector3::one());   // reset first
    Frames(2);
    EXPECT_NEAR(squash->transform().localScale.x, 1.2f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(squash->transform().localScale.x, 1.f, 1e-4f);
    squash->transform().localScale = {3.f, 3.f, 3.f};
    // StretchReset plays its own sequence from whatever scale the object has, so the 3 is still
    // there until a frame runs.
    squash->StretchReset();   // no reset before
    EXPECT_EQ(squash->transform().localScale, Vector3(3.f, 3.f, 3.f));
}

TEST_F(JuiceEffects, TheFlatSquashStopsRunningTweensAndFlattensTheDepth) {
    auto* squash = Make<bm::SquashJuiceEffect2D>();
    // The steps have only two components, and the depth of the resulting scale becomes 0.
    squash->scaleSequence = {{1.5f, 0.5f}};
    squash->duration = 0.1f;
    Frames(1);
    squash->Play();
    squash->Play();   // the first is stopped
    EXPECT_EQ(Playing(*squash), 1);
    Frames(3);
    EXPECT_EQ(squash->transform().localScale, Vector3(1.5f, 0.5f, 0.f));
}

TEST_F(JuiceEffects, OperationsThatAreNotThereSayWhatKind) {
    auto log = eng::LogCapture::Start();
    auto* pop = Make<bm::PopJuiceEffect>();
    auto* flat = Make<bm::SquashJuiceEffect2D>();
    auto* v2 = Make<bm::PopV2JuiceEffect>();
    pop->Play();
    flat->On();
    v2->Play();
    log->Stop();
    // The three calls give one plain message and two errors. They are counted by level because the
    // words of the second search also occur in the first message.
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Play function not implemented"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "not implemented"), 2);
}

TEST_F(JuiceEffects, TheSlideOvershootsWhenShownAndNotWhenBothPlacesAreOne) {
    eng::GameObject* object = eng::GameObject::Create("Panel");
    // The hidden place and startHidden must be set before the effect wakes, since the panel is
    // expected there as soon as it is activated.
    object->SetActive(false);
    object->AddComponent<eng::RectTransform>();
    auto* slide = object->AddComponent<bm::DisplayJuiceEffect2D>();
    slide->startHidden = true;
    slide->hidePosition = {0.f, -100.f};
    slide->showPosition = {0.f, 0.f};
    object->SetActive(true);
    auto* rect = object->GetComponent<eng::RectTransform>();
    EXPECT_EQ(rect->anchoredPosition, Vector2(0.f, -100.f));
    slide->Show();
    EXPECT_FALSE(slide->IsHidden());
    Frames(5);
    // At 0.25 s the panel is 5 beyond its shown place, and by 0.5 s it has settled on it.
    EXPECT_NEAR(rect->anchoredPosition.y, 5.f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(rect->anchoredPosition.y, 0.f, 1e-4f);

    slide->HideWithoutAnimation();
    EXPECT_EQ(rect->anchoredPosition, Vector2(0.f, -100.f));
    slide->Hide();   // already hidden: nothing
    EXPECT_EQ(Playing(*slide), 0);
    slide->HideWithoutAnimation();
    EXPECT_TRUE(slide->IsHidden());

    slide->SetShowPosition({0.f, -100.f});   // show and hide at one place: no overshoot
    slide->Show();
    // This is the same moment at which the first Show stood 5 too far, so an overshoot would be
    // seen here.
    Frames(5);
    EXPECT_NEAR(rect->anchoredPosition.y, -100.f, 1e-4f);
}

TEST_F(JuiceEffects, TheEmitterTurnsItsChildrenOnAndOff) {
    eng::GameObject* parent = eng::GameObject::Create("Emitter");
    auto* emitter = parent->AddComponent<bm::JuiceEffectChildrenEmitter>();
    auto* first = eng::GameObject::Create("A", parent)->AddComponent<bm::PopJuiceEffect>();
    // A child without an effect must be passed over, which is why two children are listed and not
    // three.
    eng::GameObject::Create("Plain", parent);
    auto* second = eng::GameObject::Create("B", parent)->AddComponent<bm::PopJuiceEffect>();
    first->startOff = second->startOff = true;
    // The emitter's list is read only after this frame, by which time the effects have also
    // applied startOff.
    Frames(1);
    ASSERT_EQ(emitter->children.size(), 2u);
    emitter->On();
    EXPECT_TRUE(first->IsShowing());
    EXPECT_TRUE(second->IsShowing());
    emitter->Off();
    EXPECT_FALSE(first->IsShowing());
}

}  // namespace
