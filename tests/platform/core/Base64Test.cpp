/*
 * Checks Base64 in both directions: known pairs, a round trip over every byte value, and malformed
 * texts that Decode must answer with an empty optional.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Base64.h"

namespace eng {
namespace {

struct Known {
    // A C string, so a row cannot hold a zero byte; the round trip below covers that.
    const char* bytes;
    const char* text;
};
void PrintTo(const Known& c, std::ostream* os) { *os << "\"" << c.bytes << "\""; }

class Base64Known : public ::testing::TestWithParam<Known> {};

TEST_P(Base64Known, EncodesAndDecodesTheStandardVectors) {
    EXPECT_EQ(Base64::Encode(GetParam().bytes), GetParam().text);
    EXPECT_EQ(Base64::Decode(GetParam().text), GetParam().bytes);
}

// RFC 4648's test vectors.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Known,
                         ::testing::Values(Known{"", ""}, Known{"f", "Zg=="}, Known{"fo", "Zm8="}, Known{"foo", "Zm9v"},
                                           Known{"foob", "Zm9vYg=="}, Known{"fooba", "Zm9vYmE="},
                                           Known{"foobar", "Zm9vYmFy"}),
                         [](const auto& info) { return "Length" + std::to_string(std::string(info.param.bytes).size()); });

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Dropping 0 to 3 leading bytes gives lengths 256 to 253, which leave remainders 1, 0, 2 and 1
    // modulo 3, so each padding form occurs.
    for (size_t cut = 0; cut < 4; ++cut) {
        const std::string bytes = all.substr(cut);
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << cut;
    }
    EXPECT_EQ(Base64::Encode("\xff\xfe"), "//4=");
}

class Base64Rejects : public ::testing::TestWithParam<const char*> {};

TEST_P(Base64Rejects, TextThatIsNotCanonicalBase64) { EXPECT_FALSE(Base64::Decode(GetParam()).has_value()) << GetParam(); }

// Includes the URL alphabet and nonzero leftover bits: "Zh==" decodes like "Zg==" if those bits
// are ignored.
INSTANTIATE_TEST_SUITE_P(Malformed, Base64Rejects,
                         ::testing::Values("Zg=", "Zm9", "Zg==Zg==", "Z===", "====", "Zm 9v", "Zm9v\n", "Zm-v", "Zm_v",
                                           "Zh==", "Zm9=", "not base64 at all!", "=Zm9"));

}  // namespace
}  // namespace eng
