/*
 * Checks that an interactive speaker keeps its animator flag, its particles and the music in step
 * with its on and off state. The fixture gives the speaker real components and names two sounds as
 * cues, and each test calls On or Off and reads the results back.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/ParticleSystem.h"
#include "shell/world/WorldComponents.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// A speaker with its animator and particles in the main scene, the shop music and the activity
// music being two looping sounds of the audio catalogue.
class Speaker : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        MakeGlobals();
        cues->shopMusic = "MAIN_THEME";
        cues->activityMusic = "RAIN_LOOP";
        eng::GameObject* object = eng::GameObject::Create("Speaker");
        speaker = object->AddComponent<InteractiveSpeaker>();
        animator = object->AddComponent<eng::Animator>();
        particles = eng::GameObject::Create("Notes", object)->AddComponent<eng::ParticleSystem>();
        speaker->animator = animator;
        speaker->particleSystem = particles;
    }
    // The lookup yields a source only while a sound of that name is playing.
    bool Playing(const char* music) const { return audio->GetAudioSourceOfCurrentAudioPlayingByName(music) != nullptr; }

    InteractiveSpeaker* speaker = nullptr;
    eng::Animator* animator = nullptr;
    eng::ParticleSystem* particles = nullptr;
};

TEST_F(Speaker, OnBouncesSparklesAndPlaysTheShopMusic) {
    speaker->On();
    engine->Step();
    EXPECT_TRUE(speaker->isOn);
    EXPECT_TRUE(animator->GetBool("On"));
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(Playing("MAIN_THEME"));
}

TEST_F(Speaker, OffStopsEverythingAndBringsTheActivityMusicBack) {
    speaker->On();
    engine->Step();
    speaker->Off();
    engine->StepFor(1.0);
    EXPECT_FALSE(speaker->isOn);
    EXPECT_FALSE(animator->GetBool("On"));
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_TRUE(Playing("RAIN_LOOP"));
}

// Off acts only on a speaker that is on. Without that condition, a stray Off would start the
// activity music.
TEST_F(Speaker, OffWhileOffChangesNothingAndStartsNoMusic) {
    animator->SetBool("On", true);   // a look the speaker did not give: Off must not touch it
    particles->Play();
    speaker->Off();
    engine->Step();
    EXPECT_TRUE(animator->GetBool("On"));
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(Playing("RAIN_LOOP"));
}

// The look is switched off by hand while the speaker still counts as on. On must therefore not
// return early for a speaker that is already on, and it restores the look at once, with no engine
// step.
TEST_F(Speaker, OnAgainWhileOnStillRestartsTheLook) {
    speaker->On();
    particles->Stop();
    animator->SetBool("On", false);
    speaker->On();
    EXPECT_TRUE(animator->GetBool("On"));
    EXPECT_TRUE(particles->isPlaying());
}

}  // namespace
}  // namespace bm::test
