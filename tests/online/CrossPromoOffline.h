#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "online/crosspromo/CrossPromoManager.h"
#include "online/crosspromo/CrossPromoStorage.h"
#include "platform/core/DateTime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Texture.h"

namespace crosspromotest {

// What a launch a minute ago left behind for an offline one: a fresh configuration naming one app
// with a portrait full-screen image, and that image in the media folder.
inline void StoreOfflineOffer() {
    const std::string file = "pals_portrait.png";
    const nlohmann::json app = {{"id", "pals"},
                                {"name", "Pals"},
                                {"googleId", "com.maker.pals"},
                                {"media", {{{"filename", file}, {"imageSize", "INTERSTITIAL_PORTRAIT_1536x2048"}, {"enabled", true}}}},
                                {"weight", 1}};
    const nlohmann::json answer = {
        {"data", {{"application", {{"id", "self"}, {"name", "Brackenmoor"}, {"crossSale", {app}}}}, {"cdnUrl", "https://media.invalid/"}}}};
    const int64_t now = static_cast<int64_t>(
        (eng::DateTime::UtcNow() - eng::DateTime(1970, 1, 1, 0, 0, 0, eng::DateTimeKind::Utc)).TotalSeconds());
    eng::PlayerPrefs::SetString(bm::CrossPromoManager::ConfigDataKey, answer.dump());
    eng::PlayerPrefs::SetString(bm::CrossPromoManager::ConfigTimeStampKey, std::to_string(now - 60));
    eng::Texture picture(6, 8, eng::TextureFormat::RGB24);
    bm::CrossPromoStorage::WriteMedia("pals", file, picture.EncodeToPNG());
}

}  // namespace crosspromotest
