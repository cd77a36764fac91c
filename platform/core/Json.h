#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;   // keeps members in insertion order

// Nothing when the text is not one JSON value (empty, malformed, trailing text); never throws.
std::optional<Json> ParseJson(std::string_view text);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text);
// The member of an object by name, in any letter case (an exact match wins); nullptr when absent or
// when `object` is not an object.
const Json* FindCi(const Json& object, std::string_view key);
const OrderedJson* FindCi(const OrderedJson& object, std::string_view key);
// No white space between tokens; UTF-8 kept as it is (invalid bytes become U+FFFD). Never throws.
std::string DumpCompact(const Json& value);
std::string DumpCompact(const OrderedJson& value);

}  // namespace eng
