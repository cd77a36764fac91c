#pragma once

namespace bm {

// Empty base of the designer-made records that describe a record to create.
class AssetCreationInfo {
public:
    virtual ~AssetCreationInfo() = default;
};

}  // namespace bm
