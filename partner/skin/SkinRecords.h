/*
 * Defines the two kinds of skin item as data records with public fields, listed for the record
 * system by ENG_RECORD. A colour record is plain values, while a decoration stores resource paths
 * and loads its images when asked. Including this header also registers both types by name.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Texture.h"
#include "platform/ui/Color.h"
#include "platform/ui/ColorRecord.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// A skin colour: the body's colours and the palette of the face.
class SkinColorData : public SellablePartnerItemData {
public:
    eng::Color SkinLinesColor() const { return skinLinesColor; }
    eng::Color SkinColor() const { return skinColor; }
    eng::Color MouthLinesColor() const { return mouthLinesColor; }
    eng::Color EyeslashesColor() const { return eyeslashesColor; }
    eng::Color FaceGradientColor() const { return faceGradientColor; }
    eng::Color TeethColor() const { return teethColor; }
    eng::Color InsideMouthColor() const { return insideMouthColor; }
    eng::Color TongueColor() const { return tongueColor; }

    // These defaults are what a record shows for a colour that is never set: black lines on white
    // skin.
    eng::Color skinLinesColor = eng::Color::black();
    eng::Color skinColor = eng::Color::white();
    eng::Color mouthLinesColor = eng::Color::black();
    eng::Color eyeslashesColor = eng::Color::black();
    eng::Color faceGradientColor = eng::Color::white();
    eng::Color teethColor = eng::Color::white();
    eng::Color insideMouthColor = eng::Color::black();
    eng::Color tongueColor = eng::Color::white();
};
ENG_RECORD(SkinColorData, BM_SELLABLE_ITEM_FIELDS, skinLinesColor, skinColor, mouthLinesColor, eyeslashesColor,
           faceGradientColor, teethColor, insideMouthColor, tongueColor);

// A texture laid over the body, painted in the skin's lines colour or in white.
class SkinDecorationData : public SellablePartnerItemData {
public:
    // When true, SetSkinDecoration tints the texture with the lines colour of the current skin;
    // when false, with white.
    bool DoesItUseBodyColor() const { return doesItUseBodyColor; }
    // Not const, because the first call fills the cache.
    std::shared_ptr<const eng::Texture> Texture();
    std::shared_ptr<const eng::Texture> GradientSprite();
    void UnloadRuntimeCacheProperties() override;

    bool doesItUseBodyColor = false;
    std::string textureResourcePath;
    std::string thumbnailSpriteResourcePath;

private:
    // Left out of the ENG_RECORD list below: the paths are the data, and these can be loaded again
    // from them.
    std::shared_ptr<const eng::Texture> runtimeCacheTexture;
    std::shared_ptr<const eng::Texture> runtimeCacheGradientSprite;
};
ENG_RECORD(SkinDecorationData, BM_SELLABLE_ITEM_FIELDS, doesItUseBodyColor, textureResourcePath,
           thumbnailSpriteResourcePath);

bool RegisterSkinRecordTypes();
// An inline variable is one object however many sources include this header, so the registration
// runs once, during static initialisation.
inline const bool skinRecordTypesRegistered = RegisterSkinRecordTypes();

}  // namespace bm
