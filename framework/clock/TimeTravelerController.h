#pragma once
#include <string>

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

// Notices when the device clock has been turned back between two checks and keeps a saved mark of
// how often (one "*" each time); the support mail carries the mark.
class TimeTravelerController : public eng::Component {
public:
    // Saved variables (GUID texts) set by the designers; without both, nothing is checked.
    std::string lastDateGuid;
    std::string markGuid;

    // "-(n)*" for n detected turn-backs; empty without a mark or without an instance.
    static std::string Mark();
    std::string GetMarkString() const;
    void CompareDates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static eng::Ref<TimeTravelerController> instance;
    eng::DateTime currentDate;
    eng::DateTime lastDate;
    std::string timeTravelerMark;
};

}  // namespace bm
