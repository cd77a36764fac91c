/*
 * Ticks a screen transition frame by frame and reads its state from the material's shader
 * properties, mainly "_Threshold", which runs from 0 for uncovered to 1 for covered. A journal
 * keeps the order in which end events and callbacks arrive. FadeIn and FadeOut begin at the end of
 * the current frame, hold input off while they run, and give it back in the frame after they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "services/TransitionController.h"

namespace {

using bm::TransitionController;

// A transition on its own object with a material of the test's own, an event system beside it and
// a button to press; 0.05 s frames.
class ScreenTransitions : public ::testing::Test {
protected:
    void SetUp() override {
        // The data root has to be set before any controller is created, because one without a
        // material loads the packaged asset from there.
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        events = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        button = eng::GameObject::Create("Button")->AddComponent<eng::Button>();
        button->onClick.Add([this] { ++clicks; });
        material = std::make_shared<eng::Material>();
        // Starting at 0.5 makes the reset to 0 visible. Setting a value also gives the material
        // that property, and the controller writes properties such as "_Color" only where the
        // material has them.
        material->SetFloat("_Threshold", 0.5f);
        material->SetTexture("_TranTex", "");
        material->SetTexture("_PatternTex", "");
        eng::GameObject* holder = eng::GameObject::Create("Transitions");
        holder->SetActive(false);
        fade = holder->AddComponent<TransitionController>();
        fade->fadeMaterial = material;
        fade->textureToStartWith = "Textures/Wipe";
        holder->SetActive(true);
        fade->EndFadeIn.Add([this] { journal.push_back("EndFadeIn"); });
        fade->EndFadeOut.Add([this] { journal.push_back("EndFadeOut"); });
    }
    // The time scale is static, so a test that stops time would otherwise freeze the fades of the
    // next one.
    void TearDown() override { eng::Time::SetTimeScale(1.f); }

    void Frame() { engine.Tick(0.05); }
    // Frames until the journal holds `entry`, at most `max`; how many ran.
    int FramesUntil(const std::string& entry, int max) {
        // A frame runs before the journal is searched, so an entry that is already there still
        // costs one frame. When the entry never comes the result is -1, which fails the callers'
        // lower bounds.
        for (int i = 1; i <= max; ++i) {
            Frame();
            if (std::find(journal.begin(), journal.end(), entry) != journal.end()) return i;
        }
        return -1;
    }
    float Threshold() const { return material->GetFloat("_Threshold"); }
    bool InputOn() const { return eng::EventSystem::InputAllowed(); }

    // Declared first, the engine is up before SetUp creates objects and is destroyed after the
    // members below it.
    eng::Engine engine;
    eng::EventSystem* events = nullptr;
    eng::Button* button = nullptr;
    std::shared_ptr<eng::Material> material;
    TransitionController* fade = nullptr;
    std::vector<std::string> journal;
    int clicks = 0;
};

TEST_F(ScreenTransitions, CreationResetsTheWipeAndFitsItsTexturesToTheScreen) {
    EXPECT_FLOAT_EQ(Threshold(), 0.f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.f);
    EXPECT_EQ(material->GetTexture("_TranTex"), "Textures/Wipe");
    // The casts keep the division from being done in whole numbers. Only x is stretched by the
    // aspect; y stays at 1.
    const float aspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
    EXPECT_FLOAT_EQ(material->GetTextureScale("_TranTex").x, aspect);
    EXPECT_FLOAT_EQ(material->GetTextureScale("_PatternTex").y, 1.f);
}

TEST_F(ScreenTransitions, WithoutAMaterialThePackagedOneIsLoaded) {
    auto* own = eng::GameObject::Create("Other")->AddComponent<TransitionController>();
    ASSERT_NE(own->fadeMaterial, nullptr);
    // Equal pointers mean that the controller uses the loaded asset itself and not a copy, so
    // changes to its properties reach whoever else holds that asset.
    EXPECT_EQ(own->fadeMaterial, eng::Resources::Load<eng::Material>(TransitionController::DefaultMaterialPath));
    EXPECT_TRUE(own->fadeMaterial->HasProperty("_Threshold"));
}

TEST_F(ScreenTransitions, FadeInCoversOverItsTimeThenRaisesTheEventThenCallsBack) {
    fade->FadeIn(0.75f, [this] { journal.push_back("callback"); });
    EXPECT_TRUE(InputOn());   // the fade begins at the end of the frame
    Frame();
    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(button->Press());
    // A frame of 0.05 s is 1/15 of 0.75 s. After the six further frames below the cover stands at
    // 7/15, about 0.467.
    EXPECT_NEAR(Threshold(), 0.05f / 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Negative"), 1.f);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_NEAR(fade->FadeValue(), 7 * 0.05f / 0.75f, 1e-4f);

    const int frames = FramesUntil("EndFadeIn", 20);
    // 15 steps of 1/15 cover it; the events come in the frame after the last step at the latest.
    EXPECT_GE(7 + frames, 15);
    EXPECT_LE(7 + frames, 17);
    EXPECT_EQ(journal, (std::vector<std::string>{"EndFadeIn", "callback"}));
    EXPECT_FLOAT_EQ(fade->FadeValue(), 1.f);
    EXPECT_FLOAT_EQ(Threshold(), 1.f);
    EXPECT_FALSE(InputOn());   // off until the frame after the end
    Frame();
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenTransitions, FadeOutUncoversInHalfASecondByDefault) {
    // ForceTransition covers the screen at once and raises no end event, which gives the fade out
    // something to uncover. The default half second is ten frames of 0.05 s; the range allows up
    // to two more for the start and the end event.
    fade->ForceTransition();
    EXPECT_FLOAT_EQ(Threshold(), 1.f);
    EXPECT_TRUE(journal.empty());
    fade->FadeOut();
    const int frames = FramesUntil("EndFadeOut", 20);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    EXPECT_FLOAT_EQ(Threshold(), 0.f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Negative"), 0.f);
}

// Five frames of a half-second fade out bring the cover from 1 to 0.5. The fade in that replaces
// it restarts from 0, so one frame later it reads 0.1 and not 0.6. Neither the old callback nor
// EndFadeOut may show up in the journal.
TEST_F(ScreenTransitions, AReplacedFadeCallsNothingAndTheNewOneStartsFromItsOwnEnd) {
    fade->ForceTransition();
    fade->FadeOut(0.5f, [this] { journal.push_back("out done"); });
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_NEAR(fade->FadeValue(), 0.5f, 1e-4f);
    fade->FadeIn(0.5f, [this] { journal.push_back("in done"); });
    Frame();
    // A fade in begins from no cover, whatever the cover was.
    EXPECT_NEAR(fade->FadeValue(), 0.1f, 1e-4f);
    ASSERT_GT(FramesUntil("in done", 20), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"EndFadeIn", "in done"}));
}

// The cover is already 0, so there is nothing to move and the requested half second is not waited
// out. The event and the callback still come in their usual order, and input still returns one
// frame later.
TEST_F(ScreenTransitions, AFadeTowardsTheSideAlreadyShownEndsAtTheEndOfItsFirstFrame) {
    fade->FadeOut(0.5f, [this] { journal.push_back("callback"); });
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"EndFadeOut", "callback"}));
    EXPECT_FALSE(InputOn());
    Frame();
    EXPECT_TRUE(InputOn());
}

// Thirty frames add up to 1.5 s of ticking, yet the cover stays at 0 because the fade advances by
// scaled time. Input is switched off before the first advance, so it stays off for as long as time
// stands still.
TEST_F(ScreenTransitions, AtTimeScaleZeroTheFadeHoldsAndInputStaysOff) {
    eng::Time::SetTimeScale(0.f);
    fade->FadeIn();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(fade->FadeValue(), 0.f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(InputOn());
}

TEST_F(ScreenTransitions, ASecondEventSystemMadeDuringTheFadeIsDestroyedAtItsEnd) {
    fade->FadeIn(0.1f);
    Frame();
    // The fade lasts two frames, so after the first one this event system appears while it is
    // still running. It is followed through a reference that turns false on destruction, since the
    // raw pointer could not be tested afterwards.
    eng::GameObject* second = eng::GameObject::Create("EventSystem2");
    second->AddComponent<eng::EventSystem>();
    const eng::Ref<eng::GameObject> secondAlive(second);
    ASSERT_GT(FramesUntil("EndFadeIn", 10), 0);
    Frame();
    Frame();
    EXPECT_FALSE(secondAlive);
    EXPECT_TRUE(events->gameObject()->ActiveSelf());
    EXPECT_EQ(eng::EventSystem::Current(), events);
}

TEST_F(ScreenTransitions, PropertiesReachOnlyTheShaderPropertiesTheMaterialHas) {
    fade->SetTransitionColor({1.f, 0.f, 0.f, 1.f});
    fade->SetUseColor(true);
    EXPECT_FALSE(material->HasProperty("_Color"));
    EXPECT_FALSE(material->HasProperty("_UseColor"));
    // The controller remembers the colour even when the material has no property to receive it.
    EXPECT_EQ(fade->TransitionColor(), eng::Color(1.f, 0.f, 0.f, 1.f));

    // Once the properties exist, with values unlike those set next, the same setters must reach
    // the material.
    material->SetColor("_Color", {0.f, 0.f, 0.f, 0.f});
    material->SetFloat("_UseColor", 0.f);
    fade->SetTransitionColor({0.f, 1.f, 0.f, 1.f});
    fade->SetUseColor(true);
    EXPECT_EQ(material->GetColor("_Color"), (std::array<float, 4>{0.f, 1.f, 0.f, 1.f}));
    EXPECT_FLOAT_EQ(material->GetFloat("_UseColor"), 1.f);

    fade->SetPatternTexture("Textures/Dots");
    fade->SetFadeBorder(0.25f);
    fade->SetNegative(true);
    fade->SetTransitionTexture("Textures/Stripes");
    EXPECT_EQ(material->GetTexture("_PatternTex"), "Textures/Dots");
    EXPECT_FLOAT_EQ(material->GetFloat("_FadeBorder"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Negative"), 1.f);
    EXPECT_EQ(material->GetTexture("_TranTex"), "Textures/Stripes");

    // Handing over a new material carries the present cover across: the fresh one reads 1 at once,
    // so swapping materials does not uncover the screen.
    fade->ForceTransition();
    auto other = std::make_shared<eng::Material>();
    fade->SetFadeMaterial(other);
    EXPECT_FLOAT_EQ(other->GetFloat("_Threshold"), 1.f);
}

// A plain fade in sets "_Negative" to 1. With pingPong on it leaves the property alone, so the 0
// set beforehand is still there after the first frame.
TEST_F(ScreenTransitions, PingPongLeavesTheDirectionToTheDesigners) {
    fade->pingPong = true;
    fade->SetNegative(false);
    fade->FadeIn(0.1f);
    Frame();
    EXPECT_FLOAT_EQ(material->GetFloat("_Negative"), 0.f);
}

}  // namespace
