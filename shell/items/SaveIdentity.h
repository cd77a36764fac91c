#pragma once
#include <string>

#include "platform/core/RecordJson.h"

namespace bm {

// How saved states name an item record: its unique id and its asset name; both empty for an empty slot.
struct SaveIdentity {
    SaveIdentity() = default;
    SaveIdentity(std::string uniqueID_, std::string name_) : uniqueID(std::move(uniqueID_)), name(std::move(name_)) {}

    std::string uniqueID;
    std::string name;

    bool operator==(const SaveIdentity&) const = default;
};
ENG_RECORD(SaveIdentity, uniqueID, name);

}  // namespace bm
