#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/crosspromo/CrossPromoData.h"
#include "online/crosspromo/CrossPromoItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class CanvasScaler;
class InstalledAppsPlugin;
class Transform;
struct Template;
}  // namespace eng

namespace bm {

// The prepared next offer of every placement size: an app and one of its images.
class CrossPromoNextAdSetup {
public:
    struct Offer {
        CrossPromoPromotedApplication app;
        CrossPromoMedia media;
    };
    using ImageSize = CrossPromoMedia::ImageSize;

    bool HasNextAdInfo(ImageSize size) const { return offers.contains(size); }
    const Offer& GetNextAdInfo(ImageSize size) const { return offers.at(size); }   // only after HasNextAdInfo
    void SetAdInfoForPlacements(ImageSize size, CrossPromoPromotedApplication app, CrossPromoMedia media);
    void SetEmptyAdInfoForPlacements(ImageSize size) { offers.erase(size); }

private:
    std::map<ImageSize, Offer> offers;
};

// Offers of the maker's other apps inside the game. It fetches its configuration from the
// cross-promotion service and caches it (`configCacheTime` seconds), prepares one offer per
// placement size (an app drawn by weight among those not installed, an image of that size
// downloaded once into the media folder), keeps the configured seconds between two shown offers,
// and hands the chosen app and image to a CrossPromoItem. One per run; it survives scene loads.
// Every show answers whether the offer was shown and never throws. Main thread only.
class CrossPromoManager : public eng::Component {
public:
    using AdDirection = CrossPromoAdDirection;
    using ImageSize = CrossPromoMedia::ImageSize;

    static constexpr const char* ConfigDataKey = "CrossPromoManager.configData";
    static constexpr const char* ConfigTimeStampKey = "CrossPromoManager.configTimeStamp";
    static constexpr const char* LastImpressionKey = "CrossPromoManager.lastImpressionTimeStamp";
    static constexpr int32_t DefaultCacheTime = 3600;
    static constexpr const char* AppIdsFile = "Assets/CrossPromo/Resources/CrossPromoAppIds.csv";

    // Designer values, set before the object first wakes.
    int32_t configCacheTime = DefaultCacheTime;
    std::vector<std::string> crossAppIds;
    eng::Ref<eng::GameObject> bannerPositionTransform;   // the scene anchors of the large banner and the icon
    eng::Ref<eng::GameObject> iconPositionTransform;
    std::shared_ptr<const eng::Template> largeBannerPrefab;
    std::shared_ptr<const eng::Template> iconPrefab;
    std::shared_ptr<const eng::Template> rectanglePrefab;
    std::shared_ptr<const eng::Template> popupPrefab;
    std::shared_ptr<const eng::Template> fullscreenPrefabLandscape;
    std::shared_ptr<const eng::Template> fullscreenPrefabPortrait;
    eng::Ref<eng::CanvasScaler> _canvasScaler;

    CrossPromoManager();
    ~CrossPromoManager() override;

    static CrossPromoManager* Instance() { return instance.Get(); }

    bool ShowBanner(AdDirection direction);
    bool ShowIcon(AdDirection direction);
    bool ShowRectangle(AdDirection direction);
    bool ShowPopup(AdDirection direction);
    bool ShowFullscreen();
    bool ShowFullscreen(eng::Transform* newParent);

    // The running configuration and offers.
    const std::optional<CrossPromoCurrentApplication>& AppConfig() const { return _appConfig; }
    const std::string& CdnUrl() const { return _cdnUrl; }
    const CrossPromoNextAdSetup& NextAdSetup() const { return _nextAdSetup; }
    CrossPromoItem* FullscreenItem() const { return _fullscreen.Get(); }
    CrossPromoItem* LargeBannerItem() const { return _largeBanner.Get(); }

    // The app drawn for a size, and its image.
    std::optional<CrossPromoPromotedApplication> ChooseAppForAd(ImageSize size);
    std::optional<CrossPromoMedia> ChooseMediaBySize(const CrossPromoPromotedApplication& app, ImageSize size) const;
    // Whether the package is installed on this phone; false whenever that cannot be told.
    bool CheckGooglePackageForInstall(const std::string& package);

    // Authoring: writes the comma-joined `crossAppIds` as the only line of AppIdsFile under the
    // project folder when they differ from its first line (read once per process).
    void OnValidate(const std::filesystem::path& projectFolder);

    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadConfigIfNecessary();
    eng::Routine LoadConfig();
    void ActivateConfig(CrossPromoData config);
    void CleanupCrossPromoStorage();
    eng::Routine PrepareNextAd(ImageSize size);
    void StartPreparation(ImageSize size);
    // The relative path "<id>/<file>" when the image is still to be fetched; nothing when it is there.
    std::optional<std::string> CheckIfMediaFileDownloaded(const CrossPromoPromotedApplication& app,
                                                          const CrossPromoMedia& media);

    // Makes the item the first time (under `parent`, at `anchor`'s position when given) and shows
    // the size's offer; any failure is logged, deactivates the item and answers false.
    bool Show(eng::Ref<CrossPromoItem>& item, const std::shared_ptr<const eng::Template>& prefab, const char* kind,
              ImageSize size, AdDirection direction, eng::GameObject* parent, eng::Transform* anchor,
              eng::Transform* newParent);
    bool ShowItem(CrossPromoItem& item, ImageSize size, AdDirection direction, eng::Transform* newParent);
    CrossPromoItem* MakeItem(const std::shared_ptr<const eng::Template>& prefab, const char* kind, eng::GameObject* parent,
                             eng::Transform* anchor);

    static eng::Ref<CrossPromoManager> instance;
    static inline std::optional<std::string> exportedLine;   // the export file's first line, once read
    std::optional<CrossPromoCurrentApplication> _appConfig;
    std::string _cdnUrl;
    CrossPromoNextAdSetup _nextAdSetup;
    eng::Ref<CrossPromoItem> _largeBanner;
    eng::Ref<CrossPromoItem> _icon;
    eng::Ref<CrossPromoItem> _rectangle;
    eng::Ref<CrossPromoItem> _popup;
    eng::Ref<CrossPromoItem> _fullscreen;
    std::unique_ptr<eng::InstalledAppsPlugin> installedApps;
};

}  // namespace bm
