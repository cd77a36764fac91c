/*
 * Answers from shared in-memory state whether an app package is installed. Setters put in the
 * package set and two failure switches, which the constructor and IsInstalled read at the time of
 * the call, so a new set or query failure also reaches plugins already made. One mutex guards the
 * state, since all instances share it.
 */
#include "platform/services/InstalledAppsPlugin.h"

#include <mutex>
#include <stdexcept>

#include "platform/engine/Application.h"

namespace eng {
namespace {

struct State {
    std::mutex lock;
    std::set<std::string> installed;
    bool creationFails = false;
    bool queriesFail = false;
    int made = 0;
    int queries = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

AndroidActivity InstalledAppsPlugin::CurrentActivity() {
    if (Application::Platform() != RuntimePlatform::Android) throw std::runtime_error("there is no Android runtime");
    return AndroidActivity{Application::Identifier()};
}

InstalledAppsPlugin::InstalledAppsPlugin(const AndroidActivity& activity) : activity(activity) {
    std::lock_guard<std::mutex> guard(S().lock);
    // Thrown before the count goes up, so Made counts only plugins that came to be.
    if (S().creationFails) throw std::runtime_error("the installed-apps plugin class could not be loaded");
    ++S().made;
}

bool InstalledAppsPlugin::IsInstalled(const std::string& package) const {
    std::lock_guard<std::mutex> guard(S().lock);
    // Counted before the failure check, so a query that throws counts too.
    ++S().queries;
    if (S().queriesFail) throw std::runtime_error("the package manager did not answer");
    return S().installed.contains(package);
}

void InstalledAppsPlugin::SetInstalledApps(std::set<std::string> packages) {
    std::lock_guard<std::mutex> guard(S().lock);
    // Replaces the whole set; nothing is merged.
    S().installed = std::move(packages);
}

void InstalledAppsPlugin::SetCreationFails(bool fails) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().creationFails = fails;
}

void InstalledAppsPlugin::SetQueriesFail(bool fail) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().queriesFail = fail;
}

int InstalledAppsPlugin::Made() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().made;
}

int InstalledAppsPlugin::Queries() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().queries;
}

void InstalledAppsPlugin::ResetForTests() {
    std::lock_guard<std::mutex> guard(S().lock);
    // Field by field, because the mutex in State cannot be assigned.
    S().installed.clear();
    S().creationFails = false;
    S().queriesFail = false;
    S().made = 0;
    S().queries = 0;
}

}  // namespace eng
