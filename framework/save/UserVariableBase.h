#pragma once
#include <optional>
#include <string>

#include "platform/core/Guid.h"

namespace bm {

// One stored entry of the save: a variable's GUID text and its value text (absent = nothing stored).
class UserVariableBase {
public:
    UserVariableBase() = default;
    UserVariableBase(std::string idVariable, std::optional<std::string> value);

    // The GUID parsed from idVariable (the empty GUID when it does not parse); setting writes its
    // lowercase hyphenated text.
    eng::Guid IdVariable() const;
    void IdVariable(const eng::Guid& id);

    // Ordinal order of the GUID texts.
    int CompareTo(const UserVariableBase& other) const;

    std::string idVariable;
    std::optional<std::string> value;
};

}  // namespace bm
