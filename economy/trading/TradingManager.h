#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/trading/NCurrency.h"

namespace bm {

class NStoreObject;
class ProductObject;
class ServiceObject;
class TradingObject;

// The registry of the trading catalogue "Stores/Trading" and of every store under "Stores/",
// loaded on first use and kept for the run. Main thread.
class TradingManager {
public:
    // The catalogue; loads it first when it is not loaded. nullptr while it is missing.
    static TradingObject* tradingObject();
    static void tradingObject(std::shared_ptr<TradingObject> catalogue);   // replaces the catalogue
    // Loads the catalogue and the stores. A second load while the catalogue is there changes nothing;
    // while it is missing the stores are read again, never appended twice.
    static void InitializeTrading();

    static const std::vector<std::shared_ptr<NStoreObject>>& Stores();
    static const std::vector<std::string>& storeNames();
    static int GetStoreIndex(std::string_view name);
    static NStoreObject* GetStore(std::string_view name);
    static NStoreObject* GetStore(int index);
    static int GetProductIndex(const ProductObject* product);
    static int GetServiceIndex(const ServiceObject* service);
    static const std::vector<NCurrency>& GetDefaultCurrencies();

    static void ResetForTests();   // forgets the catalogue and the stores
};

}  // namespace bm
