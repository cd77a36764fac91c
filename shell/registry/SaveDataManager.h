#pragma once
#include <concepts>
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
class DressUpStoreSaveDataManager;   // the rooms subsystem's dress-up store keeper

// What a stored text held. A text that is not a record of this kind is copied aside first, so
// that the caller's fresh record never overwrites it; `kept` says whether that copy reached the
// store. When it did not, the stored text is its only copy and the caller writes nothing over it.
template <class T>
struct StoredRecord {
    std::optional<T> record;   // the record, when the text reads as one
    bool kept = true;          // false: unreadable, and the copy aside was refused
};

// How much of a stored text must read for it to count as its record.
enum class RecordReading {
    Lenient,   // one JSON object; a member of the wrong type keeps its default
    Strict,    // and every member of its type, at any depth
};

// Reads `text` as a record; an unreadable text is kept under `asideKey` and logged, so one bad
// write never locks the player out of the feature. A record type with `Unreadable()` also counts
// as unreadable when that says so (a member of the wrong type, which a write would lose).
template <class T>
StoredRecord<T> ReadStoredRecord(const std::string& text, const char* asideKey, const char* what,
                                 RecordReading reading = RecordReading::Lenient) {
    StoredRecord<T> stored{reading == RecordReading::Strict ? eng::RecordJson::FromJsonStrict<T>(text)
                                                            : eng::RecordJson::FromJson<T>(text),
                           true};
    if constexpr (requires(const T& r) { { r.Unreadable() } -> std::convertible_to<bool>; })
        if (stored.record && stored.record->Unreadable()) stored.record.reset();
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
