/*
 * Takes over the name and the list; the members pointed to are not owned.
 */
#include "framework/utils/EnumerationType.h"

namespace bm {

EnumerationType::EnumerationType(std::string name, std::vector<const Enumeration*> members)
    : name(std::move(name)), members(std::move(members)) {}

}  // namespace bm
