/*
 * Tests random blocks whose draws can be repeated. A block saves its seed, the number of draws
 * made and the date of its last regeneration as one JSON record in the preferences. A new block
 * for the same key reads that record and takes a new seed if the span since that date has passed,
 * the clock has gone back before it, or the record cannot be read. Each draw moves the step on by
 * one, and SetSeedStep returns to a step by replaying the draws from the seed. The tests therefore
 * look at both the block in memory and the record in the store, and move the game time between
 * blocks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "narrative/engine/QuarnRandom.h"
#include "platform/core/Log.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

// The block's own key, "Activities", follows the prefix, so this must match the name used in Make.
constexpr const char* PrefKey = "RandomBlock_Activities";

class RandomBlocks : public NarrativeWorld {
protected:
    void SetUp() override {
        NarrativeWorld::SetUp();
        QuarnRandom::ResetForTests();
    }
    // The registry is emptied while the world beneath is still up, because a block that goes with
    // a change waiting writes it to the preferences.
    void TearDown() override {
        QuarnRandom::ResetForTests();
        NarrativeWorld::TearDown();
    }
    // The constructor reports through a reference whether it regenerated. The local flag takes
    // that report, so callers who don't need it can leave the pointer null.
    static std::shared_ptr<QuarnRandom::Block> Make(eng::TimeSpan span, bool* reached = nullptr, bool everyStep = false) {
        bool flag = false;
        auto block = std::make_shared<QuarnRandom::Block>("Activities", span, flag, everyStep);
        if (reached) *reached = flag;
        return block;
    }
    // Reads the stored text and not the block, so it shows what a new process would find.
    static nlohmann::json Saved() { return nlohmann::json::parse(eng::PlayerPrefs::GetString(PrefKey)); }
    // A mix of every draw kind, so replays must count calls, not generator words.
    static std::vector<double> Draws(QuarnRandom::Block& block, int k) {
        // Integer draws are widened to double so that one vector holds every kind; 32-bit integers
        // convert exactly, so runs can be compared with ==.
        std::vector<double> values;
        for (int i = 0; i < k; ++i) {
            switch (i % 4) {
                case 0: values.push_back(block.Value()); break;
                case 1: values.push_back(block.Range(0, 7)); break;
                case 2: values.push_back(block.Next()); break;
                default: values.push_back(block.Next(1000)); break;
            }
        }
        return values;
    }
};

TEST_F(RandomBlocks, AFreshInstallMakesANineDigitSeedAtStepZeroAndStoresTheGameTime) {
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(PrefKey));
    bool reached = false;
    auto block = Make(eng::TimeSpan::FromHours(1), &reached);
    EXPECT_TRUE(reached);
    // Nine digits without a leading zero leave 900 million possible seeds.
    EXPECT_GE(block->Seed(), 100000000);
    EXPECT_LE(block->Seed(), 999999999);
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["seed"], block->Seed());
    EXPECT_EQ(saved["lastStep"], 0);
    EXPECT_EQ(saved["lastRegenerationDate"], "2024-03-05 09:30:00.0000000");
    // Exactly three members, so an addition to the saved form shows up here.
    EXPECT_EQ(saved.size(), 3u);
    EXPECT_EQ(block->LastRegenerationDate(), NTimeManager::CurrentTime());

    // Within the span the seed stays and nothing is reported.
    SetGameTime(eng::DateTime(2024, 3, 5, 10, 29, 59));
    // At 10:29:59 the hour that began at 09:30 has one second left. This second block gets its
    // seed from the record, not from the first block.
    auto again = Make(eng::TimeSpan::FromHours(1), &reached);
    EXPECT_FALSE(reached);
    EXPECT_EQ(again->Seed(), block->Seed());
    EXPECT_EQ(again->LeftTimeForRegeneration(), eng::TimeSpan::FromSeconds(1));
}

TEST_F(RandomBlocks, SeedsAreNineDigitsWithoutALeadingZero) {
    for (int i = 0; i < 50; ++i) {
        bool reached = false;
        auto block = Make(eng::TimeSpan::Zero(), &reached);   // a zero span always regenerates
        ASSERT_TRUE(reached);
        // The seed is a number, so a leading zero would show as a text shorter than nine
        // characters.
        EXPECT_EQ(std::to_string(block->Seed()).size(), 9u) << block->Seed();
    }
}

TEST_F(RandomBlocks, SetSeedStepReplaysTheDrawsOfAnEarlierRunAlsoInANewProcess) {
    auto block = Make(eng::TimeSpan::FromHours(1));
    const std::vector<double> run = Draws(*block, 30);
    EXPECT_EQ(block->LastStep(), 30);
    EXPECT_EQ(Saved()["lastStep"], 30);

    // Covers the start, the first step, the middle and the last draw. From 13 the replay makes 17
    // draws, and the first is a Range because 13 % 4 is 1. Each round ends at step 30 again, which
    // the check after the restart relies on.
    for (int n : {0, 1, 13, 29}) {
        block->SetSeedStep(n);
        EXPECT_EQ(block->LastStep(), n);
        // Draws(…) starts its mix at kind 0, so compare against a run whose kinds line up.
        std::vector<double> again;
        for (int i = n; i < 30; ++i) {
            switch (i % 4) {
                case 0: again.push_back(block->Value()); break;
                case 1: again.push_back(block->Range(0, 7)); break;
                case 2: again.push_back(block->Next()); break;
                default: again.push_back(block->Next(1000)); break;
            }
        }
        EXPECT_EQ(again, std::vector<double>(run.begin() + n, run.end())) << "from step " << n;
    }

    // A new process: the store is read anew, the registry and generator are gone.
    const int32_t seed = block->Seed();
    // The block and the registry go before the preferences are closed, so the later block has only
    // the stored record to work from.
    block.reset();
    QuarnRandom::ResetForTests();
    eng::PlayerPrefs::Close();
    // Starts as true, so the false below must come from Make.
    bool reached = true;
    auto later = Make(eng::TimeSpan::FromHours(1), &reached);
    EXPECT_FALSE(reached);
    EXPECT_EQ(later->Seed(), seed);
    EXPECT_EQ(later->LastStep(), 30);   // the saved step stays until SetSeedStep
    later->SetSeedStep(0);
    // The whole run comes back from the seed alone; no drawn value is stored.
    EXPECT_EQ(Draws(*later, 30), run);
}

TEST_F(RandomBlocks, DrawsStayInTheirRangesAndEachCountsOneStep) {
    auto block = Make(eng::TimeSpan::FromHours(1));
    for (int i = 0; i < 100; ++i) {
        // The upper end is exclusive, so Range(0, 1) can only give 0. It still counts as a step,
        // which the total below depends on.
        EXPECT_EQ(block->Range(0, 1), 0);
        const double v = block->Value();
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
        const int r = block->Range(3, 8);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 8);
    }
    // Three draws in each of 100 rounds.
    EXPECT_EQ(block->LastStep(), 300);
}

TEST_F(RandomBlocks, TheClockSetBackBeforeTheRegenerationDateRegenerates) {
    auto block = Make(eng::TimeSpan::FromHours(1));
    Draws(*block, 5);
    const int32_t seed = block->Seed();
    // One second before the stored date. The elapsed time is -1 s, which is less than the hour, so
    // a check of the span alone would keep the old seed; a clock set back needs a case of its own.
    SetGameTime(eng::DateTime(2024, 3, 5, 9, 29, 59));
    bool reached = false;
    auto back = Make(eng::TimeSpan::FromHours(1), &reached);
    EXPECT_TRUE(reached);
    EXPECT_EQ(back->LastStep(), 0);
    EXPECT_EQ(back->LastRegenerationDate(), eng::DateTime(2024, 3, 5, 9, 29, 59));
    // One seed in 900 million may come out the same; the stored date and step show the regeneration.
    (void)seed;

    // The date is now 09:29:59, so the hour ended at 10:29:59 and has been over for one second.
    SetGameTime(eng::DateTime(2024, 3, 5, 10, 30, 0));
    auto late = Make(eng::TimeSpan::FromHours(1), &reached);
    EXPECT_TRUE(reached);
    EXPECT_EQ(late->LastRegenerationDate(), eng::DateTime(2024, 3, 5, 10, 30, 0));
}

TEST_F(RandomBlocks, TheSpanCanComeFromADateOrFromTheSavedDate) {
    // The block is dropped at once; the blocks below work from the record it leaves in the
    // preferences.
    Make(eng::TimeSpan::FromHours(1));   // regenerated at 09:30
    bool reached = true;
    eng::DateTime seen;
    // The function is given the saved date and returns the span, so a caller can let the span
    // depend on when the last regeneration was. 45 minutes from 09:30 is 10:15, which is still
    // ahead.
    QuarnRandom::Block byFunction("Activities", [&](const eng::DateTime& last) {
        seen = last;
        return eng::TimeSpan::FromMinutes(45);
    }, reached);
    EXPECT_EQ(seen, eng::DateTime(2024, 3, 5, 9, 30, 0));
    EXPECT_FALSE(reached);
    EXPECT_EQ(byFunction.TimeBetweenRegeneration(), eng::TimeSpan::FromMinutes(45));

    // A date is turned into the span from now until then: 09:40 seen from 09:30 leaves ten
    // minutes.
    QuarnRandom::Block byDate("Activities", eng::DateTime(2024, 3, 5, 9, 40, 0), reached);
    EXPECT_FALSE(reached);
    EXPECT_EQ(byDate.LeftTimeForRegeneration(), eng::TimeSpan::FromMinutes(10));
    SetGameTime(eng::DateTime(2024, 3, 5, 9, 40, 0));
    // At exactly the given time the block is due; the limit itself counts as reached.
    QuarnRandom::Block due("Activities", eng::DateTime(2024, 3, 5, 9, 40, 0), reached);
    EXPECT_TRUE(reached);
}

TEST_F(RandomBlocks, WithTheEveryStepFlagADrawReplacesTheSeedButComesFromTheOldGenerator) {
    auto block = Make(eng::TimeSpan::FromHours(1), nullptr, true);
    // A second generator with the same seed, moved on in step with the block, tells what the old
    // seed would give next.
    eng::Rng reference{uint32_t(block->Seed())};
    // Matches the block's first draw on the next line; without it the reference would lag one
    // value behind.
    reference.NextDouble();
    block->Value();
    SetGameTime(eng::DateTime(2024, 3, 5, 10, 31, 0));
    // 10:31 is past the hour, so this draw triggers the regeneration. Its value is still the
    // second one of the old seed, because the new seed applies from the next draw on.
    const double drawn = block->Value();
    EXPECT_EQ(drawn, reference.NextDouble());
    EXPECT_EQ(block->LastStep(), 0);   // counted, then the regeneration reset it
    EXPECT_EQ(block->LastRegenerationDate(), eng::DateTime(2024, 3, 5, 10, 31, 0));
}

TEST_F(RandomBlocks, TheRegistryKeepsOneBlockPerKey) {
    EXPECT_EQ(QuarnRandom::GetBlock("Activities"), nullptr);
    auto first = Make(eng::TimeSpan::FromHours(1));
    auto second = Make(eng::TimeSpan::FromHours(1));
    QuarnRandom::SetBlock(first);
    EXPECT_EQ(QuarnRandom::GetBlock("Activities"), first);
    // Both blocks carry the key "Activities", so the second takes the place of the first.
    QuarnRandom::SetBlock(second);
    EXPECT_EQ(QuarnRandom::GetBlock("Activities"), second);
    EXPECT_EQ(QuarnRandom::GetBlock("Other"), nullptr);
}

// Each parameter is a stored text that fails in its own way: no JSON at all, JSON that is not an
// object, and an object whose seed is not a number.
class UnreadableBlock : public RandomBlocks, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableBlock, IsKeptAsideLoggedAndRegenerated) {
    // Must be stored before the first block is made, since the record is read in the constructor.
    eng::PlayerPrefs::SetString(PrefKey, GetParam());
    auto log = eng::LogCapture::Start();
    bool reached = false;
    auto block = Make(eng::TimeSpan::FromHours(1), &reached);
    EXPECT_TRUE(reached);
    EXPECT_EQ(std::to_string(block->Seed()).size(), 9u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "RandomBlock_Activities record could not be read"), 1);
    // The regeneration overwrites the main key, so the old text survives only as this copy under a
    // key of its own.
    EXPECT_EQ(eng::PlayerPrefs::GetString("RandomBlock_Activities.Unreadable"), GetParam());
    EXPECT_EQ(Saved()["lastStep"], 0);
}

// The cases are named by index because the texts hold characters that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableBlock,
                         ::testing::Values("not json", "[1,2]", R"({"seed":"x","lastStep":0})"),
                         [](const auto& info) { return std::string(info.index == 0 ? "NotJson" : info.index == 1 ? "Array" : "WrongType"); });

TEST_F(RandomBlocks, AnUnreadableDateRegenerates) {
    // The seed and step are readable here, but without a date the block cannot tell whether the
    // span has passed, so it starts afresh.
    eng::PlayerPrefs::SetString(PrefKey, R"({"seed":123456789,"lastStep":4,"lastRegenerationDate":"soon"})");
    bool reached = false;
    auto block = Make(eng::TimeSpan::FromHours(1), &reached);
    EXPECT_TRUE(reached);
    EXPECT_EQ(block->LastRegenerationDate(), NTimeManager::CurrentTime());
}

// Draws made while writes are deferred are stored once, when the outermost deferral ends, with
// the state they reached; a new process that starts before that write (a kill) finds the step from
// before the draws, so it repeats the same ones. A replay by step is one write however long.
TEST_F(RandomBlocks, DeferredDrawsAreStoredOnceWhenTheLastDeferralEnds) {
    auto block = Make(eng::TimeSpan::FromHours(1));
    Draws(*block, 5);
    // The revision goes up with each store, so the difference between two readings counts the
    // writes.
    const uint64_t before = eng::PlayerPrefs::Revision();
    {
        const QuarnRandom::DeferWrites outer;
        {
            // Deferrals nest: when this one ends the outer one is still held, so its 100 draws
            // stay unwritten.
            const QuarnRandom::DeferWrites inner;
            Draws(*block, 100);
        }
        block->Value();
        EXPECT_EQ(eng::PlayerPrefs::Revision(), before) << "nothing stored while a deferral is held";
        EXPECT_EQ(Saved()["lastStep"], 5) << "a kill here repeats the draws from step 5";
        // 5 + 100 + 1 draws: the block in memory is ahead of the record.
        EXPECT_EQ(block->LastStep(), 106);
    }
    EXPECT_EQ(eng::PlayerPrefs::Revision(), before + 1);
    EXPECT_EQ(Saved()["lastStep"], 106);

    const uint64_t replayed = eng::PlayerPrefs::Revision();
    block->SetSeedStep(90);
    EXPECT_EQ(eng::PlayerPrefs::Revision(), replayed + 1) << "a replay of 90 draws is one write";
    EXPECT_EQ(Saved()["lastStep"], 90);

    // A block that goes while its change waits stores it as it goes.
    {
        const QuarnRandom::DeferWrites held;
        block->Value();
        // The block goes while the deferral is still held, so it cannot wait for the end of the
        // scope to be stored. The record reads 91 afterwards: step 90 from the replay plus this
        // one draw.
        block.reset();
        QuarnRandom::ResetForTests();
    }
    EXPECT_EQ(Saved()["lastStep"], 91);
}

TEST_F(RandomBlocks, AFullDiskLeavesTheDrawsGoing) {
    auto block = Make(eng::TimeSpan::FromHours(1));
    const int32_t seed = block->Seed();
    {
        // Writes fail as long as this object lives, so the scope limits the fault to the draw.
        eng::test::FullDisk full;
        eng::Rng reference{uint32_t(seed)};
        // The draw must be the first value of the seed, so a failed write neither stops the
        // generator nor changes its order.
        EXPECT_EQ(block->Value(), reference.NextDouble());
    }
    EXPECT_EQ(block->Seed(), seed);
}

}  // namespace
}  // namespace bm::test
