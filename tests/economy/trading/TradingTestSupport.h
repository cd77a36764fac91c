#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/trading/NStoreObject.h"
#include "economy/trading/ServiceCallbacks.h"
#include "economy/trading/TradingAnalytics.h"
#include "economy/trading/TradingManager.h"
#include "economy/trading/TradingObject.h"
#include "framework/clock/NTimeManager.h"
#include "tests/shell/ShellTestSupport.h"

namespace bm::test {

// A modifier that applies at every date.
inline NEconomyModifier Multiplier(double multiplier, bool available = true) {
    NEconomyModifier modifier;
    modifier.costPriceMultiplier = static_cast<float>(multiplier);
    modifier.available = available;
    return modifier;
}

// A trading catalogue of the test's own over the shell's ten entries: "e0" is the soft currency and
// "e1" the ticket currency (the default currencies, in that order, both unlimited and at 1000);
// "e2".."e9" are sold.
//   products (catalogue index: entry, price): 12: e2 [30] soft; 13: e3 [30, 5] default currencies;
//            14: e4 [7] soft; 15: e5 [19] soft
//   services: 1 "Cooking" [2] tickets, no callback; 2 "Photobooth_Picture" [1] tickets, callback
//             "Game"/"PhotoTrade"; 3 "Broken" [1] tickets, callback "Game"/"Missing"
//   stores: "Shop" (id 7) offers 12, 13, 15 and every service; "Other" (id 8) offers 14.
class TradingWorld : public ShellWorld {
protected:
    void SetUp() override {
        ShellWorld::SetUp();
        Reset();
        for (int i : {0, 1}) {
            Entry(i)->SetTopAmount(1000000, true);
            Entry(i)->SetAmount(1000);
        }
    }
    void TearDown() override {
        Reset();
        ShellWorld::TearDown();
    }
    static void Reset() {
        TradingManager::ResetForTests();
        ServiceCallbacks::ResetForTests();
        BackendAnalytics::Register({});
    }

    static nlohmann::json Currency(const std::string& item) { return {{"variableSelected", false}, {"guid", item}}; }
    static nlohmann::json Product(const std::string& item, const nlohmann::json& costs, bool useDefault = false) {
        return {{"itemGUID", item}, {"costAmmounts", costs}, {"defaultCurrency", useDefault},
                {"costCurrencies", {Currency("e0")}}, {"sellAmmounts", {5}}};
    }
    static nlohmann::json Service(const std::string& name, double cost, const std::string& module = "",
                                  const std::string& className = "<none>") {
        return {{"name", name}, {"costAmmounts", {cost}}, {"defaultCurrency", false}, {"costCurrencies", {Currency("e1")}},
                {"classToExcecute", className}, {"assemblyOfClass", module}};
    }
    void WriteCatalogue() {
        WriteData("Stores/Trading",
                  {{"$type", "TradingObject"},
                   {"Products", {Product("e2", {30}), Product("e3", {30, 5}, true), Product("e4", {7}), Product("e5", {19})}},
                   {"indexProducts", {12, 13, 14, 15}},
                   {"Services", {Service("Cooking", 2), Service("Photobooth_Picture", 1, "Game", "PhotoTrade"),
                                 Service("Broken", 1, "Game", "Missing")}},
                   {"indexServices", {1, 2, 3}},
                   {"defualtCurrencies", {Currency("e0"), Currency("e1")}}});
        WriteData("Stores/Shop", {{"$type", "NStoreObject"}, {"idStore", 7}, {"storeName", "Shop"},
                                  {"itemIds", {12, 13, 15}}, {"servicesIds", {1, 2, 3}}});
        WriteData("Stores/Other", {{"$type", "NStoreObject"}, {"idStore", 8}, {"storeName", "Other"}, {"itemIds", {14}}});
    }
    static TradingObject* Catalogue() { return TradingManager::tradingObject(); }
    static NStoreObject* Shop() { return TradingManager::GetStore("Shop"); }
    static const ProductObject* ProductOf(int entry) { return Catalogue()->GetProductByGUID("e" + std::to_string(entry)); }
    static ProductObject& MutableProduct(int index) { return const_cast<ProductObject&>(*Catalogue()->GetProduct(index)); }

    // The game clock reads `when` from now on.
    static void SetNow(const eng::DateTime& when) {
        NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        NTimeManager::OverwriteCurrentTime(when - NTimeManager::CurrentTime());
    }
};

}  // namespace bm::test
