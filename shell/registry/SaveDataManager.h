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

// What a stored text held. A text that is not a record of this kind is copied aside first, so
// that the caller's fresh record never overwrites it; `kept` says whether that copy reached the
// store. When it did not, the stored text is its only copy and the caller writes nothing over it.
template <class T>
struct StoredRecord {
    std::optional<T> record;   // the record, when the text reads as one
    bool kept = true;          // false: unreadable, and the copy aside was refused
};

// Reads `text` as a record; an unreadable text is kept under `asideKey` and logged, so one bad
// write never locks the player out of the feature.
template <class T>
StoredRecord<T> ReadStoredRecord(const std::string& text, const char* asideKey, const char* what) {
    StoredRecord<T> stored{eng::RecordJson::FromJson<T>(text), true};
    if (stored.record) return stored;
    stored.kept = eng::PlayerPrefs::SetString(asideKey, text);
    if (stored.kept)
        eng::Log::Error(std::string("<color=red>") + what + " record could not be read; the text is kept under " +
                        asideKey + " and a new record is used</color>");
    else
        eng::Log::Error(std::string("<color=red>") + what + " record could not be read nor kept under " + asideKey +
                        "; it is left as it is and nothing is written over it</color>");
    return stored;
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
    // The stored record, or a fresh one; nothing while the stored text is unreadable and could not
    // be kept aside, since a write would then lose it.
    std::optional<ADSaveData> GetAdsData();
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
    bool holdWrites = false;   // the stored text is unreadable and could not be kept aside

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
