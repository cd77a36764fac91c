/*
 * Defines the records behind the partner's wearables: clothing, accessories, hair styles and hair
 * colours. The first three share a base that adds a bundle, a mannequin and a purchase that
 * reports to the boutique task; hair colours derive straight from the sellable item. Descriptive
 * fields are listed in ENG_RECORD, while models and textures are loaded from resource paths on
 * first request and held in private caches. UnloadRuntimeCacheProperties drops the cached model,
 * and the next InstanceablePrefab call loads it again.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "partner/body/BodyHierarchy.h"
#include "platform/engine/AssetRef.h"
#include "platform/engine/Template.h"
#include "platform/engine/Texture.h"
#include "platform/ui/ColorRecord.h"
#include "shell/databases/DressUpSubcategories.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// A forward declaration, as this header names the bundle type only inside an AssetRef.
class DressUpBundleData;

// Numbering starts at 1, so a zero value matches no mannequin.
enum class MannequinType { Bust = 1, Torso = 2, Legs = 3, Hands = 4, Feet = 5 };

// How a bought wearable reports progress on the boutique daily task. The daily tasks lie above this
// subsystem and register the report; until then a purchase reports nothing.
class BoutiquePurchaseReport {
public:
    // There is room for one report: a later registration replaces the earlier one, and an empty
    // function switches reporting off.
    static void Register(std::function<void()> report);
    static void Report();
};

// A model resource loaded on first use and kept until unloaded; a failed load is tried again later.
class CachedModel {
public:
    // Returns null for an empty path or a failed load, so callers have to check before instancing.
    std::shared_ptr<eng::Template> Get(const std::string& path);
    // Releases only this object's hold on the model. Anyone who kept the pointer from Get still
    // owns a share of it.
    void Unload();

private:
    // Null means not loaded, and Get takes it as the signal to try. A copied CachedModel shares
    // the loaded model but is reset separately.
    std::shared_ptr<eng::Template> cache;
};

// The common base of the clothing, accessory and hair records.
class CharacterCustomizationData : public SellablePartnerItemData {
public:
    eng::AssetRef<DressUpBundleData> bundleData;
    MannequinType storeMannequinType = MannequinType::Bust;

    const eng::AssetRef<DressUpBundleData>& BundleData() const { return bundleData; }
    MannequinType SotoreMannequinType() const { return storeMannequinType; }

protected:
    // The base purchase; a success reports the boutique task once.
    bool BuyAndReportBoutique(ItemStore* store);
};
// The fields shared by the three customisation records, inherited ones included. A new field in
// the base class has to be added here to reach the ENG_RECORD lists of clothing, accessories and
// hair.
#define BM_CUSTOMIZATION_FIELDS BM_SELLABLE_ITEM_FIELDS, bundleData, storeMannequinType

// A garment. Its type selects the body-paint layer, and its two resource paths feed the lazily
// loaded texture and model.
class ClothingData : public CharacterCustomizationData {
public:
    // Stays None until set, and GetBodyPaintPriority then returns -1.
    ClothingType type = ClothingType::None;
    bool doesItUseBodyColor = false;
    BodyHierarchy bodyPaintHierarchy;
    BodyHierarchy occlusionCullingHierarchy;
    bool shouldItCheckClippingWithGloves = false;
    bool shouldItCheckClippingWithShoes = false;
    // May be empty: BodyPaintTexture then returns null and attempts no load.
    std::string bodyPaintTextureResourcePath;
    // The spelling is repeated in the getter and in the ENG_RECORD list, so a rename has to change
    // them together.
    std::string instaceablePrefabResourcePath;

    ClothingType Type() const { return type; }
    bool DoesItUseBodyColor() const { return doesItUseBodyColor; }
    const BodyHierarchy& BodyPaintHierarchy() const { return bodyPaintHierarchy; }
    const BodyHierarchy& OcclusionCullingHierarchy() const { return occlusionCullingHierarchy; }
    bool ShouldItCheckClippingWithGloves() const { return shouldItCheckClippingWithGloves; }
    bool ShouldItCheckClippingWithShoes() const { return shouldItCheckClippingWithShoes; }
    // Not const, because the first successful call stores the texture in the record. A failed load
    // stores nothing and is tried again on the next call.
    std::shared_ptr<const eng::Texture> BodyPaintTexture();
    std::shared_ptr<eng::Template> InstanceablePrefab() { return runtimeCacheInstanceablePrefab.Get(instaceablePrefabResourcePath); }

    // The body-paint layer of the type (0 painted first, 2 on top); -1 for no type.
    int GetBodyPaintPriority() const;
    void UnloadRuntimeCacheProperties() override;
    // Routes the purchase through the shared helper so that success is reported. The helper in
    // turn calls the base purchase explicitly.
    bool TryBuyingItemFromStore(ItemStore* store) override { return BuyAndReportBoutique(store); }

private:
    std::shared_ptr<const eng::Texture> runtimeCacheBodyPaintTexture;
    CachedModel runtimeCacheInstanceablePrefab;
};
// The runtime caches are deliberately absent from this list, being rebuilt from the two paths. A
// new persistent field has to be added here as well as in the class.
ENG_RECORD(ClothingData, BM_CUSTOMIZATION_FIELDS, type, doesItUseBodyColor, bodyPaintHierarchy, occlusionCullingHierarchy,
           shouldItCheckClippingWithGloves, shouldItCheckClippingWithShoes, bodyPaintTextureResourcePath,
           instaceablePrefabResourcePath);

// The accessory types an accessory cannot be worn with. Helmet, Back and Tail have no flag.
struct AccessoriesHierarchy {
    // With every flag false, the default, the accessory conflicts with no other type.
    bool ears = false;
    bool eyes = false;
    bool lowerFace = false;
    bool face = false;
    bool hat = false;

    // The flag of `type`; false for the types without one.
    bool Has(AccessoryType type) const;
};
ENG_RECORD(AccessoriesHierarchy, ears, eyes, lowerFace, face, hat);

// An accessory: its type, the accessory types it excludes, and separate flags concerning the head,
// ears and hair.
class AccessoryData : public CharacterCustomizationData {
public:
    AccessoryType type = AccessoryType::None;
    // Ask it through Has(type), which maps an AccessoryType to its flag. With only hat set,
    // Has(Hat) is true, while Has(Eyes) and Has(Tail) are false.
    AccessoriesHierarchy accesoriesOcclusionHierarchy;
    bool doesItOccludeHead = false;
    bool doesItOccludeEars = false;
    bool doesItOccludeHair = false;
    bool doesItClippingWithHalfHair = false;
    std::string instaceablePrefabResourcePath;

    AccessoryType Type() const { return type; }
    const AccessoriesHierarchy& AccesoriesOcclusionHierarchy() const { return accesoriesOcclusionHierarchy; }
    bool DoesItOccludeHead() const { return doesItOccludeHead; }
    bool DoesItOccludeEars() const { return doesItOccludeEars; }
    bool DoesItOccludeHair() const { return doesItOccludeHair; }
    bool DoesItClippingWithHalfHair() const { return doesItClippingWithHalfHair; }
    std::shared_ptr<eng::Template> InstanceablePrefab() { return runtimeCacheInstanceablePrefab.Get(instaceablePrefabResourcePath); }

    void UnloadRuntimeCacheProperties() override;
    bool TryBuyingItemFromStore(ItemStore* store) override { return BuyAndReportBoutique(store); }

private:
    // Each record has its own cache, so unloading one accessory does not clear another's, even
    // when both use the same path.
    CachedModel runtimeCacheInstanceablePrefab;
};
ENG_RECORD(AccessoryData, BM_CUSTOMIZATION_FIELDS, type, accesoriesOcclusionHierarchy, doesItOccludeHead,
           doesItOccludeEars, doesItOccludeHair, doesItClippingWithHalfHair, instaceablePrefabResourcePath);

// A hair style adds only a model to the common base; its colour is a separate HairColorData
// record.
class HairData : public CharacterCustomizationData {
public:
    std::string instaceablePrefabResourcePath;

    std::shared_ptr<eng::Template> InstanceablePrefab() { return runtimeCacheInstanceablePrefab.Get(instaceablePrefabResourcePath); }
    void UnloadRuntimeCacheProperties() override;
    // Buying a style counts for the boutique report. HairColorData has no such override, so buying
    // a colour does not go through that helper.
    bool TryBuyingItemFromStore(ItemStore* store) override { return BuyAndReportBoutique(store); }

private:
    CachedModel runtimeCacheInstanceablePrefab;
};
ENG_RECORD(HairData, BM_CUSTOMIZATION_FIELDS, instaceablePrefabResourcePath);

// A hair colour: a base colour and six channel colours, given to the hair material by shader name.
class HairColorData : public SellablePartnerItemData {
public:
    // Defaults to opaque white, while the channel colours below default to pure opaque red, green
    // and blue, each matching the channel in its name.
    eng::Color color{1.f, 1.f, 1.f, 1.f};
    eng::Color detailsRedChannelColor{1.f, 0.f, 0.f, 1.f};
    eng::Color detailsGreenChannelColor{0.f, 1.f, 0.f, 1.f};
    eng::Color detailsBlueChannelColor{0.f, 0.f, 1.f, 1.f};
    eng::Color decorationRedChannelColor{1.f, 0.f, 0.f, 1.f};
    eng::Color decorationGreenChannelColor{0.f, 1.f, 0.f, 1.f};
    eng::Color decorationBlueChannelColor{0.f, 0.f, 1.f, 1.f};

    // The getters return copies, so changing a result leaves the record untouched.
    eng::Color Color() const { return color; }
    eng::Color DetailsRedChannelColor() const { return detailsRedChannelColor; }
    eng::Color DetailsGreenChannelColor() const { return detailsGreenChannelColor; }
    eng::Color DetailsBlueChannelColor() const { return detailsBlueChannelColor; }
    eng::Color DecorationRedChannelColor() const { return decorationRedChannelColor; }
    eng::Color DecorationGreenChannelColor() const { return decorationGreenChannelColor; }
    eng::Color DecorationBlueChannelColor() const { return decorationBlueChannelColor; }
};
ENG_RECORD(HairColorData, BM_SELLABLE_ITEM_FIELDS, color, detailsRedChannelColor, detailsGreenChannelColor,
           detailsBlueChannelColor, decorationRedChannelColor, decorationGreenChannelColor, decorationBlueChannelColor);

}  // namespace bm
