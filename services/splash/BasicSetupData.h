#pragma once
#include <memory>
#include <string>

#include "platform/core/RecordJson.h"

namespace bm {

// The start-up settings record (designer data). Templates are named by their resource paths; an
// empty path is none.
struct BasicSetupData {
    static constexpr const char* ResourcePath = "BasicPackage/BasicSetupData";

    std::string gameName;
    std::string gameSplashPrefab;
    bool showPopupsInNextScene = false;
    bool hideQFProgressBar = false;
    std::string GDPR = "Popups/GDPR";
    std::string NumericAgeGate = "Popups/NumericAgeGate";
    std::string AttPrePrompt;
    std::string androidTenjinSDKKey;
    std::string iosTenjinSDKKey;
    std::string GADApplicationIdentifier;

    // The record as packaged, read afresh. A missing one is warned about and the start-up goes on
    // with the defaults above, so a build without it still reaches the game.
    static std::shared_ptr<const BasicSetupData> Load();
    static constexpr const char* MissingWarning =
        "SplashImageData not found in Resources/BasicPackage. Please create one using the Marrowick/BasicPackage/Create "
        "Basic Setup Data menu";
};
ENG_RECORD(BasicSetupData, gameName, gameSplashPrefab, showPopupsInNextScene, hideQFProgressBar, GDPR, NumericAgeGate,
           AttPrePrompt, androidTenjinSDKKey, iosTenjinSDKKey, GADApplicationIdentifier);

}  // namespace bm
