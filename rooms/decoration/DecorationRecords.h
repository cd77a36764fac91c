#pragma once
#include <memory>
#include <string>

#include "platform/core/RecordJson.h"
#include "platform/engine/Template.h"
#include "platform/engine/Texture.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm {

// Stored and compared by these values.
enum class DecorationType : int { Background = 0, Floor = 1, Furniture = 2, None = 3 };   // None: every kind
enum class FurniturePlacementType : int { None = 0, Wall = 1, Floor_Small = 2, Floor_Large = 3 };
enum class DecorationTag : int { None = 0 };

// An ownable piece of room decoration. Each record names its type in the data.
class DecorationData : public SellablePartnerItemData {
public:
    bm::DecorationTag DecorationTag() const { return decorationTag; }
    void UnloadRuntimeCacheProperties() override { SellablePartnerItemData::UnloadRuntimeCacheProperties(); }
    // A bought piece counts for the furniture task.
    bool TryBuyingItemFromStore(ItemStore* store) override;

    bm::DecorationTag decorationTag = bm::DecorationTag::None;   // nothing filters by it
};

struct UvSpeed {
    float x = 0.f;
    float y = 0.f;
};
ENG_RECORD(UvSpeed, x, y);

struct RgbaColor {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;
};
ENG_RECORD(RgbaColor, r, g, b, a);

// A room background: a repeating pattern over a gradient.
class BackgroundData : public DecorationData {
public:
    // Loaded from their resource paths on first use and kept until unloaded.
    std::shared_ptr<const eng::Texture> Texture();
    std::shared_ptr<const eng::Texture> GradientSprite();
    const UvSpeed& UvRectSpeed() const { return uvRectSpeed; }
    float Width() const { return width; }
    float Height() const { return height; }
    // What the world background shows of this record; the same object every time, so switching to
    // the background already shown changes nothing.
    std::shared_ptr<const BackgroundPattern> Pattern();
    void UnloadRuntimeCacheProperties() override;

    UvSpeed uvRectSpeed;   // UV units per second
    float width = 1.f;     // UV size of one pattern repeat
    float height = 1.f;
    RgbaColor patternColor;
    RgbaColor gradientColor;
    RgbaColor backgroundColor;
    std::string textureResourcePath;
    std::string gradientSpriteResourcePath;

private:
    std::shared_ptr<const eng::Texture> texture;
    std::shared_ptr<const eng::Texture> gradientSprite;
    std::shared_ptr<const BackgroundPattern> pattern;
};
ENG_RECORD(BackgroundData, BM_SELLABLE_ITEM_FIELDS, decorationTag, uvRectSpeed, width, height, patternColor,
           gradientColor, backgroundColor, textureResourcePath, gradientSpriteResourcePath);

// A floor: two textures that the floor's shader reads.
class FloorData : public DecorationData {
public:
    std::shared_ptr<const eng::Texture> Uv0Texture();
    std::shared_ptr<const eng::Texture> Uv1Texture();
    void UnloadRuntimeCacheProperties() override;

    std::string uv0TextureResourcePath;
    std::string uv1TextureResourcePath;

private:
    std::shared_ptr<const eng::Texture> uv0Texture;
    std::shared_ptr<const eng::Texture> uv1Texture;
};
ENG_RECORD(FloorData, BM_SELLABLE_ITEM_FIELDS, decorationTag, uv0TextureResourcePath, uv1TextureResourcePath);

// A piece of furniture: the model placed in a decoration slot that fits its placement type.
class FurnitureData : public DecorationData {
public:
    // The model's object tree, loaded on first use and kept until unloaded; nullptr when missing.
    std::shared_ptr<const eng::Template> InstanceablePrefab();
    FurniturePlacementType PlacementType() const { return placementType; }
    void UnloadRuntimeCacheProperties() override;

    std::string instaceablePrefabResourcePath;
    FurniturePlacementType placementType = FurniturePlacementType::None;

private:
    std::shared_ptr<const eng::Template> prefab;
};
ENG_RECORD(FurnitureData, BM_SELLABLE_ITEM_FIELDS, decorationTag, instaceablePrefabResourcePath, placementType);

bool RegisterDecorationRecordTypes();
inline const bool decorationRecordTypesRegistered = RegisterDecorationRecordTypes();

}  // namespace bm
