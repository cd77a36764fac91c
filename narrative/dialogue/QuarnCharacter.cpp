/*
 * Keeps one dormant character per record path under an inactive holder object that survives scene
 * changes. Asset gets the holder before it searches the path map, because making a new holder also
 * empties that map.
 */
#include "narrative/dialogue/QuarnCharacter.h"

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bm {

namespace {

struct Assets {
    eng::Ref<eng::GameObject> holder;   // inactive, so what lies under it never wakes
    std::map<std::string, eng::Ref<QuarnCharacter>, std::less<>> byPath;
};

Assets& A() {
    static Assets assets;
    return assets;
}

eng::GameObject* Holder() {
    Assets& assets = A();
    if (!assets.holder) {
        eng::GameObject* holder = eng::GameObject::Create("NarrativeCharacterAssets");
        // Done before any character is placed under it, since one instantiated under an active
        // holder would wake.
        holder->SetActive(false);
        eng::DontDestroyOnLoad(holder);
        assets.holder = holder;
        assets.byPath.clear();   // a new engine: the old ones went with the old holder
    }
    return assets.holder.Get();
}

}  // namespace

void QuarnCharacter::LoadProperties(eng::Properties& properties) {
    isSaveManagerValue = properties.Bool("isSaveManagerValue", false);
    characterNameText = properties.Text("characterNameText");
    dressData = properties.Text("dressData");
    dressDataCollection = properties.Text("dressDataCollection");
}

QuarnCharacter* QuarnCharacter::Asset(std::string_view path) {
    if (eng::Engine::Current() == nullptr) {
        eng::Log::Error("<color=red>The character " + std::string(path) + " cannot be made: no engine is running</color>");
        return nullptr;
    }
    eng::GameObject* holder = Holder();
    Assets& assets = A();
    // An entry whose character has gone counts as not found; the character is made again and
    // replaces the entry below.
    if (const auto found = assets.byPath.find(path); found != assets.byPath.end() && found->second)
        return found->second.Get();
    const std::shared_ptr<const eng::CharacterTemplate> record = eng::CharacterTemplate::Load(path);
    // Nothing is stored for a record that fails to load, so a later call tries the path again.
    if (!record) return nullptr;
    QuarnCharacter* character = record->Instantiate<QuarnCharacter>(holder);
    assets.byPath[std::string(path)] = character;
    return character;
}

}  // namespace bm
