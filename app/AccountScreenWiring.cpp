/*
 * Builds the cloud save objects and the account screen in code, from nodes, labels, buttons and
 * panels made by small helpers. BuildCloudSave reads the designer data and joins the cloud
 * components to one manager; BuildAccountScreen makes four panels and gives each one's view
 * component the widgets it works with. Both follow the same order: create the parent, switch it
 * off, add and connect the components, and switch it on last, so that no component wakes with its
 * fields unset. AccountScreenFrame then runs on the finished screen and keeps the close button in
 * step with the panels.
 */
#include "app/AccountScreenWiring.h"

#include <string>
#include <vector>

#include "online/cloud/AccountViews.h"
#include "online/cloud/CloudData.h"
#include "online/cloud/CloudManager.h"
#include "online/cloud/EmailAccounts.h"
#include "online/cloud/PlayGamesManager.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/localization/LocalizedTextComponents.h"

namespace bm::app {
namespace {

constexpr const char* kDesignerData = "scenes/AccountScreen";

struct ShownValueDesign {
    std::string itemGUID;
    std::string icon;
    std::string lingroveID;
};
// Names the fields that RecordJson::Read fills from the designer data, so a field added to the
// struct has to be added here too.
ENG_RECORD(ShownValueDesign, itemGUID, icon, lingroveID);

// The shown list (compared position by position with the cloud's, so its order is fixed), the
// avatar list and the scene a kept cloud save starts the game again from.
struct AccountScreenDesign {
    std::vector<ShownValueDesign> shownValues;
    std::vector<std::string> avatarValues;
    // Stays 0 when the data cannot be loaded, which is the scene index RunDevice loads at the
    // start.
    int32_t reloadSceneIndex = 0;
};
ENG_RECORD(AccountScreenDesign, shownValues, avatarValues, reloadSceneIndex);

// Missing data, or JSON that is not an object, is logged and gives an empty design. BuildCloudSave
// then still builds everything, with no shown values and no avatar values.
AccountScreenDesign LoadDesign() {
    AccountScreenDesign design;
    const auto json = eng::Resources::LoadJson(kDesignerData);
    if (json != nullptr && json->is_object()) eng::RecordJson::Read(*json, design);
    else eng::Log::Error(std::string("<color=red>Account screen data is missing at ") + kDesignerData + "</color>");
    return design;
}

// Adds the RectTransform before anything else, so callers can fetch it from the returned object
// without a null test. The position is relative to the parent.
eng::GameObject* Node(const std::string& name, eng::GameObject* parent, eng::Vector2 at = {0.f, 0.f}) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    object->AddComponent<eng::RectTransform>()->anchoredPosition = at;
    return object;
}

// A text that shows the localised text of its key.
eng::Text* KeyLabel(const std::string& name, eng::GameObject* parent, const std::string& key) {
    eng::GameObject* object = Node(name, parent);
    auto* text = object->AddComponent<eng::Text>();
    auto* label = object->AddComponent<LocalizedGlyphLabel>();
    label->text = text;
    label->key = key;
    return text;
}

// Carries no localisation key, unlike KeyLabel: it is for texts whose content is only known at run
// time, such as error messages.
eng::Text* PlainText(const std::string& name, eng::GameObject* parent, eng::Vector2 at) {
    return Node(name, parent, at)->AddComponent<eng::Text>();
}

// The label is the one child the new object gets, as the image and the button are components on
// the object itself. The lookup of the recover-password label in BuildAccountScreen relies on
// that.
eng::Button* LabelledButton(const std::string& name, eng::GameObject* parent, const std::string& key, eng::Vector2 at) {
    eng::GameObject* object = Node(name, parent, at);
    object->AddComponent<eng::Image>();
    auto* button = object->AddComponent<eng::Button>();
    KeyLabel("Label", object, key);
    return button;
}

eng::InputField* Field(const std::string& name, eng::GameObject* parent, const std::string& placeholderKey, eng::Vector2 at) {
    eng::GameObject* object = Node(name, parent, at);
    object->AddComponent<eng::Image>();
    KeyLabel("Placeholder", object, placeholderKey);
    return object->AddComponent<eng::InputField>();
}

// The panel comes back switched off, so a view added to it can be given its fields before it first
// wakes, and the screen opens with no panel showing. With the panel centred, a height of 1400 puts
// its top edge at y 700; the close button at y 760 is therefore centred 60 above it.
eng::GameObject* Panel(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* panel = Node(name, parent);
    panel->GetComponent<eng::RectTransform>()->sizeDelta = {960.f, 1400.f};
    panel->AddComponent<eng::Image>();
    panel->SetActive(false);
    return panel;
}

// The close button shows while one of the screen's panels does; it closes them all. The conflict
// panel, which does not hide itself, closes once the player has chosen.
class AccountScreenFrame : public eng::Component {
public:
    // These are plain pointers that own nothing, and null entries are skipped. The conflict panel
    // belongs in this list as well as in conflictPanel, or the close button would neither show for
    // it nor close it.
    std::vector<eng::GameObject*> panels;
    eng::GameObject* conflictPanel = nullptr;
    eng::Button* closeButton = nullptr;

protected:
    // The close button is subscribed to only here, so closeButton has to be set before the screen
    // is first switched on. BuildAccountScreen does so by adding this component while the screen
    // is still off.
    void OnEnable() override {
        if (closeButton != nullptr) closeWatch = closeButton->onClick.Subscribe([this] { CloseAll(); });
        chosen = CloudDifferenceManager::OnUpdateSave.Subscribe([this] {
            if (conflictPanel != nullptr) conflictPanel->SetActive(false);
        });
    }
    void OnDisable() override {
        // Assigning an empty Subscription ends the old one. OnUpdateSave is static and can outlive
        // this component, so its handler, which uses this object's fields, must not stay behind.
        closeWatch = {};
        chosen = {};
    }
    // Looks at the panels' own switches every frame, so whoever opens or closes a panel need not
    // report it. When sign-in goes off and create-account comes on between two updates, open is
    // true both times and the button stays untouched.
    void Update() override {
        if (closeButton == nullptr) return;
        bool open = false;
        for (const eng::GameObject* panel : panels) open = open || (panel != nullptr && panel->ActiveSelf());
        if (closeButton->gameObject()->ActiveSelf() != open) closeButton->gameObject()->SetActive(open);
    }

private:
    void CloseAll() {
        for (eng::GameObject* panel : panels)
            if (panel != nullptr) panel->SetActive(false);
    }
    eng::Subscription closeWatch, chosen;
};

}  // namespace

