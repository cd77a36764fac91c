#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <httplib.h>

#include "devbackend/DevBackend.h"
#include "devbackend/cloud/Analytics.h"
#include "platform/services/CloudBackendProtocol.h"

namespace {

struct Post {
    std::string device;
    std::string body;
    int status;
};

struct IntakeCase {
    const char* name;
    std::vector<Post> posts;
    std::vector<std::string> taken;   // "device:event", in arrival order
    int repeated;
};
void PrintTo(const IntakeCase& c, std::ostream* os) { *os << c.name; }

class AnalyticsIntake : public ::testing::TestWithParam<IntakeCase> {};

TEST_P(AnalyticsIntake, TakesABatchIdOncePerDevice) {
    devbackend::DevBackend backend;
    ASSERT_TRUE(backend.Start());
    httplib::Client client("127.0.0.1", backend.Server().Port());
    for (const Post& post : GetParam().posts) {
        const auto answer = client.Post(std::string(eng::cloudwire::kAnalyticsEvents) + "?device=" + post.device, post.body,
                                        "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, post.status) << post.body;
    }
    std::vector<std::string> taken;
    for (const auto& e : backend.Group<devbackend::Analytics>().Events()) taken.push_back(e.device + ":" + e.name);
    EXPECT_EQ(taken, GetParam().taken);
    EXPECT_EQ(backend.Group<devbackend::Analytics>().RepeatedBatches(), GetParam().repeated);
}

const std::string kOld = R"({"events":[{"name":"A","parameters":[]}]})";
const std::string kFirst = R"({"batch":"b1","events":[{"name":"A","parameters":[]},{"name":"B","parameters":[]}]})";
const std::string kSecond = R"({"batch":"b2","events":[{"name":"C","parameters":[]}]})";

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsIntake,
    ::testing::Values(
        // An older client names no batch: each post counts, as it always did.
        IntakeCase{"WithoutAnIdEachPostCounts", {{"d1", kOld, 200}, {"d1", kOld, 200}}, {"d1:A", "d1:A"}, 0},
        IntakeCase{"TheSameIdAgainIsAcknowledgedNotCounted",
                   {{"d1", kFirst, 200}, {"d1", kFirst, 200}, {"d1", kSecond, 200}, {"d1", kFirst, 200}},
                   {"d1:A", "d1:B", "d1:C"}, 2},
        IntakeCase{"AnotherDevicesIdIsItsOwn", {{"d1", kFirst, 200}, {"d2", kFirst, 200}}, {"d1:A", "d1:B", "d2:A", "d2:B"}, 0},
        IntakeCase{"AnIdThatIsNoTextIsRefused",
                   {{"d1", R"({"batch":7,"events":[{"name":"A"}]})", 400}, {"d1", R"({"batch":"","events":[]})", 400}}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
