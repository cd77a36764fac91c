#pragma once
#include <string>
#include <vector>

#include "economy/trading/NCurrency.h"
#include "economy/trading/TradeableObjects.h"
#include "framework/inventory/InventoryData.h"
#include "framework/inventory/InventoryItemData.h"
#include "framework/tools/BidimensionalArray.h"
#include "framework/tools/QuarnSerializableDictionary.h"

namespace bm {

class NStoreObject;
class ProductObject;
class ServiceObject;

// Samples of designer data: what fields an asset can carry. Nothing reads them.
struct arrayTest {
    std::vector<int> level;
    std::vector<int> gacha_Monedas_Min;
    std::vector<int> gacha_Monedas_Max;
    BidimensionalArray<int, std::string, int> dad;
    QuarnSerializableDictionary<int, std::string> test;
};

class sheet {
public:
    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    const std::string& Gid() const { return gid; }
    void Gid(std::string value) { gid = std::move(value); }
    bool Enabled() const { return enabled; }
    void Enabled(bool value) { enabled = value; }
    const std::string& Guid() const { return guid; }
    void Guid(std::string value) { guid = std::move(value); }

private:
    std::string name, gid;
    bool enabled = false;
    std::string guid;
};

struct SheetToScript {
    std::string sheetURL;
    std::vector<sheet> sheets;
};

// Marker attributes for date and JSON data fields; nothing reads them.
struct DateTimeProperty {};
struct JSONProperty {};

// Inventory definitions extended without changing anything.
class CustomInventoryDataExample : public InventoryData {
public:
    bool hasIsNewProperty = false;
    void CheckIsNewSaveManagerVariables() {}
};
class ExampleInventoryItemData : public InventoryItemData {};

// A sample trade callback: a catalogue service that names it runs OnBuyService after a purchase.
class testTradeScript : public OnTrade {
public:
    static constexpr const char* Module = "Samples";
    static void OnBuyService(const ServiceObject& service, NStoreObject& store, const std::vector<double>& costs,
                             const std::vector<NCurrency>& currencies);
    // The catalogue never calls a product callback.
    static void OnBuyProduct(const ProductObject& product, NStoreObject& store, const std::vector<double>& costs,
                             const std::vector<NCurrency>& currencies);
    // Offers the class to catalogue services as Module : "testTradeScript".
    static void Register();
};

}  // namespace bm
