#pragma once
#include <cstdint>

#include "framework/events/CustomGameEvent.h"
#include "platform/core/RecordJson.h"

namespace bm {

// Channel for general integer messages.
class IntegerGameEvent : public CustomGameEvent<int32_t> {
public:
    void ShowListeners() override;
};

ENG_RECORD(IntegerGameEvent, name);   // the asset's only designer value

}  // namespace bm
