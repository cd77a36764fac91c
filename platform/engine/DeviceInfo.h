#pragma once
#include <string>

namespace eng {

// Facts about the device the game runs on. Thread-safe.
class DeviceInfo {
public:
    static constexpr const char* IdentifierFileName = "device_id";

    // A stable identifier of this install: made once, kept in IdentifierFileName in the save folder
    // and read back on later runs. A new save folder is a new install with an identifier of its own.
    static std::string UniqueIdentifier();
    // Replaces the identifier for the whole process (tests, a scripted device); empty goes back to
    // the stored one.
    static void SetUniqueIdentifier(std::string identifier);
};

}  // namespace eng
