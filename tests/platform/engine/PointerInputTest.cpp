/*
 * Checks two contracts of the engine: how the primary pointer's flags change from frame to frame,
 * and how a material keeps its properties. Pointer events are injected first and become readable
 * through an Engine::Step, so the order inject, step, read matters. The material test fills one
 * material, reads it back and then sends it through JSON.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Material.h"

namespace {

struct PointerFrame {
    bool down, up, held;
};

// The primary pointer's flags hold for the whole frame its event arrives in, and a tap goes down
// and up within its frame.
TEST(PrimaryPointer, PressAndReleaseFlagsHoldForTheirFrameOnly) {
    eng::Engine engine;
    // Steps before reading, so each call returns the flags of the frame that took in the events
    // injected just before it.
    auto frame = [&] {
        engine.Step();
        return PointerFrame{eng::Input::GetPointerDown(), eng::Input::GetPointerUp(), eng::Input::GetPointerHeld()};
    };
    eng::Input::InjectPointerDown(10.f, 20.f);
    PointerFrame f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_FALSE(f.up);
    EXPECT_TRUE(f.held);
    EXPECT_EQ(eng::Input::PointerPosition(), eng::Vector2(10.f, 20.f));
    f = frame();
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.held);
    eng::Input::InjectPointerUp(30.f, 20.f);
    f = frame();
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
    EXPECT_EQ(eng::Input::PointerPosition(), eng::Vector2(30.f, 20.f));
    eng::Input::InjectTap(5.f, 5.f);
    f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.up);
    // The release falls in the same frame as the press, so the hold is already over when the flags
    // are read.
    EXPECT_FALSE(f.held);
    EXPECT_EQ(eng::Input::TapCount(), 1);
    f = frame();
    EXPECT_FALSE(f.down || f.up || f.held);
}

TEST(MaterialProperties, ColoursTexturesAndTilingAreKeptPerProperty) {
    eng::Material m;
    EXPECT_FALSE(m.HasProperty("_Color"));
    // A texture that was never set has a tiling of one, not zero.
    EXPECT_EQ(m.GetTextureScale("_TranTex"), eng::Vector2(1.f, 1.f));
    m.SetColor("_Color", {1.f, 0.5f, 0.f, 1.f});
    m.SetTexture("_PatternTex", "Textures/Dots");
    m.SetInt("_Negative", 1);
    m.SetTextureScale("_TranTex", {0.5625f, 1.f});
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_PatternTex"));
    // A value stored with SetInt can be read back with GetFloat.
    EXPECT_FLOAT_EQ(m.GetFloat("_Negative"), 1.f);
    EXPECT_EQ(m.GetTexture("_PatternTex"), "Textures/Dots");
    EXPECT_EQ(m.GetTextureScale("_TranTex"), eng::Vector2(0.5625f, 1.f));
    const std::optional<eng::Material> back = eng::RecordJson::FromJson<eng::Material>(eng::RecordJson::ToJson(m));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->GetColor("_Color"), (std::array<float, 4>{1.f, 0.5f, 0.f, 1.f}));
}

}  // namespace
