/*
 * Runs the cheats subcommand: it reads the options once for whichever verb was given, then makes a
 * key, prints a signed bundle or pushes one through the backend. The keygen verb ends before any
 * key is loaded; sign and push share the loading of the key, the device and the bundle. For push,
 * RunCheatsCommand fills a PushRequest and PushCheats does the HTTP work, reporting back through
 * PushOutcome. Exit codes are 0 for success, 1 for work that failed and 2 for a command reported
 * with the usage text.
 */
#include "devbackend/cheats/CheatsCommand.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devbackend/AdminCredential.h"
#include "devbackend/cheats/CheatSigner.h"
#include "devbackend/cheats/CheatsService.h"

namespace devbackend {

// A const at namespace scope is private to its file by default; the extern declaration in the
// header is what lets other files link to this one.
const char* const kCheatsUsage =
    "usage: brackenmoor-backend cheats keygen --key FILE [--app-keys IN OUT]\n"
    "       brackenmoor-backend cheats sign --key FILE --device ID (--bundle FILE | --bundle-text JSON) [--cheat NAME]\n"
    "       brackenmoor-backend cheats push --backend URL --admin FILE --key FILE --device ID\n"
    "                                       (--bundle FILE | --bundle-text JSON) [--cheat NAME]\n"
    "                                       [--unsigned | --tampered | --renamed] [--copies N] [--ca FILE]\n"
    "  keygen  makes a new cheat key in FILE (readable by you only) and prints its public half; with\n"
    "          --app-keys, also writes OUT: the app keys file IN trusting that key (a QA build's data)\n"
    "  sign    prints the signed form of the bundle for the device, counted under NAME: a one-time\n"
    "          number, the issue time and the Ed25519 signature over them, the device, NAME and bundle\n"
    "  push    sends the bundle, signed for the device, to it by push message through the backend at\n"
    "          URL, showing the backend's admin credential from FILE (the backend's --admin-credential);\n"
    "          the game applies it once, within an hour, on the QA device and counts a use of NAME.\n"
    "          --unsigned sends it without a signature, --tampered with one that no longer matches and\n"
    "          --renamed under another name than the one signed, to see them dropped; --copies N sends\n"
    "          the same signed copy N times, to see it apply once. An https backend must be signed by\n"
    "          the authority in FILE (--ca), else by the system's.\n"
    "  The device id is the text of the file \"device_id\" in the game's save folder.\n";

namespace {

// Returns the exit code, so that a caller can report and leave in one statement.
int Usage(const std::string& why) {
    std::fprintf(stderr, "brackenmoor-backend cheats: %s\n%s", why.c_str(), kCheatsUsage);
    return 2;
}

// Nothing means the file could not be opened; an empty file gives an empty string, which is a
// valid result.
std::optional<std::string> ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open or write leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing.
    return static_cast<bool>(out.flush());
}

}  // namespace

int RunCheatsCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "help" || args[0] == "--help") {
        // Asked for, the usage is output and a success; with no arguments at all it is an error
        // message with code 2.
        std::fputs(kCheatsUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string verb = args[0];
    std::map<std::string, std::string> values;
    std::vector<std::string> appKeys;
    bool unsignedPush = false, tampered = false, renamed = false;
    // Starts at 1, after the verb. Options are not matched to the verb, so keygen accepts --copies
    // and ignores it.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--unsigned") {
            unsignedPush = true;
        } else if (a == "--tampered") {
            tampered = true;
        } else if (a == "--renamed") {
            renamed = true;
        } else if (a == "--app-keys" && i + 2 < args.size()) {
            // Takes two values. With fewer left, the condition fails and the option ends up as a
            // bad option below.
            appKeys = {args[i + 1], args[i + 2]};
            i += 2;
        } else if ((a == "--key" || a == "--device" || a == "--bundle" || a == "--bundle-text" || a == "--cheat" ||
                    a == "--backend" || a == "--ca" || a == "--admin" || a == "--copies") &&
                   i + 1 < args.size()) {
            // A repeated option keeps its last value.
            values[a] = args[++i];
        } else {
            return Usage("bad option: " + a);
        }
    }
    // Looking up a missing option with [] adds it with an empty value. The count() tests further
    // down therefore have to come before any [] lookup of the same option.
    if (values["--key"].empty()) return Usage("--key FILE is needed");
    std::string error;

    if (verb == "keygen") {
        std::optional<CheatSigner> made = CheatSigner::Generate();
        if (!made) return Usage("no key could be made");
        // The key is saved before the app keys are touched, so if that later step fails the new
        // key file stays in place.
        if (!made->Save(values["--key"], &error)) {
            std::fprintf(stderr, "brackenmoor-backend cheats: %s\n", error.c_str());
            return 1;
        }
        if (!appKeys.empty()) {
            const std::optional<std::string> in = ReadText(appKeys[0]);
            const std::optional<std::string> out = in ? WithCheatsPublicKey(*in, made->PublicKeyBase64(), &error) : std::nullopt;
            if (!in || !out || !WriteText(appKeys[1], *out)) {
                // Three causes share this message: IN could not be read, IN was not a JSON object
                // (error is set), or OUT could not be written (error is still empty).
                std::fprintf(stderr, "brackenmoor-backend cheats: app keys %s -> %s: %s\n", appKeys[0].c_str(),
                             appKeys[1].c_str(), in ? (error.empty() ? "cannot write" : error.c_str()) : "cannot read");
                return 1;
            }
        }
        std::printf("%s\n", made->PublicKeyBase64().c_str());
        return 0;
    }
    if (verb != "sign" && verb != "push") return Usage("no such command: " + verb);

    const std::optional<CheatSigner> signer = CheatSigner::Load(values["--key"], &error);
    if (!signer) {
        std::fprintf(stderr, "brackenmoor-backend cheats: %s\n", error.c_str());
        return 1;
    }
    const std::string device = values["--device"];
    if (device.empty()) return Usage("--device ID is needed");
    // --bundle-text wins if both are given. Presence is tested and not content, so an empty text
    // still counts as a bundle.
    std::optional<std::string> bundle = values.count("--bundle-text") ? std::optional<std::string>(values["--bundle-text"])
                                        : values.count("--bundle")    ? ReadText(values["--bundle"])
                                                                      : std::nullopt;
    if (!bundle) return Usage(values.count("--bundle") ? "cannot read " + values["--bundle"] : "--bundle or --bundle-text is needed");
    if (verb == "sign") {
        // Without --cheat the lookup gives an empty counter, which means the use is not counted.
        std::printf("%s\n", signer->Sign(device, *bundle, values["--cheat"]).c_str());
        return 0;
    }

    if (values["--backend"].empty()) return Usage("--backend URL is needed");
    if (values["--admin"].empty()) return Usage("--admin FILE is needed");
    const std::optional<std::string> credential = AdminCredential::Read(values["--admin"], &error);
    if (!credential) {
        std::fprintf(stderr, "brackenmoor-backend cheats: %s\n", error.c_str());
        return 1;
    }
    PushRequest push;
    push.backendUrl = values["--backend"];
    push.adminCredential = *credential;
    push.device = device;
    push.bundle = *bundle;
    // Left unset without --cheat, so that the push carries no counter member at all.
    if (values.count("--cheat")) push.cheat = values["--cheat"];
    // If several of these flags are given, the first one in this order wins.
    push.signing = unsignedPush ? PushSigning::Unsigned
                   : tampered   ? PushSigning::Tampered
                   : renamed    ? PushSigning::RenamedCounter
                                : PushSigning::Signed;
    if (values.count("--copies")) {
        // atoi gives 0 for text that does not start with a number, and the range test then refuses
        // it.
        push.copies = std::atoi(values["--copies"].c_str());
        if (push.copies < 1 || push.copies > 100) return Usage("--copies takes 1 to 100");
    }
    push.authority = values["--ca"];
    const PushOutcome outcome = PushCheats(*signer, push);
    // The error decides, even if some copies had already been delivered before it arose.
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "brackenmoor-backend cheats: %s\n", outcome.error.c_str());
        return 1;
    }
    std::printf("pushed to %d device(s)\n", outcome.delivered);
    return 0;
}

PushOutcome PushCheats(const CheatSigner& signer, const PushRequest& request) {
    PushOutcome outcome;
    const std::string counter = request.cheat.value_or("");
    // A signature over the bundle, sent with a bundle that differs from it by one blank; or one
    // over the counter, sent under another.
    nlohmann::ordered_json push = {{"device", request.device},
                                   {"cheats", request.signing == PushSigning::Tampered ? request.bundle + " " : request.bundle}};
    // A counter "spring" is signed as "spring" but sent as "spring-renamed"; without a counter the
    // name sent is "-renamed".
    if (request.signing == PushSigning::RenamedCounter) push["cheatCounter"] = counter + "-renamed";
    else if (request.cheat) push["cheatCounter"] = counter;
    // Signs the plain bundle and counter in each signed mode, so a mismatch comes only from the
    // members set above. Doing it before the loop gives the copies the same nonce and time.
    if (request.signing != PushSigning::Unsigned) push["cheatsSignature"] = signer.Sign(request.device, request.bundle, counter);
    httplib::Client client(request.backendUrl);
    if (!request.authority.empty()) client.set_ca_cert_path(request.authority);
    client.enable_server_certificate_verification(true);
    // Both limits are in seconds. A backend that takes longer is reported as not answering.
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const httplib::Headers headers = {{"Authorization", AdminCredential::Header(request.adminCredential)}};
    for (int copy = 0; copy < request.copies; ++copy) {
        const httplib::Result result = client.Post(CheatsService::PushPath, headers, push.dump(), "application/json");
        if (!result) {
            outcome.error = "the backend at " + request.backendUrl + " did not answer";
            return outcome;
        }
        // Parsing without exceptions turns a body that is not JSON, such as a plain error page,
        // into a value that fails the object test below.
        const nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
        if (result->status != 200 || !answer.is_object() || !answer.contains("delivered") || !answer["delivered"].is_number_integer()) {
            outcome.error = "the push was refused (" + std::to_string(result->status) + "): " + result->body;
            // The copies sent before this one stay counted in delivered, and the remaining ones
            // are not sent.
            return outcome;
        }
        // Adds up over the copies: three copies that each reach one device give 3.
        outcome.delivered += answer["delivered"].get<int>();
    }
    // An accepted push that reached nobody is a failure too, and makes the command exit with 1.
    if (outcome.delivered == 0) outcome.error = "the push reached no device";
    return outcome;
}

}  // namespace devbackend
