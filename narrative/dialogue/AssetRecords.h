#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class CharacterTemplate;
class FlowchartTemplate;
struct Template;
}  // namespace eng

namespace bm {

class QuarnCharacter;

// A registry of designer templates of one kind by key, as a record asset keeps it. The record's
// file lists its entries as {"assetRegistry": [{"key": ..., "path": <the template's resource path>}]};
// Refresh rebuilds the registry from the kind's resource folder, subfolders included.
template <class W>
class BaseAssetRecord {
public:
    using Asset = std::shared_ptr<const W>;
    struct Entry {
        std::string key;
        std::string path;
        Asset asset;
    };

    virtual ~BaseAssetRecord() = default;

    virtual bool RecordIsEmpty() { return assetRegistry.empty(); }
    virtual void Refresh() = 0;
    virtual Asset GetAssetByKey(std::string_view key) { return GetAsset(key); }
    virtual Asset GetAsset(std::string_view key) const;
    // Replaces an entry of the same key.
    virtual void AddToRecord(std::string key, Asset asset, std::string path = {});
    // The keys, in registry order; none when the registry is empty.
    virtual std::optional<std::vector<std::string>> GetCharacterNames() const;
    virtual std::vector<Asset> GetAssets();
    virtual bool ContainsKey(std::string_view key) const;
    virtual void Remove(std::string_view key);

    const std::vector<Entry>& Entries() const { return assetRegistry; }
    // Reads the registry of the record file at `path`; false when there is no such record.
    bool LoadRecord(std::string_view path);
    // The record file's own resource path, which its folder's refresh leaves out.
    const std::string& RecordPath() const { return recordPath; }
    void SetRecordPath(std::string path) { recordPath = std::move(path); }

protected:
    virtual Asset LoadTemplate(std::string_view path) const = 0;
    // Every template of the folder but the record files themselves, in resource order.
    std::vector<Entry> ReadFolder(std::string_view folder) const;

    std::vector<Entry> assetRegistry;
    std::string recordPath;
};

// Flowcharts by their names, rebuilt from "FlowvineFlowcharts" before every lookup.
class FlowchartAssetRecord : public BaseAssetRecord<eng::FlowchartTemplate> {
public:
    void Refresh() override;
    Asset GetAssetByKey(std::string_view key) override;
    std::vector<std::string> GetKeys();

protected:
    Asset LoadTemplate(std::string_view path) const override;
};

// Characters by the name they show. Names holding "TEMP" are left out, and of two equal names the
// first is kept. The registry the record file keeps serves until the first GetAssets of the run
// rebuilds it from "FlowvineCharacters".
class CharactersAssetRecord : public BaseAssetRecord<eng::CharacterTemplate> {
public:
    static constexpr const char* TemporaryMark = "TEMP";

    void Refresh() override;
    std::vector<Asset> GetAssets() override;
    // Leaves out names holding TEMP and names already there, also from the record file.
    void AddToRecord(std::string key, Asset asset, std::string path = {}) override;
    std::vector<std::string> GetKeys() const;
    // The characters of the record at "FlowvineCharacters/CharactersRecord" (kept once read), each
    // the game's dormant character of its path; none when the record is missing.
    static std::optional<std::vector<QuarnCharacter*>> GetQuarnAssets();
    static void ResetForTests();

protected:
    Asset LoadTemplate(std::string_view path) const override;
};

// Say dialog templates by their objects' names, rebuilt from "SayDialogs" when loaded and before
// every RecordIsEmpty and GetAssets.
class SayDialogAssetRecord : public BaseAssetRecord<eng::Template> {
public:
    void Refresh() override;
    bool RecordIsEmpty() override;
    std::vector<Asset> GetAssets() override;

protected:
    Asset LoadTemplate(std::string_view path) const override;
};

// Menu dialog templates by their objects' names, rebuilt from "FlowvineMenuDialog" when loaded and
// before GetAssets while the registry is empty.
class QuarnMenuAssetRecord : public BaseAssetRecord<eng::Template> {
public:
    void Refresh() override;
    std::vector<Asset> GetAssets() override;

protected:
    Asset LoadTemplate(std::string_view path) const override;
};

}  // namespace bm
