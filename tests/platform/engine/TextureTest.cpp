#include "platform/engine/Texture.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

namespace eng {
namespace {

Texture Checker(TextureFormat format) {
    Texture t(3, 2, format);
    const int bpp = t.BytesPerPixel();
    for (int i = 0; i < 3 * 2; ++i)
        for (int c = 0; c < bpp; ++c) t.Pixels()[static_cast<size_t>(i * bpp + c)] = static_cast<uint8_t>(i * 40 + c);
    return t;
}

struct FormatCase {
    const char* name;
    TextureFormat format;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class TextureRoundTrip : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextureRoundTrip, PngBytesReadBackToTheSamePixels) {
    const Texture original = Checker(GetParam().format);
    const std::string png = original.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    Texture read;
    ASSERT_TRUE(read.LoadImage(png));
    EXPECT_EQ(read.width(), 3);
    EXPECT_EQ(read.height(), 2);
    EXPECT_EQ(read.format(), GetParam().format);
    EXPECT_EQ(read.Pixels(), original.Pixels());
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureRoundTrip,
                         ::testing::Values(FormatCase{"RGB24", TextureFormat::RGB24}, FormatCase{"RGBA32", TextureFormat::RGBA32}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(Texture, BottomRowInMemoryIsTheLastRowOfThePng) {
    // 1x2: memory row 0 (the bottom) red, row 1 (the top) blue.
    Texture t(1, 2, TextureFormat::RGB24);
    t.Pixels() = {255, 0, 0, 0, 0, 255};
    const std::string png = t.EncodeToPNG();

    // Read the file top row first with libpng itself.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> topDown(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, topDown.data(), 0, nullptr));
    EXPECT_EQ(topDown, (std::vector<uint8_t>{0, 0, 255, 255, 0, 0}));
}

TEST(Texture, BadBytesLeaveTheTextureUnchanged) {
    Texture t = Checker(TextureFormat::RGBA32);
    const auto before = t.Pixels();
    EXPECT_FALSE(t.LoadImage(""));
    EXPECT_FALSE(t.LoadImage("not a png at all"));
    std::string cut = t.EncodeToPNG();
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(t.LoadImage(cut));
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.Pixels(), before);
}

TEST(Texture, EmptyTextureEncodesToNothing) { EXPECT_TRUE(Texture().EncodeToPNG().empty()); }

}  // namespace
}  // namespace eng

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextureResources.h"
#include "tests/testmain/TestKit.h"

namespace eng {
namespace {

TEST(TextureResources, PicturesLoadOncePerPathAndNeverFromOutsideTheDataFolder) {
    test::TempDir dir("bm-textures");
    Resources::SetDataRoot(dir.path() / "data");
    TextureResources::UnloadAll();
    Texture t(2, 1, TextureFormat::RGB24);
    test::WriteFile(dir.path() / "data/Icons/a.png", t.EncodeToPNG());
    test::WriteFile(dir.path() / "secret.png", t.EncodeToPNG());
    test::WriteFile(dir.path() / "data/Icons/bad.png", "not a png");
    auto log = LogCapture::Start();

    const auto a = TextureResources::Load("Icons/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 2);
    EXPECT_EQ(TextureResources::Load("Icons/a"), a);
    EXPECT_EQ(TextureResources::LoadCount(), 1);
    EXPECT_EQ(TextureResources::Load("../secret"), nullptr);
    EXPECT_EQ(TextureResources::Load("Icons/bad"), nullptr);
    EXPECT_EQ(TextureResources::Load("Icons/none"), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error), 3);
    log->Stop();
    TextureResources::UnloadAll();
    Resources::SetDataRoot("data");
}

}  // namespace
}  // namespace eng
