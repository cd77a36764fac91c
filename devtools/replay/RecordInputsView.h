#pragma once
#include <string>

#include "devtools/CheatsUISection.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace bm {

// The cheat-menu section that shows and hides the recorder's overlay.
class ReplayToolCheatView : public CheatsUISection {
public:
    eng::Ref<eng::Button> showReplayUI, hideReplayUI;
    static eng::Event<bool>& OnShowReplaySystemUI();
    void ShowCanvas() { OnShowReplaySystemUI().Invoke(true); }
    void HideCanvas() { OnShowReplaySystemUI().Invoke(false); }

protected:
    void Start() override;
};

// Holds the recorder's overlay and shows it when the section asks.
class ReplaySystemView : public eng::Component {
public:
    eng::Ref<eng::GameObject> replaySystemGO;
    void ShowReplaySystemUI(bool isActive);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::EventHandle listener = 0;
};

// The overlay's controls: record, stop, the save form with upload and cancel, download and play
// by id, and the running timer. Main thread.
class RecordInputsView : public eng::Component {
public:
    static constexpr const char* DialogTitle = "Server Message";

    eng::Ref<eng::Text> timer;
    eng::Ref<eng::Button> recButton, stopRectButton, uploadMacroButton, cancelMacroButton, downloadMacroButton;
    eng::Ref<eng::GameObject> saveReplay, menuMacros, recUI, topMenu;
    eng::Ref<eng::InputField> userName, descriptionFile, macroId;
    bool isRecording = false;

    void HandleUI(bool isReading);
    void StartRecording();
    void StopRecording();
    void ChangeButton();
    void SendAndUploadMacro();
    void DownloadMacro();
    void CancelMacro();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::EventHandle readingListener = 0;
};

// Marks the overlay's save form in the scene; it has no behaviour of its own.
class ReplayFileControllerView : public eng::Component {};

// The overlay's floating panel: a tester drags it around without the drag being recorded.
class DragAndDropUI : public eng::PointerHandler {
public:
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    bool restore = false;   // writing comes back after this frame, once the recorder has seen the lift
};

}  // namespace bm
