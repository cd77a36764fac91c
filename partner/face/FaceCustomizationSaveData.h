/*
 * Reduces the chosen face to a small record of identities and colour texts that can be written out
 * and read back. The setters pass a record pointer through IdentityOf, and the getters give out
 * the unique ids with which the records can be found again. The colour texts are stored as given,
 * without a check.
 */
#pragma once
#include <string>

#include "platform/core/RecordJson.h"
#include "shell/items/SaveIdentity.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// The identity the wearable records save of an item: its unique id and asset name, or two empty
// texts for none.
inline SaveIdentity IdentityOf(const SellablePartnerItemData* record) {
    // Clearing a choice therefore needs no method of its own: SetPupil(nullptr) overwrites the
    // earlier identity with the empty one.
    return record != nullptr ? SaveIdentity{record->uniqueID, record->name} : SaveIdentity{};
}

// The saved face: the five chosen items and two colours as hex text without "#".
class FaceCustomizationSaveData {
public:
    void SetEyes(const SellablePartnerItemData* data) { eyesIndentity = IdentityOf(data); }
    void SetPupil(const SellablePartnerItemData* data) { pupilIndentity = IdentityOf(data); }
    void SetEyesMakeup(const SellablePartnerItemData* data) { eyesMakeupIndentity = IdentityOf(data); }
    void SetMouthMakeup(const SellablePartnerItemData* data) { mouthMakeupIndentity = IdentityOf(data); }
    void SetFaceMakeup(const SellablePartnerItemData* data) { faceMakeupIndentity = IdentityOf(data); }
    // The text must come without "#", because FaceController puts one in front when reading:
    // "FF0000" becomes "#FF0000", while "#FF0000" would become "##FF0000".
    void SetScleraColor(std::string hex) { scleraColor = std::move(hex); }
    void SetEyebrowsColor(std::string hex) { eyebrowsColor = std::move(hex); }

    const std::string& GetEyesUniqueID() const { return eyesIndentity.uniqueID; }
    const std::string& GetPupilUniqueID() const { return pupilIndentity.uniqueID; }
    const std::string& GetEyesMakeupUniqueID() const { return eyesMakeupIndentity.uniqueID; }
    const std::string& GetMouthMakeupUniqueID() const { return mouthMakeupIndentity.uniqueID; }
    const std::string& GetFaceMakeupUniqueID() const { return faceMakeupIndentity.uniqueID; }
    const std::string& GetScleraColor() const { return scleraColor; }
    const std::string& GetEyebrowsColor() const { return eyebrowsColor; }

    std::string version = "1.0";
    // ENG_RECORD names these members exactly as spelled. A rename has to be made there too, and
    // saves already written may still hold the old spelling.
    SaveIdentity eyesIndentity;
    SaveIdentity pupilIndentity;
    SaveIdentity eyesMakeupIndentity;
    SaveIdentity mouthMakeupIndentity;
    SaveIdentity faceMakeupIndentity;
    std::string scleraColor;
    std::string eyebrowsColor;
};
// A field added to the class must also be added to this list, or it is not part of the record.
ENG_RECORD(FaceCustomizationSaveData, version, eyesIndentity, pupilIndentity, eyesMakeupIndentity, mouthMakeupIndentity,
           faceMakeupIndentity, scleraColor, eyebrowsColor);

}  // namespace bm
