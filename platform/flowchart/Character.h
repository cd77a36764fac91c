#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/flowchart/Properties.h"
#include "platform/ui/Color.h"

namespace eng {

class SayDialog;

// Someone who speaks in the flowcharts: the name shown, its colour, portraits by sprite name and
// an optional say dialog of its own. Characters are made from character records (JSON, see
// Flowcharts.md) and found by name while active.
class Character : public Component {
public:
    std::string nameText;
    Color nameColor = Color::white();
    std::vector<std::string> portraits;   // sprite names; the first is the profile picture
    std::string description;
    std::string sayDialogName;             // object name of its own say dialog, if any
    Ref<SayDialog> setSayDialog;

    const std::string& NameText() const { return nameText; }
    std::string ProfileSprite() const { return portraits.empty() ? std::string() : portraits.front(); }
    // Its own say dialog: the one set, else an active-or-not say dialog whose object has its name.
    SayDialog* GetSayDialog() const;

    // Active characters, in the order they became active.
    static const std::vector<Ref<Character>>& ActiveCharacters();
    // The first active character whose shown name (else object name) is `characterName`.
    static Character* Find(std::string_view characterName);

    // The game's character kinds read their own fields from the record.
    virtual void LoadProperties(Properties& /*properties*/) {}

    // Reads a character record onto this character; false, with the reasons logged, when it
    // does not read.
    bool LoadRecord(const Json& json, std::string_view sourceName);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A character record as designer data, instantiated on a new object named after it.
class CharacterTemplate {
public:
    static std::shared_ptr<const CharacterTemplate> Load(std::string_view resourcePath);
    static std::shared_ptr<const CharacterTemplate> Parse(const Json& json, std::string_view sourceName);
    const std::string& Name() const { return name; }
    // The name its characters show ("nameText"; the record's name when left out).
    std::string NameText() const;

    Character* Instantiate(GameObject* parent = nullptr) const { return Instantiate<Character>(parent); }
    template <class T>
    T* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string source;
    std::string name;
    Json json;
};

template <class T>
T* CharacterTemplate::Instantiate(GameObject* parent) const {
    T* character = GameObject::Create(name, parent)->AddComponent<T>();
    character->LoadRecord(json, source);
    return character;
}

}  // namespace eng
