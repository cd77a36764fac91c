#pragma once
#include <cstdint>
#include <functional>

#include "services/popups/ModalPopup.h"
#include "shell/popups/ShellPopupTypes.h"

namespace bm {

class ProjectAudioManager;

// Base of the game's popups: presented on the popup stack over what is below, unpresented by its
// accept and close buttons or the back key (only the top popup reacts). Custom open and close
// callbacks run on every open and close until replaced; unpresenting a popup clears them, so a
// cached popup never runs the callbacks an earlier caller left on it.
class ProjectPopup : public ModalWithClosePopup {
public:
    using CustomCallback = std::function<void()>;

    int32_t closeHash = 0;

    void Open() override;
    void Close() override;
    virtual void SetCustomOnClose(CustomCallback callback);
    virtual void SetCustomOnOpen(CustomCallback callback);
    virtual void Present();
    virtual void Unpresent();
    virtual void PlayOpenSFX();

    bool HasCustomOnClose() const { return static_cast<bool>(customOnClose); }
    bool HasCustomOnOpen() const { return static_cast<bool>(customOnOpen); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;   // the back key
    void LateUpdate() override;
    void OnDisable() override;
    static ProjectAudioManager* Cues();

private:
    CustomCallback customOnClose;
    CustomCallback customOnOpen;
    uint64_t callbacksVersion = 0;
    bool topAtFrameEnd = false;   // counts replacements, so a callback that sets new ones keeps them
};

}  // namespace bm
