#pragma once
#include <string>

namespace bm {

// The app keys file: static text settings read by the services. The values come with the build as
// designer data (resource "AppKeys/AppKeys") and are read once, at first use; nothing here logs a
// value, because several of them are keys.
class KeysFile {
public:
    static constexpr const char* ResourcePath = "AppKeys/AppKeys";

    static const std::string& ProjectName();
    static const std::string& DefaultShareText();
    static const std::string& Ironsource_IOSNormal();
    static const std::string& Ironsource_AndroidNormal();
    static const std::string& Ironsource_IOSCoppa();
    static const std::string& Ironsource_AndroidCoppa();
    static const std::string& Admob_IOS();
    static const std::string& Admob_Android();
    static const std::string& Project_ID();
    static const std::string& ShareURL();
    static const std::string& IDGame();
    // Base64 of the 32 bytes of the Ed25519 public key that cheat bundles are signed against.
    static const std::string& CheatsPublicKey();
};

}  // namespace bm
