#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/RecordJson.h"
#include "platform/engine/DataAsset.h"

namespace bm {

// A dialogue character as the narrative records name it: a designer record loaded by resource path,
// one instance per path, so two records naming the same path name that very character.
class QuarnCharacter : public eng::DataAsset {
public:
    std::string nameText;             // the name the dialogues know it by
    bool isSaveManagerValue = false;  // say dialogs show `characterNameText` as the speaker's name
    std::string characterNameText;

    const std::string& NameText() const { return nameText; }
    bool IsSaveManagerValue() const { return isSaveManagerValue; }
    const std::string& CharacterNameText() const { return characterNameText; }

    // nullptr, logged, when nothing readable is there.
    static std::shared_ptr<QuarnCharacter> Load(std::string_view path);
};
ENG_RECORD(QuarnCharacter, nameText, isSaveManagerValue, characterNameText);

}  // namespace bm
