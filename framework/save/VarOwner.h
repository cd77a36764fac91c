#pragma once
#include <cstdint>

namespace bm {

// Which tool made a variable definition.
enum class VarOwner : int32_t {
    System = 0,
    SaveManagerGUI = 1,
    SaveManagerCode = 2,
    InventoryManager = 3,
    Tutorial = 4,
    ActivitySystem = 5,
};

}  // namespace bm
