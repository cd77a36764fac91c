#pragma once
#include <string>
#include <string_view>

#include "platform/flowchart/Character.h"

namespace bm {

// The game's dialogue character: the flowchart package's character with the name a say dialog may
// show in its place. Its record adds "isSaveManagerValue" and "characterNameText" to the package's.
class QuarnCharacter : public eng::Character {
public:
    bool isSaveManagerValue = false;   // say dialogs show `characterNameText` as the speaker's name
    std::string characterNameText;
    // Resource paths of the actor's dress records ("dressData", "dressDataCollection"); empty for none.
    std::string dressData;
    std::string dressDataCollection;

    bool IsSaveManagerValue() const { return isSaveManagerValue; }
    const std::string& CharacterNameText() const { return characterNameText; }

    void LoadProperties(eng::Properties& properties) override;

    // The character of the record at `path` as designer data names it: made once per path for the
    // run, kept dormant (inactive, across scene changes, never found as a speaker), so two records
    // naming one path name that very character. nullptr, logged, when the record is missing or
    // refused, or when no engine is running to hold it.
    static QuarnCharacter* Asset(std::string_view path);
};

}  // namespace bm
