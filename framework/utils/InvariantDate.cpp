/*
 * Writes dates in one fixed pattern; reading tries that pattern first, then the general parser.
 */
#include "framework/utils/InvariantDate.h"

namespace bm {

std::string InvariantDate::Format(const eng::DateTime& date) { return date.ToString(GeneralPattern); }

std::optional<eng::DateTime> InvariantDate::Parse(std::string_view text) {
    if (auto date = eng::DateTime::ParseExact(text, GeneralPattern)) return date;
    return eng::DateTime::Parse(text);
}

}  // namespace bm
