#pragma once
#include "platform/engine/Component.h"
#include "shell/registry/GameServices.h"

namespace bm {

// The game shell's loading step for the narrative engine: reads the activity database afresh, then
// the appear dates and the forced activities, and logs what it found.
class NActivityDatabaseLoader : public eng::Component, public NarrativeDataService {
public:
    void Load() override;
};

}  // namespace bm
