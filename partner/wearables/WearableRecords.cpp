/*
 * Implements what the wearable records do at run time: loading models and body paint on first use,
 * dropping them again, and buying. A successful purchase runs through the base class and then
 * calls the single registered boutique report.
 */
#include "partner/wearables/WearableRecords.h"

#include "platform/engine/Resources.h"
#include "platform/engine/TextureResources.h"

namespace bm {
namespace {

// A function-local static is built on first use, so registering works even during another file's
// static initialisation.
std::function<void()>& TheBoutiqueReport() {
    static std::function<void()> report;
    return report;
}

}  // namespace

void BoutiquePurchaseReport::Register(std::function<void()> report) { TheBoutiqueReport() = std::move(report); }

// The check matters: calling an empty std::function throws std::bad_function_call.
void BoutiquePurchaseReport::Report() {
    if (const auto& report = TheBoutiqueReport()) report();
}

// Once a model is cached the path is ignored. An empty path loads nothing and returns null.
std::shared_ptr<eng::Template> CachedModel::Get(const std::string& path) {
    if (!cache && !path.empty()) cache = eng::Resources::Load<eng::Template>(path);
    return cache;
}

// The asset is unloaded before the pointer is reset, since the call needs it. Without a loaded
// model this does nothing, so repeated calls are harmless.
void CachedModel::Unload() {
    if (!cache) return;
    eng::Resources::UnloadAsset(cache);
    cache.reset();
}

// The qualified name bypasses virtual dispatch. An unqualified call would reach the record's
// override, which calls this method again, and never end.
bool CharacterCustomizationData::BuyAndReportBoutique(ItemStore* store) {
    if (!SellablePartnerItemData::TryBuyingItemFromStore(store)) return false;
    BoutiquePurchaseReport::Report();
    return true;
}

std::shared_ptr<const eng::Texture> ClothingData::BodyPaintTexture() {
    if (!runtimeCacheBodyPaintTexture && !bodyPaintTextureResourcePath.empty())
        runtimeCacheBodyPaintTexture = eng::TextureResources::Load(bodyPaintTextureResourcePath);
    return runtimeCacheBodyPaintTexture;
}

// Types can share a layer: Gloves and Socks give 0, Full and Bottom 1, Top and Shoes 2. Painting
// in this order puts a top (2) over a bottom (1).
int ClothingData::GetBodyPaintPriority() const {
    switch (type) {
        case ClothingType::Full: return 1;
        case ClothingType::Top: return 2;
        case ClothingType::Bottom: return 1;
        case ClothingType::Gloves: return 0;
        case ClothingType::Shoes: return 2;
        case ClothingType::Socks: return 0;
        case ClothingType::None: break;
    }
    return -1;
}

// The body-paint texture stays cached: the body keeps painting with it.
void ClothingData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    runtimeCacheInstanceablePrefab.Unload();
}

bool AccessoriesHierarchy::Has(AccessoryType accessoryType) const {
    switch (accessoryType) {
        case AccessoryType::Ears: return ears;
        case AccessoryType::Eyes: return eyes;
        case AccessoryType::LowerFace: return lowerFace;
        case AccessoryType::Face: return face;
        case AccessoryType::Hat: return hat;
        default: return false;
    }
}

void AccessoryData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    runtimeCacheInstanceablePrefab.Unload();
}

void HairData::UnloadRuntimeCacheProperties() {
    SellablePartnerItemData::UnloadRuntimeCacheProperties();
    runtimeCacheInstanceablePrefab.Unload();
}

}  // namespace bm
