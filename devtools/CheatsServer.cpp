/*
 * Talks to the cheats server over HTTP: it subscribes and verifies the device and moves macros and
 * save snapshots up and down. A request function first gets the core from Core(), and sends
 * nothing when that is null; otherwise it hands the core its fields and a lambda that leads to the
 * matching On...Success function. Those handlers take failures as well: they ignore an unfinished
 * request, parse the body into a record, and accept it only when both the record and the HTTP
 * result report success. Results then go out through callbacks, toasts or, for snapshots, static
 * events. The domain override and the snapshot store are static, so calls share them.
 */
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <memory>
#include <string>
#include <utility>

#include "devtools/CheatsManager.h"
#include "framework/save/SaveList.h"
#include "online/backend/FirebaseManager.h"
#include "online/http/HttpRequestCore.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"

namespace bm {

namespace {

// Read from the JSON resource at ServerSettingsPath. The domain stays empty when the resource
// gives none, and Core() takes an empty domain as having no server.
struct ServerSettings {
    std::string productionDomain;
};
ENG_RECORD(ServerSettings, productionDomain);

// The optional keeps two cases apart: none means the setting decides, while an empty string is an
// override too and switches the server off for Core().
std::optional<std::string>& DomainOverride() {
    static std::optional<std::string> domain;
    return domain;
}

void Toast(const std::string& text) { eng::NativeUi::Current()->Toast(text, false); }

// The answer's record, only from a finished request; a body that is no such record is logged.
template <class T>
std::optional<T> Answer(const eng::HttpJob& request, const char* what) {
    // Does not look at isDone() or the HTTP result; the handlers check isDone() before they call
    // this and Succeeded() after it.
    std::optional<T> record = eng::RecordJson::FromJson<T>(request.Text());
    if (!record) eng::Log::Warning(std::string("The cheats server's ") + what + " answer is not readable: " + request.Text());
    return record;
}

// A server error page is no answer, whatever its body says.
bool Succeeded(const eng::HttpJob& request) { return request.Result() == eng::HttpResult::Success; }

// Invoking an empty std::function throws std::bad_function_call, so the optional callbacks go
// through this check.
void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

// Labels follow the values directly: id 7 and name "Run" start the line as "IDMacro: 7Name:
// RunDescription: ".
std::string CheatsManager::Macro::ToString() const {
    return "IDMacro: " + std::to_string(idMacro) + "Name: " + name + "Description: " + description +
           "device: " + eng::RecordJson::ToJson(device) + "version: " + version + "creationTime: " + creationTime +
           "macro: " + macro;
}

std::string CheatsManager::DeviceDescription() {
    char host[256] = {};
    // One byte less than the buffer is offered, so the last byte stays zero even if a long host
    // name is cut without a terminator. On failure the name is emptied and the result reads "Linux
    // ()".
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return "Linux (" + std::string(host) + ")";
}

int32_t CheatsManager::RefreshRate() {
    const eng::Engine* engine = eng::Engine::Current();
    // Turns the step length into steps per second. Rounding matters: a step of 0.0166667 s gives
    // about 59.9999, which a plain cast would cut to 59 instead of 60. Without an engine the rate
    // is 0.
    return engine ? static_cast<int32_t>(std::lround(1.0 / engine->options().stepSeconds)) : 0;
}

std::string CheatsManager::Domain() {
    // An override wins even when it is empty, and the resource is then not looked up.
    if (DomainOverride()) return *DomainOverride();
    ServerSettings settings;
    // A missing resource, or one whose top level is not an object, leaves the settings at their
    // defaults and so the domain empty.
    if (const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(ServerSettingsPath); json && json->is_object())
        eng::RecordJson::Read(*json, settings);
    return settings.productionDomain;
}

// Passing none drops the override and brings the setting back; the change counts from the next
// Domain() call.
void CheatsManager::UseServer(std::optional<std::string> domain) { DomainOverride() = std::move(domain); }

namespace {

// The core, or none (and a log line when the build has no cheats server).
HttpRequestCore* Core() {
    HttpRequestCore* core = HttpRequestCore::Instance();
    // The domain is tested only when a core exists, so a missing core returns null without this
    // log line.
    if (core != nullptr && CheatsManager::Domain().empty()) {
        eng::Log::Warning("No cheats server in this build");
        return nullptr;
    }
    return core;
}

}  // namespace

void CheatsManager::SubscribeMe(const std::string& username, bool disableTokenCheck) {
    HttpRequestCore* core = Core();
    if (core == nullptr) return;
    // The push token is checked only while a Firebase instance exists. Uninitialized messaging
    // just shows a toast and the subscription goes on without a token; an empty token stops here
    // and asks the user first.
    if (FirebaseManager::HasInstance() && !disableTokenCheck) {
        if (!FirebaseManager::MessagingInitialized()) {
            Toast("Firebase messaging: not initialized (cheats over push notification not available for this device)");
        } else if (FirebaseManager::TokenCM().empty()) {
            eng::Log::Info("Invalid Firebase cloud messaging token");
            eng::DialogSpec spec;
            spec.title = "Invalid Firebase Cloud Messaging Token";
            spec.message = "Tap 'Cancel' to request a new token or 'Continue' to no use the remote cheats feature for this device";
            spec.buttons = {"Continue", "Cancel"};
            // The button number is the index in spec.buttons. 0 calls SubscribeMe again with the
            // check disabled, so the same dialog cannot come back in a loop; 1 asks for a new
            // token and sends no subscription. The name is captured by value because the reference
            // parameter may be gone when the answer comes.
            eng::NativeUi::Current()->Dialog(std::move(spec), [username](int button) {
                if (button == 0) SubscribeMe(username, true);
                else if (button == 1 && FirebaseManager::HasInstance()) FirebaseManager::Instance()->GetCMToken(true);
            });
            // Without this return the request would go out before the user has chosen.
            return;
        }
    }
    const std::string description = DeviceDescription();
    eng::Log::Info("Device: " + eng::DeviceInfo::UniqueIdentifier() + " " + description);
    eng::HttpForm form;
    form.AddField("deviceUniqueIdentifier", eng::DeviceInfo::UniqueIdentifier());
    form.AddField("deviceDescription", description);
    form.AddField("OS", "Android");
    form.AddField("mailAddress", username);
    form.AddField("tokenCM", FirebaseManager::MessagingInitialized() ? FirebaseManager::TokenCM() : "");
    form.AddField("bundleName", eng::Application::Identifier());
    form.AddField("resH", std::to_string(eng::Screen::height()));
    form.AddField("resW", std::to_string(eng::Screen::width()));
    form.AddField("framerate", std::to_string(RefreshRate()));
    core->HTTPPOST(Domain() + "/game/devices", form,
                   [](const eng::HttpJob& request) { OnSusbcribedSuccess(request, nullptr, nullptr); });
}

void CheatsManager::OnSusbcribedSuccess(const eng::HttpJob& request, const std::function<void()>& onSuccess,
                                        const std::function<void()>& onError) {
    // An unfinished request reaches neither callback; the state stays as it was.
    if (!request.isDone()) return;
    const std::optional<Response> response = Answer<Response>(request, "subscription");
    if (!response) {
        Call(onError);
        return;
    }
    // Both tests are needed: an HTTP error whose body says success 1 still ends in the refusal
    // branch below.
    if (response->success != 0 && Succeeded(request)) {
        Toast("SubscribeMe: " + response->message);
        eng::Log::Info(response->message);
        FirebaseManager::SubscribeNotification("TestCheats");
        // Set only after the server agreed, because CheckSubscribeMe reads this flag as proof of a
        // subscription.
        eng::PlayerPrefs::SetInt(SubscribedKey, 1);
        Call(onSuccess);
        return;
    }
    Toast("SubscribeMe: Not subscribed (" + response->message + ")");
    eng::Log::Info("Not subscribed (" + response->message + ")");
    Call(onError);
}

// With no core or no server the function returns silently and neither callback runs, so a caller
// must not wait for one. The callbacks are copied into the lambda and live as long as the request
// holds it.
void CheatsManager::VerifyMe(const std::string& key, std::function<void()> onSuccess, std::function<void()> onError) {
    HttpRequestCore* core = Core();
    if (core == nullptr) return;
    eng::HttpForm form;
    form.AddField("deviceUniqueIdentifier", eng::DeviceInfo::UniqueIdentifier());
    form.AddField("bundleName", eng::Application::Identifier());
    form.AddField("key", key);
    core->HTTPPOST(Domain() + "/game/verifyDevice", form, [onSuccess, onError](const eng::HttpJob& request) {
        OnVerifiedSuccess(request, onSuccess, onError);
    });
}

void CheatsManager::OnVerifiedSuccess(const eng::HttpJob& request, const std::function<void()>& onSuccess,
                                      const std::function<void()>& onError) {
    if (!request.isDone()) return;
    const std::optional<Response> response = Answer<Response>(request, "verification");
    if (!response) {
        Call(onError);
        return;
    }
    // Acceptance is reported by log, toast and callback only; unlike the subscription, nothing is
    // written to the preferences.
    if (response->success != 0 && Succeeded(request)) {
        eng::Log::Info("Verified");
        Toast("Verified");
        Call(onSuccess);
        return;
    }
    Toast("VerifyMeError: Not subscribed (" + response->message + ")");
    eng::Log::Info("Not subscribed (" + response->message + ")");
    Call(onError);
}

void CheatsManager::UploadMacro(const std::string& name, const std::string& descripcion,
                                const std::optional<std::string>& macro, eng::DateTime creationTime,
                                std::function<void(int32_t)> onSuccess) {
    // Without a macro nothing is sent and onSuccess does not run; an empty string still counts as
    // a macro.
    if (!macro) return;
    HttpRequestCore* core = Core();
    if (core == nullptr) return;
    eng::HttpForm form;
    form.AddField("macro", *macro);
    form.AddField("name", name);
    form.AddField("description", descripcion);
    form.AddField("deviceUniqueIdentifier", eng::DeviceInfo::UniqueIdentifier());
    form.AddField("bundleName", eng::Application::Identifier());
    form.AddField("version", eng::Application::Version());
    form.AddField("creationTime", creationTime.ToString());
    core->HTTPPOST(Domain() + "/game/macros", form,
                   [onSuccess](const eng::HttpJob& request) { OnUploadMacroSuccess(request, onSuccess); });
}

void CheatsManager::OnUploadMacroSuccess(const eng::HttpJob& request, const std::function<void(int32_t)>& onSuccess) {
    if (!request.isDone()) return;
    const std::optional<Response> response = Answer<Response>(request, "macro upload");
    if (!response) return;
    // Exactly 1 is required here, while the subscription and verification handlers accept any
    // nonzero value. onSuccess receives the id the server gave the stored macro; failures reach
    // only the log.
    if (response->success == 1 && Succeeded(request)) {
        if (onSuccess) onSuccess(response->insertId);
        eng::Log::Info("Macro uploaded: " + std::to_string(response->insertId));
        return;
    }
    eng::Log::Info("Error uploading macro: " + response->message);
}

void CheatsManager::DownloadMacro(int32_t idMacro, std::function<void(const Macro&)> onSuccess) {
    HttpRequestCore* core = Core();
    if (core == nullptr) return;
    // The id becomes the last part of the path, so macro 12 is fetched from Domain() +
    // "/game/macros/12".
    core->HTTPGET(Domain() + "/game/macros/" + std::to_string(idMacro),
                  {{"bundleName", eng::Application::Identifier()},
                   {"version", eng::Application::Version()},
                   {"deviceUniqueIdentifier", eng::DeviceInfo::UniqueIdentifier()}},
                  [onSuccess](const eng::HttpJob& request) { OnDownloadMacroSuccess(request, onSuccess); });
}

void CheatsManager::OnDownloadMacroSuccess(const eng::HttpJob& request,
                                           const std::function<void(const Macro&)>& onSuccess) {
    if (!request.isDone()) return;
    const std::optional<MacroData> data = Answer<MacroData>(request, "macro download");
    if (!data) return;
    // Built before the checks because the error line and the success line both use it; it is empty
    // when the answer carries no macro.
    const std::string line = data->message ? data->message->ToString() : std::string();
    // The test for a missing message also guards the dereference passed to onSuccess below.
    if (data->success != 1 || !data->message || !Succeeded(request)) {
        eng::Log::Info("Error downloading macro: " + line);
        return;
    }
    if (onSuccess) onSuccess(*data->message);
    eng::Log::Info("Definitions: " + line + " for " + eng::Application::Version() + " version");
}


// ---- snapshots on the cheats server

namespace {

// A save text as the store keeps it: a JSON list whose every entry reads.
bool IsSaveList(const std::string& json) {
    const SaveList::Parsed parsed = SaveList::Parse(json);
    // A single dropped entry refuses the whole text, since applying a list with nine of ten
    // entries readable would lose the tenth.
    return parsed.readable && parsed.list && parsed.dropped == 0;
}

}  // namespace

// This and the five accessors below each keep their event in a function-local static: it is made
// on first use, and listeners and handlers get the same object whatever the order of static
// initialization.
eng::Event<int32_t>& CheatsManager::OnUploadSetSuccess() {
    static eng::Event<int32_t> event;
    return event;
}
eng::Event<>& CheatsManager::OnUploadSetFail() {
    static eng::Event<> event;
    return event;
}
eng::Event<>& CheatsManager::OnUpdateSetSuccess() {
    static eng::Event<> event;
    return event;
}
eng::Event<>& CheatsManager::OnUpdateSetFail() {
    static eng::Event<> event;
    return event;
}
eng::Event<>& CheatsManager::OnDownloadSetSuccess() {
    static eng::Event<> event;
    return event;
}
eng::Event<>& CheatsManager::OnDownloadSetFail() {
    static eng::Event<> event;
    return event;
}

bool CheatsManager::UploadSnapshot(const std::optional<SnapShot>& snapShot, std::optional<std::string> json) {
    // An idServer of -1 marks an entry that has no copy on the server. Any other value stops here,
    // so an uploaded or downloaded entry is not sent twice.
    if (!snapShot || snapShot->idServer != -1) return false;
    HttpRequestCore* core = Core();
    if (core == nullptr) return false;
    // Text handed in by the caller is sent as it is; the data file is read only when there is
    // none.
    if (!json) {
        const std::optional<std::filesystem::path> file = SnapshotFile(snapShot->file);
        // A name that SnapshotFile refuses gives an empty path, which cannot be opened, so both
        // causes end in the same error branch.
        std::ifstream in(file ? *file : std::filesystem::path());
        if (!file || !in) {
            eng::Log::Error("Snapshot file missing: " + snapShot->file);
            return false;
        }
        json = std::string(std::istreambuf_iterator<char>(in), {});
    }
    eng::HttpForm form;
    form.AddField("json", *json);
    form.AddField("name", snapShot->name);
    form.AddField("description", snapShot->description);
    form.AddField("deviceUniqueIdentifier", eng::DeviceInfo::UniqueIdentifier());
    form.AddField("version", eng::Application::Version());
    form.AddField("bundleName", eng::Application::Identifier());
    form.AddField("version", eng::Application::Version());
    form.AddField("creationTime", snapShot->Timestamp().ToString());
    // The device's own push token: the server brings a stored snapshot up to date only for the device that made it.
    form.AddField("tokenCM", FirebaseManager::MessagingInitialized() ? FirebaseManager::TokenCM() : "");
    core->HTTPPOST(Domain() + "/game/snapshots", form, [](const eng::HttpJob& request) { OnUploadSuccess(request); });
    // Says only that the request was handed over. Whether the server kept the snapshot comes later
    // through one of the upload or update events.
    return true;
}

void CheatsManager::OnUploadSuccess(const eng::HttpJob& request) {
    if (!request.isDone()) return;
    const std::optional<Response> response = Answer<Response>(request, "snapshot upload");
    const bool ok = response && response->success != 0 && Succeeded(request);
    // The word "Update" anywhere in the raw body, with that capital, selects the update events
    // instead of the upload events. The raw text is searched, so the choice works even when the
    // record could not be parsed.
    if (request.Text().find("Update") != std::string::npos) {
        if (ok) OnUpdateSetSuccess().Invoke();
        else OnUpdateSetFail().Invoke();
        return;
    }
    // Listeners get the new server id from the answer; this handler does not write it into the
    // entry itself.
    if (ok) OnUploadSetSuccess().Invoke(response->insertId);
    else OnUploadSetFail().Invoke();
}

void CheatsManager::DownloadSnapshot(const std::string& idSnapshotServer) {
    eng::Log::Info("Download snapshot " + idSnapshotServer);
    int32_t id = 0;
    const char* end = idSnapshotServer.data() + idSnapshotServer.size();
    const auto [ptr, ec] = std::from_chars(idSnapshotServer.data(), end, id);
    // The whole text must be one number that fits: "42" passes, while "42a" leaves ptr before the
    // end, " 42" does not parse and an oversized number sets ec. Such input returns without a
    // request and without a download event.
    if (idSnapshotServer.empty() || ec != std::errc() || ptr != end) return;
    HttpRequestCore* core = Core();
    if (core == nullptr) return;
    core->HTTPGET(Domain() + "/game/snapshots/" + std::to_string(id),
                  {{"bundleName", eng::Application::Identifier()},
                   {"version", eng::Application::Version()},
                   {"dui", eng::DeviceInfo::UniqueIdentifier()}},
                  [id](const eng::HttpJob& request) { OnDownloadSuccess(request, id); });
}

void CheatsManager::OnDownloadSuccess(const eng::HttpJob& request, int32_t id) {
    if (!request.isDone()) return;
    // Parsed without Answer(), so an unreadable body, which can hold a whole save, is not copied
    // into the log.
    const std::optional<SnapshotData> data = eng::RecordJson::FromJson<SnapshotData>(request.Text());
    if (!data) {
        eng::Log::Warning("The cheats server's snapshot answer is not readable");
        OnDownloadSetFail().Invoke();
        return;
    }
    // The creation time must parse, because both the timestamp and the file name of the entry are
    // derived from it.
    const std::optional<eng::DateTime> created =
        data->bundle ? eng::DateTime::Parse(data->bundle->creationTime) : std::nullopt;
    // A text that is not a save would replace the player's save with nothing on apply.
    if (data->success != 1 || !Succeeded(request) || !data->bundle || !created || !IsSaveList(data->bundle->json)) {
        eng::Log::Info("Snapshot " + std::to_string(id) + " was not downloaded");
        OnDownloadSetFail().Invoke();
        return;
    }
    const Snapshot& bundle = *data->bundle;
    SnapShot entry;
    entry.timestamp = created->Ticks();
    // A bare name without folder or extension, as SnapshotFile adds both. A time with the text
    // "2024/03/05 10:20:30" becomes "Snapshot_2024-03-05T10-20-30".
    entry.file = SnapshotFileName(*created);
    entry.type = SnapShotType::online;
    entry.author = bundle.device.description;
    entry.name = bundle.name;
    entry.description = bundle.description;
    // Marks the entry as protected, so RemoveOldSnapshot does not evict it to make room.
    entry.important = true;
    entry.version = bundle.version;
    entry.os = bundle.device.OS;
    // Keeping the server's id also makes UploadSnapshot refuse this entry later, as long as the id
    // is not -1.
    entry.idServer = bundle.idSnapshot;
    // The entry joins the branch in use now, or branch 0 when none is stored.
    entry.branch = eng::PlayerPrefs::GetInt(CurrentBranchIdKey, 0);
    ReciveSnapshot(bundle.json, entry);
    eng::DialogSpec spec;
    spec.title = "Snapshot download";
    spec.message = "Snapshot " + std::to_string(id) + " downloaded successfully";
    spec.buttons = {"Ok", "Apply snapshot"};
    // The lambda needs its own copy: bundle refers into data, which ends with this function, while
    // the dialog may be answered later.
    const std::string json = bundle.json;
    eng::NativeUi::Current()->Dialog(std::move(spec), [json](int button) {
        // Button 1 is "Apply snapshot" and replaces the current save; "Ok" leaves the save as it
        // is.
        if (button == 1) ApplySnap(json);
    });
    OnDownloadSetSuccess().Invoke();
}

void CheatsManager::ReciveSnapshot(const std::string& json, const SnapShot& snapShotDefinition) {
    // The store exists only while the snapshot tools are open, so this check must come before SHDB
    // is used.
    if (!SHDB) {
        eng::NativeUi::Current()->Toast(ClosedToolsToast, false);
        eng::Log::Info(ClosedToolsToast);
        return;
    }
    // The entry is added first and the store written afterwards, so that the saved list already
    // includes it.
    SHDB->AddExternalSnapshot(json, snapShotDefinition);
    SaveDB();
}

}  // namespace bm
