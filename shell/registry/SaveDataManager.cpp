/*
 * Stores ad entries by rewriting one JSON record as a whole. GetAdsData parses the stored text on
 * each call, with no cached copy, and both GetADSave and SaveData go through it.
 */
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
        // Returning nothing makes SaveData stop before its write, which leaves the unreadable text
        // in place.
        if (!stored.kept) return std::nullopt;
    }
    ADSaveData fresh;
    // Even a mere GetADSave therefore writes to the save when the text is empty or was set aside.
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
    // Replaced in place, so saving the same AdType twice leaves one entry, not two.
    if (found != data->DataList.end()) *found = newAdData;
    else data->DataList.push_back(newAdData);
    UpdateRawAdsData(*data);
}

}  // namespace bm
