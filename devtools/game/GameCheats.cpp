/*
 * Connects the cheat menu to the game at start-up by registering the cheat class and, under each
 * panel's type name, a function that fills a panel from template values. The album and items
 * panels get their clicks here, from a "buttons" map in the template that pairs a path with an
 * operation name. The level and money panels only receive their references here and bind the
 * clicks themselves when enabled.
 */
#include "devtools/game/GameCheats.h"

#include <map>
#include <mutex>
#include <string>

#include "devtools/CheatMethods.h"
#include "devtools/DevtoolsTemplateTypes.h"
#include "devtools/game/GameCheatPanels.h"
#include "devtools/game/ProjectCheatsDefinition.h"
#include "platform/core/Log.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"

namespace bm {
namespace {

template <class P>
using Operations = std::map<std::string, void (P::*)(), std::less<>>;

// The panel's "buttons" member: {"path of a button in the copy": "operation name"}.
template <class P>
void BindButtons(P& panel, const eng::TemplateValues& v, const Operations<P>& operations) {
    // A template without this member, or with one that is not an object, leaves the panel without
    // bound buttons and without a warning.
    const auto buttons = v.Raw().find("buttons");
    if (buttons == v.Raw().end() || !buttons->is_object()) return;
    for (const auto& [path, operation] : buttons->items()) {
        eng::GameObject* object = v.AtPath(path);
        eng::Button* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
        // The type is tested first because reading a non-string JSON value as a string would
        // throw; such an entry is treated like an unknown name.
        const auto found = operation.is_string() ? operations.find(operation.template get<std::string>()) : operations.end();
        // One bad entry is logged and skipped, and the remaining buttons are still bound. dump()
        // can print the operation whatever its JSON type.
        if (button == nullptr || found == operations.end()) {
            eng::Log::Warning("Cheat panel: no button at \"" + path + "\" or no operation " + operation.dump());
            continue;
        }
        const eng::Ref<P> ref(&panel);
        // The handler is copied into the closure, as `found` ends with this loop pass. The
        // reference is tested on each click because the button may outlive the panel.
        button->onClick.Add([ref, handler = found->second] {
            if (ref) (ref.Get()->*handler)();
        });
    }
}

const Operations<ItemsCheatsUISection>& ItemOperations() {
    using I = ItemsCheatsUISection;
    // The keys are what templates write in "buttons", so their spelling, odd or not, must change
    // together with the template data. The table is built on first use and shared by all items
    // panels.
    static const Operations<I> operations{
        {"ReloadMainRoomScene", &I::ReloadMainRoomScene}, {"ResetAll", &I::ResetAll},
        {"ResetSkinData", &I::ResetSkinData},             {"ResetHairData", &I::ResetHairData},
        {"ResetGardeningData", &I::ResetGardeningData},   {"ResetClothingData", &I::ResetClothingData},
        {"ResetAccesoriesData", &I::ResetAccesoriesData}, {"ResetCookinggData", &I::ResetCookinggData},
        {"ResetDecoratorData", &I::ResetDecoratorData},   {"ResetPhotopboothData", &I::ResetPhotopboothData},
        {"UnlockAll", &I::UnlockAll},                     {"UnlockSkinData", &I::UnlockSkinData},
        {"UnlockFaceData", &I::UnlockFaceData},           {"UnlockHairData", &I::UnlockHairData},
        {"UnlockGardeningData", &I::UnlockGardeningData}, {"UnlockClothingData", &I::UnlockClothingData},
        {"UnlockAccesoriesData", &I::UnlockAccesoriesData}, {"UnlockCoookingData", &I::UnlockCoookingData},
        {"UnlockDecoratorData", &I::UnlockDecoratorData}, {"UnlockPhotobooth", &I::UnlockPhotobooth}};
    return operations;
}

void RegisterAll() {
    CheatSystemUtility::AddCheatClass(ProjectCheatsDefinition::Class());
    RegisterDevtoolsTemplateTypes();
    eng::TemplateTypes::Register<AlbumCheatsUISection>("AlbumCheatsUISection", [](AlbumCheatsUISection& s, const eng::TemplateValues& v) {
        v.Read("name", s.name);
        static const Operations<AlbumCheatsUISection> operations{
            {"DeletePhotoboothPicturesData", &AlbumCheatsUISection::DeletePhotoboothPicturesData}};
        BindButtons(s, v, operations);
    });
    eng::TemplateTypes::Register<ItemsCheatsUISection>("ItemsCheatsUISection", [](ItemsCheatsUISection& s, const eng::TemplateValues& v) {
        v.Read("name", s.name);
        // When the toggle is not found the reference stays empty, which Ignoring() reads as off.
        if (eng::Toggle* toggle = v.Find<eng::Toggle>("ignoreRecentlyUnlocked")) s.ignoreRecentlyUnlocked = toggle;
        BindButtons(s, v, ItemOperations());
    });
    // No BindButtons here: OnEnable binds `levelUp`, and does so only on its first run, so a
    // button found after that would stay without a click.
    eng::TemplateTypes::Register<LevelUISection>("LevelUISection", [](LevelUISection& s, const eng::TemplateValues& v) {
        v.Read("name", s.name);
        if (eng::Button* button = v.Find<eng::Button>("levelUp")) s.levelUp = button;
        if (eng::InputField* field = v.Find<eng::InputField>("level")) s.level = field;
    });
    eng::TemplateTypes::Register<MoneyCheatsUISection>("MoneyCheatsUISection", [](MoneyCheatsUISection& s, const eng::TemplateValues& v) {
        v.Read("name", s.name);
        if (eng::Text* text = v.Find<eng::Text>("currentCurrencyText")) s.currentCurrencyText = text;
        if (eng::InputField* field = v.Find<eng::InputField>("moneyInputField")) s.moneyInputField = field;
        if (eng::Button* button = v.Find<eng::Button>("addCurrencyButton")) s.addCurrencyButton = button;
        if (eng::Button* button = v.Find<eng::Button>("substracButton")) s.substracButton = button;
    });
    eng::TemplateTypes::Register<ResetGlobalCanvas>("ResetGlobalCanvas");
}

}  // namespace

void RegisterGameCheats() {
    // However many calls or threads arrive, the registration completes once, and later callers
    // return after it is done. RegisterAll must not call back into this function, since that would
    // deadlock on the flag.
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace bm
