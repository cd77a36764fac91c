#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "devbackend/DevBackend.h"
#include "devbackend/cloud/Analytics.h"
#include "online/CCPA.h"
#include "online/backend/FirebaseManager.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudBackendProtocol.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/testmain/HttpTestKit.h"

namespace onlinetest {

// The online world with the development backend on a loopback port, the backend's client connected
// to it, and an adult player whose age the consent chain has stored.
class BackendWorld : public OnlineWorld {
protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 30);
        ASSERT_TRUE(backend.Start()) << backend.Server().Error();
        ASSERT_TRUE(eng::CloudBackend::Connect(backend.BaseUrl()));
        device = eng::DeviceInfo::UniqueIdentifier();
    }
    void TearDown() override {
        eng::CloudBackend::ResetForTests();
        backend.Stop();
        OnlineWorld::TearDown();
    }

    // A manager with every service switched on (or only analytics), awake on a fresh object.
    template <class M = bm::FirebaseManager>
    M* Manager(bool everyService = true) {
        auto* object = eng::GameObject::Create("FirebaseManager");
        object->SetActive(false);
        M* manager = object->template AddComponent<M>();
        manager->usesRemoteConfig = everyService;
        manager->usesMessaging = everyService;
        manager->usesDatabase = everyService;
        object->SetActive(true);
        return manager;
    }

    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    bool Started() { return Until([&] { return log->Contains("its ok: "); }); }

    devbackend::Analytics& Intake() { return backend.Group<devbackend::Analytics>(); }
    // Waits until the backend holds `count` events.
    bool Received(size_t count) { return Until([&] { return Intake().Events().size() >= count; }); }
    std::vector<std::string> Received() { return Intake().EventNames(); }

    // Where the first log line holding the text is; -1 when none does.
    int At(std::string_view text) const {
        const auto entries = log->Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    devbackend::DevBackend backend;
    std::string device;
};

}  // namespace onlinetest
