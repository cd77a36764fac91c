/*
 * Lists the stored save snapshots as rows and runs the tester's actions on them: filter, sort,
 * edit, delete, compare, restore, upload and download. The section rebuilds its rows from
 * CheatsManager's snapshots, and a row works on its own copy, writing edits back to the store
 * entry with the same file. Rows and section share the static selectedSnapshots list of file
 * names: a row's toggle changes it, then SelectionChanged picks the buttons to show. Listeners
 * bound in OnEnable last until OnDisable, while those of a server request last until its answer.
 */
#include "devtools/cheatmenu/SnapshotCheatsUISection.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "devtools/CheatsManager.h"
#include "framework/save/SaveList.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Template.h"
#include "platform/ui/Clipboard.h"
#include "services/Quarn.h"

namespace bm {
namespace {

// Both overloads accept an empty reference, so a layout that lacks one of the controls still
// works.
void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void Show(const eng::Ref<eng::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// An arrow button points down (scale 1) while its area is unfolded and up (-1) while folded.
void SetArrow(const eng::Ref<eng::Button>& button, bool unfolded) {
    if (!button) return;
    eng::Vector3 scale = button->gameObject()->transform().localScale;
    // Just y is changed, so the x and z scale set in the layout are kept.
    scale.y = unfolded ? 1.f : -1.f;
    button->gameObject()->transform().localScale = scale;
}

// A missing object counts as folded.
bool Active(const eng::Ref<eng::GameObject>& object) { return object && object->ActiveSelf(); }

// Finds the store's own entry for a file, so that a change made through the pointer reaches the
// store. Null when there is no store or no entry with that file. The pointer leads into the
// store's container, so look it up again after snapshots were added or removed instead of keeping
// it.
SnapShot* StoredEntry(const std::string& file) {
    CheatsManager::SnapShotDB* store = CheatsManager::Store();
    if (store == nullptr) return nullptr;
    const auto found = std::find_if(store->snapShot.begin(), store->snapShot.end(),
                                    [&](const SnapShot& s) { return s.file == file; });
    return found == store->snapShot.end() ? nullptr : &*found;
}

// The snapshot's whole content, read in binary so that no line ending is translated. None means
// that there is no path or the file can't be opened; an empty file gives an empty text, which
// counts as present.
std::optional<std::string> SnapshotText(const std::string& file) {
    const std::optional<std::filesystem::path> path = CheatsManager::SnapshotFile(file);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts the subscription into the given list, whose clearing is how this code stops listening. The
// list therefore decides the lifetime: shownBindings for the time on screen, serverListeners for
// one request.
template <class T, class... A>
void Bind(std::vector<eng::Subscription>& bindings, eng::Event<A...>& event, T&& action) {
    bindings.push_back(event.Subscribe(std::forward<T>(action)));
}

}  // namespace

// ---- SnapshotUIElement

const char* SnapshotUIElement::KindLabel(SnapShotType kind) {
    switch (kind) {
        case SnapShotType::time: return "Automatic";
        case SnapShotType::trigger: return "Event";
        case SnapShotType::demand: return "Local";
        case SnapShotType::online: return "Downloaded";
        case SnapShotType::backup: return "Imported";
    }
    // A value without a case above gets an empty label instead of undefined behaviour.
    return "";
}

eng::Color SnapshotUIElement::KindColor(SnapShotType kind) {
    switch (kind) {
        case SnapShotType::time: return {0.f, 1.f, 1.f, 1.f};
        case SnapShotType::trigger: return {1.f, 0.f, 0.f, 1.f};
        case SnapShotType::demand: return {0.f, 0.f, 0.f, 1.f};
        case SnapShotType::online: return {0.f, 1.f, 0.f, 1.f};
        case SnapShotType::backup: return {1.f, 0.f, 1.f, 1.f};
    }
    return {};
}

void SnapshotUIElement::Awake() {
    // The handlers hold a reference that they test, not a bare this, so a press that arrives after
    // the row is gone does nothing.
    const eng::Ref<SnapshotUIElement> self(this);
    auto bind = [&self](eng::Button* button, void (SnapshotUIElement::*handler)()) {
        if (button != nullptr)
            button->onClick.Add([self, handler] {
                if (self) (self.Get()->*handler)();
            });
    };
    // The button on the row itself opens and closes the option panel; the other three work the
    // editors inside it.
    bind(gameObject()->GetComponent<eng::Button>(), &SnapshotUIElement::OnClickOption);
    bind(Edit.Get(), &SnapshotUIElement::OnEdit);
    bind(Save.Get(), &SnapshotUIElement::OnSave);
    bind(Cancel.Get(), &SnapshotUIElement::OnCancel);
}

void SnapshotUIElement::Initialize(const SnapShot& shown, int /*index*/) {
    // An idServer of -1 stands for a snapshot without a server ID; the label and the mark then
    // stay as the template has them.
    if (shown.idServer != -1) {
        if (idInServer) idInServer->SetText(std::to_string(shown.idServer));
        if (InServer) InServer->SetEnabled(true);
    }
    snapShot = shown;
    if (auhor) auhor->SetText(shown.author);
    if (date) date->SetText(shown.Timestamp().ToString("G"));
    if (description) description->SetText(shown.description);
    if (os) os->SetText(shown.os);
    if (title) {
        title->SetText(shown.name);
        // Colours the title of the snapshot whose file is recorded under SnapShotRestoresKey.
        if (eng::PlayerPrefs::GetString(CheatsManager::SnapShotRestoresKey, "") == shown.file) title->color = RestoredColor;
    }
    if (branch) branch->SetText(std::to_string(shown.branch));
    if (type) {
        type->SetText(KindLabel(shown.type));
        type->color = KindColor(shown.type);
    }
    const eng::Ref<SnapshotUIElement> self(this);
    if (important) {
        // Set silently and before subscribing, because OnImportantChanged saves the database and
        // filling a row must not do that.
        important->SetIsOnWithoutNotify(shown.important);
        importantBinding = important->onValueChanged.Subscribe([self](bool on) {
            if (self) self->OnImportantChanged(on);
        });
    }
    if (selected) {
        // Rows are rebuilt on every filter or sort change, so the tick comes from the shared
        // selection, which outlives them.
        const auto& chosen = SnapshotCheatsUISection::selectedSnapshots;
        selected->SetIsOnWithoutNotify(std::find(chosen.begin(), chosen.end(), shown.file) != chosen.end());
        selectedBinding = selected->onValueChanged.Subscribe([self](bool on) {
            if (self) self->OnSnapshotSelected(on);
        });
    }
    // The editors start with the shown texts, so saving without typing keeps the name and
    // description.
    if (titleEditor && title) titleEditor->SetTextWithoutNotify(title->text);
    if (descriptionEditor && description) descriptionEditor->SetTextWithoutNotify(description->text);
}

// Changes the row's copy and the store entry, then saves. The list is not rebuilt here: with the
// important-only filter on, a row that was just unmarked stays until the next rebuild.
void SnapshotUIElement::OnImportantChanged(bool value) {
    snapShot.important = value;
    if (SnapShot* entry = StoredEntry(snapShot.file)) entry->important = value;
    CheatsManager::SaveDB();
}

// Adds or removes this row's file. The two checks keep a file from being listed twice, and erasing
// keeps the rest in the order they were ticked, which OnCopyToClipboardButtonClick relies on to
// tell the earlier state from the later one.
void SnapshotUIElement::OnSnapshotSelected(bool value) {
    auto& chosen = SnapshotCheatsUISection::selectedSnapshots;
    const auto found = std::find(chosen.begin(), chosen.end(), snapShot.file);
    if (value && found == chosen.end()) chosen.push_back(snapShot.file);
    if (!value && found != chosen.end()) chosen.erase(found);
    if (SnapshotCheatsUISection* section = SnapshotCheatsUISection::instance.Get()) section->SelectionChanged();
}

// The first press opens the row's options, a second press on the same row closes them.
void SnapshotUIElement::OnClickOption() {
    if (LastPressed.Get() != this) {
        OpenOption();
        return;
    }
    // This must come before CloseOption. Unticking there runs SelectionChanged, which has the last
    // word: with another row still ticked it brings the selection's buttons back.
    SnapshotCheatsUISection::OnElementSellected().Invoke(true);
    CloseOption();
}

void SnapshotUIElement::OpenOption() {
    // SetIsOn raises the change event, and that is what puts the file into the selection.
    if (selected && !selected->isOn()) selected->SetIsOn(true);
    if (SnapshotUIElement* open = LastPressed.Get(); open != nullptr && open != this) {
        // The row that was open loses its panel and its unsaved edit but keeps its tick. Pressing
        // one row and then another thus leaves two selected, as a comparison of two snapshots
        // needs.
        open->OnCancel();
        if (open->Panel) open->Panel->SetActive(false);
    }
    if (Panel) Panel->SetActive(true);
    LastPressed = eng::Ref<SnapshotUIElement>(this);
}

// Unticks the row, which takes its file out of the selection, and drops an edit that was not
// saved.
void SnapshotUIElement::CloseOption() {
    if (selected && selected->isOn()) selected->SetIsOn(false);
    LastPressed.Reset();
    OnCancel();
    if (Panel) Panel->SetActive(false);
}

// Reveals the editors without filling them: Initialize and OnCancel have already given them the
// label texts.
void SnapshotUIElement::OnEdit() {
    Show(Edit, false);
    Show(Cancel, true);
    Show(Save, true);
    if (titleEditor) titleEditor->gameObject()->SetActive(true);
    if (descriptionEditor) descriptionEditor->gameObject()->SetActive(true);
}

void SnapshotUIElement::OnSave() {
    // The labels must take the new texts before OnCancel runs below, since it copies the labels
    // back into the editors.
    if (title && titleEditor) title->SetText(titleEditor->text);
    if (description && descriptionEditor) description->SetText(descriptionEditor->text);
    if (titleEditor) snapShot.name = titleEditor->text;
    if (descriptionEditor) snapShot.description = descriptionEditor->text;
    // If the entry has left the store, the edit lives on in this row's copy alone.
    if (SnapShot* entry = StoredEntry(snapShot.file)) {
        entry->name = snapShot.name;
        entry->description = snapShot.description;
    }
    CheatsManager::SaveDB();
    OnCancel();
}

// Puts the label texts back into the editors and leaves edit mode. It also runs after a save, on
// closing the panel and when another row opens, so it must work when no edit is under way.
void SnapshotUIElement::OnCancel() {
    if (titleEditor && title) titleEditor->SetTextWithoutNotify(title->text);
    if (descriptionEditor && description) descriptionEditor->SetText(description->text);
    if (titleEditor) titleEditor->gameObject()->SetActive(false);
    if (descriptionEditor) descriptionEditor->gameObject()->SetActive(false);
    Show(Edit, true);
    Show(Cancel, false);
    Show(Save, false);
}

// ---- SnapshotCheatsUISection

eng::Event<bool>& SnapshotCheatsUISection::OnElementSellected() {
    // Created on the first call, then the one event shared by all rows and the section.
    static eng::Event<bool> event;
    return event;
}

void SnapshotCheatsUISection::Awake() {
    // Rows report a changed tick through this reference.
    instance = eng::Ref<SnapshotCheatsUISection>(this);
    CheatsUISection::Awake();
}

void SnapshotCheatsUISection::OnDestroy() {
    CheatsManager::disableSnapShotsTimer = false;
    // A section that has since taken over as instance must keep its reference.
    if (instance.Get() == this) instance.Reset();
}

// Runs each time the section is shown. All it binds goes into shownBindings, which OnDisable
// empties, so showing the section again does not double the handlers. Fields and arrows are set
// from the current state before their own listeners are attached.
void SnapshotCheatsUISection::OnEnable() {
    const eng::Ref<SnapshotCheatsUISection> self(this);
    auto call = [self](void (SnapshotCheatsUISection::*handler)()) {
        return [self, handler] {
            if (self) (self.Get()->*handler)();
        };
    };
    // V follows the handler's parameter: a toggle's bool is passed by value, a field's const
    // std::string& as a reference without a copy.
    auto callWith = [self]<class V>(void (SnapshotCheatsUISection::*handler)(V)) {
        return [self, handler](V value) {
            if (self) (self.Get()->*handler)(value);
        };
    };
    auto click = [&](const eng::Ref<eng::Button>& button, void (SnapshotCheatsUISection::*handler)()) {
        if (button) Bind(shownBindings, button->onClick, call(handler));
    };
    auto change = [&](const eng::Ref<eng::Toggle>& toggle, void (SnapshotCheatsUISection::*handler)(bool)) {
        if (toggle) Bind(shownBindings, toggle->onValueChanged, callWith(handler));
    };
    auto edit = [&](const eng::Ref<eng::InputField>& field, void (SnapshotCheatsUISection::*handler)(const std::string&)) {
        if (field) Bind(shownBindings, field->onValueChanged, callWith(handler));
    };

    // 1. A fresh selection; no timed snapshot while the tester looks.
    selectedSnapshots.clear();
    CheatsManager::disableSnapShotsTimer = true;
    // 2-3.
    Bind(shownBindings, CheatsManager::OnSnapshotCreated(), call(&SnapshotCheatsUISection::OnSnapshotCreated));
    // The event tells of later snapshots, so the present count is filled in once here.
    OnSnapshotCreated();
    Bind(shownBindings, OnElementSellected(), callWith(&SnapshotCheatsUISection::OnElementPress));
    // 4-5.
    if (autoSnapshotTime) autoSnapshotTime->SetTextWithoutNotify(std::to_string(CheatsManager::TimeToSnapshot()));
    if (maxSnapshotsNumber) maxSnapshotsNumber->SetTextWithoutNotify(std::to_string(CheatsManager::MaxSnapShots()));
    Show(ElementButtons, false);
    Show(UploadButtons, true);
    // Offered when, at opening, something is stored under SnapShotOriginalKey, the text that
    // OnRestoreOriginalButtonClick restores.
    Show(reset, eng::PlayerPrefs::HasKey(CheatsManager::SnapShotOriginalKey));
    // 6.
    click(deleteButton, &SnapshotCheatsUISection::OnDeleteButtonClick);
    click(upload, &SnapshotCheatsUISection::OnUploadButtonClick);
    click(download, &SnapshotCheatsUISection::OnDownloadButtonClick);
    click(load, &SnapshotCheatsUISection::OnRestoreButtonClick);
    click(copyToClipboard, &SnapshotCheatsUISection::OnCopyToClipboardButtonClick);
    edit(filter, &SnapshotCheatsUISection::OnChangeFilter);
    change(timeToggle, &SnapshotCheatsUISection::OnToggleTChange);
    change(eventToggle, &SnapshotCheatsUISection::OnToggleEChange);
    change(demandToggle, &SnapshotCheatsUISection::OnToggleDChange);
    change(backupToggle, &SnapshotCheatsUISection::OnToggleBChange);
    change(onlineToggle, &SnapshotCheatsUISection::OnToggleOChange);
    // 7.
    SetArrow(sort, sortOrder);
    click(sort, &SnapshotCheatsUISection::OnChangeSort);
    // The arrows are read from the areas themselves, so a fold state left from the last showing is
    // still drawn correctly.
    SetArrow(unfoldFilters, Active(checks));
    click(unfoldFilters, &SnapshotCheatsUISection::UnfoldFilters);
    SetArrow(unfoldSettings, Active(autoSnapshots));
    ShowSettings(Active(autoSnapshots));
    click(unfoldSettings, &SnapshotCheatsUISection::UnfoldSettings);
    // 8.
    change(important, &SnapshotCheatsUISection::OnToggleIChange);
    click(reset, &SnapshotCheatsUISection::OnRestoreOriginalButtonClick);
    click(snapshotNow, &SnapshotCheatsUISection::OnMakeSnapshot);
    edit(autoSnapshotTime, &SnapshotCheatsUISection::OnAutoSnapshotTextChange);
    edit(maxSnapshotsNumber, &SnapshotCheatsUISection::OnMaxSnapshotsTextChange);
    // 9.
    AddAllSnapshots();
}

void SnapshotCheatsUISection::OnDisable() {
    // serverListeners are left alone, so an answer that arrives while the section is hidden is
    // still handled.
    shownBindings.clear();
    CheatsManager::disableSnapShotsTimer = false;
}

std::vector<SnapshotUIElement*> SnapshotCheatsUISection::Rows() const {
    std::vector<SnapshotUIElement*> out;
    for (const eng::Ref<SnapshotUIElement>& row : rows)
        if (row) out.push_back(row.Get());
    return out;
}

void SnapshotCheatsUISection::OnSnapshotCreated() {
    if (totalSnapshots) totalSnapshots->SetText("Snapshots: " + std::to_string(CheatsManager::GetSnapshotsCount()));
}

// True means that no row is chosen: the upload and download area shows and the buttons for chosen
// rows hide. False swaps the two.
void SnapshotCheatsUISection::OnElementPress(bool status) {
    Show(ElementButtons, !status);
    Show(UploadButtons, status);
}

void SnapshotCheatsUISection::MultipleSelection(bool status) {
    Show(upload, !status);
    Show(load, !status);
}

// Picks the buttons by the number of chosen snapshots. None: the upload area returns. One: copy
// and load show, and upload too if the store has the entry with idServer -1. Two: copy stays, for
// comparing them, while load and upload hide. Three or more: all three hide.
void SnapshotCheatsUISection::SelectionChanged() {
    const size_t count = selectedSnapshots.size();
    if (count == 0) {
        OnElementPress(true);
        return;
    }
    OnElementPress(false);
    Show(copyToClipboard, count <= 2);
    Show(load, count == 1);
    const SnapShot* only = count == 1 ? StoredEntry(selectedSnapshots.front()) : nullptr;
    Show(upload, only != nullptr && only->idServer == -1);
}

// Rebuilds the list from the snapshots that pass the kind, important and name filters; the name
// test is a case-sensitive substring search. The selection is not touched, so a chosen snapshot
// that the filter hides stays chosen and the buttons still act on it.
void SnapshotCheatsUISection::AddAllSnapshots() {
    std::vector<SnapShot> kept;
    const std::string name = filter ? filter->text : std::string();
    const bool importantOnly = important && important->isOn();
    for (const SnapShot& snapshot : CheatsManager::GetAllSnapShots()) {
        // sortType holds one bit per kind, at the position of the kind's enum value. With sortType
        // 5 (binary 101) the kinds of value 0 and 2 pass and the one of value 1 does not.
        const bool kind = (sortType & (1 << static_cast<int>(snapshot.type))) != 0;
        const bool marked = !importantOnly || snapshot.important;
        const bool named = name.empty() || snapshot.name.find(name) != std::string::npos;
        if (kind && marked && named) kept.push_back(snapshot);
    }
    // With sortOrder off, the rows keep the order in which CheatsManager returns the snapshots.
    if (sortOrder) std::reverse(kept.begin(), kept.end());
    for (const eng::Ref<SnapshotUIElement>& row : rows)
        if (row) {
            // Hidden first, because a destroyed object goes at the end of the frame and would show
            // beside the new rows until then.
            row->gameObject()->SetActive(false);
            eng::Destroy(row->gameObject());
        }
    rows.clear();
    const std::shared_ptr<const eng::Template> prefab = snapshotPrefab.Get();
    if (!prefab || !snapshotsContent) {
        // Without a template or list an empty result is no error, as there was nothing to show.
        if (!kept.empty()) eng::Log::Error("Snapshot section without its row template or list");
        return;
    }
    for (size_t index = 0; index < kept.size(); ++index) {
        eng::GameObject* made = eng::Instantiate(*prefab, snapshotsContent.Get(), false);
        auto* row = made->GetComponent<SnapshotUIElement>();
        if (row == nullptr) continue;
        rows.emplace_back(row);
        row->Initialize(kept[index], static_cast<int>(index));
    }
}

void SnapshotCheatsUISection::OnChangeFilter(const std::string&) { AddAllSnapshots(); }
void SnapshotCheatsUISection::OnToggleIChange(bool) { AddAllSnapshots(); }

// Sets or clears one bit and leaves the others. From 31 (all five on), turning off bit 4 gives 27,
// so the other four kinds stay listed.
void SnapshotCheatsUISection::KindToggle(int bit, bool state) {
    if (state) sortType |= bit;
    else sortType &= ~bit;
    AddAllSnapshots();
}

void SnapshotCheatsUISection::OnToggleTChange(bool state) { KindToggle(1, state); }
void SnapshotCheatsUISection::OnToggleEChange(bool state) { KindToggle(2, state); }
void SnapshotCheatsUISection::OnToggleDChange(bool state) { KindToggle(4, state); }
void SnapshotCheatsUISection::OnToggleOChange(bool state) { KindToggle(8, state); }
void SnapshotCheatsUISection::OnToggleBChange(bool state) { KindToggle(16, state); }

void SnapshotCheatsUISection::OnChangeSort() {
    sortOrder = !sortOrder;
    SetArrow(sort, sortOrder);
    AddAllSnapshots();
}

void SnapshotCheatsUISection::UnfoldFilters() {
    if (!checks) return;
    checks->SetActive(!checks->ActiveSelf());
    // Read after the switch, so the arrow matches the new state.
    SetArrow(unfoldFilters, checks->ActiveSelf());
}

void SnapshotCheatsUISection::ShowSettings(bool shown) {
    Show(maxSnapshotNumber, shown);
    Show(filtersSection, shown);
    for (const eng::Ref<eng::GameObject>& separator : separatorsForSettings) Show(separator, shown);
}

void SnapshotCheatsUISection::UnfoldSettings() {
    if (!autoSnapshots) return;
    autoSnapshots->SetActive(!autoSnapshots->ActiveSelf());
    const bool unfolded = autoSnapshots->ActiveSelf();
    ShowSettings(unfolded);
    SetArrow(unfoldSettings, unfolded);
    // Folding the settings also hides filtersSection, so the open checks are folded with it and
    // their arrow is turned to match.
    if (!unfolded && Active(checks)) {
        checks->SetActive(false);
        SetArrow(unfoldFilters, false);
    }
}

// Replaces whatever notice is up, which is how a result takes the place of a progress notice.
// Without a Warning object it does nothing, and the calling action goes on.
void SnapshotCheatsUISection::Notice(const std::string& text, const std::string& option1, const std::string& option2) {
    if (!Warning) return;
    Warning->CloseWarning();
    Warning->SetTexts(text, option1, option2);
    Warning->ShowWarning();
}

// Copies the differences between two states of the save. A single chosen snapshot is compared with
// the current save in PlayerPrefs. Of two, the one ticked first counts as the earlier, whatever
// their dates. With another number chosen nothing happens.
void SnapshotCheatsUISection::OnCopyToClipboardButtonClick() {
    std::optional<std::string> earlier, later;
    if (selectedSnapshots.size() == 1) {
        earlier = SnapshotText(selectedSnapshots[0]);
        // This gives a text even when the key is not set, so with one snapshot the check below can
        // fail on its file alone.
        later = eng::PlayerPrefs::GetString(SaveManager::CollectionKey, "");
    } else if (selectedSnapshots.size() == 2) {
        earlier = SnapshotText(selectedSnapshots[0]);
        later = SnapshotText(selectedSnapshots[1]);
    } else {
        return;
    }
    if (!earlier || !later) {
        // Nothing to compare with: an empty comparison would read as "no difference".
        Notice("The snapshot's file is missing; nothing was copied", "OK");
        return;
    }
    State1 = SaveList::Parse(*earlier).entries;
    State2 = SaveList::Parse(*later).entries;
    PartialSnapshot = CompareSaveStates(State1, State2);
    eng::Clipboard::SetText(ComparisonText(PartialSnapshot));
    Notice("Copied to clipboard", "OK");
}

void SnapshotCheatsUISection::ClearSelection() {
    selectedSnapshots.clear();
    OnElementPress(true);
}

void SnapshotCheatsUISection::OnDeleteButtonClick() {
    // The loop runs over a copy, so a change to the shared selection while rows are rebuilt can't
    // upset it.
    const std::vector<std::string> chosen = selectedSnapshots;
    for (const std::string& file : chosen) {
        // Passes a copy, so that the argument does not lie inside the store while its entry is
        // being removed.
        if (const SnapShot* entry = StoredEntry(file)) CheatsManager::RemoveSnapshot(SnapShot(*entry));
        // The open row is about to be replaced, so it must not count as the last pressed one.
        SnapshotUIElement::LastPressed.Reset();
        AddAllSnapshots();
    }
    selectedSnapshots.clear();
    OnSnapshotCreated();
    OnElementPress(true);
}

// Text that is no whole number is ignored. An ID that the store already holds leads to a notice
// with that snapshot's name and no request.
void SnapshotCheatsUISection::OnDownloadButtonClick() {
    const std::string text = idToDownload ? idToDownload->text : std::string();
    const std::optional<int32_t> id = eng::NumberText::ParseInt(text);
    if (!id) return;
    if (const CheatsManager::SnapShotDB* store = CheatsManager::Store())
        if (const SnapShot* existing = store->ExistServerSnapshot(*id)) {
            Notice("The snapshot " + text + " already exist with the name " + existing->name, "Ok");
            return;
        }
    Notice("Downloading...", "");
    // Drops the listeners of an earlier request, so that one answer is not handled twice.
    RemoveServerListeners();
    const eng::Ref<SnapshotCheatsUISection> self(this);
    Bind(serverListeners, CheatsManager::OnDownloadSetSuccess(), [self] {
        if (self) self->OnDownloadSuccess();
    });
    Bind(serverListeners, CheatsManager::OnDownloadSetFail(), [self] {
        if (self) self->OnDownloadFail();
    });
    // Asked for after the listeners are in place, so an answer raised during the call itself is
    // not missed.
    CheatsManager::DownloadSnapshot(text);
}

void SnapshotCheatsUISection::OnDownloadSuccess() {
    Notice("The snapshot was downloaded successfully", "OK");
    RemoveServerListeners();
    OnElementPress(true);
    SnapshotUIElement::LastPressed.Reset();
    // The download added to what is listed, so both the rows and the count are renewed.
    AddAllSnapshots();
    OnSnapshotCreated();
}

void SnapshotCheatsUISection::OnDownloadFail() {
    Notice("Failed to download snapshot", "OK");
    RemoveServerListeners();
}

void SnapshotCheatsUISection::RemoveServerListeners() { serverListeners.clear(); }

void SnapshotCheatsUISection::OnUploadButtonClick() {
    if (selectedSnapshots.size() != 1) return;
    const SnapShot* entry = StoredEntry(selectedSnapshots.front());
    if (entry == nullptr) return;
    // The answer may come much later, when the entry has moved or gone. The listener keeps this
    // copy and finds the entry again by its file.
    const SnapShot remembered = *entry;
    Notice("Uploading...", "");
    RemoveServerListeners();
    const eng::Ref<SnapshotCheatsUISection> self(this);
    // The request can end in four ways: a new upload reports its server ID, an update reports no
    // number, and both can fail. Whichever handler runs drops all four listeners.
    Bind(serverListeners, CheatsManager::OnUploadSetSuccess(), [self, remembered](int32_t index) {
        if (self) self->OnUploadSuccess(index, remembered);
    });
    Bind(serverListeners, CheatsManager::OnUpdateSetSuccess(), [self] {
        if (self) self->OnUpdateSuccess();
    });
    Bind(serverListeners, CheatsManager::OnUpdateSetFail(), [self] {
        if (self) self->OnUpdateFail();
    });
    Bind(serverListeners, CheatsManager::OnUploadSetFail(), [self] {
        if (self) self->OnUploadFail();
    });
    // No request means no answer: the progress notice would stay up for good.
    if (!CheatsManager::UploadSnapshot(remembered)) OnUploadFail();
}

void SnapshotCheatsUISection::OnUploadSuccess(int32_t index, const SnapShot& snapShot) {
    if (Warning) Warning->CloseWarning();
    if (SnapShot* entry = StoredEntry(snapShot.file)) {
        // From now on idServer is not -1, so SelectionChanged no longer offers to upload this
        // snapshot.
        entry->idServer = index;
        entry->important = true;
    }
    CheatsManager::SaveDB();
    Notice("The snapshot was uploaded successfully\nSnapshot server ID: " + std::to_string(index), "OK");
    // snapShot is the copy held by the listener that made this call, so it may be gone after this
    // line; use it above here.
    RemoveServerListeners();
    AddAllSnapshots();
    ClearSelection();
}

// Unlike a new upload, an update leaves the selection as it was.
void SnapshotCheatsUISection::OnUpdateSuccess() {
    Notice("The snapshot was updated successfully", "OK");
    AddAllSnapshots();
    RemoveServerListeners();
}

void SnapshotCheatsUISection::OnUpdateFail() {
    Notice("Failed to update snapshot", "OK");
    RemoveServerListeners();
}

// Also called directly when the request could not be started. The selection is emptied before the
// rebuild, so the new rows come up unticked.
void SnapshotCheatsUISection::OnUploadFail() {
    Notice("Failed to upload snapshot", "OK");
    RemoveServerListeners();
    ClearSelection();
    AddAllSnapshots();
}

// Acts on exactly one chosen snapshot, and needs both its store entry and the running service.
void SnapshotCheatsUISection::OnRestoreButtonClick() {
    if (selectedSnapshots.size() != 1) return;
    const SnapShot* entry = StoredEntry(selectedSnapshots.front());
    CheatsManager* service = Quarn::CheatsManager<CheatsManager>();
    if (entry == nullptr || service == nullptr) return;
    service->RestoreSnapshot(SnapShot(*entry));
}

void SnapshotCheatsUISection::OnRestoreOriginalButtonClick() {
    CheatsManager* service = Quarn::CheatsManager<CheatsManager>();
    if (service == nullptr) return;
    // The cast picks the overload that takes text. The string behind the view lives until the end
    // of this statement, so the view is good for the duration of the call and no longer.
    service->RestoreSnapshot(std::string_view(eng::PlayerPrefs::GetString(CheatsManager::SnapShotOriginalKey, "")));
}

void SnapshotCheatsUISection::OnMakeSnapshot() {
    CheatsManager::MakeSnapshot(SnapShotType::demand);
    OnSnapshotCreated();
    // The creation event updates the count but not the rows, so the new snapshot is listed by this
    // call.
    AddAllSnapshots();
}

// Runs on each change of the field, so typing 120 key by key passes on 1, 12 and then 120. Text
// that does not parse leaves the setting as it was.
void SnapshotCheatsUISection::OnAutoSnapshotTextChange(const std::string& newValue) {
    if (const std::optional<int32_t> seconds = eng::NumberText::ParseInt(newValue)) CheatsManager::SetTimeToSnapshot(*seconds);
}

void SnapshotCheatsUISection::OnMaxSnapshotsTextChange(const std::string& newValue) {
    if (const std::optional<int32_t> most = eng::NumberText::ParseInt(newValue)) CheatsManager::SetMaxSnapShots(*most);
}

}  // namespace bm
