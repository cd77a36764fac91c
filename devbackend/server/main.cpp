// The development backend as a program: serves on 127.0.0.1 until SIGINT or SIGTERM, then prints
// what reached it.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devbackend/DevBackend.h"
#include "devbackend/cheats/CheatsCommand.h"
#include "devbackend/cheats/CheatsService.h"
#include "devbackend/cloud/Analytics.h"
#include "devbackend/cloud/Accounts.h"
#include "devbackend/cloud/Dependencies.h"
#include "devbackend/crosspromo/CrossPromoService.h"
#include "devbackend/games/PlayGames.h"

namespace {

// Printed to stdout for --help and to stderr after a bad option. The number ranges and campaign
// kinds listed here are checked separately in main, so a change on one side needs the same change
// on the other.
const char* kUsage =
    "usage: brackenmoor-backend [--port N] [--port-file FILE] [--dependency-status N] [--state-dir DIR] [--crosspromo KIND]\n"
    "                           [--cheats-key FILE] [--admin-credential FILE] [--mailbox DIR]\n"
    "       brackenmoor-backend cheats ... (a QA tester's cheat key and signed pushes; \"cheats help\")\n"
    "  --port N               the port on 127.0.0.1 (default 0: any free port)\n"
    "  --port-file FILE       writes the port it listens on to FILE once it listens\n"
    "  --dependency-status N  what the device answers to the dependency check, 0 (available) to 7\n"
    "  --state-dir DIR        keeps accounts and saved games in DIR (accounts.json, games.json), so a\n"
    "                         later run of the backend on the same folder knows them\n"
    "  --crosspromo KIND      the cross-promotion campaign: sample (default), traversal (an app whose id\n"
    "                         climbs out of the media folder), malformed (a reply that is no JSON), none\n"
    "  --cheats-key FILE      the cheats server signs the bundles of cheat codes with this key (made by\n"
    "                         \"cheats keygen\"); without it they go unsigned and the game drops them\n"
    "  --admin-credential FILE\n"
    "                         the credential the push and database-write routes ask for, read from FILE,\n"
    "                         or made there (readable by you only) when FILE does not exist; without it\n"
    "                         one is made for the run and never shown, so nobody can push\n"
    "  --mailbox DIR          the testers' mail: the cheats server's confirmation keys go to DIR, one\n"
    "                         file per address (readable by you only), besides the line it prints\n";

// The game's store id, as its designer data names it.
constexpr const char* kGameStoreId = "com.brackenmoor.tuftling";

// std::from_chars takes no leading blank or plus sign, and the end check refuses trailing text, so
// "80" passes while "", " 80", "+80" and "80x" fail. A number outside low..high is still written
// to out before false comes back; main never goes on to use it, because a false result there ends
// in the bad-option exit.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

// Returns 2 for a bad option, 1 when a startup step fails, 0 after --help or a normal stop, and
// the subcommand's own code for "cheats". State, signer, credential and callbacks are set up
// before Start; whatever needs the base URL comes after it.
int main(int argc, char** argv) {
    int port = 0;
    int dependencyStatus = 0;
    std::string portFile;
    std::string stateDir;
    std::string crossPromo = "sample";
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Only the first argument selects the subcommand, which gets the rest without the word itself.
    // In a later place "cheats" is an ordinary value, as in "--state-dir cheats", or a bad option.
    if (!args.empty() && args[0] == "cheats") return devbackend::RunCheatsCommand({args.begin() + 1, args.end()});
    std::string cheatsKey, adminFile, mailbox;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value fails its condition when it is the last argument, so a
        // trailing "--port" ends in the bad-option branch instead of reading past the end of args.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--port" && hasValue && ParseInt(args[i + 1], 0, 65535, port)) {
            // ParseInt stored the number while the condition was evaluated; only the index still
            // has to step over the value.
            ++i;
        } else if (a == "--port-file" && hasValue) {
            portFile = args[++i];
        } else if (a == "--cheats-key" && hasValue) {
            cheatsKey = args[++i];
        } else if (a == "--admin-credential" && hasValue) {
            adminFile = args[++i];
        } else if (a == "--mailbox" && hasValue) {
            mailbox = args[++i];
        } else if (a == "--state-dir" && hasValue) {
            stateDir = args[++i];
        } else if (a == "--dependency-status" && hasValue && ParseInt(args[i + 1], 0, 7, dependencyStatus)) {
            ++i;
        } else if (a == "--crosspromo" && hasValue &&
                   (args[i + 1] == "sample" || args[i + 1] == "traversal" || args[i + 1] == "malformed" || args[i + 1] == "none")) {
            crossPromo = args[++i];
        } else {
            std::fprintf(stderr, "brackenmoor-backend: bad option: %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    // The serving threads inherit the blocked signals; only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before any thread is started. A signal that arrives during startup stays pending
    // until sigwait takes it; unblocked, its default action would end the process without the
    // report.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devbackend::DevBackend backend;
    backend.Group<devbackend::Dependencies>().SetStatus(dependencyStatus);
    if (!stateDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(stateDir, ec);
        std::string error, accountsAside, gamesAside;
        const std::filesystem::path dir(stateDir);
        // The || stops at the first failure, so error holds the reason of the group that failed.
        // Both files are taken up before Start, so a device's first request already meets the
        // accounts and saved games of the earlier run.
        if (!backend.Group<devbackend::Accounts>().UseStateFile(devbackend::StateFile(dir / "accounts.json"), &error, &accountsAside) ||
            !backend.Group<devbackend::PlayGames>().UseStateFile(devbackend::StateFile(dir / "games.json"), &error, &gamesAside)) {
            std::fprintf(stderr, "brackenmoor-backend: --state-dir %s: %s\n", stateDir.c_str(), error.c_str());
            return 1;
        }
        // A file that was moved aside is only a notice: that group starts empty and the program
        // goes on. An empty string means there is nothing to tell.
        for (const std::string& aside : {accountsAside, gamesAside})
            if (!aside.empty()) std::fprintf(stderr, "brackenmoor-backend: %s\n", aside.c_str());
    }
    auto& cheats = backend.Group<devbackend::CheatsService>();
    cheats.ServeSampleCodes();
    backend.Group<devbackend::RewardCodes>().ServeSampleCodes("Tuftling");
    if (!cheatsKey.empty()) {
        std::string error;
        std::optional<devbackend::CheatSigner> signer = devbackend::CheatSigner::Load(cheatsKey, &error);
        if (!signer) {
            std::fprintf(stderr, "brackenmoor-backend: --cheats-key: %s\n", error.c_str());
            return 1;
        }
        // The signer is moved out of the optional into a shared pointer to const, so signer must
        // not be used after this line.
        cheats.UseSigner(std::make_shared<const devbackend::CheatSigner>(std::move(*signer)));
    }
    if (!adminFile.empty()) {
        std::string error;
        if (!backend.Admin().UseFile(adminFile, &error)) {
            std::fprintf(stderr, "brackenmoor-backend: --admin-credential: %s\n", error.c_str());
            return 1;
        }
    }
    // Stands for the mail a subscribing tester would get.
    cheats.OnVerificationKey([mailbox](const devbackend::CheatsService::Device& device, const std::string& key) {
        // The lambda holds its own copy of mailbox. Without --mailbox no file is written and the
        // printed line is the one place the key appears.
        if (!mailbox.empty()) devbackend::CheatsService::MailKey(mailbox, device, key);
        std::printf("brackenmoor-backend: cheats: device %s is confirmed with the key %s (mailed to %s)\n",
                    device.id.c_str(), key.c_str(), device.mail.c_str());
        // Output to a pipe or file is block-buffered, so without the flush a script waiting for
        // the key would not see it until much later.
        std::fflush(stdout);
    });
    backend.Group<devbackend::Analytics>().OnEvent([](const devbackend::Analytics::Event& event) {
        std::printf("brackenmoor-backend: analytics %s\n", devbackend::Describe(event).c_str());
        std::fflush(stdout);
    });
    // The callbacks above are registered first, so that no event of an early request is missed.
    if (!backend.Start(port)) {
        std::fprintf(stderr, "brackenmoor-backend: %s\n", backend.Server().Error().c_str());
        return 1;
    }
    auto& promo = backend.Group<devbackend::CrossPromoService>();
    // With --port 0 the port is not known until the server listens, so everything built from
    // BaseUrl has to wait until Start has succeeded.
    promo.SetBaseUrl(backend.BaseUrl());
    // "sample" and "traversal" serve the same campaign call and differ only in the flag.
    // "malformed" serves no campaign but sets a fault on the GraphQL path, and "none" matches
    // neither line.
    if (crossPromo == "sample" || crossPromo == "traversal") promo.ServeSampleCampaign(kGameStoreId, crossPromo == "traversal");
    if (crossPromo == "malformed") backend.Server().SetFault(devbackend::CrossPromoService::GraphQLPath, devbackend::Fault::Malformed());
    backend.Group<devbackend::GamesService>().ServeSampleList(backend.BaseUrl(), "Tuftling");
    std::printf("brackenmoor-backend: listening on %s\n", backend.BaseUrl().c_str());
    std::fflush(stdout);
    // Written last, after the campaign and the games list are in place, so whoever waits for this
    // file finds them served. Truncating removes the port of an earlier run.
    if (!portFile.empty()) {
        std::ofstream out(portFile, std::ios::trunc);
        out << backend.Server().Port() << "\n";
        // One check covers it all: a failed open or write leaves the stream in a failed state,
        // which the flush does not clear.
        if (!out.flush()) {
            std::fprintf(stderr, "brackenmoor-backend: cannot write %s\n", portFile.c_str());
            return 1;
        }
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    // Serving ends before the report is read, so the list printed below is the final one.
    backend.Stop();
    std::printf("brackenmoor-backend: stopped; what reached it, in order:\n");
    for (const std::string& line : backend.Report()) std::printf("  %s\n", line.c_str());
    return 0;
}
