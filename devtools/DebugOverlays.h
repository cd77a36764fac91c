#pragma once
#include <string>

#include "platform/core/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bm {

// The pointer overlay: the display's resolution and the measured frame rate, hidden from its
// first frame until a cheat or a local code shows it. Main thread.
class PointerInput : public eng::Component {
public:
    static constexpr float updateRateSeconds = 4;

    eng::Ref<eng::Text> txtFps;
    bool OnlyPointers = false;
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
};

}  // namespace bm
