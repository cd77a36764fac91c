#pragma once

// What the cloud backend's client and the development backend say to each other: paths and JSON
// member names. Both sides include this, so they cannot drift apart. Devices are named by the
// query member "device"; bodies are JSON.
namespace eng::cloudwire {

// GET -> {"status": 0..7}: what the backend would say of a device's libraries (0 is available). The
// game's client no longer asks it: a device answers the dependency check itself.
inline constexpr const char* kDependencies = "/v1/dependencies";

// PUT ?device= with the defaults object -> {}.
inline constexpr const char* kRemoteConfigDefaults = "/v1/remote-config/defaults";

// POST ?device= -> {"token": T}: the registration the client makes by itself at start.
inline constexpr const char* kMessagingRegister = "/v1/messaging/register";
// GET ?device= -> {"token": T}: an explicit token request.
inline constexpr const char* kMessagingToken = "/v1/messaging/token";
// POST ?device=&topic= subscribes, DELETE ?device=&topic= leaves -> {}.
inline constexpr const char* kMessagingSubscriptions = "/v1/messaging/subscriptions";
// POST ?device= -> {"granted": bool}: the permission to show notifications.
inline constexpr const char* kMessagingPermission = "/v1/messaging/permission";
// GET ?device=&wait_ms= -> {"messages": [message...]}, as soon as one waits or after wait_ms.
// A message: {"notification": {"title", "body", "android_channel_id"}?, "from", "link",
// "data": {text: text}} with every member optional.
inline constexpr const char* kMessagingInbox = "/v1/messaging/inbox";
// POST {"token": T} or {"topic": X} with "message" -> {"delivered": n}: sends a push.
inline constexpr const char* kMessagingSend = "/v1/messaging/send";

// POST ?device= {"batch": ID, "events": [{"name", "parameters": [{"name", "value": text|integer|double}]}]}
// -> {}. A batch is sent again under the same ID until it is acknowledged, and taken once per ID;
// a body without "batch" (an older client) is taken each time.
inline constexpr const char* kAnalyticsEvents = "/v1/analytics/events";
// POST ?device= with any of {"userId", "properties": {name: text}, "collectionEnabled",
// "sessionTimeoutSeconds"} -> {}.
inline constexpr const char* kAnalyticsUser = "/v1/analytics/user";

// Below it, the node's path. GET ?after=VERSION&wait_ms= -> {"version": n, "value": json|null}
// once the node's version differs from VERSION (at once for -1) or after wait_ms with the same
// version; an error answer carries {"error": text}. PUT with a JSON value sets the node.
inline constexpr const char* kDatabase = "/v1/database/";

// The longest a long poll waits before answering with nothing new. The client starts a channel's
// polls at least a second apart however early the answer comes.
inline constexpr int kLongPollMilliseconds = 1000;

}  // namespace eng::cloudwire
