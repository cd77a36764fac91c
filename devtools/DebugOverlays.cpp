#include "devtools/DebugOverlays.h"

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

namespace bm {

std::string PointerInput::FpsLine(int width, int height, int refreshRate, float fps) {
    // One decimal, half to even: the tie is decided on the float's own value.
    const double tenths = std::nearbyint(static_cast<double>(fps) * 10.0);
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", tenths / 10.0);
    return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz " + rate + " FPS";
}

void PointerInput::Start() {
    gameObject()->SetActive(false);
    eng::Log::Info("Pointer overlay: screen height " + std::to_string(eng::Screen::height()));
    instance = eng::Ref<PointerInput>(this);
}

void PointerInput::OnDestroy() {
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
    if (dt > 1.f / updateRateSeconds) {
        fps = static_cast<float>(frameCount) / dt;
        dt -= 1.f / updateRateSeconds;
        frameCount = 0;
    }
    if (txtFps) txtFps->SetText(FpsLine(eng::Screen::width(), eng::Screen::height(), CheatsManager::RefreshRate(), fps));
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
    if (ec != std::errc() || ptr != end || text.empty()) return;
    eng::Log::Info(std::to_string(hours));
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::FromHours(hours));
}

void TimeDebug::ShowTimer(bool value) {
    if (DateTimeUI) DateTimeUI->gameObject()->SetActive(value);
}

void TimeDebug::OnEnable() {
    if (!checkTimer) return;
    checkTimer->SetIsOnWithoutNotify(DateTimeUI && DateTimeUI->gameObject()->ActiveSelf());
    const eng::Ref<TimeDebug> self(this);
    toggleBinding = checkTimer->onValueChanged.Add([self](bool value) {
        if (self) self->ShowTimer(value);
    });
}

void TimeDebug::OnDisable() {
    if (checkTimer && toggleBinding != 0) checkTimer->onValueChanged.Remove(toggleBinding);
    toggleBinding = 0;
}

void TimeDebug::FixedUpdate() {
    const std::string text = Readout(NTimeManager::CurrentTime(), NTimeManager::OverwrittenTime());
    if (DateTimeUI) DateTimeUI->SetText(text);
    if (DateTime) DateTime->SetText(text);
}

}  // namespace bm
