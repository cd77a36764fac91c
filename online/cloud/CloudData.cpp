/*
 * Builds the cloud copy's fields from the local save, reads them back from JSON, and decides which
 * of the two copies is to be kept. An upload stamps the save's own bookkeeping variables and then
 * takes the backup text; a download fills the fields through Deserialize, after which CompareSaves
 * weighs them against the local save. That decision rests on the save line and on digests measured
 * against a record of the last sync, with dates as a fallback for devices that have no record. The
 * components register with CloudManager, which then reaches them through Serialize and
 * Deserialize.
 */
#include "online/cloud/CloudData.h"

#include <openssl/sha.h>

#include <algorithm>
#include <charconv>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveList.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "online/backend/FirebaseManager.h"
#include "online/cloud/CloudManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace bm {

namespace {

// The value text of the saved variable named by a GUID text; empty when there is none.
std::string SavedText(const std::string& guid) {
    // The lookup gives null for a GUID with no variable, and that becomes an empty text, so an
    // unknown entry shows no value instead of failing.
    const VariableBase* variable = SaveManager::GetPersistentVariableBase(std::string_view(guid));
    return variable != nullptr ? variable->Value() : std::string();
}

// Three outcomes: an absent member gives back keep, a string gives its text, and a member of
// another type gives an empty text. With keep "5", {} yields "5" while {"date": 7} read for "date"
// yields "".
std::string TextMember(const eng::OrderedJson& json, const char* member, const std::string& keep) {
    const auto found = json.find(member);
    if (found == json.end()) return keep;
    return found->is_string() ? found->get<std::string>() : std::string();
}

eng::OrderedJson ItemsJson(const std::vector<CloudItemsData>& items) {
    eng::OrderedJson list = eng::OrderedJson::array();
    for (const CloudItemsData& item : items)
        list.push_back({{"itemGUID", item.itemGUID},
                        {"value", item.value},
                        {"icon", {{"name", item.icon}}},   // a display reference; no reader takes it back
                        {"lingroveID", item.lingroveID}});
    return list;
}

// Entries that are not objects are skipped, so the result can be shorter than the list: an object,
// a number and an object give two items. The icon is not read and stays at its default.
std::vector<CloudItemsData> ItemsFrom(const eng::OrderedJson& list) {
    std::vector<CloudItemsData> items;
    if (!list.is_array()) return items;
    for (const eng::OrderedJson& entry : list) {
        if (!entry.is_object()) continue;
        CloudItemsData item;
        item.itemGUID = TextMember(entry, "itemGUID", "");
        item.value = TextMember(entry, "value", "");
        item.lingroveID = TextMember(entry, "lingroveID", "");
        items.push_back(std::move(item));
    }
    return items;
}

// Joins group and name in the one-text form the setters here take, such as "System:SaveDate"; the
// getters take "System" and "SaveDate" as two arguments.
std::string DateName(const char* variable) { return std::string("System:") + variable; }

}  // namespace

// ---- LocalData

void LocalData::ReloadData() {
    // Only the value is overwritten, so the GUIDs, icons and labels set in the scene survive each
    // reload.
    for (CloudItemsData& item : localDatas) item.value = SavedText(item.itemGUID);
}

// ---- CloudAvatarData

void CloudAvatarData::Initialize() { CloudManager::Instance()->Register(this); }

// Runs on each enable; registering again is harmless because CloudManager::Register ignores a
// component it already lists.
void CloudAvatarData::OnEnable() {
    Initialize();
    GetAvatar();
}

// The manager holds a plain pointer to this component, so it has to be dropped here. Registered()
// may give null, in which case there is no list to leave. The base call must stay, as this
// override replaces the singleton's own OnDestroy.
void CloudAvatarData::OnDestroy() {
    if (CloudManager* manager = CloudManager::Registered()) manager->Unregister(this);
    Singleton<CloudAvatarData>::OnDestroy();
}

