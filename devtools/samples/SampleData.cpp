#include "devtools/samples/SampleData.h"

#include "economy/trading/ServiceCallbacks.h"
#include "platform/core/Log.h"

namespace bm {

void testTradeScript::OnBuyService(const ServiceObject&, NStoreObject&, const std::vector<double>&,
                                   const std::vector<NCurrency>&) {
    eng::Log::Info("Buy");
}

void testTradeScript::OnBuyProduct(const ProductObject&, NStoreObject&, const std::vector<double>&,
                                   const std::vector<NCurrency>&) {
    eng::Log::Info("Buy");
}

void testTradeScript::Register() { ServiceCallbacks::Register<testTradeScript>(Module, "testTradeScript"); }

}  // namespace bm
