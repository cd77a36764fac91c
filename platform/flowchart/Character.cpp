/*
 * Keeps the list of active characters, finds them by name, and turns JSON records into characters.
 * Enabling and disabling maintain the list, and dead references are dropped before it is handed
 * out. A template checks only that a record has a name; the other fields are read when LoadRecord
 * puts the record onto a character.
 */
#include "platform/flowchart/Character.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/ui/HtmlColor.h"

namespace eng {
namespace {

std::vector<Ref<Character>>& Active() {
    // Built on first use, so it exists whenever the first character is enabled.
    static std::vector<Ref<Character>> active;
    return active;
}

void Prune() {
    auto& list = Active();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Character>& c) { return !c; }), list.end());
}

}  // namespace

const std::vector<Ref<Character>>& Character::ActiveCharacters() {
    // The caller gets the shared list itself, so enabling or disabling a character while looping
    // over it invalidates the loop.
    Prune();
    return Active();
}

Character* Character::Find(std::string_view characterName) {
    // Shown names are tried on all characters before any object name. If the first has the object
    // name Ann but shows Boss, and the second shows Ann, then Ann finds the second.
    for (const Ref<Character>& c : ActiveCharacters())
        if (c->nameText == characterName) return c.Get();
    for (const Ref<Character>& c : ActiveCharacters())
        if (c->gameObject()->name == characterName) return c.Get();
    return nullptr;
}

void Character::OnEnable() {
    Prune();
    Active().push_back(this);
}

void Character::OnDisable() {
    auto& list = Active();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Character>& c) { return !c || c.Get() == this; }),
               list.end());
}

SayDialog* Character::GetSayDialog() const {
    if (SayDialog* own = setSayDialog.Get()) return own;
    if (sayDialogName.empty()) return nullptr;
    // The search includes inactive dialogs and is repeated on each call, as the result is not
    // stored.
    for (SayDialog* dialog : FindObjectsOfType<SayDialog>(true))
        if (dialog->gameObject()->name == sayDialogName) return dialog;
    return nullptr;
}

bool Character::LoadRecord(const Json& json, std::string_view sourceName) {
    Properties props(json, "Character " + std::string(sourceName));
    // A template names the object after its record, so a record without nameText shows its name.
    nameText = props.Text("nameText", gameObject()->name);
    if (const std::string colour = props.Text("nameColor"); !colour.empty()) {
        if (const std::optional<Color> parsed = ParseHtmlColor(colour)) nameColor = *parsed;
        else props.Fail("the property \"nameColor\" must be an HTML colour such as #FF8800");
    }
    description = props.Text("description");
    sayDialogName = props.Text("sayDialog");
    if (const Json* list = props.Find("portraits")) {
        if (!list->is_array()) props.Fail("the property \"portraits\" must be a list of sprite names");
        else
            for (const Json& entry : *list)
                if (entry.is_string()) portraits.push_back(entry.get<std::string>());
                else props.Fail("the property \"portraits\" must be a list of sprite names");
    }
    // Must come before Ok, so that failures in a derived kind's own fields count too.
    LoadProperties(props);
    return props.Ok();
}

std::string CharacterTemplate::NameText() const {
    const auto it = json.find("nameText");
    return it != json.end() && it->is_string() ? it->get<std::string>() : name;
}

std::shared_ptr<const CharacterTemplate> CharacterTemplate::Load(std::string_view resourcePath) {
    const std::shared_ptr<const Json> json = Resources::LoadJson(resourcePath);
    if (!json) {
        Log::Error("<color=red>The character " + std::string(resourcePath) + " is refused: it is missing or is not JSON</color>");
        return nullptr;
    }
    return Parse(*json, resourcePath);
}

std::shared_ptr<const CharacterTemplate> CharacterTemplate::Parse(const Json& json, std::string_view sourceName) {
    // A record that is not an object is treated like one without a name.
    const auto nameIt = json.is_object() ? json.find("name") : json.end();
    if (nameIt == json.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        Log::Error("<color=red>The character " + std::string(sourceName) + " is refused: it needs a \"name\" text</color>");
        return nullptr;
    }
    auto made = std::make_shared<CharacterTemplate>();
    made->source = std::string(sourceName);
    made->name = nameIt->get<std::string>();
    // Copied, so the template does not depend on the caller's JSON staying alive.
    made->json = json;
    return made;
}

}  // namespace eng
