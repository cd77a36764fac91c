/*
 * Turns a stage's JSON data into scene objects: a root named after the last part of the path, then
 * one child for each valid prop, with defaults for missing fields.
 */
#include "activities/photobooth/PhotoboothStage.h"

#include "activities/photobooth/SceneDataValues.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace bm {
namespace {

using scenedata::Number;
using scenedata::Vec2;
using scenedata::Vec3;

}  // namespace

void BuildPhotoboothStageScene(const std::string& resourcePath) {
    // "Stages/Beach" gives "Beach"; with no slash, npos plus one wraps to 0 and the whole path
    // becomes the name.
    const std::string name = resourcePath.substr(resourcePath.rfind('/') + 1);
    eng::GameObject* root = eng::GameObject::Create(name);
    root->AddComponent<PhotoboothStage>()->stageName = name;
    const auto data = eng::Resources::LoadJson(resourcePath);
    // The root already exists here, so missing data still leaves a named stage, only without
    // props.
    if (data == nullptr || !data->is_object()) {
        eng::Log::Error("<color=red>Stage scene data is missing at " + resourcePath + "</color>");
        return;
    }
    for (const auto& prop : data->value("props", eng::Json::array())) {
        if (!prop.is_object()) continue;
        eng::GameObject* object = eng::GameObject::Create(prop.value("name", std::string("Prop")), root);
        object->transform().localPosition = Vec3(prop, "position", {});
        object->transform().SetLocalEulerAngles(Vec3(prop, "rotation", {}));
        object->transform().localScale = Vec3(prop, "scale", eng::Vector3::one());
    }
}

}  // namespace bm
