/*
 * Keeps the soft and ticket counters in step with CurrencyManager and opens the popups reached
 * from the bar. Loading the game data takes a first snapshot of the balances and subscribes; after
 * that a balance change drives the count and the shake, while a separate from-position event
 * drives the flying icons and their squash. Both kinds of subscription are dropped on disable. The
 * shop and the watch-ad popup share one open flag and one close handler, and an earned reward goes
 * back through CurrencyManager, so it reaches the counters like any other gain.
 */
#include "economy/currencies/CurrencyUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "economy/EconomyTemplateTypes.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/shop/IAPPopup.h"
#include "framework/events/GameEvent.h"
#include "framework/ui/QuarnButton.h"
#include "platform/core/SaturatingInt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {
namespace {

// Returns null for an unset button, which lets callers skip the animation with a single test.
eng::RectTransform* RectOf(QuarnButton* button) {
    return button != nullptr ? button->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
}

constexpr float ShakeSeconds = 0.25f;
constexpr float SquashSeconds = 0.15f;

}  // namespace

// Puts a comma before each digit that has a multiple of three digits left, itself included. For
// 1234567 that is at index 1 (6 left) and index 4 (3 left), giving 1,234,567. The index test keeps
// a comma from leading, as it otherwise would in 123.
std::string CurrencyUIController::FormatBalance(int value) {
    // Widened before the sign is dropped, because the smallest int has no positive counterpart in
    // int.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void CurrencyUIController::Start() {
    // Both buttons open the same shop; either may be unset.
    for (QuarnButton* button : {softCurrencyButton, ticketsButton}) {
        if (button == nullptr) continue;
        // The button's listener holds a checked reference instead of a bare pointer, so a click
        // after this controller is gone does nothing.
        const eng::Ref<CurrencyUIController> self(this);
        button->onClick.Add([self] {
            if (self) self->CurrencyButton();
        });
    }
    if (onGameDataLoaded != nullptr) loadedSubscription = onGameDataLoaded->Subscribe([this] { OnGameDataLoaded(); });
    // The resting places are read once, before any shake started by a later change. Shakes are
    // measured from these values and not from the current position, so repeated ones do not make
    // the button drift.
    if (eng::RectTransform* rect = RectOf(softCurrencyButton)) softButtonPosition = rect->anchoredPosition;
    if (eng::RectTransform* rect = RectOf(ticketsButton)) ticketButtonPosition = rect->anchoredPosition;
}

// Subscribes only when the global state and the manager are already up. On an earlier enable this
// does nothing and OnGameDataLoaded makes the first subscription.
void CurrencyUIController::OnEnable() {
    if (GlobalGameStateManager::Initialized() && CurrencyManager::Registered() != nullptr) Subscribe();
}

void CurrencyUIController::OnDisable() { Unsubscribe(); }

void CurrencyUIController::OnGameDataLoaded() {
    // Subscribe sets this flag and Unsubscribe clears it, so a repeated raise of the event while
    // subscribed changes nothing.
    if (initialized) return;
    CurrencyManager* currencies = CurrencyManager::Registered();
    if (currencies == nullptr) return;
    // The snapshot is taken before subscribing, so the first change is compared with the balance
    // on display and not with the initial 0.
    currentSoftCurrency = currencies->SoftCurrency();
    currentHardCurrency = currencies->HardCurrency();
    currentTicketCurrency = currencies->TicketCurrency();
    Show(softTMP, currentSoftCurrency);
    Show(ticketTMP, currentTicketCurrency);
    Subscribe();
}

// Without a manager it returns before touching the flag, so a later call can still subscribe.
void CurrencyUIController::Subscribe() {
    CurrencyManager* currencies = CurrencyManager::Registered();
    if (currencies == nullptr) return;
    Unsubscribe();   // never twice on the same events
    initialized = true;
    // These listeners capture a bare this, so they must be removed before the controller goes
    // away; OnDisable does that through Unsubscribe.
    softFrom = currencies->onSoftCurrencyAddedFromPosition.Add(
        [this](eng::Vector3 from, int value) { OnSoftCurrencyAddedFromPosition(from, value); });
    ticketFrom = currencies->onTicketCurrencyAddedFromPosition.Add(
        [this](eng::Vector3 from, int value) { OnTicketCurrencyAddedFromPosition(from, value); });
    softChanged = currencies->SubscribeSoftCurrencyChanged([this](int amount) { OnSoftCurrencyChange(amount); });
    ticketChanged = currencies->SubscribeTicketCurrencyChanged([this](int amount) { OnTicketCurrencyChange(amount); });
}

