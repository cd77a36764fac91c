/*
 * Keeps one process-wide list of the enabled tags: enabling appends a tag unless it is already
 * listed, disabling takes it out, and the list's plain pointers own nothing.
 */
#include "platform/flowchart/CustomTag.h"

#include <algorithm>

namespace eng {
namespace {

std::vector<CustomTag*>& Active() {
    static std::vector<CustomTag*> active;
    return active;
}

}  // namespace

const std::vector<CustomTag*>& CustomTag::ActiveCustomTags() { return Active(); }

void CustomTag::OnEnable() {
    if (std::find(Active().begin(), Active().end(), this) == Active().end()) Active().push_back(this);
}

void CustomTag::OnDisable() { Active().erase(std::remove(Active().begin(), Active().end(), this), Active().end()); }

}  // namespace eng
