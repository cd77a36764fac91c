/*
 * Declares the provider lookups, the e-mail account calls and the singleton through which the
 * account managers are reached. The account calls return nothing, so a caller learns the outcome
 * from callbacks and from what the error handler does.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/kit/Singleton.h"
#include "online/backend/GoogleAuthenticationManager.h"

namespace bm {

// Serves as the key of the providers table. A new value also needs an entry in GenerateProviders,
// otherwise it counts as not logged in and cannot be unlinked.
enum class ProvidersID { Email = 0, Google = 1, Apple = 2 };

// Which sign-in providers the signed-in account has.
class AuthProvidersManager {
public:
    std::map<ProvidersID, std::string> providers;

    // Fills the table at construction, so lookups work without a separate setup call.
    AuthProvidersManager() { GenerateProviders(); }
    void GenerateProviders();
    bool CheckIfProviderIsLogged(ProvidersID provider) const;
    void UnlinkAccountWithProviderId(ProvidersID provider, std::function<void()> onSuccess);
    int GetAllProviders() const;
};

// E-mail and password accounts. `msg` is the caller's error text, the slot the error handler fills.
class EmailAuthenticationManager {
public:
    void CreateUserWithEmailAndPasswordAsync(const std::string& email, const std::string& password,
                                             const std::string& displayName, const std::string& msg);
    void SignInWithEmailAndPasswordAsync(const std::string& email, const std::string& password, const std::string& msg);
    void LinkWithEmailAndPassword(const std::string& email, const std::string& password, const std::string& msg,
                                  std::function<void()> completed);
    void ReAuthenticateAsync(const std::string& email, const std::string& password, const std::string& msg);
};

// Owns the account managers the views use.
class QuarnAuthenticationManager : public Singleton<QuarnAuthenticationManager> {
public:
    // The managers are members, so the pointers last as long as this object and must not be
    // deleted. The bm:: is needed because each method has the name of its type and hides it inside
    // the class.
    bm::GoogleAuthenticationManager* GoogleAuthenticationManager() { return &googleAuthenticationManager; }
    bm::EmailAuthenticationManager* EmailAuthenticationManager() { return &emailAuthenticationManager; }

private:
    bm::GoogleAuthenticationManager googleAuthenticationManager;
    bm::EmailAuthenticationManager emailAuthenticationManager;
};

}  // namespace bm