// Can be called when nothing is subscribed, as Subscribe itself does. The handles and the flag are
// reset even when the manager has gone, so that old handles are never used on a later manager.
void CurrencyUIController::Unsubscribe() {
    if (CurrencyManager* currencies = CurrencyManager::Registered()) {
        currencies->onSoftCurrencyAddedFromPosition.Remove(softFrom);
        currencies->onTicketCurrencyAddedFromPosition.Remove(ticketFrom);
        currencies->UnsubscribeSoftCurrencyChanged(softChanged);
        currencies->UnsubscribeTicketCurrencyChanged(ticketChanged);
    }
    softFrom = ticketFrom = softChanged = ticketChanged = 0;
    initialized = false;
}

void CurrencyUIController::ShowCurrency(bool show) {
    if (softCurrencyButtonContainer != nullptr) softCurrencyButtonContainer->SetActive(show);
}

void CurrencyUIController::ShowTickets(bool show) {
    if (ticketsButtonContainer != nullptr) ticketsButtonContainer->SetActive(show);
}

void CurrencyUIController::OnSoftCurrencyChange(int amount) {
    OnChange({&currentSoftCurrency, &softTMP, softCurrencyButton, softButtonPosition}, amount);
}

void CurrencyUIController::OnTicketCurrencyChange(int amount) {
    OnChange({&currentTicketCurrency, &ticketTMP, ticketsButton, ticketButtonPosition}, amount);
}

// Shared by both counters: the Counter argument points at the fields of the one that changed. The
// new balance is stored before any animation starts, so the next change counts from the true
// balance and not from a number still being counted.
void CurrencyUIController::OnChange(Counter counter, int amount) {
    const int previous = *counter.current;
    *counter.current = amount;
    // Only a fall shakes the button: down 20 units and back to rest, 0.125 s each way. A write of
    // the same amount does not count as a fall.
    if (amount < previous) {
        if (eng::RectTransform* rect = RectOf(counter.button))
            Play2DCustomShake(*rect, ShakeSeconds, {{0.f, -20.f}, {0.f, 0.f}}, counter.rest);
    }
    // The count runs only on an object active in the hierarchy; otherwise the final number is
    // written at once.
    if (gameObject()->ActiveInHierarchy()) StartRoutine(UpdateTMP(previous, amount, *counter.texts));
    else Show(*counter.texts, amount);
}

void CurrencyUIController::Show(const std::vector<eng::Text*>& texts, int value) {
    for (eng::Text* text : texts)
        if (text != nullptr) text->text = FormatBalance(value);
}

// The texts are taken by value because the routine continues across frames, after the caller's
// arguments are gone.
eng::Routine CurrencyUIController::UpdateTMP(int previous, int next, std::vector<eng::Text*> texts) {
    // Starts one frame in, so the first number shown has already moved. From 100 to 200 with
    // frames of 0.025 s it shows 125, then 150. A first frame of 0.1 s or more skips the loop and
    // goes straight to the final number.
    float elapsed = eng::Time::DeltaTime();
    while (elapsed < CountUpSeconds) {
        const double t = std::clamp(elapsed / CountUpSeconds, 0.f, 1.f);
        // The difference is taken in double because two distant int balances could overflow an int
        // subtraction. Truncation is towards zero, so the shown number never passes the target in
        // either direction: from 100 to 0, a quarter of the way shows 75.
        Show(texts, previous + static_cast<int>(std::trunc(t * (static_cast<double>(next) - previous))));
        co_await eng::NextFrame{};
        elapsed += eng::Time::DeltaTime();
    }
    // Writes the exact balance, which the loop does not reach because it stops short of the full
    // time.
    Show(texts, next);
    co_await eng::NextFrame{};
}

void CurrencyUIController::OnSoftCurrencyAddedFromPosition(eng::Vector3 from, int value) {
    FlyIcons(from, value, softCurrencySprite, softCurrencyTarget, &CurrencyUIController::ShakeSoftDisplay);
}

