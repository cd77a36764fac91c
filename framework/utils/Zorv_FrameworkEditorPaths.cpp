/*
 * Walks the folders under Assets on disk and returns the first one that matches a framework
 * folder. Both public lookups go through FindFrameworkFolder, which builds the text to look for
 * and starts the recursive Search. Search carries two paths in step, one to open folders with and
 * one to match and return.
 */
#include "framework/utils/Zorv_FrameworkEditorPaths.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace bm {

namespace {

constexpr char Separator = static_cast<char>(std::filesystem::path::preferred_separator);

// `text` is the folder's path as reported, `folder` where it is on disk.
std::string Search(const std::filesystem::path& folder, const std::string& text, const std::string& wanted) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    std::vector<std::string> children;
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's error, so an entry whose type can't be read is skipped
        // without ending the listing.
        std::error_code typeError;
        if (it->is_directory(typeError)) children.push_back(it->path().filename().string());
    }
    // A folder that fails partway is given up whole, children already listed included; the caller
    // goes on with its next sibling.
    if (error) {
        eng::Log::Info("Directory " + text + " couldn't be read from.");
        return {};
    }
    // The order of a directory iterator is unspecified; sorting makes the first match repeatable.
    std::sort(children.begin(), children.end());
    for (const std::string& name : children) {
        if (name.find('.') != std::string::npos) continue;
        const std::string childText = text + Separator + name;
        // The match may lie at any depth: with "/" as separator, "Assets/Plugins/Zorv
        // Framework/Scripts" matches when its last folder is reached.
        if (childText.find(wanted) != std::string::npos) return childText;
        std::string found = Search(folder / name, childText, wanted);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace

std::string Zorv_FrameworkEditorPaths::EditorResourcesPath(const std::filesystem::path& projectRoot) {
    return FindFrameworkFolder(projectRoot, "EditorResources");
}

std::string Zorv_FrameworkEditorPaths::ScriptsPath(const std::filesystem::path& projectRoot) {
    return FindFrameworkFolder(projectRoot, "Scripts");
}

std::string Zorv_FrameworkEditorPaths::FindFrameworkFolder(const std::filesystem::path& projectRoot,
                                                           std::string_view folderName) {
    const std::string wanted = std::string("Zorv Framework") + Separator + std::string(folderName);
    const std::filesystem::path assets = projectRoot.empty() ? std::filesystem::path("Assets") : projectRoot / "Assets";
    return Search(assets, "Assets", wanted);
}

}  // namespace bm
