/*
 * Checks that textures survive a trip through PNG, that PNG and JPEG pictures are stored bottom
 * row first, and that damaged or oversized images are refused without touching what the texture
 * held. Libpng and libjpeg are also called directly, to read or make files independently of
 * Texture, so a row flip made both in writing and in reading would still show. The last test
 * covers the cache over the data folder, which gives one texture per path and refuses paths that
 * lead outside.
 */
#include "platform/engine/Texture.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <string>
#include <vector>

namespace eng {
namespace {

// Fills pixel i, channel c with i * 40 + c. The largest value is 5 * 40 + 3 = 203, which fits a
// byte, and no two bytes are equal, so a swapped row, column or channel changes the comparison.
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
    // A PNG opens with an 8-byte signature whose bytes 1 to 3 spell PNG.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    // Starts as an empty texture, so size and format can only come from the bytes.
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
    // Libpng's simplified reader needs the struct zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Set after the header is read, since that call fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: 1 x 2 pixels of 3 bytes make 6.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> topDown(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, topDown.data(), 0, nullptr));
    EXPECT_EQ(topDown, (std::vector<uint8_t>{0, 0, 255, 255, 0, 0}));
}

TEST(Texture, BadBytesLeaveTheTextureUnchanged) {
    Texture t = Checker(TextureFormat::RGBA32);
    const auto before = t.Pixels();
    EXPECT_FALSE(t.LoadImage(""));
    EXPECT_FALSE(t.LoadImage("not a png at all"));
    // Half of a real PNG still has a valid signature, so the refusal has to come from further into
    // the data than for the two texts above.
    std::string cut = t.EncodeToPNG();
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(t.LoadImage(cut));
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.Pixels(), before);
}

TEST(Texture, EmptyTextureEncodesToNothing) { EXPECT_TRUE(Texture().EncodeToPNG().empty()); }

// A JPEG written with libjpeg itself, top row first: the top half red, the bottom half blue.
std::string Jpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error handler must be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer of size 0 tells jpeg_mem_dest to allocate its own with malloc, which the
    // caller then frees.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that has to be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. At height 16, rows 0 to 7
    // are red and 8 to 15 blue.
    while (info.next_scanline < info.image_height) {
        const bool top = info.next_scanline < info.image_height / 2;
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3 + 0] = top ? 255 : 0;
            row[static_cast<size_t>(x) * 3 + 1] = 0;
            row[static_cast<size_t>(x) * 3 + 2] = top ? 0 : 255;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Out and size are final only after jpeg_finish_compress; the bytes are copied before the
    // buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

TEST(TextureJpeg, ReadsSizeAndColoursWithTheBottomRowFirst) {
    Texture t;
    ASSERT_TRUE(t.LoadImage(Jpeg(16, 16)));
    EXPECT_EQ(t.width(), 16);
    EXPECT_EQ(t.height(), 16);
    EXPECT_EQ(t.format(), TextureFormat::RGB24);
    // Memory row 0 is the picture's bottom (blue); the last row its top (red). JPEG is lossy.
    const auto& p = t.Pixels();
    // First byte of the last row in memory: 15 full rows of 16 pixels, 3 bytes each, is 720.
    const size_t top = static_cast<size_t>(15 * 16 * 3);
    EXPECT_LT(p[0], 40);
    EXPECT_GT(p[2], 215);
    EXPECT_GT(p[top], 215);
    EXPECT_LT(p[top + 2], 40);
}

struct BadJpegCase {
    const char* name;
    std::string bytes;
    // Longest width or height that LoadImage may accept.
    int maxSide;
};
void PrintTo(const BadJpegCase& c, std::ostream* os) { *os << c.name; }

class BadJpeg : public ::testing::TestWithParam<BadJpegCase> {};

// A refused image leaves what the texture held.
TEST_P(BadJpeg, IsRefusedAndTheTextureKept) {
    Texture t = Checker(TextureFormat::RGBA32);
    const auto before = t.Pixels();
    EXPECT_FALSE(t.LoadImage(GetParam().bytes, GetParam().maxSide));
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.format(), TextureFormat::RGBA32);
    EXPECT_EQ(t.Pixels(), before);
}

// Width and height each pass the cap of 32 in a case of their own. The cut file keeps its header
// and size and loses only the last 200 bytes, a loss that libjpeg by itself reports as a mere
// warning, so LoadImage has to treat it as a failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadJpeg,
    ::testing::Values(BadJpegCase{"WiderThanTheCap", Jpeg(40, 8), 32}, BadJpegCase{"TallerThanTheCap", Jpeg(8, 40), 32},
                      BadJpegCase{"CutShortInItsPixels", [] { std::string j = Jpeg(256, 256); return j.substr(0, j.size() - 200); }(), Texture::MaxImageSide},
                      BadJpegCase{"GarbageAfterTheMarker", std::string("\xFF\xD8\xFF\xE0 not a jpeg at all"), Texture::MaxImageSide}),
    [](const ::testing::TestParamInfo<BadJpegCase>& info) { return std::string(info.param.name); });

// The cap is inclusive: a side of 32 passes a cap of 32.
TEST(TextureJpeg, AnImageAtTheCapIsRead) {
    Texture t;
    EXPECT_TRUE(t.LoadImage(Jpeg(32, 8), 32));
    EXPECT_EQ(t.width(), 32);
}

TEST(Texture, APngLargerThanTheCapIsRefused) {
    Texture big(40, 4, TextureFormat::RGB24);
    Texture t;
    EXPECT_FALSE(t.LoadImage(big.EncodeToPNG(), 32));
    EXPECT_TRUE(t.LoadImage(big.EncodeToPNG(), 40));
}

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
    // The root is a subfolder, so "../secret" names a picture that really exists. Its null result
    // then means the path was refused, not that the file was absent.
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
    // The same pointer and a LoadCount still at 1 show that the second call did not read the file
    // again.
    EXPECT_EQ(TextureResources::Load("Icons/a"), a);
    EXPECT_EQ(TextureResources::LoadCount(), 1);
    EXPECT_EQ(TextureResources::Load("../secret"), nullptr);
    EXPECT_EQ(TextureResources::Load("Icons/bad"), nullptr);
    EXPECT_EQ(TextureResources::Load("Icons/none"), nullptr);
    // One error each for the outside path, the bad bytes and the absent file.
    EXPECT_EQ(log->Count(LogLevel::Error), 3);
    log->Stop();
    TextureResources::UnloadAll();
    // Later tests must not be left with a root inside the temporary folder.
    Resources::SetDataRoot("data");
}

}  // namespace
}  // namespace eng
