/*
 * Drives the on-screen panel for recording, uploading, downloading and playing input macros, plus
 * the drag handling that moves a panel around. Button clicks are bound once in Awake or Start and
 * go to the recorder, the player or the server calls, each looked up through its Instance at the
 * moment of use. Two shared events run the other way: one switches the replay interface on and
 * off, the other hides the recording controls while a replay plays. Views hear those events only
 * between OnEnable and OnDisable. Server replies and listeners hold weak references, since a view
 * may be gone when they run.
 */
#include "devtools/replay/RecordInputsView.h"

#include <algorithm>

#include "devtools/CheatsManager.h"
#include "devtools/replay/InputMacro.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/ReplaySystemCheats.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

namespace bm {
namespace {

// A reference that is unset or whose object is gone is skipped, so callers can pass optional scene
// objects unchecked.
void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Hooks a member function to a button's click. The handler captures a Ref instead of the raw
// pointer, so a click after the component is destroyed does nothing; an unassigned button is left
// out.
template <class T>
void Bind(const eng::Ref<eng::Button>& button, T* self, void (T::*action)()) {
    if (!button) return;
    const eng::Ref<T> ref(self);
    button->onClick.Add([ref, action] {
        if (ref) (ref.Get()->*action)();
    });
}

}  // namespace

// The function-local static makes one event for the whole process, created at first use, so sender
// and listeners need no set order of construction.
eng::Event<bool>& ReplayToolCheatView::OnShowReplaySystemUI() {
    static eng::Event<bool> event;
    return event;
}

void ReplayToolCheatView::Start() {
    Bind(showReplayUI, this, &ReplayToolCheatView::ShowCanvas);
    Bind(hideReplayUI, this, &ReplayToolCheatView::HideCanvas);
}

void ReplaySystemView::ShowReplaySystemUI(bool isActive) { Show(replaySystemGO, isActive); }

void ReplaySystemView::OnEnable() {
    const eng::Ref<ReplaySystemView> self(this);
    listener = ReplayToolCheatView::OnShowReplaySystemUI().Add([self](bool on) {
        if (self) self->ShowReplaySystemUI(on);
    });
}

// Takes off the listener that OnEnable added; without this, every disable and enable would leave
// one more behind.
void ReplaySystemView::OnDisable() { ReplayToolCheatView::OnShowReplaySystemUI().Remove(listener); }

void RecordInputsView::Awake() {
    if (timer) timer->SetText("0:00");
    Bind(uploadMacroButton, this, &RecordInputsView::SendAndUploadMacro);
    Bind(downloadMacroButton, this, &RecordInputsView::DownloadMacro);
    Bind(cancelMacroButton, this, &RecordInputsView::CancelMacro);
    // Two handlers share the click: this one drives the recorder, the next swaps the buttons. The
    // stop button is paired the same way.
    Bind(recButton, this, &RecordInputsView::StartRecording);
    Bind(recButton, this, &RecordInputsView::ChangeButton);
    Bind(stopRectButton, this, &RecordInputsView::StopRecording);
    Bind(stopRectButton, this, &RecordInputsView::ChangeButton);
}

void RecordInputsView::OnEnable() {
    const eng::Ref<RecordInputsView> self(this);
    readingListener = ReadReplayInputs::OnReading().Add([self](bool reading) {
        if (self) self->HandleUI(reading);
    });
}

void RecordInputsView::OnDisable() { ReadReplayInputs::OnReading().Remove(readingListener); }

void RecordInputsView::Update() {
    if (const WriteReplayInputs* recorder = WriteReplayInputs::Instance(); recorder && timer) timer->SetText(recorder->GetActualTimer());
}

void RecordInputsView::HandleUI(bool isReading) {
    Show(saveReplay, !isReading);
    Show(recUI, !isReading);
    Show(topMenu, !isReading);
}

void RecordInputsView::StartRecording() {
    if (WriteReplayInputs* recorder = WriteReplayInputs::Instance()) recorder->StartRecording();
    Show(saveReplay, false);
}

void RecordInputsView::StopRecording() {
    if (WriteReplayInputs* recorder = WriteReplayInputs::Instance()) recorder->StopRecording();
    Show(saveReplay, true);
}

// Flips its own flag rather than asking the recorder, so it must run exactly once per start and
// once per stop. From false, a click gives true: the record button and macro menu hide and the
// stop button shows.
void RecordInputsView::ChangeButton() {
    isRecording = !isRecording;
    if (recButton) recButton->gameObject()->SetActive(!isRecording);
    Show(menuMacros, !isRecording);
    if (stopRectButton) stopRectButton->gameObject()->SetActive(isRecording);
}

void RecordInputsView::SendAndUploadMacro() {
    const SaveReplayInputs* kept = SaveReplayInputs::Instance();
    const auto macro = kept ? kept->GetCurrentMacro() : std::nullopt;
    if (!macro) {
        eng::NativeUi::Current()->Toast(InputMacro::EmptyMacroError, false);
        return;
    }
    // A macro can only have come from a non-null kept, so the dereference here needs no check of
    // its own. Unassigned text fields are sent as empty text.
    CheatsManager::UploadMacro(userName ? userName->text : "", descriptionFile ? descriptionFile->text : "", macro, kept->dateTimeNow,
                               [](int32_t id) {
                                   eng::NativeUi::Current()->Dialog({DialogTitle, ReplaySystemCheats::UploadedText(id), {"Ok"}}, [](int) {});
                               });
}

void RecordInputsView::DownloadMacro() {
    // A missing field and text that does not parse as an integer both end as an empty id.
    const auto id = macroId ? eng::NumberText::ParseInt(macroId->text) : std::nullopt;
    if (!id) {
        eng::Log::Error("The macro id is not a number");
        return;
    }
    const eng::Ref<RecordInputsView> self(this);
    CheatsManager::DownloadMacro(*id, [self, id = *id](const CheatsManager::Macro& macro) {
        ReadReplayInputs* player = ReadReplayInputs::Instance();
        if (player == nullptr) return;
        // Checked ahead of StartReadingFile so that the playing toast is not shown for a macro
        // that will be refused.
        if (!InputMacro::Check(macro.macro).Ok()) {
            player->StartReadingFile(macro.macro);   // says why and plays nothing
            return;
        }
        eng::NativeUi::Current()->Toast(ReplaySystemCheats::PlayingText(id), true);
        player->StartReadingFile(macro.macro);
        if (self) self->gameObject()->SetActive(false);
    });
}

void RecordInputsView::CancelMacro() { Show(saveReplay, false); }

void DragAndDropUI::OnPointerDown(eng::PointerEventData&) {
    if (WriteReplayInputs* recorder = WriteReplayInputs::Instance()) recorder->IsWriteAllowed = false;
    restore = false;
}

void DragAndDropUI::OnPointerUp(eng::PointerEventData&) { restore = true; }
void DragAndDropUI::OnEndDrag(eng::PointerEventData&) { restore = true; }

// The restore waits for LateUpdate so the flag stays false while the release itself is being
// handled. It takes the value of isWriting, not plain true, so dragging the panel outside a
// recording does not switch writing on.
void DragAndDropUI::LateUpdate() {
    if (!restore) return;
    restore = false;
    if (WriteReplayInputs* recorder = WriteReplayInputs::Instance()) recorder->IsWriteAllowed = recorder->isWriting;
}

void DragAndDropUI::OnDrag(eng::PointerEventData& data) {
    auto* rect = gameObject()->GetComponent<eng::RectTransform>();
    if (rect == nullptr) return;
    // Within the display, the panel wholly on it; positions from the display's centre.
    const float w = rect->sizeDelta.x, h = rect->sizeDelta.y;
    const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
    // With a panel 200 wide on a 1080 display, x stays within 100 to 980: a pointer at 1050 gives
    // 980, stored as 440. The inner max keeps the upper bound from falling below the lower one
    // when the panel is wider than the display, which std::clamp does not allow.
    const float x = std::clamp(data.position.x, w / 2, std::max(w / 2, W - w / 2));
    const float y = std::clamp(data.position.y, h / 2, std::max(h / 2, H - h / 2));
    rect->anchoredPosition = {x - W / 2, y - H / 2};
}

}  // namespace bm
