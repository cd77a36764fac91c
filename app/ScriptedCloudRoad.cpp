#include "app/ScriptedCloudRoad.h"

#include "online/backend/FirebaseManager.h"
#include "online/cloud/CloudManager.h"
#include "online/cloud/PlayGamesManager.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/PlayGames.h"
#include "platform/ui/Text.h"

namespace bm::app {
namespace {

[[maybe_unused]] const bool reset = eng::ProcessState::AddReset("ScriptedCloudRoad", [] { ScriptedCloudRoad::ResetForTests(); });

// How long a sign-in or a saved-game request may take on the wall clock. The stepped frames run
// far faster than real time, so while the player waits for an answer each frame gives the
// backend's client a moment to hand it over, as a phone's frames would.
constexpr std::chrono::seconds kNetworkWait{20};
constexpr std::chrono::milliseconds kAnswerWaitPerFrame{50};

bool Shows(const char* name) {
    const eng::GameObject* object = eng::GameObject::Find(name);
    return object != nullptr && object->ActiveInHierarchy();
}

std::string TextOf(const char* name) {
    const eng::GameObject* object = eng::GameObject::Find(name);
    const eng::Text* text = object != nullptr ? object->GetComponent<eng::Text>() : nullptr;
    return text != nullptr ? text->text : std::string();
}

// The rows' texts below a container, joined.
std::string RowsOf(const char* container) {
    std::string rows;
    const eng::GameObject* parent = eng::GameObject::Find(container);
    if (parent == nullptr) return rows;
    for (const eng::GameObject* row : parent->Children()) {
        const ItemDifferenceView* view = row->GetComponent<ItemDifferenceView>();
        if (view == nullptr || view->differenceValue == nullptr) continue;
        rows += (rows.empty() ? "" : ", ") + view->differenceValue->text;
    }
    return rows;
}

// The signed-in panel's error, once it shows one.
bool SeesCloudError() {
    const std::string error = TextOf("CloudErrorText");
    if (!error.empty()) eng::Log::Info("Script sees the cloud error: " + error);
    return !error.empty();
}

bool SignedIn() {
    const FirebaseManager* manager = FirebaseManager::Registered();
    return manager != nullptr && manager->IsLoggedIn() && PlayGamesManager::IsAuthenticated();
}

}  // namespace

bool ScriptedCloudRoad::Wanted() { return !eng::PlayGamesClient::DeviceAccount().empty() && eng::CloudBackend::Connected(); }

bool ScriptedCloudRoad::Open() { return tap("AccountButton"); }
bool ScriptedCloudRoad::Close() { return tap("AccountCloseButton"); }

bool ScriptedCloudRoad::TimedOut() {
    eng::CloudBackend::WaitForAnswer(kAnswerWaitPerFrame);
    return std::chrono::steady_clock::now() - since > kNetworkWait;
}

void ScriptedCloudRoad::ReadConflict() const {
    eng::Log::Info("Script sees the cloud save differ: this device " + RowsOf("LocalValues") + "; the cloud " + RowsOf("CloudValues"));
}

bool ScriptedCloudRoad::SignInAndDownload() {
    if (step != Step::Done && !Wanted()) step = Step::Done;
    switch (step) {
        case Step::OpenScreen:
            if (eng::PlayerPrefs::HasKey(PlayGamesSetup::AlreadyLoggedKey) && !PlayGamesManager::IsAuthenticated()) {
                // Signed in with Google before: the game signs in to the games service as it starts,
                // and the signed-in panel reads the cloud save once that is done.
                if (!waitedForStart) {
                    waitedForStart = true;
                    eng::Log::Info("Script waits for the start-up sign-in");
                    Begin();
                }
                if (!TimedOut()) break;
                eng::Log::Warning("Script saw no start-up sign-in");
            }
            if (Open()) step = Step::ChoosePanel;
            break;
        case Step::ChoosePanel:
            if (Shows("SignedInPanel") && !PlayGamesManager::IsAuthenticated()) {
                // Signed in to the backend from an earlier start, but not to the games service that
                // keeps the saved game (an install from before the start-up sign-in, or one that
                // failed): log out and sign in with Google again.
                if (tap("LogoutButton")) eng::Log::Info("Script logs out to sign in with Google again");
            } else if (Shows("SignedInPanel")) {
                Begin();
                step = Step::WaitDownload;
            } else if (Shows("CreateAccountPanel")) {
                tap("BackToLoginButton");
            } else if (Shows("SignInPanel") && tap("GoogleLoginButton")) {
                eng::Log::Info("Script signs in with the Google account " + eng::PlayGamesClient::DeviceAccount());
                Begin();
                step = Step::WaitSignIn;
            }
            break;
        case Step::WaitSignIn:
            if (SignedIn()) {
                step = Step::ShowSignedIn;
            } else if (TimedOut()) {
                eng::Log::Warning("Script could not sign in: " + TextOf("LoginErrorText"));
                step = Step::Close;
            }
            break;
        case Step::ShowSignedIn:
            // The show button again: signed in, it opens the signed-in panel, which reads the cloud save.
            if (Open() && Shows("SignedInPanel")) {
                Begin();
                step = Step::WaitDownload;
            }
            break;
        case Step::WaitDownload: {
            const CloudManager* cloud = CloudManager::Registered();
            if (Shows("CloudConflictPanel")) {
                ReadConflict();
                if (conflictAnswer == ConflictAnswer::KeepLocal) {
                    if (tap("KeepLocalButton")) {
                        eng::Log::Info("Script keeps this device's save");
                        uploaded = denied = false;
                        uploadWatch = CloudManager::OnUploadSuccess.Subscribe([this] { uploaded = true; });
                        deniedWatch = CloudManager::OnUploadDenied.Subscribe([this] { denied = true; });
                        Begin();
                        step = Step::WaitKeptLocal;
                    }
                } else if (tap("KeepCloudButton")) {
                    eng::Log::Info("Script keeps the cloud save");
                    Begin();
                    step = Step::WaitReload;
                }
            } else if (SeesCloudError()) {
                step = Step::Close;
            } else if (cloud != nullptr && cloud->canUpload && cloud->currentUser) {
                eng::Log::Info("Script has read the cloud save as " + cloud->currentUser->email + ": " + RowsOf("ShownValues"));
                uploadLater = true;
                step = Step::Close;
            } else if (TimedOut()) {
                eng::Log::Warning("Script got no answer from the cloud save");
                step = Step::Close;
            }
            break;
        }
        case Step::WaitKeptLocal:
            if (uploaded || denied || SeesCloudError() || TimedOut()) {
                if (uploaded) eng::Log::Info("Script has uploaded its save to the cloud");
                else if (denied) eng::Log::Warning("Script's upload was refused");
                else if (!SeesCloudError()) eng::Log::Warning("Script got no answer to its upload");
                uploadWatch.Reset();
                deniedWatch.Reset();
                step = Step::Close;
            }
            break;
        case Step::WaitReload:
            // The kept save starts the game again from its first scene, and this player with it;
            // a refused one shows its error and the road goes on here.
            if (SeesCloudError()) step = Step::Close;
            break;
        case Step::Close:
            if (!Shows("AccountCloseButton") || Close()) step = Step::Done;
            break;
        case Step::Done: return true;
    }
    return false;
}

bool ScriptedCloudRoad::Upload() {
    if (!uploadLater || !Wanted()) return true;
    switch (uploadStep) {
        case UploadStep::OpenScreen:
            if (Open()) uploadStep = UploadStep::Press;
            break;
        case UploadStep::Press:
            if (!Shows("SignedInPanel")) break;
            uploaded = denied = false;
            uploadWatch = CloudManager::OnUploadSuccess.Subscribe([this] { uploaded = true; });
            deniedWatch = CloudManager::OnUploadDenied.Subscribe([this] { denied = true; });
            if (tap("UploadSaveButton")) {
                Begin();
                uploadStep = UploadStep::Wait;
            }
            break;
        case UploadStep::Wait:
            if (uploaded) {
                eng::Log::Info("Script has uploaded its save to the cloud");
                uploadStep = UploadStep::Close;
            } else if (denied) {
                eng::Log::Warning("Script's upload was refused");
                uploadStep = UploadStep::Close;
            } else if (SeesCloudError()) {
                uploadStep = UploadStep::Close;
            } else if (TimedOut()) {
                eng::Log::Warning("Script got no answer to its upload");
                uploadStep = UploadStep::Close;
            }
            break;
        case UploadStep::Close:
            uploadWatch.Reset();
            deniedWatch.Reset();
            if (!Shows("AccountCloseButton") || Close()) uploadStep = UploadStep::Done;
            break;
        case UploadStep::Done: return true;
    }
    return false;
}

}  // namespace bm::app
