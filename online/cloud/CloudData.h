#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/kit/Singleton.h"
#include "online/cloud/CloudRecords.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace bm {

// The shown saved variables as the local save holds them, with their pictures and labels.
class LocalData : public Singleton<LocalData> {
public:
    std::vector<CloudItemsData> localDatas;   // set in the scene; values filled at run time
    void ReloadData();

protected:
    void OnEnable() override { ReloadData(); }
    void OnDisable() override { ReloadData(); }
};

// The avatar list of saved variables, carried in the envelope as "CloudAvatarData".
class CloudAvatarData : public Singleton<CloudAvatarData>, public IDataCloud {
public:
    static constexpr const char* TypeName = "CloudAvatarData";
    std::vector<CloudAvatarItemData> avatarDatas;   // entries set in the scene

    void Initialize() override;
    std::pair<std::string, std::string> Serialize() const override { return {TypeName, ToJson()}; }
    void Deserialize(const std::string& json) override;
    std::string ToJson() const;
    void GetAvatar();
    void ClearData() { avatarDatas.clear(); }
    std::string ToString() const;

protected:
    void OnEnable() override;
    void OnDisable() override { GetAvatar(); }
    void OnDestroy() override;
};

// The cloud copy's own fields: the whole local save text at the last upload, its date in ticks,
// the save line's GUID, the first uploader's player id and the shown values.
class CloudData : public eng::Component, public IDataCloud {
public:
    static constexpr const char* TypeName = "CloudData";
    enum class Comparison { Nothing = 0, Local = 1, Cloud = 2, User = 3, CloudId = 4 };

    std::string saveManagerData;
    std::string date;
    std::string saveGUID;
    std::string cloudID;
    std::vector<CloudItemsData> cloudDatas;

    void Initialize() override;
    std::pair<std::string, std::string> Serialize() const override { return {TypeName, ToJson()}; }
    void Deserialize(const std::string& json) override;
    std::string ToJson() const;

    // Fills the fields for an upload and returns the save text.
    std::string UploadLocalDataToCloud();
    Comparison CompareSaves();
    void OnSignOut();
    void OnUploadSucess();
    void ResetData();
    std::string ToString() const;
    std::string NewToString() const;

    // A date text read as ticks: 0 for an empty text or one that is not a whole number.
    static int64_t Ticks(const std::string& date, bool* readable = nullptr);

    // What this device last synced with the cloud (uploaded, or took from it): a digest of that save
    // text and the save line it belongs to, kept beside the save under its own preference. Comparing
    // both copies with it tells which side moved since.
    struct Synced {
        std::string digest;
        std::string saveGUID;
    };
    static constexpr const char* SyncedKey = "CloudSyncedSave";
    static std::optional<Synced> LastSynced();
    static bool RememberSynced(std::string_view saveText, const std::string& saveGUID);
    // A digest of a save text's values without the cloud save's own bookkeeping ("CloudID",
    // "SaveDate" and "Hash" of "System"), the same whatever the entries' order; empty for a text that
    // is no readable save list.
    static std::string SaveDigest(std::string_view saveText);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void RefreshShown();
    eng::EventHandle signOutWatch{}, uploadWatch{}, infoWatch{};
};

}  // namespace bm
