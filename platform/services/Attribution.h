#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The two install-attribution SDKs, headless: every call is recorded in order (and logged) as
// "main:<call>" for the main service's client and "second:<call>" for the second service, so tests
// and the device log see what would reach them. Connecting always succeeds. Thread-safe.
class Attribution {
public:
    // The main service's client for an SDK key.
    class Client {
    public:
        void OptIn();
        void OptOut();
        void SetAppStoreType(std::string_view store);
        void Connect();
        void SubscribeMediationImpressions();
        void OptInOutUsingCMP();
        void SendEvent(std::string_view eventName);
        const std::string& Key() const { return key; }

    private:
        friend class Attribution;
        explicit Client(std::string k) : key(std::move(k)) {}
        std::string key;
    };

    static Client GetInstance(std::string_view sdkKey);

    // The second service.
    static void StopAllTracking();
    static void ResumeAllTracking();
    static void InitializeSecond();

    static std::vector<std::string> Calls();
    static int Connections();   // successful connects of the main client
    static void ClearForTests();

private:
    static void Record(std::string call);
};

}  // namespace eng
