#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "framework/utils/AnalyticsEvents.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Screen.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Attribution.h"
#include "platform/services/ConsentManagement.h"
#include "platform/services/OfferwallService.h"
#include "services/ads/ToolAdsManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace servicestest {

// The analytics front as the ads reach it: each event with its parameters, in order.
class RecordedEvents : public bm::AnalyticsEvents::Sender {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    std::vector<std::pair<std::string, Parameters>> sent;

    void SendEvent(std::string_view name) override { sent.push_back({std::string(name), {}}); }
    void SendEvent(std::string_view name, const bm::AnalyticsData& data) override {
        Parameters values;
        for (const auto& [k, v] : data) values.emplace_back(k, v.Text());
        sent.push_back({std::string(name), values});
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& e : sent) n += e.first == name ? 1 : 0;
        return n;
    }
    // The parameters of the latest event of that name; empty when none was sent.
    Parameters Last(std::string_view name) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == name) return it->second;
        return {};
    }
    std::string Param(std::string_view name, std::string_view key) const {
        for (const auto& [k, v] : Last(name))
            if (k == key) return v;
        return "<none>";
    }
};

struct VideoAnswer {
    bm::PlacementReward reward;
    bool completed = false;
    double at = 0.0;   // unscaled game time of the answer
};

// The root object with the ads under it, as the game's first scene holds them: the mediation
// wrapper, the offerwall and the facade, every ad stand-in back at its start.
class AdsWorld : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        // An adult who has passed the age gate, unless a test stores another age or none.
        eng::PlayerPrefs::SetInt("PlayerAge", 30);
        ResetAdStandIns();
        events = std::make_shared<RecordedEvents>();
        bm::AnalyticsEvents::Register(events);
        MakeRoot();
    }
    void TearDown() override {
        bm::AnalyticsEvents::Register(nullptr);
        ResetAdStandIns();
        eng::AudioListener::volume = 1.f;
        ServicesWorld::TearDown();
    }
    static void ResetAdStandIns() {
        eng::AdMediation::ResetForTests();
        eng::OfferwallService::ResetForTests();
        eng::Attribution::ClearForTests();
        eng::ConsentManagement::ResetForTests();
        eng::Screen::ResetForTests();
        bm::AdsManager::ResetForTests();
    }

    // Makes the ads object; its wrapper's start-up runs at once, as at the scene's creation.
    void MakeAds() {
        eng::GameObject* object = eng::GameObject::Create("Ads", quarn->gameObject());
        mediation = object->AddComponent<bm::AdsManager>();
        offerwall = object->AddComponent<bm::TapJoyOfferwall>();
        facade = object->AddComponent<bm::ToolAdsManager>();
        facade->_adsManager = mediation;
        facade->_offerwallManager = offerwall;
        loader = eng::GameObject::Create("Loader", object);
        loader->SetActive(false);
        facade->loaderObject = loader;
        quarn->adsManager = facade;
        quarn->InitManagers();
    }

    bm::ToolAdsManager::VideoEndCallback Record() {
        return [this](bm::PlacementReward reward, bool completed) {
            answers.push_back({std::move(reward), completed, eng::Time::UnscaledTime()});
        };
    }
    void PlayOut() { engine->StepFor(eng::AdMediation::VideoSeconds() + bm::AdsManager::RewardAfterCloseSeconds + 0.5); }

    std::shared_ptr<RecordedEvents> events;
    bm::AdsManager* mediation = nullptr;
    bm::TapJoyOfferwall* offerwall = nullptr;
    bm::ToolAdsManager* facade = nullptr;
    eng::GameObject* loader = nullptr;
    std::vector<VideoAnswer> answers;
};

}  // namespace servicestest
