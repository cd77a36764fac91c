/*
 * Drives the cheats subscription against an in-process development backend while the device holds
 * no messaging token. The fixture makes the backend answer registration and token requests with
 * 503, then brings the messaging component up and checks that its token is still empty. Each test
 * subscribes, which opens a dialog instead of sending, and presses one of its two buttons.
 * Outcomes are read from both ends: the device record the backend holds, and the preference, log
 * and toasts on the client.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devbackend/DevBackend.h"
#include "devbackend/cheats/CheatsService.h"
#include "devbackend/cloud/Messaging.h"
#include "devtools/CheatsManager.h"
#include "online/CCPA.h"
#include "online/backend/FirebaseManager.h"
#include "online/http/HttpRequestCore.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/Http.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using bm::CheatsManager;

// The device subscribes to the development backend's cheats server while its push messaging runs
// without a registration token: the backend refuses to hand one out until the test lets it.
class SubscriptionWithoutToken : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        CheatsManager::ResetForTests();
        bm::FirebaseManager::ResetForTests();
        eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 30);
        // Both faults have to be in place before the server starts and the messaging component
        // wakes; otherwise a first registration could succeed and the token would not be empty
        // below.
        backend.Server().SetFault(eng::cloudwire::kMessagingRegister, devbackend::Fault::Status(503));
        backend.Server().SetFault(eng::cloudwire::kMessagingToken, devbackend::Fault::Status(503));
        ASSERT_TRUE(backend.Start()) << backend.Server().Error();
        ASSERT_TRUE(eng::CloudBackend::Connect(backend.BaseUrl()));
        CheatsManager::UseServer(backend.BaseUrl() + "/api/v2/cheats");
        eng::GameObject::Create("HttpRequestCore")->AddComponent<bm::HttpRequestCore>();
        shown.Start();
        auto* object = eng::GameObject::Create("FirebaseManager");
        // Kept inactive until usesMessaging is set, so the component begins its work with the flag
        // already in place.
        object->SetActive(false);
        auto* manager = object->AddComponent<bm::FirebaseManager>();
        manager->usesMessaging = true;
        object->SetActive(true);
        ASSERT_TRUE(Until([] { return bm::FirebaseManager::MessagingInitialized(); }));
        ASSERT_TRUE(bm::FirebaseManager::TokenCM().empty());
    }
    // The log capture, server override, cloud connection and backend go first, while the engine
    // still exists; the HTTP layer is reset last, after DevWorld has destroyed the engine.
    void TearDown() override {
        shown.Stop();
        CheatsManager::UseServer(std::nullopt);
        eng::CloudBackend::ResetForTests();
        backend.Stop();
        bm::FirebaseManager::ResetForTests();
        CheatsManager::ResetForTests();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    // Asks the backend's own records, so an empty optional means no subscription arrived, whatever
    // the client believes.
    std::optional<devbackend::CheatsService::Device> Subscribed() {
        return backend.Group<devbackend::CheatsService>().DeviceOf(eng::DeviceInfo::UniqueIdentifier());
    }

    devbackend::DevBackend backend;
    devtest::UiAndLog shown;
};

TEST_F(SubscriptionWithoutToken, AsksWhetherToGoOnWithoutPushesAndContinueSubscribesWithoutAToken) {
    CheatsManager::SubscribeMe("qa@example.com", false);
    EXPECT_EQ(shown.log->Count("Invalid Firebase cloud messaging token"), 1);
    const std::vector<eng::DialogSpec> open = shown.ui->OpenDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, "Invalid Firebase Cloud Messaging Token");
    EXPECT_EQ(open[0].message,
              "Tap 'Cancel' to request a new token or 'Continue' to no use the remote cheats feature for this device");
    EXPECT_EQ(open[0].buttons, (std::vector<std::string>{"Continue", "Cancel"}));
    engine->StepFor(0.5);
    EXPECT_FALSE(Subscribed().has_value()) << "nothing is sent while the dialog is open";

    // Press takes the index into the dialog's button list: 0 is Continue, 1 is Cancel.
    ASSERT_TRUE(shown.ui->Press(0));
    ASSERT_TRUE(Until([&] { return eng::PlayerPrefs::GetInt(CheatsManager::SubscribedKey, 0) == 1; }));
    ASSERT_TRUE(Subscribed().has_value());
    EXPECT_EQ(Subscribed()->mail, "qa@example.com");
    EXPECT_TRUE(Subscribed()->tokenCM.empty());
    // The count runs from the start of the capture, so staying at 1 means the second pass logged
    // no new complaint.
    EXPECT_EQ(shown.log->Count("Invalid Firebase cloud messaging token"), 1) << "Continue skips the token check";
}

TEST_F(SubscriptionWithoutToken, CancelAsksTheBackendForANewTokenAndSendsNothing) {
    CheatsManager::SubscribeMe("qa@example.com", false);
    // A token request made while the registration is still out waits for the registration's answer,
    // so on a slow machine the new token can come from that answer rather than a request of its own.
    const auto asks = [this] {
        const devbackend::Messaging& messaging = backend.Group<devbackend::Messaging>();
        const std::string device = eng::DeviceInfo::UniqueIdentifier();
        return messaging.TokenRequests(device) + messaging.Registrations(device);
    };
    // Read before the faults are cleared and Cancel is pressed, so requests made afterwards show
    // as an increase. Only a larger sum is required, because either kind of request may bring the
    // token.
    const int asked = asks();
    backend.Server().ClearFaults();
    ASSERT_TRUE(shown.ui->Press(1));
    ASSERT_TRUE(Until([&] { return !bm::FirebaseManager::TokenCM().empty(); }));
    EXPECT_GT(asks(), asked);
    // The registration's token can land a moment before the answer of the request itself.
    EXPECT_TRUE(Until([&] {
        const std::vector<std::string> toasts = shown.Toasts();
        return std::find(toasts.begin(), toasts.end(), "Firebase Cloud Messaging token generated.") != toasts.end();
    }));
    // The token has arrived by now; the extra half second shows that its arrival does not resume
    // the cancelled subscription.
    engine->StepFor(0.5);
    EXPECT_FALSE(Subscribed().has_value());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(CheatsManager::SubscribedKey, 0), 0);
}

}  // namespace
