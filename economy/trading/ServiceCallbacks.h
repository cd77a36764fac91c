#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "economy/trading/NCurrency.h"
#include "economy/trading/TradeableObjects.h"

namespace bm {

class NStoreObject;

// The code a service purchase may run. A service names a module and a class; only callbacks
// compiled into the game and registered here under those names can run, so catalogue data never
// picks arbitrary code. A name that is not registered is reported when the catalogue loads, and a
// purchase of such a service fails before anything is charged.
class ServiceCallbacks {
public:
    using Callback = std::function<void(const ServiceObject& service, NStoreObject& store, const std::vector<double>& costs,
                                        const std::vector<NCurrency>& currencies)>;

    // One code module: its name and the classes it offers, each with its "OnBuyService".
    struct CodeModule {
        std::string name;
        std::vector<std::pair<std::string, Callback>> classes;
        const Callback* Find(std::string_view className) const;
    };

    // A class of the game deriving from OnTrade, with a static OnBuyService of the callback's form.
    template <class T>
    static void Register(const std::string& assembly, const std::string& className) {
        static_assert(std::is_base_of_v<OnTrade, T>, "a buy callback class derives from OnTrade");
        Register(assembly, className, &T::OnBuyService);
    }
    static void Register(const std::string& assembly, const std::string& className, Callback callback);
    static const Callback* Find(std::string_view assembly, std::string_view className);
    static const CodeModule* Module(std::string_view assembly);

    static void ResetForTests();
};

// The first registered code module of that name, or nullptr.
struct AppDomainExtensions {
    static const ServiceCallbacks::CodeModule* GetAssemblyByName(std::string_view assemblyName) {
        return ServiceCallbacks::Module(assemblyName);
    }
};

struct StoreContryDetection {
    static std::string GetISOStoreCountry() { return "USA"; }
};

}  // namespace bm
