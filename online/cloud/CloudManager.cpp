/*
 * Carries the envelope between the Play Games saved game and the registered components, and
 * settles which copy is kept. A download fills currentUser, then CheckSave applies the envelope
 * and compares: the cloud copy is taken, uploading is allowed, or the player is asked through
 * OnConflictResolver. An upload lets the components refresh, packs their JSON into one text and
 * reports the outcome through static events. Two flags steer this: canUpload opens
 * UploadLocalSave, and saveChecked makes one comparison hold until the application resumes from a
 * pause. The conflict panel's buttons lead back to KeepCloudData and KeepLocalData.
 */
#include "online/cloud/CloudManager.h"

#include <algorithm>
#include <cstdio>

#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "framework/tools/DebugUtils.h"
#include "online/backend/FirebaseManager.h"
#include "online/cloud/PlayGamesManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafePath.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/PlayGames.h"
#include "services/localization/Localization.h"

namespace bm {

namespace {
const char* Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

// Looked up afresh on each use and possibly null, so callers test it before touching the event.
VariableBase* CloudManager::SaveDate() const { return SaveManager::GetPersistentVariableBase("System", "SaveDate"); }

// Components register on each enable; the search keeps each one listed once, or its entry would be
// serialized twice. The pointers are not owned, so a component has to unregister before it is
// destroyed.
void CloudManager::Register(IDataCloud* component) {
    if (std::find(dataClouds.begin(), dataClouds.end(), component) == dataClouds.end()) dataClouds.push_back(component);
}

void CloudManager::Unregister(IDataCloud* component) { std::erase(dataClouds, component); }

void CloudManager::OnEnable() {
    if (VariableBase* date = SaveDate()) {
        // The old handle is removed first, so a second enable without a disable in between still
        // leaves one watch.
        date->ChangeVariableEvent.Remove(saveDateWatch);
        saveDateWatch = date->ChangeVariableEvent.Add([] { eng::Log::Info("*** +++ SaveDate has changed +++ ***"); });
    }
    if (!FirebaseManager::IsEnabled()) {
        // No cloud save for a minor.
        gameObject()->SetActive(false);
        // Leaves before the pending sign-in below, which must not start on an object that has just
        // been switched off.
        return;
    }
    if (FirebaseManager::waitingCloud) {
        if (FirebaseManager* manager = FirebaseManager::Registered()) {
            eng::Log::Info(gameObject()->name + " - OnEnable, CallSignInCloud()");
            manager->CallSignInCloud();
        }
    }
}

void CloudManager::OnDisable() {
    if (VariableBase* date = SaveDate()) date->ChangeVariableEvent.Remove(saveDateWatch);
    saveDateWatch = {};
}

void CloudManager::OnApplicationPause(bool paused) {
    eng::Log::Info("OnApplicationPause");
    // Only the resume clears the flag: the cloud copy may have moved while the application was
    // away, so the next CheckSave applies and compares again.
    if (!paused) saveChecked = false;
}

void CloudManager::OnApplicationQuit() { eng::Log::Info(" - OnApplicationQuit"); }

void CloudManager::DownloadPlayGamesData() {
    if (!PlayGamesManager::IsAuthenticated()) return;
    eng::Log::Info("- DownloadPlayGamesData");
    // The callback holds a reference it can test instead of a bare this, because the component may
    // be gone by the time the read answers.
    const eng::Ref<CloudManager> self(this);
    PlayGamesManager::ReadPlayGamesSave(
        [self](const std::string& text) {
            CloudManager* manager = self.Get();
            if (manager == nullptr) return;
            eng::Log::Info("DownloadPlayGamesData - ReadPlayGamesSave");
            User user;
            user.raw = text;
            // Without a local player the uid stays empty, and CheckSave then skips the notice
            // about a different user.
            if (const auto player = eng::PlayGamesClient::LocalPlayer()) {
                user.uid = player->id;
                user.email = player->email;
                user.name = player->name;
            }
            // Set before CheckSave, which reads the envelope from currentUser->raw. It is set for
            // an empty saved game as well, so a player with nothing in the cloud counts as logged
            // in and can make a first upload.
            manager->currentUser = std::move(user);
            if (text.empty()) {
                eng::Log::Info("DownloadPlayGamesData, RAW IS EMPTY ");
            } else {
                eng::Log::Info("DownloadPlayGamesData, RAW is != NULL");
                // A refused envelope enables nothing.
                if (!manager->CheckSave()) return;
            }
            // Reached when the saved game is empty or CheckSave accepted it. That includes a
            // conflict put to the player, and KeepLocalData needs the flag to carry out the
            // answer.
            manager->canUpload = true;
        },
        [] {
            eng::Log::Error(DebugUtils::Colorize("Error Trying to Read Play Games Saved Data", "red", true));
            OnCloudError.Invoke(ReadFailedKey);
        });
}

// Returns false when the envelope is refused or the cloud copy could not be taken. Both exits
// leave saveChecked false, so the next call tries again.
bool CloudManager::CheckSave() {
    eng::Log::Info("CheckSave");
    const std::string savedUid = SaveManager::GetPersistentVariable<std::string>("System", "CloudID", std::string());
    // Already compared since the last resume: the downloaded text is not applied again over the
    // components' current fields.
    if (saveChecked) {
        eng::Log::Info("Save: Equal");
        return true;
    }
    if (!currentUser || !SetDownloadedDataToLocal(currentUser->raw)) {
        OnCloudError.Invoke(ReadFailedKey);
        return false;
    }
    // Compares the id stored in the save with the signed-in player's. A save that was never
    // uploaded stores an empty id, so it raises the event too.
    if (savedUid != currentUser->uid && !currentUser->uid.empty()) {
        eng::Log::Info(" - savedUID != currentUser.uid");
        OnDownloadCloudInfo.Invoke();
    }
    // With no CloudData component there is nothing to compare, and the result counts as Local,
    // which allows uploading.
    const CloudData::Comparison result = cloudData != nullptr ? cloudData->CompareSaves() : CloudData::Comparison::Local;
    if (result == CloudData::Comparison::User) {
        eng::Log::Info("CloudManager, Data does not match. Show Popup ERROR of SYNC");
        // Neither copy is touched here; the choice comes back later through
        // CloudDifferenceManager.
        OnConflictResolver.Invoke(cloudData);
    } else if (result == CloudData::Comparison::Cloud) {
        eng::Log::Info("CloudManager, only the cloud copy changed since this device last synced: it is taken");
        if (!KeepCloudData()) {
            // This device's older copy must not go up over the newer one.
            canUpload = false;
            return false;
        }
    } else {
        eng::Log::Info("CloudManager, Data match. CAN UPLOAD");
        canUpload = true;
    }
    // Also set after a conflict, so the player is not asked again by each call before the next
    // pause.
    saveChecked = true;
    OnCloudManagerSignIn.Invoke();
    return true;
}

bool CloudManager::SetDownloadedDataToLocal(const std::string& envelope) {
    const std::optional<CloudDictionary> dictionary = CloudDictionary::FromJson(envelope);
    // A copy without the save's own entry is not this game's envelope: nothing of it is applied.
    if (!dictionary || dictionary->Find(CloudData::TypeName) == nullptr) {
        eng::Log::Error("CloudManager, the saved game is not a readable cloud save; nothing was applied (" +
                        std::to_string(envelope.size()) + " bytes)");
        return false;
    }
    // The first half of Serialize is the component's key in the envelope. A component whose key is
    // missing keeps its present state.
    for (IDataCloud* component : dataClouds) {
        const std::string key = component->Serialize().first;
        if (const std::string* value = dictionary->Find(key)) component->Deserialize(*value);
    }
    return true;
}

void CloudManager::UploadLocalSave() {
    eng::Log::Info(std::string(" - UploadLocalSave, CanUpload: ") + Bool(canUpload) + ", IsLogged(): " + Bool(IsLogged()));
    // The gate for uploads: it needs both a finished check and a known user, and a refusal is
    // announced so that listeners can react.
    if (!canUpload || !currentUser) {
        OnUploadDenied.Invoke();
        return;
    }
    UploadDataToCloud();
}

void CloudManager::UploadDataToCloud() {
    eng::Log::Info(" - SaveDataInCloud");
    canUpload = true;
    // What the upload writes to the save and to the component is put back when the write fails,
    // so a copy that never reached the service is never taken for the one that did.
    std::vector<std::pair<std::string, std::string>> before;
    // The snapshot has to be taken before UploadLocalDataToCloud, which overwrites these three. A
    // variable that is not found is left out and so is not written back later.
    for (const char* name : {"CloudID", "SaveDate", "Hash"})
        if (const VariableBase* variable = SaveManager::GetPersistentVariableBase("System", name)) before.emplace_back(name, variable->Value());
    struct Fields {
        std::string saveManagerData, date, saveGUID, cloudID;
        std::vector<CloudItemsData> cloudDatas;
    };
    std::optional<Fields> fieldsBefore;
    if (cloudData != nullptr) {
        // Copied by value for the same reason. An empty fieldsBefore means there was no component,
        // and the failure callback then has no fields to restore.
        fieldsBefore = Fields{cloudData->saveManagerData, cloudData->date, cloudData->saveGUID, cloudData->cloudID, cloudData->cloudDatas};
        cloudData->UploadLocalDataToCloud();
    }
    if (cloudAvatarData != nullptr) cloudAvatarData->GetAvatar();
    std::vector<std::pair<std::string, std::string>> map;
    // Serialized only after both refreshes above, so the envelope holds the new backup, date and
    // avatar values.
    for (const IDataCloud* component : dataClouds) map.push_back(component->Serialize());
    const std::string text = CloudDictionary(map).ToJson();
    std::optional<std::pair<std::string, std::string>> synced;
    // The save text and its line are copied for the callback, since the component's fields can
    // change before the write answers; a sign-out, for example, clears them.
    if (cloudData != nullptr) synced.emplace(cloudData->saveManagerData, cloudData->saveGUID);
    PlayGamesManager::SaveDataToPlayGamesCloud(
        text,
        [text, synced] {
            // The copy in the cloud is now this device's: the next comparison starts from it.
            if (synced && !CloudData::RememberSynced(synced->first, synced->second))
                eng::Log::Error("CloudManager, the uploaded copy could not be noted as the last synced one");
            // The whole envelope holds the whole save: debug output only.
            eng::Log::Error(DebugUtils::Colorize("Success Saving in Cloud", "red", true));
            eng::Log::Debug("Success Saving in Cloud: " + text);
            OnUploadSuccess.Invoke();
        },
        [self = eng::Ref<CloudManager>(this), before, fieldsBefore] {
            eng::Log::Error("Error Saving");
            // The saved variables are put back even if the manager is gone; only the component's
            // fields below need it to be alive.
            for (const auto& [name, text] : before)
                if (VariableBase* variable = SaveManager::GetPersistentVariableBase("System", name)) variable->Value(text);
            if (CloudManager* manager = self.Get(); manager != nullptr && manager->cloudData != nullptr && fieldsBefore) {
                bm::CloudData& fields = *manager->cloudData;
                fields.saveManagerData = fieldsBefore->saveManagerData;
                fields.date = fieldsBefore->date;
                fields.saveGUID = fieldsBefore->saveGUID;
                fields.cloudID = fieldsBefore->cloudID;
                fields.cloudDatas = fieldsBefore->cloudDatas;
            }
            OnCloudError.Invoke(WriteFailedKey);
        });
}

// Replaces the local save with the cloud's in a fixed order: keep the local one aside, restore,
// record the sync, refresh the shown values, reload the first scene. Each failure before the
// restore leaves the local save in place. CheckSave withdraws canUpload when this returns false.
bool CloudManager::KeepCloudData() {
    eng::Log::Info(" - KeepCloudData");
    canUpload = true;
    if (cloudData == nullptr || cloudData->saveManagerData.empty()) return false;
    // The save being replaced is kept first; without that copy nothing is replaced.
    const std::optional<std::filesystem::path> kept = KeepAside(ReplacedSavePrefix, SaveManager::MakeBackup());
    // No file means no way back for the player, so the replacement stops before anything is
    // changed.
    if (!kept) {
        eng::Log::Error("CloudManager, the local save could not be kept aside; the cloud save was not taken");
        OnCloudError.Invoke(ReadFailedKey);
        return false;
    }
    eng::Log::Info("CloudManager, the replaced local save is kept in " + kept->filename().string());
    if (!SaveManager::RestoreBackup(cloudData->saveManagerData)) {
        OnCloudError.Invoke(ReadFailedKey);
        return false;
    }
    // Recorded only after the restore succeeded; otherwise the next comparison would take this
    // device for one that already holds the cloud copy. Failing to record is logged but does not
    // undo the restore.
    if (!CloudData::RememberSynced(cloudData->saveManagerData, cloudData->saveGUID))
        eng::Log::Error("CloudManager, the copy taken could not be noted as the last synced one");
    if (LocalData* local = LocalData::Registered()) local->ReloadData();
    if (cloudAvatarData != nullptr) cloudAvatarData->GetAvatar();
    // Everything in memory was built from the replaced save: the game starts again from its first scene.
    eng::SceneManager::LoadSceneAsync(reloadSceneIndex);
    return true;
}

// Sets the cloud's save aside, starts a new save line and uploads. When uploading is not allowed,
// or no user is known, it goes straight to UploadLocalSave, which announces the refusal.
void CloudManager::KeepLocalData() {
    eng::Log::Info(" - KeepLocalData");
    if (canUpload && currentUser && cloudData != nullptr) {
        // An empty cloud save has nothing worth keeping, so no file is written for it.
        if (!cloudData->saveManagerData.empty()) {
            const std::optional<std::filesystem::path> kept = KeepAside(ReplacedCloudCopyPrefix, cloudData->saveManagerData);
            if (!kept) {
                eng::Log::Error("CloudManager, the cloud's save could not be kept aside; this device's save was not uploaded");
                OnCloudError.Invoke(WriteFailedKey);
                return;
            }
            eng::Log::Info("CloudManager, the replaced cloud save is kept in " + kept->filename().string());
        }
        // A new save line: a device still on the old one sees another line and is asked.
        cloudData->saveGUID.clear();
    }
    UploadLocalSave();
}

// Writes the text to a new file in the persistent data folder and returns its path, or nullopt
// when the write fails; both callers then give up the replacement. The stamp is in UTC with
// zero-padded fields of fixed width, so names with one prefix sort by time.
std::optional<std::filesystem::path> CloudManager::KeepAside(const char* prefix, std::string_view text) {
    const eng::DateTime now = eng::DeviceClock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                  now.Second());
    const std::filesystem::path folder = eng::Application::PersistentDataPath();
    const std::string base = std::string(prefix) + stamp;
    std::filesystem::path file = folder / (base + ".json");
    std::error_code error;
    // Two copies within the same second would share a name, so a number is added: after
    // "base.json" come "base-2.json" and "base-3.json". symlink_status looks at the link itself,
    // so a link with a missing target also counts as taken.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file, error)); ++n)
        file = folder / (base + "-" + std::to_string(n) + ".json");
    if (!eng::SafePath::WriteFileAtomic(file, text, true)) return std::nullopt;
    return file;
}

// Lists the files KeepAside wrote under this prefix, ordered by the stamp in their names with the
// oldest second first. If the folder cannot be opened, the iterator is already at its end and the
// list is empty.
std::vector<std::filesystem::path> CloudManager::KeptAside(const char* prefix) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(eng::Application::PersistentDataPath(), error)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, which makes it a prefix test. The
        // extension has five characters, so the name must have something in front of it.
        if (name.rfind(prefix, 0) == 0 && name.size() > 5 && name.ends_with(".json")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Logged in here means that a Play Games read has succeeded and filled currentUser, whether or not
// it found a saved game.
bool CloudManager::IsLogged() const {
    eng::Log::Info(" - IsLogged");
    return currentUser.has_value();
}

void CloudManager::DeleteUser() { PlayGamesManager::DeleteGameData(); }

void CloudManager::AfterUserRemoved() {
    eng::Log::Info("AfterUserRemoved");
    eng::PlayerPrefs::DeleteKey("CloudDeviceId");
    eng::Log::Info(gameObject()->name + " - User deleted successfully");
    // Closes the gate in UploadLocalSave, so the local save is not sent up again until a new check
    // or download opens it.
    canUpload = false;
}

// The events are static, so their subscribers outlive any one manager and would otherwise carry
// over from one test to the next.
void CloudManager::ResetForTests() {
    OnUploadSuccess.Clear();
    OnDownloadCloudInfo.Clear();
    OnCloudManagerSignIn.Clear();
    OnUploadDenied.Clear();
    OnConflictResolver.Clear();
    OnCloudError.Clear();
    CloudDifferenceManager::OnUpdateSave.Clear();
}

// ---- the conflict panel

ItemDifferenceView* AddDifferenceRow(eng::GameObject* parent, const std::string& icon, const std::string& value,
                                     const std::string& labelKey) {
    eng::GameObject* row = eng::GameObject::Create("ItemDifference", parent);
    auto* view = row->AddComponent<ItemDifferenceView>();
    view->icon = eng::GameObject::Create("Icon", row)->AddComponent<eng::Image>();
    view->icon->sprite = icon;
    view->differenceValue = eng::GameObject::Create("Value", row)->AddComponent<eng::Text>();
    // The value "12" with a label that reads "Gems" is shown as "x12 Gems".
    view->differenceValue->SetText("x" + value + " " + Localization::Get(labelKey));
    return view;
}

void RemoveRows(eng::GameObject* parent) {
    if (parent == nullptr) return;
    for (eng::GameObject* child : parent->Children()) {
        child->SetParent(nullptr, false);
        eng::Destroy(child);
    }
}

void CloudDifferenceManager::OnEnable() {
    if (keepCloudSaveButton != nullptr) keepCloudWatch = keepCloudSaveButton->onClick.Add([this] { KeepCloudSave(); });
    if (keepLocalDataButton != nullptr) keepLocalWatch = keepLocalDataButton->onClick.Add([this] { KeepLocalSave(); });
}

// The same null tests as in OnEnable: a button that was never assigned has no watch to remove.
void CloudDifferenceManager::OnDisable() {
    if (keepCloudSaveButton != nullptr) keepCloudSaveButton->onClick.Remove(keepCloudWatch);
    if (keepLocalDataButton != nullptr) keepLocalDataButton->onClick.Remove(keepLocalWatch);
}

void CloudDifferenceManager::ShowConflictsResolver() {
    gameObject()->SetActive(true);
    LocalData* localData = LocalData::Registered();
    if (localData != nullptr) localData->ReloadData();
    // Old rows go before new ones are added, so opening the panel twice does not show each item
    // twice.
    ClearContents();
    // Gives the reference below an empty list to bind to when there is no LocalData; it has to
    // stay in scope as long as local is used.
    const std::vector<CloudItemsData> none;
    const std::vector<CloudItemsData>& local = localData != nullptr ? localData->localDatas : none;
    if (cloudData != nullptr) {
        for (size_t i = 0; i < cloudData->cloudDatas.size(); ++i) {
            // Items are paired by position, not by GUID, and the cloud row borrows the local icon
            // because a downloaded item carries none. With three cloud items and two local ones,
            // the third row has an empty icon and uses its own lingroveID.
            const CloudItemsData* shown = i < local.size() ? &local[i] : nullptr;
            AddDifferenceRow(cloudDifferenceParent, shown ? shown->icon : "", cloudData->cloudDatas[i].value,
                             shown ? shown->lingroveID : cloudData->cloudDatas[i].lingroveID);
        }
    }
    for (const CloudItemsData& item : local) AddDifferenceRow(localDifferenceParent, item.icon, item.value, item.lingroveID);
}

void CloudDifferenceManager::KeepCloudSave() {
    if (CloudManager* manager = CloudManager::Registered()) manager->KeepCloudData();
    // Raised whatever KeepCloudData returned, so it tells listeners that a choice was made, not
    // that the cloud save was taken.
    OnUpdateSave.Invoke();
}

void CloudDifferenceManager::KeepLocalSave() {
    if (CloudManager* manager = CloudManager::Registered()) manager->KeepLocalData();
    // At this point the upload may still be under way; its outcome arrives through OnUploadSuccess
    // or OnCloudError.
    OnUpdateSave.Invoke();
}

void CloudDifferenceManager::ClearContents() {
    RemoveRows(localDifferenceParent);
    RemoveRows(cloudDifferenceParent);
}

}  // namespace bm
