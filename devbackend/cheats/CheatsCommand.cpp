#include "devbackend/cheats/CheatsCommand.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devbackend/cheats/CheatSigner.h"
#include "devbackend/cheats/CheatsService.h"

namespace devbackend {

const char* const kCheatsUsage =
    "usage: brackenmoor-backend cheats keygen --key FILE [--app-keys IN OUT]\n"
    "       brackenmoor-backend cheats sign --key FILE --device ID (--bundle FILE | --bundle-text JSON)\n"
    "       brackenmoor-backend cheats push --backend URL --key FILE --device ID (--bundle FILE | --bundle-text JSON)\n"
    "                                       [--cheat NAME] [--unsigned | --tampered] [--ca FILE]\n"
    "  keygen  makes a new cheat key in FILE (readable by you only) and prints its public half; with\n"
    "          --app-keys, also writes OUT: the app keys file IN trusting that key (a QA build's data)\n"
    "  sign    prints the signature of the bundle for the device (base64 Ed25519 over id + bundle)\n"
    "  push    sends the bundle, signed for the device, to it by push message through the backend at\n"
    "          URL; the game applies it on the QA device and counts a use of NAME. --unsigned sends it\n"
    "          without a signature and --tampered with one that no longer matches, to see them dropped.\n"
    "          An https backend must be signed by the authority in FILE (--ca), else by the system's.\n"
    "  The device id is the text of the file \"device_id\" in the game's save folder.\n";

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr, "brackenmoor-backend cheats: %s\n%s", why.c_str(), kCheatsUsage);
    return 2;
}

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
    return static_cast<bool>(out.flush());
}

}  // namespace

int RunCheatsCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "help" || args[0] == "--help") {
        std::fputs(kCheatsUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string verb = args[0];
    std::map<std::string, std::string> values;
    std::vector<std::string> appKeys;
    bool unsignedPush = false, tampered = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--unsigned") {
            unsignedPush = true;
        } else if (a == "--tampered") {
            tampered = true;
        } else if (a == "--app-keys" && i + 2 < args.size()) {
            appKeys = {args[i + 1], args[i + 2]};
            i += 2;
        } else if ((a == "--key" || a == "--device" || a == "--bundle" || a == "--bundle-text" || a == "--cheat" ||
                    a == "--backend" || a == "--ca") &&
                   i + 1 < args.size()) {
            values[a] = args[++i];
        } else {
            return Usage("bad option: " + a);
        }
    }
    if (values["--key"].empty()) return Usage("--key FILE is needed");
    std::string error;

    if (verb == "keygen") {
        std::optional<CheatSigner> made = CheatSigner::Generate();
        if (!made) return Usage("no key could be made");
        if (!made->Save(values["--key"], &error)) {
            std::fprintf(stderr, "brackenmoor-backend cheats: %s\n", error.c_str());
            return 1;
        }
        if (!appKeys.empty()) {
            const std::optional<std::string> in = ReadText(appKeys[0]);
            const std::optional<std::string> out = in ? WithCheatsPublicKey(*in, made->PublicKeyBase64(), &error) : std::nullopt;
            if (!in || !out || !WriteText(appKeys[1], *out)) {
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
    std::optional<std::string> bundle = values.count("--bundle-text") ? std::optional<std::string>(values["--bundle-text"])
                                        : values.count("--bundle")    ? ReadText(values["--bundle"])
                                                                      : std::nullopt;
    if (!bundle) return Usage(values.count("--bundle") ? "cannot read " + values["--bundle"] : "--bundle or --bundle-text is needed");
    const std::string signature = signer->Sign(device, *bundle);
    if (verb == "sign") {
        std::printf("%s\n", signature.c_str());
        return 0;
    }

    if (values["--backend"].empty()) return Usage("--backend URL is needed");
    const PushOutcome outcome =
        PushCheats(values["--backend"], *signer, device, *bundle,
                   values.count("--cheat") ? std::optional<std::string>(values["--cheat"]) : std::nullopt,
                   unsignedPush ? PushSigning::Unsigned : tampered ? PushSigning::Tampered : PushSigning::Signed,
                   values["--ca"]);
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "brackenmoor-backend cheats: %s\n", outcome.error.c_str());
        return 1;
    }
    std::printf("pushed to %d device(s)\n", outcome.delivered);
    return 0;
}

PushOutcome PushCheats(const std::string& backendUrl, const CheatSigner& signer, const std::string& device,
                       const std::string& bundle, const std::optional<std::string>& cheat, PushSigning signing,
                       const std::string& authority) {
    PushOutcome outcome;
    // A signature over the bundle, sent with a bundle that differs from it by one blank.
    nlohmann::ordered_json push = {{"device", device}, {"cheats", signing == PushSigning::Tampered ? bundle + " " : bundle}};
    if (cheat) push["cheatCounter"] = *cheat;
    if (signing != PushSigning::Unsigned) push["cheatsSignature"] = signer.Sign(device, bundle);
    httplib::Client client(backendUrl);
    if (!authority.empty()) client.set_ca_cert_path(authority);
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const httplib::Result result = client.Post(CheatsService::PushPath, push.dump(), "application/json");
    if (!result) {
        outcome.error = "the backend at " + backendUrl + " did not answer";
        return outcome;
    }
    const nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
    if (result->status != 200 || !answer.is_object() || !answer.contains("delivered") || !answer["delivered"].is_number_integer()) {
        outcome.error = "the push was refused (" + std::to_string(result->status) + "): " + result->body;
        return outcome;
    }
    outcome.delivered = answer["delivered"].get<int>();
    if (outcome.delivered == 0) outcome.error = "the push reached no device";
    return outcome;
}

}  // namespace devbackend
