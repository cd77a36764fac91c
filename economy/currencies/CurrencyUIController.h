#pragma once
#include <functional>
#include <string>
#include <vector>

#include "economy/currencies/CurrencyTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "shell/registry/EconomyServices.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace bm {

class GameEvent;
class QuarnButton;

// The currency bar: the soft currency and ticket counters. A counter counts to a new balance in
// 0.1 s, shakes down when the balance falls, and takes flying icons from where currency was gained,
// squashing as they land. The hard currency has no counter. Its buttons open the currency shop, and
// it opens the watch-ad currency popup for the shop and pays what that popup earns.
class CurrencyUIController : public CurrencyUIService {
public:
    using OnCurrencyAdPopupClosed = std::function<void()>;
    using OnCurrencyAdSuccess = std::function<void()>;
    using Callback = std::function<void()>;
    // Flies `steps` icons of `sprite` from `from` to `target`, one every `delay` seconds; the last
    // arrival calls `end`, every other one `interval`. The interface's particle controller serves.
    using IconFlights = std::function<void(int steps, eng::Vector3 from, const std::string& sprite, eng::Transform* target,
                                           float delay, Callback end, Callback interval)>;

    static constexpr float CountUpSeconds = 0.1f;
    static constexpr float IconInterval = 0.05f;
    static constexpr int MaxIcons = 10;

    static constexpr const char* ShopPopupName = "IAPPopup";
    static constexpr const char* AdPopupName = "CurrencyPopup";

    eng::Transform* softCurrencyTarget = nullptr;
    eng::Transform* ticketCurrencyTarget = nullptr;
    QuarnButton* softCurrencyButton = nullptr;
    QuarnButton* ticketsButton = nullptr;
    std::vector<eng::Text*> softTMP, ticketTMP;
    eng::GameObject* softCurrencyButtonContainer = nullptr;
    eng::GameObject* ticketsButtonContainer = nullptr;
    IconFlights iconFlights;
    GameEvent* onGameDataLoaded = nullptr;   // the registry's event; its raise shows the balances

    const std::string& SoftCurrencySprite() const { return softCurrencySprite; }
    const std::string& TicketCurrencySprite() const { return ticketCurrencySprite; }
    const std::string& SoftCurrencyOutlineSprite() const { return softCurrencyOutlineSprite; }
    const std::string& TicketCurrencyOutlineSprite() const { return ticketCurrencyOutlineSprite; }

    // "###,##0": thousands separated, at least one digit.
    static std::string FormatBalance(int value);

    void OnGameDataLoaded();
    void Subscribe();
    void Unsubscribe();
    bool Initialized() const { return initialized; }
    void ShowCurrency(bool show);
    void ShowTickets(bool show);
    void OnSoftCurrencyChange(int amount);
    void OnTicketCurrencyChange(int amount);
    void OnSoftCurrencyAddedFromPosition(eng::Vector3 from, int value);
    void OnTicketCurrencyAddedFromPosition(eng::Vector3 from, int value);
    void ShakeSoftDisplay();
    void ShakeTicketsDisplay();
    // Opens the currency shop unless a popup this bar opened is still open.
    void CurrencyButton();
    // Opens the watch-ad currency popup (not over another of this bar's popups unless `canStack`).
    // False when it was not opened: then neither callback will ever run.
    bool OpenPopup(CurrencyTypes currencyType, bool canStack, OnCurrencyAdPopupClosed onClosed, OnCurrencyAdSuccess onSuccess);
    void SetCloseBehaviour();
    bool PopupOpened() const { return popupOpened; }
    // After a completed video: adds the reward from the canvas point of the popup's currency icon.
    void OnAdSuccess(int reward, CurrencyTypes currencyType, eng::GameObject* icon) override;
    void OnAdSuccess(int reward, CurrencyTypes currencyType, eng::Vector3 iconCanvasPosition);
    void SetOnAdSuccess(OnCurrencyAdSuccess callback) { onCurrencyAdSuccess = std::move(callback); }
    void MakeMeSoftRich();
    void MakeMeHardRich();
    void MakeMeTicketRich();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;   // the scene has set the buttons and the event by then

private:
    eng::Subscription loadedSubscription;
    struct Counter {
        int* current;
        std::vector<eng::Text*>* texts;
        QuarnButton* button;
        eng::Vector2 rest;
    };
    void OnChange(Counter counter, int amount);
    void FlyIcons(eng::Vector3 from, int value, const std::string& sprite, eng::Transform* target, void (CurrencyUIController::*squash)());
    static void Show(const std::vector<eng::Text*>& texts, int value);
    eng::Routine UpdateTMP(int previous, int next, std::vector<eng::Text*> texts);

    eng::Vector2 softButtonPosition, ticketButtonPosition;
    bool initialized = false;
    bool popupOpened = false;
    int currentSoftCurrency = 0;
    int currentHardCurrency = 0;
    int currentTicketCurrency = 0;
    OnCurrencyAdPopupClosed onCurrencyAdPopupClosed;
    OnCurrencyAdSuccess onCurrencyAdSuccess;
    eng::EventHandle softChanged = 0, ticketChanged = 0, softFrom = 0, ticketFrom = 0;
};

// A sequence under the element's object: one tween per offset (shake) or scale (squash), each of
// duration / count, eased in on a sine for even steps and out for odd ones.
void Play2DCustomShake(eng::RectTransform& element, float duration, const std::vector<eng::Vector2>& offsets, eng::Vector2 rest);
void Play2DCustomSquash(eng::Transform& target, float duration, const std::vector<eng::Vector2>& scales, eng::Vector2 rest,
                        bool setRestFirst);

}  // namespace bm
