/*
 * Runs the chain of stages that turns a scene's activities into the list to show, and checks both
 * the final list and what single stages kept or took out. A typical test loads a scene, calls
 * Select() with a seed step, and reads the records that the stages leave in NSceneSelectionState.
 * The random block and those records are shared static state, so the fixture resets them before
 * and after each test. With the seed step fixed, a selection can be repeated draw for draw, which
 * lets some tests work out the expected result themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/engine/NActivitiesFilter.h"
#include "narrative/engine/QuarnRandom.h"
#include "platform/core/Log.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

using nlohmann::json;
using FilterType = NSceneSelectionState::FilterType;
using Ids = std::vector<int32_t>;

class ActivitySelection : public NarrativeWorld {
protected:
    // The character files are written before any scene is loaded, since the activities refer to
    // them by path. The fixture keeps its own pointer to the block it registers, so a test can set
    // the step and read how far the filter has drawn.
    void SetUp() override {
        NarrativeWorld::SetUp();
        QuarnRandom::ResetForTests();
        NSceneSelectionState::ResetForTests();
        for (const char* name : {"Bramble", "Wren", "Marla", "Fisher"})
            WriteData(std::string("FlowvineCharacters/") + name, {{"name", name}, {"nameText", name}});
        bool reached = false;
        block = std::make_shared<QuarnRandom::Block>("Activities", eng::TimeSpan::FromHours(1), reached);
        QuarnRandom::SetBlock(block);
    }
    // The block and the records are dropped before the base fixture tears down its world; the
    // static state would otherwise carry over into the next test in this process.
    void TearDown() override {
        block.reset();
        QuarnRandom::ResetForTests();
        NSceneSelectionState::ResetForTests();
        NarrativeWorld::TearDown();
    }
    // A character activity of scene 3 showing the named characters, always shown unless told.
    static json Character(int id, std::vector<std::string> names, json rules = json::object()) {
        json activity = Activity(id, 1, AllDay(std::move(rules)));
        activity["characters"] = json::array();
        for (const std::string& n : names) activity["characters"].push_back("FlowvineCharacters/" + n);
        return activity;
    }
    static json Basic(int id, json rules = json::object()) { return Activity(id, 0, AllDay(std::move(rules))); }
    // Without VIP names the scene gets no exclusions entry at all. The reference points at the
    // activity database's scene, so a test that loads again takes the new one.
    static NSceneData& LoadScene(json activities, json vip = json::array()) {
        json scene = Scene(3, std::move(activities));
        if (!vip.empty()) {
            json names = json::array();
            for (const auto& n : vip) names.push_back("FlowvineCharacters/" + n.get<std::string>());
            scene["exclusions"] = {{"vipCharacters", names}};
        }
        Load({scene});
        return *NActivityDatabase::GetSceneById(3);
    }
    static Ids IdsOf(const std::vector<NActivityData*>& activities) {
        Ids ids;
        for (const NActivityData* a : activities) ids.push_back(a->id);
        return ids;
    }
    static Ids IdsOf(const NActivitiesFilter::Entries& entries) {
        Ids ids;
        for (const auto& e : entries) ids.push_back(e->data->id);
        return ids;
    }
    // The step is set anew on each call, so equal arguments on the same scene draw the same
    // values. A filter that returns no list gives {-1}, an id no test uses, which keeps that case
    // apart from a selection that is merely empty.
    Ids Select(NSceneData& scene, std::optional<Ids> forced = std::nullopt, int step = 0, bool onlyForced = false) {
        block->SetSeedStep(step);
        NActivitiesFilter filter(scene, std::move(forced), true);
        std::optional<std::vector<NActivityData*>> selected = filter.AutomaticFilter(onlyForced);
        return selected ? IdsOf(*selected) : Ids{-1};
    }
    // A missing record fails the test but does not stop it: an empty result is returned in place
    // of reading an empty optional. Records outlive the selection that wrote them, so a stage that
    // did not run may answer with an older one.
    static NSceneSelectionState::FilteredActivitiesResult Stage(FilterType type) {
        auto result = NSceneSelectionState::GetFilterResult(type);
        EXPECT_TRUE(result.has_value()) << int(type);
        return result.value_or(NSceneSelectionState::FilteredActivitiesResult{});
    }

    std::shared_ptr<QuarnRandom::Block> block;
};

TEST_F(ActivitySelection, TheSameSeedStepAndCandidatesGiveTheSameListAndOrder) {
    NSceneData& scene = LoadScene({Character(3001, {"Bramble"}, {{"alwaysShow", false}, {"showProbability", 60}}),
                                   Character(3002, {"Wren"}), Character(3003, {"Marla"}),
                                   Character(3004, {"Fisher"}, {{"alwaysShow", false}, {"showProbability", 50}}),
                                   Basic(3005), Basic(3006), Character(3007, {"Wren", "Marla"})});
    for (int step : {0, 3, 11}) {
        const Ids first = Select(scene, std::nullopt, step);
        // Comparing the last step as well shows that the repeat ended at the same point in the
        // draws, which an equal list alone would not prove.
        const int32_t after = block->LastStep();
        EXPECT_EQ(Select(scene, std::nullopt, step), first) << "from step " << step;
        EXPECT_EQ(block->LastStep(), after);
        EXPECT_FALSE(first.empty());
    }
    // The orders a shuffle of five or more can take: over a few steps not every pick is the same.
    std::set<Ids> orders;
    for (int step = 0; step < 8; ++step) orders.insert(Select(scene, std::nullopt, step));
    EXPECT_GT(orders.size(), 1u);
}

struct ProbabilityCase {
    const char* name;
    int probability;
};
void PrintTo(const ProbabilityCase& c, std::ostream* os) { *os << c.name; }

class ShowProbability : public ActivitySelection, public ::testing::WithParamInterface<ProbabilityCase> {};

// The roll is the block's next value: out when v * 100 <= 100 - probability.
TEST_P(ShowProbability, RemovesTheCandidateExactlyWhenTheDrawSaysSo) {
    const int p = GetParam().probability;
    NSceneData& scene = LoadScene({Basic(3001, {{"alwaysShow", false}, {"showProbability", p}})});
    for (int step = 0; step < 40; ++step) {
        // The draw is read here first, then Select() goes back to the same step, so the filter
        // rolls with this very value. That works because the scene has one candidate and its roll
        // is the first draw of the chain.
        block->SetSeedStep(step);
        const float v = float(block->Value());
        // With 33 the limit is 67: a draw of 0.5 gives 50 and removes the activity, 0.8 gives 80
        // and keeps it. With 0 the limit is 100, which no draw exceeds.
        const bool expectedOut = v * 100.f <= 100.f - float(p);
        const Ids selected = Select(scene, std::nullopt, step);
        EXPECT_EQ(selected.empty(), expectedOut) << "step " << step << " draw " << v;
        EXPECT_EQ(IdsOf(Stage(FilterType::ShowProbability).removed).size(), expectedOut ? 1u : 0u);
        if (p == 0) {
            EXPECT_TRUE(selected.empty());
        }
        // The limit is 0 here, so this holds as long as none of the forty steps draws exactly 0.
        if (p == 100) {
            EXPECT_EQ(selected, Ids{3001}) << "only a draw of exactly 0 removes it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Probabilities, ShowProbability,
                         ::testing::Values(ProbabilityCase{"Never", 0}, ProbabilityCase{"Third", 33},
                                           ProbabilityCase{"Half", 50}, ProbabilityCase{"Always", 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivitySelection, AnAlwaysShownCandidateTakesNoDrawSoLaterRollsDoNotShift) {
    const json rolled = {{"alwaysShow", false}, {"showProbability", 50}};
    NSceneData& plain = LoadScene({Basic(3001, rolled), Basic(3002, rolled), Basic(3003, rolled)});
    std::vector<Ids> withoutAlways;
    for (int step = 0; step < 20; ++step) {
        Select(plain, std::nullopt, step);
        withoutAlways.push_back(IdsOf(Stage(FilterType::ShowProbability).removed));
    }
    // 3009 stands between the first and second rolled activity. If it used up a draw, 3002 and
    // 3003 would roll with the values after their own and the removed lists would stop matching.
    NSceneData& mixed = LoadScene({Basic(3001, rolled), Basic(3009), Basic(3002, rolled), Basic(3003, rolled)});
    for (int step = 0; step < 20; ++step) {
        Select(mixed, std::nullopt, step);
        EXPECT_EQ(IdsOf(Stage(FilterType::ShowProbability).removed), withoutAlways[size_t(step)]) << step;
        const Ids kept = IdsOf(Stage(FilterType::ShowProbability).candidates);
        EXPECT_NE(std::find(kept.begin(), kept.end(), 3009), kept.end());
    }
}

TEST_F(ActivitySelection, OneActivityPerCharacterGroupStaysWhateverTheOrderOfItsCharacters) {
    // 3001, 3002 and 3004 show the same two characters in different orders and so form one group;
    // Marla is a group of her own. One of the three stays, which gives two kept and two removed.
    NSceneData& scene = LoadScene({Character(3001, {"Bramble", "Wren"}), Character(3002, {"Wren", "Bramble"}),
                                   Character(3003, {"Marla"}), Character(3004, {"Wren", "Bramble"})});
    std::set<int32_t> keptFromGroup;
    for (int step = 0; step < 12; ++step) {
        Select(scene, std::nullopt, step);
        const Ids kept = IdsOf(Stage(FilterType::CharacterGroupType).candidates);
        ASSERT_EQ(kept.size(), 2u) << "one of the group and Marla";
        EXPECT_EQ(std::count(kept.begin(), kept.end(), 3003), 1);
        EXPECT_EQ(IdsOf(Stage(FilterType::CharacterGroupType).removed).size(), 2u);
        for (int32_t id : kept)
            if (id != 3003) keptFromGroup.insert(id);
    }
    EXPECT_GT(keptFromGroup.size(), 1u) << "the block chooses the member, not the list order";
}

TEST_F(ActivitySelection, AForcedActivityReplacesItsGroupAndComesFirst) {
    NSceneData& scene = LoadScene({Character(3001, {"Bramble", "Wren"}), Character(3002, {"Wren", "Bramble"}),
                                   Character(3003, {"Marla"})});
    for (int step = 0; step < 6; ++step) {
        // 3001 shows the same characters as the forced 3002 and is missing from the result, yet
        // the group stage lists nothing as removed, so its record does not tell that 3001 is gone.
        const Ids selected = Select(scene, Ids{3002}, step);
        EXPECT_TRUE(Stage(FilterType::CharacterGroupType).removed.empty()) << "the group holds only the forced entry";
        ASSERT_FALSE(selected.empty());
        EXPECT_EQ(selected.front(), 3002);
        EXPECT_EQ(std::count(selected.begin(), selected.end(), 3001), 0) << "shares the forced one's characters";
        EXPECT_EQ(std::count(selected.begin(), selected.end(), 3002), 1);
        EXPECT_EQ(std::count(selected.begin(), selected.end(), 3003), 1);
    }
}

TEST_F(ActivitySelection, ActivitiesSharingACharacterLeaveAfterTheFirst) {
    // No two character activities have the same set of characters, so the group stage takes none
    // out and the overlaps are left to the later stage.
    NSceneData& scene = LoadScene({Character(3001, {"Bramble"}), Character(3002, {"Bramble", "Wren"}),
                                   Character(3003, {"Wren", "Marla"}), Basic(3004), Basic(3005)});
    for (int step = 0; step < 10; ++step) {
        const Ids selected = Select(scene, std::nullopt, step);
        const Ids shuffled = IdsOf(Stage(FilterType::Shuffle).candidates);
        // Walk the shuffled list as the stage does.
        Ids expected;
        std::set<std::string> taken;
        for (int32_t id : shuffled) {
            auto* a = dynamic_cast<NCharacterActivityData*>(NActivityDatabase::GetActivityById(id));
            if (!a) {
                expected.push_back(id);
                continue;
            }
            // All names are checked before any is taken, so a rejected activity claims none. In
            // the order 3001, 3002, 3003, the second falls to Bramble, and Wren stays free for
            // 3003.
            bool clash = false;
            for (const auto& c : a->characters) clash = clash || taken.count(c->NameText());
            if (clash) continue;
            for (const auto& c : a->characters) taken.insert(c->NameText());
            expected.push_back(id);
        }
        EXPECT_EQ(selected, expected) << "step " << step;
    }
}

TEST_F(ActivitySelection, AMissingVipBackupIsLoggedAndAnExcludedBackupComesBack) {
    // 3002 pushes the lone Marla out; Marla's backup (3001 itself) is added back at the end.
    NSceneData& scene = LoadScene({Character(3001, {"Marla"}), Basic(3002, {{"excludedActivities", {3001}}})},
                                  {"Marla", "Fisher"});
    // This capture hides the fixture's own log and starts after loading, so only messages of the
    // selection are counted.
    auto log = eng::LogCapture::Start();
    const Ids selected = Select(scene);
    EXPECT_EQ(IdsOf(Stage(FilterType::Showable).removed), Ids{3001});
    // 3001 is taken out by 3002's exclusion, then appended as the backup for Marla, which is why
    // it comes last. No activity shows Fisher, hence the single error for that name.
    EXPECT_EQ(selected, (Ids{3002, 3001}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no backup activity with Fisher as character"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no backup activity with Marla"), 0);
    EXPECT_EQ(IdsOf(Stage(FilterType::RequiredCharacters).candidates), (Ids{3002, 3001}));
}

TEST_F(ActivitySelection, OnlyForcedActivitiesShowWithTheOnlyForcedFlagAndVipsGetNoBackup) {
    NSceneData& scene = LoadScene({Character(3001, {"Marla"}), Character(3002, {"Wren"}), Basic(3003)}, {"Marla"});
    auto log = eng::LogCapture::Start();
    // 3001 shows Marla and could be her backup in a full run, but it is not forced, so it is not
    // brought in and the error is logged. The forced order is kept as given.
    EXPECT_EQ(Select(scene, Ids{3003, 3002}, 0, true), (Ids{3003, 3002}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no backup activity with Marla as character"), 1);
}

TEST_F(ActivitySelection, ForcedActivitiesBringTheirOverwrittenOnesAndSkipRepeats) {
    NSceneData& scene = LoadScene({Basic(3001, {{"overwrittenActivities", {3002, 3003}}}), Basic(3002), Basic(3003),
                                   Basic(3004)});
    // The second 3001 is skipped as a repeat and 9999 as an unknown id. 3001 brings 3002 and 3003
    // in directly behind it, ahead of 3004.
    NActivitiesFilter filter(scene, Ids{3001, 3001, 9999, 3004}, true);
    const auto& forced = filter.OverwrittenActivities();
    ASSERT_EQ(IdsOf(forced), (Ids{3001, 3002, 3003, 3004}));
    EXPECT_EQ(IdsOf(forced[0]->linkedData), (Ids{3002, 3003}));
    EXPECT_NE(forced[0]->linkedData[0], forced[1]) << "the linked entries are entries of their own";
    EXPECT_FALSE(forced[3]->HasLinkedData());
}

TEST_F(ActivitySelection, EachStageIsKeptAsACopy) {
    NSceneData& scene = LoadScene({Character(3001, {"Bramble"}), Character(3002, {"Bramble"}),
                                   Basic(3003, {{"alwaysShow", false}, {"showProbability", 0}})});
    Select(scene);
    for (FilterType type : {FilterType::Unlocked, FilterType::ShowProbability, FilterType::CharacterGroupType,
                            FilterType::Shuffle, FilterType::SameCharacters, FilterType::Showable,
                            FilterType::RequiredCharacters, FilterType::FullResult})
        EXPECT_TRUE(NSceneSelectionState::GetFilterResult(type).has_value()) << int(type);
    // These two stages leave a record only when they apply, and here no entry is forced and no
    // activity has a date priority.
    EXPECT_FALSE(NSceneSelectionState::GetFilterResult(FilterType::Tutorial).has_value());
    EXPECT_FALSE(NSceneSelectionState::GetFilterResult(FilterType::PrioritizedByDate).has_value());
    const auto unlocked = Stage(FilterType::Unlocked);
    EXPECT_EQ(IdsOf(unlocked.candidates), (Ids{3001, 3002, 3003}));
    EXPECT_EQ(IdsOf(Stage(FilterType::ShowProbability).removed), Ids{3003});
    // 3003 cannot pass its roll at 0, and 3001 and 3002 are one group of which one stays: one
    // kept, two removed.
    EXPECT_EQ(Stage(FilterType::FullResult).candidates.size(), 1u);
    EXPECT_EQ(IdsOf(Stage(FilterType::FullResult).removed).size(), 2u);
    // A later decision replaces the records but not the copy taken before.
    const auto full = Stage(FilterType::FullResult);
    const Ids fullIds = IdsOf(full.candidates);
    // With only forced entries the unlocked stage does not run, so its record still comes from the
    // first selection, while the full result is written anew.
    Select(scene, Ids{3003}, 0, true);
    EXPECT_EQ(IdsOf(Stage(FilterType::FullResult).candidates), Ids{3003});
    EXPECT_EQ(IdsOf(full.candidates), fullIds);
    EXPECT_EQ(IdsOf(unlocked.candidates), (Ids{3001, 3002, 3003})) << "a stage that did not run keeps its record";
    EXPECT_EQ(IdsOf(Stage(FilterType::Unlocked).candidates), (Ids{3001, 3002, 3003}));
}

TEST_F(ActivitySelection, ASceneWithoutActivitiesLogsAndSelectsNothing) {
    NSceneData& scene = LoadScene(json::array());
    auto log = eng::LogCapture::Start();
    NActivitiesFilter filter(scene, std::nullopt, true);
    // The filter is called directly, because a scene without activities gives no list at all,
    // which Select() would turn into {-1}.
    EXPECT_FALSE(filter.AutomaticFilter(false).has_value());
    EXPECT_EQ(log->Count(eng::LogLevel::Error,
                         "No Activities to show, make sure the activities are properly loaded the for Scene 3_Scene"),
              1);
}

TEST_F(ActivitySelection, TheManualMergeKeepsForcedEntriesFirstAndReportsTheRepeatsItRemoved) {
    NSceneData& scene = LoadScene({Character(3001, {"Bramble"}), Character(3002, {"Bramble"}), Basic(3003), Basic(3004)},
                                  {"Wren"});
    NActivitiesFilter filter(scene, Ids{3002, 3003}, false);
    std::vector<NActivityData*> removed;
    auto log = eng::LogCapture::Start();
    const std::vector<NActivityData*> merged = filter.Filter(
        {NActivityDatabase::GetActivityById(3001), NActivityDatabase::GetActivityById(3003),
         NActivityDatabase::GetActivityById(3004)},
        removed);
    // 3003 is forced and given again: reported removed. 3001 shares Bramble with the forced 3002.
    EXPECT_EQ(IdsOf(merged), (Ids{3002, 3003, 3004}));
    // The repeated 3003 is reported ahead of 3001 although it was given after it: repeats go
    // first, then activities that share a character.
    EXPECT_EQ(IdsOf(removed), (Ids{3003, 3001}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no backup activity with Wren as character"), 1);
    EXPECT_EQ(IdsOf(Stage(FilterType::FullResult).removed), (Ids{3003, 3001}));
}


// The tutorial override applies only with forced entries; it looks at them first, then at the
// candidates, and the first with an active tutorial member gives the whole selection, drawing nothing.
class TutorialOverride : public ActivitySelection {
protected:
    void SetUp() override {
        ActivitySelection::SetUp();
        ASSERT_NE(TutorialManager::Instance(), nullptr);   // its first use clears a triggered flag
    }
    // The step counts as started (the "triggered" members are active).
    static void StartTutorial() { SetVariable(vars::StepTriggered, "True"); }
    // Kind 1 needs only the triggered flag, so StartTutorial() is enough to make the member
    // active. The result is passed as the rules of an activity.
    static json Member(std::vector<int> activities) {
        return {{"tutorialMembers", {{{"activities", activities}, {"tutorialKey", 9814}, {"executionType", 1}}}}};
    }
};

TEST_F(TutorialOverride, AForcedSelectionGivesTheFirstActiveMemberAndItsActivitiesWithoutADraw) {
    NSceneData& scene = LoadScene({Basic(3001), Character(3002, {"Bramble"}, Member({3004, 3005})), Basic(3003),
                                   Basic(3004), Basic(3005, {{"alwaysShow", false}, {"showProbability", 50}})});
    StartTutorial();
    // The forced 3003 has no tutorial member, so the candidates are searched and 3002 is the first
    // to have one. The result is 3002 followed by its two activities; the forced 3003 is not among
    // them, and 3005 shows without its roll.
    EXPECT_EQ(Select(scene, Ids{3003}, 4), (Ids{3002, 3004, 3005}));
    EXPECT_EQ(block->LastStep(), 4) << "the override draws nothing";
    // The records hold the whole pool, not the three activities selected.
    EXPECT_EQ(IdsOf(Stage(FilterType::Tutorial).candidates), (Ids{3001, 3002, 3003, 3004, 3005}));
    EXPECT_TRUE(Stage(FilterType::Tutorial).removed.empty());
    EXPECT_EQ(IdsOf(Stage(FilterType::FullResult).candidates), (Ids{3001, 3002, 3003, 3004, 3005}));
    EXPECT_TRUE(Stage(FilterType::FullResult).removed.empty());
    for (FilterType later : {FilterType::PrioritizedByDate, FilterType::ShowProbability, FilterType::Shuffle})
        EXPECT_FALSE(NSceneSelectionState::GetFilterResult(later).has_value()) << int(later);
}

TEST_F(TutorialOverride, ForcedEntriesAreAskedBeforeTheCandidates) {
    NSceneData& scene = LoadScene({Basic(3001, Member({3003})), Basic(3002, Member({3004})), Basic(3003), Basic(3004)});
    StartTutorial();
    // Both members are active and 3001 comes first in the scene; asking the candidates first would
    // give 3001 and 3003.
    EXPECT_EQ(Select(scene, Ids{3002}), (Ids{3002, 3004}));
}

TEST_F(TutorialOverride, WithoutForcedEntriesOrAnActiveMemberTheChainRunsAsUsual) {
    NSceneData& scene = LoadScene({Basic(3001, Member({3002})), Basic(3002), Basic(3003)});
    StartTutorial();
    // The member on 3001 is active here, so the missing forced entries are what keeps the override
    // out; in the second half it is the cleared flag.
    const Ids plain = Select(scene);
    EXPECT_EQ(plain.size(), 3u) << "no forced entries: the member is not asked";
    EXPECT_FALSE(NSceneSelectionState::GetFilterResult(FilterType::Tutorial).has_value());
    SetVariable(vars::StepTriggered, "False");
    const Ids forced = Select(scene, Ids{3003});
    EXPECT_EQ(forced.size(), 3u);
    EXPECT_EQ(forced.front(), 3003) << "forced entries lead the shuffled list, and it shows once";
    EXPECT_FALSE(NSceneSelectionState::GetFilterResult(FilterType::Tutorial).has_value());
    EXPECT_TRUE(NSceneSelectionState::GetFilterResult(FilterType::Shuffle).has_value());
}

// A character activity whose date rule is in range pushes out the other character activities that
// show any of its characters; the stage records what it took out.
TEST_F(ActivitySelection, ADatePrioritisedCharacterPushesOutTheOthersSharingItsCharacters) {
    const json prioritized = {{"prioritizeWhenDateModifierIsInRange", true}};
    NSceneData& scene = LoadScene({Character(3001, {"Bramble", "Wren"}),       // shares Bramble
                                   Character(3002, {"Bramble"}, prioritized),  // prioritised
                                   Character(3003, {"Marla"}),                 // stays
                                   Character(3004, {"Fisher"}, prioritized),   // prioritised
                                   Character(3005, {"Fisher", "Bramble"}, prioritized),   // prioritised too
                                   Character(3006, {"Fisher"}),                // shares Fisher
                                   Basic(3007, prioritized)});                 // not a character: no say
    Select(scene);
    const auto stage = Stage(FilterType::PrioritizedByDate);
    // 3001 falls to Bramble and 3006 to Fisher. 3005 shares characters with 3002 and 3004, but
    // prioritised activities do not push one another out in this stage.
    EXPECT_EQ(IdsOf(stage.removed), (Ids{3001, 3006}));
    EXPECT_EQ(IdsOf(stage.candidates), (Ids{3002, 3003, 3004, 3005, 3007}));
    const Ids removed = IdsOf(Stage(FilterType::FullResult).removed);
    // Later stages add their own removals behind these, since 3002, 3004 and 3005 still overlap,
    // so only the first two entries are compared.
    ASSERT_GE(removed.size(), 2u);
    EXPECT_EQ((Ids{removed[0], removed[1]}), (Ids{3001, 3006})) << "the first taken out";
}

TEST_F(ActivitySelection, WithoutADatePrioritisedCharacterTheStageRecordsNothing) {
    // Bramble is shared by 3001 and 3003, but the only activity with the date rule is a basic one,
    // which pushes nobody out.
    NSceneData& scene = LoadScene({Character(3001, {"Bramble"}), Basic(3002, {{"prioritizeWhenDateModifierIsInRange", true}}),
                                   Character(3003, {"Bramble", "Wren"})});
    Select(scene);
    EXPECT_FALSE(NSceneSelectionState::GetFilterResult(FilterType::PrioritizedByDate).has_value());
    EXPECT_TRUE(NSceneSelectionState::GetFilterResult(FilterType::ShowProbability).has_value());
}


// Forced activities are unlocked ones too, and an activity that another brings along may be a
// candidate itself: each still shows once, and the draws are those of the whole pool.
TEST_F(ActivitySelection, AnActivityShowsOnceWhetherForcedUnlockedOrBroughtAlong) {
    NSceneData& scene = LoadScene({Basic(3001), Basic(3002, {{"overwrittenActivities", {3003}}}), Basic(3003), Basic(3004)});
    for (int step = 0; step < 12; ++step) {
        const Ids selected = Select(scene, Ids{3004}, step);
        EXPECT_EQ(std::set<int32_t>(selected.begin(), selected.end()).size(), selected.size()) << "step " << step;
        EXPECT_EQ(std::set<int32_t>(selected.begin(), selected.end()), (std::set<int32_t>{3001, 3002, 3003, 3004}));
        EXPECT_EQ(selected.front(), 3004);
        // All four are shown without a roll, so no draw is spent on that. The forced 3004 and the
        // brought 3003 each count as one candidate: from step 0 the block ends at 4.
        EXPECT_EQ(block->LastStep(), step + 4) << "one draw per candidate";
        // 3003 follows 3002, which brings it, unless it was picked on its own before.
        const auto brings = std::find(selected.begin(), selected.end(), 3002);
        const auto brought = std::find(selected.begin(), selected.end(), 3003);
        // When 3002 is picked first, 3003 comes right behind it; when 3003 was picked earlier,
        // 3002 does not bring it again.
        EXPECT_TRUE(brought == brings + 1 || brought < brings) << "step " << step;
    }
}

}  // namespace
}  // namespace bm::test
