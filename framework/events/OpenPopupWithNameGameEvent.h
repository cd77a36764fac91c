#pragma once
#include <string>

#include "framework/events/CustomGameEvent.h"
#include "platform/core/RecordJson.h"

namespace bm {

// Channel for requests to open a popup by its name.
class OpenPopupWithNameGameEvent : public CustomGameEvent<std::string> {
public:
    void ShowListeners() override;
};

ENG_RECORD(OpenPopupWithNameGameEvent, name);   // the asset's only designer value

}  // namespace bm
