#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "framework/events/CustomGameEvent.h"

namespace bm {

// Channel for requests to open a popup by its name.
class OpenPopupWithNameGameEvent : public CustomGameEvent<std::string> {
public:
    void ShowListeners() override;
};

void from_json(const nlohmann::json& json, OpenPopupWithNameGameEvent& channel);

}  // namespace bm
