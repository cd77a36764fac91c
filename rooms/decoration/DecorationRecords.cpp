/*
 * Loads the textures and templates that decoration records name by path, on first use, and keeps
 * them in the record until UnloadRuntimeCacheProperties lets them go. The getters therefore change
 * the record, and a call after an unload loads again. A purchase also reports to the daily tasks,
 * and RegisterDecorationRecordTypes ties the three record classes to their type names.
 */
#include "rooms/decoration/DecorationRecords.h"

#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/Quest.h"

#include "platform/engine/Resources.h"
#include "platform/engine/TextureResources.h"

namespace bm {

bool DecorationData::TryBuyingItemFromStore(ItemStore* store) {
    if (!SellablePartnerItemData::TryBuyingItemFromStore(store)) return false;
    // Counted only after the base purchase succeeded; with no registered tasks manager the
    // purchase still stands.
    if (DailyTasksManager* tasks = DailyTasksManager::Registered()) tasks->UpdateTask(Quest::Buy1Furniture);
    return true;
}

namespace {

std::shared_ptr<const eng::Texture> LoadOnce(std::shared_ptr<const eng::Texture>& slot, const std::string& path) {
    // A load that gives null leaves the slot empty, so the next call tries again.
    if (!slot) slot = eng::TextureResources::Load(path);
    return slot;
}

void Release(std::shared_ptr<const eng::Texture>& slot, const std::string& path) {
    // An empty slot means this record holds nothing under the path, so Unload is not called for
    // it.
    if (!slot) return;
    slot.reset();
    eng::TextureResources::Unload(path);
}

}  // namespace

std::shared_ptr<const eng::Texture> BackgroundData::Texture() { return LoadOnce(texture, textureResourcePath); }
std::shared_ptr<const eng::Texture> BackgroundData::GradientSprite() {
    return LoadOnce(gradientSprite, gradientSpriteResourcePath);
}
std::shared_ptr<const BackgroundPattern> BackgroundData::Pattern() {
    // Built once from the record's fields, so later changes to them do not reach it; unlike the
    // textures, it is kept through an unload.
    if (!pattern) {
        const auto color = [](const RgbaColor& c) { return eng::Color{c.r, c.g, c.b, c.a}; };
        auto made = std::make_shared<BackgroundPattern>();
        made->uvRectSpeed = {uvRectSpeed.x, uvRectSpeed.y};
        made->width = width;
        made->height = height;
        made->patternColor = color(patternColor);
        made->gradientColor = color(gradientColor);
        made->backgroundColor = color(backgroundColor);
        made->texture = textureResourcePath;
        made->gradientSprite = gradientSpriteResourcePath;
        pattern = std::move(made);
    }
    return pattern;
}

void BackgroundData::UnloadRuntimeCacheProperties() {
    DecorationData::UnloadRuntimeCacheProperties();
    Release(texture, textureResourcePath);
    Release(gradientSprite, gradientSpriteResourcePath);
}

std::shared_ptr<const eng::Texture> FloorData::Uv0Texture() { return LoadOnce(uv0Texture, uv0TextureResourcePath); }
std::shared_ptr<const eng::Texture> FloorData::Uv1Texture() { return LoadOnce(uv1Texture, uv1TextureResourcePath); }
void FloorData::UnloadRuntimeCacheProperties() {
    DecorationData::UnloadRuntimeCacheProperties();
    Release(uv0Texture, uv0TextureResourcePath);
    Release(uv1Texture, uv1TextureResourcePath);
}

std::shared_ptr<const eng::Template> FurnitureData::InstanceablePrefab() {
    if (!prefab) prefab = eng::Resources::Load<eng::Template>(instaceablePrefabResourcePath);
    return prefab;
}
void FurnitureData::UnloadRuntimeCacheProperties() {
    DecorationData::UnloadRuntimeCacheProperties();
    if (!prefab) return;
    // UnloadAsset takes the pointer itself, so the reset has to follow it; Release can reset first
    // because the texture unload needs only the path.
    eng::Resources::UnloadAsset(prefab);
    prefab.reset();
}

bool RegisterDecorationRecordTypes() {
    eng::DataAssetTypes::Register<BackgroundData>("BackgroundData");
    eng::DataAssetTypes::Register<FloorData>("FloorData");
    eng::DataAssetTypes::Register<FurnitureData>("FurnitureData");
    return true;
}

}  // namespace bm
