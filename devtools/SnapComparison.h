#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/save/UserVariableBase.h"
#include "framework/save/VariableBase.h"

namespace bm {

// One saved variable that differs between two save states.
struct varList {
    std::string idVar;   // 8-4-4-4-12, lower case
    std::string name;
    std::string val1;    // in the earlier state
    std::string val2;    // in the later state
    std::optional<std::string> overValue;
    bool included = true;

    varList() = default;
    varList(const VariableBase& definition, std::string val1, std::string val2, std::optional<std::string> overValue,
            bool included);
};

// The differing variables of one collection.
struct snapComparison {
    std::string collection;
    std::vector<varList> variables;

    snapComparison() = default;
    snapComparison(std::string collection, std::optional<std::vector<varList>> variables);

    // True while at least one row is included; setting includes or leaves out every row.
    bool GroupIncluded() const;
    void GroupIncluded(bool value);
};

// The differences from `earlier` to `later`, grouped by collection in the order of their first
// change: a value of `later` that `earlier` holds with another text, or that `earlier` lacks while
// it differs from its default. Values whose GUID the save definitions do not know are left out, as
// they have no collection, name or default here.
std::vector<snapComparison> CompareSaveStates(const std::vector<UserVariableBase>& earlier,
                                              const std::vector<UserVariableBase>& later);

// The groups as compact JSON: [{"collection", "variables": [{"idVar", "name", "val1", "val2",
// "overValue", "included"}], "GroupIncluded"}], members in that order.
std::string ComparisonText(const std::vector<snapComparison>& groups);

}  // namespace bm
