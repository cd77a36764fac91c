#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/kit/Singleton.h"
#include "online/cloud/CloudData.h"
#include "online/cloud/CloudRecords.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {

class VariableBase;

// Mirrors the player's progress to the games service's saved game and back: downloads and
// compares after a sign-in, asks the player when the copies disagree, uploads on request.
class CloudManager : public Singleton<CloudManager> {
public:
    // A save that a choice replaced is kept beside the save, one file per replacement named by the
    // time it was made ("<prefix><UTC time>.json", "-2", "-3" ... within one second), never written
    // over: the local save a kept cloud copy replaced, and the cloud's save a kept local one replaced.
    static constexpr const char* ReplacedSavePrefix = "cloud_replaced_save-";
    static constexpr const char* ReplacedCloudCopyPrefix = "cloud_replaced_copy-";
    // The messages the account view shows for a failed read or write.
    static constexpr const char* ReadFailedKey = "on_cloud_read_failed";
    static constexpr const char* WriteFailedKey = "on_cloud_write_failed";

    std::optional<User> currentUser;
    CloudData* cloudData = nullptr;              // set in the scene
    CloudAvatarData* cloudAvatarData = nullptr;  // set in the scene
    std::vector<IDataCloud*> dataClouds;
    bool canUpload = false;
    bool saveChecked = false;
    // The scene a kept cloud save starts the game again from, so nothing in memory outlives it.
    int reloadSceneIndex = 0;

    static inline eng::Event<> OnUploadSuccess, OnDownloadCloudInfo, OnCloudManagerSignIn, OnUploadDenied;
    static inline eng::Event<CloudData*> OnConflictResolver;
    // A read or write failed: the localisation key of what to show.
    static inline eng::Event<const std::string&> OnCloudError;

    VariableBase* SaveDate() const;
    bool CanUpload() const { return canUpload; }
    void CanUpload(bool value) { canUpload = value; }
    bool SaveChecked() const { return saveChecked; }
    void SaveChecked(bool value) { saveChecked = value; }

    void Register(IDataCloud* component);
    void Unregister(IDataCloud* component);

    void DownloadPlayGamesData();
    void GetCurrentUser(bool) { DownloadPlayGamesData(); }
    // False when the downloaded envelope was refused.
    bool CheckSave();
    // False, with nothing applied, for an envelope that cannot be read or carries no "CloudData".
    bool SetDownloadedDataToLocal(const std::string& envelope);
    void UploadLocalSave();
    void UploadDataToCloud();
    // False when the cloud's save was not taken (it could not be read, or the local one could not be
    // kept aside first).
    bool KeepCloudData();
    // The player keeps this device's save over the cloud's: the cloud's is kept aside and the upload
    // starts a new save line, so the other devices on the old one are asked before they take it.
    void KeepLocalData();
    bool IsLogged() const;
    void DeleteUser();
    void AfterUserRemoved();

    // The kept-aside saves of one kind, by name.
    static std::vector<std::filesystem::path> KeptAside(const char* prefix);
    // Writes the text to a new kept-aside file; nothing when it could not be written.
    static std::optional<std::filesystem::path> KeepAside(const char* prefix, std::string_view text);

    static void ResetForTests();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    eng::EventHandle saveDateWatch{};
};

// One row of the conflict panel.
class ItemDifferenceView : public eng::Component {
public:
    eng::Image* icon = nullptr;
    eng::Text* differenceValue = nullptr;
};

// The conflict panel: both sides' shown values and the player's choice.
class CloudDifferenceManager : public eng::Component {
public:
    bm::CloudData* cloudData = nullptr;
    eng::GameObject* localDifferenceParent = nullptr;
    eng::GameObject* cloudDifferenceParent = nullptr;
    eng::Button* keepCloudSaveButton = nullptr;
    eng::Button* keepLocalDataButton = nullptr;

    static inline eng::Event<> OnUpdateSave;

    void ShowConflictsResolver();
    void KeepCloudSave();
    void KeepLocalSave();
    void ClearContents();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::EventHandle keepCloudWatch{}, keepLocalWatch{};
};

// A row under `parent`: the picture and "x" + value + " " + the localised label.
ItemDifferenceView* AddDifferenceRow(eng::GameObject* parent, const std::string& icon, const std::string& value,
                                     const std::string& labelKey);
void RemoveRows(eng::GameObject* parent);

}  // namespace bm
