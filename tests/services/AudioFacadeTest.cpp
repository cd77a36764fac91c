/*
 * Drives the audio facade and checks what reaches the pooled sources, the music sources, the track
 * volumes and the log. Two tables cover volume: one stores values before the root is made, the
 * other sets normalized levels afterwards. The other tests share a fixture that makes the root
 * during set-up, so a preference they write later takes effect through a new Init or through a
 * call that reads it. Simulated frames of about 0.05 s move time on, so every wait for a fade or a
 * clip end is a frame count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

using bm::ACollectionGroup;
using bm::ToolAudioManager;

// Stored levels map linearly onto decibels, 0 to -80 and 1 to 0, so 0.5 gives -40. Values outside
// that range are held at its ends: 1.5 gives 0 and -0.2 gives -80.
struct StoredCase {
    const char* name;
    // An empty value leaves both keys unwritten, which is not the same as storing 0: the first
    // gives 0 dB, the second -80.
    std::optional<float> stored;   // both groups
    float decibels;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredVolumes : public servicestest::ServicesWorld, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredVolumes, SetBothTracksAtStartUp) {
    const StoredCase c = GetParam();
    if (c.stored) {
        // The keys have to be written before MakeRoot, because the start-up it runs is what
        // applies them to the tracks.
        eng::PlayerPrefs::SetFloat("MUSIC", *c.stored);
        eng::PlayerPrefs::SetFloat("SFX", *c.stored);
    }
    MakeRoot();
    EXPECT_FLOAT_EQ(facade->GetVolumeForTrack(ACollectionGroup::MUSIC), c.decibels);
    EXPECT_FLOAT_EQ(facade->GetVolumeForTrack(ACollectionGroup::SFX), c.decibels);
    // The level getter hands back the stored number without clamping, so 1.5 stays 1.5. With
    // nothing stored it gives 0, although the track itself is at 0 dB.
    EXPECT_FLOAT_EQ(facade->GetVolumeLevelForTrack(ACollectionGroup::MUSIC), c.stored.value_or(0.f));
}

INSTANTIATE_TEST_SUITE_P(Table, StoredVolumes,
                         ::testing::Values(StoredCase{"None", std::nullopt, 0.f}, StoredCase{"Full", 1.f, 0.f},
                                           StoredCase{"Above", 1.5f, 0.f}, StoredCase{"Half", 0.5f, -40.f},
                                           StoredCase{"Zero", 0.f, -80.f}, StoredCase{"Below", -0.2f, -80.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Normalized volumes use 20 x log10(volume): 0.1 gives -20 and 0.5 gives -6.02, where the stored
// scale would give -40. The logarithm has no value at zero or below, so those inputs land on the
// -80 floor.
struct NormalCase {
    float volume;
    float decibels;
};
void PrintTo(const NormalCase& c, std::ostream* os) { *os << "volume " << c.volume; }

class NormalizedVolume : public servicestest::ServicesWorld, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(NormalizedVolume, IsTwentyLogTen) {
    MakeRoot();
    // No frame runs between this call and the read below, so a last argument of 0 has to set the
    // level at once.
    facade->SetNormalizedVolumeLevelForTrack(ACollectionGroup::SFX, GetParam().volume, 0.f);
    // The tolerance covers the rounding in the table: 20 x log10(0.5) is -6.0206.
    EXPECT_NEAR(facade->GetVolumeForTrack(ACollectionGroup::SFX), GetParam().decibels, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, NormalizedVolume,
                         ::testing::Values(NormalCase{0.f, -80.f}, NormalCase{-1.f, -80.f}, NormalCase{0.1f, -20.f},
                                           NormalCase{0.5f, -6.02f}, NormalCase{1.f, 0.f}));

class AudioFacade : public servicestest::ServicesWorld {
protected:
    // The base has to build the world first, since MakeRoot puts the services into it.
    void SetUp() override {
        ServicesWorld::SetUp();
        MakeRoot();
    }
    // The pool sources playing the clip, and whether each loops.
    std::vector<bool> Effects(const std::string& clip) const {
        // Results follow pool order, so two sources playing the same clip can be told apart by
        // position.
        std::vector<bool> loops;
        for (const auto& item : audio->Pool())
            if (item->AudioSource->isPlaying() && item->AudioSource->clip && item->AudioSource->clip->name == clip)
                loops.push_back(item->AudioSource->loop);
        return loops;
    }
    // This reads the manager's Playing flag, not the source's own state, so a source that is still
    // fading out counts as playing.
    bool MusicPlaying(const std::string& clip) const {
        for (const auto& item : audio->MusicSourcesList())
            if (item->Playing && item->AudioSource->clip && item->AudioSource->clip->name == clip) return true;
        return false;
    }
};

// The entry is marked as looping, but the one-shot call overrides that with a single play. Both
// sounds use the same clip, so the loop flags are what tells them apart.
TEST_F(AudioFacade, AOneShotOfALoopingEntryPlaysOnceWhileTheEffectFormLoops) {
    facade->PlaySoundOneShotByName("RAIN_LOOP", true);
    EXPECT_EQ(Effects("rain"), (std::vector<bool>{false}));
    facade->PlaySFXByName("RAIN_LOOP");
    EXPECT_EQ(Effects("rain"), (std::vector<bool>{false, true}));
    // After about 1 s the one-shot has ended and given up its source, which leaves the looping one
    // alone in the list.
    Frames(20);   // well past the clip's 0.5 s
    EXPECT_EQ(Effects("rain"), (std::vector<bool>{true}));
}

TEST_F(AudioFacade, AnUnknownNamePlaysNothing) {
    facade->PlaySoundOneShotByName("THUNDER", true);
    EXPECT_EQ(facade->PlaySoundWithLoopByName("THUNDER", false), 0u);
    // Both calls log the error, so a missing name is reported whichever way it was asked for. The
    // looping form also returns 0, the id that means nothing plays.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Audio THUNDER doesn't exist"), 2);
    for (const auto& item : audio->Pool()) EXPECT_FALSE(item->Playing);
}

TEST_F(AudioFacade, MusicByNameLoopsAndCanBeFound) {
    // Lower case here and upper case below reach the same entry, so callers need not match the
    // case of the name.
    const uint64_t id = facade->PlaySoundWithLoopByName("main_theme", false);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(MusicPlaying("main_theme"));
    Frames(10);
    // Ten frames are about 0.5 s, and the tolerance allows for one frame more or less.
    EXPECT_NEAR(facade->GetCurrentTimeForMusic("MAIN_THEME"), 0.5f, 0.06f);
    EXPECT_NE(facade->GetAudioSourceOfAudioPlayingByName("MAIN_THEME"), nullptr);
    facade->StopMusic();
    // Thirty frames, about 1.5 s, leave room for a fade-out before the music source is released.
    Frames(30);
    EXPECT_FALSE(MusicPlaying("main_theme"));
}

TEST_F(AudioFacade, ACallbackSoundScalesByTheStoredGroupVolume) {
    // The root exists already, so this value can reach the sound only if the call reads the
    // preference when it plays.
    eng::PlayerPrefs::SetFloat("SFX", 0.5f);
    int done = 0;
    ASSERT_NE(facade->PlaySoundWithCallback("BUTTON_CLICK", [&] { ++done; }), 0u);
    EXPECT_FLOAT_EQ(audio->Pool()[0]->AudioSource->volume, 0.4f);   // 0.5 stored x 0.8 of the entry
    // Six frames, about 0.3 s, outlast the click. The callback must have run exactly once by then.
    Frames(6);
    EXPECT_EQ(done, 1);
}

// One outdated entry point with the message it must log. The call is stored as a function taking
// the facade, because the table is built before any test world exists.
struct ObsoleteCase {
    const char* text;
    std::function<void(ToolAudioManager&)> call;
    bool music;   // plays the theme as music, else the open sound as an effect
};
void PrintTo(const ObsoleteCase& c, std::ostream* os) { *os << c.text; }

class ObsoleteEntryPoints : public AudioFacade, public ::testing::WithParamInterface<ObsoleteCase> {};

TEST_P(ObsoleteEntryPoints, LogTheirWordsEveryTimeAndStillPlay) {
    const ObsoleteCase& c = GetParam();
    // The second round shows that the message is logged on each call and not just the first time.
    for (int call = 1; call <= 2; ++call) {
        c.call(*facade);
        EXPECT_EQ(log->Count(eng::LogLevel::Error, c.text), call);
    }
    // Effects add up, so two calls leave two sources on the clip. For music one source playing the
    // theme is enough, whatever the second call did.
    if (c.music) EXPECT_TRUE(MusicPlaying("main_theme"));
    else EXPECT_EQ(Effects("menu_open").size(), 2u);
}

// The collection arguments, such as "any" or Miaus for the theme, do not match the sound on
// purpose: the clip name alone decides what plays.
INSTANTIATE_TEST_SUITE_P(
    Table, ObsoleteEntryPoints,
    ::testing::Values(
        ObsoleteCase{"'ToolAudioManager.PlayMusic(string)' is obsolete: 'Use PlaySoundWithLoopByName instead.'",
                     [](ToolAudioManager& f) { f.PlayMusic("MAIN_THEME"); }, true},
        ObsoleteCase{"'ToolAudioManager.PlayLoopedSoundFromCollection(string, string)' is obsolete: 'Use "
                     "PlaySoundWithLoopByName instead.'",
                     [](ToolAudioManager& f) { f.PlayLoopedSoundFromCollection("any", "MAIN_THEME"); }, true},
        ObsoleteCase{"'ToolAudioManager.PlayLoopedSoundFromCollection(ACollectionType, string)' is obsolete: 'Use "
                     "PlaySoundWithLoopByName instead.'",
                     [](ToolAudioManager& f) { f.PlayLoopedSoundFromCollection(bm::ACollectionType::Miaus, "MAIN_THEME"); },
                     true},
        ObsoleteCase{"'ToolAudioManager.PlaySFXByName(ACollectionType, string)' is obsolete: 'Use PlaySoundOneShotByName "
                     "instead.'",
                     [](ToolAudioManager& f) { f.PlaySFXByName(bm::ACollectionType::SFX, "MENU_OPEN"); }, false},
        ObsoleteCase{"'ToolAudioManager.PlaySoundFromCollection(string, string)' is obsolete: 'Use PlaySoundOneShotByName "
                     "instead.'",
                     [](ToolAudioManager& f) { f.PlaySoundFromCollection("any", "MENU_OPEN"); }, false},
        ObsoleteCase{"'ToolAudioManager.PlaySoundFromCollection(ACollectionType, string)' is obsolete: 'Use "
                     "PlaySoundOneShotByName instead.'",
                     [](ToolAudioManager& f) { f.PlaySoundFromCollection(bm::ACollectionType::SFX, "MENU_OPEN"); }, false}));

TEST_F(AudioFacade, TheObsoleteLoopStopLogsAndStops) {
    // The sound is started on the manager directly, as a looping effect, so that it cannot end by
    // itself before the stop is checked.
    const uint64_t id = audio->PlayOneShotSound("SFX", eng::LoadClip("Audio/Clips/rain"), {}, 1.f, 0.f, 1.f, 500.f, 128, true);
    facade->StopLoopedSound(id, 0.1f);
    EXPECT_EQ(log->Count(eng::LogLevel::Error,
                         "'ToolAudioManager.StopLoopedSound(ulong, float)' is obsolete: 'Use StopAdaptiveSound instead.'"),
              1);
    // Four frames, about 0.2 s, cover the 0.1 s fade.
    Frames(4);
    EXPECT_FALSE(audio->IsPlaying(id));
}

TEST_F(AudioFacade, ASecondInitReappliesTheStoredVolumesOnTheSameSources) {
    // The track is moved off its stored level first, so the -60 below can come only from Init
    // applying the preference again: -80 + 0.25 x 80.
    facade->SetVolumeLevelForTrack(ACollectionGroup::MUSIC, -30.f, 0.f);
    eng::PlayerPrefs::SetFloat("MUSIC", 0.25f);
    const uint64_t first = facade->PlayAudioClip(eng::LoadClip("Audio/Clips/button_click"));
    facade->Init();
    EXPECT_FLOAT_EQ(facade->GetVolumeForTrack(ACollectionGroup::MUSIC), -60.f);
    EXPECT_EQ(audio->Pool().size(), 10u);
    // The next id follows on from the one handed out before Init, so the counter was not reset and
    // older ids stay unambiguous.
    EXPECT_EQ(facade->PlayAudioClip(eng::LoadClip("Audio/Clips/button_click")), first + 1);
}

}  // namespace

namespace {

class AudioFacadeSources : public AudioFacade {};

TEST_F(AudioFacadeSources, AMusicSourceMovedUnderAnotherObjectIsReplacedAndPlaysThere) {
    eng::GameObject* speaker = eng::GameObject::Create("Radio");
    eng::AudioSource* moved = facade->SetMusicAudioObjectInNewParent("MAIN_THEME", speaker, false);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->gameObject()->Parent(), speaker);
    EXPECT_FALSE(moved->isPlaying());   // stopped, clip kept, until asked to play there
    EXPECT_EQ(moved->clip->name, "main_theme");
    // The count includes the replacement: the moved source stays listed and a new one joins it, so
    // the manager loses no music source.
    EXPECT_EQ(audio->MusicSourcesList().size(), 6u);
    facade->PlayNewParentedSound("MAIN_THEME");
    EXPECT_TRUE(moved->isPlaying());
}

TEST_F(AudioFacadeSources, ChangingMusicFadesTheOldClipOutAndTheNewOneIn) {
    facade->PlaySoundWithLoopByName("MAIN_THEME", false);
    eng::AudioSource* source = facade->GetAudioSourceOfAudioPlayingByName("MAIN_THEME");
    ASSERT_NE(source, nullptr);
    facade->ChangeMusicWithInterpolation("MAIN_THEME", "RAIN_LOOP", 0.3f);
    // After about 0.15 s the 0.3 s fade-out is half done, so the volume has dropped but the clip
    // has not been swapped yet.
    Frames(3);
    EXPECT_LT(source->volume, 0.7f);
    EXPECT_EQ(source->clip->name, "main_theme");
    // Now about 0.4 s have passed. The same source carries the new clip, so the pointer taken at
    // the start stays valid for the whole change.
    Frames(5);
    EXPECT_EQ(source->clip->name, "rain");
    EXPECT_TRUE(source->isPlaying());
    const float rising = source->volume;
    Frames(4);
    EXPECT_GT(source->volume, rising);
    Frames(30);   // 0.3 s / 0.3 a second: the rise to 1 takes a second
    EXPECT_GE(source->volume, 1.f);
}

TEST_F(AudioFacadeSources, ADownwardRampStopsTheSource) {
    facade->PlaySoundWithLoopByName("MAIN_THEME", false);
    // The pointer is taken while the theme plays and kept, so the source can still be inspected
    // once it has stopped.
    eng::AudioSource* source = facade->GetAudioSourceOfAudioPlayingByName("MAIN_THEME");
    facade->ChangeVolumeOfCurrentAudioPlaying("MAIN_THEME", false, 0.f, 0.5f);
    // Twelve frames are about 0.6 s, just past the 0.5 given to the ramp. Reaching zero must also
    // stop the source, not leave it running silently.
    Frames(12);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.f);
}

}  // namespace
