/*
 * Stores each choice as an identity instead of a pointer, so it can be written as JSON and looked
 * up by unique id on the next restore.
 */
#pragma once
#include <string>

#include "partner/face/FaceCustomizationSaveData.h"

namespace bm {

// The saved skin: the chosen colour and decoration.
class SkinSaveData {
public:
    void SetSkinColor(const SellablePartnerItemData* record) { skinColorIdentity = IdentityOf(record); }
    void SetSkinDecoration(const SellablePartnerItemData* record) { skinDecorationIdentity = IdentityOf(record); }
    // An empty id makes the restore fall back to the default skin colour.
    const std::string& GetSkinColorUniqueId() const { return skinColorIdentity.uniqueID; }
    const std::string& GetSkinDecorationUniqueId() const { return skinDecorationIdentity.uniqueID; }

    std::string version = "1.0";
    SaveIdentity skinColorIdentity;
    SaveIdentity skinDecorationIdentity;
};
ENG_RECORD(SkinSaveData, version, skinColorIdentity, skinDecorationIdentity);

}  // namespace bm
