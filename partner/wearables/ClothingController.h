#pragma once
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "platform/core/RecordJson.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"

namespace bm {

class GameEvent;

struct ClothesPreferencesData {
    std::string version = "1.0";
    std::vector<std::string> worn;   // record ids of the worn clothing
};
ENG_RECORD(ClothesPreferencesData, version, worn);

// What the partner wears. Restores the saved clothes a frame after the game data has loaded and
// writes every change back to the save.
class ClothingController : public eng::Component {
public:
    PersistentVariable<std::string> clothesPreferences{"d53563fd-94b3-4a95-9266-a0d6f6739ea2", "UserPreferences",
                                                        "ClothesPreferences"};
    GameEvent* onGameDataLoaded = nullptr;   // set in the scene data

    const std::vector<std::string>& Worn() const { return preferences.worn; }
    bool Restored() const { return restored; }
    void Wear(const std::string& itemId);

protected:
    void Start() override;

private:
    eng::Routine RestoreSaved();
    ClothesPreferencesData preferences;
    bool restored = false;
    eng::Subscription loadedSubscription;
};

}  // namespace bm
