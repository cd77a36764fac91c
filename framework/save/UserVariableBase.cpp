/*
 * Holds a variable's id as text and converts it to or from a GUID on each call, with no cached
 * copy to keep in step.
 */
#include "framework/save/UserVariableBase.h"

#include <utility>

namespace bm {

UserVariableBase::UserVariableBase(std::string id, std::optional<std::string> text)
    : idVariable(std::move(id)), value(std::move(text)) {}

eng::Guid UserVariableBase::IdVariable() const { return eng::Guid::Parse(idVariable).value_or(eng::Guid::Empty()); }

void UserVariableBase::IdVariable(const eng::Guid& id) { idVariable = id.ToString(); }

// Narrows the comparison to -1, 0 or 1; the value plays no part.
int UserVariableBase::CompareTo(const UserVariableBase& other) const {
    const int c = idVariable.compare(other.idVariable);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace bm
