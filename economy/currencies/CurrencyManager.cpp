/*
 * Turns a currency type into its item, event, sound cue and name through Of, so that Start and Add
 * treat the three currencies alike. The public add calls bring the starting point into screen
 * space where needed and end in Add, which refuses negative values, plays the cue, raises the
 * balance and then announces the gain. Reads, direct writes and subscriptions skip that path and
 * go straight to the item through small helpers that tolerate an unset one. No balance is kept
 * here: the item holds it.
 */
#include "economy/currencies/CurrencyManager.h"

#include <algorithm>
#include <string>

#include "framework/inventory/InventoryDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SaturatingInt.h"
#include "platform/engine/Camera.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {
namespace {

constexpr const char* Tag = "<color=red>CURRENCY MANAGER:</color> ";

// Once per currency. An item database that does not load is reported by its load, and leaves every
// currency without its item: that says nothing more.
void ReportNoItem(const char* currency) {
    if (!InventoryDatabase::AssetInstance()) return;
    // The first argument is the key that limits the report, and it contains the currency's name.
    // Start and later Add calls therefore share one report per currency, while two different
    // missing items are still both reported.
    eng::Log::ErrorOnce(std::string("currency manager: no item ") + currency, std::string(Tag) + "no " + currency + " currency item is set");
}

}  // namespace

// The registry holds the manager under a more general type, hence the cast. The result is null
// both when there is no registry and when the registered object is not a CurrencyManager, so
// callers test it each time.
CurrencyManager* CurrencyManager::Registered() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<CurrencyManager*>(refs->currencyManager) : nullptr;
}

void CurrencyManager::Start() {
    for (CurrencyTypes type : {CurrencyTypes::Soft, CurrencyTypes::Hard, CurrencyTypes::Ticket}) {
        const Currency c = Of(type);
        if (c.item == nullptr) ReportNoItem(c.name);
        else ReportCappedCurrency(*c.item, "the currency manager");
    }
}

// Reports only and changes nothing: a capped item stays in use after the error. Start ignores the
// result; the return value serves callers that need to know whether the item was capped.
bool CurrencyManager::ReportCappedCurrency(const InventoryItemData& item, std::string_view where) {
    if (item.HasUnlimitedAmount()) return false;
    eng::Log::Error(std::string(Tag) + "the currency item " + item.DataName() + " (" + item.UniqueID() + ") of " +
                    std::string(where) + " has a top amount of " + std::to_string(item.TopAmount()) +
                    ", which caps its balance; a currency item must have no upper limit");
    return true;
}

// The result points into this manager and its items, so it is meant for immediate use and not for
// keeping. Hard currency has no cue and is therefore added silently.
CurrencyManager::Currency CurrencyManager::Of(CurrencyTypes type) {
    switch (type) {
        case CurrencyTypes::Hard: return {hardCurrencyVariable.get(), &onHardCurrencyAddedFromPosition, Cue::None, "hard"};
        case CurrencyTypes::Ticket:
            return {ticketCurrencyVariable.get(), &onTicketCurrencyAddedFromPosition, Cue::Ticket, "ticket"};
        case CurrencyTypes::Soft: break;
    }
    // Soft leaves the switch to arrive here, which also gives a value outside the enum a complete
    // result instead of running off the end of the function.
    return {softCurrencyVariable.get(), &onSoftCurrencyAddedFromPosition, Cue::Currency, "soft"};
}

// The point must already be in screen space, since it is passed to the event unchanged. Zero is
// accepted: it plays the cue, writes the same balance and raises the event with 0, and listeners
// decide what to do with it.
void CurrencyManager::Add(CurrencyTypes type, eng::Vector3 canvasPoint, int value) {
    const Currency c = Of(type);
    if (value < 0) {
        // Lowering a balance here would bypass the catalogue's checks and its analytics.
        eng::Log::Error(std::string(Tag) + "adding " + std::to_string(value) + " " + c.name +
                        " currency is refused; spending goes through the trading catalogue");
        return;
    }
    if (c.cue != Cue::None) {
        if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) {
            if (c.cue == Cue::Currency) cues->PlayGetCurrency();
            else cues->PlayGetTicket();
        }
    }
    // The cue has already played at this point, but without an item there is no balance to raise,
    // so the from-position event is not raised either.
    if (c.item == nullptr) {
        ReportNoItem(c.name);
        return;
    }
    // Clamps instead of wrapping to a negative balance: 2147483600 plus 100 gives 2147483647. The
    // event below still carries the requested 100, not the 47 that fitted.
    c.item->SetAmount(eng::SaturatingAdd(c.item->GetAmount(), value));
    // Comes after the write, so a listener that reads the balance here already finds the gain
    // included.
    c.fromPosition->Invoke(canvasPoint, value);
}

