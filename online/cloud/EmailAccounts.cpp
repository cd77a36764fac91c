/*
 * Runs the e-mail account calls and the provider lookups on top of eng::CloudAuth. The account
 * calls return nothing: each starts a request and deals with the outcome in a callback, which
 * reports through the log, FirebaseErrorHandler, the registered FirebaseManager or a function the
 * caller passed. The provider lookups translate a ProvidersID through the providers table and
 * compare it with what the current user carries.
 */
#include "online/cloud/EmailAccounts.h"

#include "online/backend/FirebaseErrorHandler.h"
#include "online/backend/FirebaseManager.h"
#include "platform/core/Log.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudAuthProtocol.h"

namespace bm {

namespace {
// The manager is looked up at the moment of the call, not when the request starts, so an answer
// that arrives while none is registered is simply not announced.
void CommunicationEnded() {
    if (FirebaseManager* manager = FirebaseManager::Registered()) manager->OnServerCommunicationEnd();
}
}  // namespace

// Assigns the whole table, so a second call puts it back to these three entries. The texts are
// matched exactly against each providerId of the account.
void AuthProvidersManager::GenerateProviders() {
    providers = {{ProvidersID::Email, eng::authwire::kPasswordProvider},
                 {ProvidersID::Google, eng::authwire::kGoogleProvider},
                 {ProvidersID::Apple, eng::authwire::kAppleProvider}};
}

// False covers three cases: nobody is signed in, the provider has no entry in the table, or the
// account does not carry it.
bool AuthProvidersManager::CheckIfProviderIsLogged(ProvidersID provider) const {
    const auto user = eng::CloudAuth::CurrentUser();
    const auto id = providers.find(provider);
    if (!user || id == providers.end()) return false;
    for (const eng::UserInfo& p : user->providerData) {
        if (p.providerId == id->second) {
            eng::Log::Error("ProviderId: " + p.providerId);
            return true;
        }
    }
    return false;
}

// Counts the provider entries of the signed-in account. 0 can mean signed out as well as an
// account without entries, so it does not tell the two apart.
int AuthProvidersManager::GetAllProviders() const {
    const auto user = eng::CloudAuth::CurrentUser();
    return user ? static_cast<int>(user->providerData.size()) : 0;
}

// onSuccess runs only after a task that was neither cancelled nor faulted. A provider without a
// table entry ends the call before any request, and onSuccess is then not run.
void AuthProvidersManager::UnlinkAccountWithProviderId(ProvidersID provider, std::function<void()> onSuccess) {
    const auto id = providers.find(provider);
    if (id == providers.end()) return;
    eng::CloudAuth::Unlink(id->second, [onSuccess](const eng::AuthTask& task) {
        if (task.IsCanceled()) {
            eng::Log::Error("UnlinkAsync was canceled: " + task.Failure());
        } else if (task.IsFaulted()) {
            eng::Log::Error("UnlinkAsync encountered an error: " + task.Failure());
        } else {
            // A task may carry no user; the blank one keeps the log line below valid, with an
            // empty name and uid.
            const eng::AuthUser user = task.user.value_or(eng::AuthUser{});
            eng::Log::Info("Credentials successfully unlinked from user: " + user.displayName + " (" + user.uid + ")");
            if (onSuccess) onSuccess();
        }
    });
}

// The callback works in a fixed order: the end of communication is announced, then the errors are
// handled one by one, then a cancelled or faulted task raises its own event and stops. Only what
// passes both checks reaches the display name.
void EmailAuthenticationManager::CreateUserWithEmailAndPasswordAsync(const std::string& email, const std::string& password,
                                                                     const std::string& displayName, const std::string& msg) {
    eng::Log::Info("CreateUserWithEmailAndPasswordAsync");
    eng::CloudAuth::CreateUserWithEmailAndPassword(email, password, [displayName, msg](const eng::AuthTask& task) {
        eng::Log::Info("CreateUserWithEmailAndPasswordAsync IN");
        CommunicationEnded();
        FirebaseManager* manager = FirebaseManager::Registered();
        // What a lambda captures by value is const inside it unless it is mutable, so the handler
        // is given a local copy to fill.
        std::string slot = msg;
        // The login error event is raised once per error: a faulted task with two errors raises it
        // twice and then raises the create failure event once.
        for (const eng::AuthException& e : task.errors) {
            FirebaseErrorHandler::FirebaseErrorMSG(e.code, slot);
            if (manager != nullptr) manager->RaiseEventOnLoginError();
        }
        if (task.IsCanceled()) {
            eng::Log::Warning("CreateUserWithEmailAndPasswordAsync was canceled.");
            if (manager != nullptr) manager->RaiseEventAuthOnCreateCancel(manager);
            return;
        }
        if (task.IsFaulted()) {
            eng::Log::Warning("CreateUserWithEmailAndPasswordAsync encountered an error: " + task.Failure());
            if (manager != nullptr) manager->RaiseEventAuthOnCreateFailure(manager);
            return;
        }
        const eng::AuthUser user = task.user.value_or(eng::AuthUser{});
        eng::Log::Info("Firebase user created successfully: " + user.displayName + " (" + user.uid + ")");
        // The create call does not take the display name, so a second request sets it once the
        // account exists. It is sent only while a user is signed in.
        if (eng::CloudAuth::CurrentUser())
            eng::CloudAuth::UpdateProfile(displayName, [](const eng::AuthTask& update) {
                if (update.IsCompleted()) eng::Log::Info("Done adding display name to user");
            });
        eng::Log::Info("CreateUserWithEmailAndPasswordAsync OUT");
    });
}

// Success and failure take the same path: the end of communication is announced first, then the
// whole task goes to the error handler under the operation's name.
void EmailAuthenticationManager::SignInWithEmailAndPasswordAsync(const std::string& email, const std::string& password,
                                                                 const std::string& msg) {
    eng::CloudAuth::SignInWithEmailAndPassword(email, password, [msg](const eng::AuthTask& task) {
        CommunicationEnded();
        std::string slot = msg;
        FirebaseErrorHandler::HandleServerCommunicationErrors(task, "SignInWithEmailAndPasswordAsync", slot);
    });
}

// Adds an e-mail credential to the account in use instead of opening a new one. The error handler
// gets the task whatever its outcome; completed runs afterwards, and only for a completed task.
void EmailAuthenticationManager::LinkWithEmailAndPassword(const std::string& email, const std::string& password,
                                                          const std::string& msg, std::function<void()> completed) {
    eng::CloudAuth::LinkWithCredential(eng::AuthCredential::EmailAndPassword(email, password), [msg, completed](const eng::AuthTask& task) {
        std::string slot = msg;
        FirebaseErrorHandler::HandleServerCommunicationErrors(task, "LinkWithEmailAndPassword", slot);
        if (!task.IsCompleted()) return;
        const eng::AuthUser user = task.user.value_or(eng::AuthUser{});
        eng::Log::Info("Credentials successfully linked to Firebase user: " + user.displayName + " (" + user.uid + ")");
        if (completed) completed();
    });
}

// Does nothing when nobody is signed in, since there is no account to confirm: no request is sent
// and msg stays unused.
void EmailAuthenticationManager::ReAuthenticateAsync(const std::string& email, const std::string& password, const std::string& msg) {
    if (!eng::CloudAuth::CurrentUser()) return;
    eng::CloudAuth::Reauthenticate(eng::AuthCredential::EmailAndPassword(email, password), [msg](const eng::AuthTask& task) {
        if (task.IsCanceled()) {
            eng::Log::Error("ReauthenticateAsync was canceled.");
            return;
        }
        if (task.IsFaulted()) {
            eng::Log::Error("ReauthenticateAsync encountered an error: " + task.Failure());
            return;
        }
        eng::Log::Info("User reauthenticated successfully.");
        CommunicationEnded();
        std::string slot = msg;
        FirebaseErrorHandler::HandleServerCommunicationErrors(task, "ReAuthWithEmailAndPasswordAsync", slot);
    });
}

}  // namespace bm
