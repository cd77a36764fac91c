#include "devtools/CheatsManager.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafePath.h"
#include "platform/engine/SceneManager.h"

namespace bm {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteClockPreferences(const SnapShot& snapShot) {
    eng::PlayerPrefs::SetString(NTimeManager::SnapShotDateTimeKey, snapShot.Timestamp().ToString());
    eng::PlayerPrefs::SetString(CheatsManager::SnapShotRestoresKey, snapShot.file);
    // The base clock, not the game time: the game clock runs on from this moment at the base clock's pace.
    eng::PlayerPrefs::SetString(NTimeManager::SnapShotRealTimeKey, TarnlowTime::Now().ToString());
}

// The four snapshot keys as they stood before a restore, to put back when it fails.
struct KeptPreferences {
    std::optional<std::string> dateTime, realTime, original, restores;
};

std::optional<std::string> Keep(const char* key) {
    if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
    return eng::PlayerPrefs::GetString(key);
}

KeptPreferences KeepPreferences() {
    return {Keep(NTimeManager::SnapShotDateTimeKey), Keep(NTimeManager::SnapShotRealTimeKey),
            Keep(CheatsManager::SnapShotOriginalKey), Keep(CheatsManager::SnapShotRestoresKey)};
}

void PutBack(const char* key, const std::optional<std::string>& value) {
    if (value) eng::PlayerPrefs::SetString(key, *value);
    else eng::PlayerPrefs::DeleteKey(key);
}

void PutBack(const KeptPreferences& kept) {
    PutBack(NTimeManager::SnapShotDateTimeKey, kept.dateTime);
    PutBack(NTimeManager::SnapShotRealTimeKey, kept.realTime);
    PutBack(CheatsManager::SnapShotOriginalKey, kept.original);
    PutBack(CheatsManager::SnapShotRestoresKey, kept.restores);
}

}  // namespace

std::optional<std::filesystem::path> CheatsManager::SnapshotFile(std::string_view file) {
    // The name comes with the snapshot record (downloads, imports): it must not leave the folder.
    return eng::SafePath::Resolve(eng::Application::PersistentDataPath() / SnapShotsFolder, std::string(file) + ".txt");
}

std::string CheatsManager::SnapshotFileName(eng::DateTime time) {
    std::string text = time.ToString();
    for (char& c : text) {
        if (c == ' ') c = 'T';
        else if (c == '/' || c == ':') c = '-';
    }
    return "Snapshot_" + text;
}

std::optional<SnapShot> CheatsManager::MakePresentSnapshot() {
    eng::Log::Info("Snapshot trigger");
    const eng::DateTime now = NTimeManager::CurrentTime();
    SnapShot present;
    present.timestamp = now.Ticks();
    present.file = SnapshotFileName(now);
    present.type = SnapShotType::trigger;
    present.name = "Present";
    present.os = "Android";
    present.version = eng::Application::Version();
    const std::optional<std::filesystem::path> file = SnapshotFile(present.file);
    std::error_code ec;
    if (!file || (std::filesystem::create_directories(file->parent_path(), ec), ec) ||
        !eng::SafePath::WriteFileAtomic(*file, SaveManager::MakeBackup())) {
        eng::Log::Error("<color=red>Snapshot of the present could not be written</color>");
        return std::nullopt;
    }
    return present;
}

void CheatsManager::RestoreSnapshot(const SnapShot& snapShot) {
    eng::Log::Info("Restoring snapshot of " + snapShot.Timestamp().ToString());
    // Read first: a snapshot that cannot be restored must leave the clock as it is.
    const std::optional<std::filesystem::path> file = SnapshotFile(snapShot.file);
    const std::optional<std::string> json = file ? ReadFile(*file) : std::nullopt;
    if (!json) {
        eng::Log::Error("<color=red>Snapshot file missing: " + snapShot.file + "</color>");
        return;
    }

    const KeptPreferences before = KeepPreferences();
    const bool hasOriginal = before.original.has_value();
    const bool backToPresent = hasOriginal && *before.original == snapShot.file;
    std::optional<std::filesystem::path> madePresent;
    if (backToPresent) {
        eng::PlayerPrefs::DeleteKey(NTimeManager::SnapShotDateTimeKey);
        eng::PlayerPrefs::DeleteKey(SnapShotOriginalKey);
        eng::PlayerPrefs::DeleteKey(SnapShotRestoresKey);
        eng::PlayerPrefs::DeleteKey(NTimeManager::SnapShotRealTimeKey);
    } else if (hasOriginal) {
        WriteClockPreferences(snapShot);
    } else {
        const std::optional<SnapShot> present = MakePresentSnapshot();
        // Without a way back to the present the restore would strand the tester: refuse.
        if (!present) return;
        madePresent = SnapshotFile(present->file);
        WriteClockPreferences(snapShot);
        eng::PlayerPrefs::SetString(SnapShotOriginalKey, present->file);
    }

    const eng::EventHandle reload = SaveManager::OnSaveRestoreBackUp().Add([] { ReloadScene(); });
    const bool restored = SaveManager::RestoreBackup(*json);
    SaveManager::OnSaveRestoreBackUp().Remove(reload);
    std::error_code ec;
    if (!restored) {
        // The save is the present one still: so must the clock be.
        eng::Log::Error("<color=red>Snapshot is not a readable save: " + snapShot.file + "</color>");
        PutBack(before);
        if (madePresent) std::filesystem::remove(*madePresent, ec);
        return;
    }
    // Only now: until the present save is back, its file is the only copy.
    if (backToPresent) std::filesystem::remove(*file, ec);
}

void CheatsManager::ReloadScene() { eng::SceneManager::LoadSceneAsync(0); }

}  // namespace bm
