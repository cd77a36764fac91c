/*
 * Builds the account screen from engine objects and plays it like a user: fields are filled,
 * buttons pressed, and the shown texts and open panels compared. AuthViewController switches
 * between the sign-in, register and signed-in panels, whose views send requests through the auth
 * service and the cloud manager to a local test backend. Texts are compared through Localization,
 * so a test names a key and not the wording. For the cloud save, the order of steps matters: the
 * games service has to be signed in before a download can read anything, and uploads are refused
 * until that download has finished. Shared state such as reachability, the signed-in user and
 * canUpload links the panels with the managers behind them.
 */
#include <gtest/gtest.h>

#include "online/backend/FirebaseErrorHandler.h"
#include "online/cloud/AccountViews.h"
#include "online/cloud/EmailAccounts.h"
#include "platform/services/CloudAuthProtocol.h"
#include "platform/services/Reachability.h"
#include "services/localization/Localization.h"
#include "tests/online/cloud/CloudTestSupport.h"

namespace onlinetest {
namespace {

using bm::FirebaseManager;
using bm::Localization;
using namespace std::chrono_literals;

// The account screen: the three panels under a switch, each with its fields and buttons.
class AccountScreen : public CloudWorld {
protected:
    void SetUp() override {
        CloudWorld::SetUp();
        auto* screen = eng::GameObject::Create("AccountScreen");
        // The screen and its panels stay inactive while they are wired, and the screen is
        // activated as the last step. The views are therefore first enabled when their references
        // are already set.
        screen->SetActive(false);
        controller = screen->AddComponent<bm::AuthViewController>();
        controller->showLoginUIButton = Button(screen, "ShowLogin");

        auto* signIn = eng::GameObject::Create("SignIn", screen);
        signIn->SetActive(false);
        login = signIn->AddComponent<bm::LoginView>();
        login->errorMessageTxt = Label(signIn, "Error");
        // The recover text is a label component that needs its own Text on the same object plus a
        // key; the reset test later watches both change.
        login->recoverPassTxt = eng::GameObject::Create("Recover", signIn)->AddComponent<bm::LocalizedGlyphLabel>();
        login->recoverPassTxt->text = login->recoverPassTxt->gameObject()->AddComponent<eng::Text>();
        login->recoverPassTxt->key = "on_recover_pass";
        login->emailField = Field(signIn, "Email");
        login->passwordField = Field(signIn, "Password");
        login->loginButton = Button(signIn, "Login");
        login->loginAsGuestButton = Button(signIn, "Guest");
        login->loginWithGoogleButton = Button(signIn, "Google");
        login->loginWithAppleButton = Button(signIn, "Apple");
        login->recoverPassButton = Button(signIn, "RecoverButton");
        login->rrssButtons = eng::GameObject::Create("Social", signIn);
        login->passMsg = eng::GameObject::Create("MailSent", signIn);
        // Starts hidden, because its appearance is the sign that a reset mail was accepted.
        login->passMsg->SetActive(false);

        auto* create = eng::GameObject::Create("Register", screen);
        create->SetActive(false);
        registerView = create->AddComponent<bm::RegisterView>();
        registerView->errorMessage = Label(create, "Error");
        registerView->displayNameField = Field(create, "Name");
        registerView->emailField = Field(create, "Email");
        registerView->passwordField = Field(create, "Password");
        registerView->createAccountButton = Button(create, "Create");
        registerView->backToLoginButton = Button(create, "Back");
        registerView->rrssButtons = eng::GameObject::Create("Social", create);
        // The register view and the signed-in view hold the controller too, so a button on a panel
        // can switch to another panel.
        registerView->authViewController = controller;

        auto* signedIn = eng::GameObject::Create("CloudData", screen);
        signedIn->SetActive(false);
        cloudView = signedIn->AddComponent<bm::CloudDataView>();
        cloudView->authViewController = controller;
        cloudView->userID = Label(signedIn, "Player");
        cloudView->errorMessage = Label(signedIn, "Error");
        cloudView->logoutButton = Button(signedIn, "Logout");
        cloudView->uploadSave = Button(signedIn, "Upload");
        cloudView->deleteAccount = Button(signedIn, "DeleteCloudSave");
        cloudView->content = eng::GameObject::Create("Content", signedIn);
        auto* conflict = eng::GameObject::Create("Conflict", screen);
        // The conflict panel starts closed; a test recognises a conflict by this object becoming
        // active.
        conflict->SetActive(false);
        cloudView->cloudDifferenceManager = conflict->AddComponent<bm::CloudDifferenceManager>();
        cloudView->cloudDifferenceManager->localDifferenceParent = eng::GameObject::Create("Local", conflict);
        cloudView->cloudDifferenceManager->cloudDifferenceParent = eng::GameObject::Create("Cloud", conflict);

        // The controller is given the panel objects, not the views on them, since switching means
        // activating and deactivating objects.
        controller->signInView = signIn;
        controller->registerView = create;
        controller->cloudDataView = signedIn;
        screen->SetActive(true);
        // Gives the freshly activated screen two frames to settle before a test touches it.
        Frames(2);
    }

