/*
 * Switches the two layouts of the notice on and off and records its acceptance; a layout that is
 * not set is skipped and counts as hidden.
 */
#include "online/privacy/GDPRPopUp.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"

namespace bm {
namespace {

void SetActive(const eng::Ref<eng::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

bool IsShown(const eng::Ref<eng::GameObject>& go) { return go && go->ActiveSelf(); }

}  // namespace

void GDPRPopUp::SetGDPRStatus(bool value) {
    // A square screen counts as tall and uses the portrait layout.
    const bool wide = eng::Screen::width() > eng::Screen::height();
    SetActive(wide ? GDPRChildLandscape : GDPRChildPortrait, value);
}

bool GDPRPopUp::IsGDPROn() const { return IsShown(GDPRChildPortrait) || IsShown(GDPRChildLandscape); }

void GDPRPopUp::AcceptAndKill() {
    eng::PlayerPrefs::SetInt(HasShownKey, 1);
    // Both are hidden, whatever the screen's shape is now.
    SetActive(GDPRChildPortrait, false);
    SetActive(GDPRChildLandscape, false);
}

}  // namespace bm
