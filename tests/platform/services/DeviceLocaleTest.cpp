/*
 * Checks how app strings are looked up for the device's language and country, and which locale
 * tags are accepted. The fixture writes a small strings file into a temporary data root, and the
 * tests change the static locale and read strings back through it.
 */
#include "platform/services/DeviceLocale.h"

#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace {

using eng::DeviceLocale;

class PhoneLocale : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceLocale::ResetForTests();
        // The three folders overlap on purpose: each has iso_language_code, but app_name is in the
        // default one alone, which makes the fallback visible for a single name.
        eng::test::WriteFile(dir.path() / "AppResources/strings.json",
                             R"({"values":{"iso_language_code":"en","app_name":"Game"},
                                 "values-pt":{"iso_language_code":"pt"},
                                 "values-pt-rBR":{"iso_language_code":"pt-BR"}})");
        eng::Resources::SetDataRoot(dir.path());
    }
    void TearDown() override { DeviceLocale::ResetForTests(); }
    eng::test::TempDir dir{"bm_locale"};
};

// With pt and BR the lookup stops at values-pt-rBR; with pt and PT no such folder exists, so
// values-pt answers; ja matches neither and gets the default "en".
TEST_F(PhoneLocale, AppStringsAreChosenByRegionThenLanguageThenDefault) {
    DeviceLocale::Set("pt", "BR");
    EXPECT_EQ(DeviceLocale::AppString("iso_language_code"), "pt-BR");
    DeviceLocale::Set("pt", "PT");
    EXPECT_EQ(DeviceLocale::AppString("iso_language_code"), "pt");
    EXPECT_EQ(DeviceLocale::AppString("app_name"), "Game");   // a folder without the name gives way
    DeviceLocale::Set("ja", "JP");
    EXPECT_EQ(DeviceLocale::AppString("iso_language_code"), "en");
    DeviceLocale::SetNone();
    EXPECT_EQ(DeviceLocale::AppString("iso_language_code"), "en");
    EXPECT_EQ(DeviceLocale::AppString("missing"), std::nullopt);
}

TEST_F(PhoneLocale, TagsReadWithEitherSeparatorAndBadOnesChangeNothing) {
    EXPECT_TRUE(DeviceLocale::SetFromTag("de_AT"));
    EXPECT_EQ(DeviceLocale::Current()->language, "de");
    EXPECT_EQ(DeviceLocale::Current()->country, "AT");
    EXPECT_TRUE(DeviceLocale::SetFromTag("fr"));
    EXPECT_EQ(DeviceLocale::Current()->country, "");
    // Covers an empty tag, a missing language, a digit in either part and a path-like tag. The
    // "fr" set before must survive them.
    for (const char* bad : {"", "-US", "e1-US", "en-U5", "../x"}) EXPECT_FALSE(DeviceLocale::SetFromTag(bad)) << bad;
    EXPECT_EQ(DeviceLocale::Current()->language, "fr");
}

TEST_F(PhoneLocale, WithoutTheResourcesThereIsNoString) {
    eng::test::TempDir empty{"bm_locale_empty"};
    eng::Resources::SetDataRoot(empty.path());
    EXPECT_EQ(DeviceLocale::AppString("iso_language_code"), std::nullopt);
}

}  // namespace
