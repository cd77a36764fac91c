#pragma once
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/AuthError.h"
#include "platform/services/CloudAuth.h"

namespace bm {

// Turns the backend's error codes into the player's messages and ends every checked account request.
class FirebaseErrorHandler {
public:
    using FirebaseErrorEvent = eng::Event<>;
    using FirebaseDeleteErrorEvent = eng::Event<const std::string&>;

    static inline std::string errorMessage;   // the last message produced
    static inline FirebaseErrorEvent OnSecondLogin;
    static inline FirebaseDeleteErrorEvent OnDeleteError;

    // The localisation key of a code's message; nothing for a code whose message the caller keeps.
    static std::optional<std::string> MessageKey(eng::AuthError error);
    // Sets `msg` from the code (other codes keep it and are reported as "CloudException"), keeps it
    // in errorMessage and raises OnFailedMSG on the registered manager.
    static void FirebaseErrorMSG(eng::AuthError error, std::string& msg);
    // The common end of a checked request: maps each backend error of a failed task.
    static void HandleServerCommunicationErrors(const eng::AuthTask& task, const std::string& methodName, std::string& msg);

    static void ResetForTests();
};

}  // namespace bm
