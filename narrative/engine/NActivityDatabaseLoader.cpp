/*
 * Reloads the narrative engine's data in one pass and logs the counts it finds. The database comes
 * before the two stores of saved state, because reading the forced activities looks up each stored
 * id in it. A database that cannot be read is logged, and the later steps still run.
 */
#include "narrative/engine/NActivityDatabaseLoader.h"

#include <string>

#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActivityExclusionsManager.h"
#include "narrative/engine/NSceneMarkers.h"   // the scene templates name the markers
#include "platform/core/Log.h"

namespace bm {

void NActivityDatabaseLoader::Load() {
    NActivityDatabase::Unload();
    NActivityUtility::Initialize();
    if (!NActivityDatabase::Instance()) {
        eng::Log::Error(std::string("<color=red>The activity database \"") + NActivityDatabase::DataPathInResourcesFolder +
                        "\" could not be read; the narrative scenes have no activities</color>");
    }
    eng::Log::Info("Activity database: " + std::to_string(NActivityDatabase::SceneCount()) + " scenes, " +
                   std::to_string(NActivityDatabase::ActivityCount()) + " activities");
    NActivitiesAppearDates::Initialize();
    // Needs the database in place, or ids that do name an activity would be warned about as
    // unknown.
    NActivityExclusionsManager::ReadStoredData();
    eng::Log::Info("Narrative state: " + std::to_string(NActivitiesAppearDates::AppearDates().size()) +
                   " appear dates, " + std::to_string(NActivityExclusionsManager::ForcedActivityIds().size()) +
                   " forced activities");
}

}  // namespace bm
