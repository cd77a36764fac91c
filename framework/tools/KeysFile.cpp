/*
 * Loads the app keys resource into one record and hands out its fields as string references. Each
 * accessor goes through Get, which fills a process-wide cache under a mutex by calling Read; later
 * calls return the same record. A process state reset drops that record, so the next accessor
 * reads the resource again.
 */
#include "framework/tools/KeysFile.h"

#include <memory>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Resources.h"

namespace bm {

namespace {

// The file's members, by their names in the file.
struct AppKeys {
    std::string ProjectName;
    std::string DefaultShareText;
    std::string Ironsource_IOSNormal;
    std::string Ironsource_AndroidNormal;
    std::string Ironsource_IOSCoppa;
    std::string Ironsource_AndroidCoppa;
    std::string Admob_IOS;
    std::string Admob_Android;
    std::string Project_ID;
    std::string ShareURL;
    std::string IDGame;
    std::string CheatsPublicKey;
};
// A member of the wrong type is named in a warning, never its value.
ENG_RECORD(AppKeys, ProjectName, DefaultShareText, Ironsource_IOSNormal, Ironsource_AndroidNormal, Ironsource_IOSCoppa,
           Ironsource_AndroidCoppa, Admob_IOS, Admob_Android, Project_ID, ShareURL, IDGame,
           CheatsPublicKey);

AppKeys Read() {
    AppKeys read;
    const std::shared_ptr<const eng::Json> file = eng::Resources::LoadJson(KeysFile::ResourcePath);
    // A root that is not a JSON object counts as unreadable too. The caller then gets a record of
    // empty strings, not a failure.
    if (!file || !file->is_object()) {
        eng::Log::Error(std::string("<color=red>App keys file missing or unreadable: ") + KeysFile::ResourcePath +
                        "</color>");
        return read;
    }
    eng::RecordJson::Read(*file, read);
    return read;
}

struct Cache {
    // Guards the pointer below. The strings are read after the lock is released, which works
    // because the record is const once built.
    std::mutex mutex;
    // Null means not read yet. A failed read still stores a record, so the error is logged once
    // and not at each access.
    std::unique_ptr<const AppKeys> keys;
};

// A local static is built at first use, so it is ready whichever static initializer or thread asks
// first.
Cache& State() {
    static Cache cache;
    return cache;
}

// Read once per run; a new process (and each test) reads the file of its own data folder again.
[[maybe_unused]] const bool processStateReset = eng::ProcessState::AddReset("bm::KeysFile", [] {
    // References returned before this point refer to the destroyed record, so they must not be
    // kept across a reset.
    std::lock_guard lock(State().mutex);
    State().keys.reset();
});

const AppKeys& Get() {
    std::lock_guard lock(State().mutex);
    // Reading under the lock keeps two first callers from loading twice. The mutex is not
    // recursive, so Read must not call an accessor.
    if (!State().keys) State().keys = std::make_unique<const AppKeys>(Read());
    return *State().keys;
}

}  // namespace

const std::string& KeysFile::ProjectName() { return Get().ProjectName; }
const std::string& KeysFile::CheatsPublicKey() { return Get().CheatsPublicKey; }
const std::string& KeysFile::DefaultShareText() { return Get().DefaultShareText; }
const std::string& KeysFile::Ironsource_IOSNormal() { return Get().Ironsource_IOSNormal; }
const std::string& KeysFile::Ironsource_AndroidNormal() { return Get().Ironsource_AndroidNormal; }
const std::string& KeysFile::Ironsource_IOSCoppa() { return Get().Ironsource_IOSCoppa; }
const std::string& KeysFile::Ironsource_AndroidCoppa() { return Get().Ironsource_AndroidCoppa; }
const std::string& KeysFile::Admob_IOS() { return Get().Admob_IOS; }
const std::string& KeysFile::Admob_Android() { return Get().Admob_Android; }
const std::string& KeysFile::Project_ID() { return Get().Project_ID; }
const std::string& KeysFile::ShareURL() { return Get().ShareURL; }
const std::string& KeysFile::IDGame() { return Get().IDGame; }

}  // namespace bm
