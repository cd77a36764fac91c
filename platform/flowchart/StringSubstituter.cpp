/*
 * Keeps one static list of handlers and runs a text through them in the order they were
 * registered, each seeing the result of the one before. Rounds repeat until one changes nothing or
 * the depth is reached, so a handler that reports a change every time still ends, after five
 * rounds by default.
 */
#include "platform/flowchart/StringSubstituter.h"

#include <algorithm>

namespace eng {
namespace {

std::vector<std::shared_ptr<ISubstitutionHandler>>& Handlers() {
    static std::vector<std::shared_ptr<ISubstitutionHandler>> handlers;
    return handlers;
}

}  // namespace

std::string JoinSegments(const std::vector<TextSegment>& segments) {
    size_t size = 0;
    for (const TextSegment& s : segments) size += s.text.size();
    std::string out;
    out.reserve(size);
    for (const TextSegment& s : segments) out += s.text;
    return out;
}

void StringSubstituter::RegisterHandler(std::shared_ptr<ISubstitutionHandler> handler) {
    auto& list = Handlers();
    // Null and a handler already in the list are ignored, so one Unregister is enough to remove
    // it.
    if (handler && std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(std::move(handler));
}

void StringSubstituter::UnregisterHandler(const std::shared_ptr<ISubstitutionHandler>& handler) {
    auto& list = Handlers();
    list.erase(std::remove(list.begin(), list.end(), handler), list.end());
}

void StringSubstituter::ResetForTests() { Handlers().clear(); }

bool StringSubstituter::SubstituteStrings(std::string& text) const {
    if (Handlers().empty()) return false;
    const auto handlers = Handlers();   // a handler may register or remove others
    bool changed = false;
    for (int round = 0; round < recursionDepth; ++round) {
        bool changedThisRound = false;
        // The call stands left of the || so that it runs even after an earlier handler reported a
        // change; swapped, the remaining handlers would be skipped for the round.
        for (const auto& handler : handlers) changedThisRound = handler->SubstituteStrings(text) || changedThisRound;
        changed = changed || changedThisRound;
        if (!changedThisRound) break;
    }
    return changed;
}

bool StringSubstituter::SubstituteSegments(std::vector<TextSegment>& segments) const {
    bool changed = false;
    for (TextSegment& s : segments)
        if (s.fromLine) changed = SubstituteStrings(s.text) || changed;
    return changed;
}

}  // namespace eng
