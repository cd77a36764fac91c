#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class NActivityData;
class NSceneData;
class NSceneObject;
class QuarnCharacter;

// Decides which activities a narrative scene shows: the automatic selection of a scene being loaded,
// or the merge of given activities with forced ones. Every draw but the VIP backup comes from the
// random block "Activities", so the same seed and step give the same selection. One per decision.
class NActivitiesFilter {
public:
    // One entry of a selection. The entries of an activity's own overwritten activities travel
    // with it wherever it is added or removed.
    struct Activity {
        NActivityData* data = nullptr;
        std::vector<std::shared_ptr<Activity>> linkedData;
        bool HasLinkedData() const { return !linkedData.empty(); }
    };
    using Entry = std::shared_ptr<Activity>;
    using Entries = std::vector<Entry>;
    using Ids = std::vector<int32_t>;

    NActivitiesFilter(NSceneData& sceneData, std::optional<Ids> overwrittenActivitiesIds, bool checkItems);

    // The activities to show in display order; none for a scene without activities.
    std::optional<std::vector<NActivityData*>> AutomaticFilter(bool onlyOverwritten);
    // `activities` merged with the forced ones; `removed` gets the activities left out.
    std::vector<NActivityData*> Filter(const std::vector<NActivityData*>& activities,
                                       std::vector<NActivityData*>& removed);
    // One entry for the activity, or one carrying its overwritten activities followed by one
    // separate entry for each of them.
    static Entries GetActivityWithOverwritten(NActivityData& activity);

    const Entries& OverwrittenActivities() const { return overwrittenActivities; }

private:
    void FilterOverwrittenActivities(bool checkItems);
    Entries GetUnlockedActivities();
    bool FilterCandidatesByTutorialActivities(const Entries& candidates, std::vector<NActivityData*>& result);
    void FilterCandidatesByPrioritizedActivitiesFromDate(Entries& candidates, Entries& removed);
    void FilterCandidatesByShowProbability(Entries& candidates, Entries& removed);
    void FilterCandidatesByCharacterGroupType(Entries& candidates, Entries& removed);
    Entries ShuffleCandidates(const Entries& candidates);
    void FilterCandidatesBySameCharacters(Entries& candidates, Entries& removed);
    void FilterCandidatesByShowableCandidates(Entries& candidates, Entries& removed);
    void VerifyRequiredCharacters(Entries& candidates);

    NSceneData* sceneData;
    Entries overwrittenActivities;
    std::optional<Ids> overwrittenActivitiesIds;
    std::map<const QuarnCharacter*, Entries> backupCharacterActivities;
};

// What the last decision's stages kept and removed, for inspection, and what the scene manager set
// before the load (seen by the scene controller as its runtime state).
class NSceneSelectionState {
public:
    enum class FilterType : int32_t {
        Unlocked = 0,
        Tutorial = 1,
        PrioritizedByDate = 2,
        ShowProbability = 3,
        CharacterGroupType = 4,
        Shuffle = 5,
        SameCharacters = 6,
        Showable = 7,
        RequiredCharacters = 8,
        FullResult = 9,
    };
    struct FilteredActivitiesResult {
        NActivitiesFilter::Entries candidates;
        NActivitiesFilter::Entries removed;
    };
    // The lists are copied, so later changes leave the record as it was.
    static void SetFilterResult(FilterType type, const NActivitiesFilter::Entries& candidates,
                                const NActivitiesFilter::Entries& removed);
    // None when the kind has no result or the engine is not running.
    static std::optional<FilteredActivitiesResult> GetFilterResult(FilterType type);

    static inline bool RandomActivitiesExcluded = false;
    static inline NSceneObject* RandomActivitiesSceneObjectExcluder = nullptr;

    static void ResetForTests();

private:
    static std::map<FilterType, FilteredActivitiesResult>& Results();
};

}  // namespace bm
