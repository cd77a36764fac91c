/*
 * Applies cheat bundles that arrive as JSON, counts the use of each named cheat, and keeps a tree
 * of save snapshots that a tester can restore. A pushed bundle goes through CheatGate, is parsed,
 * has its variables assimilated and its operations invoked, and is then counted in a map stored in
 * PlayerPrefs. The presence of the QA access cheat in that map opens the snapshot tools. Open
 * tools mean a non-null SHDB, the in-memory list whose entries point at one data file each; the
 * snapshot methods test it before they work. Restoring swaps the save, the clock keys and the
 * branch numbers together, and undoes all three when the save is refused.
 */
#include "devtools/CheatsManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include "devtools/CheatGate.h"
#include "devtools/DevtoolsTemplateTypes.h"
#include "devtools/RirezururizediCheats.h"
#include "framework/tools/CsvReader.h"
#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "framework/save/SaveManager.h"
#include "online/backend/PushedCheats.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafePath.h"
#include "platform/engine/SceneManager.h"
#include "services/Quarn.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/PopupNavigationController.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::CheatsManager", [] { bm::CheatsManager::ResetForTests(); });

}  // namespace

namespace bm {

// Shared by all managers, so the counts outlive any one of them. The transparent comparator lets a
// string_view be looked up without building a string.
std::map<std::string, int32_t, std::less<>> CheatsManager::cheats;

namespace {

// Binary mode keeps the bytes as they were written. Nothing means the file could not be opened,
// while an empty file may still give an empty text.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets three of the four snapshot keys. SnapShotOriginalKey is left to RestoreSnapshot, as it must
// keep naming the first present when one restore follows another.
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

// Tells an absent key from one holding an empty text, so that PutBack can delete the first and
// rewrite the second.
std::optional<std::string> Keep(const char* key) {
    if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
    return eng::PlayerPrefs::GetString(key);
}

KeptPreferences KeepPreferences() {
    // The order must be that of the members of KeptPreferences: all four have the same type, so a
    // swapped pair would still compile and put values back under the wrong keys.
    return {Keep(NTimeManager::SnapShotDateTimeKey), Keep(NTimeManager::SnapShotRealTimeKey),
            Keep(CheatsManager::SnapShotOriginalKey), Keep(CheatsManager::SnapShotRestoresKey)};
}

// Deletes a key that was absent before, since Init and RestoreSnapshot go by whether a key exists
// and not only by its text.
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

// The use counts stored under "CEMS"; nothing when the text is not a JSON object of 32-bit integers.
std::optional<std::map<std::string, int32_t, std::less<>>> ParseCheatUses(const std::string& text) {
    const std::optional<eng::Json> json = eng::ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    std::map<std::string, int32_t, std::less<>> uses;
    for (const auto& [name, count] : json->items()) {
        if (!count.is_number_integer()) return std::nullopt;
        // An unsigned number is compared as uint64_t first: one above INT64_MAX would turn
        // negative as int64_t and could seem to fit.
        const bool fits = count.is_number_unsigned() ? count.get<uint64_t>() <= INT32_MAX
                                                     : count.get<int64_t>() >= INT32_MIN && count.get<int64_t>() <= INT32_MAX;
        if (!fits) return std::nullopt;
        uses.emplace(name, static_cast<int32_t>(count.get<int64_t>()));
    }
    return uses;
}

void MakeSnapshotFolders() {
    const std::filesystem::path root = eng::Application::PersistentDataPath();
    for (const char* folder : {CheatsManager::SnapShotsToAddFolder, CheatsManager::SnapShotsFolder}) {
        std::error_code ec;
        // A folder that exists already sets no error, so this can run at each opening of the
        // tools.
        std::filesystem::create_directories(root / folder, ec);
        if (ec) eng::Log::Error("Snapshot folder could not be made: " + (root / folder).string() + " (" + ec.message() + ")");
    }
}

// Without the QA access cheat nothing of the snapshot tools may stay on the device.
void RemoveSnapshotFolders() {
    const std::filesystem::path root = eng::Application::PersistentDataPath();
    for (const char* entry :
         {CheatsManager::SnapShotsToAddFolder, CheatsManager::SnapShotsFolder, CheatsManager::SnapShotsStoreFile}) {
        std::error_code ec;
        // A missing path is no error for remove_all, so a device that never had the tools passes
        // through here without a log line.
        std::filesystem::remove_all(root / entry, ec);
        if (ec) eng::Log::Error("Snapshot files could not be removed: " + (root / entry).string() + " (" + ec.message() + ")");
    }
}

}  // namespace

// The push handler is registered before the stored counts are read, so the early return for
// unreadable counts still leaves pushed cheats and the menu button working.
void CheatsManager::Init() {
    const eng::Ref<CheatsManager> self(this);
    pushedCheatsOwner = self;
    PushedCheats::Register([self](const std::string& bundle, const std::optional<std::string>& cheatCounter,
                                  const std::optional<std::string>& signature) {
        // The handler holds a Ref rather than a plain pointer and does nothing once the manager is
        // gone. It receives the counter before the signature, while RedeemCheckedCheats takes the
        // signature first; both have the same type, so the compiler would not notice a swap.
        if (CheatsManager* manager = self.Get()) manager->RedeemCheckedCheats("push message", bundle, signature, cheatCounter);
    });

    // The stored value has to equal this device's identifier, so preferences carried over to
    // another device do not bring the button along.
    if (eng::PlayerPrefs::HasKey(QAMenuKey) &&
        eng::PlayerPrefs::GetString(QAMenuKey) == eng::DeviceInfo::UniqueIdentifier())
        ShowButtonInMenu();

    if (eng::PlayerPrefs::HasKey(CheatUsesKey)) {
        std::optional<std::map<std::string, int32_t, std::less<>>> uses =
            ParseCheatUses(eng::PlayerPrefs::GetString(CheatUsesKey));
        if (!uses) {
            eng::Log::Error("<color=red>Cheat uses (CEMS) could not be read; starting without them</color>");
            cheats.clear();
            // Unreadable counts say nothing about the QA access cheat: the snapshots (a restored
            // tester's only way back to the present save) stay where they are.
            return;
        }
        cheats = std::move(*uses);
    }

    // Presence alone decides, not the count. With no stored counts at all the map is searched as
    // it stands.
    if (cheats.find(QAAccessCheat) != cheats.end()) {
        OpenSnapshotTools();
    } else {
        CloseSnapshotTools();
        RemoveSnapshotFolders();
    }
}

void CheatsManager::OnDestroy() {
    // A manager that was replaced by a later Init must not unregister the handler of its
    // successor.
    if (pushedCheatsOwner.Get() != this) return;
    pushedCheatsOwner = nullptr;
    PushedCheats::Register(nullptr);
}

CheatsManager* CheatsManager::Instance() { return pushedCheatsOwner.Get(); }

namespace {

// The "%%" digit "%%" marks of parameters the tester did not give, in order.
std::vector<std::string> MissingParameters(std::string_view text) {
    std::vector<std::string> found;
    for (size_t i = 0; i + 5 <= text.size();) {
        // The loop bound keeps i + 4 inside the text for all three tests. The cast is needed
        // because isdigit is undefined for negative char values, which bytes of UTF-8 text can
        // have.
        const bool mark = text.compare(i, 2, "%%") == 0 && std::isdigit(static_cast<unsigned char>(text[i + 2])) &&
                          text.compare(i + 3, 2, "%%") == 0;
        if (!mark) {
            ++i;
            continue;
        }
        found.emplace_back(text.substr(i, 5));
        i += 5;
    }
    return found;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
    return joined;
}

// True only for a bundle without variables whose single operation is OpenCheatsPopup of
// RirezururizediCheats. An identifier that finds no class or operation gives false, and so does a
// second operation beside the right one.
bool OpensTheCheatMenuOnly(const CheatBundle& bundle) {
    if (!bundle.Variables.empty() || bundle.Methods.size() != 1) return false;
    const CheatMethodInvokeInfo& only = bundle.Methods.front();
    const CheatClass* cheatClass = only.GetClassType();
    const CheatMethod* method =
        cheatClass == nullptr ? nullptr : CheatSystemUtility::GetMethodInfoByGuid(*cheatClass, only.methodGUID);
    // Classes are compared by address, which requires Class() to return the same object that the
    // registry holds.
    return cheatClass == &RirezururizediCheats::Class() && method != nullptr && method->name == "OpenCheatsPopup";
}

}  // namespace

// Runs a bundle only as far as the gate's verdict goes. Accepted applies all of it and counts it;
// SignedNotQA at most opens the menu, by a direct call that neither invokes the bundle's
// operations nor counts a use.
void CheatsManager::RedeemCheckedCheats(std::string_view channel, const std::string& bundle,
                                        const std::optional<std::string>& signature,
                                        const std::optional<std::string>& cheat) {
    switch (CheatGate::Check(channel, bundle, cheat, signature)) {
        case CheatGate::Verdict::Refused: return;
        case CheatGate::Verdict::Accepted: RedeemJSONCheats(bundle, cheat); return;
        case CheatGate::Verdict::SignedNotQA: {
            // How a tester's device becomes the QA device: the menu's toggle writes "QA_MENU".
            const std::optional<CheatBundle> read = eng::RecordJson::FromJson<CheatBundle>(bundle);
            if (read && !read->unreadable && OpensTheCheatMenuOnly(*read)) {
                eng::Log::Info("A signed cheat bundle opens the cheat menu");
                RirezururizediCheats::OpenCheatsPopup();
            }
            return;
        }
    }
}

// Checks everything it can before the first change: an unreadable bundle or an unfilled mark ends
// the call with nothing applied or counted. It does not ask the gate itself, so a caller with a
// bundle from outside has to go through RedeemCheckedCheats.
void CheatsManager::RedeemJSONCheats(const std::string& json, const std::optional<std::string>& cheat) {
    const std::optional<CheatBundle> bundle = eng::RecordJson::FromJson<CheatBundle>(json);
    if (!bundle || bundle->unreadable) {
        eng::Log::Error("The cheat bundle is not readable; nothing was applied");
        return;
    }
    eng::Log::Info("Success");
    // Searches the raw text rather than the parsed bundle, so a mark is found wherever it stands,
    // in a variable as well as in an operation's argument.
    const std::vector<std::string> missing = MissingParameters(json);
    const std::string name = cheat.value_or("");
    if (!missing.empty()) {
        const std::string text = "Missing parameters: " + Joined(missing) + " in the cheat " + name;
        eng::NativeUi::Current()->Toast(text, true);
        eng::Log::Info(text);
        return;
    }
    SaveManager::OperationsOnVariables operations;
    operations.Variables = bundle->Variables;
    SaveManager::VariablesAssimilation(operations);
    // Runs after the variables are assimilated, in bundle order. Invoke returns no result, so a
    // refused operation does not stop the ones after it, and the use is counted all the same.
    for (const CheatMethodInvokeInfo& method : bundle->Methods) CheatMethodInvoker::Invoke(method);
    if (name.empty()) return;
    if (CheatsManager* service = Instance()) service->AddCheatUses(name);
    else eng::Log::Warning("No cheat service counts the use of " + name);
}

// Updates the map first and then stores the whole of it as one JSON object, the form
// ParseCheatUses reads back.
void CheatsManager::AddCheatUses(std::string_view name) {
    const auto found = cheats.find(name);
    if (found == cheats.end()) cheats.emplace(std::string(name), 1);
    else if (found->second < INT32_MAX) ++found->second;
    eng::Json json = eng::Json::object();
    for (const auto& [cheatName, count] : cheats) json[cheatName] = count;
    // Makes the first use of the QA access cheat take effect at once, not only at the next Init.
    // With SHDB present the tools are open already and need no second opening.
    if (cheats.find(QAAccessCheat) != cheats.end() && !SHDB) OpenSnapshotTools();
    eng::PlayerPrefs::SetString(CheatUsesKey, json.dump());
}

// Reads the stored counts, not the ones in memory. Once they parse, uses stays filled even when
// the answer is false for want of the QA access cheat or the subscription; in the earlier failures
// it is empty.
bool CheatsManager::CheckSubscribeMe(std::map<std::string, int32_t, std::less<>>& uses) {
    uses.clear();
    if (!eng::PlayerPrefs::HasKey(CheatUsesKey)) return false;
    std::optional<std::map<std::string, int32_t, std::less<>>> read = ParseCheatUses(eng::PlayerPrefs::GetString(CheatUsesKey));
    if (!read) return false;
    uses = std::move(*read);
    if (uses.find(QAAccessCheat) == uses.end()) return false;
    return eng::PlayerPrefs::GetInt(SubscribedKey, 0) == 1;
}

// Takes the first CSV row, trims each field and joins the fields again with commas. Fields " 12 "
// and "x " give {"12", "x"} and the clean text "12,x". An empty parameter gives nothing, while a
// text without rows gives an empty list.
std::optional<std::vector<std::string>> CheatsManager::CleanParameters(std::string_view parameter,
                                                                       std::string& cleanParameter) {
    cleanParameter.clear();
    if (parameter.empty()) return std::nullopt;
    const std::vector<CsvReader::Row> rows = CsvReader::Parse(parameter);
    std::vector<std::string> fields = rows.empty() ? std::vector<std::string>{} : rows.front();
    for (std::string& field : fields) {
        const size_t first = field.find_first_not_of(" \t\r\n");
        const size_t last = field.find_last_not_of(" \t\r\n");
        // A field of white space alone has no first character to keep and becomes empty. When
        // first is found, last is too, so the length is at least 1.
        field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
    }
    cleanParameter = Joined(fields);
    return fields;
}

void CheatsManager::ShowButtonInMenu() {
    // A second button would be one that HideButtonMenu can no longer take away.
    if (menu) return;
    if (!MenuToShow || !buttonTemplate) {
        eng::Log::Error("Cheat menu button has no place or no template");
        return;
    }
    const eng::Ref<CheatsManager> self(this);
    // The button can outlive this manager, so its action holds a Ref and checks it before opening
    // the menu.
    menu = buttonTemplate(*MenuToShow, [self] {
        if (self) self->OpenCheatsMenu();
    });
}

void CheatsManager::HideButtonMenu() {
    if (menu) eng::Destroy(menu.Get());
    // Now, not at the destroy pass: a button shown again in this frame is a new one.
    menu.Reset();
}

void CheatsManager::OpenCheatsMenu() {
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups == nullptr) {
        eng::Log::Warning("Cheat menu is not available");
        return;
    }
    RegisterDevtoolsTemplateTypes();
    ModalWithClosePopup* popup = popups->GetPopup<ModalWithClosePopup>(CheatsPopupName);
    if (popup == nullptr) return;
    const eng::Ref<PopupNavigationController> stack(popups);
    // Accepting and closing both take one item off the navigation stack. The controller is held by
    // Ref, as the popup may call back after the controller is gone.
    auto pop = [stack] {
        if (stack) stack->PopNavigationItem();
    };
    popup->SetOnAccept(pop);
    popup->SetonClose(pop);
    popups->PushNavigationItem(popup);
}

