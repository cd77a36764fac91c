/*
 * Tells the template system how to fill the dialogue components, pairing each type name with a
 * reader that copies named values into a component. Object references come through Find or Object,
 * plain values through Read into the field itself. The two say dialogs share one reader for their
 * common fields. Registration runs once per process behind a once flag, and the general UI types
 * are registered first.
 */
#include "narrative/dialogue/DialogueTemplateTypes.h"

#include <mutex>
#include <string>
#include <vector>

#include "narrative/dialogue/MenuDialogButton.h"
#include "narrative/dialogue/QuarnFlowvineQuilletPlayer.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "narrative/dialogue/QuarnQuilletSayDialog.h"
#include "narrative/dialogue/QuarnQuilletWriter.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/flowchart/DialogInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"

namespace bm {
namespace {

void ReadSayDialog(QuarnSayDialog& d, const eng::TemplateValues& v) {
    // The two text labels are replaced only when the template names one, so a label the component
    // already holds survives. The references below take whatever Find returns, which clears them
    // when nothing is found.
    if (auto* text = v.Find<eng::Text>("nameText")) d.nameText = text;
    if (auto* text = v.Find<eng::Text>("storyText")) d.storyText = text;
    d.characterImage = v.Find<eng::Image>("characterImage");
    d.canvasGroup = v.Find<eng::CanvasGroup>("canvasGroup");
    d.characterNameBackground = v.Find<eng::Image>("characterNameBackground");
    d.UIAnimator = v.Find<eng::Animator>("UIAnimator");
    v.Read("fadeDuration", d.fadeDuration);
    v.Read("setFont", d.setFont);
    v.Read("MaterialId", d.MaterialId);
}

void RegisterAll() {
    eng::RegisterUiTemplateTypes();
    eng::StateBehaviourTypes::Register<SayDialogCloseState>("SayDialogCloseState");
    eng::TemplateTypes::Register<QuarnSayDialog>("QuarnSayDialog", ReadSayDialog);
    eng::TemplateTypes::Register<QuarnQuilletSayDialog>("QuarnQuilletSayDialog", [](QuarnQuilletSayDialog& d, const eng::TemplateValues& v) {
        // The common fields are filled by the shared reader, so a field added to ReadSayDialog
        // reaches both dialog kinds.
        ReadSayDialog(d, v);
        d.typewriterPlayer = v.Find<QuarnFlowvineQuilletPlayer>("typewriterPlayer");
    });
    eng::TemplateTypes::Register<QuarnFlowvineQuilletPlayer>("QuarnFlowvineQuilletPlayer",
                                                              [](QuarnFlowvineQuilletPlayer& p, const eng::TemplateValues& v) {
                                                                  v.Read("typewriterSpeed", p.typewriterSpeed);
                                                                  p.textLabel = v.Find<eng::Text>("textLabel");
                                                                  v.Read("startOnTextChange", p.startOnTextChange);
                                                              });
    eng::TemplateTypes::Register<QuarnQuilletWriter>("QuarnQuilletWriter", [](QuarnQuilletWriter& w, const eng::TemplateValues& v) {
        w.typewriterPlayer = v.Find<QuarnFlowvineQuilletPlayer>("typewriterPlayer");
        w.textTarget = v.Find<eng::Text>("textTarget");
    });
    eng::TemplateTypes::Register<eng::Writer>("Writer", [](eng::Writer& w, const eng::TemplateValues& v) {
        v.Read("writingSpeed", w.writingSpeed);
        w.textTarget = v.Find<eng::Text>("textTarget");
    });
    eng::TemplateTypes::Register<eng::DialogInput>("DialogInput", [](eng::DialogInput& input, const eng::TemplateValues& v) {
        // Starts out true, so unless the template sets it to false the input takes clicks
        // anywhere.
        bool clickAnywhere = true;
        v.Read("clickAnywhere", clickAnywhere);
        input.clickMode = clickAnywhere ? eng::DialogInput::ClickMode::ClickAnywhere : eng::DialogInput::ClickMode::Disabled;
    });
    eng::TemplateTypes::Register<QuarnMenuDialog>("QuarnMenuDialog", [](QuarnMenuDialog& m, const eng::TemplateValues& v) {
        m.canvas = v.Find<eng::Canvas>("canvas");
        m.optionsParent = v.Object("optionsParent");
        // The option templates by resource path; each one's name is its last path segment.
        std::vector<std::string> paths;
        v.Read("optionPrefabs", paths);
        if (!paths.empty()) {
            // Both lists are rebuilt together and stay parallel: entry i of the names belongs to
            // entry i of the prefabs. An empty path list leaves the dialog's present templates
            // alone.
            m.optionTemplates.clear();
            m.optionPrefabs.clear();
            for (const std::string& path : paths) {
                const size_t slash = path.rfind('/');
                // "menus/options/Premium" becomes "Premium"; a path without a slash is used whole.
                m.optionTemplates.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
                m.optionPrefabs.push_back(eng::Resources::Load<eng::Template>(path));
            }
        }
    });
    eng::TemplateTypes::Register<MenuDialogButton>("MenuDialogButton", [](MenuDialogButton& b, const eng::TemplateValues& v) {
        b.title = v.Find<eng::Text>("title");
        v.Read("menuType", b.menuType);
        v.Read("interactable", b.interactable);
    });
}

}  // namespace

void RegisterDialogueTemplateTypes() {
    static std::once_flag once;
    // Concurrent first callers wait here until RegisterAll is done, so nobody returns to a
    // half-filled registry. If it throws, the flag stays unset and the next call tries again.
    std::call_once(once, RegisterAll);
}

}  // namespace bm
