#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "devtools/CheatsUISection.h"
#include "devtools/SnapComparison.h"
#include "devtools/SnapShot.h"
#include "devtools/cheatmenu/WarningLogic.h"
#include "framework/save/UserVariableBase.h"
#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/LazyTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bm {

// One snapshot row: its metadata, its selection and important toggles, and an option panel that
// edits its name and description.
class SnapshotUIElement : public eng::Component {
public:
    static constexpr eng::Color RestoredColor{1.f, 0.92156863f, 0.015686275f, 1.f};

    eng::Ref<eng::Text> title, branch, idInServer, auhor, date, description, version, os, type;
    eng::Ref<eng::Toggle> selected;
    eng::Ref<eng::InputField> titleEditor, descriptionEditor;
    eng::Ref<eng::Button> Edit, Save, Cancel;
    eng::Ref<eng::Image> InServer;
    eng::Ref<eng::Toggle> important;
    eng::Ref<eng::GameObject> Panel;
    SnapShot snapShot;
    static inline eng::Ref<SnapshotUIElement> LastPressed;

    // The kind's label and colour as the row shows them.
    static const char* KindLabel(SnapShotType kind);
    static eng::Color KindColor(SnapShotType kind);

    void Initialize(const SnapShot& shown, int index);
    void OnImportantChanged(bool value);
    void OnSnapshotSelected(bool value);
    void OnClickOption();
    void OpenOption();
    void CloseOption();
    void OnEdit();
    void OnSave();
    void OnCancel();

protected:
    void Awake() override;

private:
    eng::Subscription importantBinding, selectedBinding;
};

// The snapshot section: lists, filters and sorts the cheat service's snapshots, edits them,
// restores, deletes, uploads and downloads them, compares them, and sets the snapshot period and
// limit. Timed snapshots pause while it shows. Notices go to its WarningLogic panel.
class SnapshotCheatsUISection : public CheatsUISection {
public:
    eng::Ref<eng::Text> totalSnapshots;
    eng::Ref<eng::InputField> autoSnapshotTime;
    eng::Ref<eng::InputField> maxSnapshotsNumber;
    eng::Ref<eng::Button> snapshotNow, reset;
    eng::Ref<eng::Button> deleteButton;   // the section's delete button
    eng::Ref<eng::Button> upload, load, copyToClipboard;
    eng::Ref<eng::Button> unfoldFilters, unfoldSettings;
    eng::Ref<eng::GameObject> autoSnapshots, maxSnapshotNumber, filtersSection;
    std::vector<eng::Ref<eng::GameObject>> separatorsForSettings;
    eng::Ref<eng::GameObject> checks;
    eng::Ref<WarningLogic> Warning;
    eng::Ref<eng::GameObject> ElementButtons, UploadButtons;
    eng::Ref<eng::InputField> filter, idToDownload;
    eng::Ref<eng::Button> download;
    eng::Ref<eng::Toggle> timeToggle, eventToggle, demandToggle, onlineToggle, backupToggle, important;
    eng::Ref<eng::Button> sort;
    eng::Ref<eng::GameObject> snapshotsContent;
    eng::LazyTemplate snapshotPrefab;   // carries a SnapshotUIElement
    int32_t place = 0;                   // not used

    // The selected snapshots by data file, in the order they were selected. Kept across listings:
    // a row listed again shows its selection.
    static inline std::vector<std::string> selectedSnapshots;
    static inline eng::Ref<SnapshotCheatsUISection> instance;
    static eng::Event<bool>& OnElementSellected();
    static inline std::vector<UserVariableBase> State1, State2;
    static inline std::vector<snapComparison> PartialSnapshot;

    int32_t SortType() const { return sortType; }
    bool SortOrder() const { return sortOrder; }
    std::vector<SnapshotUIElement*> Rows() const;
    // The bars and buttons for the selection as it is now.
    void SelectionChanged();

    void OnSnapshotCreated();
    void OnElementPress(bool status);
    void MultipleSelection(bool status);
    void AddAllSnapshots();
    void OnChangeFilter(const std::string& value);
    void OnToggleIChange(bool state);
    void OnToggleTChange(bool state);
    void OnToggleEChange(bool state);
    void OnToggleDChange(bool state);
    void OnToggleOChange(bool state);
    void OnToggleBChange(bool state);
    void OnChangeSort();
    void UnfoldFilters();
    void UnfoldSettings();
    void OnCopyToClipboardButtonClick();
    void OnDeleteButtonClick();
    void OnDownloadButtonClick();
    void OnDownloadSuccess();
    void OnDownloadFail();
    void OnUploadButtonClick();
    void OnUploadSuccess(int32_t index, const SnapShot& snapShot);
    void OnUpdateSuccess();
    void OnUpdateFail();
    void OnUploadFail();
    void OnRestoreButtonClick();
    void OnRestoreOriginalButtonClick();
    void OnMakeSnapshot();
    void OnAutoSnapshotTextChange(const std::string& newValue);
    void OnMaxSnapshotsTextChange(const std::string& newValue);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Notice(const std::string& text, const std::string& option1, const std::string& option2 = "");
    void KindToggle(int bit, bool state);
    void ClearSelection();
    void ShowSettings(bool shown);
    void RemoveServerListeners();

    int32_t sortType = 31;
    bool sortOrder = false;
    std::vector<eng::Ref<SnapshotUIElement>> rows;
    std::vector<eng::Subscription> shownBindings;    // released when hidden
    std::vector<eng::Subscription> serverListeners;  // released once the server answered
};

}  // namespace bm
