/*
 * Narrows a scene's activities to the ones it shows. The constructor settles the forced list
 * first; after that a candidate list and a removed list pass by reference from stage to stage, and
 * each entry a stage marks moves from the first to the second. AutomaticFilter starts from the
 * scene's unlocked activities and runs the full chain, while Filter merges given activities with
 * the forced ones and runs just the last three stages. The stages depend on their order: the group
 * stage fills the backups that the character check reads, and the random stages take successive
 * draws from one shared block. Results are kept by kind in a static map that outlives the filter.
 */
#include "narrative/engine/NActivitiesFilter.h"

#include <algorithm>

#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NSceneData.h"
#include "narrative/engine/QuarnRandom.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"

namespace bm {
namespace {

using Entry = NActivitiesFilter::Entry;
using Entries = NActivitiesFilter::Entries;
using FilterType = NSceneSelectionState::FilterType;

constexpr const char* BlockKey = "Activities";

// Null covers a missing entry, a missing record and a record of another kind, so callers need one
// test. The kind is compared by address, which relies on one shared Character object.
NCharacterActivityData* AsCharacter(const Entry& entry) {
    if (!entry || !entry->data || entry->data->type != &NActivityType::Character) return nullptr;
    return dynamic_cast<NCharacterActivityData*>(entry->data);
}

// Empty slots are dropped, so the list can be shorter than the activity's own and can be empty.
// HasAnyCharacter is false for an empty list, so such an activity never collides with another.
std::vector<const QuarnCharacter*> CharactersOf(const NCharacterActivityData& activity) {
    std::vector<const QuarnCharacter*> characters;
    for (const auto& c : activity.characters)
        if (c) characters.push_back(c.Get());
    return characters;
}

// Compares records, so two entries made separately for one activity count as the same. HoldsEntry
// compares the entry objects and would tell them apart.
bool HoldsActivity(const Entries& list, const NActivityData* activity) {
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e->data == activity; });
}

bool HoldsEntry(const Entries& list, const Entry& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// The entry with new entries for the activity's own overwritten activities.
Entry MakeEntry(NActivityData& activity) {
    auto entry = std::make_shared<NActivitiesFilter::Activity>();
    entry->data = &activity;
    // The linked entries get empty lists of their own: the links go one level deep, and what an
    // overwritten activity itself overwrites is not followed.
    for (NActivityData* linked : activity.exclusions.OverwrittenActivities())
        if (linked) entry->linkedData.push_back(std::make_shared<NActivitiesFilter::Activity>(NActivitiesFilter::Activity{linked, {}}));
    return entry;
}

// Keeps the marked list free of repeated entries, because TakeOut adds each marked entry to the
// removed list without looking for it there. With withLinked the activities an entry brought along
// leave together with it.
void Mark(Entries& marked, const Entry& entry, bool withLinked) {
    if (!HoldsEntry(marked, entry)) marked.push_back(entry);
    if (withLinked)
        for (const Entry& linked : entry->linkedData)
            if (!HoldsEntry(marked, linked)) marked.push_back(linked);
}

// Each marked entry leaves the candidates (its first occurrence) and joins the removed list.
void TakeOut(Entries& candidates, Entries& removed, const Entries& marked) {
    for (const Entry& entry : marked) {
        auto it = std::find(candidates.begin(), candidates.end(), entry);
        if (it != candidates.end()) candidates.erase(it);
        // Done whether or not the entry was found among the candidates, so a marked linked entry
        // that the shuffle did not place is still listed as removed.
        removed.push_back(entry);
    }
}

std::vector<NActivityData*> ActivitiesOf(const Entries& entries) {
    std::vector<NActivityData*> activities;
    activities.reserve(entries.size());
    for (const Entry& e : entries) activities.push_back(e->data);
    return activities;
}

// The block the scene controller positioned; a filter run without one draws from a fresh block
// rather than failing, and says so.
QuarnRandom::Block& ActivitiesBlock() {
    std::shared_ptr<QuarnRandom::Block> block = QuarnRandom::GetBlock(BlockKey);
    if (!block) {
        eng::Log::Error("<color=red>The activity selection found no random block \"Activities\"; it registers a "
                        "new one</color>");
        bool reached = false;
        block = std::make_shared<QuarnRandom::Block>(BlockKey, eng::TimeSpan::FromHours(1), reached);
        // Registered under the same key, so that later stages can go on drawing from this block
        // instead of starting another.
        QuarnRandom::SetBlock(block);
    }
    // The local pointer ends here. The reference is good only while another owner, the registry,
    // keeps the block, so callers use it within their stage and don't store it.
    return *block;
}

}  // namespace

