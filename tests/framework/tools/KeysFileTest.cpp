#include <gtest/gtest.h>

#include <string>

#include "framework/tools/KeysFile.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace {

// The keys file is read once per process, from the shipped data.
TEST(KeysFile, ReadsTheShippedSettingsWithoutLoggingThem) {
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    auto log = eng::LogCapture::Start();

    EXPECT_EQ(bm::KeysFile::ProjectName(), "Tuftling");
    EXPECT_EQ(bm::KeysFile::IDGame(), "6");
    EXPECT_EQ(bm::KeysFile::DefaultShareText().rfind("#Tuftling  @", 0), 0u);
    EXPECT_EQ(bm::KeysFile::Ironsource_IOSNormal(), "c1e07b94");
    EXPECT_EQ(bm::KeysFile::Ironsource_AndroidNormal(), "d3b8e071");
    EXPECT_EQ(bm::KeysFile::Ironsource_IOSCoppa(), bm::KeysFile::Ironsource_IOSNormal());
    EXPECT_EQ(bm::KeysFile::Ironsource_AndroidCoppa(), bm::KeysFile::Ironsource_AndroidNormal());
    EXPECT_EQ(bm::KeysFile::Project_ID().size(), 36u);
    EXPECT_FALSE(bm::KeysFile::ShareURL().empty());
    // Ends in 16 digits, a tilde and 10 digits (no std::regex: it trips false compiler warnings).
    const std::string& admob = bm::KeysFile::Admob_IOS();
    EXPECT_GE(admob.size(), 27u);
    const std::string tail = admob.size() >= 27 ? admob.substr(admob.size() - 27) : std::string();
    for (size_t i = 0; i < tail.size(); ++i)
        EXPECT_TRUE(i == 16 ? tail[i] == '~' : tail[i] >= '0' && tail[i] <= '9') << i;
    EXPECT_FALSE(bm::KeysFile::Admob_Android().empty());

    for (const auto& entry : log->Entries()) {
        EXPECT_EQ(entry.text.find(bm::KeysFile::Ironsource_IOSNormal()), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(bm::KeysFile::Ironsource_AndroidNormal()), std::string::npos) << entry.text;
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    log->Stop();
}

}  // namespace
