/*
 * Turns failed sign-in tasks into a message for the player and events for listeners.
 * HandleServerCommunicationErrors sorts a task into faulted, cancelled or succeeded and passes
 * each error of a faulted one to FirebaseErrorMSG. That method translates the code through
 * MessageKey, records the text in the shared errorMessage and notifies the listeners. Without a
 * registered manager the logging and the message still happen, but the manager's own events are
 * skipped.
 */
#include "online/backend/FirebaseErrorHandler.h"

#include "online/backend/FirebaseManager.h"
#include "platform/core/Log.h"
#include "services/localization/Localization.h"

namespace bm {

using eng::AuthError;

std::optional<std::string> FirebaseErrorHandler::MessageKey(AuthError error) {
    switch (error) {
        case AuthError::Failure: return "on_login_failed";
        // These three had no translated text; the player gets a key like every other message.
        case AuthError::AccountExistsWithDifferentCredentials: return "on_account_exists_different_credentials";
        case AuthError::RequiresRecentLogin: return "on_requires_recent_login";
        case AuthError::ProviderAlreadyLinked: return "on_provider_already_linked";
        case AuthError::EmailAlreadyInUse: return "on_email_in_use";
        case AuthError::InvalidEmail: return "on_create_account_invalid_mail";
        case AuthError::WrongPassword: return "on_wrong_password";
        case AuthError::UserNotFound: return "on_account_dont_exist";
        case AuthError::WeakPassword: return "on_weak_password";
        case AuthError::MissingEmail: return "on_create_account_mail_empty";
        case AuthError::MissingPassword: return "on_create_account_empty_pass";
        case AuthError::Cancelled: return "on_login_canceled";
        // No key means there is no text for the player; FirebaseErrorMSG then reports the error as
        // an event instead.
        default: return std::nullopt;
    }
}

void FirebaseErrorHandler::FirebaseErrorMSG(AuthError error, std::string& msg) {
    const std::string name = eng::ToString(error);
    eng::Log::Error(name);
    // Without a key, msg keeps the text the caller passed in, and that text is what errorMessage
    // receives.
    if (const std::optional<std::string> key = MessageKey(error)) msg = Localization::Get(*key);
    else FirebaseManager::SendEvents("CloudException", {{"Exception", name}});
    // Set before the events are raised, so their listeners can already read it. OnDeleteError gets
    // the name of the code, not the translated text.
    errorMessage = msg;
    OnDeleteError.Invoke(name);
    if (FirebaseManager* manager = FirebaseManager::Registered()) manager->RaiseOnOnFailedMSG(manager->ErrorHandler());
}

void FirebaseErrorHandler::HandleServerCommunicationErrors(const eng::AuthTask& task, const std::string& methodName,
                                                           std::string& msg) {
    FirebaseManager* manager = FirebaseManager::Registered();
    const void* sender = manager != nullptr ? manager->ErrorHandler() : nullptr;
    if (task.IsFaulted()) {
        // With several errors, msg ends as the text of the last one that has a key. The failure
        // event below is raised once for the whole task.
        for (const eng::AuthException& e : task.errors) {
            FirebaseErrorMSG(e.code, msg);
            eng::Log::Error("AuthError." + eng::ToString(e.code) + ": ");
        }
        eng::Log::Warning(methodName + " encountered an error: " + task.Failure());
        if (manager != nullptr) manager->RaiseAuthOnSignInFailure(sender);
        return;
    }
    if (task.IsCanceled()) {
        eng::Log::Warning(methodName + " was canceled.");
        if (manager != nullptr) manager->RaiseAuthOnSignInCancel(sender);
        return;
    }
    eng::Log::Info(" --- task.IsCompleted ---");
    // Reached by elimination, as completion itself isn't tested, so callers should pass a finished
    // task.
    OnSecondLogin.Invoke();
    eng::Log::Info(methodName + " will continue in AuthStateChanged()");
}

void FirebaseErrorHandler::ResetForTests() {
    errorMessage.clear();
    OnSecondLogin.Clear();
    OnDeleteError.Clear();
}

}  // namespace bm