// Keeps a plain pointer to the scene, which must outlive the filter. The forced list is built in
// the body because it reads both the scene and the stored ids.
NActivitiesFilter::NActivitiesFilter(NSceneData& sceneData, std::optional<Ids> overwrittenActivitiesIds, bool checkItems)
    : sceneData(&sceneData), overwrittenActivitiesIds(std::move(overwrittenActivitiesIds)) {
    FilterOverwrittenActivities(checkItems);
}

// For an activity A that overwrites B and C the result is A (linked to B and C), B, C. The
// trailing B and C are new objects, equal to the linked ones by record but not by entry.
Entries NActivitiesFilter::GetActivityWithOverwritten(NActivityData& activity) {
    Entries entries{MakeEntry(activity)};
    for (NActivityData* linked : activity.exclusions.OverwrittenActivities())
        if (linked) entries.push_back(std::make_shared<Activity>(Activity{linked, {}}));
    return entries;
}

// Builds the forced list from two sources in turn: the ids given to the constructor, then the
// scene's priority activities. The order matters, since the shuffle puts this list ahead of the
// candidates and earlier entries win the later conflicts.
void NActivitiesFilter::FilterOverwrittenActivities(bool checkItems) {
    overwrittenActivities.clear();
    auto append = [&](NActivityData& activity) {
        Entries entries = GetActivityWithOverwritten(activity);
        overwrittenActivities.insert(overwrittenActivities.end(), entries.begin(), entries.end());
    };
    if (overwrittenActivitiesIds) {
        for (int32_t id : *overwrittenActivitiesIds) {
            NActivityData* activity = NActivityDatabase::GetActivityById(id);
            // Skips unknown ids and activities already in the list. With ids 1 and 2, where 1
            // overwrites 2, the 2 came in with 1 and is not added again.
            if (!activity || HoldsActivity(overwrittenActivities, activity)) continue;
            // The item rule is the one lock tested for a requested id, and only on demand;
            // IsUnlocked is not asked here.
            if (checkItems && !activity->exclusions.IsUnlockedBasedOnItems()) continue;
            append(*activity);
        }
    }
    for (int32_t id : sceneData->runtimeData.PriorityActivities()) {
        NActivityData* activity = NActivityDatabase::GetActivityById(id);
        if (!activity) continue;
        // Being locked is not enough to drop a priority activity: it must also be one that is
        // prioritized on a change of its appear date. Other locked ones are still forced.
        if (!activity->exclusions.IsUnlocked() && activity->exclusions.PrioritizeWhenAppearDateChange()) continue;
        if (!HoldsActivity(overwrittenActivities, activity)) append(*activity);
    }
}

