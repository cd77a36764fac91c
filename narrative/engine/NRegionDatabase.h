#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RecordJson.h"

namespace bm {

// The designers' list of region names, a packaged resource.
class NRegionDatabase {
public:
    static constexpr const char* ResourcesFolderFullPath = "Assets/Resources";
    static constexpr const char* FolderName = "RegionDatabase";
    static constexpr const char* DatabaseName = "RegionDatabase";
    static constexpr const char* FolderPathInResourcesFolder = "RegionDatabase";
    static std::string DataPathInResourcesFolder() { return std::string(FolderPathInResourcesFolder) + "/" + DatabaseName; }
    static std::string FolderFullPath() { return std::string(ResourcesFolderFullPath) + "/" + FolderPathInResourcesFolder; }
    static std::string DataFullPath() { return std::string(ResourcesFolderFullPath) + "/" + DataPathInResourcesFolder() + ".asset"; }

    std::vector<std::string> regionNames;

    // Loaded on first use and kept; none, logged, while it does not load (tried again next time).
    static NRegionDatabase* Instance();
    static bool Exist();
    // Whether the region number names an entry of the list.
    bool HasRegion(int region) const { return region >= 0 && region < static_cast<int>(regionNames.size()); }

    static void ResetForTests();

private:
    static std::shared_ptr<NRegionDatabase>& Slot();
};
ENG_RECORD(NRegionDatabase, regionNames);

}  // namespace bm
