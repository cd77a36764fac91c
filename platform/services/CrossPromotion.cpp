/*
 * Holds a list of campaigns behind a lock: the setter replaces the whole list and the getter
 * returns a copy, so a caller's list stays unchanged by later calls.
 */
#include "platform/services/CrossPromotion.h"

#include <mutex>
#include <utility>

namespace eng {

namespace {

struct State {
    std::mutex lock;
    std::vector<CrossPromoCampaign> campaigns;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

std::vector<CrossPromoCampaign> CrossPromotion::Campaigns() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().campaigns;
}

void CrossPromotion::SetCampaignsForTests(std::vector<CrossPromoCampaign> campaigns) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().campaigns = std::move(campaigns);
}

}  // namespace eng