// Returns nullopt only for a scene without activities; an empty vector means that the stages left
// nothing. With onlyOverwritten the candidates start empty and the forced activities enter at the
// shuffle.
std::optional<std::vector<NActivityData*>> NActivitiesFilter::AutomaticFilter(bool onlyOverwritten) {
    const QuarnRandom::DeferWrites oneWrite;   // the selection's draws are stored once, at its end
    if (sceneData->activities.empty()) {
        eng::Log::Error("No Activities to show, make sure the activities are properly loaded the for Scene " +
                        sceneData->dataName);
        return std::nullopt;
    }
    Entries removed;
    Entries candidates = onlyOverwritten ? Entries{} : GetUnlockedActivities();
    std::vector<NActivityData*> tutorial;
    // Looked at only when something is forced. A hit ends the selection before the first random
    // draw, and the tutorial list is returned as it is, without the conflict stages.
    if (!overwrittenActivities.empty() && FilterCandidatesByTutorialActivities(candidates, tutorial)) {
        NSceneSelectionState::SetFilterResult(FilterType::FullResult, candidates, removed);
        return tutorial;
    }
    // These three stages see only the unlocked candidates, as the forced list joins at the
    // shuffle. So forced activities are never dropped for their date or by a probability draw.
    FilterCandidatesByPrioritizedActivitiesFromDate(candidates, removed);
    FilterCandidatesByShowProbability(candidates, removed);
    // Comes after the probability stage, so an activity that lost its draw is not kept as a
    // backup.
    FilterCandidatesByCharacterGroupType(candidates, removed);
    candidates = ShuffleCandidates(candidates);
    FilterCandidatesBySameCharacters(candidates, removed);
    FilterCandidatesByShowableCandidates(candidates, removed);
    // Must come last: it looks for characters missing from the final list, and nothing after it
    // can remove the backup it adds.
    VerifyRequiredCharacters(candidates);
    NSceneSelectionState::SetFilterResult(FilterType::FullResult, candidates, removed);
    return ActivitiesOf(candidates);
}

Entries NActivitiesFilter::GetUnlockedActivities() {
    Entries unlocked;
    for (const auto& activity : sceneData->activities)
        if (activity && activity->exclusions.IsUnlocked()) unlocked.push_back(MakeEntry(*activity));
    NSceneSelectionState::SetFilterResult(FilterType::Unlocked, unlocked, {});
    return unlocked;
}

bool NActivitiesFilter::FilterCandidatesByTutorialActivities(const Entries& candidates,
                                                             std::vector<NActivityData*>& result) {
    // The forced list is searched before the candidates, and the first entry that passes the check
    // decides alone. The result is that activity followed by its members, if it has some; without
    // a hit the result is left untouched.
    for (const Entries* list : std::initializer_list<const Entries*>{&overwrittenActivities, &candidates}) {
        for (const Entry& entry : *list) {
            std::optional<NNarrativeActivityExclusions::Activities> members;
            if (!entry->data->exclusions.CheckForTutorialMembers(members)) continue;
            result = {entry->data};
            if (members) result.insert(result.end(), members->begin(), members->end());
            NSceneSelectionState::SetFilterResult(FilterType::Tutorial, candidates, {});
            return true;
        }
    }
    return false;
}

// A character activity whose date modifier is in range pushes out the other character activities
// that share a character with it. If P is prioritized and shows A and B, then one with B goes and
// one with C stays. Two prioritized activities that share a character both stay here, and the
// same-characters stage settles them.
void NActivitiesFilter::FilterCandidatesByPrioritizedActivitiesFromDate(Entries& candidates, Entries& removed) {
    Entries prioritized;
    for (const Entry& entry : candidates)
        if (AsCharacter(entry) && entry->data->exclusions.PrioritizeWhenDateModifierIsInRange()) prioritized.push_back(entry);
    // With nothing prioritized the stage also leaves its earlier recorded result as it was.
    if (prioritized.empty()) return;
    Entries marked;
    for (const Entry& entry : candidates) {
        NCharacterActivityData* character = AsCharacter(entry);
        if (!character || HoldsActivity(prioritized, entry->data)) continue;
        const std::vector<const QuarnCharacter*> shown = CharactersOf(*character);
        const bool shadowed = std::any_of(prioritized.begin(), prioritized.end(), [&](const Entry& p) {
            // AsCharacter needs no null test here, because only character entries were put into
            // prioritized.
            return p->data != entry->data && AsCharacter(p)->HasAnyCharacter(shown);
        });
        if (shadowed) marked.push_back(entry);
    }
    TakeOut(candidates, removed, marked);
    NSceneSelectionState::SetFilterResult(FilterType::PrioritizedByDate, candidates, marked);
}

