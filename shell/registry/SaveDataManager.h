#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "framework/save/ValueText.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {

class RoomsLayoutSaveDataManager;

// A stored text that is not a record of this kind is kept aside under `asideKey` and logged; the
// caller then starts a fresh record, so one bad write never locks the player out of the feature.
template <class T>
std::optional<T> ReadStoredRecord(const std::string& text, const char* asideKey, const char* what) {
    std::optional<T> record = eng::RecordJson::FromJson<T>(text);
    if (record) return record;
    eng::PlayerPrefs::SetString(asideKey, text);
    eng::Log::Error(std::string("<color=red>") + what + " record could not be read; the text is kept under " + asideKey +
                    " and a new record is used</color>");
    return std::nullopt;
}

enum class AdType : int { None = -1, Soft_Currency_Ad = 0, Ticket_Currency_Ad = 1 };

struct ADSave {
    std::string NextRefresDate = ValueText::ToText(eng::DateTime::MinValue());
    int AvailableAds = 0;
    bm::AdType AdType = bm::AdType::None;
};
ENG_RECORD(ADSave, NextRefresDate, AvailableAds, AdType);

struct ADSaveData {
    std::string version = "1.0";
    std::vector<ADSave> DataList;
};
ENG_RECORD(ADSaveData, version, DataList);

// Keeps the ad buttons' refresh entries in the save, as the JSON text of one record.
class ADsSaveDataManager : public eng::Component {
public:
    static constexpr const char* UnreadableKey = "ADsData.Unreadable";

    PersistentVariable<std::string> rawAdsData{"f3d75eaa-b907-4dac-ba6c-d2d566c59976", "User", "ADsData"};

    std::optional<ADSave> GetADSave(AdType adType);
    void SaveData(const ADSave& newAdData);

private:
    ADSaveData GetAdsData();
    void UpdateRawAdsData(const ADSaveData& adsData);
};

// The dress-up store's stock of one slider.
struct DressUpSliderSave {
    DressUpSliderType SliderType = DressUpSliderType::MainBody;
    std::string ReloadTime = ValueText::ToText(eng::DateTime::MinValue());
    std::vector<std::string> Items;
};
ENG_RECORD(DressUpSliderSave, SliderType, ReloadTime, Items);

// The dress-up store's record. Version "2.0" keeps one entry per slider.
struct DressUpStoreSave {
    std::string version = "2.0";
    std::vector<DressUpSliderSave> Sliders;

    // Brings an older record to the current version.
    void ProcessSavedData();
    eng::DateTime GetSliderReloadTime(DressUpSliderType slider) const;
};
ENG_RECORD(DressUpStoreSave, version, Sliders);

class DressUpStoreSaveDataManager : public eng::Component {
public:
    static constexpr const char* UnreadableKey = "DressUpStore.Unreadable";

    PersistentVariable<std::string> rawStoreData{"aa9dcc03-b650-4e5d-8974-06619f3a5164", "Stores", "DressUpStore"};
    DressUpStoreSave dressUpStoreSaveData;
    std::vector<DressUpSliderType> interactedOnSliders;

    DressUpStoreSave& SaveData() { return dressUpStoreSaveData; }
    eng::Routine LoadFromSaveManager();
    eng::Routine ReadDressUpStoreSaveData();
    void WriteDressUpStoreSaveData();
    void DeleteDressUpStoreSaveData();
    void AddInteractedOnSlider(DressUpSliderType sliderType);
    eng::DateTime GetNotificationFireTime() const;
};

// Groups the managers that keep other subsystems' records in the save.
class SaveDataManager : public eng::Component {
public:
    eng::Component* roomsLayoutDataManager = nullptr;   // the rooms subsystem's layout keeper
    ADsSaveDataManager* adsDataManager = nullptr;
    DressUpStoreSaveDataManager* dressUpStoreSaveDataManager = nullptr;

    eng::Component* RoomsLayout() const { return roomsLayoutDataManager; }
    ADsSaveDataManager* ADs() const { return adsDataManager; }
    DressUpStoreSaveDataManager* DressUpStore() const { return dressUpStoreSaveDataManager; }
};

}  // namespace bm
