/*
 * Describes what the partner is wearing in a form that can be saved: one record each for clothing,
 * accessories and hair, with one identity per slot. Setters take a catalogue record and keep only
 * its id and asset name, never the pointer. Getters return the id, which the reader has to look up
 * in a catalogue to get the record back. An empty id stands for an empty slot.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/RecordJson.h"
#include "shell/items/SaveIdentity.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// Base of the wearables' save records.
class SaveData {
public:
    // Only the id is handed out; the asset name stays in the identity. The result is a copy, so it
    // remains valid when the slot is overwritten.
    static std::string GetUniqueID(const SaveIdentity& identity) { return identity.uniqueID; }
    // The identity of `record`: its unique id and asset name, two empty texts for none.
    static SaveIdentity IdentityOf(const SellablePartnerItemData* record) {
        // The null test comes first because the record is dereferenced for its id and name. Taking
        // off an item therefore needs no separate clear method.
        return record != nullptr ? SaveIdentity(record->UniqueID(), record->name) : SaveIdentity();
    }
};

// Declarations suffice for the pointer parameters below and keep WearableRecords.h out of this
// header.
class ClothingData;
class AccessoryData;
class HairData;
class HairColorData;

// Six clothing slots. A slot holds one garment, so setting a second one replaces the first.
class ClothingSaveData : public SaveData {
public:
    // Starts as "1.0" and no method here changes it.
    std::string version = "1.0";
    // Nothing here ties the full outfit to the top and bottom slots. Saving a full outfit leaves a
    // saved top in place unless the caller also calls SetTopClothes(nullptr).
    SaveIdentity fullClothIdentity;
    SaveIdentity topClothIdentity;
    SaveIdentity bottomClothIdentity;
    SaveIdentity glovesClothIdentity;
    SaveIdentity socksClothIdentity;
    SaveIdentity shoesClothIdentity;

    void SetFullClothes(const ClothingData* data);
    void SetTopClothes(const ClothingData* data);
    void SetBottomClothes(const ClothingData* data);
    void SetGlovesClothes(const ClothingData* data);
    void SetShoesClothes(const ClothingData* data);
    void SetSocksClothes(const ClothingData* data);
    // After SetFullClothes with a record whose id is "a1" this returns "a1"; after
    // SetFullClothes(nullptr) it returns an empty text.
    std::string GetFullClothesID() const { return GetUniqueID(fullClothIdentity); }
    std::string GetTopClothesID() const { return GetUniqueID(topClothIdentity); }
    std::string GetBottomClothesID() const { return GetUniqueID(bottomClothIdentity); }
    std::string GetGlovesClothesID() const { return GetUniqueID(glovesClothIdentity); }
    std::string GetShoesClothesID() const { return GetUniqueID(shoesClothIdentity); }
    std::string GetSocksClothesID() const { return GetUniqueID(socksClothIdentity); }
};
// A new slot has to be added to this list too, besides its field, setter and getter.
ENG_RECORD(ClothingSaveData, version, fullClothIdentity, topClothIdentity, bottomClothIdentity, glovesClothIdentity,
           socksClothIdentity, shoesClothIdentity);

// Eight accessory slots, one for each accessory type except None. The slot is chosen by the setter
// called, and the record's own type is not checked.
class AccessorySaveData : public SaveData {
public:
    std::string version = "1.0";
    SaveIdentity earsAccessoryIdentity;
    SaveIdentity eyesAccessoryIdentity;
    SaveIdentity lowerFaceAccessoryIdentity;
    SaveIdentity faceAccessoryIdentity;
    SaveIdentity hatAccessoryIdentity;
    SaveIdentity helmetAccessoryIdentity;
    SaveIdentity backAccessoryIdentity;
    SaveIdentity tailAccessoryIdentity;

    void SetEarsAccessory(const AccessoryData* data);
    void SetEyesAccessory(const AccessoryData* data);
    void SetLowerFaceAccessory(const AccessoryData* data);
    void SetFaceAccessory(const AccessoryData* data);
    void SetHatAccessory(const AccessoryData* data);
    void SetHelmetAccessory(const AccessoryData* data);
    void SetBackAccessory(const AccessoryData* data);
    void SetTailAccessory(const AccessoryData* data);
    // Reads the slot written by SetEarsAccessory, although the name here is singular.
    std::string GetEarAccessoryID() const { return GetUniqueID(earsAccessoryIdentity); }
    std::string GetEyesAccessoryID() const { return GetUniqueID(eyesAccessoryIdentity); }
    std::string GetLowerFaceAccessoryID() const { return GetUniqueID(lowerFaceAccessoryIdentity); }
    std::string GetFaceAccessoryID() const { return GetUniqueID(faceAccessoryIdentity); }
    std::string GetHatAccessoryID() const { return GetUniqueID(hatAccessoryIdentity); }
    std::string GetHelmetAccessoryID() const { return GetUniqueID(helmetAccessoryIdentity); }
    std::string GetBackAccessoryID() const { return GetUniqueID(backAccessoryIdentity); }
    std::string GetTailAccessoryID() const { return GetUniqueID(tailAccessoryIdentity); }
};
ENG_RECORD(AccessorySaveData, version, earsAccessoryIdentity, eyesAccessoryIdentity, lowerFaceAccessoryIdentity,
           faceAccessoryIdentity, hatAccessoryIdentity, helmetAccessoryIdentity, backAccessoryIdentity,
           tailAccessoryIdentity);

// Two slots, style and colour, each saved and read on its own.
class HairSaveData : public SaveData {
public:
    std::string version = "1.0";
    SaveIdentity hairIdentity;
    SaveIdentity hairColorIdentity;

    void SetHair(const HairData* data);
    void SetHairColor(const HairColorData* data);
    std::string GetHairDataID() const { return GetUniqueID(hairIdentity); }
    std::string GetHairColorDataID() const { return GetUniqueID(hairColorIdentity); }
};
ENG_RECORD(HairSaveData, version, hairIdentity, hairColorIdentity);

}  // namespace bm
