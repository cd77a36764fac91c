/*
 * Runs the contents of the cheat popup: gathers the sections below its object, offers their names
 * in the selector, shows the picked one and copies section results to the result line. Awake has
 * to collect the sections before Start names them, because a selector index is used directly as an
 * index into that list. The toggle's state is kept in PlayerPrefs as the presence of one key.
 */
#include "devtools/cheatmenu/CheatsController.h"

#include "devtools/CheatsManager.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/Quarn.h"

namespace bm {
namespace {

// Every section at and below `object`, inactive ones included, depth-first in hierarchy order.
void CollectSections(const eng::GameObject& object, std::vector<eng::Ref<CheatsUISection>>& out) {
    for (CheatsUISection* section : object.GetComponents<CheatsUISection>()) out.emplace_back(section);
    for (const eng::GameObject* child : object.Children()) CollectSections(*child, out);
}

}  // namespace

// The static is created on first use and shared by all controllers, so a listener can subscribe
// before one exists.
CheatsController::OnShowCheatsPopupEvent& CheatsController::OnShow() {
    static OnShowCheatsPopupEvent event;
    return event;
}

CheatsController::OnCloseCheatsPopupEvent& CheatsController::OnClose() {
    static OnCloseCheatsPopupEvent event;
    return event;
}

void CheatsController::Awake() {
    // The callbacks below capture this reference and test it before each call, instead of relying
    // on a bare this pointer.
    const eng::Ref<CheatsController> self(this);
    if (sectionsDropdown)
        sectionsDropdown->onValueChanged.Add([self](int index) {
            if (self) self->OnSectionDropdownChanged(index);
        });
    if (ShowOnMenu) {
        // Set before the binding, so the stored state triggers nothing.
        ShowOnMenu->SetIsOn(eng::PlayerPrefs::HasKey(CheatsManager::QAMenuKey));
        ShowOnMenu->onValueChanged.Add([self](bool on) {
            if (self) self->OnMenuToggleChanged(on);
        });
    }
    sections.clear();
    CollectSections(*gameObject(), sections);
    for (const eng::Ref<CheatsUISection>& section : sections)
        section->onResultChanged.Add([self](const std::string& result) {
            if (self) self->OnSectionResultChanged(result);
        });
}

void CheatsController::Start() {
    if (!sectionsDropdown) return;
    std::vector<std::string> names;
    // A section that is gone still adds an empty name; leaving it out would shift the later
    // entries against their indexes in sections.
    for (const eng::Ref<CheatsUISection>& section : sections) names.push_back(section ? section->name : std::string());
    sectionsDropdown->AddOptions(names);
    // Reports only when the selector stood elsewhere: until a pick the template's visibility holds.
    if (!lastOpenedSection) sectionsDropdown->SetValue(0);
}

void CheatsController::OnSectionDropdownChanged(int sectionIndex) {
    // Tested before anything changes, so an index out of range or a section that is gone leaves
    // the result line and the open section alone.
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(sections.size()) || !sections[sectionIndex]) return;
    OnSectionResultChanged("");
    // Picking the section that is already open disables it and enables it again.
    if (lastOpenedSection) {
        lastOpenedSection->Disable();
    } else {
        // The first pick: whatever the template showed gives way, so one section shows from now on.
        for (const eng::Ref<CheatsUISection>& section : sections)
            if (section && section != sections[sectionIndex]) section->Disable();
    }
    lastOpenedSection = sections[sectionIndex];
    lastOpenedSection->Enable();
}

void CheatsController::OnSectionResultChanged(const std::string& result) {
    if (resultText) resultText->SetText(ResultPrefix + result);
}

void CheatsController::OnMenuToggleChanged(bool selection) {
    CheatsManager* service = Quarn::CheatsManager<CheatsManager>();
    if (selection) {
        // Awake tests only whether this key exists, so switching off has to delete it rather than
        // store an empty value. The preference changes even when the service is null; only the
        // button update is skipped then.
        eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());
        if (service != nullptr) service->ShowButtonInMenu();
    } else {
        eng::PlayerPrefs::DeleteKey(CheatsManager::QAMenuKey);
        if (service != nullptr) service->HideButtonMenu();
    }
}

void CheatsController::OnEnable() {
    eng::Log::Info("Open");
    OnShow().Invoke();
}

void CheatsController::OnDisable() {
    eng::Log::Info("Close");
    OnClose().Invoke();
}

}  // namespace bm
