/*
 * Checks that opened links are recorded, that mailto links are also split into a decoded mail, and
 * how percent decoding treats broken input. The link records are static, so the fixture clears
 * them on both sides of each test.
 */
#include "platform/services/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

class LinkOpener : public ::testing::Test {
protected:
    void SetUp() override { eng::UrlOpener::ClearForTests(); }
    void TearDown() override { eng::UrlOpener::ClearForTests(); }
};

TEST_F(LinkOpener, MailLinkReachesTheMailProgramDecoded) {
    // Decoding is by bytes: %0D%0A becomes a line break, and %E2%80%99 joins into the single
    // character U+2019.
    eng::UrlOpener::OpenURL("mailto:help%40example.org?subject=Hi%20there%20-%20BUG&body=Line%0D%0A%E2%80%99");
    const auto mails = eng::UrlOpener::ComposedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].address, "help@example.org");
    EXPECT_EQ(mails[0].subject, "Hi there - BUG");
    EXPECT_EQ(mails[0].body, "Line\r\n\u2019");
    EXPECT_EQ(eng::UrlOpener::OpenedLinks().size(), 1u);
}

TEST_F(LinkOpener, OtherLinksAreRecordedWithoutAMail) {
    eng::UrlOpener::OpenURL("market://details?id=com.example.app");
    EXPECT_EQ(eng::UrlOpener::OpenedLinks(), (std::vector<std::string>{"market://details?id=com.example.app"}));
    EXPECT_TRUE(eng::UrlOpener::ComposedMails().empty());
}

TEST(PercentDecoding, KeepsMalformedSequencesAsTheyAre) {
    EXPECT_EQ(eng::UrlOpener::PercentDecode("100%"), "100%");
    EXPECT_EQ(eng::UrlOpener::PercentDecode("%4"), "%4");
    // The bad "%zz" stays and decoding goes on after it, so %41 still becomes "A".
    EXPECT_EQ(eng::UrlOpener::PercentDecode("%zz%41"), "%zzA");
}

}  // namespace
