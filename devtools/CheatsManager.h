#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/CheatMethods.h"
#include "devtools/SnapShot.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/services/HttpJob.h"
#include "platform/engine/Ref.h"
#include "services/QuarnToolManager.h"

namespace bm {

// One cheat bundle: saved-variable operations, then cheat operations, in order.
struct CheatBundle {
    std::vector<SaveManager::OperationOnVariable> Variables;
    std::vector<CheatMethodInvokeInfo> Methods;
    bool unreadable = false;   // not part of the record
    void OnWrongType(const char*) { unreadable = true; }
};
ENG_RECORD(CheatBundle, Variables, Methods);

// The cheat service: the cheat-menu button on the QA device, the use counts of redeemed cheats,
// the snapshot folders once the QA access cheat was redeemed, and restoring a save snapshot, which
// also moves the game clock to the snapshot's moment through the snapshot preferences.
// Main thread only.
class CheatsManager : public QuarnToolManager {
public:
    static constexpr const char* SnapShotOriginalKey = "SnapShotOriginal";
    static constexpr const char* SnapShotRestoresKey = "SnapShotRestores";
    static constexpr const char* SnapShotsFolder = "SnapShots";
    static constexpr const char* SnapShotsToAddFolder = "SnapShotsToAdd";
    static constexpr const char* SnapShotsStoreFile = "SHDB.txt";
    static constexpr const char* QAMenuKey = "QA_MENU";     // the identifier of the device that shows the button
    static constexpr const char* CheatUsesKey = "CEMS";     // JSON object: cheat name -> use count
    static constexpr const char* QAAccessCheat = "ñwarblequip";
    static constexpr const char* CheatsPopupName = "CheatsPopup";
    static constexpr const char* SubscribedKey = "dUIToServer";   // 1 once the cheats server took this device
    static constexpr const char* MaxSnapShotsKey = "MasSnapShots";
    static constexpr const char* TimeToSnapshotKey = "timeToSnapshot";
    static constexpr const char* LastSnapshotIdKey = "lastSnapshotID";
    static constexpr const char* BranchIdKey = "branchId";
    static constexpr const char* CurrentBranchIdKey = "currBranchId";
    static constexpr int32_t timeToSnapshotDefault = 0;
    static constexpr int32_t MaxDefault = 100;
    static constexpr const char* ClosedToolsToast = "Usa ñTrolleyDusk y ñWarbleQuip para acceder a las snapshots";

    static constexpr const char* ServerSettingsPath = "Cheats/CheatsServer";   // {"productionDomain": ...}

    // The cheats server's records.
    struct Response {
        int32_t success = 0;
        int32_t code = 0;
        std::string message;
        int32_t insertId = 0;
    };
    struct Device {
        std::string email, description, OS, resH, resW;
        float framerate = 0;
    };
    struct Macro {
        int32_t idMacro = 0;
        std::string name, description;
        Device device;
        std::string version, creationTime, macro;
        std::string ToString() const;   // the log line of the macro
    };
    struct MacroData {
        int32_t success = 0;
        int32_t code = 0;
        int32_t insertId = 0;
        std::optional<Macro> message;
    };

    struct Snapshot {
        int32_t idSnapshot = -1;
        std::string name, description;
        Device device;
        std::string version, creationTime, json;
    };
    struct SnapshotData {
        int32_t success = 0;
        int32_t code = 0;
        std::string message;
        int32_t insertId = 0;
        std::optional<Snapshot> bundle;
    };

    // The snapshot store: entries in the order added; open only while the tools are.
    struct SnapShotDB {
        std::vector<SnapShot> snapShot;
        std::string lastSnapshot;

        // A new automatic entry of the current branch, linked after the branch's last one (or after
        // the snapshot restored last, on a branch of its own), with `json` as its data file. None,
        // and no entry, when the data file cannot be written.
        std::optional<SnapShot> AddSnapshot(const std::string& json, SnapShotType type);
        // A finished entry as it is, without links; none when its data file cannot be written.
        std::optional<std::string> AddExternalSnapshot(const std::string& json, const SnapShot& data);
        // Takes the entry (the one with its file) out of the tree: its children take its parent,
        // whoever named it as next names its next, and its data file goes.
        void RemoveSnapshot(const SnapShot& snapshot);
        void RemoveSnapshot(size_t index);
        // Evicts the first unprotected root, its children becoming roots.
        void RemoveOldSnapshot();
        bool CheckSpace() const;
        // Whether its data file exists; an entry without one is removed.
        bool CheckSnapshotFile(const SnapShot& snapshot);
        const SnapShot* ExistServerSnapshot(int32_t serverID) const;
    };