// A local static is built at first use, so other static objects can subscribe during start-up
// whatever the order in which they are initialised.
CheatsManager::NotifyCheatSystem& CheatsManager::OnResultNotifyCheatSystem() {
    static NotifyCheatSystem notify;
    return notify;
}

void CheatsManager::TriggerResultNotification(const std::string& message) {
    if (!OnResultNotifyCheatSystem().Empty()) OnResultNotifyCheatSystem().Invoke(message);
}

int32_t CheatsManager::GetCheatUses(std::string_view name) {
    const auto found = cheats.find(name);
    return found == cheats.end() ? 0 : found->second;
}

void CheatsManager::ResetForTests() {
    cheats.clear();
    SHDB.reset();
    disableSnapShotsTimer = false;
}

// Gives the path of an entry's data file, or nothing when the name does not resolve inside the
// snapshots folder. Reading, writing and deleting all go through here, so the ".txt" suffix is
// added in this one place and is not part of SnapShot::file.
std::optional<std::filesystem::path> CheatsManager::SnapshotFile(std::string_view file) {
    // The name comes with the snapshot record (downloads, imports): it must not leave the folder.
    return eng::SafePath::Resolve(eng::Application::PersistentDataPath() / SnapShotsFolder, std::string(file) + ".txt");
}

