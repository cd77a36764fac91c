#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devbackend/DevBackend.h"
#include "devbackend/TestCertificates.h"
#include "devbackend/crosspromo/CrossPromoService.h"
#include "online/crosspromo/CrossPromoData.h"
#include "online/crosspromo/CrossPromoItem.h"
#include "online/crosspromo/CrossPromoManager.h"
#include "online/crosspromo/CrossPromoStorage.h"
#include "online/crosspromo/CrossPromoTemplateTypes.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Texture.h"
#include "platform/services/Http.h"
#include "platform/services/InstalledAppsPlugin.h"
#include "platform/services/UrlOpener.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/testmain/HttpTestKit.h"

namespace crosspromotest {

// A PNG of one colour.
inline std::string Png(int width = 8, int height = 6) {
    eng::Texture picture(width, height, eng::TextureFormat::RGB24);
    for (uint8_t& p : picture.Pixels()) p = 120;
    return picture.EncodeToPNG();
}

inline int64_t UnixSeconds(eng::DateTime utc) {
    return static_cast<int64_t>((utc - eng::DateTime(1970, 1, 1, 0, 0, 0, eng::DateTimeKind::Utc)).TotalSeconds());
}

// The development backend over TLS with an authority of the test's own, which the game's web
// requests trust; the cross-promotion servers point at it. Every other cross-promotion state is
// back at its start.
class CrossPromoWorld : public onlinetest::OnlineWorld {
protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        bm::RegisterCrossPromoTemplateTypes();
        ResetCrossPromo();
        ASSERT_TRUE(authority.Valid());
        ASSERT_TRUE(authority.WriteCertificate(certificates.path() / "ca.pem"));
        backend = std::make_unique<devbackend::DevBackend>(authority.Issue({"localhost"}, {"127.0.0.1"}));
        backend->Server().KeepContents(true);   // the tests read the queries sent
        ASSERT_TRUE(backend->Start()) << backend->Server().Error();
        eng::Http::SetTrustedAuthorities(certificates.path() / "ca.pem");
        promo().SetBaseUrl(backend->BaseUrl());
        bm::CrossPromoServers::UseServer(backend->BaseUrl());
    }
    void TearDown() override {
        engine.reset();   // the manager and its requests go first
        backend.reset();
        eng::Http::ResetForTests();
        bm::CrossPromoServers::UseServer("");
        ResetCrossPromo();
        OnlineWorld::TearDown();
    }
    static void ResetCrossPromo() {
        bm::CrossPromoManager::ResetForTests();
        bm::CrossPromoItem::OnCloseCrossPromo().Clear();
        eng::InstalledAppsPlugin::ResetForTests();
        eng::UrlOpener::ClearForTests();
        eng::Screen::ResetForTests();
    }

    devbackend::CrossPromoService& promo() { return backend->Group<devbackend::CrossPromoService>(); }
    std::string Base() const { return backend->BaseUrl(); }
    static std::string GameStoreId() { return "com.brackenmoor.tuftling"; }

    // One promoted app with an image of each size given.
    nlohmann::json App(const std::string& id, int weight, const std::vector<std::string>& sizes, std::string impressionUrl = "",
                       std::string clickUrl = "") {
        nlohmann::json media = nlohmann::json::array();
        for (const std::string& size : sizes) {
            const std::string file = id + "_" + size + ".png";
            promo().SetMedia(id, file, Png());
            media.push_back({{"filename", file}, {"imageSize", size}, {"enabled", true}});
        }
        return {{"id", id},     {"name", id + " name"},           {"googleId", "com.maker." + id},
                {"media", media}, {"weight", weight},              {"impressionUrl", impressionUrl},
                {"clickUrl", clickUrl}};
    }
    static nlohmann::json Application(nlohmann::json sale, int spacing = 0) {
        return {{"id", "self"}, {"name", "Brackenmoor"}, {"googleId", GameStoreId()}, {"spacingLength", spacing}, {"crossSale", sale}};
    }
    void Serve(nlohmann::json sale, int spacing = 0) { promo().SetApplication(GameStoreId(), Application(std::move(sale), spacing)); }

    // The text the service would answer for this application.
    std::string AnswerText(nlohmann::json application) const {
        return nlohmann::json{{"data", {{"application", application}, {"cdnUrl", backend->BaseUrl() + "/crosspromo/media/"}}}}.dump();
    }
    // What an earlier launch left: the configuration text stored `age` seconds ago.
    void StoreCache(const std::string& text, int64_t age) {
        eng::PlayerPrefs::SetString(bm::CrossPromoManager::ConfigDataKey, text);
        eng::PlayerPrefs::SetString(bm::CrossPromoManager::ConfigTimeStampKey,
                                    std::to_string(UnixSeconds(eng::DateTime::UtcNow()) - age));
    }

    // The manager as the splash scene makes it: its values and templates first, then it wakes.
    bm::CrossPromoManager* MakeManager(int cacheTime = bm::CrossPromoManager::DefaultCacheTime) {
        eng::GameObject* object = eng::GameObject::Create("CrossPromoManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<bm::CrossPromoManager>();
        manager->configCacheTime = cacheTime;
        manager->largeBannerPrefab = eng::Resources::Load<eng::Template>("CrossPromo/Items/LargeBanner");
        manager->iconPrefab = eng::Resources::Load<eng::Template>("CrossPromo/Items/Icon");
        manager->rectanglePrefab = eng::Resources::Load<eng::Template>("CrossPromo/Items/Rectangle");
        manager->popupPrefab = eng::Resources::Load<eng::Template>("CrossPromo/Items/Popup");
        manager->fullscreenPrefabLandscape = eng::Resources::Load<eng::Template>("CrossPromo/Items/FullscreenLandscape");
        manager->fullscreenPrefabPortrait = eng::Resources::Load<eng::Template>("CrossPromo/Items/FullscreenPortrait");
        manager->bannerPositionTransform = eng::GameObject::Create("BannerPosition", object);
        manager->iconPositionTransform = eng::GameObject::Create("IconPosition", object);
        object->SetActive(true);
        return manager;
    }

    // Steps until the placement has its next offer; false after a few seconds of real time.
    bool Prepared(bm::CrossPromoManager& manager, bm::CrossPromoMedia::ImageSize size) {
        return eng::test::StepUntilAnswered(*engine, [&] { return manager.NextAdSetup().HasNextAdInfo(size); },
                                            std::chrono::seconds(10));
    }
    // Steps until no web request of the game is under way (and a few frames more).
    void Settle() {
        eng::test::StepUntilAnswered(*engine, [] { return eng::HttpJob::Running() == 0; }, std::chrono::seconds(10));
        Frames(3);
    }

    devbackend::CertificateAuthority authority{"Cross-promotion test authority"};
    eng::test::TempDir certificates{"bm-crosspromo-ca"};
    std::unique_ptr<devbackend::DevBackend> backend;
};

}  // namespace crosspromotest
