/*
 * Ties two settings widgets to stored preferences. A stored slider position is fed back through
 * the slider's own change event at Start, so restoring and dragging share one path to the mixer.
 * The switch stores each change at once and reloads its state whenever it is enabled.
 */
#include "services/settings/AudioSliderControl.h"

#include <algorithm>

#include "fmt/format.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/Quarn.h"
#include "services/audio/ToolAudioManager.h"
#include "services/notifications/NotificationManager.h"

namespace bm {

float AudioSliderControl::LevelFor(float value) const {
    const float span = static_cast<float>(maxValue - minValue);
    // With the default range of -70 to 0, position 0.5 gives -35 here and 0.25 * 70 - 70 = -52.5
    // on the squared path below, where exactly 0 gives offValue instead of the formula's result.
    if (!useOptimizedVolume) return std::clamp(value, 0.f, 1.f) * span + static_cast<float>(minValue);
    if (value == 0.f) return static_cast<float>(offValue);
    return std::min(value * value, 1.f) * span + static_cast<float>(minValue);
}

void AudioSliderControl::Start() {
    _slider = GetComponent<eng::Slider>();
    if (!_slider) return;
    const eng::Ref<AudioSliderControl> self(this);
    // Bound before the stored position is set below, so that the change event from SetValue
    // reaches the track.
    valueBinding = _slider->onValueChanged.Subscribe([self](float value) {
        if (self) self->OnSlideValueChange(value);
    });
    const char* key = ToString(_audioChannel);
    if (eng::PlayerPrefs::HasKey(key)) {
        _slider->SetValue(eng::PlayerPrefs::GetFloat(key, 1.f));
    } else {
        // The first start sets the position silently and calls the handler itself, so the track
        // gets its level even if the slider already stood at 1.
        _slider->SetValueWithoutNotify(1.f);
        eng::PlayerPrefs::SetFloat(key, _slider->value());
        eng::Log::Info(fmt::format("The value: {}", _slider->value()), gameObject()->name);
        OnSlideValueChange(_slider->value());
    }
    updateStatusIcon();
}

void AudioSliderControl::OnSlideValueChange(float value) {
    if (ToolAudioManager* audio = Quarn::AudioManager()) audio->SetVolumeLevelForTrack(_audioChannel, LevelFor(value), 0.f);
    updateStatusIcon();
}

void AudioSliderControl::OnPointerUp() {
    if (_slider) eng::PlayerPrefs::SetFloat(ToString(_audioChannel), _slider->value());
}

void AudioSliderControl::updateStatusIcon() {
    if (!statusImage || onSprite.empty() || offSprite.empty() || !_slider) return;
    const bool on = _slider->value() != 0.f;
    statusImage->sprite = on ? onSprite : offSprite;
    if (overrideColors) statusImage->color = on ? onColor : offColor;
}

void ToggleNotifications::Awake() {
    _toggleBox = GetComponent<eng::Toggle>();
    if (!_toggleBox) return;
    const eng::Ref<ToggleNotifications> self(this);
    toggleBinding = _toggleBox->onValueChanged.Subscribe([self](bool) {
        if (self && self->_toggleBox) self->OnToggleChange(self->_toggleBox->isOn());
    });
}

void ToggleNotifications::OnEnable() {
    // A missing preference counts as on. The explicit refresh after this line keeps the status
    // objects right even when the toggle already had this value and reports no change.
    if (_toggleBox) _toggleBox->SetIsOn(eng::PlayerPrefs::GetInt(NotificationManager::SwitchKey, 1) == 1);
    UpdateStatusObject();
}

void ToggleNotifications::OnToggleChange(bool value) {
    eng::Log::Info(std::string("Toggle value : ") + (value ? "True" : "False"), gameObject()->name);
    eng::PlayerPrefs::SetInt(NotificationManager::SwitchKey, value ? 1 : 0);
    UpdateStatusObject();
}

void ToggleNotifications::UpdateStatusObject() {
    if (!statusOn || !statusOff || !_toggleBox) return;
    statusOn->SetActive(_toggleBox->isOn());
    statusOff->SetActive(!_toggleBox->isOn());
}

}  // namespace bm