void CloudAvatarData::GetAvatar() {
    for (CloudAvatarItemData& item : avatarDatas) item.value = SavedText(item.itemGUID);
}

std::string CloudAvatarData::ToJson() const {
    eng::OrderedJson list = eng::OrderedJson::array();
    for (const CloudAvatarItemData& item : avatarDatas) list.push_back({{"itemGUID", item.itemGUID}, {"value", item.value}});
    return eng::DumpCompact(eng::OrderedJson{{"avatarDatas", list}});
}

// Unreadable text, or an object without the list, leaves the current entries alone. A list member
// that is present but not an array empties them, and an array replaces them as a whole rather than
// merging by GUID.
void CloudAvatarData::Deserialize(const std::string& json) {
    const std::optional<eng::OrderedJson> parsed = eng::ParseOrderedJson(json);
    if (!parsed || !parsed->is_object()) return;
    const auto list = parsed->find("avatarDatas");
    if (list == parsed->end()) return;
    avatarDatas.clear();
    if (!list->is_array()) return;
    for (const eng::OrderedJson& entry : *list)
        if (entry.is_object()) avatarDatas.push_back({TextMember(entry, "itemGUID", ""), TextMember(entry, "value", "")});
}

std::string CloudAvatarData::ToString() const {
    std::string text = gameObject()->name + ", avatarDatas: ";
    for (size_t i = 0; i < avatarDatas.size(); ++i)
        text += avatarDatas[i].ToString() + "[" + std::to_string(i) + "] " + avatarDatas[i].ToString();
    return text;
}

// ---- CloudData

void CloudData::Initialize() { CloudManager::Instance()->Register(this); }

void CloudData::OnEnable() {
    Initialize();
    // The handles are kept because OnDisable removes by handle. The first two callbacks capture
    // this, so they must not outlast the component.
    signOutWatch = FirebaseManager::AuthOnSignOut.Add([this] { OnSignOut(); });
    uploadWatch = CloudManager::OnUploadSuccess.Add([this] { OnUploadSucess(); });
    infoWatch = CloudManager::OnDownloadCloudInfo.Add([] { eng::Log::Info(" - OnDownloadCloudInfo"); });
}

void CloudData::OnDisable() {
    FirebaseManager::AuthOnSignOut.Remove(signOutWatch);
    CloudManager::OnUploadSuccess.Remove(uploadWatch);
    CloudManager::OnDownloadCloudInfo.Remove(infoWatch);
}

// Unregistering waits for destruction, not for disabling, so a disabled component still takes part
// in the envelope.
void CloudData::OnDestroy() {
    if (CloudManager* manager = CloudManager::Registered()) manager->Unregister(this);
}

void CloudData::RefreshShown() {
    if (LocalData* local = LocalData::Registered()) local->ReloadData();
    if (CloudAvatarData* avatar = CloudAvatarData::Registered()) avatar->GetAvatar();
}

std::string CloudData::ToJson() const {
    return eng::DumpCompact(eng::OrderedJson{{"saveManagerData", saveManagerData},
                                             {"date", date},
                                             {"saveGUID", saveGUID},
                                             {"cloudID", cloudID},
                                             {"cloudDatas", ItemsJson(cloudDatas)}});
}

// Merges field by field: a member missing from the JSON keeps the value already held, while one of
// the wrong type becomes empty. Text that does not parse to an object changes nothing.
void CloudData::Deserialize(const std::string& json) {
    const std::optional<eng::OrderedJson> parsed = eng::ParseOrderedJson(json);
    if (!parsed || !parsed->is_object()) return;
    saveManagerData = TextMember(*parsed, "saveManagerData", saveManagerData);
    date = TextMember(*parsed, "date", date);
    saveGUID = TextMember(*parsed, "saveGUID", saveGUID);
    cloudID = TextMember(*parsed, "cloudID", cloudID);
    if (const auto list = parsed->find("cloudDatas"); list != parsed->end()) cloudDatas = ItemsFrom(*list);
}

