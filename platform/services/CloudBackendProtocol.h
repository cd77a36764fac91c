#pragma once

// What the cloud backend's client and the development backend say to each other: paths and JSON
// member names. Both sides include this, so they cannot drift apart.
namespace eng::cloudwire {

// GET -> {"status": 0..7}: the device's answer to the dependency check (0 is available).
inline constexpr const char* kDependencies = "/v1/dependencies";

}  // namespace eng::cloudwire
