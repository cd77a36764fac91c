#pragma once
#include <string>
#include <vector>

namespace bm {

// Where a designer-made record lives: its path in the resources (by which it is loaded) and in the project.
class ResourcesAssetPath {
public:
    ResourcesAssetPath(std::string folderInResources, std::string assetName, std::string extension);

    const std::string& FolderPathInResources() const { return folderPathInResources; }
    const std::string& FolderFullPath() const { return folderFullPath; }
    const std::string& AssetName() const { return assetName; }
    const std::string& AssetPathInResources() const { return assetPathInResources; }
    const std::string& AssetFullPath() const { return assetFullPath; }

private:
    std::string folderPathInResources;
    std::string folderFullPath;
    std::string assetName;
    std::string assetPathInResources;
    std::string assetFullPath;
};

class ResourcesFolderPath {
public:
    explicit ResourcesFolderPath(std::string pathInResources);
    virtual ~ResourcesFolderPath() = default;

    const std::string& FolderName() const { return folderName; }
    const std::string& PathInResources() const { return pathInResources; }
    const std::string& FullPath() const { return fullPath; }

private:
    std::string folderName;
    std::string pathInResources;
    std::string fullPath;
};

// A folder path made from a format text with "{0}", "{1}", ... filled in.
class ResourcesFolderPathFormat : public ResourcesFolderPath {
public:
    ResourcesFolderPathFormat(const std::string& format, const std::vector<std::string>& arguments);
    static std::string Fill(const std::string& format, const std::vector<std::string>& arguments);
};

}  // namespace bm