// Without a main camera the world point is returned unconverted. Only the place the gain appears
// to come from is affected; the amount is still added.
eng::Vector3 CurrencyManager::ToCanvas(eng::Vector3 world) {
    const eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) {
        eng::Log::Warning(std::string(Tag) + "no main camera; the gain starts at its world point");
        return world;
    }
    return camera->WorldToScreenPoint(world);
}

void CurrencyManager::AddSoftCurrencyFromWorld(eng::Vector3 from, int value) { Add(CurrencyTypes::Soft, ToCanvas(from), value); }
void CurrencyManager::AddHardCurrencyFromWorld(eng::Vector3 from, int value) { Add(CurrencyTypes::Hard, ToCanvas(from), value); }
void CurrencyManager::AddTicketCurrencyFromWorld(eng::Vector3 from, int value) {
    Add(CurrencyTypes::Ticket, ToCanvas(from), value);
}
void CurrencyManager::AddSoftCurrencyFromCanvas(eng::Vector3 from, int value) { Add(CurrencyTypes::Soft, from, value); }
void CurrencyManager::AddHardCurrencyFromCanvas(eng::Vector3 from, int value) { Add(CurrencyTypes::Hard, from, value); }
void CurrencyManager::AddTicketCurrencyFromCanvas(eng::Vector3 from, int value) { Add(CurrencyTypes::Ticket, from, value); }

// An unset item reads as a balance of 0, so callers cannot tell it from an empty one.
int CurrencyManager::Amount(TuftlingInventoryItemData* item) { return item != nullptr ? item->GetAmount() : 0; }

// Unlike Add, this takes the value as it is, with no sign check, cue or from-position event. A
// write to an unset item is dropped silently.
void CurrencyManager::Store(TuftlingInventoryItemData* item, int value) {
    if (item != nullptr) item->SetAmount(value);
}

// Returns 0 when there is no item to listen to. CurrencyUIController uses the same 0 to mean that
// it holds no subscription.
eng::EventHandle CurrencyManager::Listen(TuftlingInventoryItemData* item, CurrencyChanged listener) {
    return item != nullptr ? item->AmountChangedListeners().Add(std::move(listener)) : 0;
}

// The handle belongs to the item it came from, so each Unsubscribe call must be paired with the
// Subscribe call of the same currency.
void CurrencyManager::StopListening(TuftlingInventoryItemData* item, eng::EventHandle handle) {
    if (item != nullptr) item->AmountChangedListeners().Remove(handle);
}

eng::EventHandle CurrencyManager::SubscribeSoftCurrencyChanged(CurrencyChanged listener) {
    return Listen(softCurrencyVariable.get(), std::move(listener));
}
eng::EventHandle CurrencyManager::SubscribeHardCurrencyChanged(CurrencyChanged listener) {
    return Listen(hardCurrencyVariable.get(), std::move(listener));
}
eng::EventHandle CurrencyManager::SubscribeTicketCurrencyChanged(CurrencyChanged listener) {
    return Listen(ticketCurrencyVariable.get(), std::move(listener));
}
void CurrencyManager::UnsubscribeSoftCurrencyChanged(eng::EventHandle handle) { StopListening(softCurrencyVariable.get(), handle); }
void CurrencyManager::UnsubscribeHardCurrencyChanged(eng::EventHandle handle) { StopListening(hardCurrencyVariable.get(), handle); }
void CurrencyManager::UnsubscribeTicketCurrencyChanged(eng::EventHandle handle) {
    StopListening(ticketCurrencyVariable.get(), handle);
}

}  // namespace bm
