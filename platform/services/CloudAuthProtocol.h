#pragma once

// What the cloud backend's authentication client and the development backend say to each other.
// Every request is a POST with a JSON body; secrets (passwords, tokens, codes) travel only in bodies,
// never in paths or queries, so no request log shows them.
//
// A signed-in answer: {"user": USER, "idToken": T, "refreshToken": R, "expiresIn": seconds}, where
// USER is {"uid", "displayName", "email", "isAnonymous", "providers": [{"providerId", "uid",
// "displayName", "email"}]}. A refused request answers 400 (401 for a token the backend does not
// know) with {"error": {"code": n, "message": text}}, n one of eng::AuthError.
// A credential is {"providerId": "password", "email", "password"}, {"providerId": "google.com",
// "idToken"} or {"providerId": "playgames.google.com", "authCode"}.
namespace eng::authwire {

// {"email", "password"} -> signed in, as a new user.
inline constexpr const char* kSignUp = "/v1/auth/signUp";
// {"email", "password"} -> signed in.
inline constexpr const char* kSignInWithPassword = "/v1/auth/signInWithPassword";
// {} -> signed in, as a new anonymous user.
inline constexpr const char* kSignInAnonymously = "/v1/auth/signInAnonymously";
// {"credential"} -> signed in with a provider's credential.
inline constexpr const char* kSignInWithCredential = "/v1/auth/signInWithCredential";
// {"idToken", "credential"} -> signed in, the credential's provider added to the user.
inline constexpr const char* kLink = "/v1/auth/link";
// {"idToken", "providerId"} -> {"user"}.
inline constexpr const char* kUnlink = "/v1/auth/unlink";
// {"idToken", "credential"} -> signed in again as the same user.
inline constexpr const char* kReauthenticate = "/v1/auth/reauthenticate";
// {"idToken", "displayName"} -> {"user"}.
inline constexpr const char* kUpdateProfile = "/v1/auth/updateProfile";
// {"idToken"} -> {}: the user is gone.
inline constexpr const char* kDelete = "/v1/auth/delete";
// {"email"} -> {}: the password-reset mail is on its way.
inline constexpr const char* kSendPasswordReset = "/v1/auth/sendPasswordReset";
// {"refreshToken"} -> signed in (a fresh ID token for the session's user).
inline constexpr const char* kToken = "/v1/auth/token";
// {"refreshToken"} -> {}: the session ends.
inline constexpr const char* kSignOut = "/v1/auth/signOut";

// The providers' ids as the backend publishes them.
inline constexpr const char* kPasswordProvider = "password";
inline constexpr const char* kGoogleProvider = "google.com";
inline constexpr const char* kPlayGamesProvider = "playgames.google.com";
inline constexpr const char* kAppleProvider = "apple.com";

}  // namespace eng::authwire