    // Makes the menu button as a child of `parent` and has its button call `onClick` when clicked;
    // returns the button's object.
    using ButtonTemplate = std::function<eng::GameObject*(eng::GameObject& parent, std::function<void()> onClick)>;

    // Set in the scene: where the menu button goes, and how it is made.
    eng::Ref<eng::GameObject> MenuToShow;
    ButtonTemplate buttonTemplate;

    // Start-up: the menu button when "QA_MENU" holds this device's identifier, the use counts from
    // "CEMS", and the snapshot folders made (QA access cheat redeemed) or removed. Calling it again
    // leaves the service as one call does.
    void Init() override;

    // The entry of cheat bundles from outside (push message, cheats server, typed code): applied
    // only as the cheat gate allows (CheatGate). Off the QA device a bundle signed for this device
    // may only open the cheat menu. `channel` names the way it came in the one refusal line.
    void RedeemCheckedCheats(std::string_view channel, const std::string& bundle,
                             const std::optional<std::string>& signature, const std::optional<std::string>& cheat);

    // Applies a bundle that passed the gate: refused whole while it holds a "%%digit%%" placeholder
    // (long toast), else its variable operations, its cheat operations, and one use of `cheat`
    // when it is not empty.
    static void RedeemJSONCheats(const std::string& json, const std::optional<std::string>& cheat);
    // One more use of the cheat, stored under "CEMS"; the QA access cheat makes the snapshot folders.
    void AddCheatUses(std::string_view name);
    // A subscribed QA device: the QA access cheat redeemed and "dUIToServer" 1. `uses` receives
    // the counts stored under "CEMS".
    static bool CheckSubscribeMe(std::map<std::string, int32_t, std::less<>>& uses);
    // The first row of comma-separated fields, each trimmed; `cleanParameter` receives them joined
    // by ",". None for an empty text.
    static std::optional<std::vector<std::string>> CleanParameters(std::string_view parameter,
                                                                  std::string& cleanParameter);
    // The running service, none before Init or after it went.
    static CheatsManager* Instance();

    // The result line the cheat service sends to every section of the cheat menu.
    using NotifyCheatSystem = eng::Event<std::string>;
    static NotifyCheatSystem& OnResultNotifyCheatSystem();
    static void TriggerResultNotification(const std::string& message);

    // Makes the menu button under MenuToShow; one button at a time.
    void ShowButtonInMenu();
    void HideButtonMenu();
    // The menu button's action: the cheat menu popup, pushed on the popup stack; its accept and
    // close buttons pop it.
    void OpenCheatsMenu();
    eng::GameObject* Menu() const { return menu.Get(); }

    // How often the cheat was redeemed on this device; 0 when never.
    static int32_t GetCheatUses(std::string_view name);
    // Forgets every use count (the process start state).
    static void ResetForTests();

    // At least 1: with none allowed every new snapshot would evict the one before.
    static int32_t MaxSnapShots();
    static void SetMaxSnapShots(int32_t value);
    // Seconds between timed snapshots; 0, and so off, for a stored period below 0.
    static int32_t TimeToSnapshot();
    static void SetTimeToSnapshot(int32_t seconds);
    static int32_t GetSnapshotsCount();           // unprotected entries; 0 while the tools are closed
    static std::vector<SnapShot> GetAllSnapShots();
    static bool SnapshotToolsOpen() { return SHDB != nullptr; }
    static SnapShotDB* Store() { return SHDB.get(); }   // none while the tools are closed
    static bool SaveDB();                          // the store to "/SHDB.txt", whole
    // A snapshot of the save as last stored; none while the tools are closed.
    static std::optional<SnapShot> MakeSnapshot(SnapShotType type);
    static void RemoveSnapshot(const SnapShot& snapShot);
    void RestoreSnapshot(std::string_view file);
    // Replaces the save with `snap` and reloads, leaving snapshot keys and branches alone.
    static bool ApplySnap(const std::string& snap);
    // The timer: a snapshot every "timeToSnapshot" seconds (looks again every 30 s while 0).
    eng::Routine SaveSnapshot(SnapShotType type);

    static inline bool disableSnapShotsTimer = false;
    static eng::Event<>& OnSnapshotCreated();

