#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

#include "framework/events/CustomGameEvent.h"

namespace bm {

// Channel for general integer messages.
class IntegerGameEvent : public CustomGameEvent<int32_t> {
public:
    void ShowListeners() override;
};

void from_json(const nlohmann::json& json, IntegerGameEvent& channel);

}  // namespace bm
