/*
 * Reads the plot from its saved text variable and parses its finish time, taking the minimum date
 * when that text is no date. Read answers by value, so changing the result leaves the saved text
 * as it was.
 */
#include "shell/items/GardeningPlot.h"

#include <optional>

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"

namespace bm {

eng::DateTime GardeningPlot::FinishTime() const { return eng::DateTime::Parse(finishTime).value_or(eng::DateTime::MinValue()); }

GardeningPlot GardeningPlot::Read(const std::string& key, std::string_view unreadableWarning) {
    const std::string text = SaveManager::GetPersistentVariable<std::string>(key, std::string());
    if (text.empty()) return GardeningPlot{};
    std::optional<GardeningPlot> plot = eng::RecordJson::FromJson<GardeningPlot>(text);
    if (!plot) {
        eng::Log::Warning(std::string(unreadableWarning));
        return GardeningPlot{};
    }
    return *plot;
}

}  // namespace bm
