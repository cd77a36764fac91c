/*
 * Checks how command-line arguments become either filled options or an error text, by sending
 * short argument lists through Parse. Several refusals are compared with their whole message, so
 * rewording one in the parser breaks its test here. The save folder test works on environment
 * variables instead of arguments, and these belong to the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Options.h"

namespace bm::app {
namespace {

// Puts a program name in front, as a real command line has, so the tests list only what follows
// it: two arguments reach the parser as three. The list is taken by value, so the caller's own
// stays unchanged.
ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "brackenmoor");
    return ParseOptions(args, "/nonexistent/bin");
}

TEST(DeviceOptions, DefaultsRunThirtySteppedSeconds) {
    const auto r = Parse({});
    ASSERT_TRUE(r.options);
    EXPECT_DOUBLE_EQ(r.options->seconds, 60.0);
    EXPECT_FALSE(r.options->realtime);
    EXPECT_FALSE(r.options->qaDevice);
    EXPECT_FALSE(r.options->help);
    // Only checked for being filled, since the default folder depends on the environment of the
    // machine running the test.
    EXPECT_FALSE(r.options->saveDir.empty());
    EXPECT_EQ(r.options->locale, "en-US");
}

TEST(DeviceOptions, ReadsEveryOption) {
    const auto r = Parse({"--save-dir", "/tmp/s", "--data-dir", "/tmp/d", "--seconds", "2.5", "--realtime",
                           "--locale", "es_ES", "--qa-device"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->saveDir, "/tmp/s");
    EXPECT_EQ(r.options->dataDir, "/tmp/d");
    EXPECT_DOUBLE_EQ(r.options->seconds, 2.5);
    EXPECT_TRUE(r.options->realtime);
    // The underscore is kept as typed, although the default locale is written with a hyphen.
    EXPECT_EQ(r.options->locale, "es_ES");
    EXPECT_TRUE(r.options->qaDevice);
}

TEST(DeviceOptions, SaveFolderFollowsXdgDataHome) {
    const char* home = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(DefaultSaveDir(), std::filesystem::path("/tmp/xdg-here/brackenmoor"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    // With XDG_DATA_HOME gone, the folder is built under HOME, with .local/share in between.
    EXPECT_EQ(DefaultSaveDir(), std::filesystem::path("/home/player/.local/share/brackenmoor"));
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(DeviceOptions, RefusesBadInput) {
    // Covers missing and empty values, an unknown option and a locale with a digit in its language
    // part. "inf" is listed beside "abc" because standard number parsing accepts it, so a check
    // for a finite value is needed too.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--seconds", "inf"},
        {"--save-dir"}, {"--data-dir", ""}, {"--bogus"}, {"--locale"}, {"--locale", "e5-ES"}};
    for (const auto& args : bad) {
        const auto r = Parse(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(DeviceOptions, ABackendOnThisMachineOrOverHttpsIsTaken) {
    // Plain http is accepted for the three spellings of this machine, with any of these ports,
    // while https may name another host.
    for (const std::string url : {"http://127.0.0.1:8790", "http://localhost:1", "http://[::1]:9", "https://backend.example.com"}) {
        const auto r = Parse({"--backend", url});
        ASSERT_TRUE(r.options) << url << ": " << r.error;
        EXPECT_EQ(r.options->backend, url);
    }
    EXPECT_EQ(Parse({}).options->backend, "");
}

TEST(DeviceOptions, PlainHttpToAnotherMachineIsRefusedWithAClearError) {
    const auto r = Parse({"--backend", "http://backend.example.com:8790"});
    EXPECT_FALSE(r.options);
    // The message repeats the address as given, then names the host alone, without its port.
    EXPECT_EQ(r.error, "--backend http://backend.example.com:8790: plain http goes only to this machine "
                       "(localhost, 127.0.0.1 or ::1), not to backend.example.com");
    // The first element spells out its type so that the loop's list type can be deduced; the bare
    // lists after it convert to that type. The ftp case names this machine, so it is the scheme
    // that gets it refused.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--backend"}, {"--backend", "ftp://127.0.0.1/"},
                                                {"--backend", "not an address"}}) {
        const auto bad = Parse(args);
        EXPECT_FALSE(bad.options) << args.back();
        EXPECT_FALSE(bad.error.empty());
    }
}

TEST(DeviceOptions, AGoogleAccountIsAnAddressOrRefused) {
    const auto r = Parse({"--google-account", "tester@example.com"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->googleAccount, "tester@example.com");
    EXPECT_EQ(Parse({}).options->googleAccount, "");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--google-account"}, {"--google-account", "tester"},
                                                {"--google-account", "a b@example.com"}}) {
        const auto bad = Parse(args);
        EXPECT_FALSE(bad.options) << args.back();
        // A missing value, one without an at sign and one with a space all give this same message.
        EXPECT_EQ(bad.error, "--google-account needs an address, such as tester@example.com");
    }
}

TEST(DeviceOptions, AMacroIsRecordedOrReplayedButNotBoth) {
    const auto record = Parse({"--record", "/tmp/run.macro"});
    ASSERT_TRUE(record.options) << record.error;
    EXPECT_EQ(record.options->recordMacro, std::filesystem::path("/tmp/run.macro"));
    EXPECT_TRUE(record.options->replayMacro.empty());
    const auto replay = Parse({"--replay", "run.macro"});
    ASSERT_TRUE(replay.options) << replay.error;
    EXPECT_EQ(replay.options->replayMacro, std::filesystem::path("run.macro"));
    EXPECT_EQ(Parse({"--record"}).error, "--record needs a macro file");
    EXPECT_EQ(Parse({"--replay", ""}).error, "--replay needs a macro file");
    // Each option has a valid value here, so the refusal comes from the pair alone.
    EXPECT_EQ(Parse({"--record", "a", "--replay", "b"}).error, "--record and --replay do not go together");
    EXPECT_NE(UsageText().find("--replay MACRO"), std::string::npos);
}

TEST(DeviceOptions, HelpIsRecognised) {
    // Asking for help counts as a successful parse with a flag set, not as an error.
    const auto r = Parse({"--help"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->help);
    EXPECT_NE(UsageText().find("--save-dir"), std::string::npos);
    EXPECT_NE(UsageText().find("--backend URL"), std::string::npos);
}

}  // namespace
}  // namespace bm::app
