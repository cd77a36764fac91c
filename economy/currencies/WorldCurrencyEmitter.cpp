/*
 * Pays a fixed amount of soft or hard currency through a currency manager, passing along this
 * object's position and choosing the world or canvas call by origin.
 */
#include "economy/currencies/WorldCurrencyEmitter.h"

#include "economy/currencies/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bm {

void WorldCurrencyEmitter::SendCurrency() {
    // A manager set on the component wins over the registered one; with neither, an error is
    // logged and nothing is granted.
    CurrencyManager* currencies = currencyManager ? currencyManager.Get() : CurrencyManager::Registered();
    if (currencies == nullptr) {
        eng::Log::Error("<color=red>WORLD CURRENCY EMITTER:</color> no currency manager; nothing is sent");
        return;
    }
    const eng::Vector3 position = transform().position();
    const bool world = origin == Origin::World;
    if (type == Type::Soft) {
        if (world) currencies->AddSoftCurrencyFromWorld(position, amount);
        else currencies->AddSoftCurrencyFromCanvas(position, amount);
    } else {
        if (world) currencies->AddHardCurrencyFromWorld(position, amount);
        else currencies->AddHardCurrencyFromCanvas(position, amount);
    }
}

}  // namespace bm
