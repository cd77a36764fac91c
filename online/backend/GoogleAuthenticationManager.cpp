/*
 * Turns a Play Games sign-in into a cloud session, and uses the same kind of Google ID token to
 * link an account or confirm it again. SignInWithGoogle subscribes the connecting step and starts
 * authentication; when the sign-in event comes, the token is fetched and exchanged for a session.
 * Each path is a chain of callbacks, so the calls can return before the outcome is known.
 * FirebaseManager picks up a new session through its own auth watch, not from here.
 */
#include "online/backend/GoogleAuthenticationManager.h"

#include "online/backend/FirebaseErrorHandler.h"
#include "online/backend/FirebaseManager.h"
#include "online/cloud/PlayGamesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudAuthProtocol.h"
#include "platform/services/PlayGames.h"

namespace bm {

void GoogleAuthenticationManager::SignInWithGoogle(const std::string&, std::function<void()>) {
    // Removing the earlier handler keeps a second tap from running the credential exchange twice
    // for one sign-in. Subscribing comes before authentication, so an event raised during that
    // call is not missed.
    PlayGamesManager::OnPlayGamesSignInEvent.Remove(connectHandle);
    connectHandle = PlayGamesManager::OnPlayGamesSignInEvent.Add(&ConnectGooglePlayGamesWithFirebase);
    PlayGamesManager::AuthenticatePlayGames(false);
}

// The subscription stays after this has run, so later Play Games sign-in events come here as well.
void GoogleAuthenticationManager::ConnectGooglePlayGamesWithFirebase(const void*) {
    // The ID token is a secret: it goes only into the credential.
    eng::PlayGamesClient::GetIdToken([](const std::string& idToken) {
        eng::CloudAuth::SignInWithCredential(eng::AuthCredential::Google(idToken), [](const eng::AuthTask& task) {
            if (!task.IsCompleted()) {
                eng::Log::Error("Error al iniciar sesión con Google: " + task.Failure());
                return;
            }
            eng::Log::Error("Usuario autenticado: " + (task.user ? task.user->displayName : std::string()));
            // A returning player is signed in with Google again at start-up.
            eng::PlayerPrefs::SetInt(PlayGamesSetup::AlreadyLoggedKey, 1);
            if (FirebaseManager* manager = FirebaseManager::Registered()) manager->OnServerCommunicationEnd();
            GoogleAuthenticationEvent.Invoke();
        });
    });
}

// Stops at the first provider entry for Play Games. With no current user there is nothing to
// search, and LinkFirebase is still called.
void GoogleAuthenticationManager::CheckLinkWithPlayGames() {
    if (const auto user = eng::CloudAuth::CurrentUser()) {
        for (const eng::UserInfo& provider : user->providerData) {
            if (provider.providerId == eng::authwire::kPlayGamesProvider) {
                eng::Log::Info("CloudSave. Already linked: " + provider.displayName);
                return;
            }
        }
    }
    PlayGamesManager::LinkFirebase();
}

// Without a Play Games session this returns silently and OnLinkCompleted is not called; it runs
// only after a completed link.
void GoogleAuthenticationManager::LinkGoogleAccount(const std::string& errorText, std::function<void()> OnLinkCompleted) {
    if (!eng::PlayGamesClient::IsAuthenticated()) return;
    eng::PlayGamesClient::GetIdToken([errorText, OnLinkCompleted](const std::string& idToken) {
        eng::CloudAuth::LinkWithCredential(eng::AuthCredential::Google(idToken), [errorText, OnLinkCompleted](const eng::AuthTask& task) {
            std::string msg = errorText;
            // Called before the completion test so that failed links reach the error handler too.
            FirebaseErrorHandler::HandleServerCommunicationErrors(task, "LinkWithEmailAndPassword", msg);
            if (!task.IsCompleted()) return;
            const eng::AuthUser user = task.user.value_or(eng::AuthUser{});
            eng::Log::Info("Credentials successfully linked to Firebase user: " + user.displayName + " " + user.uid);
            if (OnLinkCompleted) OnLinkCompleted();
        });
    });
}

// The second argument is unused. The user is checked once the token has arrived, since a sign-out
// may have happened meanwhile.
void GoogleAuthenticationManager::ReAuthenticateAsync(const std::string& msg, std::function<void()>) {
    eng::PlayGamesClient::GetIdToken([msg](const std::string& idToken) {
        if (!eng::CloudAuth::CurrentUser()) return;
        eng::CloudAuth::Reauthenticate(eng::AuthCredential::Google(idToken), [msg](const eng::AuthTask& task) {
            if (task.IsCanceled()) {
                eng::Log::Error("ReauthenticateAsync was canceled.");
                return;
            }
            if (task.IsFaulted()) {
                eng::Log::Error("ReauthenticateAsync encountered an error: " + task.Failure());
                return;
            }
            if (FirebaseManager* manager = FirebaseManager::Registered()) manager->OnServerCommunicationEnd();
            std::string slot = msg;
            FirebaseErrorHandler::HandleServerCommunicationErrors(task, "ReauthenticateWithGoogle", slot);
            eng::Log::Info("User reauthenticated successfully.");
        });
    });
}

void GoogleAuthenticationManager::ResetForTests() {
    GoogleAuthenticationEvent.Clear();
    connectHandle = {};
}

}  // namespace bm
