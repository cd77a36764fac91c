#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/CheatMethods.h"
#include "devtools/SnapShot.h"
#include "framework/save/SaveManager.h"
#include "platform/engine/Component.h"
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
    // A "trigger" snapshot of the present save, kept before the first restore.
    std::optional<SnapShot> MakePresentSnapshot();

    eng::Ref<eng::GameObject> menu;   // the button while it shows
    static inline eng::Ref<CheatsManager> pushedCheatsOwner;   // whose entry takes pushed bundles
    static std::map<std::string, int32_t, std::less<>> cheats;
};

}  // namespace bm
