/*
 * Decides whether an activity may run beside others, from the activities it requires, those it
 * excludes and the tutorial states tied to it. The required check walks the requirements depth
 * first and collects them in a list shared by the whole walk; the excluded check looks one level
 * deep and reports which candidates must give way. Both return false on a conflict, and their
 * output lists then hold partial results.
 */
#include "narrative/engine/NNarrativeActivityExclusions.h"

#include <algorithm>

#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityData.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm {

namespace {

bool Holds(const std::vector<NActivityData*>& list, const NActivityData* activity) {
    return std::find(list.begin(), list.end(), activity) != list.end();
}

}  // namespace

bool NTutorialActivityMember::GetState() const {
    const std::map<TutorialKeys, TutorialBlock*> blocks = TutorialManager::Blocks();
    const auto found = blocks.find(tutorialKey);
    // A key with no block counts as a state not reached.
    if (found == blocks.end() || found->second == nullptr) return false;
    const TutorialBlock& block = *found->second;
    switch (executionType) {
        case NTutorialActivityMemberExecutionType::Finished: return block.Finished();
        case NTutorialActivityMemberExecutionType::Triggered: return block.Triggered();
        case NTutorialActivityMemberExecutionType::TriggeredAndFinished: return block.Triggered() && block.Finished();
    }
    return false;
}

bool NNarrativeActivityExclusions::AppearDateRecentlyChanged() const {
    return activityData != nullptr && NActivitiesAppearDates::GetRecentlyChangedState(activityData->id);
}

void NNarrativeActivityExclusions::AppearDateRecentlyChanged(bool value) const {
    if (activityData != nullptr) NActivitiesAppearDates::SetRecentlyChangedState(activityData->id, value, true);
}

// True when this activity and its requirements can be met from the candidates without touching an
// excluded one. The activity itself is not looked up among the candidates; for requirements the
// caller's loop does that before it recurses.
bool NNarrativeActivityExclusions::CheckRequiredActivities(const Activities& candidates,
                                                           const Activities& excludedActivities_,
                                                           Activities& allRequiredActivities) const {
    if (Holds(excludedActivities_, activityData)) return false;
    // Added before the recursion, so when A requires B and B requires A, B finds A in the list and
    // skips it.
    allRequiredActivities.push_back(activityData);
    if (requiredActivities.empty() && optionalRequiredActivities.empty()) return true;

    for (NActivityData* required : requiredActivities) {
        if (Holds(allRequiredActivities, required)) continue;   // also ends cycles
        if (!Holds(candidates, required)) return false;
        if (!required->exclusions.CheckRequiredActivities(candidates, excludedActivities_, allRequiredActivities))
            return false;
    }
    if (optionalRequiredActivities.empty()) return true;

    // One optional requirement is enough, tried in list order; one already gathered settles it at
    // once.
    Activities options = optionalRequiredActivities;
    while (!options.empty()) {
        NActivityData* option = options.front();
        if (Holds(allRequiredActivities, option)) return true;
        if (Holds(candidates, option)) {
            // Each option works on a copy, so a failed one leaves no entries behind. If X fails
            // because its own requirement is no candidate, Y starts from the list as it was before
            // X.
            Activities gathered = allRequiredActivities;
            if (option->exclusions.CheckRequiredActivities(candidates, excludedActivities_, gathered)) {
                allRequiredActivities = std::move(gathered);
                return true;
            }
        }
        options.erase(options.begin());
    }
    return false;
}

// Returns the direct requirements only, without following theirs.
NNarrativeActivityExclusions::Activities NNarrativeActivityExclusions::GetAllRequiredActivitiesRecursively(
    const NActivityData& activity) {
    return activity.exclusions.requiredActivities;
}

NNarrativeActivityExclusions::Activities NNarrativeActivityExclusions::GetAllExcludedActivitiesRecursively(
    const NActivityData& activity) {
    return activity.exclusions.AllExcludedActivities();
}

// Adds the exclusions of direct requirements to its own and keeps duplicates: own X with a
// required activity's X and Y gives X, X, Y.
NNarrativeActivityExclusions::Activities NNarrativeActivityExclusions::AllExcludedActivities() const {
    Activities excluded = excludedActivities;
    for (const NActivityData* required : requiredActivities)
        excluded.insert(excluded.end(), required->exclusions.excludedActivities.begin(),
                        required->exclusions.excludedActivities.end());
    return excluded;
}

bool NNarrativeActivityExclusions::CheckExcludedActivities(const Activities& candidates,
                                                           const Activities& requiredActivities_,
                                                           Activities& allExcludedActivities) const {
    const Activities excluded = AllExcludedActivities();
    allExcludedActivities.clear();
    for (NActivityData* activity : excluded) {
        // An exclusion that is also required is a conflict, whether or not it is a candidate.
        if (Holds(requiredActivities_, activity)) return false;
        if (Holds(candidates, activity)) allExcludedActivities.push_back(activity);
    }
    return true;
}

bool NNarrativeActivityExclusions::CheckForTutorialMembers(std::optional<Activities>& requiredActivities_) const {
    requiredActivities_.reset();
    for (const NTutorialActivityMember& member : tutorialMembers) {
        if (member.GetState()) {
            // The first member whose state holds wins and later ones are not read. Its list may be
            // empty, which still differs from the unset value left when no member holds.
            requiredActivities_ = member.activities;
            return true;
        }
    }
    return false;
}

}  // namespace bm