// Replaces the characters that would split or trouble a file name. A time text of "03/05/2024
// 14:07:09" becomes "Snapshot_03-05-2024T14-07-09".
std::string CheatsManager::SnapshotFileName(eng::DateTime time) {
    std::string text = time.ToString();
    for (char& c : text) {
        if (c == ' ') c = 'T';
        else if (c == '/' || c == ':') c = '-';
    }
    return "Snapshot_" + text;
}

// ---- snapshot tools

namespace {

const char* TypeName(SnapShotType type) {
    switch (type) {
        case SnapShotType::time: return "time";
        case SnapShotType::trigger: return "trigger";
        case SnapShotType::demand: return "demand";
        case SnapShotType::online: return "online";
        case SnapShotType::backup: return "backup";
    }
    // Reached only by a number that matches none of the named types.
    return "?";
}

std::filesystem::path StoreFile() { return eng::Application::PersistentDataPath() / CheatsManager::SnapShotsStoreFile; }

// A branch number; a missing one is written as 0 when read.
int32_t BranchPreference(const char* key) {
    if (!eng::PlayerPrefs::HasKey(key)) eng::PlayerPrefs::SetInt(key, 0);
    return eng::PlayerPrefs::GetInt(key, 0);
}

bool WriteSnapshotFile(const std::string& file, const std::string& json) {
    const std::optional<std::filesystem::path> path = CheatsManager::SnapshotFile(file);
    std::error_code ec;
    // The comma expression yields ec, not the result of create_directories, because that result is
    // false for a folder that exists already. The write is tried only when the name resolved and
    // the folder is there.
    if (!path || (std::filesystem::create_directories(path->parent_path(), ec), ec) ||
        !eng::SafePath::WriteFileAtomic(*path, json)) {
        eng::Log::Error("<color=red>Snapshot file could not be written: " + file + "</color>");
        return false;
    }
    return true;
}

void DeleteSnapshotFile(const std::string& file) {
    const std::optional<std::filesystem::path> path = CheatsManager::SnapshotFile(file);
    std::error_code ec;
    // A failure is ignored on purpose of the callers' flow: the entry leaves the list whether or
    // not its file could be deleted.
    if (path) std::filesystem::remove(*path, ec);
}

void ClosedToolsRefusal() {
    eng::NativeUi::Current()->Toast(CheatsManager::ClosedToolsToast, false);
    eng::Log::Info(CheatsManager::ClosedToolsToast);
}

}  // namespace

