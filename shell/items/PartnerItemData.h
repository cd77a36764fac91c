#pragma once
#include <string>

#include "platform/core/RecordJson.h"
#include "platform/engine/DataAsset.h"

namespace bm {

// Base of every item record: a designer-made record named by its unique id.
class PartnerItemData : public eng::DataAsset {
public:
    ~PartnerItemData() override = default;

    const std::string& UniqueID() const { return uniqueID; }

    // Data check: logs and answers true when something the record needs is not set.
    virtual bool IsAnythingMissing();
    // Releases assets cached at run time.
    virtual void UnloadRuntimeCacheProperties() {}

    std::string uniqueID;
    std::string pathToReplace = "Assets/Tuftling/Resources/";

protected:
    void ThrowMissingInventoryDataMessage() const;
    void ThrowMissingStoreDataMessage() const;
    void ThrowMissingStoreMessage() const;
};
ENG_RECORD(PartnerItemData, uniqueID, pathToReplace);

}  // namespace bm
