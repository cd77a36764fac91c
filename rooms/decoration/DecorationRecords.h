#pragma once
#include <memory>
#include <string>

#include "platform/core/RecordJson.h"
#include "platform/engine/Texture.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// The room-decoration records, as far as their catalogue loads them. Each names its type in the data.
class DecorationData : public SellablePartnerItemData {};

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
    // Loaded from their resource paths on first use and kept.
    std::shared_ptr<const eng::Texture> Texture();
    std::shared_ptr<const eng::Texture> GradientSprite();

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
};
ENG_RECORD(BackgroundData, BM_SELLABLE_ITEM_FIELDS, uvRectSpeed, width, height, patternColor, gradientColor,
           backgroundColor, textureResourcePath, gradientSpriteResourcePath);

class FloorData : public DecorationData {};
ENG_RECORD(FloorData, BM_SELLABLE_ITEM_FIELDS);

class FurnitureData : public DecorationData {};
ENG_RECORD(FurnitureData, BM_SELLABLE_ITEM_FIELDS);

bool RegisterDecorationRecordTypes();
inline const bool decorationRecordTypesRegistered = RegisterDecorationRecordTypes();

}  // namespace bm
