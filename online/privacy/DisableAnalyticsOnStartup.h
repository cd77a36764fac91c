#pragma once

namespace bm {

// Limits the engine's own analytics for a minor, once per start, right after the first scene has
// loaded (the engine's start-up hook runs it).
class DisableAnalyticsOnStartup {
public:
    static void OnRuntimeMethodLoad();
    // Puts OnRuntimeMethodLoad on the engine's start-up hook; once is enough for every later run.
    static void Register();
};

}  // namespace bm
