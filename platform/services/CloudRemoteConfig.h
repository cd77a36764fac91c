#pragma once
#include <functional>

#include "platform/core/Json.h"
#include "platform/services/CloudBackend.h"

namespace eng {

// The backend's remote configuration: the defaults a device sets for itself.
class CloudRemoteConfig {
public:
    // The defaults object; completes once the backend has them (at once without a backend).
    static void SetDefaultsAsync(OrderedJson defaults, std::function<void(BackendTask)> done);
    static OrderedJson Defaults();   // the last ones set

    static void ResetForTests();
};

}  // namespace eng
