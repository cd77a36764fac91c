#pragma once
#include <set>
#include <string>

namespace eng {

// The running app's Android activity, as the engine's player hands it to a plugin.
struct AndroidActivity {
    std::string packageName;
};

// The Android plugin that tells whether given apps are installed on the phone, headless: the
// phone's app list is what the device or a test puts in. Like the bridge it stands for, it can
// fail: making it or asking it throws std::runtime_error when told to. Thread-safe.
class InstalledAppsPlugin {
public:
    // The engine player's current activity; throws when there is no Android runtime to ask.
    static AndroidActivity CurrentActivity();
    // Throws when the plugin cannot be made.
    explicit InstalledAppsPlugin(const AndroidActivity& activity);

    // Throws when the bridge fails.
    bool IsInstalled(const std::string& package) const;

    static void SetInstalledApps(std::set<std::string> packages);
    static void SetCreationFails(bool fails);
    static void SetQueriesFail(bool fail);
    static int Made();      // plugins made
    static int Queries();   // packages asked about
    static void ResetForTests();

private:
    AndroidActivity activity;
};

}  // namespace eng
