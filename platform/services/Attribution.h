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

    // One ad's revenue, as the second service takes it from the ad mediation.
    struct AdRevenue {
        std::string mediationPlatform;
        std::string currency;
        double revenue = 0.0;
        std::string adUnitId;
        std::string adUnitName;
        std::string impressionId;
        std::string networkName;
        std::string placementName;
        std::string adType;
    };

    // The second service.
    static void StopAllTracking();
    static void ResumeAllTracking();
    static void InitializeSecond();
    static void TrackAdRevenue(const AdRevenue& record);
    static std::vector<AdRevenue> AdRevenues();   // every record the second service took, in order

    static std::vector<std::string> Calls();
    static int Connections();   // successful connects of the main client
    static void ClearForTests();

private:
    static void Record(std::string call);
};

}  // namespace eng
