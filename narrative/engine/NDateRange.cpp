/*
 * Turns a time window into one line of text and back, with the widest window standing in for text
 * that does not yield two dates.
 */
#include "narrative/engine/NDateRange.h"

#include <optional>
#include <regex>

#include "platform/core/Log.h"

namespace bm {

std::string NDateRange::ToString() const { return "start: " + startDate.ToString() + ", end: " + endDate.ToString(); }

NDateRange NDateRange::FromString(const std::string& text) {
    // The greedy first group splits at the last ", end: ", and the search accepts text before
    // "start: ".
    static const std::regex pattern("start: (.*), end: (.*)");
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return Default();
    const std::optional<eng::DateTime> start = eng::DateTime::Parse(match[1].str());
    const std::optional<eng::DateTime> end = eng::DateTime::Parse(match[2].str());
    if (!start || !end) {
        eng::Log::Warning("The appear date \"" + text + "\" does not read; the widest window stands for it");
        return Default();
    }
    return {*start, *end};
}

}  // namespace bm