void BuildCloudSave(eng::GameObject& main) {
    const AccountScreenDesign design = LoadDesign();
    eng::GameObject* root = eng::GameObject::Create("CloudSave", &main);
    // Wired while switched off, so every component finds the others when it wakes.
    root->SetActive(false);
    auto* local = root->AddComponent<LocalData>();
    for (const ShownValueDesign& shown : design.shownValues)
        local->localDatas.push_back(CloudItemsData{shown.itemGUID, "", shown.icon, shown.lingroveID});
    // A session kept from an earlier start signs in while the splash still shows, and the backend
    // manager then asks for the cloud save manager, making a bare one. That one is taken in: a second
    // would remove its own object, and the cloud components with it.
    CloudManager* cloud = CloudManager::Registered();
    if (cloud != nullptr) cloud->gameObject()->SetParent(root, false);
    else cloud = root->AddComponent<CloudManager>();
    auto* data = root->AddComponent<CloudData>();
    auto* avatar = root->AddComponent<CloudAvatarData>();
    for (const std::string& guid : design.avatarValues) avatar->avatarDatas.push_back(CloudAvatarItemData{guid, ""});
    // Set by hand because an adopted manager sits on its own object below the root, while these
    // two components are on the root itself.
    cloud->cloudData = data;
    cloud->cloudAvatarData = avatar;
    cloud->reloadSceneIndex = design.reloadSceneIndex;
    // A minor's cloud save switches its own object off; the games service and the account
    // managers stand beside it.
    eng::GameObject* games = eng::GameObject::Create("PlayGames", &main);
    games->AddComponent<PlayGamesSetup>();
    games->AddComponent<PlayGamesManager>();
    eng::GameObject::Create("QuarnAuthenticationManager", &main)->AddComponent<QuarnAuthenticationManager>();
    // Has to stay last: switching the root on wakes its components, and by now the lists, the
    // references and the scene index are all in place.
    root->SetActive(true);
}

