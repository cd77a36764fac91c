/*
 * Checks how one activity's rules decide which other activities it needs, which it pushes out and
 * which stand in for it during a tutorial. A test first loads a scene with the links it wants,
 * then calls the rules of one activity, mostly with a list of candidates, and compares what comes
 * back. Expected lists hold pointers looked up in the activity database, so they are compared by
 * identity and order, and the scene has to be loaded before any lookup. The tutorial tests also
 * set story variables, which they do after the tutorial registry has been used once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "narrative/engine/NNarrativeActivityExclusions.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm {
namespace {

using nlohmann::json;
using Activities = std::vector<NActivityData*>;

// Activities 3001 (A) to 3009 of scene 3, each with the links given.
class ActivityDependencies : public test::NarrativeWorld {
protected:
    // Each activity starts from AllDay() and the given fields are merged over it, so a field named
    // in both takes the link's value, and two entries for one id are both applied. All nine
    // activities exist even when no link names them; a requirement can therefore resolve to a real
    // activity and still fail for not being a candidate.
    void With(const std::vector<std::pair<int, json>>& links) {
        json activities = json::array();
        for (int id = 3001; id <= 3009; ++id) {
            json rules = AllDay();
            for (const auto& [owner, extra] : links)
                if (owner == id) rules.update(extra);
            activities.push_back(Activity(id, 0, rules));
        }
        Load({Scene(3, activities)});
    }
    static NActivityData* A(int id) { return NActivityDatabase::GetActivityById(id); }
    static Activities Of(std::initializer_list<int> ids) {
        Activities list;
        for (int id : ids) list.push_back(A(id));
        return list;
    }
    static const NNarrativeActivityExclusions& Rules(int id) { return A(id)->exclusions; }
    static constexpr int a = 3001, b = 3002, c = 3003, d = 3004, r = 3005, x = 3006;
};

TEST_F(ActivityDependencies, ActivitiesRequiringEachOtherGatherBoth) {
    With({{a, {{"requiredActivities", {b}}}}, {b, {{"requiredActivities", {a}}}}});
    Activities gathered;
    // A enters the list first, then B. B's own requirement is A, which is there already, so the
    // walk ends instead of going round.
    EXPECT_TRUE(Rules(a).CheckRequiredActivities(Of({a, b}), {}, gathered));
    EXPECT_EQ(gathered, Of({a, b}));
}

TEST_F(ActivityDependencies, ARequirementOutsideTheCandidatesFails) {
    With({{a, {{"requiredActivities", {b}}}}});
    Activities gathered;
    // B exists in the scene but is not offered. C is offered and stays out of the result, as no
    // rule links A to it.
    EXPECT_FALSE(Rules(a).CheckRequiredActivities(Of({a, c}), {}, gathered));
    EXPECT_EQ(gathered, Of({a})) << "what was gathered before the failure stays";
}

TEST_F(ActivityDependencies, AnExcludedActivityFailsAtOnce) {
    With({{a, {{"requiredActivities", {b}}}}});
    Activities gathered;
    // The exclusion is tested before A is added, hence the empty list, where a missing requirement
    // leaves A behind.
    EXPECT_FALSE(Rules(a).CheckRequiredActivities(Of({a, b}), Of({a}), gathered));
    EXPECT_TRUE(gathered.empty());
}

TEST_F(ActivityDependencies, OptionalRequirementsTakeTheFirstThatCanCome) {
    With({{a, {{"optionalRequiredActivities", {c, d}}}}});
    Activities gathered;
    EXPECT_TRUE(Rules(a).CheckRequiredActivities(Of({a, d}), {}, gathered));
    EXPECT_EQ(gathered, Of({a, d})) << "C is no candidate";

    // The D left by the first call would count as gathered already and could satisfy the second
    // one.
    gathered.clear();
    EXPECT_FALSE(Rules(a).CheckRequiredActivities(Of({a}), {}, gathered)) << "none of them can come";
}

TEST_F(ActivityDependencies, AnOptionalRequirementThatIsExcludedEndsTheWalk) {
    With({{a, {{"optionalRequiredActivities", {c}}}}});
    Activities gathered;
    EXPECT_FALSE(Rules(a).CheckRequiredActivities(Of({a, c}), Of({c}), gathered));
    EXPECT_EQ(gathered, Of({a}));
}

TEST_F(ActivityDependencies, AnOptionalRequirementGatheredAlreadyIsNotCheckedAgain) {
    // B brings C; C itself requires an activity that is no candidate, so checking it again would fail.
    With({{a, {{"requiredActivities", {b}}, {"optionalRequiredActivities", {c}}}},
          {b, {{"requiredActivities", {c}}}},
          {c, {{"requiredActivities", {x}}}}});
    Activities gathered{A(c)};
    EXPECT_TRUE(Rules(a).CheckRequiredActivities(Of({a, b, c}), {}, gathered));
    // C was in the list at the start, then A and B are appended. B's requirement is met by that
    // same C.
    EXPECT_EQ(gathered, Of({c, a, b}));
}

TEST_F(ActivityDependencies, AFailedOptionalCheckLeavesTheGatheredListAsItWas) {
    With({{a, {{"optionalRequiredActivities", {c, d}}}}, {c, {{"requiredActivities", {x}}}}});
    Activities gathered;
    // C is tried first and fails because 3006 is not offered, so the choice falls to D.
    EXPECT_TRUE(Rules(a).CheckRequiredActivities(Of({a, c, d}), {}, gathered));
    EXPECT_EQ(gathered, Of({a, d})) << "C's attempt is dropped";
}

TEST_F(ActivityDependencies, ExclusionsPushOutCandidatesAndClashWithRequirements) {
    With({{a, {{"excludedActivities", {b}}}}});
    // The unrelated C shows that the call replaces the list's contents rather than adding to them.
    Activities pushedOut{A(c)};
    EXPECT_TRUE(Rules(a).CheckExcludedActivities(Of({a, b}), {}, pushedOut));
    EXPECT_EQ(pushedOut, Of({b}));
    EXPECT_FALSE(Rules(a).CheckExcludedActivities(Of({a, b}), Of({b}), pushedOut)) << "excluded and required";
    EXPECT_TRUE(Rules(a).CheckExcludedActivities(Of({a}), {}, pushedOut));
    EXPECT_TRUE(pushedOut.empty()) << "B is no candidate";
}

TEST_F(ActivityDependencies, ARequiredActivitysExclusionsAreItsOwn) {
    With({{a, {{"requiredActivities", {r}}, {"excludedActivities", {b}}}}, {r, {{"excludedActivities", {x, b}}}}});
    // This walk neither looks at candidates nor drops repeats: A gives B, then R gives X and B
    // again.
    EXPECT_EQ(NNarrativeActivityExclusions::GetAllExcludedActivitiesRecursively(*A(a)), Of({b, x, b}));
    EXPECT_EQ(NNarrativeActivityExclusions::GetAllRequiredActivitiesRecursively(*A(a)), Of({r}));
    Activities pushedOut;
    EXPECT_TRUE(Rules(a).CheckExcludedActivities(Of({a, r, x}), {}, pushedOut));
    // X is pushed out through R's rule. B is excluded by both A and R but is not offered, so it is
    // not reported.
    EXPECT_EQ(pushedOut, Of({x}));
    EXPECT_TRUE(Rules(a).HasActivityExclusions());
    EXPECT_FALSE(Rules(b).HasActivityExclusions());
}

TEST_F(ActivityDependencies, ALinkToNoActivityIsLeftOutWithALog) {
    // One of the three links resolves. The unknown number and the text entry are logged
    // separately, which gives the two errors.
    With({{a, {{"requiredActivities", {b, 9999, "x"}}}}});
    EXPECT_EQ(Rules(a).RequiredActivities(), Of({b}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "names no activity"), 2);
}

TEST_F(ActivityDependencies, SettingsAreReadFromTheData) {
    With({{a, {{"alwaysShow", false}, {"showProbability", 35}, {"prioritizeWhenAppearDateChange", true},
               {"priorityRemoveTrigger", 10}, {"appearMode", 1}, {"overwrittenActivities", {b, c}}}}});
    const NNarrativeActivityExclusions& rules = Rules(a);
    EXPECT_FALSE(rules.AlwaysShow());
    EXPECT_EQ(rules.ShowProbability(), 35);
    EXPECT_TRUE(rules.PrioritizeWhenAppearDateChange());
    EXPECT_EQ(rules.PriorityRemoveTriggerType(), ActivityPriorityRemoveTrigger::DoNotRemove);
    EXPECT_EQ(rules.AppearModeType(), ActivityAppearMode::OnlyShowThis);
    EXPECT_EQ(rules.OverwrittenActivities(), Of({b, c}));
    EXPECT_TRUE(rules.HasOverwrittenActivities());
    // B carries nothing beyond AllDay(), so the checks on it show the values used when a setting
    // is not given.
    const NNarrativeActivityExclusions& plain = Rules(b);
    EXPECT_TRUE(plain.AlwaysShow());
    EXPECT_EQ(plain.PriorityRemoveTriggerType(), ActivityPriorityRemoveTrigger::Appearing);
    EXPECT_EQ(plain.AppearModeType(), ActivityAppearMode::Default);
}

struct MemberCase {
    const char* name;
    int executionType;
    bool triggered;
    bool finished;
    bool active;
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

class TutorialMembers : public ActivityDependencies, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(TutorialMembers, AreActiveByTheirStepsFlags) {
    const MemberCase& m = GetParam();
    With({{a, {{"tutorialMembers", {{{"activities", {b, c}}, {"tutorialKey", 9814}, {"executionType", m.executionType}}}}}}});
    ASSERT_NE(TutorialManager::Instance(), nullptr);   // its first use clears a triggered flag
    SetVariable(test::vars::StepTriggered, m.triggered ? "True" : "False");
    SetVariable(test::vars::StepFinished, m.finished ? "True" : "False");
    // Starting with X in the list makes both outcomes visible: an active member replaces it with B
    // and C, an inactive one resets the optional.
    std::optional<Activities> members = Activities{A(x)};
    EXPECT_EQ(Rules(a).CheckForTutorialMembers(members), m.active);
    EXPECT_EQ(members.has_value(), m.active);
    if (m.active) {
        EXPECT_EQ(*members, Of({b, c}));
    }
}

// A step that is only triggered tells the kinds apart: 1 is active with it, 0 and 2 are not.
INSTANTIATE_TEST_SUITE_P(Kinds, TutorialMembers,
                         ::testing::Values(MemberCase{"FinishedStepOfFinishedKind", 0, true, true, true},
                                           MemberCase{"TriggeredOnlyOfFinishedKind", 0, true, false, false},
                                           MemberCase{"TriggeredOnlyOfTriggeredKind", 1, true, false, true},
                                           MemberCase{"NeitherOfTriggeredKind", 1, false, false, false},
                                           MemberCase{"BothOfBothKind", 2, true, true, true},
                                           MemberCase{"TriggeredOnlyOfBothKind", 2, true, false, false},
                                           MemberCase{"NeitherOfBothKind", 2, false, false, false}),
                         [](const ::testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

TEST_F(ActivityDependencies, TheFirstActiveTutorialMemberWins) {
    With({{a, {{"tutorialMembers", {{{"activities", {b}}, {"tutorialKey", 7053}, {"executionType", 0}},
                                    {{"activities", {c}}, {"tutorialKey", 9814}, {"executionType", 1}},
                                    {{"activities", {d}}, {"tutorialKey", 9814}, {"executionType", 1}}}}}}});
    std::optional<Activities> members;
    EXPECT_FALSE(Rules(a).CheckForTutorialMembers(members));
    SetVariable(test::vars::StepTriggered, "True");   // after the registry's first use
    // Both 9814 entries are active by now and C's comes first in the data, so D is not returned.
    EXPECT_TRUE(Rules(a).CheckForTutorialMembers(members)) << "a step the registry lacks is never active";
    EXPECT_EQ(*members, Of({c}));
    // B has no tutorial members, and the call must clear the C left from before.
    EXPECT_FALSE(Rules(b).CheckForTutorialMembers(members));
    EXPECT_FALSE(members.has_value());
}

}  // namespace
}  // namespace bm
