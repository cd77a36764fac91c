#include "app/Device.h"

#include <sys/stat.h>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <fmt/format.h>

#include "app/MacroRun.h"
#include "app/QaTester.h"
#include "devtools/CheatsManager.h"
#include "devtools/replay/InputMacro.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/codes/PasswordController.h"
#include "online/backend/PushedCheats.h"
#include "online/crosspromo/CrossPromoData.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafePath.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/DeviceLocale.h"
#include "platform/services/PlayGames.h"
#include "services/localization/Localization.h"

namespace bm::app {
namespace {

constexpr double kFramesPerGameSecond = 30.0;
// How often a stepped run notes the game time it has reached, so a run cut short still leaves it.
constexpr int64_t kClockNoteFrames = 60 * 30;
constexpr std::string_view kClockText = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff'Z'";

// The save folder is the player's alone, as an app's sandbox is on a phone: the folder is kept 0700
// and, for the run, everything the game creates in it is made without group or other bits.
class PrivateFiles {
public:
    PrivateFiles() : before(::umask(077)) {}
    ~PrivateFiles() { ::umask(before); }
    PrivateFiles(const PrivateFiles&) = delete;
    PrivateFiles& operator=(const PrivateFiles&) = delete;

private:
    mode_t before;
};

bool PrepareFolders(const Options& o) {
    std::error_code ec;
    std::filesystem::create_directories(o.saveDir, ec);
    if (ec || !std::filesystem::is_directory(o.saveDir)) {
        std::fprintf(stderr, "brackenmoor: cannot use the save folder %s: %s\n", o.saveDir.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    // A folder an older version made open to others is closed too.
    std::filesystem::permissions(o.saveDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    if (ec) {
        std::fprintf(stderr, "brackenmoor: cannot keep the save folder %s private: %s\n", o.saveDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    if (!std::filesystem::is_directory(o.dataDir, ec)) {
        std::fprintf(stderr, "brackenmoor: the data folder %s does not exist\n", o.dataDir.c_str());
        return false;
    }
    return true;
}

struct MacroFile {
    std::string text;
    std::optional<InputMacro::RecordedDevice> device;   // the phone it was recorded on
};

// The macro to play, read and checked whole; none, with the reason on stderr, when it cannot be played.
std::optional<MacroFile> MacroToPlay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        std::fprintf(stderr, "brackenmoor: cannot read the macro %s\n", file.c_str());
        return std::nullopt;
    }
    const InputMacro::Checked checked = InputMacro::Check(text.str());
    if (!checked.Ok()) {
        std::fprintf(stderr, "brackenmoor: the macro %s can not be played: %s\n", file.c_str(), checked.error.c_str());
        return std::nullopt;
    }
    return MacroFile{text.str(), checked.device};
}

// The recorded input, with the phone it was recorded on after its Resolution line.
bool WriteRecording(const std::filesystem::path& file, const std::string& macro, const InputMacro::RecordedDevice& device) {
    if (macro.empty()) {
        std::fprintf(stderr, "brackenmoor: nothing was recorded, so no macro was written to %s\n", file.c_str());
        return false;
    }
    const size_t firstLine = macro.find('\n');
    const std::string text = firstLine == std::string::npos ? macro + "\n" + InputMacro::DeviceLine(device) + "\n"
                                                            : macro.substr(0, firstLine + 1) + InputMacro::DeviceLine(device) + "\n" +
                                                                  macro.substr(firstLine + 1);
    if (!eng::SafePath::WriteFileAtomic(file, text)) {
        std::fprintf(stderr, "brackenmoor: cannot write the macro %s\n", file.c_str());
        return false;
    }
    return true;
}

// A replay on a new save folder plays on the recorded phone; a folder that is a phone already stays one.
void AdoptRecordedPhone(const Options& o, const InputMacro::RecordedDevice& device) {
    const std::filesystem::path file = o.saveDir / eng::DeviceInfo::IdentifierFileName;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) || ec) return;
    if (!eng::SafePath::WriteFileAtomic(file, device.identifier))
        eng::Log::Warning("The recorded phone's identifier could not be stored in " + o.saveDir.string());
}

void NoteGameTime(const std::filesystem::path& saveDir) {
    const std::string text = eng::DeviceClock::UtcNow().ToString(kClockText);
    if (!eng::SafePath::WriteFileAtomic(saveDir / kDeviceClockFileName, text))
        eng::Log::Warning("The device could not note the game time it reached in " + saveDir.string());
}

}  // namespace

std::optional<eng::DateTime> LastGameTime(const std::filesystem::path& saveDir) {
    std::ifstream in(saveDir / kDeviceClockFileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const auto reached = eng::DateTime::ParseExact(text.str(), kClockText, eng::DateTimeKind::Utc);
    if (!reached) eng::Log::Warning("The device's note of the game time its last run reached is unreadable; the clock starts from the real time");
    return reached;
}

eng::DateTime SteppedClockStart(const std::filesystem::path& saveDir, eng::DateTime wanted) {
    const std::optional<eng::DateTime> reached = LastGameTime(saveDir);
    if (!reached || *reached <= wanted) return wanted;
    eng::Log::Info("The device's clock starts where the save folder's last run left it, at " + reached->ToString(kClockText));
    return *reached;
}

int64_t SteppedFrames(double seconds) {
    const double frames = seconds * kFramesPerGameSecond;
    if (!(frames > 0)) return 0;
    // llround has no answer past the 64-bit range; so many frames never end anyway.
    if (frames >= 9.2e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(std::llround(frames));
}

int RunDevice(const Options& options) {
    // A macro that cannot be played stops the run before anything touches the save.
    std::string macro;
    std::optional<InputMacro::RecordedDevice> recordedPhone;
    if (!options.replayMacro.empty()) {
        std::optional<MacroFile> checked = MacroToPlay(options.replayMacro);
        if (!checked) return 2;
        macro = std::move(checked->text);
        recordedPhone = checked->device;
    }
    const PrivateFiles privateFiles;
    if (!PrepareFolders(options)) return 1;

    eng::Application::SetPersistentDataPath(options.saveDir);
    eng::Resources::SetDataRoot(options.dataDir);
    eng::Application::ClearQuit();
    eng::DeviceLocale::SetFromTag(options.locale);
    bm::Localization::RegisterAsTextSource();

    if (recordedPhone) AdoptRecordedPhone(options, *recordedPhone);
    if (!options.realtime) {
        // Stepped frames run faster than the wall clock, so the device's clock follows game time: from
        // the recorded launch in a replay, else from now, and never before the folder's last run.
        const eng::DateTime wanted = recordedPhone ? recordedPhone->clockStart : eng::DeviceClock::UtcNow();
        eng::DeviceClock::Simulate(SteppedClockStart(options.saveDir, wanted),
                                   recordedPhone ? recordedPhone->utcOffset : eng::DeviceClock::UtcOffset());
    }
    const eng::DateTime launch = eng::DeviceClock::UtcNow();
    const bool recording = !options.recordMacro.empty();
    if (recording || !macro.empty()) {
        // A recorded run and its replay draw the same numbers from the boot on.
        eng::Random::InitState(ReadReplayInputs::SeedFor({}, eng::DeviceClock::Now()));
        MacroRun::Configure(recording ? MacroRun::Mode::Record : MacroRun::Mode::Replay, macro);
    }

    // The phone's Google account, which the games service signs in with (none unless asked for).
    eng::PlayGamesClient::SetDeviceAccount(options.googleAccount);
    // The backend's client works beside the frames; without an address the game plays offline.
    if (!options.backend.empty()) {
        std::string refusal;
        if (!eng::CloudBackend::Connect(options.backend, &refusal)) {
            std::fprintf(stderr, "brackenmoor: --backend %s: %s\n", options.backend.c_str(), refusal.c_str());
            return 2;
        }
    }
    // The development backend also stands for the cross-promotion services.
    CrossPromoServers::UseServer(options.backend);
    // ... and for the cheats and reward-code servers.
    if (!options.backend.empty()) {
        CheatsManager::UseServer(options.backend + "/api/v2/cheats");
        HttpPasswordRequest::UseServer(options.backend + "/");
    }
    // What the cheat menu's toggle stores, before the cheat service looks for it.
    if (options.qaDevice) eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());
    QaTester::mailbox = options.qaMailbox;
    // Until the main scene has loaded the game's data.
    PushedCheats::HoldUntilReady();

    int exitCode = 0;
    {
        eng::Engine engine({.stepped = !options.realtime, .stepSeconds = 1.0 / kFramesPerGameSecond});
        RegisterGameScenes();
        eng::Log::Info(fmt::format("Brackenmoor {} starts; save folder {}", eng::Application::Version(),
                                   options.saveDir.string()));
        const auto boot = eng::SceneManager::LoadSceneAsync(0, eng::LoadSceneMode::Single);

        const int64_t frames = SteppedFrames(options.seconds);
        int64_t frame = 0;
        while (!engine.HasQuit() && !eng::Application::IsQuitting()) {
            if (options.realtime ? eng::Time::RealtimeSinceStartup() >= options.seconds : frame >= frames) break;
            if (!options.realtime && frame % kClockNoteFrames == 0) NoteGameTime(options.saveDir);
            engine.Step();
            ++frame;
        }
        if (boot->failed()) {
            std::fprintf(stderr, "brackenmoor: the first scene did not load\n");
            exitCode = 1;
        }
        if (recording && !WriteRecording(options.recordMacro, MacroRun::Recorded(),
                                         {launch, eng::DeviceClock::UtcOffset(), eng::DeviceInfo::UniqueIdentifier()}))
            exitCode = 1;
        if (!engine.HasQuit()) {
            engine.Pause(true);
            engine.Quit();
        }
        if (!options.realtime) NoteGameTime(options.saveDir);
        eng::Log::Info(fmt::format("Brackenmoor stops after {} frames, {:.2f} s of game time", frame,
                                   eng::Time::UnscaledTime()));
        // Analytics still on its way gets a moment to reach the backend; nothing is answered after.
        eng::CloudBackend::Disconnect(options.analyticsFlush);
    }
    MacroRun::Configure(MacroRun::Mode::None);
    CrossPromoServers::UseServer("");
    CheatsManager::UseServer(std::nullopt);
    HttpPasswordRequest::UseServer(std::nullopt);
    eng::PlayerPrefs::Close();
    if (!options.realtime) eng::DeviceClock::UseSystem();
    return exitCode;
}

}  // namespace bm::app
