#pragma once
#include <string>

namespace eng {

// What the phone tells about itself for a support report: model, operating system, battery level
// (0 to 1) and memory in megabytes. Headless: the host's system name and memory, a full battery,
// until a test or the device sets its own. Thread-safe.
class DeviceReport {
public:
    struct Facts {
        std::string model;
        std::string operatingSystem;
        float batteryLevel = 1.f;
        int memoryMegabytes = 0;
    };
    static Facts Current();
    static void Set(Facts facts);
    static void ResetForTests();   // back to the host's facts
};

}  // namespace eng
