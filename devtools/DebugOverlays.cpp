/*
 * Drives three on-screen debug aids: a resolution and frame-rate line, fading touch markers and a
 * game-clock readout. The pointer overlay hides itself in Start and then publishes itself as the
 * shared instance, through which the static calls reach it; the other two work per component.
 * Linked widgets are tested before use, so a layout may leave some out. Static functions format
 * the text, apart from the updates that measure and display.
 */
#include "devtools/DebugOverlays.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "devtools/CheatsManager.h"
#include "framework/clock/NTimeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace bm {

std::string PointerInput::FpsLine(int width, int height, int refreshRate, float fps) {
    // One decimal, half to even: the tie is decided on the float's own value.
    const double tenths = std::nearbyint(static_cast<double>(fps) * 10.0);
    char rate[32];
    // The value is already rounded to tenths, so printf has no tie left to decide: 59.25 becomes
    // 592 tenths and prints 59.2, while 59.75 becomes 598 and prints 59.8.
    std::snprintf(rate, sizeof rate, "%.1f", tenths / 10.0);
    return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz " + rate + " FPS";
}

void PointerInput::Start() {
    gameObject()->SetActive(false);
    eng::GameObject* parent = gameObject()->transform().parent() ? gameObject()->transform().parent()->gameObject() : nullptr;
    canvas = parent ? parent->GetComponentInParent<eng::Canvas>() : nullptr;
    const eng::RectTransform* area = canvas ? canvas->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
    // Without a canvas the screen's pixel size stands in, which makes Base 1. A canvas 1080 high
    // on a 2160-pixel screen gives screenH 540 and Base 0.5.
    const float canvasHeight = area ? area->rect().height : static_cast<float>(eng::Screen::height());
    const float canvasWidth = area ? area->rect().width : static_cast<float>(eng::Screen::width());
    screenH = canvasHeight / 2.f;
    screenW = canvasWidth / 2.f;
    Base = eng::Screen::height() > 0 ? canvasHeight / static_cast<float>(eng::Screen::height()) : 0.f;
    eng::Log::Info("Pointer overlay: canvas height " + std::to_string(canvasHeight) + ", screen height " +
                   std::to_string(eng::Screen::height()));
    // Published last, so a static call that finds an instance also finds its measurements done.
    instance = eng::Ref<PointerInput>(this);
}

void PointerInput::OnDestroy() {
    // Clears the shared reference only if it is still this overlay's; another overlay that has
    // registered since keeps its place.
    if (instance.Get() == this) instance = nullptr;
}

bool PointerInput::Visible() { return instance && instance->gameObject()->ActiveSelf(); }

void PointerInput::SetActive(bool status, bool onlyPointers) {
    PointerInput* overlay = instance.Get();
    if (overlay == nullptr) {
        // Before its first frame there is nothing to show yet.
        eng::Log::Warning("The pointer overlay is not ready");
        return;
    }
    eng::Log::Info("Pointer overlay " + overlay->gameObject()->name);
    if (overlay->txtFps) overlay->txtFps->gameObject()->SetActive(true);
    overlay->gameObject()->SetActive(status);
    overlay->OnlyPointers = onlyPointers;
}

void PointerInput::Update() {
    ++frameCount;
    dt += eng::Time::UnscaledDeltaTime();
    // With updateRateSeconds at 4 the rate is renewed once more than 0.25 s has built up: 15
    // frames in 0.26 s give about 57.7. The 0.01 s left over counts towards the next interval, and
    // the last rate stays on display until then.
    if (dt > 1.f / updateRateSeconds) {
        fps = static_cast<float>(frameCount) / dt;
        dt -= 1.f / updateRateSeconds;
        frameCount = 0;
    }
    if (txtFps) txtFps->SetText(FpsLine(eng::Screen::width(), eng::Screen::height(), CheatsManager::RefreshRate(), fps));
}

// ---- touch markers

std::string TouchPoint::Coordinates(eng::Vector3 position) {
    auto format = [](float value) {
        const double tenths = std::round(static_cast<double>(value) * 10.0);
        char text[32];
        // Whole values drop the decimal: 12.04 prints 12 and 12.34 prints 12.3. The inner test
        // turns negative zero into plain zero, so -0.04 prints 0 and not -0.
        if (std::fmod(tenths, 10.0) == 0.0) std::snprintf(text, sizeof text, "%.0f", tenths / 10.0 == 0.0 ? 0.0 : tenths / 10.0);
        else std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
        return std::string(text);
    };
    return format(position.x) + " X " + format(position.y);
}

void TouchPoint::Start() {
    if (!CanvasG) CanvasG = gameObject()->GetComponent<eng::CanvasGroup>();
    if (CanvasG) CanvasG->alpha = 1.f;
}

