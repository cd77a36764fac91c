#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "devtools/SnapShot.h"
#include "platform/engine/Component.h"

namespace bm {

// The cheat service. Here: restoring a save snapshot, which also moves the game clock to the
// snapshot's moment through the snapshot preferences.
class CheatsManager : public eng::Component {
public:
    static constexpr const char* SnapShotOriginalKey = "SnapShotOriginal";
    static constexpr const char* SnapShotRestoresKey = "SnapShotRestores";
    static constexpr const char* SnapShotsFolder = "SnapShots";

    // Writes the clock's snapshot preferences (restoring the "Present" snapshot made at the first
    // restore deletes them instead), replaces the save with the snapshot's and reloads the first scene.
    void RestoreSnapshot(const SnapShot& snapShot);

    static void ReloadScene();   // loads the scene of build index 0
    // "/SnapShots/" + file + ".txt" in the save folder; nothing for a name that leaves that folder.
    static std::optional<std::filesystem::path> SnapshotFile(std::string_view file);
    // "Snapshot_" + the date-time text with blanks as "T" and "/" and ":" as "-".
    static std::string SnapshotFileName(eng::DateTime time);

private:
    // A "trigger" snapshot of the present save, kept before the first restore.
    std::optional<SnapShot> MakePresentSnapshot();
};

}  // namespace bm
