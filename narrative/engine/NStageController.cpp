/*
 * Answers where an actor stands on a narrative stage, how large and which way turned, by looking
 * the place up in the stage's map of points. The public queries share one lookup, so a place that
 * is missing from the map and one whose object is gone are treated alike. A second component
 * shifts its own point sideways to a share of the screen's width as it awakes, and the position
 * query then reads the result from the point's transform. Template registration at the end lets
 * scene data fill in both components.
 */
#include "narrative/engine/NStageController.h"

#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace bm {
namespace {

const char* AlignName(ScreenAlign align) {
    switch (align) {
        case ScreenAlign::Left: return "Left";
        case ScreenAlign::Center: return "Center";
        case ScreenAlign::Right: return "Right";
        case ScreenAlign::None: return "None";
    }
    return "?";
}

std::string Number(float value) { return eng::NumberText::FormatFloat(value); }

}  // namespace

eng::GameObject* NStageController::Point(ScreenAlign align) const {
    // `None` is turned away before the lookup, so even an entry stored under it would not be used.
    if (align == ScreenAlign::None) return nullptr;
    const auto it = positions.find(align);
    return it != positions.end() ? it->second.Get() : nullptr;
}

bool NStageController::HasPoint(ScreenAlign align) const { return Point(align) != nullptr; }

eng::Vector3 NStageController::GetStagePosition(ScreenAlign align) const {
    if (eng::GameObject* point = Point(align)) return point->transform().position();
    eng::Log::Error(std::string("The stage ") + gameObject()->name + " has no point " + AlignName(align), gameObject()->name);
    return eng::Vector3::zero();
}

eng::Vector3 NStageController::GetStagePositionScale(ScreenAlign align) const {
    eng::GameObject* point = Point(align);
    // The scale is the point's local one, while position and rotation are read in world space, so
    // a scaled parent does not show in the result.
    return point ? point->transform().localScale : eng::Vector3::one();
}

bool NStageController::IsPointUsingAbsoluteScale(ScreenAlign align) const {
    eng::GameObject* point = Point(align);
    if (!point) return false;
    const auto* placer = point->GetComponent<SetXPositionAspectRatioDependant>();
    return placer && placer->UseAbsoluteScale();
}

eng::Quaternion NStageController::GetStagePositionRotation(ScreenAlign align) const {
    eng::GameObject* point = Point(align);
    return point ? point->transform().rotation() : eng::Quaternion::identity();
}

// Worked example: with edges at world x -4 and 4, one percent is 0.08, so a screenRange of 25
// gives -4 + 25 * 0.08 = -2. The range is not clamped; values below 0 or above 100 land beyond the
// screen's edges.
void SetXPositionAspectRatioDependant::Awake() {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) {
        eng::Log::Warning("The stage point " + gameObject()->name + " finds no main camera and stays where it is");
        return;
    }
    eng::Transform& point = transform();
    const eng::Vector3 at = point.position();
    // The screen points are taken on the plane the point stands on, seen from the camera.
    const float depth = (camera->transform().rotation().Inverse() * (at - camera->transform().position())).z;
    // Under a perspective camera the visible width grows with distance, so both edges must be
    // taken at the point's own depth, not at the near plane.
    const float left = camera->ScreenToWorldPoint({0.f, 0.f, depth}).x;
    const float right = camera->ScreenToWorldPoint({static_cast<float>(camera->pixelWidth()), 0.f, depth}).x;
    screenSizePoints = {left, right};
    eng::Log::Info("Screen:(" + Number(left) + ", " + Number(right) + ")");
    const float onePercent = (right - left) / 100.f;
    const float x = left + onePercent * static_cast<float>(screenRange);
    eng::Log::Info("One Percent of the screen is:" + Number(onePercent) + " Final Position: " + Number(left) + " + (" +
                   std::to_string(screenRange) + "+" + Number(onePercent) + ") = " + Number(x));
    // Height and depth are kept as they were, so they have to be set before the component awakes.
    point.SetPosition({x, at.y, at.z});
}

void RegisterStageTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        eng::TemplateTypes::Register<NStageController>("NStageController", [](NStageController& stage,
                                                                               const eng::TemplateValues& v) {
            const std::pair<const char*, ScreenAlign> places[] = {
                {"Left", ScreenAlign::Left}, {"Center", ScreenAlign::Center}, {"Right", ScreenAlign::Right}};
            // A key without an object adds no entry, and that place then answers with the defaults
            // of the queries above.
            for (const auto& [key, align] : places)
                if (eng::GameObject* point = v.Object(key)) stage.positions[align] = eng::Ref<eng::GameObject>(point);
        });
        eng::TemplateTypes::Register<SetXPositionAspectRatioDependant>(
            "SetXPositionAspectRatioDependant", [](SetXPositionAspectRatioDependant& p, const eng::TemplateValues& v) {
                v.Read("screenRange", p.screenRange);
                v.Read("useAbsoluteScale", p.useAbsoluteScale);
            });
    });
}

}  // namespace bm
