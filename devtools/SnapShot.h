#pragma once
#include <cstdint>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "framework/save/VariableBase.h"

namespace bm {

// Snapshot kinds, stored as their numbers.
enum class SnapShotType { time = 0, trigger = 1, demand = 2, online = 3, backup = 4 };

// One save snapshot's entry; the field names are its JSON keys.
struct SnapShot {
    int32_t idServer = -1;     // -1 while it exists only on this device
    int32_t branch = 0;
    int64_t timestamp = 0;     // ticks of the snapshot's date and time
    std::string file;          // data file name, without extension
    SnapShotType type = SnapShotType::time;
    std::string author;
    std::string prevFile;
    std::string nextFile;
    std::string name;
    std::string description;
    bool important = false;
    std::string version;
    std::string os;

    eng::DateTime Timestamp() const { return eng::DateTime::FromTicks(timestamp); }
};

ENG_RECORD(SnapShot, idServer, branch, timestamp, file, type, author, prevFile, nextFile, name, description,
           important, version, os);

// One saved variable that differs between two save states, as the snapshot section lists it.
struct varList {
    std::string idVar;   // the variable's GUID, 8-4-4-4-12
    std::string name;
    std::string val1;
    std::string val2;
    std::string overValue;
    bool included = false;

    varList() = default;
    varList(const VariableBase& definition, std::string val1, std::string val2, std::string overValue, bool included)
        : idVar(definition.IdVariable().ToString()), name(definition.NameVariable()), val1(std::move(val1)),
          val2(std::move(val2)), overValue(std::move(overValue)), included(included) {}
};

// The differing variables of one collection.
struct snapComparison {
    std::string collection;
    std::vector<varList> variables;

    snapComparison() = default;
    snapComparison(std::string collection, std::optional<std::vector<varList>> variables)
        : collection(std::move(collection)), variables(variables ? std::move(*variables) : std::vector<varList>{}) {}

    // Whether at least one row is included; setting it includes or leaves out every row.
    bool GroupIncluded() const {
        return std::any_of(variables.begin(), variables.end(), [](const varList& row) { return row.included; });
    }
    void GroupIncluded(bool value) {
        for (varList& row : variables) row.included = value;
    }
};

ENG_RECORD(varList, idVar, name, val1, val2, overValue, included);
ENG_RECORD(snapComparison, collection, variables);

}  // namespace bm
