/*
 * Runs cloud upload, download and conflict settlement end to end against a development backend,
 * with a device clock that the tests move by hand. A typical case signs in, downloads and uploads,
 * in that order because an upload is refused until a read of the cloud has succeeded. It then
 * changes one side and downloads again, clearing saveChecked where the copies have to be compared
 * once more. SyncWorld adds the means to edit the stored copy as another device would leave it.
 * Results are read from the stored envelope, the persistent variables, the log, the manager's
 * events and the files kept aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "framework/clock/NTimeManager.h"
#include "online/cloud/CloudRecords.h"
#include "services/localization/Localization.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Json.h"
#include "platform/services/Http.h"
#include "tests/online/cloud/CloudTestSupport.h"

namespace onlinetest {
namespace {

using bm::CloudData;
using bm::CloudManager;
using namespace std::chrono_literals;

// Adds nothing to CloudWorld; it gives the plain cases a suite name apart from the parameterised
// ones.
class CloudSave : public CloudWorld {};

TEST_F(CloudSave, TheEnvelopeHoldsEachComponentOnceInRegistrationOrderWrittenCompact) {
    // Enabling again adds no second entry.
    data->SetEnabled(false);
    data->SetEnabled(true);
    avatar->SetEnabled(false);
    avatar->SetEnabled(true);
    ASSERT_EQ(cloud->dataClouds.size(), 2u);
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    const std::string envelope = CloudCopy();
    EXPECT_EQ(envelope.find('\n'), std::string::npos);
    const auto dictionary = bm::CloudDictionary::FromJson(envelope);
    ASSERT_TRUE(dictionary);
    ASSERT_EQ(dictionary->keyValueList.size(), 2u);
    EXPECT_EQ(dictionary->keyValueList[0].Key, "CloudData");
    EXPECT_EQ(dictionary->keyValueList[1].Key, "CloudAvatarData");
    // rfind from position 0 can match only at the start, so this is a prefix check. The
    // component's JSON sits in the envelope as a string, which is why its own quotes appear
    // escaped.
    EXPECT_EQ(envelope.rfind("{\"keyValueList\":[{\"Key\":\"CloudData\",\"Value\":\"{\\\"saveManagerData\\\":", 0), 0u) << envelope;
    // The ordered parse keeps the members as they were written. A parser that sorts keys would put
    // cloudDatas first and hide a change of order.
    const auto inner = eng::ParseOrderedJson(dictionary->keyValueList[0].Value);
    ASSERT_TRUE(inner);
    std::vector<std::string> members;
    for (auto it = inner->begin(); it != inner->end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"saveManagerData", "date", "saveGUID", "cloudID", "cloudDatas"}));
    EXPECT_EQ(dictionary->keyValueList[1].Value.rfind("{\"avatarDatas\":[{\"itemGUID\":", 0), 0u);
}

TEST_F(CloudSave, TheDateOfMidnight2024IsItsTickCount) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    // Ticks are 100 ns steps from the start of year 1. This midnight is 738,885 days on, and
    // 738,885 x 864,000,000,000 ticks a day gives the 638396640000000000 expected below.
    eng::DeviceClock::SetUtcNow(eng::DateTime(2024, 1, 1, 0, 0, 0, eng::DateTimeKind::Utc));
    ASSERT_EQ(bm::NTimeManager::CurrentTime().Ticks(), eng::DateTime(2024, 1, 1, 0, 0, 0).Ticks());
    cloud->UploadLocalSave();   // the date is taken as the upload starts
    EXPECT_EQ(data->date, "638396640000000000");
    // The upload writes the same instant into the save itself, so the save and the cloud component
    // can later be compared by date.
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", {}).Ticks(), 638396640000000000LL);
    EXPECT_EQ(CloudData::Ticks("638396640000000000"), 638396640000000000LL);
    // Starts as true so that the check below proves Ticks() cleared it. The flag is what tells
    // unreadable text from a real count of 0, and "12ab" must not be read as 12.
    bool readable = true;
    EXPECT_EQ(CloudData::Ticks("12ab", &readable), 0);
    EXPECT_FALSE(readable);
}

TEST_F(CloudSave, TheFirstUploadMakesTheSaveLineAndASecondKeepsIt) {
    ASSERT_TRUE(PlayGamesSignIn());
    // Signed in, but the cloud has not been read yet. An upload here could replace a copy this
    // device has never seen, so it is refused and nothing is stored.
    EXPECT_FALSE(Upload()) << "an upload before any download is allowed";
    EXPECT_EQ(CloudCopy(), "");
    Download();
    // An account without a saved game counts as a successful read, not as an error, so it opens
    // uploads.
    EXPECT_TRUE(log->Contains("DownloadPlayGamesData, RAW IS EMPTY "));
    EXPECT_TRUE(cloud->canUpload);

    SetLevel(4);   // written a second before the upload, still inside its delayed write
    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(1));
    ASSERT_TRUE(Upload());
    const std::string playerId = devbackend::PlayGames::PlayerOf(kAccount).id;
    EXPECT_EQ(data->cloudID, playerId);
    ASSERT_TRUE(eng::Guid::Parse(data->saveGUID));
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(data->saveGUID.size(), 36u);
    const auto inner = eng::ParseOrderedJson(*bm::CloudDictionary::FromJson(CloudCopy())->Find("CloudData"));
    // A third level of nesting: the save text is a string inside the CloudData JSON, which is a
    // string inside the envelope.
    const std::string uploadedSave = (*inner)["saveManagerData"].get<std::string>();
    // The id and the GUID are first set by this upload, so they must be in the local save before
    // its text is taken. The level is searched with its quotes because the save stores values as
    // strings.
    for (const std::string& wanted : {playerId, data->saveGUID, std::string("\"4\"")})
        EXPECT_NE(uploadedSave.find(wanted), std::string::npos) << wanted << " missing from " << uploadedSave;
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<std::string>("System", "CloudID", ""), playerId);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", ""), data->saveGUID);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", {}).Ticks(), CloudData::Ticks(data->date));
    ASSERT_EQ(data->cloudDatas.size(), 2u);
    EXPECT_EQ(data->cloudDatas[0].value, "4");

    // Copies, because the next upload rewrites the fields of data.
    const std::string guid = data->saveGUID, firstDate = data->date;
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(5));
    ASSERT_TRUE(Upload());
    // The save GUID names the line the save belongs to. It is made once and then kept; only the
    // date moves with each upload.
    EXPECT_EQ(data->saveGUID, guid);
    EXPECT_EQ(data->cloudID, playerId);
    EXPECT_NE(data->date, firstDate);
}

TEST_F(CloudSave, ADownloadComparesOncePerRunAndAgainAfterAResume) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(2);
    ASSERT_TRUE(Upload());
    int conflicts = 0, checks = 0;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData*) { ++conflicts; });
    // Here this event marks a comparison that ran through. A download that skips the comparison
    // leaves the count as it was.
    auto b = CloudManager::OnCloudManagerSignIn.Subscribe([&] { ++checks; });

    Download();   // the same dates: the copies agree
    EXPECT_TRUE(log->Contains("date cloud mayor : " + data->date + " == "));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(conflicts, 0);

    Download();   // checked already this run
    EXPECT_TRUE(log->Contains("Save: Equal"));
    EXPECT_EQ(checks, 1);

    // A pause and resume ends the effect of the earlier check, so the next download compares again
    // within the same run.
    engine->Pause(true);
    engine->Pause(false);
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(3));
    // Moves only the date of the local save. A different date on the same line, with no shown
    // value changed, must not open the panel.
    bm::SaveManager::SetPersistentVariable<eng::DateTime>("System", "SaveDate", bm::NTimeManager::CurrentTime());
    Download();   // another date, the same shown values: no panel
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(conflicts, 0);
    EXPECT_TRUE(cloud->canUpload);

    // Does by hand what the resume did above: the next download compares again.
    cloud->saveChecked = false;
    SetLevel(9);   // a shown value differs, but only this device moved since its upload: nothing to ask
    Download();
    EXPECT_EQ(conflicts, 0);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(cloud->canUpload);
    // The cloud still holds level 2, so a 9 here shows that the download did not write over the
    // local progress.
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0), 9);
}

TEST_F(CloudSave, ACopyOfAnotherSaveLineFromAnotherTimeIsAConflictEvenWithEqualValues) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    // The local save now belongs to another line.
    bm::SaveManager::SetPersistentVariable<std::string>("System", "Hash", eng::Guid::NewGuid().ToString());
    // The date has to differ too, as this case is about another line and another time together.
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(1));
    bm::SaveManager::SetPersistentVariable<eng::DateTime>("System", "SaveDate", bm::NTimeManager::CurrentTime());
    int conflicts = 0;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData*) { ++conflicts; });
    cloud->saveChecked = false;
    Download();
    // The level was never set on either side, so the panel would have no difference to show; the
    // save GUID and the date alone cause the question.
    EXPECT_EQ(conflicts, 1);
}

TEST_F(CloudSave, TwoDevicesOnOneAccountSettleTheirConflictByThePlayersChoice) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(5);
    ASSERT_TRUE(Upload());
    // The iterator points into a temporary that lives until the end of this statement. The
    // conversion to std::string copies the text out before it goes.
    const std::string aSave = *eng::ParseOrderedJson(*bm::CloudDictionary::FromJson(CloudCopy())->Find("CloudData"))
                                   ->find("saveManagerData");

    SwitchToOtherDevice();
    SetLevel(1);   // B played on its own
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(10));
    // Taken before sign-in, as the reference for what B's save must still be after the download
    // and for what must be kept aside later.
    const std::string bSave = SaveText();
    ASSERT_TRUE(PlayGamesSignIn());
    CloudData* offered = nullptr;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData* d) { offered = d; });
    Download();
    // The event hands over the fixture's own component: the download fills it with the cloud's
    // values although the save itself is not applied.
    ASSERT_EQ(offered, data);
    EXPECT_EQ(SaveText(), bSave) << "the cloud copy was applied without the player's choice";

    // The panel shows both sides.
    auto* panel = eng::GameObject::Create("Conflict")->AddComponent<bm::CloudDifferenceManager>();
    // Both parents and cloudData must be set before ShowConflictsResolver(), which adds one child
    // row per shown value under each parent.
    panel->localDifferenceParent = eng::GameObject::Create("Local");
    panel->cloudDifferenceParent = eng::GameObject::Create("Cloud");
    panel->cloudData = offered;
    panel->ShowConflictsResolver();
    ASSERT_EQ(panel->cloudDifferenceParent->Children().size(), 2u);
    ASSERT_EQ(panel->localDifferenceParent->Children().size(), 2u);
    const std::string label = bm::Localization::Get("on_cloud_level");
    // Row 0 is the level: A uploaded 5 and B set 1, so the cloud side reads x5 and the local side
    // x1.
    EXPECT_EQ(panel->cloudDifferenceParent->GetChild(0)->GetComponent<bm::ItemDifferenceView>()->differenceValue->text, "x5 " + label);
    EXPECT_EQ(panel->localDifferenceParent->GetChild(0)->GetComponent<bm::ItemDifferenceView>()->differenceValue->text, "x1 " + label);

    // Keep cloud: B's save is A's text, B's own is kept in one file, the game starts over.
    int updates = 0;
    auto b = bm::CloudDifferenceManager::OnUpdateSave.Subscribe([&] { ++updates; });
    panel->KeepCloudSave();
    EXPECT_EQ(updates, 1);
    // Equality of the whole text, not just of the level: the cloud's save replaces the local one
    // as a unit and nothing of B's is merged in.
    EXPECT_EQ(bm::SaveManager::CollectionPlayerPref(), aSave);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0), 5);
    const auto kept = CloudManager::KeptAside(CloudManager::ReplacedSavePrefix);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(eng::test::ReadFile(kept[0]), bSave);
    // The local component is refreshed as well, so the values it offers for display follow the
    // save that was taken.
    EXPECT_EQ(local->localDatas[0].value, "5");
}

TEST_F(CloudSave, KeepingTheLocalSaveUploadsItUnchangedAndTheOtherDeviceThenSeesTheConflict) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(5);
    ASSERT_TRUE(Upload());

    SwitchToOtherDevice();
    SetLevel(7);
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(10));
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    // The panel gets no parent objects here, since keeping a side needs only cloudData and not the
    // rows.
    auto* panel = eng::GameObject::Create("Conflict")->AddComponent<bm::CloudDifferenceManager>();
    panel->cloudData = data;
    int written = 0;
    auto a = CloudManager::OnUploadSuccess.Subscribe([&] { ++written; });
    panel->KeepLocalSave();
    // KeepLocalSave() starts an upload that finishes later, so the cloud copy may be read only
    // after the success event.
    ASSERT_TRUE(Until([&] { return written == 1; }));
    const std::string uploaded = *eng::ParseOrderedJson(*bm::CloudDictionary::FromJson(CloudCopy())->Find("CloudData"))
                                      ->find("saveManagerData");
    // SaveText() is read after the upload and so includes the bookkeeping that the upload wrote
    // into the save. The check for "7" then shows that the player's own progress went up with it.
    EXPECT_EQ(uploaded, SaveText());
    EXPECT_NE(uploaded.find("\"7\""), std::string::npos);
}

// One way in which the commit of a saved game can fail.
struct WriteFault {
    const char* name;
    devbackend::Fault fault;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in messages instead of
// the raw bytes of the struct.
void PrintTo(const WriteFault& f, std::ostream* os) { *os << f.name; }

class FailedWrites : public CloudWorld, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FailedWrites, LeaveTheLocalSaveAndTheOldCloudCopyAndShowTheError) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    // A good upload first, so that there is an old cloud copy, a GUID and a date for the failed
    // one to leave alone.
    ASSERT_TRUE(Upload());
    const std::string oldCopy = CloudCopy();
    const std::string oldHash = bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", "");
    const auto oldDate = bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", {});
    const std::string oldFields = data->ToJson();   // the icons included
    std::vector<std::string> shown;
    auto a = CloudManager::OnCloudError.Subscribe([&](const std::string& key) { shown.push_back(key); });
    // Short limits let the request that is never answered fail quickly. They belong to eng::Http
    // and not to the fixture, so they are reset below, before the checks.
    eng::Http::SetLimits({200ms, 400ms});
    backend.Server().SetFault("/v1/games/snapshots/commit", GetParam().fault);
    // An upload takes a new date as it starts. Without this step the new date would equal the old
    // one, and the checks below could not tell a restored date from one left behind.
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(1));
    EXPECT_FALSE(Upload());
    eng::Http::ResetForTests();
    // Exactly one message, however the commit failed.
    EXPECT_EQ(shown, std::vector<std::string>{CloudManager::WriteFailedKey});
    EXPECT_TRUE(log->Contains("Error Saving"));
    EXPECT_EQ(CloudCopy(), oldCopy);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", ""), oldHash);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<eng::DateTime>("System", "SaveDate", {}), oldDate);
    // Compares the whole component, so every field that the upload filled in before the failure
    // has to be back at its old value.
    EXPECT_EQ(data->ToJson(), oldFields);
}

INSTANTIATE_TEST_SUITE_P(Service, FailedWrites,
                         ::testing::Values(WriteFault{"Refused", devbackend::Fault::Status(500)},
                                           WriteFault{"NoAnswer", devbackend::Fault::Hold().Times(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCopy {
    const char* name;
    std::string bytes;
};
void PrintTo(const BadCopy& c, std::ostream* os) { *os << c.name; }

class UnreadableCopies : public CloudWorld, public ::testing::WithParamInterface<BadCopy> {};

TEST_P(UnreadableCopies, AreRefusedLoggedAndNeverApplied) {
    // Planted before sign-in, so the first download of the run already meets it.
    backend.Group<devbackend::PlayGames>().SetSaved(kAccount, bm::PlayGamesManager::SAVE_FILE_NAME, GetParam().bytes);
    SetLevel(3);
    const std::string before = SaveText();
    std::vector<std::string> shown;
    int checks = 0;
    auto a = CloudManager::OnCloudError.Subscribe([&](const std::string& key) { shown.push_back(key); });
    auto b = CloudManager::OnCloudManagerSignIn.Subscribe([&] { ++checks; });
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    EXPECT_TRUE(log->Contains("the saved game is not a readable cloud save"));
    EXPECT_EQ(shown, std::vector<std::string>{CloudManager::ReadFailedKey});
    EXPECT_EQ(checks, 0);
    // Uploads stay closed after a copy that could not be read, so this device cannot write over
    // it. An empty cloud, by contrast, opens them.
    EXPECT_FALSE(cloud->canUpload);
    EXPECT_EQ(SaveText(), before);
    // Nothing of the bad copy may stay in the component either, not even in part.
    EXPECT_TRUE(data->saveManagerData.empty());
}

// The four copies fail at different depths: text that is no JSON, JSON cut off in the middle, a
// well-formed envelope that lacks the CloudData entry, and valid JSON that is an array instead of
// an envelope.
INSTANTIATE_TEST_SUITE_P(
    SavedGames, UnreadableCopies,
    ::testing::Values(BadCopy{"NotJson", "not json at all"}, BadCopy{"TruncatedJson", "{\"keyValueList\":[{\"Key\":\"Clo"},
                      BadCopy{"NoCloudData", "{\"keyValueList\":[{\"Key\":\"CloudAvatarData\",\"Value\":\"{}\"}]}"},
                      BadCopy{"AnotherShape", "[1,2,3]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSave, AFailedReadChangesNothingAndShowsTheError) {
    ASSERT_TRUE(PlayGamesSignIn());
    // Set after sign-in, so that only the opening of the saved game fails.
    backend.Server().SetFault("/v1/games/snapshots/open", devbackend::Fault::Status(500));
    std::vector<std::string> shown;
    auto a = CloudManager::OnCloudError.Subscribe([&](const std::string& key) { shown.push_back(key); });
    Download();
    EXPECT_TRUE(log->Contains("CloudSave. OpenWithAutomaticConflictResolution error, status: InternalError"));
    EXPECT_EQ(shown, std::vector<std::string>{CloudManager::ReadFailedKey});
    EXPECT_FALSE(cloud->currentUser);
    // A failed read is not an empty cloud. Nothing is known about the stored copy, so uploads stay
    // closed.
    EXPECT_FALSE(cloud->canUpload);
}

TEST_F(CloudSave, TheWholeEnvelopeIsWrittenOnlyAtDebugLevel) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    // Makes the second download compare as well, so the entries logged on that path are covered by
    // the loop.
    cloud->saveChecked = false;
    Download();
    for (const auto& entry : log->Entries())
        if (entry.text.find("keyValueList") != std::string::npos) {
            EXPECT_EQ(entry.level, eng::LogLevel::Debug) << entry.text;
        }
    // Also proves that the loop above had at least one entry to look at; with none it would pass
    // without checking anything.
    EXPECT_TRUE(log->Contains("CloudSave. ReadGameProgress success, data is {\"keyValueList\""));
}

TEST_F(CloudSave, TheSavedGamesDescriptionIsTheDevicesLocalTime) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    ASSERT_TRUE(Upload());
    const auto saved = backend.Group<devbackend::PlayGames>().Saved(kAccount, bm::PlayGamesManager::SAVE_FILE_NAME);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(std::regex_match(saved->description, std::regex(R"(Saved game at \d\d/\d\d/\d{4} \d{1,2}:\d\d (AM|PM))")))
        << saved->description;
    // The fixture's clock starts on 5 March 2024 at 09:30, so this fixes what the pattern leaves
    // open: the month comes before the day, and the hour has no leading zero.
    EXPECT_EQ(saved->description, "Saved game at 03/05/2024 9:30 AM");
}

// ---- which copy moved since this device last synced

constexpr const char* kHiddenLocal = "User:DecorationNewItemCounter";    // not on the panel
// A variable apart from kHiddenLocal, so a test can tell from which side a changed value came.
constexpr const char* kHiddenCloud = "User:PhotoboothNewItemCounter";    // not on the panel

// The cloud's copy as another device's upload leaves it: one value of its save changed, a later
// date and, on a line of its own, another save GUID.
class SyncWorld : public CloudWorld {
protected:
    // Unpacks the envelope, the CloudData JSON and the save text, edits the innermost and packs
    // them again from the inside out, as each is a string within the next. The date goes up by one
    // minute so that it differs from the one this device uploaded. ASSERT macros need a void
    // function, and a failed one leaves only this function, not the calling test.
    void MoveCloud(const std::string& key, int value, bool newLine = false) {
        auto dictionary = bm::CloudDictionary::FromJson(CloudCopy());
        ASSERT_TRUE(dictionary);
        auto inner = eng::ParseOrderedJson(*dictionary->Find("CloudData"));
        ASSERT_TRUE(inner);
        auto list = eng::ParseOrderedJson((*inner)["saveManagerData"].get<std::string>());
        ASSERT_TRUE(list && list->is_array());
        // The save lists its entries by the variable's GUID and not by its key, so the key is
        // translated first.
        const bm::VariableBase* variable = bm::SaveManager::GetPersistentVariableBase(key);
        ASSERT_NE(variable, nullptr);
        const std::string guid = variable->guidVariable.ToString();
        bool found = false;
        for (auto& entry : *list)
            if (entry.value("IdVariable", "") == guid) {
                entry["value"] = std::to_string(value);
                found = true;
            }
        // A variable that the stored save does not list yet is appended, so the move takes effect
        // either way.
        if (!found) list->push_back({{"value", std::to_string(value)}, {"IdVariable", guid}});
        (*inner)["saveManagerData"] = eng::DumpCompact(*list);
        (*inner)["date"] = std::to_string(CloudData::Ticks((*inner)["date"].get<std::string>()) + eng::TimeSpan::FromMinutes(1).Ticks());
        // With the GUID kept, the change reads as a later upload on the same line; with a new one,
        // as a save that did not grow out of this device's.
        if (newLine) (*inner)["saveGUID"] = eng::Guid::NewGuid().ToString();
        for (auto& entry : dictionary->keyValueList)
            if (entry.Key == "CloudData") entry.Value = eng::DumpCompact(*inner);
        // Goes straight into the backend's storage, not through the manager, so this device's own
        // record of its last sync stays as it was.
        backend.Group<devbackend::PlayGames>().SetSaved(kAccount, bm::PlayGamesManager::SAVE_FILE_NAME, dictionary->ToJson());
    }
    // The save text inside the stored copy. It dereferences without checks and so needs a readable
    // copy with a CloudData entry. Within SyncWorld the name hides the CloudSave fixture.
    std::string CloudSave() {
        const auto inner = eng::ParseOrderedJson(*bm::CloudDictionary::FromJson(CloudCopy())->Find("CloudData"));
        return (*inner)["saveManagerData"].get<std::string>();
    }
    // The GUID of the line the stored copy belongs to, with the same precondition as CloudSave().
    std::string CloudLine() {
        const auto inner = eng::ParseOrderedJson(*bm::CloudDictionary::FromJson(CloudCopy())->Find("CloudData"));
        return (*inner)["saveGUID"].get<std::string>();
    }
    // The default of -1 tells an unset variable from the values the tests write, which are all
    // positive.
    static int Hidden(const char* key) { return bm::SaveManager::GetPersistentVariable<int32_t>(key, -1); }
};

// One row of the decision table: who moved since the last sync, what is left of this device's
// record of it, and what the next download must do.
struct SyncCase {
    const char* name;
    bool localMoves;   // this device played on after its upload
    bool cloudMoves;   // another device uploaded after it
    bool cloudNewLine;   // ... on a line of its own
    enum class Record { Kept, Missing, Unreadable } record;
    enum class Outcome { NothingToAsk, TakesTheCloud, Asks } outcome;
};
void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class ThreeWaySync : public SyncWorld, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(ThreeWaySync, ComparesBothCopiesWithTheLastSyncedOne) {
    const SyncCase& c = GetParam();
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    // After this upload the local save, the cloud's copy and the record of the last sync agree;
    // each case then departs from that point.
    SetLevel(3);
    bm::SaveManager::SetPersistentVariable<int32_t>(kHiddenLocal, 1);
    ASSERT_TRUE(Upload());
    // Nothing the panel shows differs in any case: only what moved decides.
    if (c.localMoves) bm::SaveManager::SetPersistentVariable<int32_t>(kHiddenLocal, 4);
    if (c.cloudMoves) MoveCloud(kHiddenCloud, 6, c.cloudNewLine);
    if (c.record == SyncCase::Record::Missing) eng::PlayerPrefs::DeleteKey(CloudData::SyncedKey);   // a save from before the digest
    // JSON cut off after the key. It must count as having no record, not as a digest that matches
    // nothing.
    if (c.record == SyncCase::Record::Unreadable) eng::PlayerPrefs::SetString(CloudData::SyncedKey, "{\"digest\":");
    // Taken after the moves and before the download, so any later difference is the download's
    // doing.
    const std::string localBefore = SaveText(), cloudBefore = CloudCopy(), cloudSave = CloudSave();
    int conflicts = 0;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData*) { ++conflicts; });
    cloud->saveChecked = false;
    Download();

    using Outcome = SyncCase::Outcome;
    EXPECT_EQ(conflicts, c.outcome == Outcome::Asks ? 1 : 0);
    EXPECT_EQ(CloudCopy(), cloudBefore) << "a download never writes the cloud's copy";
    const auto kept = CloudManager::KeptAside(CloudManager::ReplacedSavePrefix);
    if (c.outcome == Outcome::TakesTheCloud) {
        EXPECT_EQ(Hidden(kHiddenCloud), 6);
        EXPECT_EQ(bm::SaveManager::CollectionPlayerPref(), cloudSave);
        ASSERT_EQ(kept.size(), 1u) << "the replaced save is kept aside";
        EXPECT_EQ(eng::test::ReadFile(kept[0]), localBefore);
        ASSERT_TRUE(CloudData::LastSynced());
        // The record must follow the save just taken. With the old digest, the next comparison
        // would see both copies as moved although they are the same.
        EXPECT_EQ(CloudData::LastSynced()->digest, CloudData::SaveDigest(cloudSave));
    } else {
        EXPECT_EQ(SaveText(), localBefore) << "nothing was taken without the player's choice";
        EXPECT_EQ(Hidden(kHiddenLocal), c.localMoves ? 4 : 1);
        EXPECT_TRUE(kept.empty());
    }
    // Uploads stay open in each outcome, also while the player is being asked, because the cloud
    // was read successfully.
    EXPECT_EQ(cloud->canUpload, true);
}

using Record = SyncCase::Record;
using Outcome = SyncCase::Outcome;
// With a kept record, a move of the cloud alone is taken without a question. The same state with a
// missing or unreadable record asks, since it can no longer be shown that this device stood still.
// A new line asks even when the record is there.
INSTANTIATE_TEST_SUITE_P(
    Copies, ThreeWaySync,
    ::testing::Values(SyncCase{"NeitherMoved", false, false, false, Record::Kept, Outcome::NothingToAsk},
                      SyncCase{"OnlyThisDeviceMoved", true, false, false, Record::Kept, Outcome::NothingToAsk},
                      SyncCase{"OnlyTheCloudMoved", false, true, false, Record::Kept, Outcome::TakesTheCloud},
                      SyncCase{"BothMovedInValuesThePanelDoesNotShow", true, true, false, Record::Kept, Outcome::Asks},
                      SyncCase{"TheCloudStartedALineOfItsOwn", false, true, true, Record::Kept, Outcome::Asks},
                      SyncCase{"OldSaveNeitherMoved", false, false, false, Record::Missing, Outcome::NothingToAsk},
                      SyncCase{"OldSaveOnlyThisDeviceMovedSinceItsUploadDate", true, false, false, Record::Missing,
                               Outcome::NothingToAsk},
                      SyncCase{"OldSaveTheCloudMoved", false, true, false, Record::Missing, Outcome::Asks},
                      SyncCase{"UnreadableRecordTheCloudMoved", false, true, false, Record::Unreadable, Outcome::Asks}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDigests, LeaveOutTheUploadsBookkeepingAndTheEntriesOrder) {
    // There is no CloudWorld behind this test, so it sets up the save state, the folder and the
    // data root itself, before the first variable is looked up.
    bm::SaveManager::ResetForTests();
    eng::test::SaveFolderScope folder{"bm-digest"};
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    const std::string hash = bm::SaveManager::GetPersistentVariableBase("System", "Hash")->guidVariable.ToString();
    const std::string a = R"([{"value":"3","IdVariable":"9a00bad7-c0ed-4472-8cb0-8ffdc72a6523"},{"value":"x","IdVariable":"a3ab1c68-1a0a-4dc3-bf80-6b4d3bc77013"}])";
    // The same two entries in the other order, with one GUID in capitals, so neither the order nor
    // the letter case may count.
    const std::string reordered = R"([{"value":"x","IdVariable":"A3AB1C68-1A0A-4DC3-BF80-6B4D3BC77013"},{"value":"3","IdVariable":"9a00bad7-c0ed-4472-8cb0-8ffdc72a6523"}])";
    // Cuts off the closing bracket, appends the Hash entry as a third one and closes the list
    // again.
    const std::string withHash = a.substr(0, a.size() - 1) + R"(,{"value":"line","IdVariable":")" + hash + R"("}])";
    const std::string changed = R"([{"value":"4","IdVariable":"9a00bad7-c0ed-4472-8cb0-8ffdc72a6523"},{"value":"x","IdVariable":"a3ab1c68-1a0a-4dc3-bf80-6b4d3bc77013"}])";
    EXPECT_EQ(CloudData::SaveDigest(a).size(), 64u);
    EXPECT_EQ(CloudData::SaveDigest(a), CloudData::SaveDigest(reordered));
    // Hash is written by the upload and not by play. If it counted, a new save GUID alone would
    // look like progress.
    EXPECT_EQ(CloudData::SaveDigest(a), CloudData::SaveDigest(withHash));
    EXPECT_NE(CloudData::SaveDigest(a), CloudData::SaveDigest(changed));
    // An empty list is a readable save with a digest of its own, unlike the texts below.
    EXPECT_NE(CloudData::SaveDigest(a), CloudData::SaveDigest("[]"));
    // Unreadable text gives an empty string, which cannot be mistaken for a digest of 64
    // characters. "null" and the object are valid JSON but not a list of entries, so they count as
    // unreadable too.
    for (const char* unreadable : {"", "null", "{\"a\":1}", "[1,"}) EXPECT_EQ(CloudData::SaveDigest(unreadable), "") << unreadable;
    bm::SaveManager::ResetForTests();
}

// The player keeps this device's save over the cloud's: the cloud's is kept aside, the upload
// starts a new line, and the other device, which did not move since, is asked before it takes it.
TEST_F(SyncWorld, KeepingTheLocalSaveStartsANewLineSoTheOtherDeviceIsAsked) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(5);
    ASSERT_TRUE(Upload());
    // Copied now, as the later steps change both the component and the stored copy.
    const std::string aLine = data->saveGUID, aSave = CloudSave();

    SwitchToOtherDevice();
    SetLevel(7);
    eng::DeviceClock::Advance(eng::TimeSpan::FromMinutes(10));
    ASSERT_TRUE(PlayGamesSignIn());
    int conflicts = 0;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData*) { ++conflicts; });
    Download();
    ASSERT_EQ(conflicts, 1);
    auto* panel = eng::GameObject::Create("Conflict")->AddComponent<bm::CloudDifferenceManager>();
    panel->cloudData = data;
    int written = 0;
    auto b = CloudManager::OnUploadSuccess.Subscribe([&] { ++written; });
    panel->KeepLocalSave();
    ASSERT_TRUE(Until([&] { return written == 1; }));
    const std::string bLine = CloudLine();
    EXPECT_NE(bLine, aLine);
    ASSERT_TRUE(eng::Guid::Parse(bLine));
    // The local save must move to the new line together with the cloud, or the device would next
    // be asked about its own upload.
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", ""), bLine);
    EXPECT_EQ(CloudSave(), SaveText());
    const auto keptCopy = CloudManager::KeptAside(CloudManager::ReplacedCloudCopyPrefix);
    ASSERT_EQ(keptCopy.size(), 1u) << "the cloud's save that the choice replaced";
    // The file holds the save text alone, not the envelope around it.
    EXPECT_EQ(eng::test::ReadFile(keptCopy[0]), aSave);
    // B's own save was kept, so there is no replaced local save to put aside.
    EXPECT_TRUE(CloudManager::KeptAside(CloudManager::ReplacedSavePrefix).empty());

    // A has not played since its upload, so only the cloud moved; but it is another line: A is asked.
    SwitchToFirstDevice();
    ASSERT_TRUE(PlayGamesSignIn());
    // Subscribes again after the switch of devices. The counter carries on from B's conflict,
    // which is why 2 is expected below.
    a = CloudManager::OnConflictResolver.Subscribe([&](CloudData*) { ++conflicts; });
    Download();
    EXPECT_EQ(conflicts, 2);
    // A keeps its level 5 until the player chooses, although only the cloud has moved.
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0), 5);
    EXPECT_TRUE(CloudManager::KeptAside(CloudManager::ReplacedSavePrefix).empty());

    // Keeping the cloud's on A: A follows B's line from then on, its own save kept aside.
    panel = eng::GameObject::Create("Conflict")->AddComponent<bm::CloudDifferenceManager>();
    panel->cloudData = data;
    panel->KeepCloudSave();
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0), 7);
    ASSERT_EQ(CloudManager::KeptAside(CloudManager::ReplacedSavePrefix).size(), 1u);
    // The record now names B's line, so later uploads from B on that line no longer look foreign
    // to A.
    EXPECT_EQ(CloudData::LastSynced()->saveGUID, bLine);
}

// A keep-local that cannot go up leaves the line as it was, so a later try starts the new line then.
TEST_F(SyncWorld, AKeepLocalWhoseUploadFailsLeavesTheCloudAndTheLineAsTheyWere) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(5);
    ASSERT_TRUE(Upload());
    SwitchToOtherDevice();
    SetLevel(7);
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    const std::string copy = CloudCopy();
    const std::string hash = bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", "");
    // Set after the download, so that the conflict is reached normally and only the upload of the
    // choice fails.
    backend.Server().SetFault("/v1/games/snapshots/commit", devbackend::Fault::Status(500));
    std::vector<std::string> shown;
    auto a = CloudManager::OnCloudError.Subscribe([&](const std::string& key) { shown.push_back(key); });
    auto* panel = eng::GameObject::Create("Conflict")->AddComponent<bm::CloudDifferenceManager>();
    panel->cloudData = data;
    panel->KeepLocalSave();
    ASSERT_TRUE(Until([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<std::string>{CloudManager::WriteFailedKey});
    EXPECT_EQ(CloudCopy(), copy);
    EXPECT_EQ(bm::SaveManager::GetPersistentVariable<std::string>("System", "Hash", ""), hash);
    // B has neither uploaded nor taken a save so far, so there was no record before, and the
    // failed attempt must not create one.
    EXPECT_FALSE(CloudData::LastSynced()) << "nothing was synced";
}

// Each keep-cloud keeps the save it replaced in a file of its own, even within one second, and an
// older file of the same kind is left as it is.
TEST_F(SyncWorld, ASecondKeepCloudNeverOverwritesTheSaveTheFirstKeptAside) {
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    SetLevel(5);
    ASSERT_TRUE(Upload());

    SwitchToOtherDevice();
    // Carries no time stamp in its name. The count of 1 further down shows that KeptAside() does
    // not list it.
    const std::filesystem::path older = eng::Application::PersistentDataPath() / "cloud_replaced_save.json";
    eng::test::WriteFile(older, "an earlier version's kept save");
    SetLevel(1);
    const std::string first = SaveText();
    ASSERT_TRUE(PlayGamesSignIn());
    Download();
    auto* panel = eng::GameObject::Create("Conflict")->AddComponent<bm::CloudDifferenceManager>();
    panel->cloudData = data;
    panel->KeepCloudSave();
    ASSERT_EQ(CloudManager::KeptAside(CloudManager::ReplacedSavePrefix).size(), 1u);

    // B plays on and A's line moves too: asked again, B keeps the cloud's again, the clock still
    // in the same second.
    SetLevel(2);
    const std::string second = SaveText();
    // Together with the level set above, both sides have now moved since the first choice, so the
    // download has to ask again instead of taking the cloud's save.
    MoveCloud(kHiddenCloud, 8);
    int conflicts = 0;
    auto a = CloudManager::OnConflictResolver.Subscribe([&](CloudData*) { ++conflicts; });
    cloud->saveChecked = false;
    Download();
    ASSERT_EQ(conflicts, 1);
    panel->KeepCloudSave();
    EXPECT_EQ(Hidden(kHiddenCloud), 8);

    const auto kept = CloudManager::KeptAside(CloudManager::ReplacedSavePrefix);
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> texts{eng::test::ReadFile(kept[0]), eng::test::ReadFile(kept[1])};
    // Both files come from the same second, so the test does not rely on the order in which they
    // are listed.
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> wanted{first, second};
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(texts, wanted);
    // Both names carry the same stamp, 5 March 2024 09:30:00 UTC, so the stamp alone does not keep
    // the files apart and the name needs something more.
    for (const auto& file : kept) EXPECT_NE(file.filename().string().find("20240305T093000Z"), std::string::npos) << file;
    EXPECT_EQ(eng::test::ReadFile(older), "an earlier version's kept save");
}

}  // namespace
}  // namespace onlinetest
