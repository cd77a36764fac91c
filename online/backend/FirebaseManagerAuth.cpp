// The authentication side of the cloud backend manager.
#include <memory>

#include "online/backend/FirebaseErrorHandler.h"
#include "online/backend/FirebaseManager.h"
#include "online/backend/GoogleAuthenticationManager.h"
#include "online/cloud/CloudManager.h"
#include "online/cloud/EmailAccounts.h"
#include "online/cloud/PlayGamesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Ref.h"
#include "platform/services/PlayGames.h"

namespace bm {

namespace {
constexpr const char* kCloudDeviceIdKey = "CloudDeviceId";
}

// CloudAuthStateWatch ends with a check of its own, so a session that already exists when this
// runs raises the sign-in events before InitializeAuth returns. Listeners that must hear them have
// to subscribe first.
void FirebaseManager::InitializeAuth() {
    authStarted = true;
    CloudAuthStateWatch();
}

// Calling this again replaces the old subscription rather than adding a second one. The handler
// holds a Ref, so a change that arrives after the manager is gone finds null and does nothing. The
// direct call at the end picks up a user who was signed in before the subscription existed.
void FirebaseManager::CloudAuthStateWatch() {
    eng::CloudAuth::StateChanged().Remove(authWatch);
    const eng::Ref<FirebaseManager> self(this);
    authWatch = eng::CloudAuth::StateChanged().Add([self] {
        if (FirebaseManager* manager = self.Get()) manager->AuthStateChanged();
    });
    AuthStateChanged();
}

// Only the subscription ends: firebaseUser keeps its last value, and IsLoggedIn goes on answering
// from it.
void FirebaseManager::StopFollowingAuth() {
    eng::CloudAuth::StateChanged().Remove(authWatch);
    authWatch = {};
}

std::string FirebaseManager::ToString() const { return gameObject()->name + " (FirebaseManager)"; }

// Turns a state notification into events by comparing the service's user with firebaseUser. With A
// stored and B current, AuthOnSignOut comes first, then OnLoginSuccess, then the token request;
// with A stored and nobody current, only AuthOnSignOut comes.
void FirebaseManager::AuthStateChanged() {
    const std::optional<eng::AuthUser> current = eng::CloudAuth::CurrentUser();
    // Both users are dereferenced only when both exist: unequal has_value results stop at the
    // first test, and two empty ones stop at !current. Only the uid counts, so a changed display
    // name alone is not copied into firebaseUser.
    const bool same = current.has_value() == firebaseUser.has_value() && (!current || current->uid == firebaseUser->uid);
    if (same) return;
    const bool signedIn = current.has_value();
    // A change straight to another user reports the first one's sign-out before the new sign-in,
    // so nothing of the first user's cloud state carries over.
    if (firebaseUser) {
        eng::Log::Info("Signed out " + firebaseUser->uid);
        CloudManager* cloud = CloudManager::Instance();
        // The cloud user, the upload permission and firebaseUser are all cleared before
        // AuthOnSignOut, so its listeners already see the signed-out state.
        cloud->currentUser.reset();
        cloud->canUpload = false;
        firebaseUser.reset();
        AuthOnSignOut.Invoke();
    }
    // Stored before the sign-in events, because listeners such as the account panels read
    // firebaseUser while handling them.
    firebaseUser = current;
    if (signedIn) {
        eng::Log::Error("Firebase: user signed in successfully: " + current->displayName + " (" + current->uid + ")");
        RaiseEventOnLoginSuccess();
        GetToken();
    }
}

// Second half of a sign-in: success leads through CallSignInCloud to AuthOnSignIn, the other
// outcomes to the cancel or failure event. firebaseUser is left alone in each case, so IsLoggedIn
// can be true although AuthOnSignIn never came.
void FirebaseManager::GetToken() {
    eng::Log::Info("GetToken");
    const eng::Ref<FirebaseManager> self(this);
    // The token itself is not kept: it proves the session is alive.
    eng::CloudAuth::GetIdToken(false, [self](const eng::AuthTask& task, const std::string&) {
        FirebaseManager* manager = self.Get();
        if (manager == nullptr) return;
        if (task.IsCanceled()) {
            eng::Log::Warning("TokenAsync was canceled.");
            manager->RaiseAuthOnSignInCancel(manager);
            return;
        }
        if (task.IsFaulted()) {
            eng::Log::Warning("TokenAsync encountered an error: " + task.Failure());
            manager->RaiseAuthOnSignInFailure(manager);
            return;
        }
        CloudManager::Instance();
        eng::Log::Info(manager->ToString() + " - GetToken, CallSignInCloud()");
        manager->CallSignInCloud();
    });
}

// AuthOnSignIn is raised here, after the token arrived, and so later than OnLoginSuccess, which
// needs only a changed user.
void FirebaseManager::CallSignInCloud() {
    eng::Log::Info(ToString() + " - CallSignInCloud");
    eng::Log::Info(ToString() + " - CallSignInCloud, AuthOnSignIn.Invoke()");
    AuthOnSignIn.Invoke();
}

// Success raises no event here. It relies on the watch set by CloudAuthStateWatch to notice the
// new user and carry on.
void FirebaseManager::SignInAnonymously() {
    const eng::Ref<FirebaseManager> self(this);
    eng::CloudAuth::SignInAnonymously([self](const eng::AuthTask& task) {
        FirebaseManager* manager = self.Get();
        if (manager == nullptr) return;
        if (task.IsCanceled()) {
            eng::Log::Error("SignInAnonymouslyAsync was canceled.");
            manager->RaiseAuthOnSignInCancel(manager);
        } else if (task.IsFaulted()) {
            eng::Log::Error("SignInAnonymouslyAsync encountered an error: " + task.Failure());
            manager->RaiseAuthOnSignInFailure(manager);
        } else {
            eng::Log::Info("SignInAnonymously will continue in AuthStateChanged()");
        }
    });
}

// The address and label go through the retrieve event to a handler added just for this call. The
// handle is shared because the lambda is built before Add returns the value it needs for removing
// itself. The outcome comes later as OnMailSent or OnMailSentError.
void FirebaseManager::ChangePass(const std::string& emailAddress, const std::string& msg) {
    // The handler takes itself off before it sends, so one call sends one mail.
    auto handle = std::make_shared<eng::EventHandle>();
    const eng::Ref<FirebaseManager> self(this);
    *handle = retrieve.Add([self, handle](const void*, const AccountEventArgs& args) {
        retrieve.Remove(*handle);
        // Copied because the mail callback can run after the event arguments are gone.
        const std::string label = args.msgLabel;
        eng::CloudAuth::SendPasswordResetEmail(args.msg, [self, label](const eng::AuthTask& task) {
            FirebaseManager* manager = self.Get();
            if (manager == nullptr) return;
            if (task.IsCompleted()) {
                eng::Log::Info("Password reset email sent successfully.");
                OnMailSent.Invoke(manager);
                return;
            }
            // A local copy that ends with this callback. LoginView takes its text from
            // FirebaseErrorHandler::errorMessage, so the codes are handled before OnMailSentError
            // is raised.
            std::string slot = label;
            if (task.IsCanceled()) FirebaseErrorHandler::FirebaseErrorMSG(eng::AuthError::Cancelled, slot);
            for (const eng::AuthException& e : task.errors) FirebaseErrorHandler::FirebaseErrorMSG(e.code, slot);
            OnMailSentError.Invoke(manager);
        });
    });
    retrieve.Invoke(this, AccountEventArgs{0, emailAddress, msg, std::nullopt});
}

bool FirebaseManager::IsLoggedIn() const { return firebaseUser.has_value(); }

// Ends both the cloud and the Play Games session. firebaseUser is not touched here;
// AuthStateChanged clears it and raises AuthOnSignOut once the change is reported.
void FirebaseManager::SignOut() {
    // Logged out, the player is not signed in with Google at the next start either.
    eng::PlayerPrefs::DeleteKey(PlayGamesSetup::AlreadyLoggedKey);
    eng::CloudAuth::SignOut();
    eng::PlayGamesClient::SignOut();
}

// Cancel and failure each raise two events, the sign-in one and then the delete one, so sign-in
// listeners react to a refused deletion too. Success raises none from this callback.
void FirebaseManager::DeleteAccount() {
    eng::Log::Info("DeleteAccount");
    const eng::Ref<FirebaseManager> self(this);
    eng::CloudAuth::Delete([self](const eng::AuthTask& task) {
        FirebaseManager* manager = self.Get();
        if (manager == nullptr) return;
        eng::Log::Info("DeleteAccount, DeleteAsync");
        if (task.IsCanceled()) {
            eng::Log::Info("User deleted canceled.");
            manager->RaiseAuthOnSignInCancel(manager);
            OnDeleteCancel.Invoke(manager);
        } else if (task.IsFaulted()) {
            eng::Log::Info("User deleted encountered an error: " + task.Failure());
            manager->RaiseAuthOnSignInFailure(manager);
            OnDeleteFailure.Invoke(manager);
        } else {
            CloudManager::Instance()->AfterUserRemoved();
            // Removed only after the deletion succeeded; a cancelled or failed attempt keeps the
            // stored id.
            eng::PlayerPrefs::DeleteKey(kCloudDeviceIdKey);
            eng::Log::Info("User deleted successfully.");
        }
    });
}

void FirebaseManager::OnServerCommunicationEnd() { eng::Log::Error("Loading"); }

void FirebaseManager::RaiseEventOnLoginSuccess() { OnLoginSuccess.Invoke(); }
void FirebaseManager::RaiseEventOnLoginError() { OnLoginError.Invoke(); }
void FirebaseManager::RaiseEventAuthOnCreateCancel(const void* sender) { AuthOnCreateCancel.Invoke(sender); }
void FirebaseManager::RaiseEventAuthOnCreateFailure(const void* sender) { AuthOnCreateFailure.Invoke(sender); }
void FirebaseManager::RaiseAuthOnSignInCancel(const void* sender) { AuthOnSignInCancel.Invoke(sender); }
void FirebaseManager::RaiseAuthOnSignInFailure(const void* sender) { AuthOnSignInFailure.Invoke(sender); }
void FirebaseManager::RaiseOnOnFailedMSG(const void* sender) { OnFailedMSG.Invoke(sender); }

// Clears the shared state directly, so no AuthOnSignOut is raised, and drops every listener on
// these events so that none survives into the next test.
void FirebaseManager::ResetAuthForTests() {
    firebaseUser.reset();
    waitingCloud = false;
    for (eng::Event<>* e : {&AuthOnSignIn, &AuthOnSignOut, &OnLoginSuccess, &OnLoginError}) e->Clear();
    for (AuthEvent* e : {&AuthOnSignInCancel, &AuthOnSignInFailure, &AuthOnCreateCancel, &AuthOnCreateFailure, &OnDeleteCancel,
                         &OnDeleteFailure, &OnMailSent, &OnMailSentError, &OnFailedMSG})
        e->Clear();
    retrieve.Clear();
    FirebaseErrorHandler::ResetForTests();
    GoogleAuthenticationManager::ResetForTests();
    PlayGamesManager::ResetForTests();
    CloudManager::ResetForTests();
}

}  // namespace bm
