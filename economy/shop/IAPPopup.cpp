/*
 * Runs a rewarded-video purchase inside the shop popup and holds the popup open while it is in
 * progress. An offer's button leads to WatchAdCurrency, which raises isBuying and opens the
 * watch-ad popup with two callbacks: one takes a video off the offer's allowance, the other lowers
 * the flag. Close and Unpresent return early while the flag is up, so a path that raises it has to
 * end in SetIsBuying(false). Opening and closing also switch the music volume and inform scene
 * navigation.
 */
#include "economy/shop/IAPPopup.h"

#include "economy/currencies/CurrencyUIController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"

namespace bm {
namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }

SceneNavigationManager* Navigation() { return Refs() != nullptr ? Refs()->SceneNavigation() : nullptr; }

// The cast gives null when the canvas holds another kind of currency object; WatchAdCurrency
// treats that like a missing bar.
CurrencyUIController* CurrencyBar() {
    GlobalCanvasManager* canvas = Refs() != nullptr ? Refs()->GlobalCanvas() : nullptr;
    return canvas != nullptr ? dynamic_cast<CurrencyUIController*>(canvas->Currency()) : nullptr;
}

// Walks the object and all its descendants and binds only where the offer and the button sit on
// the same object. It adds listeners without removing earlier ones, so a second walk would make
// one click count twice.
void BindOffers(eng::GameObject& object, IAPPopup* shop) {
    if (auto* offer = object.GetComponent<AdButtonDisplayHandler>()) {
        if (auto* button = object.GetComponent<eng::Button>()) {
            // The button may be clicked after the shop or the offer is gone, so the handler holds
            // references it can test instead of raw pointers.
            const eng::Ref<IAPPopup> self(shop);
            const eng::Ref<AdButtonDisplayHandler> pressed(offer);
            button->onClick.Add([self, pressed] {
                if (self && pressed) self->WatchAdCurrency(pressed.Get());
            });
        }
    }
    for (eng::GameObject* child : object.Children()) BindOffers(*child, shop);
}

}  // namespace

void IAPPopup::Start() {
    ProjectPopup::Start();
    BindOffers(*gameObject(), this);
}

void IAPPopup::Open() {
    ProjectPopup::Open();
    // The flag is raised only once navigation was really told, so a repeated Open sends no second
    // notice, while an Open without navigation leaves the next one free to send it.
    if (SceneNavigationManager* navigation = Navigation(); navigation != nullptr && !toldNavigation) {
        navigation->OnOpenIAPPopup();
        toldNavigation = true;
    }
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(true);
}

void IAPPopup::Close() {
    // Has to come first: a refused close must leave the music low and navigation still waiting.
    if (isBuying) return;
    ProjectPopup::Close();
    if (SceneNavigationManager* navigation = Navigation(); navigation != nullptr && toldNavigation)
        navigation->OnCloseIAPPopup();
    toldNavigation = false;
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(false);
}

void IAPPopup::Unpresent() {
    if (isBuying) return;
    ProjectPopup::Unpresent();
}

void IAPPopup::PlayOpenSFX() {
    if (ProjectAudioManager* cues = Cues()) cues->PlayOpenIAPShop();
}

void IAPPopup::ReleaseOpenShop() {
    IAPPopup* shop = eng::GameObject::FindObjectOfType<IAPPopup>();
    if (shop == nullptr) return;
    // The flag must be lowered before Unpresent, which would otherwise refuse. A shop that lies
    // under another popup is freed but left in place.
    shop->SetIsBuying(false);
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups != nullptr && popups->Top() == shop) shop->Unpresent();
}

void IAPPopup::SetIsBuying(bool value) {
    isBuying = value;
    if (loadingOverlay) loadingOverlay->SetActive(value);
    eng::Log::Error(std::string("IAPPopup isBuying: ") + (value ? "True" : "False"));
}

// A busy shop, a null offer, an empty allowance or an ad type outside the two currencies returns
// before any state changes, so these cases need no undoing.
void IAPPopup::WatchAdCurrency(AdButtonDisplayHandler* button) {
    eng::Log::Info("Watch Ad");
    if (isBuying || button == nullptr || button->Save.AvailableAds <= 0) return;
    eng::Log::Info("Watch Ad continue");
    CurrencyTypes currency;
    switch (button->AdType()) {
        case AdType::Ticket_Currency_Ad: currency = CurrencyTypes::Ticket; break;
        case AdType::Soft_Currency_Ad: currency = CurrencyTypes::Soft; break;
        default: return;
    }
    // The offer and the flag are set before the popup is opened, so a callback that runs during
    // OpenPopup already finds them.
    adButton = button;
    SetIsBuying(true);
    eng::Log::Info("Open Watch Ad");
    const eng::Ref<IAPPopup> self(this);
    CurrencyUIController* bar = CurrencyBar();
    const bool opened = bar != nullptr && bar->OpenPopup(
                                              currency, true,
                                              [self] {
                                                  if (self) self->OnCurrencyAdPopupClosed();
                                              },
                                              [self] {
                                                  if (self) self->OnCurrencyAdSuccess();
                                              });
    // Without the watch-ad popup nothing would ever clear the busy flag, and the shop could not close.
    if (!opened) {
        eng::Log::Warning("<color=red>IAPPopup:</color> the watch-ad currency popup could not be opened");
        adButton = nullptr;
        OnCurrencyAdPopupClosed();
    }
}

// Takes the watched video off the allowance and stores it: 3 left becomes 2. The text is not
// touched here; the offer's own timer tick redraws it.
void IAPPopup::OnCurrencyAdSuccess() {
    if (AdButtonDisplayHandler* button = adButton.Get()) {
        button->Save.AvailableAds -= 1;
        button->SaveButtonData();
    }
    // With the offer forgotten, a repeated success call cannot count the same video twice.
    adButton = nullptr;
    Unpresent();   // refused: still buying until the watch-ad popup has closed, so the shop stays
}

void IAPPopup::OnCurrencyAdPopupClosed() { SetIsBuying(false); }

}  // namespace bm