std::string CloudData::UploadLocalDataToCloud() {
    eng::Log::Info(" - UploadLocalDataToCloud");
    // Cleared before the lookup, so that without a LocalData the copy carries no shown values
    // instead of those of an earlier upload or download.
    cloudDatas.clear();
    // The shown values travel with the save they come from, so they are read now, not at the
    // last refresh.
    if (LocalData* local = LocalData::Registered()) {
        local->ReloadData();
        cloudDatas = local->localDatas;
    }
    // A GUID already held is reused, which keeps later uploads on the same save line.
    // CloudManager::KeepLocalData clears the field first when it wants a new line started here.
    if (saveGUID.empty()) saveGUID = eng::Guid::NewGuid().ToString();
    // Set once: while the field holds a player id, later uploads leave it, so it goes on naming
    // the first uploader. Without a signed-in user it stays empty and is stored that way.
    if (cloudID.empty()) {
        const CloudManager* manager = CloudManager::Registered();
        cloudID = manager != nullptr && manager->currentUser ? manager->currentUser->uid : std::string();
        SaveManager::SetPersistentVariable<std::string>(DateName("CloudID"), cloudID);
    }
    // One clock reading serves both the date text and the "SaveDate" variable, so the two match to
    // the tick. CompareSaves depends on that equality when there is no sync record.
    const int64_t ticks = NTimeManager::CurrentTime().Ticks();
    date = std::to_string(ticks);
    eng::Log::Info(" - UploadLocalDataToCloud, SaveDate: " + date);
    SaveManager::SetPersistentVariable<eng::DateTime>(DateName("SaveDate"), eng::DateTime::FromTicks(ticks));
    SaveManager::SetPersistentVariable<std::string>(DateName("Hash"), saveGUID);
    // The backup comes last so that the save text already contains the three variables written
    // above; a device that restores it then holds the same "CloudID", "SaveDate" and "Hash" as the
    // copy's own fields.
    saveManagerData = SaveManager::MakeBackup();
    return saveManagerData;
}

// The number has to span the whole text: "123" gives 123, while "12a" stops at the letter and
// counts as unreadable. A value too large for 64 bits is refused too. As a real 0 and a failure
// both return 0, callers that care must pass readable.
int64_t CloudData::Ticks(const std::string& text, bool* readable) {
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    const bool ok = !text.empty() && error == std::errc() && end == text.data() + text.size();
    if (readable != nullptr) *readable = ok;
    return ok ? ticks : 0;
}

// Gathers the id and value pairs, sorts them, writes them in one fixed form and returns its
// SHA-256 as 64 hex characters. An empty result means only that the text was unreadable; a
// readable list with no values still gives a full digest, so callers can test for empty.
std::string CloudData::SaveDigest(std::string_view saveText) {
    const SaveList::Parsed parsed = SaveList::Parse(saveText);
    if (!parsed.readable || !parsed.list) return {};
    // The upload writes these itself, and a copy taken from the cloud brings the uploader's: they
    // tell where the save came from, not what the player did.
    std::vector<std::string> bookkeeping;
    // Entries in the save text carry only the variable's GUID, so the names are turned into GUID
    // texts first. A name that finds no variable adds nothing, and its entry would then count in
    // the digest.
    for (const char* name : {"CloudID", "SaveDate", "Hash"})
        if (const VariableBase* variable = SaveManager::GetPersistentVariableBase("System", name))
            bookkeeping.push_back(variable->guidVariable.ToString());
    std::vector<std::pair<std::string, std::string>> values;
    for (const UserVariableBase& entry : parsed.entries) {
        // An entry without a value is treated as if it were absent, so it makes no difference
        // between two copies.
        if (!entry.value) continue;
        if (std::find(bookkeeping.begin(), bookkeeping.end(), entry.idVariable) != bookkeeping.end()) continue;
        values.emplace_back(entry.idVariable, *entry.value);
    }
    // Sorting by id, then by value, is what makes the digest independent of the order in which the
    // save was written.
    std::sort(values.begin(), values.end());
    std::string canonical;
    // The length in front of each value marks where it ends: the value "a\nb" is written as 3,
    // then its three characters, so a line break inside a value cannot pass for the start of the
    // next entry. Changing this form makes every stored digest differ.
    for (const auto& [id, value] : values) canonical += id + '\n' + std::to_string(value.size()) + '\n' + value + '\n';
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(canonical.data()), canonical.size(), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : digest) {
        // High half of the byte first, so 0xA7 becomes "a7".
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0f];
    }
    return hex;
}

