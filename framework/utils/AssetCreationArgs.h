#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/AssetCreationInfo.h"

namespace bm {

// Name, id and creation info of a record the design tools are about to create.
class AssetCreationArgs {
public:
    AssetCreationArgs() = default;
    // Both stored unchanged.
    AssetCreationArgs(std::string name, int id) : Name(std::move(name)), id(id) {}

    int ID() const { return id; }
    // Stores at least 1.
    void SetID(int value) { id = value < 1 ? 1 : value; }

    // Makes Name unique among `names`: "Foo" among "Foo (1)" and "Foo" becomes "Foo (2)";
    // an empty or blank name becomes "Unnamed".
    void ValidateName(const std::vector<std::string>& names);

    std::string Name;
    std::shared_ptr<AssetCreationInfo> CreationInfo;

private:
    int id = 0;
};

}  // namespace bm
