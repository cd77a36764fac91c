#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Color.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bm {

// A graphic of straight segments between point pairs in its canvas's centred coordinates; it is
// drawn again once marked.
class UILineSegments : public eng::Component {
public:
    std::vector<eng::Vector2> Points;
    eng::Color color = eng::Color::white();
    int redraws = 0;   // how often it was marked for drawing again
    void SetVerticesDirty() { ++redraws; }
};

// One touch marker: a cross through the point across the whole canvas, an object at the point and
// its coordinates; it fades out in a sixth of a second once told to go.
class TouchPoint : public eng::Component {
public:
    static constexpr float FadeSpeed = 6.f;

    eng::Ref<UILineSegments> Line;
    eng::Ref<eng::GameObject> Pointer;
    eng::Ref<eng::Text> Text;
    bool visible = false;
    eng::RoutineHandle Fade;
    eng::Ref<eng::CanvasGroup> CanvasG;

    // (halfWidth, halfHeight) of the canvas and a point in canvas units from its bottom-left corner.
    void SetPoint(float screenW, float screenH, eng::Vector2 touchPoint, bool OnlyPointers);
    void SetCrossColor(eng::Color color);
    void Desapair();
    // "x X y" of a position, each in the form "0.#".
    static std::string Coordinates(eng::Vector3 position);

protected:
    void Start() override;

private:
    eng::Routine FadeOut();
};

// The pointer overlay: the display's resolution and the measured frame rate, hidden from its
// first frame until a cheat or a local code shows it. Main thread.
class PointerInput : public eng::Component {
public:
    static constexpr float updateRateSeconds = 4;

    eng::Ref<eng::Text> txtFps;
    bool OnlyPointers = false;
    eng::Ref<eng::Canvas> canvas;
    float screenW = 0, screenH = 0;   // half the canvas's width and height
    float Base = 0;                   // canvas height over screen height in pixels
    // Marker resources; the overlay itself places no markers.
    std::vector<eng::Ref<TouchPoint>> Lines;
    std::vector<int> fingers;
    eng::Ref<eng::GameObject> CrossPointer;
    static inline const std::array<eng::Color, 10> crossColors{
        eng::Color(0, 0, 0), eng::Color(0, 0, 1), eng::Color(0, 1, 1), eng::Color(0.5f, 0.5f, 0.5f), eng::Color(0, 1, 0),
        eng::Color(0.5f, 0.5f, 0.5f), eng::Color(1, 0, 1), eng::Color(1, 0, 0), eng::Color(1, 1, 1), eng::Color(1, 0.92f, 0.016f)};
    int frameCount = 0;
    float dt = 0;
    float fps = 0;

    static PointerInput* Instance() { return instance.Get(); }
    // Shows or hides the overlay; ignored, with a log line, before the overlay's first frame.
    static void SetActive(bool status, bool onlyPointers);
    static bool Visible();
    // "W x H @ RHz 59.8 FPS".
    static std::string FpsLine(int width, int height, int refreshRate, float fps);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<PointerInput> instance;
};

// The clock readout: game time and the debug offset; a tester sets the offset in whole hours.
class TimeDebug : public eng::Component {
public:
    eng::Ref<eng::Text> DateTimeUI;
    eng::Ref<eng::Text> DateTime;
    eng::Ref<eng::InputField> OverwritenHours;
    eng::Ref<eng::Toggle> checkTimer;

    void OverwriteHours();
    void ShowTimer(bool value);
    // "yyyy/MM/dd HH:mm:ss (+1.06:00:00)": a "+" only when the offset's hours component is above 0.
    static std::string Readout(eng::DateTime time, eng::TimeSpan offset);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    eng::EventHandle toggleBinding = 0;
    std::string readout;   // the text last made, for the whole second and the offset below
    int64_t readoutSecond = 0;
    eng::TimeSpan readoutOffset;
    bool readoutMade = false;
};

}  // namespace bm
