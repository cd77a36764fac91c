/*
 * Turns the command line into an Options value or a one-line error. ParseOptions walks the
 * arguments once, checks each value as it is read and returns at the first bad one. Rules that
 * involve two options, and the default folders, wait until the walk is over, so the order of the
 * options does not matter for them. The folder helpers only work out paths and create nothing.
 */
#include "app/Options.h"

#include "platform/services/DeviceLocale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Application.h"
#include "platform/services/Http.h"

#ifndef BM_SOURCE_DATA_DIR
#define BM_SOURCE_DATA_DIR ""
#endif

namespace bm::app {

std::filesystem::path DefaultSaveDir() { return eng::Application::UserDataFolder(kSaveFolderName); }

// Takes the first candidate that is an existing folder. With an exeDir of /usr/bin it tries
// /usr/bin/data, then /usr/share/brackenmoor/data, then the folder set at build time.
std::filesystem::path DefaultDataDir(const std::filesystem::path& exeDir) {
    // An installed copy sits beside the executable; a build run from the tree uses the sources' data.
    const std::filesystem::path candidates[] = {exeDir / "data", exeDir.parent_path() / "share" / "brackenmoor" / "data",
                                                std::filesystem::path(BM_SOURCE_DATA_DIR)};
    std::error_code ec;
    // The error_code form of is_directory returns false for a path that cannot be examined instead
    // of throwing, so the search goes on to the next candidate.
    for (const auto& c : candidates)
        if (!c.empty() && std::filesystem::is_directory(c, ec)) return c;
    // With no folder found, the result is a path that did not pass the check, so callers cannot
    // take its existence for granted.
    return candidates[0];
}

// The defaults quoted here, such as 60 seconds and en-US, are plain text and have to be changed
// together with the initial values in Options.
std::string UsageText() {
    return "usage: brackenmoor [--save-dir DIR] [--data-dir DIR] [--seconds S] [--locale L] [--realtime]\n"
           "                  [--backend URL] [--google-account ADDRESS] [--qa-device [--qa-mailbox DIR]]\n"
           "                  [--record MACRO | --replay MACRO] [--help]\n"
           "  --save-dir DIR  where the player's save lives (default: $XDG_DATA_HOME/brackenmoor,\n"
           "                  else ~/.local/share/brackenmoor)\n"
           "  --data-dir DIR  the designer data (default: data/ beside the executable, else the source tree's)\n"
           "  --seconds S     game seconds to run (default 60)\n"
           "  --locale L      the phone's language and region, such as es-ES (default en-US)\n"
           "  --realtime      run on the real clock instead of 30 stepped frames per game second (a stepped\n"
           "                  run's clock starts no earlier than the save folder's last stepped run reached)\n"
           "  --backend URL   the cloud backend to talk to, such as http://127.0.0.1:8790 (plain http only\n"
           "                  to this machine; default: none, the game plays as without a network)\n"
           "  --google-account ADDRESS\n"
           "                  the phone's Google account, which the games service signs in with (default:\n"
           "                  none); with a backend, the built-in player then signs in with it after the\n"
           "                  onboarding, downloads the cloud save (keeping it when it differs) and uploads\n"
           "                  its save at the end of its road\n"
           "  --qa-device     makes this install the QA device (as the cheat menu's toggle does): the cheat\n"
           "                  menu button shows, the testers' codes work and signed cheat bundles apply\n"
           "  --qa-mailbox DIR\n"
           "                  the tester's mail (the backend's --mailbox): the QA tester confirms its\n"
           "                  device with the key the cheats server mails there\n"
           "  --record MACRO  writes the built-in player's input, from the end of the splash on, as the input\n"
           "                  macro file MACRO when the run ends, with the phone's clock at the launch and\n"
           "                  its identifier\n"
           "  --replay MACRO  plays the input macro file MACRO from the end of the splash on, in place of the\n"
           "                  built-in player, on the recorded phone's clock and (on a new save folder) its\n"
           "                  identifier; a macro that cannot be played stops the run before it starts\n"
           "  --help          this text\n";
}

// An option given twice keeps its last value. Asking for help does not end the walk, so a bad
// option after it still gives an error.
ParseResult ParseOptions(const std::vector<std::string>& args, const std::filesystem::path& exeDir) {
    Options o;
    bool saveGiven = false, dataGiven = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own
        // step then passes it. For --seconds at index 1 and 5 at index 2, i becomes 2 here and 3
        // in the next round. A missing or empty value returns false and leaves i where it was.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--qa-device") {
            o.qaDevice = true;
        } else if (a == "--qa-mailbox") {
            if (!value(v)) return {std::nullopt, "--qa-mailbox needs a folder"};
            o.qaMailbox = v;
        } else if (a == "--save-dir") {
            if (!value(v)) return {std::nullopt, "--save-dir needs a folder"};
            o.saveDir = v;
            saveGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return {std::nullopt, "--data-dir needs a folder"};
            o.dataDir = v;
            dataGiven = true;
        } else if (a == "--seconds") {
            if (!value(v)) return {std::nullopt, "--seconds needs a number"};
            double s = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // The whole text has to be a number: "5s" stops at the s and is refused. The isfinite
            // test is needed because from_chars also accepts "inf" and "nan".
            if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(s) || s < 0)
                return {std::nullopt, "--seconds needs a number of seconds, 0 or more: " + v};
            o.seconds = s;
        } else if (a == "--locale") {
            // The order matters, since value fills v before ParseTag looks at it. The parsed tag
            // only serves as a check, and the text is stored as typed.
            if (!value(v) || !eng::DeviceLocale::ParseTag(v))
                return {std::nullopt, "--locale needs a language with an optional region, such as es-ES"};
            o.locale = v;
        } else if (a == "--backend") {
            if (!value(v)) return {std::nullopt, "--backend needs an address, such as http://127.0.0.1:8790"};
            // RefusalOf returns a reason or nothing, and the reason goes into the error text.
            if (const auto refusal = eng::Http::RefusalOf(v)) return {std::nullopt, "--backend " + v + ": " + *refusal};
            o.backend = v;
        } else if (a == "--google-account") {
            // A light check of form: no space, tab or line break, and an @ somewhere.
            if (!value(v) || v.find_first_of(" \t\r\n") != std::string::npos || v.find('@') == std::string::npos)
                return {std::nullopt, "--google-account needs an address, such as tester@example.com"};
            o.googleAccount = v;
        } else if (a == "--record" || a == "--replay") {
            // Both options share this branch, and the option's own name picks the message and the
            // field.
            if (!value(v)) return {std::nullopt, a + " needs a macro file"};
            (a == "--record" ? o.recordMacro : o.replayMacro) = v;
        } else {
            return {std::nullopt, "unknown option: " + a};
        }
    }
    if (!o.recordMacro.empty() && !o.replayMacro.empty()) return {std::nullopt, "--record and --replay do not go together"};
    // The flags keep defaults from replacing a given folder, and the disk is searched for a data
    // folder only when none was named.
    if (!saveGiven) o.saveDir = DefaultSaveDir();
    if (!dataGiven) o.dataDir = DefaultDataDir(exeDir);
    return {o, {}};
}

}  // namespace bm::app
