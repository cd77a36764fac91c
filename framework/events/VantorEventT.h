#pragma once
#include "platform/core/Event.h"

namespace bm {

// An event of one to four arguments that a component can keep as a designer-set field.
template <class... Args>
class VantorEventT : public eng::Event<Args...> {
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "VantorEventT takes one to four arguments");

public:
    VantorEventT() = default;
};

}  // namespace bm
