/*
 * Exercises the listener on the database node Users/<device>, through which the backend can set
 * preferences on one device. Write puts a value on the node from the backend's side; the listener
 * takes the entries of its Firebase section, stores them in PlayerPrefs and sends them on as user
 * properties. Protected keys, values of the wrong shape and failed answers must leave a log line
 * and change nothing. Because changes arrive with a delay, tests that expect no effect wait for a
 * log line, a later marker write or a short span of engine time.
 */
#include <gtest/gtest.h>

#include "devbackend/cloud/Database.h"
#include "tests/online/backend/BackendTestSupport.h"

namespace {

using bm::FirebaseManager;
using devbackend::Fault;
using namespace std::chrono_literals;

class DeviceNode : public onlinetest::BackendWorld {
protected:
    // Returns once the first request for the node has reached the server, so a later Write meets a
    // listener that is already running.
    void StartListening() {
        Manager();
        ASSERT_TRUE(Started());
        ASSERT_TRUE(Until([&] { return !backend.Server().RequestsTo(Path()).empty(); }));
    }
    std::string Path() const { return std::string(eng::cloudwire::kDatabase) + "Users/" + device; }
    void Write(const nlohmann::ordered_json& value) { backend.Group<devbackend::Database>().Set("Users/" + device, value); }
    // Counts the writes instead of reading the current value, since setting a property again to
    // the same value would not show in UserOf.
    int WritesOf(const std::string& property) {
        int count = 0;
        for (const auto& w : Intake().PropertyWrites())
            if (w.device == device && w.name == property) ++count;
        return count;
    }
    // A marker write after the one under test: once it is stored, the one before has been read.
    void ThenMarker(const std::string& value) {
        Write({{"Firebase", {{"Segment", value}}}});
        ASSERT_TRUE(Until([&] { return eng::PlayerPrefs::GetString("Segment") == value; }));
    }
};

TEST_F(DeviceNode, ASegmentIsStoredAndSetAsAUserPropertyOnce) {
    StartListening();
    // Only the Firebase section is applied; the entry under Other must not become a preference.
    Write({{"Firebase", {{"Segment", "A"}}}, {"Other", {{"Ignored", "1"}}}});
    ASSERT_TRUE(Until([] { return eng::PlayerPrefs::GetString("Segment") == "A"; }));
    ASSERT_TRUE(Until([&] { return WritesOf("Segment") == 1; }));
    EXPECT_EQ(Intake().UserOf(device).properties.at("Segment"), "A");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Ignored"));

    // The same value again changes nothing.
    Write({{"Firebase", {{"Segment", "A"}}}});
    // The marker goes to the same node as the repeated value, so the listener is first given time
    // to make further requests.
    ASSERT_TRUE(Until([&] { return backend.Server().RequestsTo(Path()).size() >= 3; }));
    ThenMarker("B");
    // One write for A and one for B. A third would mean that the repeated A was sent on again.
    ASSERT_TRUE(Until([&] { return WritesOf("Segment") == 2; }));
    // Leaves room for a late extra write to turn up before the count is checked again.
    engine->StepFor(0.5);
    EXPECT_EQ(WritesOf("Segment"), 2);
}

struct RefusedCase {
    const char* name;
    std::string key;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ProtectedPreferences : public DeviceNode, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ProtectedPreferences, AreRefusedWithALogLine) {
    const std::string key = GetParam().key;
    StartListening();
    Write({{"Firebase", {{key, "someone-else"}}}});
    ASSERT_TRUE(Until([&] { return log->Contains("may not write the preference \"" + key + "\""); }));
    // The marker shows two things: the refused write has been dealt with, and the refusal has not
    // stopped the listener.
    ThenMarker("after");
    // The key may be unset or hold a value of its own, such as the age from SetUp, so the test
    // only rules out the value written by the node.
    EXPECT_NE(eng::PlayerPrefs::GetString(key, ""), "someone-else");
    EXPECT_EQ(WritesOf(key), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ProtectedPreferences,
                         ::testing::Values(RefusedCase{"QaMenu", "QA_MENU"}, RefusedCase{"CheatUses", "CEMS"},
                                           RefusedCase{"PlayerAge", "PlayerAge"}, RefusedCase{"GdprOut", "GDPROut"},
                                           RefusedCase{"CcpaOut", "CCPAOut"}, RefusedCase{"Save", "CollectionN"},
                                           RefusedCase{"SnapshotDate", "SnapShotDateTime"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceNode, AnErrorIsLoggedAndChangesNothing) {
    // Set before the manager exists so that its first request meets the fault. Times(1) limits it
    // to that one answer, and later requests are served normally.
    backend.Server().SetFault(eng::cloudwire::kDatabase, Fault::Status(403, R"({"error":"Permission denied"})").Times(1));
    eng::PlayerPrefs::SetString("Segment", "kept");
    Manager();
    ASSERT_TRUE(Until([&] { return log->Count(eng::LogLevel::Error, "Permission denied") == 1; }));
    EXPECT_EQ(eng::PlayerPrefs::GetString("Segment"), "kept");
}

TEST_F(DeviceNode, AnUnreadableAnswerIsLoggedAndChangesNothing) {
    // Here the answer arrives but its body cannot be parsed; it gets its own error line and must
    // not be taken for an empty node.
    backend.Server().SetFault(eng::cloudwire::kDatabase, Fault::Malformed().Times(1));
    eng::PlayerPrefs::SetString("Segment", "kept");
    Manager();
    ASSERT_TRUE(Until([&] { return log->Count(eng::LogLevel::Error, "not readable") == 1; }));
    EXPECT_EQ(eng::PlayerPrefs::GetString("Segment"), "kept");
}

struct OddValueCase {
    const char* name;
    // What the node holds, and below it the part of the error line that tells which level of the
    // value was wrong.
    nlohmann::ordered_json value;
    std::string logged;
};
void PrintTo(const OddValueCase& c, std::ostream* os) { *os << c.name; }

class OddNodeValues : public DeviceNode, public ::testing::WithParamInterface<OddValueCase> {};

TEST_P(OddNodeValues, AreLoggedAndChangeNothing) {
    eng::PlayerPrefs::SetString("Segment", "kept");
    StartListening();
    Write(GetParam().value);
    ASSERT_TRUE(Until([&] { return log->Count(eng::LogLevel::Error, GetParam().logged) == 1; }));
    EXPECT_EQ(eng::PlayerPrefs::GetString("Segment"), "kept");
    EXPECT_EQ(WritesOf("Segment"), 0);
}

// The cases go from the outside in: the node must be an object, each section an object, each entry
// a text. The number 7 is refused and not turned into "7". nlohmann::json reads a braced pair that
// begins with a text as a key and its value, so the third case is a section holding a plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, OddNodeValues,
    ::testing::Values(OddValueCase{"AText", "just text", "not a set of sections"},
                      OddValueCase{"ANumber", 5, "not a set of sections"},
                      OddValueCase{"SectionNotAnObject", {{"Firebase", "Segment"}}, "is not a set of texts"},
                      OddValueCase{"EntryNotAText", {{"Firebase", {{"Segment", 7}}}}, "is not a text"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is ever written here. A node without a value is a normal state, so unlike the odd values
// above it must not log an error.
TEST_F(DeviceNode, ANodeWithoutAValueChangesNothing) {
    eng::PlayerPrefs::SetString("Segment", "kept");
    StartListening();
    engine->StepFor(0.5);
    EXPECT_EQ(eng::PlayerPrefs::GetString("Segment"), "kept");
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

}  // namespace
