/*
 * Finds the looks a character can wear. The first lookup of a set reads the set records into
 * shared tables, by actor name and by live character object, and a lookup by character fills them
 * again when a bound character has gone. A set indexes its own list on first use and builds a
 * look's resource path from its name, loading the look when it is asked for. The tables hold the
 * shared pointers behind the raw ones handed out, so do not keep a raw pointer across a refill.
 */
#include "narrative/engine/ActorVisualConfiguration.h"

#include <algorithm>

#include "narrative/dialogue/QuarnCharacter.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace bm {
namespace {

struct Tables {
    bool made = false;
    std::map<std::string, std::shared_ptr<ActorVisualConfiguration>, std::less<>> byName;
    // The character assets live with the engine that made them: one made again by a later engine
    // is a new object, so each set keeps a reference that reads none once its character is gone.
    std::vector<std::pair<eng::Ref<QuarnCharacter>, std::shared_ptr<ActorVisualConfiguration>>> byCharacter;
};

Tables& T() {
    static Tables tables;
    return tables;
}

// Matches by object identity, not by record. An entry whose character is gone reads as null and
// would match a null argument, so callers must rule null out first.
ActorVisualConfiguration* ByCharacter(const QuarnCharacter* character) {
    for (const auto& [made, set] : T().byCharacter)
        if (made.Get() == character) return set.get();
    return nullptr;
}

}  // namespace

CharacterVisualConfigurationData::CharacterVisualConfigurationData(int32_t id_, std::string configurationName_,
                                                                   std::vector<VisualConfigurationChunkData> chunks)
    : id(id_), configurationName(std::move(configurationName_)), configurationChunks(std::move(chunks)) {}

QuarnCharacter* ActorVisualConfiguration::Character() const {
    return character.empty() ? nullptr : QuarnCharacter::Asset(character);
}

void ActorVisualConfiguration::Initialization() {
    byName.clear();
    byId.clear();
    for (const VisualConfigurationRelation& relation : configurationsData) {
        // emplace leaves an existing key alone: with A/1 then B/1 listed, both names are found but
        // id 1 gives A. The maps hold copies, so a later change to the list shows only after
        // another call of this method.
        byName.emplace(relation.configName, relation);
        byId.emplace(relation.configId, relation);
    }
    initialized = true;
}

// A set named "Mia" with the look "Casual" loads "ActorConfigurationsData/Mia/Casual". The set's
// name is not part of its record, so it must be filled in before this can find anything.
VisualConfigPtr ActorVisualConfiguration::Load(const VisualConfigurationRelation& relation) const {
    return eng::Resources::Load<CharacterVisualConfigurationData>(std::string(configRoute) + "/" + name + "/" +
                                                                  relation.configName);
}

VisualConfigPtr ActorVisualConfiguration::GetDataByName(std::string_view dataName) {
    if (!initialized) Initialization();
    const auto it = byName.find(dataName);
    return it != byName.end() ? Load(it->second) : nullptr;
}

VisualConfigPtr ActorVisualConfiguration::GetDataById(int32_t id) {
    if (!initialized) Initialization();
    const auto it = byId.find(id);
    return it != byId.end() ? Load(it->second) : nullptr;
}

// Goes by the folder and not by the list, so it can return looks that GetDataByName does not find.
std::vector<VisualConfigPtr> ActorVisualConfiguration::GetCharacterVisualConfigList() const {
    std::vector<VisualConfigPtr> list;
    for (auto& config : eng::Resources::LoadAll<CharacterVisualConfigurationData>(std::string(configRoute) + "/" + name))
        list.push_back(config);
    return list;
}

std::vector<VisualConfigPtr> ActorVisualConfiguration::GetConfigurationSetByNameIncidences(std::string_view word) const {
    std::vector<VisualConfigPtr> list;
    // The match is case-sensitive, and an empty word matches every entry. The result of Load is
    // added unchecked, so callers must expect null pointers in the list.
    for (const VisualConfigurationRelation& relation : configurationsData)
        if (relation.configName.find(word) != std::string::npos) list.push_back(Load(relation));
    return list;
}

void ActorConfigurationHelper::Init() {
    Tables& t = T();
    t.byName.clear();
    t.byCharacter.clear();
    // Drops the trailing slash: the 20 characters of "ActorConfigurations/" become 19.
    const std::string folder = std::string(Folder).substr(0, std::string(Folder).size() - 1);
    for (const std::string& path : eng::Resources::RecordPaths(folder)) {
        std::shared_ptr<ActorVisualConfiguration> set = eng::Resources::Load<ActorVisualConfiguration>(path);
        if (!set) continue;
        // "ActorConfigurations/Mia" gives "Mia". For a path without a slash, npos + 1 wraps to 0
        // and the whole path is kept.
        set->name = path.substr(path.find_last_of('/') + 1);
        t.byName.emplace(set->characterName, set);
        // For a repeated character, the first set read wins here as it does by name, because the
        // search runs from the front.
        if (QuarnCharacter* character = set->Character()) t.byCharacter.emplace_back(character, set);
    }
    // Set even when no records were found, so an empty folder is not read again on every lookup.
    t.made = true;
}

ActorVisualConfiguration* ActorConfigurationHelper::GetConfigurationForActor(std::string_view actorName) {
    if (!T().made) Init();
    const auto it = T().byName.find(actorName);
    return it != T().byName.end() ? it->second.get() : nullptr;
}

ActorVisualConfiguration* ActorConfigurationHelper::GetConfigurationForActor(const QuarnCharacter* character) {
    if (!T().made) Init();
    if (character == nullptr) return nullptr;
    if (ActorVisualConfiguration* found = ByCharacter(character)) return found;
    // Characters made again since the sets were read: bind the sets to the live ones.
    const auto& sets = T().byCharacter;
    // A refill happens only if some bound character has gone. While all are alive, an unknown
    // character is simply one without a set, and reading the records again would not find it.
    if (std::any_of(sets.begin(), sets.end(), [](const auto& entry) { return !entry.first; })) {
        Init();
        return ByCharacter(character);
    }
    return nullptr;
}

void ActorConfigurationHelper::ResetForTests() { T() = Tables{}; }

// The list order is the priority where events overlap. The result refers into this collection, so
// the collection must outlive it.
const ActorDressData& ActorDressDataCollection::GetCurrentEvent(const eng::DateTime& currentTime) const {
    for (const ActorDressDataEvent& event : dressDataEvents)
        if (event.IsAvailable(currentTime)) return event.dressData;
    return defaultDressData;
}

std::shared_ptr<const ActorDressData> CharacterDressData(const QuarnCharacter& character) {
    if (character.dressData.empty()) return nullptr;
    return eng::Resources::Load<ActorDressData>(character.dressData);
}

std::shared_ptr<const ActorDressDataCollection> CharacterDressDataCollection(const QuarnCharacter& character) {
    if (character.dressDataCollection.empty()) return nullptr;
    return eng::Resources::Load<ActorDressDataCollection>(character.dressDataCollection);
}

}  // namespace bm