void BuildAccountScreen(eng::GameObject& canvas) {
    // In the HUD's row at the top, above the account panels' top and clear of the scenes' top rows
    // (each scene's way back, the dress-up's categories).
    eng::GameObject* opener = Node("AccountButton", &canvas, {-65.f, 880.f});
    // The opener hangs on the canvas and not on the screen, so it does not depend on the screen
    // being switched on.
    opener->GetComponent<eng::RectTransform>()->sizeDelta = {80.f, 80.f};
    opener->AddComponent<eng::Image>();
    auto* openButton = opener->AddComponent<eng::Button>();

    eng::GameObject* screen = Node("AccountScreen", &canvas);
    screen->SetActive(false);
    auto* controller = screen->AddComponent<AuthViewController>();
    controller->showLoginUIButton = openButton;

    eng::GameObject* signIn = Panel("SignInPanel", screen);
    auto* login = signIn->AddComponent<LoginView>();
    KeyLabel("Title", signIn, "on_sign_in");
    login->emailField = Field("LoginEmailField", signIn, "on_email", {0.f, 400.f});
    login->passwordField = Field("LoginPasswordField", signIn, "on_password", {0.f, 280.f});
    login->errorMessageTxt = PlainText("LoginErrorText", signIn, {0.f, 180.f});
    login->loginButton = LabelledButton("LoginButton", signIn, "on_sign_in", {0.f, 60.f});
    login->recoverPassButton = LabelledButton("RecoverPassButton", signIn, "on_recover_pass", {0.f, -40.f});
    // The front child is the Label object made by LabelledButton. The view receives its
    // LocalizedGlyphLabel, which holds the key, and not the plain text.
    eng::GameObject* recoverLabel = login->recoverPassButton->gameObject()->Children().front();
    login->recoverPassTxt = recoverLabel->GetComponent<LocalizedGlyphLabel>();
    login->passMsg = KeyLabel("PassMailSentNotice", signIn, "on_recovery_pass")->gameObject();
    // The notice has its own switch, so opening the panel does not bring it up.
    login->passMsg->SetActive(false);
    login->loginAsGuestButton = LabelledButton("GuestLoginButton", signIn, "on_sign_in_guest", {0.f, -160.f});
    login->rrssButtons = Node("SocialButtons", signIn, {0.f, -300.f});
    login->loginWithGoogleButton = LabelledButton("GoogleLoginButton", login->rrssButtons, "on_sign_in_google", {0.f, 0.f});
    // The offset counts from the group, not the panel: the group is at -300, so -120 puts this
    // button at -420 in the panel, above the create-account button at -560.
    login->loginWithAppleButton = LabelledButton("AppleLoginButton", login->rrssButtons, "on_sign_in_apple", {0.f, -120.f});
    eng::Button* toCreate = LabelledButton("ToCreateAccountButton", signIn, "on_create_account", {0.f, -560.f});

    eng::GameObject* create = Panel("CreateAccountPanel", screen);
    auto* registerView = create->AddComponent<RegisterView>();
    KeyLabel("Title", create, "on_create_account");
    registerView->displayNameField = Field("DisplayNameField", create, "on_display_name", {0.f, 400.f});
    registerView->emailField = Field("CreateEmailField", create, "on_email", {0.f, 280.f});
    registerView->passwordField = Field("CreatePasswordField", create, "on_password", {0.f, 160.f});
    registerView->errorMessage = PlainText("CreateErrorText", create, {0.f, 60.f});
    registerView->createAccountButton = LabelledButton("CreateAccountButton", create, "on_create_account", {0.f, -60.f});
    registerView->backToLoginButton = LabelledButton("BackToLoginButton", create, "on_sign_in", {0.f, -180.f});
    // The social sign-ins are on the sign-in panel; this group only follows the network notice.
    registerView->rrssButtons = Node("CreateSocialButtons", create, {0.f, -300.f});
    registerView->authViewController = controller;

    eng::GameObject* signedIn = Panel("SignedInPanel", screen);
    auto* cloudView = signedIn->AddComponent<CloudDataView>();
    KeyLabel("Title", signedIn, "on_account");
    cloudView->authViewController = controller;
    cloudView->userID = PlainText("PlayerText", signedIn, {0.f, 560.f});
    cloudView->content = Node("ShownValues", signedIn, {0.f, 300.f});
    cloudView->errorMessage = PlainText("CloudErrorText", signedIn, {0.f, 60.f});
    cloudView->uploadSave = LabelledButton("UploadSaveButton", signedIn, "on_upload_save", {0.f, -80.f});
    cloudView->deleteAccount = LabelledButton("DeleteCloudSaveButton", signedIn, "on_delete_cloud_save", {0.f, -200.f});
    cloudView->logoutButton = LabelledButton("LogoutButton", signedIn, "on_log_out", {0.f, -320.f});

    eng::GameObject* conflict = Panel("CloudConflictPanel", screen);
    auto* differences = conflict->AddComponent<CloudDifferenceManager>();
    KeyLabel("Title", conflict, "on_cloud_conflict");
    // KeyLabel takes no position, so the label is moved afterwards. Everything for this device
    // stands in the column at x -240 and everything for the cloud copy at x 240, down to the two
    // keep buttons.
    KeyLabel("LocalTitle", conflict, "on_cloud_this_device")->gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition = {-240.f, 400.f};
    KeyLabel("CloudTitle", conflict, "on_cloud_copy")->gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition = {240.f, 400.f};
    differences->localDifferenceParent = Node("LocalValues", conflict, {-240.f, 200.f});
    differences->cloudDifferenceParent = Node("CloudValues", conflict, {240.f, 200.f});
    differences->keepLocalDataButton = LabelledButton("KeepLocalButton", conflict, "on_keep_local", {-240.f, -300.f});
    differences->keepCloudSaveButton = LabelledButton("KeepCloudButton", conflict, "on_keep_cloud", {240.f, -300.f});
    // Done here because the conflict panel's component does not exist yet when the signed-in panel
    // is built.
    cloudView->cloudDifferenceManager = differences;

    controller->signInView = signIn;
    controller->registerView = create;
    controller->cloudDataView = signedIn;
    const eng::Ref<AuthViewController> switcher(controller);
    // This button is handed to no view, so its click is handled here. The Ref is tested at each
    // click in case the controller has gone.
    toCreate->onClick.Add([switcher] {
        if (switcher) switcher->SwitchToSignUpScreen();
    });

    auto* frame = screen->AddComponent<AccountScreenFrame>();
    frame->panels = {signIn, create, signedIn, conflict};
    frame->conflictPanel = conflict;
    frame->closeButton = LabelledButton("AccountCloseButton", screen, "on_close", {420.f, 760.f});
    // Starts hidden, and the frame's Update shows it once a panel is open. It is a child of the
    // screen, so switching from one panel to another leaves it in place.
    frame->closeButton->gameObject()->SetActive(false);
    screen->SetActive(true);
}

}  // namespace bm::app
