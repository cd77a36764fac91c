#include "partner/wearables/ClothingController.h"

#include <algorithm>

#include "framework/events/GameEvent.h"
#include "platform/core/Log.h"

namespace bm {

void ClothingController::Start() {
    if (onGameDataLoaded != nullptr)
        loadedSubscription = onGameDataLoaded->Subscribe([this] { StartRoutine(RestoreSaved()); });
}

eng::Routine ClothingController::RestoreSaved() {
    co_await eng::NextFrame{};
    const std::string text = clothesPreferences.Value();
    preferences = ClothesPreferencesData{};
    if (!text.empty()) {
        if (auto record = eng::RecordJson::FromJson<ClothesPreferencesData>(text)) preferences = *record;
        else eng::Log::Error("<color=red>ClothesPreferences could not be read; the partner starts undressed</color>");
    }
    restored = true;
    std::string worn;
    for (const auto& id : preferences.worn) worn += (worn.empty() ? "" : ", ") + id;
    eng::Log::Info("ClothingController wears: " + worn);
}

void ClothingController::Wear(const std::string& itemId) {
    if (std::find(preferences.worn.begin(), preferences.worn.end(), itemId) == preferences.worn.end())
        preferences.worn.push_back(itemId);
    clothesPreferences.Value(eng::RecordJson::ToJson(preferences));
}

}  // namespace bm
