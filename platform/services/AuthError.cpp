/*
 * Converts authentication error codes between the backend's numbers, the enum and printable names.
 * Numbers come in through AuthErrorFromCode, which keeps unlisted ones within a range, and
 * ToString later gives either the listed name or the plain number. Both work without shared state,
 * so they can be called from any thread.
 */
#include "platform/services/AuthError.h"

namespace eng {

namespace {

// Returns a string literal, which lives as long as the program, or null for a value without a
// case. A new enumerator needs its line here too, or ToString prints its number.
const char* NameOf(AuthError error) {
    // There is no default branch, so compilers that check enum switches can warn about an
    // enumerator left out.
    switch (error) {
        case AuthError::None: return "None";
        case AuthError::Failure: return "Failure";
        case AuthError::InvalidCustomToken: return "InvalidCustomToken";
        case AuthError::CustomTokenMismatch: return "CustomTokenMismatch";
        case AuthError::InvalidCredential: return "InvalidCredential";
        case AuthError::UserDisabled: return "UserDisabled";
        case AuthError::AccountExistsWithDifferentCredentials: return "AccountExistsWithDifferentCredentials";
        case AuthError::OperationNotAllowed: return "OperationNotAllowed";
        case AuthError::EmailAlreadyInUse: return "EmailAlreadyInUse";
        case AuthError::RequiresRecentLogin: return "RequiresRecentLogin";
        case AuthError::CredentialAlreadyInUse: return "CredentialAlreadyInUse";
        case AuthError::InvalidEmail: return "InvalidEmail";
        case AuthError::WrongPassword: return "WrongPassword";
        case AuthError::TooManyRequests: return "TooManyRequests";
        case AuthError::UserNotFound: return "UserNotFound";
        case AuthError::ProviderAlreadyLinked: return "ProviderAlreadyLinked";
        case AuthError::NoSuchProvider: return "NoSuchProvider";
        case AuthError::InvalidUserToken: return "InvalidUserToken";
        case AuthError::UserTokenExpired: return "UserTokenExpired";
        case AuthError::NetworkRequestFailed: return "NetworkRequestFailed";
        case AuthError::InvalidApiKey: return "InvalidApiKey";
        case AuthError::AppNotAuthorized: return "AppNotAuthorized";
        case AuthError::UserMismatch: return "UserMismatch";
        case AuthError::WeakPassword: return "WeakPassword";
        case AuthError::NoSignedInUser: return "NoSignedInUser";
        case AuthError::ApiNotAvailable: return "ApiNotAvailable";
        case AuthError::ExpiredActionCode: return "ExpiredActionCode";
        case AuthError::InvalidActionCode: return "InvalidActionCode";
        case AuthError::InvalidMessagePayload: return "InvalidMessagePayload";
        case AuthError::InvalidPhoneNumber: return "InvalidPhoneNumber";
        case AuthError::MissingPhoneNumber: return "MissingPhoneNumber";
        case AuthError::InvalidRecipientEmail: return "InvalidRecipientEmail";
        case AuthError::InvalidSender: return "InvalidSender";
        case AuthError::InvalidVerificationCode: return "InvalidVerificationCode";
        case AuthError::InvalidVerificationId: return "InvalidVerificationId";
        case AuthError::MissingVerificationCode: return "MissingVerificationCode";
        case AuthError::MissingVerificationId: return "MissingVerificationId";
        case AuthError::MissingEmail: return "MissingEmail";
        case AuthError::MissingPassword: return "MissingPassword";
        case AuthError::QuotaExceeded: return "QuotaExceeded";
        case AuthError::RetryPhoneAuth: return "RetryPhoneAuth";
        case AuthError::SessionExpired: return "SessionExpired";
        case AuthError::Cancelled: return "Cancelled";
    }
    // Reached by values AuthErrorFromCode let through without a name, such as 50.
    return nullptr;
}

}  // namespace

// Code 58 gives Cancelled, while 50 has no enumerator and gives the text 50.
std::string ToString(AuthError error) {
    const char* name = NameOf(error);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(error));
}

AuthError AuthErrorFromCode(long code) {
    // The range is tested while the number is still a long, before the cast narrows it to the
    // enum's int. So 12 becomes WrongPassword, 50 stays 50, and -1 or 100001 become Failure.
    if (code < 0 || code > 100000) return AuthError::Failure;
    return static_cast<AuthError>(code);
}

}  // namespace eng
