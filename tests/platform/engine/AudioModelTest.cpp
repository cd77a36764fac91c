/*
 * Checks the audio model without sound output: a mixer parsed from JSON, sources advanced by a
 * stepped engine, and clips loaded from a temporary data folder. The source tests share a fixture
 * that gives a one-second clip to a source; each test calls Play, and playback then moves only as
 * the engine is stepped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "tests/testmain/TestKit.h"

namespace {

TEST(AudioMixerModel, FindsGroupsInOrderAndKeepsExposedDecibels) {
    const eng::Json json = eng::Json::parse(
        R"({"groups": ["Master", "SFX", "MUSIC", "SFX_UI"], "exposedParameters": {"SFX": 0, "MUSIC": -10}})");
    eng::AudioMixer mixer = json.get<eng::AudioMixer>();
    const auto all = mixer.FindMatchingGroups("");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->name, "Master");
    EXPECT_EQ(all[3]->name, "SFX_UI");
    EXPECT_EQ(mixer.FindMatchingGroups("SFX").size(), 2u);

    // Starts at a value neither parameter holds, so a GetFloat that returned true without writing
    // would show.
    float db = 1.f;
    EXPECT_TRUE(mixer.GetFloat("MUSIC", db));
    EXPECT_FLOAT_EQ(db, -10.f);
    EXPECT_TRUE(mixer.SetFloat("SFX", -95.5f));   // not clamped
    EXPECT_TRUE(mixer.GetFloat("SFX", db));
    EXPECT_FLOAT_EQ(db, -95.5f);
    // Master is a group but is not among the exposed parameters, so being a group is not enough to
    // be set.
    EXPECT_FALSE(mixer.SetFloat("Master", 0.f));
    EXPECT_FALSE(mixer.GetFloat("Voices", db));
}

class AudioSourceModel : public ::testing::Test {
protected:
    void SetUp() override {
        source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
        source->clip = std::make_shared<eng::AudioClip>(eng::AudioClip{"ding", 1.0f});
    }
    // Built before SetUp runs, so the engine exists when the speaker object is created.
    eng::Engine engine{{.stepped = true, .stepSeconds = 0.1}};
    eng::AudioSource* source = nullptr;
};

TEST_F(AudioSourceModel, StopsAtTheEndOfItsClipOnUnscaledTime) {
    // With scaled time standing still, only unscaled time can carry the clip to its end: 0.85 s
    // falls short of 1.0, a further 0.2 s passes it.
    eng::Time::SetTimeScale(0.f);
    source->Play();
    engine.StepFor(0.85);
    EXPECT_TRUE(source->isPlaying());
    engine.StepFor(0.2);
    EXPECT_FALSE(source->isPlaying());
    eng::Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceModel, ALoopWrapsAndPlaysOn) {
    source->loop = true;
    source->Play();
    engine.StepFor(2.55);
    EXPECT_TRUE(source->isPlaying());
    // 2.55 s is two full passes of the clip plus 0.55; rounded up to whole 0.1 s steps it is 0.6,
    // and the tolerance admits both.
    EXPECT_NEAR(source->time, 0.6f, 0.06f);
}

TEST_F(AudioSourceModel, AnInactiveSourceDoesNotPlayAndSwitchingOffStopsIt) {
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Capture begins after the deactivation, so the one warning counted comes from the second
    // Play.
    const auto log = eng::LogCapture::Start();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "disabled audio source"), 1);
    log->Stop();
}

TEST(AudioClipResource, TakesItsNameFromItsPath) {
    eng::test::TempDir dir("bm-clip");
    eng::test::WriteFile(dir.path() / "Audio/Clips/menu_open.json", R"({"length": 0.4})");
    // Has a name but no length, and loading it gives null.
    eng::test::WriteFile(dir.path() / "Audio/Clips/broken.json", R"({"name": "x"})");
    eng::Resources::SetDataRoot(dir.path());
    const auto clip = eng::LoadClip("Audio/Clips/menu_open");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "menu_open");
    EXPECT_FLOAT_EQ(clip->length, 0.4f);
    EXPECT_EQ(clip, eng::LoadClip("Audio/Clips/menu_open"));   // one clip, shared
    const auto log = eng::LogCapture::Start();
    EXPECT_EQ(eng::LoadClip("Audio/Clips/broken"), nullptr);
    log->Stop();
    eng::Resources::UnloadAll();
}

}  // namespace
