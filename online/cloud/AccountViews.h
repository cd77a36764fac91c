/*
 * Declares the components of the account screen: a controller that holds its panels, and a view
 * for each of them. The views reach their labels, fields and buttons through public pointers that
 * start null and have to be assigned from outside. The register and signed-in views also hold the
 * controller, which gives them a way to change panel. Each component pairs OnEnable with OnDisable
 * and keeps its event subscriptions as private members.
 */
#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/localization/LocalizedTextComponents.h"

namespace bm {

// Forward declarations are enough, as this header uses both types only through pointers; a source
// file that calls into them needs their full headers.
class CloudData;
class CloudDifferenceManager;

// Switches the account screen's three panels.
class AuthViewController : public eng::Component {
public:
    eng::GameObject* signInView = nullptr;
    eng::GameObject* registerView = nullptr;
    eng::GameObject* cloudDataView = nullptr;
    eng::Button* showLoginUIButton = nullptr;

    void CheckLogged();
    void SwitchToSignUpScreen() { Show(registerView); }
    void SwitchToSignInScreen() { Show(signInView); }
    void SwitchToCloudDataView() { Show(cloudDataView); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The single path behind the three switches, which differ only in the panel they pass, so a
    // change to how panels are swapped belongs here.
    void Show(eng::GameObject* panel);
    eng::Subscription showWatch;
};

// The sign-in panel: e-mail and password, guest, Google, and the password-reset mail.
class LoginView : public eng::Component {
public:
    eng::Text* errorMessageTxt = nullptr;
    LocalizedGlyphLabel* recoverPassTxt = nullptr;
    eng::InputField* emailField = nullptr;
    eng::InputField* passwordField = nullptr;
    eng::Button* loginButton = nullptr;
    eng::Button* loginAsGuestButton = nullptr;
    eng::Button* loginWithGoogleButton = nullptr;
    eng::Button* loginWithAppleButton = nullptr;
    eng::Button* recoverPassButton = nullptr;
    eng::GameObject* rrssButtons = nullptr;
    eng::GameObject* passMsg = nullptr;
    bool isInFocus = false;

    void OnEndEmailInsert(const std::string& text);
    void OnEmailAndPasswordLoginButton();
    void OnGuestLoginButton();
    void OnLoginWithGoogleButton();
    void OnLoginWithAppleButton() {}
    void OnSentPasswordMail();
    void OnSignIn();
    void OnSignInCancel();
    void OnSignInFailure();
    void OnRecoveryPass();
    void OnRecoveryFailed();
    void OnFailed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    eng::Routine Wait_focus();
    void BindRecover();
    // A list rather than one member, since this view listens to several sources; the entries have
    // to live as long as the view is meant to react.
    std::vector<eng::Subscription> bindings;
};

// The create-account panel.
class RegisterView : public eng::Component {
public:
    eng::Text* errorMessage = nullptr;
    eng::InputField* displayNameField = nullptr;
    eng::InputField* emailField = nullptr;
    eng::InputField* passwordField = nullptr;
    eng::GameObject* rrssButtons = nullptr;
    eng::Button* createAccountButton = nullptr;
    eng::Button* backToLoginButton = nullptr;
    AuthViewController* authViewController = nullptr;
    bool isInFocus = false;

    void OnCreateAccountButton();
    void OnCreateFailure();
    void OnCreateCancel();
    void OnFailed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine Wait_focus();
    std::vector<eng::Subscription> bindings;
};

// The signed-in panel: the player, the shown values, upload, delete cloud save, log out, and the
// conflict panel.
class CloudDataView : public eng::Component {
public:
    AuthViewController* authViewController = nullptr;
    // The conflict panel. Its ShowConflictsResolver activates the panel's object and rebuilds both
    // columns of rows on each call.
    CloudDifferenceManager* cloudDifferenceManager = nullptr;
    eng::Text* userID = nullptr;
    eng::Text* errorMessage = nullptr;   // a failed cloud read or write
    eng::Button* logoutButton = nullptr;
    eng::Button* uploadSave = nullptr;
    eng::Button* deleteAccount = nullptr;   // labelled and working as "delete cloud save"
    eng::GameObject* content = nullptr;

    void OnSignIn();
    void OnSignOut();
    void UpdateInfo();
    void ShowCurrentItems();
    // The parameter matches what CloudManager::CheckSave passes to OnConflictResolver. That event
    // is raised only after a comparison made by the component itself, so the pointer it carries is
    // not null.
    void ShowDifferenceManager(CloudData* data);
    void OnLogoutButton();
    void UploadSave();
    void RemoveAccount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<eng::Subscription> bindings;
};

}  // namespace bm
