#include "shell/registry/SaveDataManager.h"

#include <algorithm>

#include "framework/clock/NTimeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace bm {


std::optional<ADSaveData> ADsSaveDataManager::GetAdsData() {
    const std::string text = rawAdsData.Value();
    if (!text.empty()) {
        StoredRecord<ADSaveData> stored = ReadStoredRecord<ADSaveData>(text, UnreadableKey, "ADsData");
        if (stored.record) return std::move(stored.record);
        if (!stored.kept) return std::nullopt;
    }
    ADSaveData fresh;
    UpdateRawAdsData(fresh);
    return fresh;
}

void ADsSaveDataManager::UpdateRawAdsData(const ADSaveData& adsData) { rawAdsData.Value(eng::RecordJson::ToJson(adsData)); }

std::optional<ADSave> ADsSaveDataManager::GetADSave(AdType adType) {
    const std::optional<ADSaveData> data = GetAdsData();
    if (!data) return std::nullopt;
    for (const ADSave& entry : data->DataList)
        if (entry.AdType == adType) return entry;
    return std::nullopt;
}

void ADsSaveDataManager::SaveData(const ADSave& newAdData) {
    std::optional<ADSaveData> data = GetAdsData();
    if (!data) return;
    auto found = std::find_if(data->DataList.begin(), data->DataList.end(),
                              [&](const ADSave& e) { return e.AdType == newAdData.AdType; });
    if (found != data->DataList.end()) *found = newAdData;
    else data->DataList.push_back(newAdData);
    UpdateRawAdsData(*data);
}

void DressUpStoreSave::ProcessSavedData() {
    // Version 1.0 held the same sliders without a version of their own: only the label moves on.
    if (version == "1.0" || version.empty()) version = "2.0";
}

eng::DateTime DressUpStoreSave::GetSliderReloadTime(DressUpSliderType slider) const {
    for (const auto& s : Sliders)
        if (s.SliderType == slider) return ValueText::ParseDateTime(s.ReloadTime).value_or(eng::DateTime::MinValue());
    return eng::DateTime::MinValue();
}

eng::Routine DressUpStoreSaveDataManager::LoadFromSaveManager() { co_await ReadDressUpStoreSaveData(); }

eng::Routine DressUpStoreSaveDataManager::ReadDressUpStoreSaveData() {
    const std::string text = rawStoreData.Value();
    dressUpStoreSaveData = DressUpStoreSave{};
    holdWrites = false;
    if (!text.empty()) {
        StoredRecord<DressUpStoreSave> stored = ReadStoredRecord<DressUpStoreSave>(text, UnreadableKey, "DressUpStore");
        if (stored.record) dressUpStoreSaveData = std::move(*stored.record);
        holdWrites = !stored.kept;
    }
    dressUpStoreSaveData.ProcessSavedData();
    co_await eng::WaitForEndOfFrame{};
    WriteDressUpStoreSaveData();
}

void DressUpStoreSaveDataManager::WriteDressUpStoreSaveData() {
    if (holdWrites) return;
    rawStoreData.Value(eng::RecordJson::ToJson(dressUpStoreSaveData));
}

void DressUpStoreSaveDataManager::DeleteDressUpStoreSaveData() {
    rawStoreData.Value(std::string());
    StartRoutine(ReadDressUpStoreSaveData());
}

void DressUpStoreSaveDataManager::AddInteractedOnSlider(DressUpSliderType sliderType) {
    if (std::find(interactedOnSliders.begin(), interactedOnSliders.end(), sliderType) == interactedOnSliders.end())
        interactedOnSliders.push_back(sliderType);
}

eng::DateTime DressUpStoreSaveDataManager::GetNotificationFireTime() const {
    if (interactedOnSliders.empty()) return eng::DateTime::MinValue();
    std::vector<eng::DateTime> times;
    for (DressUpSliderType slider : interactedOnSliders) times.push_back(dressUpStoreSaveData.GetSliderReloadTime(slider));
    if (times.size() == 1) return times.front();
    const eng::DateTime now = NTimeManager::CurrentTime();
    eng::DateTime best = times.front();
    auto distance = [&](const eng::DateTime& t) {
        const int64_t d = t.Ticks() - now.Ticks();
        return d < 0 ? -d : d;
    };
    for (const auto& t : times)
        if (distance(t) < distance(best)) best = t;
    return best;
}

}  // namespace bm