void NActivitiesFilter::FilterCandidatesByShowProbability(Entries& candidates, Entries& removed) {
    QuarnRandom::Block& block = ActivitiesBlock();
    Entries losers;
    for (const Entry& entry : candidates) {
        const NNarrativeActivityExclusions& rules = entry->data->exclusions;
        // An activity that is always shown takes no draw. Changing that flag therefore shifts the
        // draws of the entries after it, and with them the rest of the selection.
        if (rules.AlwaysShow()) continue;
        const float v = float(block.Value());
        // The draw must land above 100 minus the probability. At a probability of 30 the limit is
        // 70: a draw of 0.75 gives 75 and stays, 0.5 gives 50 and loses. At 0 the limit is 100,
        // which no draw up to 1 can pass.
        if (v * 100.f <= 100.f - float(rules.ShowProbability())) losers.push_back(entry);
    }
    TakeOut(candidates, removed, losers);
    NSceneSelectionState::SetFilterResult(FilterType::ShowProbability, candidates, losers);
}

// Of several activities with exactly the same set of characters one is kept, picked at random.
// Activities that share only some characters fall into different groups and meet later, in the
// same-characters stage.
void NActivitiesFilter::FilterCandidatesByCharacterGroupType(Entries& candidates, Entries& removed) {
    std::vector<std::pair<std::string, Entries>> groups;   // in the order their keys were first made
    // The names are sorted, so the order of the slots does not matter: B, A and A, B both give the
    // key "A,B".
    auto keyOf = [](const NCharacterActivityData& activity) {
        std::vector<std::string> names;
        for (const auto& c : activity.characters)
            if (c) names.push_back(c->NameText());
        std::sort(names.begin(), names.end());
        std::string key;
        for (size_t i = 0; i < names.size(); ++i) key += (i ? "," : "") + names[i];
        return key;
    };
    // The pointer is good only until groups grows, so callers use it at once.
    auto groupOf = [&](const std::string& key) -> Entries* {
        for (auto& [k, members] : groups)
            if (k == key) return &members;
        return nullptr;
    };
    for (const Entry& entry : candidates) {
        NCharacterActivityData* character = AsCharacter(entry);
        if (!character || !character->HasCharacters()) continue;
        // Stored before the draws below, so an activity that loses its group's draw can still
        // return as a backup. A single slot that is empty has no character to file it under and is
        // left out.
        if (character->CanBeBackupCharacter() && character->characters.front())
            backupCharacterActivities[character->characters.front().Get()].push_back(entry);
        const std::string key = keyOf(*character);
        if (Entries* members = groupOf(key)) members->push_back(entry);
        else groups.emplace_back(key, Entries{entry});
    }
    if (groups.empty()) return;
    for (const Entry& forced : overwrittenActivities) {
        NCharacterActivityData* character = AsCharacter(forced);
        if (!character) continue;
        const std::string key = keyOf(*character);
        // The forced activity replaces the whole group, which then has one member and takes no
        // draw. The candidates it displaces are not marked here; they go in the same-characters
        // stage, where the forced entries stand first.
        if (Entries* members = groupOf(key)) *members = Entries{forced};
        else groups.emplace_back(key, Entries{forced});
    }
    QuarnRandom::Block& block = ActivitiesBlock();
    Entries marked;
    for (const auto& [key, members] : groups) {
        if (members.size() <= 1) continue;
        // One draw for each group with two or more members, in the order the groups were made, so
        // a fixed sequence of draws gives a fixed result. With three members and a draw of 1,
        // members 0 and 2 are marked.
        const int kept = block.Range(0, int(members.size()));
        for (int i = 0; i < int(members.size()); ++i)
            if (i != kept) marked.push_back(members[size_t(i)]);
    }
    TakeOut(candidates, removed, marked);
    NSceneSelectionState::SetFilterResult(FilterType::CharacterGroupType, candidates, marked);
}

