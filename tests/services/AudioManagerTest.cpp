/*
 * Tests the audio manager below the facade: how it hands out sources and ids, when it refuses a
 * sound, and how fades run. Effects, music and adaptive layers use separate sets of sources but
 * share one id counter, and an id of 0 means nothing was played. A request either claims a source
 * or is refused without using up an id. Sources come back when a clip ends or a fade finishes,
 * which needs frames of about 0.05 s to pass.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"

namespace {

// Each call makes a new clip object, so a test that needs the same clip twice has to keep the
// pointer.
std::shared_ptr<eng::AudioClip> Clip(const std::string& name, float length = 1.f) {
    return std::make_shared<eng::AudioClip>(eng::AudioClip{name, length});
}

class AudioManagerSounds : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        MakeRoot();
    }
    // The distance is laid along the x axis. Together with the priority it ranks the sound:
    // distance divided by priority, where a larger result means less important.
    uint64_t Effect(float distance, int priority = 128, std::shared_ptr<eng::AudioClip> clip = nullptr) {
        return audio->PlayOneShotSound("SFX", clip ? clip : Clip("hit"), {distance, 0.f, 0.f}, 1.f, 1.f, 1.f, 500.f, priority);
    }
    uint64_t Music(const std::shared_ptr<eng::AudioClip>& clip, bool additive = false) {
        return audio->PlayMusicWithLoop("MUSIC", clip, {}, 1.f, 0.f, 1.f, 500.f, additive);
    }
    // A source keeps its Playing flag while it fades out, so this counts sources that are not yet
    // free, not just the current track.
    int BusyMusicSources() const {
        int n = 0;
        for (const auto& m : audio->MusicSourcesList()) n += m->Playing ? 1 : 0;
        return n;
    }
};

TEST_F(AudioManagerSounds, TheFirstIdIsTwoAndEachSoundTakesTheNext) {
    EXPECT_EQ(Effect(1.f), 2u);
    EXPECT_EQ(Music(Clip("theme")), 3u);
    EXPECT_EQ(audio->PlayAdaptiveSound("MUSIC", Clip("layer"), 1.f, 0.f), 4u);
    EXPECT_EQ(Effect(1.f), 5u);
}

TEST_F(AudioManagerSounds, NothingPlaysForAnUnknownTrackNoClipOrSilence) {
    EXPECT_EQ(audio->PlayOneShotSound("VOICES", Clip("hit"), {}, 1.f, 1.f, 1.f, 500.f), 0u);
    EXPECT_EQ(audio->PlayOneShotSound("SFX", nullptr, {}, 1.f, 1.f, 1.f, 500.f), 0u);
    EXPECT_EQ(audio->PlayOneShotSound("SFX", Clip("hit"), {}, 0.f, 1.f, 1.f, 500.f), 0u);
    // The start position of 11 s lies beyond the end of the 10 s clip, so there is nothing left to
    // play.
    EXPECT_EQ(audio->PlayMusicWithLoop("MUSIC", Clip("theme", 10.f), {}, 1.f, 0.f, 1.f, 500.f, false, 0.1f, 0.05f, 11.f), 0u);
    EXPECT_EQ(audio->PlayAdaptiveSound("SFX", Clip("layer"), 0.f, 0.f), 0u);
    EXPECT_EQ(Effect(1.f), 2u);   // the refusals took no id
}

TEST_F(AudioManagerSounds, AnEffectEndsWithItsClipAndFreesItsSource) {
    int finished = 0;
    const uint64_t id =
        audio->PlayOneShotSound("SFX", Clip("hit", 0.3f), {}, 1.f, 1.f, 1.f, 500.f, 128, false, true, [&] { ++finished; });
    EXPECT_TRUE(audio->IsPlaying(id));
    // Eight frames are about 0.4 s, enough for the 0.3 s clip to end and for the manager to
    // notice.
    Frames(8);
    EXPECT_FALSE(audio->IsPlaying(id));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(audio->Pool()[0]->Playing);
    EXPECT_FALSE(audio->Pool()[0]->gameObject->ActiveSelf());
    // Dropping the clip with the source matters, because a freed source must not be mistaken for
    // one that still plays it.
    EXPECT_EQ(audio->Pool()[0]->AudioSource->clip, nullptr);
}

TEST_F(AudioManagerSounds, ALoopingEffectPlaysUntilStoppedById) {
    const uint64_t id = audio->PlayOneShotSound("SFX", Clip("hum", 0.2f), {}, 1.f, 1.f, 1.f, 500.f, 128, true);
    // About 1 s passes, five times the clip's length, so without the loop flag the sound would
    // have ended.
    Frames(20);
    EXPECT_TRUE(audio->IsPlaying(id));
    EXPECT_TRUE(audio->Pool()[0]->AudioSource->isPlaying());
    audio->StopSound(id, 0.1f);
    Frames(4);
    EXPECT_FALSE(audio->IsPlaying(id));
    EXPECT_FALSE(audio->Pool()[0]->AudioSource->isPlaying());
}

TEST_F(AudioManagerSounds, TheEleventhEffectTakesOverTheLeastImportantOrIsRefused) {
    std::vector<uint64_t> ids;
    // The ids are stored by rising distance, so the last one belongs to the least important sound,
    // at 10/128.
    for (int d = 1; d <= 10; ++d) ids.push_back(Effect(static_cast<float>(d)));
    // At 20/128 the newcomer ranks below all ten, so it is refused and nothing is cut off.
    EXPECT_EQ(Effect(20.f), 0u);   // farther than every sound playing
    const uint64_t near = Effect(0.5f);
    EXPECT_NE(near, 0u);
    EXPECT_FALSE(audio->IsPlaying(ids.back()));   // the farthest no longer answers to its id
    for (size_t i = 0; i + 1 < ids.size(); ++i) EXPECT_TRUE(audio->IsPlaying(ids[i]));
    EXPECT_TRUE(audio->IsPlaying(near));
}

// A priority of 0 would divide by zero, so the divisor is held at 1 or more. A tie does not
// displace a busy sound; the newcomer must be strictly more important.
TEST_F(AudioManagerSounds, APriorityBelowTwoDividesTheDistanceByOne) {
    for (int i = 0; i < 10; ++i) Effect(1.f, 1);   // unimportance 1 each
    EXPECT_EQ(Effect(1.f, 0), 0u);                 // 1 again: no busy sound is less important
    EXPECT_NE(Effect(1.f, 128), 0u);               // 1/128: more important than all of them
}

TEST_F(AudioManagerSounds, WithoutAListenerNoEffectPlays) {
    eng::GameObject* alone = eng::GameObject::Create("Alone");
    auto* manager = alone->AddComponent<bm::AudioManager>();
    // The mixer is copied so that the second manager does not share its state with the one under
    // test elsewhere in the world.
    manager->_mixer = std::make_shared<eng::AudioMixer>(*audio->_mixer);
    manager->InitializeAudioManagement();
    // The listener is removed after initialisation, so the refusal shows that its absence is
    // noticed when a sound is requested. The frame that follows lets the destruction take effect.
    eng::Destroy(eng::FindObjectOfType<eng::AudioListener>()->gameObject());
    Frames(1);
    EXPECT_EQ(manager->PlayOneShotSound("SFX", Clip("hit"), {}, 1.f, 1.f, 1.f, 500.f), 0u);
}

TEST_F(AudioManagerSounds, TheMusicPlayingAlreadyIsNotStartedAgain) {
    // At 60 s the clip cannot end during the test, and the shared pointer makes the repeat request
    // truly the same track.
    const auto theme = Clip("theme", 60.f);
    ASSERT_NE(Music(theme), 0u);
    EXPECT_EQ(Music(theme), 0u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Not playing a new track since it's the same as the one running"), 1);
    EXPECT_EQ(BusyMusicSources(), 1);
    EXPECT_TRUE(audio->MusicSourcesList()[0]->AudioSource->isPlaying());
    EXPECT_NE(Music(theme, true), 0u);   // beside it, on request
    EXPECT_EQ(BusyMusicSources(), 2);
}

TEST_F(AudioManagerSounds, ASixthTrackWithinOneFadeOutIsRefused) {
    // No frame runs inside the loop, so the fades it starts cannot progress and each track holds
    // on to its source.
    for (int i = 0; i < 5; ++i) EXPECT_NE(Music(Clip("track" + std::to_string(i), 60.f)), 0u) << i;
    EXPECT_EQ(BusyMusicSources(), 5);   // four fading out, the last one playing
    EXPECT_EQ(Music(Clip("track5", 60.f)), 0u);
    // The refused request has told the last one to fade out too: 0.1 every 0.05 s frees them all.
    Frames(15);
    EXPECT_EQ(BusyMusicSources(), 0);
    EXPECT_NE(Music(Clip("track5", 60.f)), 0u);
}

TEST_F(AudioManagerSounds, AnUnknownTrackReadsTheLowestVolume) {
    // This is the lowest finite float. Zero could not mark an unknown track, because 0 dB is a
    // real level, as the next check shows.
    EXPECT_EQ(audio->GetTrackVolume("VOICES"), -3.4028235e38f);
    EXPECT_EQ(audio->GetTrackVolume("MUSIC"), 0.f);
    EXPECT_EQ(audio->GetAudioGroupFromTrackName("VOICES"), nullptr);
    ASSERT_NE(audio->GetAudioGroupFromTrackName("SFX"), nullptr);
    EXPECT_EQ(audio->GetAudioGroupFromTrackName("SFX")->name, "SFX");
}

TEST_F(AudioManagerSounds, TrackFadesRunOnUnscaledTime) {
    // With the time scale at 0, a fade driven by game time would stand still.
    eng::Time::SetTimeScale(0.f);
    audio->SetTrackVolume("MUSIC", -40.f, 1.f);
    Frames(10);
    // Ten frames cover half of the 1 s fade. Each frame moves the level by 2 dB, so the tolerance
    // is tighter than one step.
    EXPECT_NEAR(audio->GetTrackVolume("MUSIC"), -20.f, 0.5f);
    Frames(12);
    EXPECT_FLOAT_EQ(audio->GetTrackVolume("MUSIC"), -40.f);
}

TEST_F(AudioManagerSounds, AnImmediateVolumeStopsARunningFade) {
    audio->SetTrackVolume("SFX", -60.f, 1.f);
    Frames(5);
    audio->SetTrackVolume("SFX", -5.f);
    EXPECT_FLOAT_EQ(audio->GetTrackVolume("SFX"), -5.f);
    // Thirty frames outlast the first fade. Had it survived, it would have pulled the track down
    // to -60 by now.
    Frames(30);
    EXPECT_FLOAT_EQ(audio->GetTrackVolume("SFX"), -5.f);
}

TEST_F(AudioManagerSounds, AReplacedAdaptiveLayerFadesOutWhenItAsksTo) {
    const uint64_t first = audio->PlayAdaptiveSound("MUSIC", Clip("drums", 30.f), 1.f, 0.f, true, 0.f, true);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "fade"), 1);
    // The id of the first layer goes in last and names the one to be replaced.
    const uint64_t second = audio->PlayAdaptiveSound("MUSIC", Clip("bass", 30.f), 1.f, 0.f, false, 0.f, true, first);
    EXPECT_NE(second, 0u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "audio changing"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Changing now"), 1);
    Frames(110);   // 100 steps of 0.01, one a frame at most
    EXPECT_FALSE(audio->AdaptiveSources()[0]->Playing);
    // Taking off 0.01 a hundred times can end slightly below zero in floating point, so the check
    // is not for exact equality.
    EXPECT_LE(audio->AdaptiveSources()[0]->AudioSource->volume, 0.f);
    EXPECT_TRUE(audio->AdaptiveSources()[1]->Playing);
}

TEST_F(AudioManagerSounds, ASecondInitialisationKeepsTheSourcesAndTheIds) {
    const uint64_t playing = Effect(1.f);
    audio->InitializeAudioManagement();
    EXPECT_EQ(audio->Pool().size(), 10u);
    // A second set of sources would show up as extra children here, even if the pool list itself
    // were rebuilt at the same size.
    EXPECT_EQ(audio->gameObject()->ChildCount(), 19);
    EXPECT_TRUE(audio->IsPlaying(playing));
    EXPECT_EQ(Effect(1.f), playing + 1);
}

}  // namespace