eng::Event<>& CheatsManager::OnSnapshotCreated() {
    static eng::Event<> created;
    return created;
}

// Clamped on reading as well as on setting, so a stored 0 still gives 1 and CheckSpace can find
// room in a list without unprotected entries.
int32_t CheatsManager::MaxSnapShots() { return std::max(1, eng::PlayerPrefs::GetInt(MaxSnapShotsKey, MaxDefault)); }
void CheatsManager::SetMaxSnapShots(int32_t value) { eng::PlayerPrefs::SetInt(MaxSnapShotsKey, std::max(1, value)); }
// A period below 0 would take a snapshot every frame.
int32_t CheatsManager::TimeToSnapshot() {
    return std::max(0, eng::PlayerPrefs::GetInt(TimeToSnapshotKey, timeToSnapshotDefault));
}
// 0 is a valid value and means that no timed snapshots are taken; a negative one is stored as 0.
void CheatsManager::SetTimeToSnapshot(int32_t seconds) { eng::PlayerPrefs::SetInt(TimeToSnapshotKey, std::max(0, seconds)); }

// Counts the entries that fall under the MaxSnapShots limit. Important ones are left out here just
// as in CheckSpace.
int32_t CheatsManager::GetSnapshotsCount() {
    if (!SHDB) return 0;
    return static_cast<int32_t>(
        std::count_if(SHDB->snapShot.begin(), SHDB->snapShot.end(), [](const SnapShot& s) { return !s.important; }));
}

