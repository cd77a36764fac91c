/*
 * Supplies the out-of-line parts of the project helpers: the Android store link, the camera
 * copier, the child search and the record type registration. The registration runs during static
 * initialisation, because the header initialises an inline constant from its result.
 */
#include "services/project/ProjectSettings.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace bm {

std::string Project::KeysFile::RateURL_Android() {
    return "https://play.google.com/store/apps/details?id=" + eng::Application::Identifier();
}

void CopyCam::Start() { cam = GetComponent<eng::Camera>(); }

void CopyCam::FixedUpdate() { Copy(); }

void CopyCam::LateUpdate() { Copy(); }

void CopyCam::Copy() {
    // Without both cameras there is nothing to copy, so a call before Start has filled cam just
    // returns.
    if (!cam || !copyCam) return;
    cam->focalLength = copyCam->focalLength;
    cam->fieldOfView = copyCam->fieldOfView;
    cam->nearClipPlane = copyCam->nearClipPlane;
    cam->farClipPlane = copyCam->farClipPlane;
    cam->orthographic = copyCam->orthographic;
    cam->orthographicSize = copyCam->orthographicSize;
}

eng::GameObject* Helper::FindInChildren(eng::GameObject* go, std::string_view name) {
    if (go == nullptr) return nullptr;
    if (go->name == name) return go;
    for (eng::GameObject* child : go->Children()) {
        // An inactive child is skipped with its whole subtree, while the starting object itself is
        // compared even when inactive.
        if (!child->ActiveSelf()) continue;
        if (eng::GameObject* found = FindInChildren(child, name)) return found;
    }
    return nullptr;
}

bool RegisterProjectSettingsRecordTypes() {
    eng::DataAssetTypes::Register<GameNameData>("GameNameData");
    eng::DataAssetTypes::Register<SplashImageData>("SplashImageData");
    eng::DataAssetTypes::Register<TenjinKeysData>("TenjinKeysData");
    eng::DataAssetTypes::Register<iOSPostProcessBuildData>("iOSPostProcessBuildData");
    return true;
}

}  // namespace bm
