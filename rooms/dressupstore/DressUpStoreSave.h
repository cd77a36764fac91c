#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/save/ValueText.h"
#include "partner/wearables/DressUpBundleData.h"
#include "partner/wearables/WearableRecords.h"
#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"
#include "shell/items/SaveIdentity.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {

// When one slider of the dress-up store restocks next, as date-time text of the save's culture.
struct SliderStandIdentity {
    std::string reloadTime = ValueText::ToText(eng::DateTime::MinValue());
    DressUpSliderType sliderType = DressUpSliderType::MainBody;
};
ENG_RECORD(SliderStandIdentity, reloadTime, sliderType);

// One item standing on a slider. Only the unique id is read back; the name is informative.
struct ClothingStandIdentity {
    SaveIdentity saveIdentity;
    DressUpSliderType sliderType = DressUpSliderType::MainBody;
};
ENG_RECORD(ClothingStandIdentity, saveIdentity, sliderType);
struct AccessoryStandIdentity {
    SaveIdentity saveIdentity;
    DressUpSliderType sliderType = DressUpSliderType::MainBody;
};
ENG_RECORD(AccessoryStandIdentity, saveIdentity, sliderType);
struct HairStandIdentity {
    SaveIdentity saveIdentity;
    DressUpSliderType sliderType = DressUpSliderType::Head;
};
ENG_RECORD(HairStandIdentity, saveIdentity, sliderType);
struct BundleStandIdentity {
    SaveIdentity saveIdentity;
    DressUpSliderType sliderType = DressUpSliderType::Bundles;
};
ENG_RECORD(BundleStandIdentity, saveIdentity, sliderType);

// The saved field names keep the stored spelling ("accesory").
struct MainBodyStandIdentity {
    SliderStandIdentity sliderIdentity{.sliderType = DressUpSliderType::MainBody};
    std::vector<ClothingStandIdentity> clothingIdentities;
    std::vector<AccessoryStandIdentity> accesoryIdentities;
};
ENG_RECORD(MainBodyStandIdentity, sliderIdentity, clothingIdentities, accesoryIdentities);
struct LimbsStandIdentity {
    SliderStandIdentity sliderIdentity{.sliderType = DressUpSliderType::Limbs};
    std::vector<ClothingStandIdentity> clothingIdentities;
};
ENG_RECORD(LimbsStandIdentity, sliderIdentity, clothingIdentities);
struct HeadStandIdentity {
    SliderStandIdentity sliderIdentity{.sliderType = DressUpSliderType::Head};
    std::vector<HairStandIdentity> hairIdentities;
    std::vector<AccessoryStandIdentity> accesoryIdentities;
};
ENG_RECORD(HeadStandIdentity, sliderIdentity, hairIdentities, accesoryIdentities);
struct BundlesStandIdentity {
    SliderStandIdentity sliderIdentity{.sliderType = DressUpSliderType::Bundles};
    std::vector<BundleStandIdentity> bundleIdentities;
};
ENG_RECORD(BundlesStandIdentity, sliderIdentity, bundleIdentities);

// The dress-up store's saved stock: per slider its next restock and the items on its stands. The
// runtime lists are the records those identities name, rebuilt by ProcessSavedData; an identity
// that no longer names a record is left out of them.
class DressUpStoreSave {
public:
    using Items = std::vector<std::shared_ptr<SellablePartnerItemData>>;

    // A new record: version "2.0", every slider due at the minimum date-time, nothing on the stands.
    DressUpStoreSave() = default;

    // The slider's next restock; the minimum date-time for an unknown slider or unreadable text.
    eng::DateTime GetSliderReloadTime(DressUpSliderType sliderType) const;
    // Moves the slider's next restock and keeps its stock.
    void SetSliderReloadTime(DressUpSliderType sliderType, const eng::DateTime& reloadTime);

    // Each replaces one slider's saved stock. Empty items are skipped; so are items of a kind the
    // slider does not hold (main body: clothing and accessories; head: hair and accessories; limbs
    // and bundles keep every item).
    void SetMainBodyStandSaveData(const eng::DateTime& reloadTime, const Items& items);
    void SetLimbsStandSaveData(const eng::DateTime& reloadTime, const Items& items);
    void SetHeadStandSaveData(const eng::DateTime& reloadTime, const Items& items);
    void SetBundlesStandSaveData(const eng::DateTime& reloadTime, const Items& items);

    // Migrates a "1.0" record (grants the missing items of partly owned bundles), then rebuilds the
    // runtime lists from the catalogues of the item hub.
    void ProcessSavedData();

    const std::vector<std::shared_ptr<ClothingData>>& MainBodyClothingStands() const { return mainBodyClothingStands; }
    const std::vector<std::shared_ptr<ClothingData>>& LimbsClothingStands() const { return limbsClothingStands; }
    const std::vector<std::shared_ptr<AccessoryData>>& MainBodyAccessoryStands() const { return mainBodyAccessoryStands; }
    const std::vector<std::shared_ptr<AccessoryData>>& HeadAccessoryStands() const { return headAccessoryStands; }
    const std::vector<std::shared_ptr<HairData>>& HeadHairStands() const { return headHairStands; }
    const std::vector<std::shared_ptr<DressUpBundleData>>& BundleStands() const { return bundleStands; }

    std::string version = "2.0";
    MainBodyStandIdentity mainBodyStandIdentity;
    LimbsStandIdentity limbsStandIdentity;
    HeadStandIdentity headStandIdentity;
    BundlesStandIdentity bundlesStandIdentity;

private:
    std::vector<std::shared_ptr<ClothingData>> mainBodyClothingStands;
    std::vector<std::shared_ptr<ClothingData>> limbsClothingStands;
    std::vector<std::shared_ptr<AccessoryData>> mainBodyAccessoryStands;
    std::vector<std::shared_ptr<AccessoryData>> headAccessoryStands;
    std::vector<std::shared_ptr<HairData>> headHairStands;
    std::vector<std::shared_ptr<DressUpBundleData>> bundleStands;
};
ENG_RECORD(DressUpStoreSave, version, mainBodyStandIdentity, limbsStandIdentity, headStandIdentity, bundlesStandIdentity);

}  // namespace bm