// Returns a copy, so a caller can go through it while entries are added or removed.
std::vector<SnapShot> CheatsManager::GetAllSnapShots() { return SHDB ? SHDB->snapShot : std::vector<SnapShot>{}; }

bool CheatsManager::SaveDB() {
    if (!SHDB) return false;
    if (eng::SafePath::WriteFileAtomic(StoreFile(), eng::RecordJson::ToJson(*SHDB))) return true;
    eng::Log::Error("<color=red>Snapshot store could not be written: " + StoreFile().string() + "</color>");
    return false;
}

// Leaves the tools open with the stored list, or with an empty one when there is no store file.
// Calling it again keeps the loaded list, but looks at the import folder once more.
void CheatsManager::OpenSnapshotTools() {
    MakeSnapshotFolders();
    if (!SHDB) {
        SHDB = std::make_unique<SnapShotDB>();
        if (const std::optional<std::string> text = ReadFile(StoreFile())) {
            std::optional<SnapShotDB> read = eng::RecordJson::FromJsonStrict<SnapShotDB>(*text);
            if (read) {
                *SHDB = std::move(*read);
            } else {
                // Never written over: the entries it lists are the testers' only way to them.
                std::string error;
                const std::optional<std::filesystem::path> aside = eng::SafePath::MoveAside(StoreFile(), error);
                eng::Log::Error("<color=red>Snapshot store could not be read; " +
                                (aside ? "it is kept as " + aside->filename().string() : "and not kept aside: " + error) +
                                "</color>");
                // With the unreadable store still in its place, an open SHDB would write over it
                // at the next SaveDB. Closing the tools prevents that.
                if (!aside) {
                    SHDB.reset();
                    return;
                }
            }
        }
    }
    AnalizePublicSnapshotsFolder();
    // Started only when no earlier timer is running; two of them would take twice the snapshots.
    if (SaveSnapCoroutine.Done()) SaveSnapCoroutine = StartRoutine(SaveSnapshot(SnapShotType::time));
}

