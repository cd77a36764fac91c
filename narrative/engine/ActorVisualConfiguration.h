#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "narrative/engine/NDateModifier.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Math.h"
#include "platform/engine/ValueJson.h"
#include "platform/ui/Color.h"

namespace bm {

class QuarnCharacter;

// Which body layers a visual configuration acts on (a bit set).
enum class BodyConfigMask : int32_t {
    None = 0,
    Hair = 1,
    Skin = 2,
    Cloth = 4,
    SkinMovable = 8,
    HairColor = 16,
    Sprite = 32,
    SkinSprite = 64,
    HairWithoutColor = 128,
    LayeredCloth = 256,
    ClothLayeredPositionOnly = 512,
    ClothLayeredSpriteOnly = 1024,
    ClothLayeredSortingOnly = 2048,
    ClothHat = 4096,
    Naked = 8192,
    Item = 16384,
    FaceDeco = 32768,
    FaceDecoColor = 65536,
};
constexpr BodyConfigMask operator|(BodyConfigMask a, BodyConfigMask b) {
    return static_cast<BodyConfigMask>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(BodyConfigMask set, BodyConfigMask flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

struct SerializableColor {
    float R = 1.f;
    float G = 1.f;
    float B = 1.f;
    float A = 1.f;

    SerializableColor() = default;
    explicit SerializableColor(eng::Color c) : R(c.r), G(c.g), B(c.b), A(c.a) {}
    eng::Color GetColor() const { return {R, G, B, A}; }
};
ENG_RECORD(SerializableColor, R, G, B, A);

// A further sprite hung under a renderer. Sprites are named by their resource paths.
struct VisualConfigurationExtraObject {
    std::string sprite;
    int32_t sortingOrder = 0;
    eng::Vector3 positionOffSet;
    eng::Vector3 rotationOffset;   // Euler degrees
    eng::Vector3 localScale = eng::Vector3::one();
    SerializableColor color;
};
ENG_RECORD(VisualConfigurationExtraObject, sprite, sortingOrder, positionOffSet, rotationOffset, localScale, color);

// One renderer's settings in a configuration.
struct VisualConfigurationChunkData {
    std::string targetGameObjectName;
    std::string sprite;   // a resource path; empty: no sprite
    SerializableColor color;
    bool enabled = true;
    int32_t sortingOrder = 0;
    eng::Vector3 positionOffSet;
    eng::Vector3 rotationOffset;   // Euler degrees
    eng::Vector3 localScale = eng::Vector3::one();
    std::vector<VisualConfigurationExtraObject> extraObjects;
};
ENG_RECORD(VisualConfigurationChunkData, targetGameObjectName, sprite, color, enabled, sortingOrder, positionOffSet,
           rotationOffset, localScale, extraObjects);

// One look of a character: the renderers it sets and the layers it acts on.
struct CharacterVisualConfigurationData {
    int32_t id = 0;
    BodyConfigMask influence = BodyConfigMask::None;
    std::string configurationName;
    std::string uniqueId;
    std::string tag;
    std::vector<VisualConfigurationChunkData> configurationChunks;

    CharacterVisualConfigurationData() = default;
    CharacterVisualConfigurationData(int32_t id, std::string configurationName,
                                     std::vector<VisualConfigurationChunkData> configurationChunks);
};
ENG_RECORD(CharacterVisualConfigurationData, id, influence, configurationName, uniqueId, tag, configurationChunks);

struct VisualConfigurationRelation {
    std::string configName;
    int32_t configId = 0;

    VisualConfigurationRelation() = default;
    VisualConfigurationRelation(std::string name, int32_t id) : configName(std::move(name)), configId(id) {}
};
ENG_RECORD(VisualConfigurationRelation, configName, configId);

using VisualConfigPtr = std::shared_ptr<const CharacterVisualConfigurationData>;

// One character's set of looks; each look is a record of its own under
// "ActorConfigurationsData/<this set's name>/<look name>".
class ActorVisualConfiguration {
public:
    static constexpr const char* configRoute = "ActorConfigurationsData";

    std::string name;            // the set's own name: its resource file's name
    std::string characterName;
    std::string character;       // the speaking character's record path; empty for none
    std::vector<VisualConfigurationRelation> configurationsData;

    const std::vector<VisualConfigurationRelation>& ConfigurationsNames() const { return configurationsData; }
    // The character the record path names, made once per path; none without one.
    QuarnCharacter* Character() const;

    // Builds the lookups by name and by id, the first entry winning on a repeat.
    void Initialization();
    // The look, loaded from its resource; none when the set does not list it or it is not there.
    VisualConfigPtr GetDataByName(std::string_view dataName);
    VisualConfigPtr GetDataById(int32_t id);
    // Every look in the set's resource folder.
    std::vector<VisualConfigPtr> GetCharacterVisualConfigList() const;
    // Every listed look whose name contains the word, in list order (none for an absent resource).
    std::vector<VisualConfigPtr> GetConfigurationSetByNameIncidences(std::string_view word) const;

private:
    VisualConfigPtr Load(const VisualConfigurationRelation& relation) const;
    bool initialized = false;
    std::map<std::string, VisualConfigurationRelation, std::less<>> byName;
    std::map<int32_t, VisualConfigurationRelation> byId;
};
ENG_RECORD(ActorVisualConfiguration, characterName, character, configurationsData);

// The configuration sets of the characters, from the resource folder "ActorConfigurations/".
class ActorConfigurationHelper {
public:
    static constexpr const char* Folder = "ActorConfigurations/";

    static void Init();
    static ActorVisualConfiguration* GetConfigurationForActor(std::string_view actorName);
    static ActorVisualConfiguration* GetConfigurationForActor(const QuarnCharacter* character);
    static void ResetForTests();
};

// A catalogue product's look.
struct ProductVisualConfiguration {
    int32_t configId = -1;
    std::string product;   // the product's id in the trading catalogue; empty for none
};
ENG_RECORD(ProductVisualConfiguration, configId, product);

// The looks an actor wears together.
struct ActorDressData {
    std::vector<std::string> visualConfigNames;
    const std::vector<std::string>& VisualConfigNames() const { return visualConfigNames; }
};
ENG_RECORD(ActorDressData, visualConfigNames);

// A dress worn while its calendar rule holds.
struct ActorDressDataEvent {
    std::string eventName;
    ActorDressData dressData;
    NDateModifier dateModifier;
    const ActorDressData& DressData() const { return dressData; }
    bool IsAvailable(const eng::DateTime& currentTime) const { return dateModifier.TimeInRange(currentTime); }
};
ENG_RECORD(ActorDressDataEvent, eventName, dressData, dateModifier);

// A character's everyday dress and the dresses of its dated events.
struct ActorDressDataCollection {
    ActorDressData defaultDressData;
    std::vector<ActorDressDataEvent> dressDataEvents;
    const std::vector<ActorDressDataEvent>& DressDataEvents() const { return dressDataEvents; }
    // The first event on at that time, else the everyday dress.
    const ActorDressData& GetCurrentEvent(const eng::DateTime& currentTime) const;
};
ENG_RECORD(ActorDressDataCollection, defaultDressData, dressDataEvents);

// A character's dress records, loaded from the resource paths its record names; none when it names
// none or they are not there.
std::shared_ptr<const ActorDressData> CharacterDressData(const QuarnCharacter& character);
std::shared_ptr<const ActorDressDataCollection> CharacterDressDataCollection(const QuarnCharacter& character);

}  // namespace bm
