/*
 * Exercises the two halves of `SafePath`: resolving a relative path under a root, and writing a
 * file atomically. The resolve cases are a table of inputs, each either refused or compared with
 * an expected path after normalising. The write tests use a temporary folder and a log capture,
 * and check the bytes, the file mode, the log lines and the number of entries left behind.
 */
#include "platform/engine/SafePath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/core/Log.h"
#include "tests/testmain/TestKit.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Counts direct children only; a subfolder is one entry whatever it holds. A leftover temporary
// file beside the target would raise the count.
int CountEntries(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

struct ResolveCase {
    std::string relative;
    bool accepted;
    std::string expected;   // relative to the root, when accepted
};

// Makes gtest print the quoted input when a case fails.
std::ostream& operator<<(std::ostream& os, const ResolveCase& c) { return os << '"' << c.relative << '"'; }

class SafePathResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(SafePathResolve, StaysUnderTheRoot) {
    const ResolveCase& c = GetParam();
    const fs::path root = "/saves/player";
    const auto resolved = SafePath::Resolve(root, c.relative);
    if (!c.accepted) {
        EXPECT_FALSE(resolved.has_value()) << resolved.value_or("");
        return;
    }
    ASSERT_TRUE(resolved.has_value());
    // Appending an empty path would add a trailing separator, and "/saves/player/" does not equal
    // "/saves/player" even when normalised.
    const fs::path want = c.expected.empty() ? root : root / c.expected;
    EXPECT_EQ(resolved->lexically_normal(), want.lexically_normal());
    // Whatever was accepted really lies below the root.
    const fs::path rel = resolved->lexically_relative(root);
    // The emptiness test comes first because an empty path has no first component to read.
    // Comparing a whole component, not a prefix, lets a file called "..." through.
    EXPECT_TRUE(rel.empty() || rel == "." || *rel.begin() != "..") << *resolved;
}

// What counts is whether the path ever climbs above the root: "a/../b" goes to depth 1, back to 0
// and stays inside, while "a/../../file" reaches -1 and is refused. The strings with an embedded
// NUL give their length, 10 and 12, because a plain literal would end at the NUL and leave an
// acceptable "a" or "pic.png".
INSTANTIATE_TEST_SUITE_P(
    Table, SafePathResolve,
    ::testing::Values(ResolveCase{"PhotoboothPictures/pic.png", true, "PhotoboothPictures/pic.png"},
                      ResolveCase{"a/./b", true, "a/b"}, ResolveCase{"a//b", true, "a/b"},
                      ResolveCase{"a/../b", true, "b"}, ResolveCase{"...", true, "..."},
                      ResolveCase{"a/..b", true, "a/..b"}, ResolveCase{"", true, ""},
                      ResolveCase{"..", false, ""}, ResolveCase{"../other/file", false, ""},
                      ResolveCase{"./../file", false, ""}, ResolveCase{"a/../../file", false, ""},
                      ResolveCase{"a/b/../../../file", false, ""}, ResolveCase{"/etc/passwd", false, ""},
                      ResolveCase{"//server/share", false, ""},
                      ResolveCase{std::string("a\0/../../x", 10), false, ""},
                      ResolveCase{std::string("pic.png\0.txt", 12), false, ""}));

class SafePathWrite : public ::testing::Test {
protected:
    void SetUp() override { logs = LogCapture::Start(); }
    void TearDown() override { logs->Stop(); }
    TempDir dir{"bm-safepath"};
    std::shared_ptr<LogCapture> logs;
};

TEST_F(SafePathWrite, WritesEveryByteAndLeavesNoTemporaryFile) {
    std::string bytes(1 << 20, '\0');
    // 31 is odd, so each run of 256 bytes holds every byte value once, NUL and line ends included.
    // A write that stopped at a NUL or translated line ends would show.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 256);
    const fs::path file = dir.path() / "Image.png";
    ASSERT_TRUE(SafePath::WriteFileAtomic(file, bytes));
    // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of binary data.
    EXPECT_TRUE(ReadFile(file) == bytes);
    EXPECT_EQ(CountEntries(dir.path()), 1);
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);
}

// Going from long to short to empty would expose an old tail left in place. Empty content is a
// valid write that leaves an empty file.
TEST_F(SafePathWrite, ReplacesAnExistingFileWhole) {
    const fs::path file = dir.path() / "SHDB.txt";
    ASSERT_TRUE(SafePath::WriteFileAtomic(file, "a much longer first version of the file"));
    ASSERT_TRUE(SafePath::WriteFileAtomic(file, "short"));
    EXPECT_EQ(ReadFile(file), "short");
    ASSERT_TRUE(SafePath::WriteFileAtomic(file, ""));
    EXPECT_EQ(ReadFile(file), "");
    EXPECT_EQ(CountEntries(dir.path()), 1);
}

// A written file takes the mode a newly created one would under the process's mask, so a private
// folder's files stay private; an owner-only write is private whatever the mask.
TEST_F(SafePathWrite, TheModeFollowsTheCreationMask) {
    struct Case {
        mode_t mask;
        bool ownerOnly;
        fs::perms expected;
    };
    // A new file starts from 0666 with the mask's bits removed: 022 gives 0644, 077 gives 0600,
    // 027 gives 0640. The owner-only cases expect 0600 even under mask 0.
    const Case cases[] = {{022, false, fs::perms(0644)}, {077, false, fs::perms(0600)}, {027, false, fs::perms(0640)},
                          {022, true, fs::perms(0600)}, {0, true, fs::perms(0600)}};
    // The mask belongs to the whole process; `umask` returns the previous one, which is put back
    // after the loop.
    const mode_t before = ::umask(022);
    for (const Case& c : cases) {
        ::umask(c.mask);
        // The same file is rewritten in each case, so the mode must come from the current write
        // and not from the file it replaces: the second case turns 0644 into 0600.
        const fs::path file = dir.path() / "record.json";
        ASSERT_TRUE(SafePath::WriteFileAtomic(file, "{}", c.ownerOnly));
        EXPECT_EQ(fs::status(file).permissions(), c.expected) << std::oct << c.mask << (c.ownerOnly ? " owner only" : "");
    }
    ::umask(before);
}

TEST_F(SafePathWrite, FailureLeavesTheTargetAloneAndIsLogged) {
    // The rename cannot replace a folder that holds a file: the write must fail before touching it.
    const fs::path target = dir.path() / "SnapShots";
    WriteFile(target / "kept.txt", "kept");
    EXPECT_FALSE(SafePath::WriteFileAtomic(target, "new bytes"));
    EXPECT_EQ(ReadFile(target / "kept.txt"), "kept");
    EXPECT_EQ(CountEntries(dir.path()), 1);   // the temporary file is gone
    // One error line that mentions the target's path.
    EXPECT_EQ(logs->Count(LogLevel::Error, target.string()), 1);

    // A missing parent folder is an error, not something the write creates.
    EXPECT_FALSE(SafePath::WriteFileAtomic(dir.path() / "missing" / "file.txt", "x"));
    EXPECT_EQ(logs->Count(LogLevel::Error, "missing"), 1);
}

}  // namespace
}  // namespace eng
