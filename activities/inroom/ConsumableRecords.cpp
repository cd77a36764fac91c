/*
 * Loads, checks and registers the records of the items that in-room activities offer. Each record
 * gets its object template through a lazy cache, which the completeness check also fills and the
 * unload call releases. Registration ties each type to its name for the asset system and runs from
 * a constant in the header, so nobody has to call it by hand.
 */
#include "activities/inroom/ConsumableRecords.h"

#include "activities/catalogues/ActivityRecords.h"
#include "framework/clock/NTimeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAsset.h"

namespace bm {
namespace {

void LogGap(const char* what, const std::string& name, const char* fix) {
    eng::Log::Error(std::string("<color=red> ") + what + ": </color>" + name + "<color=#ADFF2F> [" + fix + "]</color>");
}

}  // namespace

std::shared_ptr<const eng::Template> OldConsumableData::InstanceablePrefab() {
    return PrefabAt(runtimeCacheInstanceablePrefab, instaceablePrefabResourcePath);
}

// A gap in the base fields ends the check at once, while the gaps below are all logged before the
// answer, so one run names each of them.
bool OldConsumableData::IsAnythingMissing() {
    if (SellablePartnerItemData::IsAnythingMissing()) return true;
    bool missing = false;
    if (!Thumbnail()) {
        LogGap("MISSING ICON", name, "ASSIGN");
        missing = true;
    }
    if (!InstanceablePrefab()) {
        LogGap("MISSING PREFAB", name, "ASSIGN");
        missing = true;
    }
    // Zero is a valid amount and also the default, so only a negative value such as -1 is
    // reported.
    if (statIncreaseAmount < 0) {
        LogGap("MISSING STAT INCREASE AMOUNT", name, "ADD");
        missing = true;
    }
    return missing;
}

void OldConsumableData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    runtimeCacheInstanceablePrefab.Release();
}

std::shared_ptr<const eng::Template> PlantData::InstanceablePrefab() {
    return PrefabAt(runtimeCacheInstanceablePrefab, instaceablePrefabResourcePath);
}

bool PlantData::IsAnythingMissing() {
    if (SellablePartnerItemData::IsAnythingMissing()) return true;
    if (InstanceablePrefab()) return false;
    LogGap("PREFAB", name, "ASSIGN");
    return true;
}

void PlantData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    runtimeCacheInstanceablePrefab.Release();
}

eng::DateTime PlantData::GenerateBloomingDate() {
    // The four parts add up: 1 day, 2 hours and 30 minutes give a date 26.5 hours from now, and
    // all zeros give the current time.
    return NTimeManager::CurrentTime() + eng::TimeSpan::FromDays(bloomingTimeInDays) + eng::TimeSpan::FromHours(bloomingTimeInHours) +
           eng::TimeSpan::FromMinutes(bloomingTimeInMinutes) + eng::TimeSpan::FromSeconds(bloomingTimeInSeconds);
}

bool RegisterConsumableRecordTypes() {
    eng::DataAssetTypes::Register<OldConsumableData>("OldConsumableData");
    eng::DataAssetTypes::Register<FoodConsumableData>("FoodConsumableData");
    eng::DataAssetTypes::Register<SeedConsumableData>("SeedConsumableData");
    eng::DataAssetTypes::Register<PlantData>("PlantData");
    return true;
}

}  // namespace bm
