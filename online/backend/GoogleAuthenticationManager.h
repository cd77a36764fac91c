#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace bm {

// Connects a Play Games sign-in to the cloud backend.
class GoogleAuthenticationManager {
public:
    using GoogleAuthenticationManagerDelegate = eng::Event<>;
    static inline GoogleAuthenticationManagerDelegate GoogleAuthenticationEvent;

    // The arguments are not used: the Google button's state is the view's.
    void SignInWithGoogle(const std::string& msg, std::function<void()> onCancelOrError);
    static void ConnectGooglePlayGamesWithFirebase(const void* sender);
    static void CheckLinkWithPlayGames();
    void LinkGoogleAccount(const std::string& errorText, std::function<void()> OnLinkCompleted);
    void ReAuthenticateAsync(const std::string& msg, std::function<void()> onCancelOrError);

    static void ResetForTests();

private:
    static inline eng::EventHandle connectHandle{};
};

}  // namespace bm
