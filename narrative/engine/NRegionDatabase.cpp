/*
 * Keeps the region list in one shared slot, which the first successful Instance() call fills so
 * that later calls return the same object.
 */
#include "narrative/engine/NRegionDatabase.h"

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace bm {

std::shared_ptr<NRegionDatabase>& NRegionDatabase::Slot() {
    static std::shared_ptr<NRegionDatabase> instance;
    return instance;
}

NRegionDatabase* NRegionDatabase::Instance() {
    if (!Slot()) {
        Slot() = eng::Resources::Load<NRegionDatabase>(DataPathInResourcesFolder());
        if (!Slot()) eng::Log::Error(std::string(DatabaseName) + " doesn't exist in " + DataFullPath());
    }
    return Slot().get();
}

// Asks the loader and leaves the slot alone, so a true answer does not mean the list is held.
bool NRegionDatabase::Exist() { return eng::Resources::Load<NRegionDatabase>(DataPathInResourcesFolder()) != nullptr; }

void NRegionDatabase::ResetForTests() { Slot().reset(); }

}  // namespace bm