void TouchPoint::SetPoint(float W, float H, eng::Vector2 point, bool OnlyPointers) {
    if (!visible) {
        // A marker told to go may still be fading; that routine must stop first or it would go on
        // lowering the alpha restored here.
        StopRoutine(Fade);
        visible = true;
        if (CanvasG) CanvasG->alpha = 1.f;
    }
    if (Line) {
        Line->gameObject()->SetActive(!OnlyPointers);
        // Moves the origin from the bottom-left corner to the centre: with halves 960 and 540, the
        // point (1000, 600) becomes (40, 60), crossed by a line at y 60 from x 960 to -960 and one
        // at x 40 from y 540 to -540.
        if (!OnlyPointers) Line->Points = {{W, point.y - H}, {-W, point.y - H}, {point.x - W, H}, {point.x - W, -H}};
    }
    if (Pointer) Pointer->transform().localPosition = {point.x - W, point.y - H, 0.f};
    if (Line) Line->SetVerticesDirty();
    if (Text) {
        Text->gameObject()->SetActive(!OnlyPointers);
        // Reads the position back from Pointer, which therefore has to be moved first.
        if (!OnlyPointers && Pointer) Text->SetText(Coordinates(Pointer->transform().localPosition));
    }
}

void TouchPoint::SetCrossColor(eng::Color color) {
    if (Line) Line->color = color;
}

void TouchPoint::Desapair() {
    // A second call while the fade runs is ignored, so one marker never has two fades at once.
    if (!visible) return;
    visible = false;
    Fade = StartRoutine(FadeOut());
}

eng::Routine TouchPoint::FadeOut() {
    float t = 0.f;
    // Opacity is computed from the time summed since the fade began, so frame length sets the
    // number of steps and not the duration: frames of 1/60 s lower it by 0.1 each.
    while (CanvasG && CanvasG->alpha > 0.f) {
        t += eng::Time::DeltaTime() * FadeSpeed;
        CanvasG->alpha = std::clamp(1.f - t, 0.f, 1.f);
        co_await eng::NextFrame{};
    }
}

std::string TimeDebug::Readout(eng::DateTime time, eng::TimeSpan offset) {
    return time.ToString("yyyy/MM/dd HH:mm:ss") + " (" + (offset.Hours() > 0 ? "+" : "") + offset.ToString() + ")";
}

void TimeDebug::OverwriteHours() {
    if (!OverwritenHours) return;
    const std::string text = OverwritenHours->text;
    eng::Log::Info(text);
    int hours = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, hours);
    // The entire text must be one integer that fits an int: "-3" passes, while "5h", "+5", a
    // leading space or an empty field leaves the offset unchanged.
    if (ec != std::errc() || ptr != end || text.empty()) return;
    eng::Log::Info(std::to_string(hours));
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::FromHours(hours));
}

void TimeDebug::ShowTimer(bool value) {
    if (DateTimeUI) DateTimeUI->gameObject()->SetActive(value);
}

void TimeDebug::OnEnable() {
    if (!checkTimer) return;
    // Matches the toggle to the label's current state without raising the change event.
    checkTimer->SetIsOnWithoutNotify(DateTimeUI && DateTimeUI->gameObject()->ActiveSelf());
    const eng::Ref<TimeDebug> self(this);
    toggleBinding = checkTimer->onValueChanged.Add([self](bool value) {
        if (self) self->ShowTimer(value);
    });
}

void TimeDebug::OnDisable() {
    // Undoes the binding made in OnEnable, so repeated enabling does not stack listeners; 0 means
    // none is held.
    if (checkTimer && toggleBinding != 0) checkTimer->onValueChanged.Remove(toggleBinding);
    toggleBinding = 0;
}

void TimeDebug::FixedUpdate() {
    // The readout shows whole seconds: between two of them, and while the offset stays, its text
    // is the one made last.
    const eng::DateTime now = NTimeManager::CurrentTime();
    const eng::TimeSpan offset = NTimeManager::OverwrittenTime();
    const int64_t second = now.Ticks() / eng::TimeSpan::TicksPerSecond;
    // readoutMade forces the first pass, when the initial second and offset could happen to match
    // the real ones.
    if (!readoutMade || second != readoutSecond || offset != readoutOffset) {
        readout = Readout(now, offset);
        readoutSecond = second;
        readoutOffset = offset;
        readoutMade = true;
    }
    for (eng::Text* label : {DateTimeUI.Get(), DateTime.Get()})
        if (label != nullptr && label->text != readout) label->SetText(readout);
}

}  // namespace bm
