/*
 * Loads the start-up settings from packaged JSON and falls back to defaults, so callers can use
 * the result without a null check.
 */
#include "services/splash/BasicSetupData.h"

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace bm {

std::shared_ptr<const BasicSetupData> BasicSetupData::Load() {
    if (auto json = eng::Resources::LoadJson(ResourcePath)) {
        auto record = std::make_shared<BasicSetupData>();
        try {
            json->get_to(*record);
            return record;
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("Start-up settings unreadable: ") + e.what());
        }
    }
    // Reached for an unreadable record too; its half-filled copy is dropped for fresh defaults.
    eng::Log::Warning(MissingWarning);
    return std::make_shared<const BasicSetupData>();
}

}  // namespace bm
