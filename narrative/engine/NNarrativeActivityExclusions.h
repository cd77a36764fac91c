#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "narrative/engine/NActivityExclusions.h"
#include "platform/core/RecordJson.h"
#include "shell/tutorial/TutorialKeys.h"

namespace bm {

// When an activity's priority on its scene ends.
enum class ActivityPriorityRemoveTrigger : int32_t { Appearing = 0, Interaction = 1, DoNotRemove = 10 };
// Only `OnlyShowThis` activities can be forced onto a scene as its waiting activity.
enum class ActivityAppearMode : int32_t { Default = 0, OnlyShowThis = 1 };
enum class NTutorialActivityMemberExecutionType : int32_t { Finished = 0, Triggered = 1, TriggeredAndFinished = 2 };

// During a tutorial step, a fixed set of activities that takes the scene over.
class NTutorialActivityMember {
public:
    std::vector<NActivityData*> activities;   // in the data, activity ids
    TutorialKeys tutorialKey = TutorialKeys::None;
    NTutorialActivityMemberExecutionType executionType = NTutorialActivityMemberExecutionType::TriggeredAndFinished;

    const std::vector<NActivityData*>& Activities() const { return activities; }
    TutorialKeys TutorialKey() const { return tutorialKey; }
    NTutorialActivityMemberExecutionType ExecutionType() const { return executionType; }

    // Whether the member is active by its step's saved flags; a step the tutorial registry does not
    // hold is never active.
    bool GetState() const;
};
ENG_RECORD(NTutorialActivityMember, tutorialKey, executionType);

// The rules every activity record holds: its own availability and how it depends on the other
// activities of its scene (required, excluded, optional, replaced), how the selection rolls for it
// and gives it priority, and its tutorial overrides. The activity lists point into the database
// that holds the activity.
class NNarrativeActivityExclusions : public NActivityExclusions {
public:
    using Activities = std::vector<NActivityData*>;

    explicit NNarrativeActivityExclusions(NActivityData* activity = nullptr) : NActivityExclusions(activity) {}

    bool alwaysShow = true;
    int32_t showProbability = 0;   // percent, when not `alwaysShow`
    bool prioritizeWhenAppearDateChange = false;
    ActivityPriorityRemoveTrigger priorityRemoveTrigger = ActivityPriorityRemoveTrigger::Appearing;
    ActivityAppearMode appearMode = ActivityAppearMode::Default;
    std::vector<NTutorialActivityMember> tutorialMembers;
    Activities overwrittenActivities;
    Activities excludedActivities;
    Activities requiredActivities;
    Activities optionalRequiredActivities;

    bool AlwaysShow() const { return alwaysShow; }
    int32_t ShowProbability() const { return showProbability; }
    bool PrioritizeWhenAppearDateChange() const { return prioritizeWhenAppearDateChange; }
    ActivityPriorityRemoveTrigger PriorityRemoveTriggerType() const { return priorityRemoveTrigger; }
    ActivityAppearMode AppearModeType() const { return appearMode; }
    const std::vector<NTutorialActivityMember>& TutorialMembers() const { return tutorialMembers; }
    const Activities& OverwrittenActivities() const { return overwrittenActivities; }
    const Activities& ExcludedActivities() const { return excludedActivities; }
    const Activities& RequiredActivities() const { return requiredActivities; }
    const Activities& OptionalRequiredActivities() const { return optionalRequiredActivities; }

    bool HasTutorialMembers() const { return !tutorialMembers.empty(); }
    bool HasOverwrittenActivities() const { return !overwrittenActivities.empty(); }
    bool HasExcludedActivities() const { return !excludedActivities.empty(); }
    bool HasRequiredActivities() const { return !requiredActivities.empty(); }
    bool HasOptionalRequiredActivities() const { return !optionalRequiredActivities.empty(); }
    bool HasActivityExclusions() const { return HasExcludedActivities() || HasRequiredActivities(); }

    // The recently-changed mark of the activity's appear date (false without one); setting it saves.
    bool AppearDateRecentlyChanged() const;
    void AppearDateRecentlyChanged(bool value) const;

    // Whether the activity's requirements can be met from `candidates`. `allRequiredActivities`
    // gathers the activity itself (first, when the caller passes an empty list) and what it pulls
    // in; entries gathered before a failure stay.
    bool CheckRequiredActivities(const Activities& candidates, const Activities& excludedActivities,
                                 Activities& allRequiredActivities) const;
    // Whether the activity's exclusions (its own and those of its required activities) spare
    // `requiredActivities`; `allExcludedActivities` gets the candidates it pushes out.
    bool CheckExcludedActivities(const Activities& candidates, const Activities& requiredActivities,
                                 Activities& allExcludedActivities) const;
    static Activities GetAllRequiredActivitiesRecursively(const NActivityData& activity);
    static Activities GetAllExcludedActivitiesRecursively(const NActivityData& activity);
    // Whether a tutorial member is active; the first active one gives its activities.
    bool CheckForTutorialMembers(std::optional<Activities>& requiredActivities) const;

private:
    // Its own excluded activities, then those of each of its required activities (duplicates kept).
    Activities AllExcludedActivities() const;
};

// The designer values that are not links to other activities (those are read by the database).
#define BM_NARRATIVE_EXCLUSIONS_FIELDS                                                                    \
    BM_ACTIVITY_EXCLUSIONS_FIELDS, alwaysShow, showProbability, prioritizeWhenAppearDateChange, \
        priorityRemoveTrigger, appearMode
ENG_RECORD(NNarrativeActivityExclusions, BM_NARRATIVE_EXCLUSIONS_FIELDS);

}  // namespace bm