// Both a missing record and an unreadable one give nullopt. A record with a digest but no saveGUID
// is still returned, with an empty line that CompareSaves checks against the cloud's.
std::optional<CloudData::Synced> CloudData::LastSynced() {
    if (!eng::PlayerPrefs::HasKey(SyncedKey)) return std::nullopt;
    const std::optional<eng::OrderedJson> parsed = eng::ParseOrderedJson(eng::PlayerPrefs::GetString(SyncedKey));
    const std::string digest = parsed && parsed->is_object() ? TextMember(*parsed, "digest", "") : std::string();
    if (digest.empty()) {
        // Nothing can be told from it: the copies are then taken as both changed when they differ.
        eng::Log::Error(std::string(" - CloudData, the record of the last sync under \"") + SyncedKey + "\" is unreadable");
        return std::nullopt;
    }
    return Synced{digest, TextMember(*parsed, "saveGUID", "")};
}

// The digest is worked out first, so an unreadable save text returns false and leaves the previous
// record in place.
bool CloudData::RememberSynced(std::string_view saveText, const std::string& line) {
    const std::string digest = SaveDigest(saveText);
    if (digest.empty()) return false;
    return eng::PlayerPrefs::SetString(SyncedKey, eng::DumpCompact(eng::OrderedJson{{"digest", digest}, {"saveGUID", line}}));
}

