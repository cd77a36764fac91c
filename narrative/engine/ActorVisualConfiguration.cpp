#include "narrative/engine/ActorVisualConfiguration.h"

#include "narrative/dialogue/QuarnCharacter.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace bm {
namespace {

struct Tables {
    bool made = false;
    std::map<std::string, std::shared_ptr<ActorVisualConfiguration>, std::less<>> byName;
    std::map<const QuarnCharacter*, std::shared_ptr<ActorVisualConfiguration>> byCharacter;
};

Tables& T() {
    static Tables tables;
    return tables;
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
        byName.emplace(relation.configName, relation);
        byId.emplace(relation.configId, relation);
    }
    initialized = true;
}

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

std::vector<VisualConfigPtr> ActorVisualConfiguration::GetCharacterVisualConfigList() const {
    std::vector<VisualConfigPtr> list;
    for (auto& config : eng::Resources::LoadAll<CharacterVisualConfigurationData>(std::string(configRoute) + "/" + name))
        list.push_back(config);
    return list;
}

std::vector<VisualConfigPtr> ActorVisualConfiguration::GetConfigurationSetByNameIncidences(std::string_view word) const {
    std::vector<VisualConfigPtr> list;
    for (const VisualConfigurationRelation& relation : configurationsData)
        if (relation.configName.find(word) != std::string::npos) list.push_back(Load(relation));
    return list;
}

void ActorConfigurationHelper::Init() {
    Tables& t = T();
    t.byName.clear();
    t.byCharacter.clear();
    const std::string folder = std::string(Folder).substr(0, std::string(Folder).size() - 1);
    for (const std::string& path : eng::Resources::RecordPaths(folder)) {
        std::shared_ptr<ActorVisualConfiguration> set = eng::Resources::Load<ActorVisualConfiguration>(path);
        if (!set) continue;
        set->name = path.substr(path.find_last_of('/') + 1);
        t.byName.emplace(set->characterName, set);
        if (const QuarnCharacter* character = set->Character()) t.byCharacter.emplace(character, set);
    }
    t.made = true;
}

ActorVisualConfiguration* ActorConfigurationHelper::GetConfigurationForActor(std::string_view actorName) {
    if (!T().made) Init();
    const auto it = T().byName.find(actorName);
    return it != T().byName.end() ? it->second.get() : nullptr;
}

ActorVisualConfiguration* ActorConfigurationHelper::GetConfigurationForActor(const QuarnCharacter* character) {
    if (!T().made) Init();
    const auto it = T().byCharacter.find(character);
    return it != T().byCharacter.end() ? it->second.get() : nullptr;
}

void ActorConfigurationHelper::ResetForTests() { T() = Tables{}; }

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
