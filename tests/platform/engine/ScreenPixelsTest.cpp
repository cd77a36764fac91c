/*
 * Checks reading pixels back from the screen and from a render texture, and the rounding used by
 * `Mathf::RoundToInt`. A painter installed by the fixture fills the screen with a pattern that
 * encodes each pixel's position, so a copied pixel tells where it came from. `Reader` requests the
 * screen and copies an area in a routine that resumes at the end of the frame, which means a test
 * sees the result after the next `Step`. Paint counts and held bytes show when the screen image
 * exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/ScreenPixels.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Time.h"

namespace {

using eng::Texture;
using eng::TextureFormat;

// Reads the screen at the end of the frame it was asked in and keeps what it got.
class Reader : public eng::Component {
public:
    // The request makes the current frame get painted; the routine then suspends until that frame
    // ends. Nothing has been read when this returns.
    void Read(float x, float y, int w, int h) {
        eng::ScreenPixels::Request();
        StartRoutine(ReadAtEnd(x, y, w, h));
    }
    std::unique_ptr<Texture> image;
    // Stays -1 until a read has taken place.
    int64_t readInFrame = -1;
    bool ok = false;
    // Runs inside the routine, straight after the copy, while the painted screen is still held.
    std::function<void()> afterRead;

private:
    eng::Routine ReadAtEnd(float x, float y, int w, int h) {
        co_await eng::WaitForEndOfFrame{};
        // A fresh texture for each read, so pixels the read does not cover keep their initial
        // value and not an earlier result.
        image = std::make_unique<Texture>(w, h, TextureFormat::RGB24);
        ok = image->ReadPixels(x, y, w, h, 0, 0);
        readInFrame = eng::Time::FrameCount();
        if (afterRead) afterRead();
    }
};

// A painter that shows a flag: each pixel's red and green are its column and row (mod 256), and
// blue is 200 while `lit` holds, else 0.
struct Flag {
    bool lit = true;
    void operator()(Texture& screen) const {
        std::vector<uint8_t>& px = screen.Pixels();
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                // Rows are stored one after another. At width 1080 and three bytes per pixel,
                // column 5 of row 7 starts at (7 * 1080 + 5) * 3 = 22695.
                uint8_t* p = &px[(static_cast<size_t>(y) * screen.width() + x) * static_cast<size_t>(screen.BytesPerPixel())];
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = lit ? 200 : 0;
            }
    }
};

class ScreenPixels : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::ResetForTests();
        // The painter looks at the fixture's `flag` when it is called, so a change made after the
        // request but before the end of the frame still shows.
        eng::ScreenPixels::SetPainter([this](Texture& t) { flag(t); });
        reader = eng::GameObject::Create("Reader")->AddComponent<Reader>();
    }
    // The painter captures the fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { eng::ScreenPixels::SetPainter(nullptr); }
    // Points into the texture's own buffer, using the same layout as the painter. The column and
    // row must lie inside the texture; they are not checked.
    static const uint8_t* At(const Texture& t, int x, int y) {
        return &t.Pixels()[(static_cast<size_t>(y) * t.width() + x) * static_cast<size_t>(t.BytesPerPixel())];
    }

    eng::Engine engine;
    Flag flag;
    Reader* reader = nullptr;
};

TEST_F(ScreenPixels, AFullReadTakesTheWholeScreenAtTheEndOfTheFrameItWasAskedIn) {
    engine.Step();
    // The number of the frame that the next `Step` will finish, which is the one the read must
    // report.
    const int64_t frame = eng::Time::FrameCount();
    reader->Read(0.f, 0.f, 1080, 1920);
    // Later in the same frame, the picture changes: the read sees the frame as it ends.
    flag.lit = false;
    engine.Step();
    ASSERT_TRUE(reader->ok);
    EXPECT_EQ(reader->readInFrame, frame);
    ASSERT_EQ(reader->image->width(), 1080);
    ASSERT_EQ(reader->image->height(), 1920);
    // Positions wrap at 256, so the far corner reads 1079 - 1024 = 55 in red and 1919 - 1792 = 127
    // in green.
    EXPECT_EQ(At(*reader->image, 1079, 1919)[0], static_cast<uint8_t>(1079));
    EXPECT_EQ(At(*reader->image, 1079, 1919)[1], static_cast<uint8_t>(1919));
    EXPECT_EQ(At(*reader->image, 5, 7)[2], 0);
}

TEST_F(ScreenPixels, TheScreenIsPaintedOnlyInFramesThatReadIt) {
    // The counter is not tied to this fixture, so the test compares differences and not absolute
    // values.
    const long before = eng::ScreenPixels::PaintCount();
    engine.Step();
    engine.Step();
    EXPECT_EQ(eng::ScreenPixels::PaintCount(), before);
    reader->Read(0.f, 0.f, 4, 4);
    engine.Step();
    EXPECT_EQ(eng::ScreenPixels::PaintCount(), before + 1);
}

// The full-screen image lives only through the frame that reads it: a capture leaves no 8 MB
// behind, and the next read paints afresh.
TEST_F(ScreenPixels, ThePaintedScreenIsLetGoAfterTheFrameThatReadIt) {
    EXPECT_EQ(eng::ScreenPixels::HeldBytes(), 0u);
    size_t heldWhileRead = 0;
    reader->afterRead = [&] { heldWhileRead = eng::ScreenPixels::HeldBytes(); };
    reader->Read(0.f, 0.f, 1080, 1920);
    engine.Step();
    ASSERT_TRUE(reader->ok);
    // At least three bytes for each pixel, 6,220,800 in all.
    EXPECT_GE(heldWhileRead, size_t(1080) * 1920 * 3) << "held while the frame's end reads it";
    EXPECT_EQ(eng::ScreenPixels::HeldBytes(), 0u) << "gone once the frame has ended";
    EXPECT_EQ(At(*reader->image, 1079, 1919)[0], static_cast<uint8_t>(1079)) << "the read copy stays whole";
    // A second read after the release shows that the screen can be painted again on demand.
    reader->Read(0.f, 0.f, 4, 4);
    engine.Step();
    EXPECT_TRUE(reader->ok);
    EXPECT_EQ(At(*reader->image, 3, 3)[1], static_cast<uint8_t>(3));
}

TEST_F(ScreenPixels, AnAreaStartsAtThePixelHoldingItsCorner) {
    // The fraction is dropped: 100.5 lies in column 100. The area is 3 by 2, so its last pixel
    // comes from column 102, row 201.
    reader->Read(100.5f, 200.f, 3, 2);
    engine.Step();
    ASSERT_TRUE(reader->ok);
    EXPECT_EQ(At(*reader->image, 0, 0)[0], 100);
    EXPECT_EQ(At(*reader->image, 0, 0)[1], 200);
    EXPECT_EQ(At(*reader->image, 2, 1)[0], 102);
    EXPECT_EQ(At(*reader->image, 2, 1)[1], 201);
}

TEST_F(ScreenPixels, AnAreaPastTheScreenReadsOnlyWhatIsOnItAndWarns) {
    auto log = eng::LogCapture::Start();
    // Just columns 1078 and 1079 and rows 1918 and 1919 exist, so the top-left 2 by 2 of the 4 by
    // 4 image in memory order is filled. The read still succeeds, with one warning.
    reader->Read(1078.f, 1918.f, 4, 4);
    engine.Step();
    ASSERT_TRUE(reader->ok);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "reaches past"), 1);
    EXPECT_EQ(At(*reader->image, 1, 1)[0], static_cast<uint8_t>(1079));
    EXPECT_EQ(At(*reader->image, 3, 3)[0], 0) << "left as it was";
    log->Stop();
}

TEST_F(ScreenPixels, TheScreenCannotBeReadOutsideTheEndOfAFrame) {
    auto log = eng::LogCapture::Start();
    Texture t(2, 2, TextureFormat::RGB24);
    // A marker value that shows the refused read left the texture unchanged.
    t.Pixels()[0] = 9;
    EXPECT_FALSE(t.ReadPixels(0.f, 0.f, 2, 2, 0, 0));
    EXPECT_EQ(t.Pixels()[0], 9);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "only at the end of a frame"), 1);
    log->Stop();
}

TEST_F(ScreenPixels, ACameraFillsItsRenderTextureWhichIsReadWhileActive) {
    auto* camera = eng::GameObject::Create("Second")->AddComponent<eng::Camera>();
    auto target = eng::RenderTexture::Create(6, 4, 100);
    camera->targetTexture = target;
    const uint8_t colour[4] = {10, 20, 30, 255};
    std::copy(colour, colour + 4, camera->backgroundColor);
    EXPECT_EQ(camera->pixelWidth(), 6);
    EXPECT_EQ(camera->pixelHeight(), 4);
    // The target has no content from the camera until a frame has been rendered; this step fills
    // it with the background colour.
    engine.Step();
    // While a render texture is active, `ReadPixels` takes from it and not from the screen, so the
    // end-of-frame rule does not apply. Setting null below brings the screen and that rule back.
    eng::RenderTexture::SetActive(target);
    Texture t(6, 4, TextureFormat::RGB24);
    ASSERT_TRUE(t.ReadPixels(0.f, 0.f, 6, 4, 0, 0));   // any time: the target holds its last frame
    EXPECT_EQ(At(t, 5, 3)[0], 10);
    EXPECT_EQ(At(t, 5, 3)[2], 30);
    eng::RenderTexture::SetActive(nullptr);
    EXPECT_FALSE(t.ReadPixels(0.f, 0.f, 6, 4, 0, 0)) << "the screen again";
}

struct Rounding {
    float value;
    int expected;
};
void PrintTo(const Rounding& c, std::ostream* os) { *os << c.value; }

class HalfToEven : public ::testing::TestWithParam<Rounding> {};

TEST_P(HalfToEven, RoundsToTheNearestAndHalvesToTheEvenNeighbour) {
    EXPECT_EQ(eng::Mathf::RoundToInt(GetParam().value), GetParam().expected) << GetParam().value;
}

// Ties go to the even neighbour: 880.5 gives 880, 1.5 gives 2 and -2.5 gives -2, where
// `std::round` would give 881, 2 and -3. 2.4999 and 2.5001 are not ties and go to the nearer
// integer.
INSTANTIATE_TEST_SUITE_P(Table, HalfToEven,
                         ::testing::Values(Rounding{880.5f, 880}, Rounding{1000.5f, 1000}, Rounding{0.5f, 0},
                                           Rounding{1.5f, 2}, Rounding{2.5f, 2}, Rounding{-0.5f, 0}, Rounding{-1.5f, -2},
                                           Rounding{-2.5f, -2}, Rounding{2.4999f, 2}, Rounding{2.5001f, 3},
                                           Rounding{-2.6f, -3}, Rounding{7.f, 7}),
                         [](const auto& info) {
                             // gtest test names cannot hold a minus sign or a point. -0.5 prints
                             // as "-0.500000" and becomes "Ofm0p500000"; six decimals are enough
                             // to keep 2.4999, 2.5 and 2.5001 apart.
                             std::string name = std::to_string(info.param.value);
                             for (char& c : name)
                                 if (c == '-') c = 'm';
                                 else if (c == '.') c = 'p';
                             return "Of" + name;
                         });

}  // namespace
