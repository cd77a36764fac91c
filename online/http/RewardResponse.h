#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/RecordJson.h"

namespace bm {

// One bundle a reward code grants.
struct RewardResponseData {
    std::string reply;
    int32_t quantity = 0;
    std::string reward_type;   // "GEMS", "COINS" or "AGEGATE", in any letter case
    std::string reward_name;
};
ENG_RECORD(RewardResponseData, reply, quantity, reward_type, reward_name);

// The reward-code server's answer.
struct RewardResponse {
    int32_t success = 0;
    std::string reply;     // the message to show the player
    std::string message;
    std::string game;      // the game the code belongs to
    std::optional<std::vector<RewardResponseData>> bundles;   // absent when the code grants nothing
};
ENG_RECORD(RewardResponse, success, reply, message, game, bundles);

// Carries one answer; the type of a designer-bound event of the code entry.
using OnRewardResponse = eng::Event<RewardResponse>;

class RewardResponseParser {
public:
    // The answer in `data`: nothing for an empty text; nothing, with `error` set, for text that is
    // not one JSON object. Missing keys leave their fields empty; other keys are ignored.
    static std::optional<RewardResponse> ParseData(std::string_view data, std::string* error = nullptr);
};

}  // namespace bm
