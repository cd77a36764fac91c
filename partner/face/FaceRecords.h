/*
 * Defines the face item records: strips with one texture per expression, and items with a single
 * picture. The strip classes turn an expression's enum value into a position in the strip, so the
 * enums and the path lists must keep the same order. Textures stay cached in the record from the
 * first request until UnloadRuntimeCacheProperties, which is why the getters are not const.
 * Including this header also brings in the registration of the record types during static
 * initialisation.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/ui/Color.h"
#include "platform/ui/ColorRecord.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// Positions of the expressions in the face strips; the face animator names them.
enum class EyeTileIndex { Opened = 0, MidClosed, WideOpened, HappyClosed, SereneClosed, Suspicious, HappyOpened, Dizzy };
// The values run from 0 for Neutral to 7 for TinyDown and serve directly as strip positions. A
// name inserted in the middle would shift the later expressions onto their neighbours' textures,
// so new ones belong at the end, with a matching path.
enum class EyebrowTileIndex { Neutral = 0, Angry, TinyUp, Flat, Sad, Squiggle, Surprised, TinyDown };
// Twelve positions, 0 to 11. CatClosed is 5, for example, and so takes the sixth texture of a
// mouth strip.
enum class MouthTileIndex {
    SmileClosed = 0,
    BigOpenedSmile,
    MidOpened,
    SquiggleLipOpened,
    FrownClosed,
    CatClosed,
    BigOpenedFrown,
    BigOpenedSmileWithTeeth,
    DoubleCheekClosed1,
    DoubleCheekClosed2,
    SingleCheekNeutralClosed,
    NeutralClosed
};

using TextureList = std::vector<std::shared_ptr<const eng::Texture>>;

// A record with an ordered strip of textures, one per expression, loaded on first use.
class TiledFaceItemData : public SellablePartnerItemData {
public:
    const TextureList& TileTextures();
    void UnloadRuntimeCacheProperties() override;

    // The path at position i belongs to the expression with value i: HappyClosed is 3 and takes
    // the fourth path of an eye strip. Changing the paths after the strip has loaded has no effect
    // until the cache is unloaded.
    std::vector<std::string> tileTexturesPath;

protected:
    // Asking for a single tile loads the whole strip if it is not cached yet.
    std::shared_ptr<const eng::Texture> TileAt(int index) { return TileTextureAt(TileTextures(), index); }
    static std::shared_ptr<const eng::Texture> TileTextureAt(const TextureList& strip, int index);
    // Loads the strip on first use; an empty strip loads again (a strip of no paths stays empty).
    static const TextureList& Strip(TextureList& cache, const std::vector<std::string>& paths);

private:
    // Left out of the ENG_RECORD lists below, so it is working state and not part of the record's
    // data.
    TextureList runtimeCacheTileTextures;
};

class EyesData : public TiledFaceItemData {
public:
    // The typed index keeps the strips apart: an enum class does not convert by itself, so a mouth
    // position cannot be passed to an eye strip by mistake.
    std::shared_ptr<const eng::Texture> GetTexture(EyeTileIndex tileIndex) { return TileAt(static_cast<int>(tileIndex)); }
    std::vector<EyeTileIndex> tileIndexes;   // designer notes only
};
// Inherited fields such as tileTexturesPath have to be named here too, because the macro is given
// the fields one by one.
ENG_RECORD(EyesData, BM_SELLABLE_ITEM_FIELDS, tileTexturesPath, tileIndexes);

// A make-up strip whose red, green and blue channels are painted in three colours of its own.
class TiledMakeupData : public TiledFaceItemData {
public:
    eng::Color RedChannelColor() const { return redChannelColor; }
    eng::Color GreenChannelColor() const { return greenChannelColor; }
    eng::Color BlueChannelColor() const { return blueChannelColor; }

    // With these defaults each channel is painted in its own pure colour, so red stays red, green
    // stays green and blue stays blue until a record sets others.
    eng::Color redChannelColor{1.f, 0.f, 0.f, 1.f};
    eng::Color greenChannelColor{0.f, 1.f, 0.f, 1.f};
    eng::Color blueChannelColor{0.f, 0.f, 1.f, 1.f};
};

// Shares EyeTileIndex with EyesData, so its strip must follow the same order for the make-up to
// match the eye: Dizzy is position 7 in both.
class EyesMakeupData : public TiledMakeupData {
public:
    std::shared_ptr<const eng::Texture> GetTexture(EyeTileIndex tileIndex) { return TileAt(static_cast<int>(tileIndex)); }
};
ENG_RECORD(EyesMakeupData, BM_SELLABLE_ITEM_FIELDS, tileTexturesPath, redChannelColor, greenChannelColor,
           blueChannelColor);

class MouthData : public TiledFaceItemData {
public:
    std::shared_ptr<const eng::Texture> GetTexture(MouthTileIndex tileIndex) { return TileAt(static_cast<int>(tileIndex)); }
    std::vector<MouthTileIndex> tileIndexes;
};
ENG_RECORD(MouthData, BM_SELLABLE_ITEM_FIELDS, tileTexturesPath, tileIndexes);

class MouthMakeupData : public TiledMakeupData {
public:
    std::shared_ptr<const eng::Texture> GetTexture(MouthTileIndex tileIndex) { return TileAt(static_cast<int>(tileIndex)); }
    std::vector<MouthTileIndex> tileIndexes;
};
ENG_RECORD(MouthMakeupData, BM_SELLABLE_ITEM_FIELDS, tileTexturesPath, redChannelColor, greenChannelColor,
           blueChannelColor, tileIndexes);

// Holds two strips read with the same index, tiles and masks, so both need the same order: Angry
// is position 1 in each. They load separately, each when first asked for, and so need a second
// cache and an unload override of their own.
class EyebrowsData : public TiledFaceItemData {
public:
    const TextureList& TileMaskTextures() { return Strip(runtimeCacheTileMaskTextures, tileMaskTexturesPath); }
    std::shared_ptr<const eng::Texture> GetTexture(EyebrowTileIndex tileIndex) { return TileAt(static_cast<int>(tileIndex)); }
    std::shared_ptr<const eng::Texture> GetMaskTexture(EyebrowTileIndex tileIndex) {
        return TileTextureAt(TileMaskTextures(), static_cast<int>(tileIndex));
    }
    void UnloadRuntimeCacheProperties() override;

    std::vector<std::string> tileMaskTexturesPath;
    std::vector<EyebrowTileIndex> tileIndexes;

private:
    TextureList runtimeCacheTileMaskTextures;
};
ENG_RECORD(EyebrowsData, BM_SELLABLE_ITEM_FIELDS, tileTexturesPath, tileMaskTexturesPath, tileIndexes);

// A record of one texture, loaded on first use.
class SingleTextureItemData : public SellablePartnerItemData {
public:
    std::shared_ptr<const eng::Texture> Texture();
    void UnloadRuntimeCacheProperties() override;

    std::string textureResourcePath;

private:
    // Null stands for not loaded yet; unloading brings it back to null.
    std::shared_ptr<const eng::Texture> runtimeCacheTexture;
};

// Adds nothing to its base, but as a type of its own it cannot be passed where face make-up is
// expected, and it is registered under its own name.
class PupilData : public SingleTextureItemData {};
ENG_RECORD(PupilData, BM_SELLABLE_ITEM_FIELDS, textureResourcePath);

class FaceMakeupData : public SingleTextureItemData {};
ENG_RECORD(FaceMakeupData, BM_SELLABLE_ITEM_FIELDS, textureResourcePath);

// A designer note of a right-eye tile and a left-eyebrow tile; nothing reads it.
struct FaceTileKeyFrame {
    EyeTileIndex rightEyeTileIndex = EyeTileIndex::Opened;
    EyebrowTileIndex leftEyebrowTileIndex = EyebrowTileIndex::Neutral;
};
ENG_RECORD(FaceTileKeyFrame, rightEyeTileIndex, leftEyebrowTileIndex);

bool RegisterFaceRecordTypes();
// An inline variable exists once in the program however many sources include this header, so the
// registration runs once. It runs during static initialisation, when globals of other sources may
// not be set up yet.
inline const bool faceRecordTypesRegistered = RegisterFaceRecordTypes();

}  // namespace bm
