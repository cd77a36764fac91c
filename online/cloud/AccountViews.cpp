/*
 * Drives the account panels: sign-in, account creation and cloud data, with a controller that
 * shows one at a time. Buttons check their input, lock themselves and start a request; the answer
 * comes back through static events of FirebaseManager and CloudManager, whose handlers show a
 * message or unlock the buttons. Panels subscribe in OnEnable and let go in OnDisable, so a hidden
 * panel does not react. Controls are tested for null, so a layout may leave them out.
 */
#include "online/cloud/AccountViews.h"

#include "online/backend/CloudUtils.h"
#include "online/backend/FirebaseErrorHandler.h"
#include "online/backend/FirebaseManager.h"
#include "online/cloud/CloudManager.h"
#include "online/cloud/EmailAccounts.h"
#include "online/cloud/PlayGamesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "services/localization/Localization.h"

namespace bm {

namespace {

void ShowKey(eng::Text* text, const std::string& key) {
    if (text != nullptr) text->SetText(Localization::Get(key));
}
void Clear(eng::Text* text) {
    if (text != nullptr) text->SetText("");
}
void Usable(eng::Button* button, bool usable = true) {
    if (button != nullptr) button->SetInteractable(usable);
}
std::string TextOf(const eng::InputField* field) { return field != nullptr ? field->text : std::string(); }
void Empty(eng::InputField* field) {
    if (field != nullptr) field->SetTextWithoutNotify("");
}
// The subscription lives as long as its entry in bindings, so clearing that vector in OnDisable
// detaches the handlers together.
void Bind(std::vector<eng::Subscription>& bindings, eng::Button* button, std::function<void()> handler) {
    if (button != nullptr) bindings.push_back(button->onClick.Subscribe(std::move(handler)));
}
template <class E, class F>
void Listen(std::vector<eng::Subscription>& bindings, E& event, F handler) {
    bindings.push_back(event.Subscribe(std::move(handler)));
}
FirebaseManager* Manager() { return FirebaseManager::Registered(); }

// The e-mail checks the sign-in and create panels share; the key of the first that fails.
std::optional<std::string> EmailProblem(const std::string& email) {
    // The empty test comes first so that "" gets its own message instead of the invalid-address
    // one.
    if (email.empty()) return "on_create_account_mail_empty";
    if (!CloudUtils::IsValidEmail(email)) return "on_create_account_invalid_mail";
    return std::nullopt;
}

}  // namespace

// ---- AuthViewController

void AuthViewController::OnEnable() {
    if (showLoginUIButton != nullptr) showWatch = showLoginUIButton->onClick.Subscribe([this] { CheckLogged(); });
}

// Assigning an empty subscription ends the old one, so the button does nothing here while the
// controller is disabled.
void AuthViewController::OnDisable() { showWatch = {}; }

void AuthViewController::CheckLogged() {
    if (CloudUtils::IsUserAlreadyLogged()) SwitchToCloudDataView();
    else SwitchToSignUpScreen();
}

void AuthViewController::Show(eng::GameObject* panel) {
    // Panels are switched in one pass: the given one on, the others off. Since enabling and
    // disabling drives the subscriptions, this also decides which panel hears the events.
    for (eng::GameObject* each : {signInView, registerView, cloudDataView})
        if (each != nullptr) each->SetActive(each == panel);
}

// ---- LoginView

void LoginView::Awake() {
    // Apple sign-in exists on iOS only.
    if (loginWithAppleButton != nullptr && eng::Application::Platform() != eng::RuntimePlatform::IPhonePlayer)
        loginWithAppleButton->gameObject()->SetActive(false);
}

// Starts each showing with empty fields and no old message. The recover button is bound apart from
// the others because its handler is taken off and put back while the panel is open.
void LoginView::OnEnable() {
    Clear(errorMessageTxt);
    Empty(emailField);
    Empty(passwordField);
    if (emailField != nullptr) Listen(bindings, emailField->onEndEdit, [this](const std::string& text) { OnEndEmailInsert(text); });
    Bind(bindings, loginButton, [this] { OnEmailAndPasswordLoginButton(); });
    Bind(bindings, loginAsGuestButton, [this] { OnGuestLoginButton(); });
    Bind(bindings, loginWithGoogleButton, [this] { OnLoginWithGoogleButton(); });
    Bind(bindings, loginWithAppleButton, [this] { OnLoginWithAppleButton(); });
    BindRecover();
    Listen(bindings, FirebaseManager::AuthOnSignIn, [this] { OnSignIn(); });
    Listen(bindings, FirebaseManager::AuthOnSignInCancel, [this](const void*) { OnSignInCancel(); });
    Listen(bindings, FirebaseManager::AuthOnSignInFailure, [this](const void*) { OnSignInFailure(); });
    Listen(bindings, FirebaseManager::OnMailSent, [this](const void*) { OnRecoveryPass(); });
    // A refused reset mail is shown too, and the buttons come back.
    Listen(bindings, FirebaseManager::OnMailSentError, [this](const void*) { OnRecoveryFailed(); });
    Listen(bindings, FirebaseManager::OnFailedMSG, [this](const void*) { OnFailed(); });
    // Set before the routine starts, so its wait is over at once and the connection is checked as
    // the panel opens.
    isInFocus = true;
    StartRoutine(Wait_focus());
}

void LoginView::OnDisable() {
    bindings.clear();
    // This handler is not held in bindings, so clearing those would leave it attached.
    if (recoverPassButton != nullptr) recoverPassButton->onClick.Clear();
    Clear(errorMessageTxt);
    Empty(emailField);
    Empty(passwordField);
    if (loginButton != nullptr) loginButton->SetEnabled(true);
}

void LoginView::OnApplicationFocus(bool focused) {
    isInFocus = focused;
    // Started when focus is lost: the routine then waits until focus returns and checks the
    // connection again, which the player may have changed in the settings. An inactive panel
    // starts none.
    if (!focused && IsActiveAndEnabled()) StartRoutine(Wait_focus());
}

// When online this also wipes whatever message was showing, so an error shown before the player
// left the app is gone on return. The social buttons are visible only with a connection.
eng::Routine LoginView::Wait_focus() {
    co_await eng::WaitUntil{[this] { return isInFocus; }};
    const bool online = CloudUtils::InternetAvailable();
    if (online) Clear(errorMessageTxt);
    else ShowKey(errorMessageTxt, "internet_connection_error");
    if (rrssButtons != nullptr) rrssButtons->SetActive(online);
}

void LoginView::BindRecover() {
    if (recoverPassButton == nullptr) return;
    // Clearing before adding keeps one handler however often this is called; two would send two
    // mails for one tap.
    recoverPassButton->onClick.Clear();
    recoverPassButton->onClick.Add([this] { OnSentPasswordMail(); });
}

// Entering an address makes the recover button work again after OnRecoveryPass has detached it. An
// empty entry changes nothing.
void LoginView::OnEndEmailInsert(const std::string& text) {
    if (!text.empty()) BindRecover();
}

// Only the first problem is shown: with both fields empty the player sees the mail message, not
// the password one. The checks come before the button is locked, so a refused input leaves it
// usable.
void LoginView::OnEmailAndPasswordLoginButton() {
    Clear(errorMessageTxt);
    const std::string email = TextOf(emailField);
    if (const auto problem = EmailProblem(email)) return ShowKey(errorMessageTxt, *problem);
    if (TextOf(passwordField).empty()) return ShowKey(errorMessageTxt, "on_create_account_empty_pass");
    // Locked against a second request while one is running; OnSignIn, OnSignInCancel,
    // OnSignInFailure, OnRecoveryFailed and OnFailed unlock it.
    Usable(loginButton, false);
    QuarnAuthenticationManager::Instance()->EmailAuthenticationManager()->SignInWithEmailAndPasswordAsync(
        email, TextOf(passwordField), errorMessageTxt != nullptr ? errorMessageTxt->text : "");
}

void LoginView::OnGuestLoginButton() {
    Usable(loginAsGuestButton, false);
    if (FirebaseManager* manager = Manager()) manager->SignInAnonymously();
}

void LoginView::OnLoginWithGoogleButton() {
    Clear(errorMessageTxt);
    // The callback holds a Ref rather than the raw pointer, so it can outlive the button; Usable
    // accepts the null it would then get.
    QuarnAuthenticationManager::Instance()->GoogleAuthenticationManager()->SignInWithGoogle(
        "", [button = eng::Ref<eng::Button>(loginWithGoogleButton)] { Usable(button.Get()); });
}

// Applies the same address checks as signing in, but needs no password. The answer arrives in
// OnRecoveryPass or OnRecoveryFailed.
void LoginView::OnSentPasswordMail() {
    const std::string email = TextOf(emailField);
    if (const auto problem = EmailProblem(email)) return ShowKey(errorMessageTxt, *problem);
    if (FirebaseManager* manager = Manager()) manager->ChangePass(email, errorMessageTxt != nullptr ? errorMessageTxt->text : "");
}

void LoginView::OnSignIn() {
    eng::Log::Error("Sign In");
    Usable(loginButton);
}

// Both buttons are unlocked because the event does not tell which kind of sign-in was cancelled.
// FirebaseManager raises it for a cancelled token request or account deletion too.
void LoginView::OnSignInCancel() {
    ShowKey(errorMessageTxt, "on_login_canceled");
    Usable(loginAsGuestButton);
    Usable(loginButton);
}

void LoginView::OnSignInFailure() {
    ShowKey(errorMessageTxt, "on_login_failed");
    Usable(loginAsGuestButton);
    Usable(loginButton);
}

void LoginView::OnRecoveryPass() {
    if (passMsg != nullptr) passMsg->SetActive(true);
    // With no handler left, more taps send no further mail until an address is entered or the
    // panel is opened again.
    if (recoverPassButton != nullptr) recoverPassButton->onClick.Clear();
    if (recoverPassTxt != nullptr) {
        recoverPassTxt->key = "on_recovery_pass";
        recoverPassTxt->OnLocalize();
    }
    Clear(errorMessageTxt);
}

// ChangePass passes the error codes to FirebaseErrorHandler before it raises this event, so
// errorMessage is read only after that.
void LoginView::OnRecoveryFailed() {
    if (errorMessageTxt != nullptr) errorMessageTxt->SetText(FirebaseErrorHandler::errorMessage);
    BindRecover();
    Usable(loginButton);
    Usable(loginAsGuestButton);
}

void LoginView::OnFailed() { Usable(loginButton); }

// ---- RegisterView

void RegisterView::OnEnable() {
    Clear(errorMessage);
    Empty(emailField);
    Empty(passwordField);
    // OnDisable does not unlock the button, so a panel closed during a request would otherwise
    // come back with it locked.
    Usable(createAccountButton);
    Bind(bindings, createAccountButton, [this] { OnCreateAccountButton(); });
    Bind(bindings, backToLoginButton, [this] {
        if (authViewController != nullptr) authViewController->SwitchToSignInScreen();
    });
    Listen(bindings, FirebaseManager::AuthOnCreateFailure, [this](const void*) { OnCreateFailure(); });
    Listen(bindings, FirebaseManager::AuthOnCreateCancel, [this](const void*) { OnCreateCancel(); });
    Listen(bindings, FirebaseManager::OnFailedMSG, [this](const void*) { OnFailed(); });
    isInFocus = true;
    StartRoutine(Wait_focus());
}

void RegisterView::OnDisable() { bindings.clear(); }

eng::Routine RegisterView::Wait_focus() {
    co_await eng::WaitUntil{[this] { return isInFocus; }};
    const bool online = CloudUtils::InternetAvailable();
    if (online) Clear(errorMessage);
    else ShowKey(errorMessage, "internet_connection_error");
    if (rrssButtons != nullptr) rrssButtons->SetActive(online);
}

// The order is name, mail, password, and the first failure ends it: with all three empty, only the
// missing name is reported. The button is locked only after every check has passed.
void RegisterView::OnCreateAccountButton() {
    Clear(errorMessage);
    const std::string email = TextOf(emailField);
    if (TextOf(displayNameField).empty()) return ShowKey(errorMessage, "on_create_account_empty_name");
    if (const auto problem = EmailProblem(email)) return ShowKey(errorMessage, *problem);
    if (TextOf(passwordField).empty()) return ShowKey(errorMessage, "on_create_account_empty_pass");
    Usable(createAccountButton, false);
    QuarnAuthenticationManager::Instance()->EmailAuthenticationManager()->CreateUserWithEmailAndPasswordAsync(
        email, TextOf(passwordField), TextOf(displayNameField), errorMessage != nullptr ? errorMessage->text : "");
}

// Shows a general text and unlocks the button; the typed values stay, so the player can correct
// them and try again.
void RegisterView::OnCreateFailure() {
    ShowKey(errorMessage, "on_create_failure");
    Usable(createAccountButton);
}

void RegisterView::OnCreateCancel() {
    ShowKey(errorMessage, "on_create_cancel");
    Usable(createAccountButton);
}

// Only unlocks the button and leaves the message text as it is.
void RegisterView::OnFailed() { Usable(createAccountButton); }

// ---- CloudDataView

void CloudDataView::OnEnable() {
    // The sign-in and sign-out events are followed only when the backend is enabled; the cloud and
    // save events below are followed either way.
    if (FirebaseManager::IsEnabled()) {
        Listen(bindings, FirebaseManager::AuthOnSignIn, [this] { OnSignIn(); });
        Listen(bindings, FirebaseManager::AuthOnSignOut, [this] { OnSignOut(); });
    }
    Listen(bindings, CloudManager::OnUploadSuccess, [this] { UpdateInfo(); });
    Listen(bindings, CloudManager::OnDownloadCloudInfo, [this] { UpdateInfo(); });
    // This event and OnUpdateSave redraw only the rows, while upload and download also refresh the
    // user's address.
    Listen(bindings, CloudManager::OnCloudManagerSignIn, [this] { ShowCurrentItems(); });
    Listen(bindings, CloudDifferenceManager::OnUpdateSave, [this] { ShowCurrentItems(); });
    Listen(bindings, CloudManager::OnConflictResolver, [this](CloudData* data) { ShowDifferenceManager(data); });
    Listen(bindings, CloudManager::OnCloudError, [this](const std::string& key) { ShowKey(errorMessage, key); });
    Bind(bindings, logoutButton, [this] { OnLogoutButton(); });
    Bind(bindings, uploadSave, [this] { UploadSave(); });
    Bind(bindings, deleteAccount, [this] { RemoveAccount(); });
    // A player who signed in on another panel arrives here with the cloud save not read in this
    // run, and every upload would be refused until a later sign-in event: showing the panel reads
    // it, as the sign-in handler does.
    if (FirebaseManager::IsEnabled() && CloudUtils::IsUserAlreadyLogged()) {
        CloudManager* manager = CloudManager::Instance();
        // AuthStateChanged empties currentUser on sign-out, so a different user who signs in later
        // gets a download of their own.
        if (!manager->currentUser) {
            Clear(errorMessage);
            manager->DownloadPlayGamesData();
            UpdateInfo();
        }
    }
}

void CloudDataView::OnDisable() { bindings.clear(); }

// UpdateInfo fills the panel at once from local data; when the download reports
// OnDownloadCloudInfo, it runs again.
void CloudDataView::OnSignIn() {
    if (authViewController != nullptr) authViewController->SwitchToCloudDataView();
    Clear(errorMessage);
    CloudManager::Instance()->DownloadPlayGamesData();
    UpdateInfo();
}

void CloudDataView::OnSignOut() {
    if (userID != nullptr) userID->SetText("Unauthorized");
}

// With nobody signed in the address is shown as an empty string; the rows are redrawn either way.
void CloudDataView::UpdateInfo() {
    if (userID != nullptr) userID->SetText(FirebaseManager::firebaseUser ? FirebaseManager::firebaseUser->email : "");
    ShowCurrentItems();
}

void CloudDataView::ShowCurrentItems() {
    // Old rows go first, or each refresh would add the list again below the previous one. With no
    // LocalData registered the list stays empty.
    RemoveRows(content);
    LocalData* local = LocalData::Registered();
    if (local == nullptr) return;
    local->ReloadData();   // the panel shows what the save holds now
    for (const CloudItemsData& item : local->localDatas) AddDifferenceRow(content, item.icon, item.value, item.lingroveID);
}

void CloudDataView::ShowDifferenceManager(CloudData* data) {
    if (cloudDifferenceManager == nullptr) return;
    // The object is activated and given its data before ShowConflictsResolver runs. The data
    // pointer is only passed on, not owned by this view.
    cloudDifferenceManager->gameObject()->SetActive(true);
    cloudDifferenceManager->cloudData = data;
    cloudDifferenceManager->ShowConflictsResolver();
}

// Without a registered manager there is no session to end here, but saveChecked is still cleared
// and the panel still changes.
void CloudDataView::OnLogoutButton() {
    if (FirebaseManager* manager = Manager()) manager->SignOut();
    CloudManager::Instance()->saveChecked = false;
    if (authViewController != nullptr) authViewController->SwitchToSignUpScreen();
}

// Clears the old message first, so a text seen afterwards belongs to this attempt. Success comes
// back through OnUploadSuccess, an error as a localization key through OnCloudError.
void CloudDataView::UploadSave() {
    Clear(errorMessage);
    CloudManager::Instance()->UploadLocalSave();
}

// Goes through PlayGamesManager::DeleteGameData, not straight to FirebaseManager::DeleteAccount.
void CloudDataView::RemoveAccount() { PlayGamesManager::DeleteGameData(); }

}  // namespace bm
