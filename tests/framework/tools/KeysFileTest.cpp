#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "framework/tools/KeysFile.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace {

// The keys file as shipped. Its keys must have the forms the ad services and the project tools
// expect: a key of the wrong length or an id that is no GUID only shows up on a device, far from here.
class KeysFileTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Resources::SetDataRoot(BM_TEST_DATA_DIR); }

    // Hand-made checks: the standard regex trips false warnings of the compiler in sanitizer builds.
    static bool Digits(std::string_view text) {
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }
    static bool LowerHex(std::string_view text, size_t length) {
        if (text.size() != length) return false;
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
        return true;
    }
    // "ca-app-pub-", 16 digits, "~", 10 digits.
    static bool AdAppId(std::string_view text) {
        constexpr std::string_view prefix = "ca-app-pub-";
        if (text.size() != prefix.size() + 27 || text.substr(0, prefix.size()) != prefix) return false;
        const std::string_view rest = text.substr(prefix.size());
        return Digits(rest.substr(0, 16)) && rest[16] == '~' && Digits(rest.substr(17));
    }
    static bool NoBlank(std::string_view text) {
        if (text.empty()) return false;
        for (char c : text)
            if (std::isspace(static_cast<unsigned char>(c))) return false;
        return true;
    }
    static bool WebAddress(std::string_view text) {
        return (text.starts_with("https://") || text.starts_with("http://")) && NoBlank(text) &&
               text.size() > text.find("//") + 2;
    }
};

// The file is read once per process, at first use: this comes first so that its read is the one
// watched.
TEST_F(KeysFileTest, ReadsTheShippedSettingsWithoutLoggingThem) {
    auto log = eng::LogCapture::Start();
    EXPECT_EQ(bm::KeysFile::ProjectName(), "Tuftling");
    EXPECT_EQ(bm::KeysFile::IDGame(), "6");
    EXPECT_EQ(bm::KeysFile::Ironsource_IOSNormal(), "c1e07b94");
    EXPECT_EQ(bm::KeysFile::Ironsource_AndroidNormal(), "d3b8e071");
    for (const auto& entry : log->Entries()) {
        EXPECT_EQ(entry.text.find(bm::KeysFile::Ironsource_IOSNormal()), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(bm::KeysFile::Ironsource_AndroidNormal()), std::string::npos) << entry.text;
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    log->Stop();
}

TEST_F(KeysFileTest, MediationKeysAreLowerCaseHexAndChildKeysMatchThem) {
    for (const std::string* key : {&bm::KeysFile::Ironsource_IOSNormal(), &bm::KeysFile::Ironsource_AndroidNormal(),
                                   &bm::KeysFile::Ironsource_IOSCoppa(), &bm::KeysFile::Ironsource_AndroidCoppa()})
        EXPECT_TRUE(LowerHex(*key, 8)) << "length " << key->size();
    EXPECT_EQ(bm::KeysFile::Ironsource_IOSCoppa(), bm::KeysFile::Ironsource_IOSNormal());
    EXPECT_EQ(bm::KeysFile::Ironsource_AndroidCoppa(), bm::KeysFile::Ironsource_AndroidNormal());
}

TEST_F(KeysFileTest, AdAppIdsHaveThePublishedForm) {
    EXPECT_TRUE(AdAppId(bm::KeysFile::Admob_IOS()));
    EXPECT_TRUE(AdAppId(bm::KeysFile::Admob_Android()));
}

TEST_F(KeysFileTest, ProjectIdIsAGuidInItsTextForm) {
    const std::string& id = bm::KeysFile::Project_ID();
    const std::optional<eng::Guid> parsed = eng::Guid::Parse(id);
    ASSERT_TRUE(parsed.has_value()) << "not a GUID";
    EXPECT_FALSE(parsed->IsEmpty());
    EXPECT_EQ(parsed->ToString(), id);
}

TEST_F(KeysFileTest, ShareTextIsHashtagHandleAndAddress) {
    // "#Tuftling", two blanks, "@" and the maker's name, a blank, the games page.
    const std::string_view text = bm::KeysFile::DefaultShareText();
    constexpr std::string_view head = "#Tuftling  @";
    ASSERT_TRUE(text.starts_with(head));
    const size_t blank = text.find(' ', head.size());
    ASSERT_NE(blank, std::string_view::npos);
    EXPECT_TRUE(NoBlank(text.substr(head.size(), blank - head.size())));
    EXPECT_TRUE(WebAddress(text.substr(blank + 1)));
    EXPECT_TRUE(WebAddress(bm::KeysFile::ShareURL()));
}

}  // namespace
