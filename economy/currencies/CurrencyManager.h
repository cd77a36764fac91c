#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "economy/currencies/CurrencyTypes.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "shell/items/TuftlingInventoryItemData.h"

namespace bm {

// The three currencies. Each is the inventory amount of one currency item, so balances are saved
// with the inventory and every change raises that item's amount-changed listeners. Adding currency
// plays its sound and announces where the gain came from, so that the counters fly icons from there.
class CurrencyManager : public eng::Component, public CurrencyService {
public:
    using CurrencyAddedFromPosition = std::function<void(eng::Vector3 from, int value)>;
    using CurrencyChanged = std::function<void(int)>;

    std::shared_ptr<TuftlingInventoryItemData> softCurrencyVariable;
    std::shared_ptr<TuftlingInventoryItemData> hardCurrencyVariable;
    std::shared_ptr<TuftlingInventoryItemData> ticketCurrencyVariable;

    // `from` is a point in screen (canvas) space.
    eng::Event<eng::Vector3, int> onSoftCurrencyAddedFromPosition;
    eng::Event<eng::Vector3, int> onHardCurrencyAddedFromPosition;
    eng::Event<eng::Vector3, int> onTicketCurrencyAddedFromPosition;

    // The registry's currency manager, when the main scene is up.
    static CurrencyManager* Registered();

    // A balance written directly raises the item's amount-changed listeners and nothing else.
    int SoftCurrency() const override { return Amount(softCurrencyVariable.get()); }
    int HardCurrency() const { return Amount(hardCurrencyVariable.get()); }
    int TicketCurrency() const override { return Amount(ticketCurrencyVariable.get()); }
    void SoftCurrency(int value) override { Store(softCurrencyVariable.get(), value); }
    void HardCurrency(int value) { Store(hardCurrencyVariable.get(), value); }
    void TicketCurrency(int value) override { Store(ticketCurrencyVariable.get(), value); }

    // Sound, the new balance, then the from-position event. A negative value is refused with a log:
    // spending goes through the trading catalogue. Balances stop at the largest int.
    void AddSoftCurrencyFromWorld(eng::Vector3 from, int value);
    void AddHardCurrencyFromWorld(eng::Vector3 from, int value);
    void AddTicketCurrencyFromWorld(eng::Vector3 from, int value);
    void AddSoftCurrencyFromCanvas(eng::Vector3 from, int value);
    void AddHardCurrencyFromCanvas(eng::Vector3 from, int value);
    void AddTicketCurrencyFromCanvas(eng::Vector3 from, int value);

    // The listener hears the new amount of every write; the handle takes it off again.
    eng::EventHandle SubscribeSoftCurrencyChanged(CurrencyChanged listener);
    eng::EventHandle SubscribeHardCurrencyChanged(CurrencyChanged listener);
    eng::EventHandle SubscribeTicketCurrencyChanged(CurrencyChanged listener);
    void UnsubscribeSoftCurrencyChanged(eng::EventHandle handle);
    void UnsubscribeHardCurrencyChanged(eng::EventHandle handle);
    void UnsubscribeTicketCurrencyChanged(eng::EventHandle handle);

    // True, with an error naming the item, when the item's top amount would cut balances short.
    static bool ReportCappedCurrency(const InventoryItemData& item, std::string_view where);

protected:
    void Start() override;   // the scene has set the currency items by then

private:
    enum class Cue { None, Currency, Ticket };
    struct Currency {
        TuftlingInventoryItemData* item;
        eng::Event<eng::Vector3, int>* fromPosition;
        Cue cue;
        const char* name;
    };
    Currency Of(CurrencyTypes type);

    void Add(CurrencyTypes type, eng::Vector3 canvasPoint, int value);
    static eng::Vector3 ToCanvas(eng::Vector3 world);
    static int Amount(TuftlingInventoryItemData* item);
    static void Store(TuftlingInventoryItemData* item, int value);
    static eng::EventHandle Listen(TuftlingInventoryItemData* item, CurrencyChanged listener);
    static void StopListening(TuftlingInventoryItemData* item, eng::EventHandle handle);
};

}  // namespace bm
