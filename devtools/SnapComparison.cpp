/*
 * Compares two save states value by value, collects the differences as rows grouped by collection,
 * and writes such groups as JSON. CompareSaveStates walks the later state, looks each identifier
 * up in the save definitions and in the earlier state, and adds a row where the texts differ. Rows
 * hold their own strings, so a result does not depend on the states it came from.
 */
#include "devtools/SnapComparison.h"

#include <algorithm>
#include <utility>

#include "framework/save/SaveManager.h"
#include "platform/core/Json.h"

namespace bm {

varList::varList(const VariableBase& definition, std::string val1, std::string val2,
                 std::optional<std::string> overValue, bool included)
    : idVar(definition.IdVariable().ToString()),
      name(definition.NameVariable()),
      val1(std::move(val1)),
      val2(std::move(val2)),
      overValue(std::move(overValue)),
      included(included) {}

// nullopt gives an empty row list, which is how CompareSaveStates opens a group before adding its
// first row.
snapComparison::snapComparison(std::string collection, std::optional<std::vector<varList>> variables)
    : collection(std::move(collection)), variables(variables ? std::move(*variables) : std::vector<varList>{}) {}

// A group without rows counts as not included, since any_of over no elements is false.
bool snapComparison::GroupIncluded() const {
    return std::any_of(variables.begin(), variables.end(), [](const varList& v) { return v.included; });
}

void snapComparison::GroupIncluded(bool value) {
    for (varList& v : variables) v.included = value;
}

std::vector<snapComparison> CompareSaveStates(const std::vector<UserVariableBase>& earlier,
                                              const std::vector<UserVariableBase>& later) {
    std::vector<snapComparison> groups;
    auto record = [&](const VariableBase& definition, std::string from, std::string to) {
        const std::string collection = definition.NameCollection();
        // A linear search over a vector keeps the groups in the order of their first change, which
        // a std::map keyed by collection would lose.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const snapComparison& g) { return g.collection == collection; });
        // insert may reallocate the vector; the iterator it returns points at the new group and
        // replaces the old one.
        if (group == groups.end()) group = groups.insert(groups.end(), snapComparison(collection, std::nullopt));
        group->variables.emplace_back(definition, std::move(from), std::move(to), std::nullopt, true);
    };
    // Only the later state is walked, so a value that stands in the earlier one alone yields no
    // row.
    for (const UserVariableBase& value : later) {
        const eng::Guid id = value.IdVariable();
        const VariableBase* definition = SaveManager::GetPersistentVariableBase(id);
        if (definition == nullptr) continue;
        // An absent value compares as empty text, so absent against "" is no difference.
        const std::string text = value.value.value_or("");
        const auto before = std::find_if(earlier.begin(), earlier.end(),
                                         [&](const UserVariableBase& e) { return e.IdVariable() == id; });
        if (before != earlier.end()) {
            const std::string previous = before->value.value_or("");
            if (previous != text) record(*definition, previous, text);
        } else if (definition->DefaultValue() != text) {
            // With a default of "0", a value new in the later state as "5" gives a row from "0" to
            // "5", while a new "0" gives none.
            record(*definition, definition->DefaultValue(), text);
        }
    }
    return groups;
}

std::string ComparisonText(const std::vector<snapComparison>& groups) {
    eng::OrderedJson out = eng::OrderedJson::array();
    for (const snapComparison& group : groups) {
        eng::OrderedJson variables = eng::OrderedJson::array();
        for (const varList& v : group.variables) {
            eng::OrderedJson row;
            row["idVar"] = v.idVar;
            row["name"] = v.name;
            row["val1"] = v.val1;
            row["val2"] = v.val2;
            // null keeps a missing overValue apart from one that is set to an empty string.
            row["overValue"] = v.overValue ? eng::OrderedJson(*v.overValue) : eng::OrderedJson(nullptr);
            row["included"] = v.included;
            variables.push_back(std::move(row));
        }
        eng::OrderedJson entry;
        entry["collection"] = group.collection;
        entry["variables"] = std::move(variables);
        entry["GroupIncluded"] = group.GroupIncluded();
        out.push_back(std::move(entry));
    }
    return eng::DumpCompact(out);
}

}  // namespace bm
