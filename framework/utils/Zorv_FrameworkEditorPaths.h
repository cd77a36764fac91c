#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace bm {

// Design-time lookup of the framework's own folders in a project tree. The search runs depth first
// through the folders under "Assets" (children in name order), never entering a folder whose name
// holds a dot, and answers the first folder whose path contains "Zorv Framework", the system's path
// separator and the wanted folder name. Paths are texts relative to the project root, starting with
// "Assets"; nothing found gives empty text.
class Zorv_FrameworkEditorPaths {
public:
    static std::string EditorResourcesPath(const std::filesystem::path& projectRoot = {});
    static std::string ScriptsPath(const std::filesystem::path& projectRoot = {});

private:
    static std::string FindFrameworkFolder(const std::filesystem::path& projectRoot, std::string_view folderName);
};

}  // namespace bm