void CurrencyUIController::OnTicketCurrencyAddedFromPosition(eng::Vector3 from, int value) {
    FlyIcons(from, value, ticketCurrencySprite, ticketCurrencyTarget, &CurrencyUIController::ShakeTicketsDisplay);
}

// Purely visual: the balance has already been written when this event arrives, so leaving without
// icons loses nothing. The member function pointer selects which button squashes.
void CurrencyUIController::FlyIcons(eng::Vector3 from, int value, const std::string& sprite, eng::Transform* target,
                                    void (CurrencyUIController::*squash)()) {
    if (!iconFlights || value <= 0) return;   // a gain of nothing flies nothing
    // Icons can land after the bar has been destroyed, so the callbacks check this reference
    // before squashing.
    eng::Ref<CurrencyUIController> self(this);
    const auto squashIfAlive = [self, squash] {
        if (CurrencyUIController* counter = self.Get()) (counter->*squash)();
    };
    // A single icon is also the last one, so its squash has to hang on the end callback. Larger
    // gains use the interval callback, which by the IconFlights contract runs for all but the last
    // arrival: a gain of 5 flies 5 icons with 4 squashes, and a gain of 25 is held to 10 icons
    // with 9.
    if (value == 1) iconFlights(1, from, sprite, target, IconInterval, squashIfAlive, {});
    else iconFlights(std::min(value, MaxIcons), from, sprite, target, IconInterval, {}, squashIfAlive);
}

// Wide and flat, then narrow and tall, then normal size, 0.05 s each. Restarting from normal size
// keeps landings that overlap from building on each other.
void CurrencyUIController::ShakeSoftDisplay() {
    if (eng::RectTransform* rect = RectOf(softCurrencyButton))
        Play2DCustomSquash(rect->transform(), SquashSeconds, {{1.1f, 0.9f}, {0.9f, 1.1f}, {1.f, 1.f}}, {1.f, 1.f}, true);
}

void CurrencyUIController::ShakeTicketsDisplay() {
    if (eng::RectTransform* rect = RectOf(ticketsButton))
        Play2DCustomSquash(rect->transform(), SquashSeconds, {{1.1f, 0.9f}, {0.9f, 1.1f}, {1.f, 1.f}}, {1.f, 1.f}, true);
}

// The flag is set only once the shop has been obtained and presented, so a failed attempt leaves
// the button usable. SetCloseBehaviour clears it again.
void CurrencyUIController::CurrencyButton() {
    if (popupOpened) return;
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups == nullptr) return;
    RegisterEconomyTemplateTypes();   // the shop is made from its template
    IAPPopup* shop = popups->GetPopup<IAPPopup>(ShopPopupName);
    if (shop == nullptr) return;
    const eng::Ref<CurrencyUIController> self(this);
    // Set before the popup is presented, so that its closing always finds the handler in place.
    shop->SetCustomOnClose([self] {
        if (self) self->SetCloseBehaviour();
    });
    shop->Present();
    popupOpened = true;
}

// Only one pair of callbacks is held at a time. They are stored after the popup has been found, so
// a return of false leaves the pair already held untouched.
bool CurrencyUIController::OpenPopup(CurrencyTypes currencyType, bool canStack, OnCurrencyAdPopupClosed onClosed,
                                     OnCurrencyAdSuccess onSuccess) {
    if (popupOpened && !canStack) return false;
    PopupNavigationController* popups = Quarn::PopUp();
    CurrencyPopup* popup = popups != nullptr ? popups->GetPopup<CurrencyPopup>(AdPopupName) : nullptr;
    if (popup == nullptr) return false;
    onCurrencyAdPopupClosed = std::move(onClosed);
    onCurrencyAdSuccess = std::move(onSuccess);
    const eng::Ref<CurrencyUIController> self(this);
    popup->SetOnAdSuccess(
        [self](int reward, CurrencyTypes type, eng::GameObject* icon) {
            if (self) self->OnAdSuccess(reward, type, icon);
        },
        currencyType);
    popup->SetCustomOnClose([self] {
        if (self) self->SetCloseBehaviour();
    });
    popup->Present();
    popupOpened = true;
    return true;
}

