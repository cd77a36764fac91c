#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace bm {

// The invariant general date-time text, month/day/year and 24-hour time ("01/10/2024 13:05:00"),
// in which saved records keep moments such as first-unlock dates and picture dates.
class InvariantDate {
public:
    static constexpr const char* GeneralPattern = "MM/dd/yyyy HH:mm:ss";

    static std::string Format(const eng::DateTime& date);
    // Reads the general form back; a text in the game's default form ("2024-01-10 13:05:00.0000000")
    // is read too, as older records or tools may hold one. Nothing for any other text.
    static std::optional<eng::DateTime> Parse(std::string_view text);
};

}  // namespace bm