    static eng::Button* Button(eng::GameObject* parent, const char* name) {
        return eng::GameObject::Create(name, parent)->AddComponent<eng::Button>();
    }
    static eng::Text* Label(eng::GameObject* parent, const char* name) {
        return eng::GameObject::Create(name, parent)->AddComponent<eng::Text>();
    }
    static eng::InputField* Field(eng::GameObject* parent, const char* name) {
        return eng::GameObject::Create(name, parent)->AddComponent<eng::InputField>();
    }
    static void Fill(eng::InputField* field, const std::string& text) { field->SetText(text); }
    // Expected texts are looked up at the time of the check, in whichever language is active.
    static std::string Shown(const char* key) { return Localization::Get(key); }
    static bool Open(eng::GameObject* panel) { return panel->ActiveSelf(); }

    // Plain pointers to components created in SetUp; the fixture does not delete them.
    bm::AuthViewController* controller = nullptr;
    bm::LoginView* login = nullptr;
    bm::RegisterView* registerView = nullptr;
    bm::CloudDataView* cloudView = nullptr;
};

// One filled-in register form. The last field is a localisation key, not the text itself.
struct CreateCase {
    const char* name;
    const char* displayName;
    const char* email;
    const char* password;
    const char* shown;
};
// Lets the test framework print the case name in failures instead of the raw bytes of the struct.
void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }

class CreateChecks : public AccountScreen, public ::testing::WithParamInterface<CreateCase> {};

// The checks run in the order name, address missing, address malformed, password, and stop at the
// first problem. With all fields empty, the player is told about the name alone.
TEST_P(CreateChecks, ShowTheFirstProblemOnlyAndSendNothing) {
    controller->SwitchToSignUpScreen();
    Frames(1);
    Fill(registerView->displayNameField, GetParam().displayName);
    Fill(registerView->emailField, GetParam().email);
    Fill(registerView->passwordField, GetParam().password);
    registerView->createAccountButton->Press();
    EXPECT_EQ(registerView->errorMessage->text, Shown(GetParam().shown));
    // If a missing text came back as its key, the comparison above would hold for the wrong
    // reason; this line rules that out.
    EXPECT_NE(registerView->errorMessage->text, GetParam().shown) << "the key has no text";
    // A form refused on the device starts no request, so the button has to stay usable for the
    // next try.
    EXPECT_TRUE(registerView->createAccountButton->IsInteractable());
    // Leaves time for a request that was sent by mistake to show up at the server.
    Frames(3);
    EXPECT_TRUE(backend.Server().RequestsTo(eng::authwire::kSignUp).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CreateChecks,
    ::testing::Values(CreateCase{"AllEmpty", "", "", "", "on_create_account_empty_name"},
                      CreateCase{"NoEmail", "Ada", "", "hunter22", "on_create_account_mail_empty"},
                      CreateCase{"DisplayNameInAddress", "Ada", "Ada <ada@example.com>", "hunter22", "on_create_account_invalid_mail"},
                      CreateCase{"NoPassword", "Ada", "ada@example.com", "", "on_create_account_empty_pass"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountScreen, SigningInWithoutAPasswordShowsItAndLeavesTheButtonUsable) {
    controller->SwitchToSignInScreen();
    Frames(1);
    Fill(login->emailField, "ada@example.com");
    login->loginButton->Press();
    EXPECT_EQ(login->errorMessageTxt->text, Shown("on_create_account_empty_pass"));
    EXPECT_TRUE(login->loginButton->IsInteractable());
}

TEST_F(AccountScreen, AWrongPasswordIsShownAndTheButtonComesBack) {
    // A task built without arguments already counts as completed. The result is therefore kept in
    // an optional, whose emptiness tells "not answered yet" from "completed".
    ASSERT_TRUE(eng::AuthTask().IsCompleted());
    std::optional<eng::AuthTask> made;
    eng::CloudAuth::CreateUserWithEmailAndPassword("ada@example.com", "hunter22", [&](const eng::AuthTask& t) { made = t; });
    ASSERT_TRUE(Until([&] { return made.has_value(); }));
    // Creating an account also signs it in, so the user is signed out before the sign-in panel is
    // tried.
    firebase->SignOut();
    controller->SwitchToSignInScreen();
    Frames(1);
    Fill(login->emailField, "ada@example.com");
    Fill(login->passwordField, "not-it");
    login->loginButton->Press();
    // The button is disabled while the request runs, which prevents a second press. Its return is
    // then used as the sign that the answer has been handled.
    EXPECT_FALSE(login->loginButton->IsInteractable());
    ASSERT_TRUE(Until([&] { return login->loginButton->IsInteractable(); }));
    Frames(1);
    // Two texts exist side by side: the label shows the general login failure, while the error
    // handler keeps the specific reason.
    EXPECT_EQ(login->errorMessageTxt->text, Shown("on_login_failed"));
    EXPECT_EQ(bm::FirebaseErrorHandler::errorMessage, Shown("on_wrong_password"));
}

TEST_F(AccountScreen, AResetMailChangesTheRecoverTextAndARefusedOneShowsItsErrorWithTheButtonsBack) {
    std::optional<eng::AuthTask> made;
    eng::CloudAuth::CreateUserWithEmailAndPassword("ada@example.com", "hunter22", [&](const eng::AuthTask& t) { made = t; });
    ASSERT_TRUE(Until([&] { return made.has_value(); }));
    controller->SwitchToSignInScreen();
    Frames(1);
    Fill(login->emailField, "ada@example.com");
    login->recoverPassButton->Press();
    ASSERT_TRUE(Until([&] { return login->passMsg->ActiveSelf(); }));
    // The key and the visible text must both change from the value set in SetUp, since a changed
    // key alone would not show the player anything.
    EXPECT_EQ(login->recoverPassTxt->key, "on_recovery_pass");
    EXPECT_EQ(login->recoverPassTxt->text->text, Shown("on_recovery_pass"));
    EXPECT_EQ(backend.Group<devbackend::Accounts>().ResetMails().size(), 1u);
    login->recoverPassButton->Press();   // does nothing until the address is edited again
    // Some frames for a second mail to be sent by mistake; the count must still be 1.
    Frames(5);
    EXPECT_EQ(backend.Group<devbackend::Accounts>().ResetMails().size(), 1u);

    // A whole edit, from selecting to leaving the field. This is what makes the recover button
    // work again after a mail was sent.
    login->emailField->Select();
    login->emailField->SetText("nobody@example.com");
    login->emailField->Deselect();
    // Disabled by hand, so that finding it enabled after the error proves that the failure path
    // gives the buttons back.
    login->loginButton->SetInteractable(false);
    login->recoverPassButton->Press();
    ASSERT_TRUE(Until([&] { return login->errorMessageTxt->text == Shown("on_account_dont_exist"); }));
    EXPECT_TRUE(login->loginButton->IsInteractable());
    EXPECT_TRUE(login->loginAsGuestButton->IsInteractable());
    // Making the button work again must leave exactly one listener. With two, a single press would
    // send two mails.
    EXPECT_EQ(login->recoverPassButton->onClick.Count(), 1u);
}

TEST_F(AccountScreen, WithoutANetworkThePanelsSayItAndHideTheSocialButtons) {
    eng::Reachability::Set(eng::NetworkReachability::NotReachable);
    controller->SwitchToSignInScreen();
    Frames(2);
    EXPECT_EQ(login->errorMessageTxt->text, Shown("internet_connection_error"));
    EXPECT_FALSE(login->rrssButtons->ActiveSelf());
    eng::Reachability::Set(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
    // A focus change after the network is back makes the panel look again; the error then goes and
    // the social buttons return.
    engine->Focus(false);
    engine->Focus(true);
    Frames(2);
    EXPECT_EQ(login->errorMessageTxt->text, "");
    EXPECT_TRUE(login->rrssButtons->ActiveSelf());
}

TEST_F(AccountScreen, ASignInReachingTheEnabledSignedInPanelDownloadsAndShowsTheValues) {
    // The save is stored with the games service, so this sign-in has to come before the one at the
    // auth service.
    ASSERT_TRUE(PlayGamesSignIn());
    controller->SwitchToCloudDataView();
    // The panel must already be enabled when the sign-in arrives. The later test with a closed
    // panel covers the other order.
    Frames(1);
    // The level is what the first row shows: 6 becomes "x6 " followed by the localised word.
    SetLevel(6);
    firebase->SignInAnonymously();
    // Turns true when the download has ended, so it serves as the sign that the panel has its
    // values.
    ASSERT_TRUE(Until([&] { return cloud->canUpload; }));
    EXPECT_TRUE(log->Contains("- DownloadPlayGamesData"));
    EXPECT_TRUE(Open(controller->cloudDataView));
    ASSERT_EQ(cloudView->content->Children().size(), 2u);
    EXPECT_EQ(cloudView->content->GetChild(0)->GetComponent<bm::ItemDifferenceView>()->differenceValue->text,
              "x6 " + Shown("on_cloud_level"));

    // Upload from the panel, then log out: the next download compares again.
    cloudView->uploadSave->Press();
    ASSERT_TRUE(Until([&] { return !CloudCopy().empty(); }));
    // Set by hand, so that the false after the log-out can only come from the log-out itself.
    cloud->saveChecked = true;
    cloudView->logoutButton->Press();
    EXPECT_FALSE(cloud->saveChecked);
    // Checked without a wait: the user, the label and the open panel have changed by the time
    // Press returns.
    EXPECT_FALSE(FirebaseManager::firebaseUser);
    EXPECT_EQ(cloudView->userID->text, "Unauthorized");
    EXPECT_TRUE(Open(controller->registerView));
}

// Signed in on the sign-in panel, the player reaches the signed-in panel through the show button:
// the cloud save is read then (once in the run), so the upload button works.
TEST_F(AccountScreen, ASignInWhileTheSignedInPanelIsClosedDownloadsOnceThePanelShows) {
    ASSERT_TRUE(PlayGamesSignIn());
    controller->SwitchToSignInScreen();
    int signIns = 0;
    auto a = FirebaseManager::AuthOnSignIn.Subscribe([&] { ++signIns; });
    firebase->SignInAnonymously();
    ASSERT_TRUE(Until([&] { return signIns == 1; }));
    // The sign-in has been announced; these frames give a download started too early the chance to
    // appear in the log.
    Frames(5);
    EXPECT_FALSE(log->Contains("- DownloadPlayGamesData"));
    EXPECT_TRUE(Open(controller->signInView));
    // Without a download there was no comparison with the cloud save, so uploading stays blocked
    // even though both sign-ins succeeded.
    EXPECT_FALSE(cloud->canUpload);

    controller->showLoginUIButton->Press();   // signed in: the signed-in panel
    EXPECT_TRUE(Open(controller->cloudDataView));
    ASSERT_TRUE(Until([&] { return cloud->canUpload; }));
    EXPECT_EQ(log->Count("- DownloadPlayGamesData"), 1);
    // Upload is accepted now because the download has set canUpload; the non-empty cloud copy
    // confirms that the save arrived.
    EXPECT_TRUE(Upload());
    EXPECT_FALSE(CloudCopy().empty());

    // Closes the signed-in panel and shows it again. The log count stays at 1, so a repeated
    // opening does not read the save again.
    controller->SwitchToSignInScreen();
    controller->showLoginUIButton->Press();
    Frames(5);
    EXPECT_EQ(log->Count("- DownloadPlayGamesData"), 1) << "read once in the run";
}

// Without the games service signed in there is no saved game to read: showing the panel reads
// nothing and uploads stay refused.
TEST_F(AccountScreen, ShowingTheSignedInPanelWithoutTheGamesServiceReadsNothing) {
    controller->SwitchToSignInScreen();
    int signIns = 0;
    auto a = FirebaseManager::AuthOnSignIn.Subscribe([&] { ++signIns; });
    // PlayGamesSignIn is left out on purpose here. The auth service knows the user, but there is
    // no games account whose save could be read.
    firebase->SignInAnonymously();
    ASSERT_TRUE(Until([&] { return signIns == 1; }));
    controller->showLoginUIButton->Press();
    Frames(5);
    // The panel still opens, since being signed in at the auth service is enough for that.
    EXPECT_TRUE(Open(controller->cloudDataView));
    EXPECT_FALSE(log->Contains("- DownloadPlayGamesData"));
    EXPECT_FALSE(Upload());
}

TEST_F(AccountScreen, DeletingRemovesOnlyTheCloudSave) {
    ASSERT_TRUE(PlayGamesSignIn());
    controller->SwitchToCloudDataView();
    Frames(1);
    firebase->SignInAnonymously();
    ASSERT_TRUE(Until([&] { return cloud->canUpload; }));
    // A value stored on the device next to the save; deleting the cloud copy must leave it as it
    // is.
    eng::PlayerPrefs::SetString("CloudDeviceId", "device-1");
    cloudView->uploadSave->Press();
    ASSERT_TRUE(Until([&] { return !CloudCopy().empty(); }));
    // Read after the upload and before the deletion, so the comparison below covers the deletion
    // alone.
    const std::string save = SaveText();
    cloudView->deleteAccount->Press();
    // Asks the backend's own storage, so the deletion is confirmed there and not just on the
    // device.
    ASSERT_TRUE(Until([&] { return !backend.Group<devbackend::PlayGames>().Saved(kAccount, bm::PlayGamesManager::SAVE_FILE_NAME); }));
    // The button removes the stored save, not the account: the user remains signed in.
    EXPECT_TRUE(FirebaseManager::firebaseUser);
    EXPECT_EQ(SaveText(), save);
    EXPECT_EQ(eng::PlayerPrefs::GetString("CloudDeviceId"), "device-1");
}

TEST_F(AccountScreen, AConflictOpensThePanelAndAFailedUploadShowsItsError) {
    ASSERT_TRUE(PlayGamesSignIn());
    SetLevel(2);   // this device's save holds progress the cloud's empty one does not
    // The stored save is JSON within JSON: the outer dictionary has one key, whose value is again
    // a JSON text. It lists a single item with the value 99, so the cloud side later shows one row
    // beginning with "x99 ".
    backend.Group<devbackend::PlayGames>().SetSaved(
        kAccount, bm::PlayGamesManager::SAVE_FILE_NAME,
        bm::CloudDictionary(std::vector<std::pair<std::string, std::string>>{{"CloudData", "{\"saveManagerData\":\"[]\",\"date\":\"5\",\"saveGUID\":\"x\",\"cloudID\":\"y\","
                                           "\"cloudDatas\":[{\"itemGUID\":\"a\",\"value\":\"99\"}]}"}})
            .ToJson());
    controller->SwitchToCloudDataView();
    Frames(1);
    firebase->SignInAnonymously();
    auto* panel = cloudView->cloudDifferenceManager;
    // Local progress and a differing cloud save together count as a conflict, which opens the
    // panel instead of replacing either save.
    ASSERT_TRUE(Until([&] { return panel->gameObject()->ActiveSelf(); }));
    ASSERT_EQ(panel->cloudDifferenceParent->Children().size(), 1u);
    EXPECT_EQ(panel->cloudDifferenceParent->GetChild(0)->GetComponent<bm::ItemDifferenceView>()->differenceValue->text,
              "x99 " + Shown("on_cloud_level"));
    EXPECT_EQ(panel->localDifferenceParent->Children().size(), 2u);

    // Set after the download, so reading works and just the writing of the save is answered with
    // 500.
    backend.Server().SetFault("/v1/games/snapshots/commit", devbackend::Fault::Status(500));
    cloudView->uploadSave->Press();
    ASSERT_TRUE(Until([&] { return !cloudView->errorMessage->text.empty(); }));
    // The player sees the fixed text for a failed write, not the server's status.
    EXPECT_EQ(cloudView->errorMessage->text, Shown(bm::CloudManager::WriteFailedKey));
}

}  // namespace
}  // namespace onlinetest