// Puts the forced list first in its own order, then the candidates in random order, each followed
// directly by the activities it brings along.
Entries NActivitiesFilter::ShuffleCandidates(const Entries& candidates) {
    QuarnRandom::Block& block = ActivitiesBlock();
    Entries result = overwrittenActivities;
    Entries pool = candidates;
    for (size_t n = 0; n < candidates.size(); ++n) {
        // Draws without putting back: four candidates draw from 4, 3, 2 and 1 places. One leaves
        // the pool each round, so the range is never empty. A pick that is skipped below has still
        // used its draw.
        const int i = block.Range(0, int(pool.size()));
        Entry picked = pool[size_t(i)];
        pool.erase(pool.begin() + i);
        // An activity shows once: a forced one is unlocked too, and one another activity brings
        // along may stand among the candidates itself.
        if (HoldsActivity(result, picked->data)) continue;
        result.push_back(picked);
        for (const Entry& linked : picked->linkedData)
            if (!HoldsActivity(result, linked->data)) result.push_back(linked);
    }
    NSceneSelectionState::SetFilterResult(FilterType::Shuffle, result, {});
    return result;
}

// The first activity in the list to claim a character keeps it. In the order X with A, Y with A
// and B, Z with B, Y is marked and Z stays, because a marked activity claims nothing. Other kinds
// of activity never compete.
void NActivitiesFilter::FilterCandidatesBySameCharacters(Entries& candidates, Entries& removed) {
    std::vector<NCharacterActivityData*> accepted;
    Entries marked;
    for (const Entry& entry : candidates) {
        NCharacterActivityData* character = AsCharacter(entry);
        // An entry marked along with the one that brought it must not be accepted, or it would
        // claim characters for an activity that is leaving.
        if (!character || HoldsEntry(marked, entry)) continue;
        const std::vector<const QuarnCharacter*> shown = CharactersOf(*character);
        const bool shared = std::any_of(accepted.begin(), accepted.end(),
                                        [&](const NCharacterActivityData* a) { return a->HasAnyCharacter(shown); });
        if (shared) Mark(marked, entry, true);
        else accepted.push_back(character);
    }
    TakeOut(candidates, removed, marked);
    NSceneSelectionState::SetFilterResult(FilterType::SameCharacters, candidates, marked);
}

// Walks the list in order and keeps what has its required activities available and passes the
// exclusion check against those already required. Earlier entries weigh more, as their
// requirements and exclusions bind the later ones.
void NActivitiesFilter::FilterCandidatesByShowableCandidates(Entries& candidates, Entries& removed) {
    using Activities = NNarrativeActivityExclusions::Activities;
    const Entries snapshot = candidates;
    const Activities activities = ActivitiesOf(snapshot);
    Activities required = ActivitiesOf(overwrittenActivities);
    Activities excluded;
    Entries marked;
    for (const Entry& entry : snapshot) {
        NActivityData* activity = entry->data;
        // A working copy: the additions reach required only if the exclusion check below succeeds,
        // so a rejected activity leaves no requirements behind.
        Activities trial = required;
        if (std::find(required.begin(), required.end(), activity) == required.end()) {
            Activities chain;
            if (!activity->exclusions.CheckRequiredActivities(activities, excluded, chain)) {
                Mark(marked, entry, true);
                continue;
            }
            // The first element of the chain is left off: from A, B, C only B and C are added. The
            // test for empty is needed because begin() + 1 is invalid on an empty vector.
            if (!chain.empty()) trial.insert(trial.end(), chain.begin() + 1, chain.end());
        }
        Activities pushedOut;
        if (activity->exclusions.CheckExcludedActivities(activities, trial, pushedOut)) {
            excluded.insert(excluded.end(), pushedOut.begin(), pushedOut.end());
            required = std::move(trial);
        } else {
            Mark(marked, entry, true);
        }
    }
    // A later entry can push out one that was already accepted, so the exclusions are applied
    // again once the walk is done. Excluded activities that are not in the list are ignored.
    for (NActivityData* activity : excluded) {
        auto it = std::find_if(snapshot.begin(), snapshot.end(), [&](const Entry& e) { return e->data == activity; });
        if (it != snapshot.end() && !HoldsEntry(marked, *it)) Mark(marked, *it, true);
    }
    TakeOut(candidates, removed, marked);
    NSceneSelectionState::SetFilterResult(FilterType::Showable, candidates, marked);
}

