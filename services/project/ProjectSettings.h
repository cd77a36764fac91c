#pragma once
#include <string>
#include <string_view>

#include "platform/core/RecordJson.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"

namespace bm {

// Project settings records stored under "BasicPackage/". Only the authoring tools read their values;
// they are loaded like every designer record so the project's data keeps one layout.
class GameNameData : public eng::DataAsset {};
ENG_RECORD(GameNameData);

class SplashImageData : public eng::DataAsset {
public:
    std::string gameSplashSprite;
    bool adjustImage = false;
    bool sceneAsImage = false;
};
ENG_RECORD(SplashImageData, gameSplashSprite, adjustImage, sceneAsImage);

class TenjinKeysData : public eng::DataAsset {
public:
    std::string androidTenjinSDKKey;
    std::string iosTenjinSDKKey;
};
ENG_RECORD(TenjinKeysData, androidTenjinSDKKey, iosTenjinSDKKey);

// The ad service's iOS application id, for the iOS build step only.
class iOSPostProcessBuildData : public eng::DataAsset {
public:
    std::string GADApplicationIdentifier;
};
ENG_RECORD(iOSPostProcessBuildData, GADApplicationIdentifier);

namespace Project {

// The project's store-page links: Android from the app's package, no iOS store yet.
struct KeysFile {
    static std::string RateURL_IOS() { return {}; }
    static std::string RateURL_Android();
    static std::string RateURL_IOS_China() { return {}; }
};

}  // namespace Project

namespace Languages {

// Font asset names of the text package, by script.
struct KeysFile {
    static constexpr const char* MainFont = "Relay-Bold SDF";
    static constexpr const char* Russian = "Bitter-Bold SDF";
    static constexpr const char* Chinesse = "DroidSansFallback SDF";
    static constexpr const char* Korean = "Typo_DodamM SDF";
    static constexpr const char* Thai = "TH-Kodchasal-Regular SDF";
    static constexpr const char* Japan = "Boku2-Bold SDF";
};

}  // namespace Languages

// Base of the game's list cells: the record a cell shows, the list that owns it and its button.
template <class Data, class Parent, class Button>
class BaseRollvaneCellView : public eng::Component {
public:
    Data data{};
    eng::Ref<Parent> parent;
    eng::Ref<Button> button;
};

// Keeps its own camera's lens equal to another camera's, after every physics step and every frame.
class CopyCam : public eng::Component {
public:
    eng::Ref<eng::Camera> copyCam;
    eng::Ref<eng::Camera> cam;

protected:
    void Start() override;

private:
    void FixedUpdate() override;
    void LateUpdate() override;
    void Copy();
};

struct Helper {
    // The first object named `name`, depth first from `go` itself through its active descendants;
    // nothing when none is.
    static eng::GameObject* FindInChildren(eng::GameObject* go, std::string_view name);
};

bool RegisterProjectSettingsRecordTypes();
inline const bool projectSettingsRecordTypesRegistered = RegisterProjectSettingsRecordTypes();

}  // namespace bm
