/*
 * Follows volumes from the saved settings to the mixer tracks. The fixture adds a
 * ProjectAudioManager and runs a frame so that the saved values are applied; tests then save or
 * duck a volume, step through the fade and read the tracks in decibels.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/shell/SpineTestSupport.h"

namespace {

class SoundCues : public bm::test::SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        cues = eng::GameObject::Create("Cues")->AddComponent<bm::ProjectAudioManager>();
        engine->Step();   // its first frame applies the saved volumes at the frame's end
    }
    float Music() const { return audio->GetTrackVolume("MUSIC"); }
    float Effects() const { return audio->GetTrackVolume("SFX"); }
};

TEST_F(SoundCues, SavedVolumesReachTheMixerThroughTheCurveAtStart) {
    // The mixer rule is 80 times the loudness minus 80, so 0.75 gives 60 - 80 = -20.
    EXPECT_NEAR(Music(), -20.f, 1e-3f);   // 0.75 on the identity curve
    EXPECT_NEAR(Effects(), -20.f, 1e-3f);
}

struct DecibelCase {
    float loudness;
    float decibels;
};
void PrintTo(const DecibelCase& c, std::ostream* os) { *os << "loudness " << c.loudness; }
class Decibels : public ::testing::TestWithParam<DecibelCase> {};
// Loudness is held within 0 to 1 first: -0.1 gives -80 like 0, and 1.3 gives 0 like 1.
TEST_P(Decibels, FollowTheMixerRule) { EXPECT_FLOAT_EQ(bm::ProjectAudioManager::ToDecibels(GetParam().loudness), GetParam().decibels); }
INSTANTIATE_TEST_SUITE_P(Table, Decibels,
                         ::testing::Values(DecibelCase{-0.1f, -80.f}, DecibelCase{0.f, -80.f}, DecibelCase{0.5f, -40.f},
                                           DecibelCase{1.f, 0.f}, DecibelCase{1.3f, 0.f}));

TEST_F(SoundCues, DuckingFadesToThePartOfTheSavedVolumeAndBack) {
    cues->ToggleToLowVolumeMusic(true);
    engine->StepFor(0.1);
    EXPECT_GT(Music(), -41.f);   // still on its way down
    engine->StepFor(0.3);
    // 0.4875 is 0.65 of the saved 0.75, which comes to 39 - 80 = -41 dB. Ducking from the ducked
    // level would end lower.
    EXPECT_NEAR(Music(), 80.f * 0.4875f - 80.f, 1e-2f);
    cues->ToggleToLowVolumeMusic(true);   // a second duck starts from the saved volume again
    engine->StepFor(0.4);
    EXPECT_NEAR(Music(), -41.f, 1e-2f);
    cues->ToggleToLowVolumeMusic(false);
    engine->StepFor(0.4);
    EXPECT_NEAR(Music(), -20.f, 1e-2f);
}

TEST_F(SoundCues, SavingAVolumeAppliesItAtOnceAndKeepsIt) {
    cues->SaveSFXValue(0.5f);
    EXPECT_NEAR(Effects(), -40.f, 1e-3f);
    EXPECT_FLOAT_EQ(cues->GetSFXValue(), 0.5f);
    cues->SaveMusicValue(0.f);
    // A part of zero is still zero, so ducking silent music stays at the -80 floor.
    cues->ToggleToLowVolumeMusic(true);
    engine->StepFor(0.4);
    EXPECT_FLOAT_EQ(Music(), -80.f);
}

TEST_F(SoundCues, WithoutAnObjectNamedQuarnNothingIsSet) {
    // The rename comes after the start volumes were applied, so the track stays at -20 and the
    // saved 0.5 does not bring it to -40.
    quarn->gameObject()->name = "Elsewhere";
    cues->SaveMusicValue(0.5f);
    cues->ToggleToLowVolumeMusic(true);
    engine->StepFor(0.4);
    EXPECT_NEAR(Music(), -20.f, 1e-3f);
    EXPECT_FLOAT_EQ(cues->GetMusicValue(), 0.5f);   // saved all the same
}

}  // namespace