namespace {

// A file's creation time on this device's clock; its last change where the file system keeps none.
std::optional<eng::DateTime> CreationTime(const std::filesystem::path& file) {
    struct statx info {};
    if (::statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return std::nullopt;
    // The mask tells which fields were really filled in, since a file system may leave out the
    // creation time although it was asked for.
    const struct statx_timestamp stamp = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_mtime;
    // One tick is 100 ns, hence the division: 250,000,000 ns add 2,500,000 ticks to those of the
    // whole seconds.
    const int64_t ticks = stamp.tv_sec * eng::TimeSpan::TicksPerSecond + stamp.tv_nsec / 100;
    const eng::DateTime utc = eng::DateTime(1970, 1, 1, 0, 0, 0, eng::DateTimeKind::Utc).AddTicks(ticks);
    return (utc + eng::DeviceClock::UtcOffset()).SpecifyKind(eng::DateTimeKind::Local);
}

}  // namespace

void CheatsManager::AnalizePublicSnapshotsFolder() {
    if (!SHDB) {
        eng::Log::Info("Snapshot database not initialized");
        return;
    }
    const std::filesystem::path folder = eng::Application::PersistentDataPath() / SnapShotsToAddFolder;
    std::error_code ec;
    // The listing is gathered before any file is handled, because the loop below deletes from the
    // same folder.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    // One order on every device: the listing's own order is the file system's.
    std::sort(files.begin(), files.end());
    bool added = false;
    for (const std::filesystem::path& path : files) {
        const std::optional<std::string> json = ReadFile(path);
        const std::optional<eng::DateTime> created = CreationTime(path);
        if (!json || !created) {
            eng::Log::Error("<color=red>Snapshot to import could not be read: " + path.filename().string() + "</color>");
            continue;
        }
        const std::string name = path.filename().string();
        SnapShot entry;
        entry.timestamp = created->Ticks();
        entry.branch = BranchPreference(CurrentBranchIdKey);
        entry.file = name;
        // The same file name imported again must not take the earlier import's data file.
        for (int n = 2; std::any_of(SHDB->snapShot.begin(), SHDB->snapShot.end(),
                                    [&](const SnapShot& s) { return s.file == entry.file; });
             ++n)
            entry.file = name + "-" + std::to_string(n);
        entry.type = SnapShotType::backup;
        entry.author = "manual backup";
        entry.name = name;
        entry.description = "backup " + created->ToString();
        // Keeps the import out of the limit and out of reach of RemoveOldSnapshot, which passes
        // over important entries.
        entry.important = true;
        entry.version = eng::Application::Version();
        entry.os = "???";
        if (!SHDB->AddExternalSnapshot(*json, entry)) continue;   // kept in the folder for the next try
        added = true;
        // The source goes only after its content was written as a data file; before that it may be
        // the only copy.
        std::filesystem::remove(path, ec);
        if (ec) eng::Log::Error("Imported snapshot could not be removed from the import folder: " + name);
    }
    // The store is written once for the whole batch, as AddExternalSnapshot does not save the list
    // itself.
    if (added) SaveDB();
}

// Drops the list from memory without saving or deleting anything on disk. From then on the tools'
// null checks turn calls away.
void CheatsManager::CloseSnapshotTools() { SHDB.reset(); }

// Runs until it is stopped, and takes the first snapshot at once when the period is not 0. The
// period is read anew each round, so a change counts from the next one; while it is 0 the setting
// is looked at every 30 seconds.
eng::Routine CheatsManager::SaveSnapshot(SnapShotType type) {
    while (true) {
        const int32_t period = TimeToSnapshot();
        if (period != 0 && !disableSnapShotsTimer) MakeSnapshot(type);
        co_await eng::WaitForSeconds{period == 0 ? 30.f : static_cast<float>(period)};
    }
}

std::optional<SnapShot> CheatsManager::MakeSnapshot(SnapShotType type) {
    if (!SHDB) {
        eng::Log::Info("Snapshot database not initialized");
        return std::nullopt;
    }
    // Raised before the backup is made, so a listener finds neither the new entry nor its file
    // yet, and it is raised even if the write then fails.
    OnSnapshotCreated().Invoke();
    eng::Log::Info(std::string("Snapshot ") + TypeName(type));
    std::optional<SnapShot> made = SHDB->AddSnapshot(SaveManager::MakeBackup(), type);
    SaveDB();
    return made;
}

// Links the new entry into the tree. With A as the last of branch 0, a new B gets prevFile A, and
// A gets nextFile B. If A is then restored and play moves to branch 1, its first snapshot C also
// gets prevFile A, while A.nextFile goes on naming B.
std::optional<SnapShot> CheatsManager::SnapShotDB::AddSnapshot(const std::string& json, SnapShotType type) {
    // Room is made before the search below, because erasing an entry would leave branchLast
    // pointing at the wrong place.
    if (!CheckSpace()) RemoveOldSnapshot();
    const int32_t branch = BranchPreference(CurrentBranchIdKey);
    SnapShot* branchLast = nullptr;
    // New entries are appended, so the last match in the list is the newest of the branch.
    for (SnapShot& entry : snapShot)
        if (entry.branch == branch) branchLast = &entry;
    if (branchLast) lastSnapshot = branchLast->file;
    else lastSnapshot = branch != 0 ? eng::PlayerPrefs::GetString(SnapShotRestoresKey, "") : "";

    const eng::DateTime now = NTimeManager::CurrentTime();
    const int32_t listId = eng::PlayerPrefs::GetInt(LastSnapshotIdKey, 0);
    SnapShot made;
    made.timestamp = now.Ticks();
    made.branch = branch;
    made.name = "Snapshot-" + std::to_string(branch) + "-" + std::to_string(listId);
    made.os = "Android";
    made.file = SnapshotFileName(now);
    // Two snapshots within one tick would share a data file: the second one's name tells them apart.
    if (std::any_of(snapShot.begin(), snapShot.end(), [&](const SnapShot& s) { return s.file == made.file; }))
        made.file += "-" + std::to_string(listId);
    made.type = type;
    made.prevFile = lastSnapshot;
    made.version = eng::Application::Version();
    // The data file first: an entry without one would be a dead link in the tree.
    if (!WriteSnapshotFile(made.file, json)) return std::nullopt;
    // Copied before push_back, which may move the list's storage and leave branchLast dangling.
    const std::string formerLast = branchLast ? branchLast->file : std::string();
    snapShot.push_back(made);
    // The number is used up only once the data file is written, so a failed attempt leaves no gap.
    // It runs on across branches.
    eng::PlayerPrefs::SetInt(LastSnapshotIdKey, listId + 1);
    if (!formerLast.empty()) {
        lastSnapshot = made.file;
        for (SnapShot& entry : snapShot)
            if (entry.file == formerLast) entry.nextFile = made.file;
    } else {
        lastSnapshot.clear();
    }
    return made;
}

// The caller must supply a file name that no entry has yet, or the write would replace that
// entry's data. The links are taken as given in data, and the list is not saved here.
std::optional<std::string> CheatsManager::SnapShotDB::AddExternalSnapshot(const std::string& json, const SnapShot& data) {
    if (!CheckSpace()) RemoveOldSnapshot();
    if (!WriteSnapshotFile(data.file, json)) return std::nullopt;
    snapShot.push_back(data);
    return data.file;
}

// Closes the gap in the chain. In A, B, C, removing B gives C the prevFile A and A the nextFile C.
// An entry that is no longer listed still has its file deleted and the links to it mended.
void CheatsManager::SnapShotDB::RemoveSnapshot(const SnapShot& snapshot) {
    const SnapShot removed = snapshot;   // may be an entry of this very list
    for (SnapShot& entry : snapShot) {
        if (entry.prevFile == removed.file) entry.prevFile = removed.prevFile;
        // Also without children: a predecessor must not keep naming a file that is gone.
        if (entry.nextFile == removed.file) entry.nextFile = removed.nextFile;
    }
    DeleteSnapshotFile(removed.file);
    const auto found = std::find_if(snapShot.begin(), snapShot.end(), [&](const SnapShot& s) { return s.file == removed.file; });
    if (found != snapShot.end()) snapShot.erase(found);
    SaveDB();
}

void CheatsManager::SnapShotDB::RemoveSnapshot(size_t index) {
    if (index < snapShot.size()) RemoveSnapshot(snapShot[index]);
}

// Trims a chain from its start: only an unprotected root qualifies, and the first in the list is
// taken. With A, B, C in line, A goes, B becomes a root and is the next candidate.
void CheatsManager::SnapShotDB::RemoveOldSnapshot() {
    const auto victim = std::find_if(snapShot.begin(), snapShot.end(),
                                     [](const SnapShot& s) { return !s.important && s.prevFile.empty(); });
    if (victim == snapShot.end()) {
        eng::Log::Error("Nothing to delete!!(SNAPSHOTS exceed the indicated size: " + std::to_string(MaxSnapShots()) + ")");
        // The callers add their entry all the same, so the list may grow past the limit when no
        // unprotected root is left.
        return;
    }
    const SnapShot removed = *victim;
    // Every child becomes a root, not only the first.
    for (SnapShot& entry : snapShot)
        if (entry.prevFile == removed.file) entry.prevFile = removed.prevFile;
    DeleteSnapshotFile(removed.file);
    snapShot.erase(victim);
    SaveDB();
}

bool CheatsManager::SnapShotDB::CheckSpace() const {
    const auto unprotected = std::count_if(snapShot.begin(), snapShot.end(), [](const SnapShot& s) { return !s.important; });
    // Strictly less, as one more entry is about to be added: with a limit of 5, four unprotected
    // entries leave room and five do not.
    return unprotected < MaxSnapShots();
}

// More than a test: an entry whose file is gone, or whose name does not resolve, is removed from
// the list and the store is saved.
bool CheatsManager::SnapShotDB::CheckSnapshotFile(const SnapShot& snapshot) {
    const std::optional<std::filesystem::path> path = SnapshotFile(snapshot.file);
    std::error_code ec;
    if (path && std::filesystem::is_regular_file(*path, ec)) return true;
    RemoveSnapshot(snapshot);
    return false;
}

// The pointer leads into the list and holds only until entries are added or removed.
const SnapShot* CheatsManager::SnapShotDB::ExistServerSnapshot(int32_t serverID) const {
    for (const SnapShot& entry : snapShot)
        if (entry.idServer == serverID) return &entry;
    return nullptr;
}

void CheatsManager::RemoveSnapshot(const SnapShot& snapShot) {
    if (!SHDB) {
        eng::Log::Info("Snapshot database not initialized");
        return;
    }
    SHDB->RemoveSnapshot(snapShot);
    SaveDB();
}

void CheatsManager::RestoreSnapshot(std::string_view file) {
    if (!SHDB) {
        eng::Log::Info("Snapshot database not initialized");
        return;
    }
    for (const SnapShot& entry : SHDB->snapShot)
        if (entry.file == file) {
            // The restore may add a snapshot and drop an old one, which would invalidate a
            // reference into the list, so it works on a copy. A name that is not in the list does
            // nothing.
            const SnapShot found = entry;
            RestoreSnapshot(found);
            return;
        }
}

bool CheatsManager::ApplySnap(const std::string& snap) {
    // Subscribed for this one call only, so that save restores started elsewhere do not reload the
    // scene.
    const eng::EventHandle reload = SaveManager::OnSaveRestoreBackUp().Add([] { ReloadScene(); });
    const bool restored = SaveManager::RestoreBackup(snap);
    SaveManager::OnSaveRestoreBackUp().Remove(reload);
    if (!restored) eng::Log::Error("<color=red>The snapshot is not a readable save; the save is as it was</color>");
    return restored;
}

// Goes through three steps: read the data file, set the clock and branch keys, then apply the
// save. The keys are set first so that they already hold when the scene reloads; a refused save
// puts them back.
void CheatsManager::RestoreSnapshot(const SnapShot& snapShot) {
    if (!SHDB) {
        ClosedToolsRefusal();
        return;
    }
    StopRoutine(SaveSnapCoroutine);
    eng::Log::Info("Restoring snapshot of " + snapShot.Timestamp().ToString());
    // Read first: a snapshot that cannot be restored must leave the clock and the branches as they are.
    const std::optional<std::filesystem::path> file = SnapshotFile(snapShot.file);
    // Held in memory from here on, so the restore still works if MakeSnapshot below evicts this
    // very entry and its file.
    const std::optional<std::string> json = file ? ReadFile(*file) : std::nullopt;
    if (!json) {
        eng::Log::Error("<color=red>Snapshot file missing: " + snapShot.file + "</color>");
        // Takes the entry out of the list if its file is really gone; a file that exists but could
        // not be read keeps its entry.
        SHDB->CheckSnapshotFile(snapShot);
        SaveDB();
        return;
    }

    const KeptPreferences before = KeepPreferences();
    const int32_t branchBefore = BranchPreference(BranchIdKey), currentBefore = BranchPreference(CurrentBranchIdKey);
    const bool hasOriginal = before.original.has_value();
    // The original key names the snapshot of the present. Restoring A from present P stores P as
    // original; restoring B next keeps P and only moves the clock; restoring P itself deletes all
    // four keys, which ends the stay in the past.
    const bool backToPresent = hasOriginal && *before.original == snapShot.file;
    std::optional<SnapShot> madePresent;
    if (backToPresent) {
        eng::PlayerPrefs::DeleteKey(NTimeManager::SnapShotDateTimeKey);
        eng::PlayerPrefs::DeleteKey(SnapShotOriginalKey);
        eng::PlayerPrefs::DeleteKey(SnapShotRestoresKey);
        eng::PlayerPrefs::DeleteKey(NTimeManager::SnapShotRealTimeKey);
    } else if (hasOriginal) {
        WriteClockPreferences(snapShot);
    } else {
        // Taken before WriteClockPreferences, so the snapshot is stamped with the time the present
        // had.
        madePresent = MakeSnapshot(SnapShotType::trigger);
        // Without a way back to the present the restore would strand the tester: refuse.
        if (!madePresent) {
            eng::Log::Error("<color=red>Snapshot of the present could not be written</color>");
            return;
        }
        // madePresent is a copy, so the new name has to be set on the entry in the list.
        for (SnapShot& entry : SHDB->snapShot)
            if (entry.file == madePresent->file) entry.name = "Present";
        SaveDB();
        WriteClockPreferences(snapShot);
        eng::PlayerPrefs::SetString(SnapShotOriginalKey, madePresent->file);
    }

    eng::Log::Info("Restore to " + snapShot.nextFile);
    if (!snapShot.nextFile.empty()) {
        // Play after the restore must not overwrite the line that already goes on from it.
        eng::PlayerPrefs::SetInt(BranchIdKey, branchBefore + 1);
        eng::PlayerPrefs::SetInt(CurrentBranchIdKey, branchBefore + 1);
    } else {
        // A snapshot without a successor is continued in its own branch, and no new number is
        // given out.
        eng::PlayerPrefs::SetInt(CurrentBranchIdKey, snapShot.branch);
    }

    if (!ApplySnap(*json)) {
        // The save is the present one still: so must the clock and the branch be.
        PutBack(before);
        eng::PlayerPrefs::SetInt(BranchIdKey, branchBefore);
        eng::PlayerPrefs::SetInt(CurrentBranchIdKey, currentBefore);
        // The snapshot of the present has no use when the restore did not happen; left in the list
        // it would be one more entry named "Present".
        if (madePresent) SHDB->RemoveSnapshot(*madePresent);
        SaveDB();
        return;
    }
    // Only now: until the present save is back, its file is the only copy.
    if (backToPresent) {
        SHDB->RemoveSnapshot(snapShot);
        SaveDB();
    }
}

void CheatsManager::ReloadScene() { eng::SceneManager::LoadSceneAsync(0); }

}  // namespace bm
