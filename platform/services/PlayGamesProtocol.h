#pragma once

// What the Play Games client and the development backend say to each other. Every request is a
// POST with a JSON body; the access token, the server authorisation code and the ID token travel
// only in bodies. A refused request answers 400 for bad input, 401 for a token the service does not
// know and 5xx for its own failures, each with {"error": text}.
namespace eng::gameswire {

// {"account", "device"} -> {"player": {"id", "name", "email"}, "accessToken"}: the device's Google
// account signs in to the games service (its player is made at its first sign-in).
inline constexpr const char* kSignIn = "/v1/games/signIn";
// {"accessToken"} -> {}.
inline constexpr const char* kSignOut = "/v1/games/signOut";
// {"accessToken"} -> {"authCode"}: a one-time code the cloud backend exchanges for the player.
inline constexpr const char* kServerAuthCode = "/v1/games/serverAuthCode";
// {"accessToken"} -> {"idToken"}: the player's Google identity, for the cloud backend.
inline constexpr const char* kIdToken = "/v1/games/idToken";

// A saved game's metadata: {"name", "description", "lastModified" (ms since 1970), "playedTimeMs",
// "exists"}.
// {"accessToken", "name"} -> metadata (an absent saved game reads as new and empty).
inline constexpr const char* kSnapshotOpen = "/v1/games/snapshots/open";
// {"accessToken", "name"} -> {"data": base64 bytes}.
inline constexpr const char* kSnapshotRead = "/v1/games/snapshots/read";
// {"accessToken", "name", "description", "playedTimeMs", "data": base64} -> metadata.
inline constexpr const char* kSnapshotCommit = "/v1/games/snapshots/commit";
// {"accessToken", "name"} -> {}.
inline constexpr const char* kSnapshotDelete = "/v1/games/snapshots/delete";

}  // namespace eng::gameswire
