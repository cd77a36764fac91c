/*
 * Teaches the engine's template loader how to fill the narrative scene components from template
 * values. RegisterAll pairs each type name with its component type and, where there are values to
 * take over, a reader that copies them in and resolves references to other objects. The activity
 * readers also look their data up in NActivityDatabase, so the database has to be able to answer
 * before a template is read. The one entry point runs the whole registration a single time per
 * process.
 */
#include <array>
#include <mutex>
#include <string>

#include "narrative/CameraDrag.h"
#include "narrative/dialogue/CommandSceneComponents.h"
#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActorActivityController.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NInteractionController.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/NSceneObject.h"
#include "narrative/engine/NStageController.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Template.h"
#include "platform/ui/UiTemplateTypes.h"

namespace bm {
namespace {

// Shared by both activity controller types: the actor variant calls it first and then reads its
// own extra values, so a value added here reaches both.
void ReadActivityController(NActivityController& c, const eng::TemplateValues& v) {
    int32_t activityId = 0;
    v.Read("activityId", activityId);
    c.data = NActivityDatabase::GetActivityById(activityId);
    // Id 0 stands for "no activity named" and passes silently. Another id that the database can't
    // find is logged, and reading goes on with null data.
    if (!c.data && activityId != 0)
        eng::Log::Error("An activity controller names the activity " + std::to_string(activityId) +
                        ", which the database lacks");
    c.interactionController = v.Find<NInteractionControllerBase>("interactionController");
    v.Read("useAutoSorting", c.useAutoSorting);
    v.Read("fakeOffset", c.fakeOffset);
    v.Read("isTutorial", c.isTutorial);
}

void RegisterAll() {
    eng::RegisterUiTemplateTypes();
    eng::TemplateTypes::Register<NActivityController>("NActivityController", ReadActivityController);
    eng::TemplateTypes::Register<NActorActivityController>("NActorActivityController", [](NActorActivityController& c,
                                                                                           const eng::TemplateValues& v) {
        ReadActivityController(c, v);
        // The reference is replaced only when the template names an animator that is found;
        // otherwise the component keeps what it had.
        if (auto* animator = v.Find<eng::Animator>("transitionAnimator")) c.transitionAnimator = eng::Ref<eng::Animator>(animator);
        if (auto* animator = v.Find<eng::Animator>("characterAnimator")) c.characterAnimator = eng::Ref<eng::Animator>(animator);
        // Starts from the component's present color, so a channel that Read leaves untouched keeps
        // its value. The channels are read as ints and narrowed to bytes afterwards, so they
        // should lie in 0 to 255: 300 would wrap to 44.
        std::array<int, 4> color{c.characterNarrativeColor.r, c.characterNarrativeColor.g, c.characterNarrativeColor.b,
                                 c.characterNarrativeColor.a};
        v.Read("characterNarrativeColor", color);
        c.characterNarrativeColor = {static_cast<uint8_t>(color[0]), static_cast<uint8_t>(color[1]),
                                     static_cast<uint8_t>(color[2]), static_cast<uint8_t>(color[3])};
        std::string character;
        v.Read("character", character);
        // Without a name there is no asset lookup, and the character already set stays.
        if (!character.empty()) c.character = eng::Ref<QuarnCharacter>(QuarnCharacter::Asset(character));
    });
    // Types registered without a reader take no values of their own from the template here.
    eng::TemplateTypes::Register<NInteractionController>("NInteractionController");
    eng::TemplateTypes::Register<NSceneController>("NSceneController");
    eng::TemplateTypes::Register<NSceneObject>("NSceneObject");
    eng::TemplateTypes::Register<NGenericSceneRootObject>("NGenericSceneRootObject");
    // A scene's switchable object, which flowcharts turn on and off by name.
    eng::TemplateTypes::Register<EnableDisableGameObject>("EnableDisableGameObject", [](EnableDisableGameObject& e, const eng::TemplateValues& v) {
        e.objectToChange = v.Object("objectToChange");
        v.Read("openSFX", e.openSFX);
        v.Read("closeSFX", e.closeSFX);
    });
    eng::TemplateTypes::Register<NEditorSceneActivitiesController>("NEditorSceneActivitiesController");
    eng::TemplateTypes::Register<NGameManager>("NGameManager", [](NGameManager& m, const eng::TemplateValues& v) {
        if (auto* stage = v.Find<NStageController>("stageController")) m.stageController = eng::Ref<NStageController>(stage);
    });
    eng::TemplateTypes::Register<CameraDrag>("CameraDrag", [](CameraDrag& d, const eng::TemplateValues& v) {
        if (eng::GameObject* image = v.Object("eventsHandlerImage")) d.eventsHandlerImage = eng::Ref<eng::GameObject>(image);
        v.Read("inertia", d.inertia);
        v.Read("decelerationRate", d.decelerationRate);
    });
    RegisterStageTemplateTypes();
}

}  // namespace

void RegisterNarrativeSceneTemplateTypes() {
    // Callers may repeat this call freely; one that arrives during the first run waits until it
    // has finished. RegisterAll must not call back into this function, since a nested call_once on
    // the same flag can deadlock.
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace bm