void NActivitiesFilter::VerifyRequiredCharacters(Entries& candidates) {
    for (const auto& vip : sceneData->exclusions.vipCharacters) {
        if (!vip) continue;
        // Tested against the growing list, so a character listed twice gets one backup.
        const bool shown = std::any_of(candidates.begin(), candidates.end(), [&](const Entry& e) {
            NCharacterActivityData* character = AsCharacter(e);
            return character && character->HasCharacter(vip.Get());
        });
        if (shown) continue;
        // The map is filled only by the character group stage, from candidates that were unlocked
        // and passed their probability draw.
        auto backups = backupCharacterActivities.find(vip.Get());
        if (backups == backupCharacterActivities.end() || backups->second.empty()) {
            eng::Log::Error("There's no backup activity with " + vip->NameText() + " as character");
            continue;
        }
        // Added at the end of the display order. The draw does not come from the block, so it
        // leaves the block's sequence where it was.
        candidates.push_back(backups->second[size_t(eng::Random::Range(0, int(backups->second.size())))]);
    }
    NSceneSelectionState::SetFilterResult(FilterType::RequiredCharacters, candidates, {});
}

// Keeps the given order behind the forced activities; nothing is shuffled or drawn from the block.
std::vector<NActivityData*> NActivitiesFilter::Filter(const std::vector<NActivityData*>& activities,
                                                      std::vector<NActivityData*>& removedActivities) {
    Entries candidates = overwrittenActivities;
    Entries removed;
    for (NActivityData* activity : activities) {
        if (!activity) continue;
        Entry entry = MakeEntry(*activity);
        // A repeated activity is not added twice. With forced id 5 and the given activities 5 and
        // 8, the candidates are 5 and 8, and the given 5 is reported as removed. A repeat that was
        // not requested by id is dropped without a report.
        if (HoldsActivity(candidates, activity)) {
            const bool forced = overwrittenActivitiesIds &&
                                std::find(overwrittenActivitiesIds->begin(), overwrittenActivitiesIds->end(),
                                          activity->id) != overwrittenActivitiesIds->end();
            if (forced) removed.push_back(entry);
        } else {
            candidates.push_back(entry);
        }
    }
    FilterCandidatesBySameCharacters(candidates, removed);
    FilterCandidatesByShowableCandidates(candidates, removed);
    VerifyRequiredCharacters(candidates);
    // Replaces whatever the caller's list held.
    removedActivities = ActivitiesOf(removed);
    Entries removedRecord;
    for (NActivityData* activity : removedActivities) removedRecord.push_back(MakeEntry(*activity));
    NSceneSelectionState::SetFilterResult(FilterType::FullResult, candidates, removedRecord);
    return ActivitiesOf(candidates);
}

std::map<FilterType, NSceneSelectionState::FilteredActivitiesResult>& NSceneSelectionState::Results() {
    // Declared before the subscription, so at program exit the subscription is destroyed first and
    // its callback cannot meet a destroyed map.
    static std::map<FilterType, FilteredActivitiesResult> results;
    // The entries point into the activity database: a database read again leaves none of them.
    static const eng::Subscription replaced = NActivityDatabase::OnReplaced().Subscribe([] { results.clear(); });
    return results;
}

void NSceneSelectionState::SetFilterResult(FilterType type, const Entries& candidates, const Entries& removed) {
    // Replaces the earlier result of this kind only. Kinds that a run does not reach keep what an
    // earlier run stored: a tutorial hit, for instance, leaves the old Shuffle result in place.
    Results()[type] = FilteredActivitiesResult{candidates, removed};
}

std::optional<NSceneSelectionState::FilteredActivitiesResult> NSceneSelectionState::GetFilterResult(FilterType type) {
    if (!eng::Application::IsPlaying()) return std::nullopt;
    auto it = Results().find(type);
    if (it == Results().end()) return std::nullopt;
    return it->second;
}

void NSceneSelectionState::ResetForTests() {
    Results().clear();
    RandomActivitiesExcluded = false;
    RandomActivitiesSceneObjectExcluder = nullptr;
}

}  // namespace bm
