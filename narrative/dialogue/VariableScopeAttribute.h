#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/flowchart/Variable.h"

namespace bm {

// Which variable scopes a command's variable list offers the designer; at run time it only
// carries these values.
struct VariableScopeAttribute {
    std::string defaultText = "<None>";
    bool persistent = false;
    std::vector<eng::VariableScope> VariableTypes;

    explicit VariableScopeAttribute(std::vector<eng::VariableScope> scopes) : VariableTypes(std::move(scopes)) {}
    VariableScopeAttribute(bool persistent_, std::vector<eng::VariableScope> scopes)
        : persistent(persistent_), VariableTypes(std::move(scopes)) {}
    VariableScopeAttribute(std::string defaultText_, std::vector<eng::VariableScope> scopes)
        : defaultText(std::move(defaultText_)), VariableTypes(std::move(scopes)) {}
};

}  // namespace bm
