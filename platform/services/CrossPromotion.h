#pragma once
#include <string>
#include <vector>

namespace eng {

// One offer of the maker's other apps.
struct CrossPromoCampaign {
    std::string appId;
    std::string title;
};

// The cross-promotion service, headless: it has no campaigns unless a test gives it some, so the
// game's offers show nothing. Thread-safe.
class CrossPromotion {
public:
    static std::vector<CrossPromoCampaign> Campaigns();
    static void SetCampaignsForTests(std::vector<CrossPromoCampaign> campaigns);
};

}  // namespace eng