// The checks run from the strongest reason to the weakest: no readable cloud save, another save
// line, equal contents, no known last sync, and only then which side moved. Local means there is
// nothing to take, Cloud that the local save can be replaced, and User that the player must
// choose.
CloudData::Comparison CloudData::CompareSaves() {
    eng::Log::Info(" - CompareSaves");
    RefreshShown();
    bool readable = false;
    const int64_t cloudTicks = Ticks(date, &readable);
    if (!readable) eng::Log::Error("Error parsing date: (" + date + ")");
    bool noLocalDate = false;
    // With no stored "SaveDate" the cloud's own ticks are the fallback, so the dates look equal in
    // the log. noLocalDate keeps that match from being read below as proof of an earlier sync.
    const int64_t localTicks =
        SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", &noLocalDate, eng::DateTime::FromTicks(cloudTicks)).Ticks();
    eng::Log::Info("lastSaveDateString: " + std::to_string(localTicks));
    eng::Log::Info("dateProp: " + std::to_string(cloudTicks));
    if (cloudTicks == localTicks) eng::Log::Info("date cloud mayor : " + std::to_string(cloudTicks) + " == " + std::to_string(localTicks));
    else if (cloudTicks > localTicks) eng::Log::Info("date cloud mayor : " + std::to_string(cloudTicks) + " > " + std::to_string(localTicks));
    else eng::Log::Info("date cloud minor : " + std::to_string(cloudTicks) + " < " + std::to_string(localTicks));

    // The shown values and the dates are what the panel shows; what decides is which copy moved since
    // this device last synced with the cloud.
    const std::string cloud = SaveDigest(saveManagerData);
    if (cloud.empty()) {
        eng::Log::Error(" - CompareSaves, the cloud copy holds no readable save: there is nothing to take");
        return Comparison::Local;
    }
    // A copy of another save line (another first uploader, or a line started by keeping a local save
    // over the cloud's) is never taken as this one's, whatever it holds: the player chooses.
    const std::string localLine = SaveManager::GetPersistentVariable<std::string>("System", "Hash", std::string());
    const std::string localOwner = SaveManager::GetPersistentVariable<std::string>("System", "CloudID", std::string());
    // An empty local value is no mismatch: a save that has never been uploaded has no line or
    // owner yet, and goes on to the digest comparison.
    if ((!localLine.empty() && localLine != saveGUID) || (!localOwner.empty() && localOwner != cloudID)) {
        eng::Log::Info(" - CompareSaves, the cloud copy is of another save line");
        return Comparison::User;
    }
    const std::string local = SaveDigest(SaveManager::MakeBackup());
    if (local == cloud) {
        eng::Log::Info(" - CompareSaves, both copies hold the same save");
        // Equal contents are as good as a sync, so the record is renewed and later changes on
        // either side are measured from this save.
        RememberSynced(saveManagerData, saveGUID);
        return Comparison::Local;
    }
    std::optional<Synced> last = LastSynced();
    if (!last && !noLocalDate && readable && cloudTicks == localTicks) {
        // Synced before the digest was kept: the save's "SaveDate" is the date of the copy it last
        // uploaded or took, so the cloud has not moved since.
        last = Synced{cloud, saveGUID};
        // As last now holds the cloud's own digest, cloudMoved comes out false below and the
        // result is Local.
        RememberSynced(saveManagerData, saveGUID);
    }
    if (!last) {
        eng::Log::Info(" - CompareSaves, the copies differ and nothing is known of the last sync");
        return Comparison::User;
    }
    // The record is stored apart from the save, so it can name another line even when the save's
    // "Hash" is empty or agrees with the cloud's.
    if (last->saveGUID != saveGUID) {
        eng::Log::Info(" - CompareSaves, the cloud copy is of another save line than the one last synced");
        return Comparison::User;
    }
    // With a last digest A: cloud B and local A give Cloud, cloud A and local B give Local, cloud
    // B and local C give User. Both being A cannot happen here, because equal copies have already
    // returned.
    const bool cloudMoved = cloud != last->digest;
    const bool localMoved = local != last->digest;
    eng::Log::Info(std::string(" - CompareSaves, since the last sync the cloud copy ") + (cloudMoved ? "changed" : "is the same") +
                   " and this device's save " + (localMoved ? "changed" : "is the same"));
    if (cloudMoved && localMoved) return Comparison::User;
    return cloudMoved ? Comparison::Cloud : Comparison::Local;
}

// Forgets the cloud copy only; the local save and the record of the last sync stay as they are.
void CloudData::OnSignOut() {
    eng::Log::Info(" - OnSignOut");
    saveManagerData.clear();
    date.clear();
    saveGUID.clear();
    cloudID.clear();
    cloudDatas.clear();
    RefreshShown();
}

void CloudData::OnUploadSucess() {
    eng::Log::Info(" - OnUploadSucess");
    RefreshShown();
}

void CloudData::ResetData() {
    eng::Log::Info(" - ResetData");
    // This also removes the last-sync record, which lives in the same preferences, so a later
    // comparison of differing saves starts without it.
    eng::PlayerPrefs::DeleteAll();
    SaveManager::RestartCollection();
    RefreshShown();
}

std::string CloudData::ToString() const {
    for (size_t i = 0; i < cloudDatas.size(); ++i)
        eng::Log::Error("cloudData " + std::to_string(i) + ": " + cloudDatas[i].ToString());
    return "date: " + date + ", saveGUID: " + saveGUID + ", cloudID: " + cloudID;
}

std::string CloudData::NewToString() const {
    const std::string text = ToString();
    eng::Log::Error(text);
    return text;
}

}  // namespace bm
