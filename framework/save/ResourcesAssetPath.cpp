/*
 * Builds resource and project paths by joining text; nothing here touches the disk or checks that
 * a path exists. The project forms are the resource forms with the prefix below put in front.
 */
#include "framework/save/ResourcesAssetPath.h"

#include <utility>

namespace bm {
namespace {
constexpr const char* ProjectResources = "Assets/Resources/";
}

// The initialisers use members set before them, so they depend on the declaration order in the
// class. The extension must bring its own dot: "Data", "Item", ".asset" give "Data/Item" in the
// resources and "Assets/Resources/Data/Item.asset" in the project.
ResourcesAssetPath::ResourcesAssetPath(std::string folderInResources, std::string name, std::string extension)
    : folderPathInResources(std::move(folderInResources)),
      folderFullPath(ProjectResources + folderPathInResources),
      assetName(std::move(name)),
      assetPathInResources(folderPathInResources + "/" + assetName),
      assetFullPath(folderFullPath + "/" + assetName + extension) {}

ResourcesFolderPath::ResourcesFolderPath(std::string path) : pathInResources(std::move(path)) {
    const size_t slash = pathInResources.rfind('/');
    folderName = slash == std::string::npos ? std::string() : pathInResources.substr(0, slash);
    fullPath = ProjectResources + pathInResources;
}

ResourcesFolderPathFormat::ResourcesFolderPathFormat(const std::string& format, const std::vector<std::string>& arguments)
    : ResourcesFolderPath(Fill(format, arguments)) {}

// Replaces "{n}" by argument n in one pass; inserted text is not scanned again. "Packs/{0}/{1}"
// with "A" and "B" gives "Packs/A/B".
std::string ResourcesFolderPathFormat::Fill(const std::string& format, const std::vector<std::string>& arguments) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(format[k] - '0');
                }
                // A brace group that is empty, not all digits or beyond the arguments is left as
                // written: with two arguments "{2}" stays "{2}".
                if (digits && index < arguments.size()) {
                    out += arguments[index];
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(format[i]);
    }
    return out;
}

}  // namespace bm