    // The cheats server's base address (ending in "/api/v2/cheats"): the setting, or the address
    // given here (the development backend); empty when the build has none.
    static std::string Domain();
    static void UseServer(std::optional<std::string> domain);
    // Cheats server requests; nothing without a request core or a server.
    static void SubscribeMe(const std::string& username, bool disableTokenCheck);
    static void VerifyMe(const std::string& key, std::function<void()> onSuccess = nullptr,
                         std::function<void()> onError = nullptr);
    static void UploadMacro(const std::string& name, const std::string& descripcion, const std::optional<std::string>& macro,
                            eng::DateTime creationTime, std::function<void(int32_t)> onSuccess);
    static void DownloadMacro(int32_t idMacro, std::function<void(const Macro&)> onSuccess);
    // The answers; only a finished request counts, and only an HTTP success can report one.
    static void OnSusbcribedSuccess(const eng::HttpJob& request, const std::function<void()>& onSuccess,
                                    const std::function<void()>& onError);
    static void OnVerifiedSuccess(const eng::HttpJob& request, const std::function<void()>& onSuccess,
                                  const std::function<void()>& onError);
    static void OnUploadMacroSuccess(const eng::HttpJob& request, const std::function<void(int32_t)>& onSuccess);
    static void OnDownloadMacroSuccess(const eng::HttpJob& request, const std::function<void(const Macro&)>& onSuccess);
    // Snapshots on the server: an entry that has a server id is not sent again; a download that is
    // not a save is refused. A downloaded entry is protected, of type online, with the server's id.
    // True when the request went out, so that an answer event will come.
    static bool UploadSnapshot(const std::optional<SnapShot>& snapShot, std::optional<std::string> json = std::nullopt);
    static void DownloadSnapshot(const std::string& idSnapshotServer);
    static void OnUploadSuccess(const eng::HttpJob& request);
    static void OnDownloadSuccess(const eng::HttpJob& request, int32_t id);
    // Keeps a finished entry with its save text; with the tools closed, the toast instead.
    static void ReciveSnapshot(const std::string& json, const SnapShot& snapShotDefinition);
    // Every file put into "/SnapShotsToAdd" becomes a protected backup entry, and the file goes; a
    // file that cannot be read or kept stays where it is. Runs when the tools open.
    void AnalizePublicSnapshotsFolder();
    static eng::Event<int32_t>& OnUploadSetSuccess();
    static eng::Event<>& OnUploadSetFail();
    static eng::Event<>& OnUpdateSetSuccess();
    static eng::Event<>& OnUpdateSetFail();
    static eng::Event<>& OnDownloadSetSuccess();
    static eng::Event<>& OnDownloadSetFail();
    static std::string DeviceDescription();   // model and name
    static int32_t RefreshRate();

    // Writes the clock's snapshot preferences (restoring the "Present" snapshot made at the first
    // restore deletes them instead), replaces the save with the snapshot's and reloads the first scene.
    void RestoreSnapshot(const SnapShot& snapShot);

    static void ReloadScene();   // loads the scene of build index 0
    // "/SnapShots/" + file + ".txt" in the save folder; nothing for a name that leaves that folder.
    static std::optional<std::filesystem::path> SnapshotFile(std::string_view file);
    // "Snapshot_" + the date-time text with blanks as "T" and "/" and ":" as "-".
    static std::string SnapshotFileName(eng::DateTime time);

protected:
    void OnDestroy() override;

private:
    void OpenSnapshotTools();
    static void CloseSnapshotTools();

    eng::RoutineHandle SaveSnapCoroutine;
    static inline std::unique_ptr<SnapShotDB> SHDB;

    eng::Ref<eng::GameObject> menu;   // the button while it shows
    static inline eng::Ref<CheatsManager> pushedCheatsOwner;   // whose entry takes pushed bundles
    static std::map<std::string, int32_t, std::less<>> cheats;
};

ENG_RECORD(CheatsManager::SnapShotDB, snapShot, lastSnapshot);
ENG_RECORD(CheatsManager::Response, success, code, message, insertId);
ENG_RECORD(CheatsManager::Device, email, description, OS, resH, resW, framerate);
ENG_RECORD(CheatsManager::Macro, idMacro, name, description, device, version, creationTime, macro);
ENG_RECORD(CheatsManager::MacroData, success, code, insertId, message);
ENG_RECORD(CheatsManager::Snapshot, idSnapshot, name, description, device, version, creationTime, json);
ENG_RECORD(CheatsManager::SnapshotData, success, code, message, insertId, bundle);

}  // namespace bm