// Runs when either the shop or the watch-ad popup closes; for the shop there is usually no
// callback to run.
void CurrencyUIController::SetCloseBehaviour() {
    popupOpened = false;
    // The callback is taken out and the member cleared before the call, so it runs once, and it
    // may open another popup whose own callback is then not wiped. The explicit null is needed
    // because a moved-from std::function has an unspecified state.
    OnCurrencyAdPopupClosed once = std::move(onCurrencyAdPopupClosed);
    onCurrencyAdPopupClosed = nullptr;
    if (once) once();
}

// Without an icon the gain starts from the zero point; the reward is paid all the same.
void CurrencyUIController::OnAdSuccess(int reward, CurrencyTypes currencyType, eng::GameObject* icon) {
    OnAdSuccess(reward, currencyType, icon != nullptr ? icon->transform().position() : eng::Vector3{});
}

void CurrencyUIController::OnAdSuccess(int reward, CurrencyTypes currencyType, eng::Vector3 iconCanvasPosition) {
    if (CurrencyManager* currencies = CurrencyManager::Registered()) {
        switch (currencyType) {
            // The canvas variants are used because the icon's position is taken as a screen point
            // already and must not go through the camera again.
            case CurrencyTypes::Ticket: currencies->AddTicketCurrencyFromCanvas(iconCanvasPosition, reward); break;
            case CurrencyTypes::Hard: currencies->AddHardCurrencyFromCanvas(iconCanvasPosition, reward); break;
            case CurrencyTypes::Soft: currencies->AddSoftCurrencyFromCanvas(iconCanvasPosition, reward); break;
        }
    }
    // Runs after the payment, so the callback sees the new balance. It is detached first, as in
    // SetCloseBehaviour, so that it can set a new one for the next video.
    OnCurrencyAdSuccess once = std::move(onCurrencyAdSuccess);
    onCurrencyAdSuccess = nullptr;
    if (once) once();
}

// Writes the balance directly, so the counter counts up but there is no sound and no icon flight.
// The sum stops at the largest int.
void CurrencyUIController::MakeMeSoftRich() {
    if (CurrencyManager* c = CurrencyManager::Registered()) c->SoftCurrency(eng::SaturatingAdd(c->SoftCurrency(), 1000));
}
// This bar does not listen to hard currency, so nothing on it moves.
void CurrencyUIController::MakeMeHardRich() {
    if (CurrencyManager* c = CurrencyManager::Registered()) c->HardCurrency(eng::SaturatingAdd(c->HardCurrency(), 1000));
}
void CurrencyUIController::MakeMeTicketRich() {
    if (CurrencyManager* c = CurrencyManager::Registered()) c->TicketCurrency(eng::SaturatingAdd(c->TicketCurrency(), 1000));
}

// Each offset is added to the resting place and not to the previous offset, so the list must end
// with a zero offset for the element to finish at rest. No offsets means no movement, and the
// early return also avoids dividing by zero.
void Play2DCustomShake(eng::RectTransform& element, float duration, const std::vector<eng::Vector2>& offsets, eng::Vector2 rest) {
    if (offsets.empty()) return;
    auto sequence = eng::Tweens::NewSequence().SetId(eng::IdOf(*element.gameObject()));
    const float step = duration / static_cast<float>(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i)
        sequence.Append(eng::Tweens::AnchorPos(element, rest + offsets[i], step).SetEase(i % 2 == 0 ? eng::Ease::InSine : eng::Ease::OutSine));
}

void Play2DCustomSquash(eng::Transform& target, float duration, const std::vector<eng::Vector2>& scales, eng::Vector2 rest,
                        bool setRestFirst) {
    if (scales.empty()) return;
    // Ends earlier tweens under the same object's id, so that two squashes do not write the scale
    // at the same time.
    eng::Tweens::Kill(eng::IdOf(*target.gameObject()));
    // A squash cut short can leave the scale distorted; this gives the new one a known start. The
    // rest value is used only here, so the last entry of the scales decides the final size.
    if (setRestFirst) target.localScale = {rest.x, rest.y, 1.f};
    auto sequence = eng::Tweens::NewSequence().SetId(eng::IdOf(*target.gameObject()));
    const float step = duration / static_cast<float>(scales.size());
    for (size_t i = 0; i < scales.size(); ++i)
        sequence.Append(eng::Tweens::Scale(target, {scales[i].x, scales[i].y, 1.f}, step)
                            .SetEase(i % 2 == 0 ? eng::Ease::InSine : eng::Ease::OutSine));
}

}  // namespace bm
