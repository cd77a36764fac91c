#pragma once

namespace bm {

// Reads the saved record of every item once the game has loaded its first scene.
class InventoryItemStoredDataInitializator {
public:
    static void Initialize();
};

}  // namespace bm
