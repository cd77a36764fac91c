/*
 * Parses the reward server's text into a record; an empty text leaves `error` untouched, while a
 * malformed one sets it.
 */
#include "online/http/RewardResponse.h"

namespace bm {

std::optional<RewardResponse> RewardResponseParser::ParseData(std::string_view data, std::string* error) {
    if (data.empty()) return std::nullopt;
    std::optional<RewardResponse> parsed = eng::RecordJson::FromJson<RewardResponse>(data);
    if (!parsed && error != nullptr) *error = "the reward answer is not a JSON object";
    return parsed;
}

}  // namespace bm
